// The program's own windows in a light and a dark desktop theme: the main window's grey
// panel, the textured RefdexView and project windows and the status popup keep their texts
// readable on whatever background they paint.

#include <QTest>

#include "Readability.h"
#include "TestFiles.h"
#include "gui/RefdexApplication.h"
#include "gui/chrome/PopupWidget.h"

using shell::Command;

class WindowColoursTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { themePalette_ = QApplication::palette(); }
    void cleanup() {
        program_.reset();
        dir_.reset();
        QApplication::setPalette(themePalette_);
    }

    void EveryWindowReadsWellInALightAndADarkTheme_data() {
        // The list windows' texts are all in their lists and menu bars, in the theme's colours.
        gui_test::LightAndDarkRows("window",
                                   {{"main", true}, {"RDXVIEW", false}, {"PROJECT", false}, {"popup", true}});
    }
    void EveryWindowReadsWellInALightAndADarkTheme() {
        QFETCH(QString, window);
        QFETCH(bool, dark);
        QFETCH(bool, textOnTheSurface);
        QApplication::setPalette(dark ? gui_test::DarkPalette() : themePalette_);
        StartOnADatabase();
        QWidget* shown = Open(window);
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        gui_test::ExpectReadable(*shown, textOnTheSurface);
    }

private:
    void StartOnADatabase() {
        dir_ = std::make_unique<testing_support::TempDir>(true);
        program_ =
            std::make_unique<gui::RefdexApplication>(QString::fromStdString(dir_->File("refdexor.conf")));
        testing_support::WriteDatabase(dir_->File("refs.rdx"),
                                       {testing_support::MakeRecord({.authors = "Smith J", .title = "T"})});
        core::EditingState& editing = program_->Program().editing;
        editing.database = record::OpenDatabase(dir_->File("refs.rdx"));
        QVERIFY(editing.database);
        core::ShowRecord(editing, program_->Program().port);
        program_->Window().show();
    }

    // Opens the window of this name as the program does.
    QWidget* Open(const QString& name) {
        if (name == QLatin1String("RDXVIEW")) {
            program_->Program().Perform(Command::ButtonRdxview);
            return program_->ListWindow().Window();
        }
        if (name == QLatin1String("PROJECT")) {
            program_->ProjectWindow().Open("Project : paper.pro");
            program_->ProjectWindow().SetLines({"1. Smith J...T"});
            return program_->ProjectWindow().Window();
        }
        if (name == QLatin1String("popup")) {
            program_->Program().port.status.Show("Print", "Printing...", 32);
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* popup = qobject_cast<guichrome::PopupWidget*>(top)) return popup;
            return nullptr;
        }
        return &program_->Window();
    }

    std::unique_ptr<testing_support::TempDir> dir_;
    std::unique_ptr<gui::RefdexApplication> program_;
    QPalette themePalette_;
};

QTEST_MAIN(WindowColoursTest)
#include "WindowColoursTest.moc"
