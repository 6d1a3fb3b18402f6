// The program's dialogs in their Qt windows: each shows its set-up values, hands
// the user's input to its logic, and ends when the logic has closed.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <functional>

#include "FakePort.h"
#include "ModalHelper.h"
#include "Readability.h"
#include "TestFiles.h"
#include "core/DuplicatesDialog.h"
#include "core/GoToDialog.h"
#include "core/SourceDialog.h"
#include "gui/port/QtDialogs.h"
#include "print/PrintReferences.h"
#include "search/Find.h"
#include "shell/AboutDialog.h"
#include "shell/SharedLibraryDialog.h"
#include "styles/CslStylesDialog.h"
#include "styles/StyleEditor.h"

using gui_test::Child;
using gui_test::WhenModal;
using platform::Box;

namespace {

void Click(QWidget& dialog, const char* name) {
    auto* button = Child<QAbstractButton>(dialog, name);
    QVERIFY2(button, name);
    button->click();
}

void Type(QWidget& dialog, const char* name, const QString& text) {
    auto* edit = Child<QLineEdit>(dialog, name);
    QVERIFY2(edit, name);
    edit->setText(text);
}

QString EditText(QWidget& dialog, const char* name) {
    auto* edit = Child<QLineEdit>(dialog, name);
    return edit ? edit->text() : QStringLiteral("<missing>");
}

// The controls Tab stops at, from the one named first round to the last before it again.
QStringList TabWalk(QWidget& dialog, const char* first) {
    QStringList walk;
    auto* start = Child<QWidget>(dialog, first);
    if (!start) return {QStringLiteral("<missing>")};
    start->setFocus();
    QWidget* at = start;
    do {
        walk << at->objectName();
        QTest::keyClick(at, Qt::Key_Tab);
        at = dialog.focusWidget();
    } while (at && at != start && walk.size() < 80);
    return walk;
}

bool Checked(QWidget& dialog, const char* name) {
    auto* button = Child<QAbstractButton>(dialog, name);
    return button && button->isChecked();
}

}  // namespace

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { themePalette_ = QApplication::palette(); }
    void init() {
        dir_ = std::make_unique<testing_support::TempDir>(true);
        fake_ = std::make_unique<fake::Port>();
        port_ = std::make_unique<platform::Port>(fake_->Get().With(dialogs_));
        state_ = core::EditingState{};
    }
    void cleanup() {
        QApplication::setPalette(themePalette_);
        state_ = core::EditingState{};
        port_.reset();
        fake_.reset();
        dir_.reset();
    }

    void AboutShowsTheProductAndItsVersion() {
        shell::AboutDialog about;
        bool found = false;
        WhenModal<QDialog>(
            [](QDialog& box) {
                QCOMPARE(box.objectName(), QStringLiteral("About"));
                QCOMPARE(Child<QLabel>(box, "product")->text(), QStringLiteral("REFDEXOR\u00ae"));
                QCOMPARE(Child<QLabel>(box, "version")->text(), QStringLiteral("Version 3.0"));
                QVERIFY(!Child<QLabel>(box, "description")->text().isEmpty());
                Click(box, "button1");
            },
            &found);
        dialogs_.Run(about);
        QVERIFY(found);
        QVERIFY(about.Closed());
    }

    void GoToShowsTheCountAndGoesToTheNumberTyped() {
        OpenDatabase(3);
        core::GoToDialog goTo(state_, *port_);
        WhenModal<QDialog>([](QDialog& box) {
            QCOMPARE(box.windowTitle(), QStringLiteral("Go To..."));
            QCOMPARE(Child<QLabel>(box, "static106")->text(), QStringLiteral("3"));
            QCOMPARE(Child<QLineEdit>(box, "edit104")->maxLength(), 5);
            // A number out of range is refused and the dialog stays for another try.
            Type(box, "edit104", QStringLiteral("9"));
            Click(box, "button103");
            QVERIFY(box.isVisible());
            Type(box, "edit104", QStringLiteral(" 2"));
            Click(box, "button103");
        });
        dialogs_.Run(goTo);
        QCOMPARE(fake_->MessageLog(), std::vector<std::string>{"Out of Bounds!|Sorry..."});
        QCOMPARE(state_.CurrentRecord, 1);
        QCOMPARE(fake_->view.Box(Box::Authors), std::string("R1"));
    }

    void OpenSharedLibraryStartsFromTheLastFieldsAndTellsWhatIsMissing() {
        shell::SharedLibraryFields last{"db.example.org", "5433", "group", "anna", "Refs"};
        shell::SharedLibraryDialog dialog(state_, *port_, last);
        WhenModal<QDialog>([](QDialog& box) {
            QCOMPARE(box.windowTitle(), QStringLiteral("Open Shared Library"));
            QCOMPARE(EditText(box, "edit102"), QStringLiteral("db.example.org"));
            QCOMPARE(EditText(box, "edit104"), QStringLiteral("5433"));
            QCOMPARE(EditText(box, "edit106"), QStringLiteral("group"));
            QCOMPARE(EditText(box, "edit108"), QStringLiteral("anna"));
            QCOMPARE(EditText(box, "edit110"), QStringLiteral("Refs"));
            Type(box, "edit110", QString());
            Click(box, "button1");
            QVERIFY(box.isVisible());
            box.close();
        });
        dialogs_.Run(dialog);
        QCOMPARE(fake_->MessageLog(),
                 std::vector<std::string>{"Type the name of the library.|Open Shared Library"});
        QCOMPARE(last.library, std::string("Refs"));
    }

    // As on any desktop, Return presses the button that has the focus; in a field it
    // presses the default button.
    void ReturnPressesTheFocusedButtonAndInAFieldTheDefaultOne() {
        OpenDatabase(3);
        const std::pair<const char*, int> cases[] = {{"button2", 0}, {"edit104", 1}};
        for (const auto& [focus, record] : cases) {
            state_.CurrentRecord = 0;
            core::GoToDialog goTo(state_, *port_);
            WhenModal<QDialog>([focus = focus](QDialog& box) {
                Type(box, "edit104", QStringLiteral("2"));
                auto* at = Child<QWidget>(box, focus);
                at->setFocus();
                QTest::keyClick(at, Qt::Key_Return);
                if (box.isVisible()) box.reject();
            });
            dialogs_.Run(goTo);
            QVERIFY2(state_.CurrentRecord == record, focus);
        }
        // Return on Cancel of the Print dialog prints nothing.
        fake_->printers.Install("LaserJet", "HPPCL5A", "LPT1:");
        fake_->printers.defaultEntry = platform::PrinterEntry{"LaserJet", "HPPCL5A", "LPT1:"};
        print::PrintDialog print(state_, *port_);
        WhenModal<QDialog>([](QDialog& box) {
            auto* cancel = Child<QWidget>(box, "button2");
            cancel->setFocus();
            QTest::keyClick(cancel, Qt::Key_Return);
            if (box.isVisible()) box.reject();
        });
        dialogs_.Run(print);
        QVERIFY(fake_->pages.targets.empty());
    }

    void SaveAsSharedLibraryIsCaptionedForWhatItDoes() {
        shell::SharedLibraryFields last;
        shell::SharedLibraryDialog dialog(state_, *port_, last, shell::SharedLibraryDialog::Purpose::SaveAs);
        WhenModal<QDialog>([](QDialog& box) {
            QCOMPARE(box.windowTitle(), QStringLiteral("Save As Shared Library"));
            box.close();
        });
        dialogs_.Run(dialog);
    }

    void ClosingGoToChangesNothing() {
        OpenDatabase(3);
        core::GoToDialog goTo(state_, *port_);
        WhenModal<QDialog>([](QDialog& box) { box.close(); });
        dialogs_.Run(goTo);
        QVERIFY(goTo.Closed());
        QCOMPARE(state_.CurrentRecord, 0);
    }

    void SourceShowsTheStoredSourceAndStoresWhatWasTyped() {
        testing_support::WriteDatabase(dir_->File("refs.rdx"),
                                       {testing_support::MakeRecord({.authors = "Smith J",
                                                                     .journal = "Textbook of Medicine",
                                                                     .year = "1990",
                                                                     .pages = "10-20",
                                                                     .editor = " ",
                                                                     .publisher = "Wiley",
                                                                     .city = "New York"})});
        Open();
        core::SourceDialog source(state_, *port_);
        WhenModal<QDialog>([](QDialog& box) {
            QCOMPARE(box.windowTitle(), QStringLiteral("Citation Source"));
            QCOMPARE(EditText(box, "edit107"), QStringLiteral("Textbook of Medicine"));
            QCOMPARE(EditText(box, "edit106"), QStringLiteral("1990"));
            QCOMPARE(EditText(box, "edit112"), QStringLiteral(" "));
            QCOMPARE(EditText(box, "edit116"), QStringLiteral("New York"));
            QVERIFY(Checked(box, "check117"));
            Type(box, "edit106", QStringLiteral("1991"));
            Type(box, "edit112", QStringLiteral("Jones K"));
            Click(box, "button1");
        });
        dialogs_.Run(source);
        QCOMPARE(std::string(record::FieldText(state_.EditingRecord.Year)), std::string("1991"));
        QCOMPARE(std::string(record::FieldText(state_.EditingRecord.Editor)), std::string("Jones K"));
        QCOMPARE(fake_->view.Box(Box::Source),
                 std::string("Jones K, ed. Textbook of Medicine.1991.Wiley,New York. pp. 10-20"));
    }

    void FindShowsTheLastSearchAndSearchesWhatWasTyped() {
        OpenDatabase(3);
        search::FindState find;
        find.LastExpression = "heart";
        find.CaseSensitive = true;
        search::FindDialog dialog(find, state_, *port_);
        WhenModal<QDialog>([](QDialog& box) {
            QCOMPARE(box.windowTitle(), QStringLiteral("Find..."));
            auto* expression = Child<QLineEdit>(box, "edit101");
            QCOMPARE(expression->text(), QStringLiteral("heart"));
            QCOMPARE(expression->selectedText(), QStringLiteral("heart"));
            QCOMPARE(expression->cursorPosition(), 0);
            QCOMPARE(expression->maxLength(), 89);
            QVERIFY(Checked(box, "check104"));
            QVERIFY(!Checked(box, "check105"));
            Type(box, "edit101", QStringLiteral("r2"));
            Child<QCheckBox>(box, "check104")->setChecked(false);
            Child<QCheckBox>(box, "check105")->setChecked(true);
            Click(box, "button1");
        });
        dialogs_.Run(dialog);
        QCOMPARE(find.LastExpression, std::string("r2"));
        QVERIFY(!find.CaseSensitive);
        QVERIFY(find.SearchAbstract);
        QCOMPARE(state_.CurrentRecord, 2);
        QCOMPARE(fake_->view.Box(Box::Authors), std::string("R2"));
    }

    void PrintStartsBlankAndPrintsOnThePrinterPickedInSelectPrinter() {
        OpenDatabase(2);
        fake_->printers.Install("LaserJet", "HPPCL5A", "LPT1:");
        fake_->printers.Install("Epson", "EPSON9", "COM1:");
        fake_->printers.defaultEntry = platform::PrinterEntry{"LaserJet", "HPPCL5A", "LPT1:"};
        print::PrintDialog dialog(state_, *port_);
        bool selectCame = false;
        WhenModal<QDialog>([&selectCame](QDialog& box) {
            QCOMPARE(box.objectName(), QStringLiteral("PRINTDLG"));
            QCOMPARE(box.windowTitle(), QStringLiteral("Print"));
            QCOMPARE(Child<QAbstractButton>(box, "radio3")->text(), QStringLiteral("This Reference only"));
            QCOMPARE(Child<QAbstractButton>(box, "radio4")->text(), QStringLiteral("All References"));
            QCOMPARE(Child<QAbstractButton>(box, "check5")->text(), QStringLiteral("Include Abstracts"));
            QCOMPARE(Child<QAbstractButton>(box, "button121")->text(), QStringLiteral("Choose Printer"));
            QCOMPARE(Child<QAbstractButton>(box, "button122")->text(), QStringLiteral("Setup Printer"));
            QVERIFY(!Checked(box, "radio3") && !Checked(box, "radio4") && !Checked(box, "check5"));
            WhenModal<QDialog>(
                [](QDialog& select) {
                    QCOMPARE(select.objectName(), QStringLiteral("PISELECT"));
                    QCOMPARE(select.windowTitle(), QStringLiteral("Select Printer"));
                    QCOMPARE(EditText(select, "edit101"), QStringLiteral("LaserJet"));
                    auto* list = Child<QListWidget>(select, "list101");
                    QCOMPARE(list->count(), 3);
                    QCOMPARE(list->item(0)->text(), QStringLiteral("Epson"));
                    QCOMPARE(list->item(2)->text(), QStringLiteral("PDF file"));
                    list->setCurrentRow(0);
                    QCOMPARE(EditText(select, "edit101"), QStringLiteral("Epson"));
                    Click(select, "button1");
                },
                &selectCame);
            Click(box, "button121");
            Child<QAbstractButton>(box, "radio3")->setChecked(true);
            Click(box, "button1");
        });
        dialogs_.Run(dialog);
        QVERIFY(selectCame);
        QVERIFY(dialog.Closed());
        QCOMPARE(fake_->pages.targets.size(), std::size_t(1));
        QCOMPARE(fake_->pages.targets[0].name, std::string("Epson"));
        QCOMPARE(fake_->pages.PageTexts(), (std::vector<std::vector<std::string>>{{"1", "R0", "", " ;:"}}));
    }

    void TheStyleEditorShowsTheStyleAndBuildsWhatWasChosen() {
        styles::StyleRecord style = styles::NewStyleRecord();
        record::SetField(style.StyleName, "Lancet");
        style.FirstAuthorForm = 2;
        style.MiddleAuthorForm = -1;
        style.LastAuthorForm = -3;
        style.JournalForm = -2;
        style.YearForm = 2;
        style.PagesForm = 1;
        styles::StyleEditorDialog editor(false, style);
        WhenModal<QDialog>([](QDialog& box) {
            QCOMPARE(box.windowTitle(), QStringLiteral("Style Editor"));
            QCOMPARE(EditText(box, "edit102"), QStringLiteral("Lancet"));
            for (const char* on : {"radio105", "radio118", "radio127", "radio231", "check151", "radio140",
                                   "radio143", "radio145"})
                QVERIFY2(Checked(box, on), on);
            for (const char* off : {"radio104", "radio131", "radio139", "radio142", "radio146"})
                QVERIFY2(!Checked(box, off), off);
            QCOMPARE(Child<QRadioButton>(box, "radio231")->text(), QStringLiteral("&& Smith JM"));
            Type(box, "edit102", QStringLiteral("Cell"));
            Click(box, "radio104");
            Click(box, "radio131");
            Click(box, "radio139");
            Type(box, "edit133", QStringLiteral("6"));
            Click(box, "button1");
        });
        dialogs_.Run(editor);
        QVERIFY(editor.Saved().has_value());
        const styles::StyleRecord& saved = *editor.Saved();
        QCOMPARE(std::string(record::FieldText(saved.StyleName)), std::string("Cell"));
        QCOMPARE(saved.FirstAuthorForm, 1);
        QCOMPARE(saved.MiddleAuthorForm, 1);
        QCOMPARE(saved.LastAuthorForm, -3);
        QCOMPARE(saved.JournalForm, -1);
        QCOMPARE(saved.EtAlIfMoreThan, 6);
    }

    void TheCslStylesDialogSearchesAsTheUserTypesAndKeepsTheTicks() {
        styles::StyleState state;
        state.cslFolders = {"", std::filesystem::path(REFDEX_TEST_DATA_DIR) / "csl" / "styles"};
        styles::CslStylesDialog chooser(state);
        WhenModal<QDialog>([](QDialog& box) {
            QCOMPARE(box.windowTitle(), QStringLiteral("Choose CSL Styles"));
            auto* list = Child<QListWidget>(box, "list103");
            QVERIFY(list);
            QCOMPARE(list->count(), 10);
            QCOMPARE(list->item(0)->text(), QStringLiteral("American Medical Association 11th edition"));
            Type(box, "edit102", QStringLiteral("LANCET"));
            QCOMPARE(list->count(), 1);
            QCOMPARE(list->item(0)->text(), QStringLiteral("The Lancet"));
            QCOMPARE(Child<QLabel>(box, "static104")->text(), QStringLiteral("1 of 10 styles"));
            list->item(0)->setCheckState(Qt::Checked);
            Type(box, "edit102", QStringLiteral("vancouver"));
            QCOMPARE(list->count(), 2);
            list->item(1)->setCheckState(Qt::Checked);
            Type(box, "edit102", QString());
            QCOMPARE(list->count(), 10);
            int ticked = 0;
            for (int n = 0; n < list->count(); ++n) ticked += list->item(n)->checkState() == Qt::Checked;
            QCOMPARE(ticked, 2);
            Click(box, "button1");
        });
        dialogs_.Run(chooser);
        QVERIFY(chooser.Accepted());
        QCOMPARE(chooser.Chosen().size(), std::size_t{2});
        QCOMPARE(chooser.Chosen()[0].id, std::string("the-lancet"));
        QCOMPARE(chooser.Chosen()[1].id, std::string("vancouver"));
    }

    void ANewStyleOpensWithNoButtonChecked() {
        styles::StyleEditorDialog editor(true, styles::NewStyleRecord());
        WhenModal<QDialog>([](QDialog& box) {
            for (QRadioButton* radio : box.findChildren<QRadioButton*>()) QVERIFY(!radio->isChecked());
            QCOMPARE(EditText(box, "edit112"), QStringLiteral("et. al."));
            QCOMPARE(EditText(box, "edit152"), QStringLiteral("Ae,Y"));
            Click(box, "button2");
        });
        dialogs_.Run(editor);
        QVERIFY(!editor.Saved().has_value());
    }

    // Find Duplicates from the keyboard: Return merges the pair selected, the arrow keys
    // choose a field's text, Return merges it; the next pair is selected, Escape closes.
    void FindDuplicatesListsThePairsAndMergesOneFromTheKeyboard() {
        using testing_support::MakeRecord;
        testing_support::WriteDatabase(
            dir_->File("refs.rdx"),
            {MakeRecord({.authors = "Smith J", .title = "Effects of light", .year = "1990"}),
             MakeRecord({.authors = "Brown A", .title = "Another paper", .year = "1991"}),
             MakeRecord(
                 {.authors = "Smith JM", .title = "Effects of Light.", .year = "1990", .abstract = "Cells."}),
             MakeRecord({.authors = "Brown AB", .title = "Another paper", .year = "1991"})});
        Open();
        bool listed = false, merged = false;
        int pairsLeft = -1;
        WhenModal<QDialog>([&](QDialog& box) {
            QCOMPARE(box.objectName(), QStringLiteral("DUPLICATES"));
            QCOMPARE(box.windowTitle(), QStringLiteral("Find Duplicates"));
            auto* table = Child<QTableView>(box, "list101");
            QVERIFY(table);
            const QAbstractItemModel& pairs = *table->model();
            QCOMPARE(pairs.rowCount(), 2);
            QCOMPARE(pairs.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Duplicate"));
            QCOMPARE(pairs.index(0, 0).data().toString(), QStringLiteral("1"));
            QCOMPARE(pairs.index(0, 1).data().toString(), QStringLiteral("Smith J(1990) : Effects of light"));
            QCOMPARE(pairs.index(0, 2).data().toString(), QStringLiteral("3"));
            QCOMPARE(pairs.index(0, 3).data().toString(),
                     QStringLiteral("Smith JM(1990) : Effects of Light."));
            QCOMPARE(pairs.index(0, 4).data().toString(),
                     QStringLiteral("same first author, year and title"));
            QCOMPARE(Child<QLabel>(box, "static102")->text(), QStringLiteral("2 pairs of duplicates"));
            QCOMPARE(table->currentIndex().row(), 0);
            listed = true;
            WhenModal<QDialog>([&](QDialog& merge) {
                QCOMPARE(merge.objectName(), QStringLiteral("MERGE"));
                QCOMPARE(Child<QLabel>(merge, "static102")->text(), QStringLiteral("Record 1"));
                QCOMPARE(Child<QLabel>(merge, "static103")->text(), QStringLiteral("Record 3"));
                // Authors, Title, Year, Abstract: the fields either one has.
                QCOMPARE(Child<QLabel>(merge, "static202")->text(), QStringLiteral("Title"));
                QCOMPARE(Child<QLabel>(merge, "static204")->text(), QStringLiteral("Abstract"));
                QVERIFY(!Child<QLabel>(merge, "static205"));
                QVERIFY(!Child<QRadioButton>(merge, "radio303")->isEnabled());
                QVERIFY(Child<QRadioButton>(merge, "radio404")->isChecked());
                QCOMPARE(Child<QRadioButton>(merge, "radio304")->text(), QStringLiteral("(empty)"));
                auto* firstTitle = Child<QRadioButton>(merge, "radio302");
                QVERIFY(firstTitle->isChecked());
                merge.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&merge));
                firstTitle->setFocus();
                QTest::keyClick(firstTitle, Qt::Key_Right);
                QVERIFY(Child<QRadioButton>(merge, "radio402")->isChecked());
                QTest::keyClick(merge.focusWidget(), Qt::Key_Return);
                merged = true;
            });
            QTest::keyClick(table, Qt::Key_Return);
            QVERIFY(box.isVisible());
            pairsLeft = pairs.rowCount();
            QCOMPARE(pairs.index(0, 0).data().toString(), QStringLiteral("2"));
            QCOMPARE(Child<QLabel>(box, "static102")->text(), QStringLiteral("1 pair of duplicates"));
            QTest::keyClick(table, Qt::Key_Escape);
        });
        core::FindDuplicates(state_, *port_);
        QVERIFY(listed);
        QVERIFY(merged);
        QCOMPARE(pairsLeft, 1);
        QCOMPARE(testing_support::AuthorsOf(dir_->File("refs.rdx")),
                 (std::vector<std::string>{"Smith J", "Brown A", "Brown AB"}));
        QCOMPARE(fake_->view.Box(Box::Title), std::string("Effects of Light."));
        QCOMPARE(fake_->view.Box(Box::Abstract), std::string("Cells."));
    }

    // The textured dialogs paint their own light background; their texts must stay dark on
    // it in a dark theme too, and the plain Select Printer keeps the theme's colours.
    void EveryDialogReadsWellInALightAndADarkTheme_data() {
        gui_test::LightAndDarkRows("dialog", {{"About", true},
                                              {"GOTODLG", true},
                                              {"SOURCE", true},
                                              {"FINDDLG", true},
                                              {"STYLEEDIT", true},
                                              {"PRINTDLG", true},
                                              {"PISELECT", false},
                                              {"SHAREDLIBDLG", true},
                                              {"DUPLICATES", true},
                                              {"MERGE", true}});
    }
    void EveryDialogReadsWellInALightAndADarkTheme() {
        QFETCH(QString, dialog);
        QFETCH(bool, dark);
        QFETCH(bool, textOnTheSurface);
        QApplication::setPalette(dark ? gui_test::DarkPalette() : themePalette_);
        bool found = false;
        auto look = [&](QDialog& box) {
            QCOMPARE(box.objectName(), dialog);
            gui_test::ExpectReadable(box, textOnTheSurface);
            box.close();
        };
        if (dialog == QLatin1String("PISELECT")) {
            WhenModal<QDialog>([&](QDialog& print) {
                WhenModal<QDialog>(look, &found);
                Click(print, "button121");
                print.close();
            });
        } else {
            WhenModal<QDialog>(look, &found);
        }
        RunDialog(dialog);
        QVERIFY(found);
    }

    // Tab goes row by row down the dialog and left to right in a row, through a group
    // box before the next, wherever the window made the control.
    void TabFollowsTheControlsAsTheyStand() {
        const std::pair<const char*, QStringList> cases[] = {
            {"SOURCE",
             {"edit107", "edit106", "edit108", "edit109", "edit110", "check117", "edit112", "edit113",
              "edit116", "edit118", "button126", "edit119", "edit121", "edit120", "button127", "button1",
              "button2"}},
            {"GOTODLG", {"button101", "button102", "button103", "edit104", "button2"}},
            {"DUPLICATES", {"list101", "button103", "button2"}},
            {"MERGE", {"radio301", "radio401", "radio303", "radio403", "button1", "button2"}},
            {"SHAREDLIBDLG", {"edit102", "edit104", "edit106", "edit108", "edit110", "button1", "button2"}},
            {"FINDDLG", {"edit101", "button1", "check104", "button2", "check105"}},
            {"PRINTDLG", {"radio3", "button121", "radio4", "button122", "check5", "button1", "button2"}},
            {"STYLEEDIT",
             {"edit102",  "radio104", "radio105", "radio106", "radio107", "radio108", "radio109", "radio118",
              "radio119", "radio120", "radio121", "radio122", "radio123", "radio125", "radio126", "radio127",
              "radio128", "radio129", "radio130", "radio131", "radio231", "edit110",  "edit112",  "edit133",
              "radio145", "radio146", "radio139", "radio140", "check151", "radio142", "radio143", "edit148",
              "edit150",  "edit152",  "button1",  "button2"}},
        };
        for (const auto& [dialog, expected] : cases) {
            QStringList walk;
            WhenModal<QDialog>([&](QDialog& box) {
                walk = TabWalk(box, qPrintable(expected.front()));
                box.reject();
            });
            RunDialog(QString::fromLatin1(dialog));
            QVERIFY2(walk == expected, qPrintable(QStringLiteral("%1: %2").arg(dialog, walk.join(' '))));
        }
    }

private:
    // Runs the dialog of this name on a database of three records, as the program would
    // (the Style Editor on a new style).
    void RunDialog(const QString& name) {
        OpenDatabase(3);
        if (name == QLatin1String("About")) {
            shell::AboutDialog about;
            dialogs_.Run(about);
        } else if (name == QLatin1String("GOTODLG")) {
            core::GoToDialog goTo(state_, *port_);
            dialogs_.Run(goTo);
        } else if (name == QLatin1String("SOURCE")) {
            core::SourceDialog source(state_, *port_);
            dialogs_.Run(source);
        } else if (name == QLatin1String("FINDDLG")) {
            search::FindState find;
            search::FindDialog dialog(find, state_, *port_);
            dialogs_.Run(dialog);
        } else if (name == QLatin1String("SHAREDLIBDLG")) {
            shell::SharedLibraryFields last;
            shell::SharedLibraryDialog dialog(state_, *port_, last);
            dialogs_.Run(dialog);
        } else if (name == QLatin1String("DUPLICATES")) {
            core::DuplicatesDialog dialog(state_, *port_,
                                          {{{0, 2, core::DuplicateRule::Doi}, "R0() : ", "R2() : "}}, {});
            dialogs_.Run(dialog);
        } else if (name == QLatin1String("MERGE")) {
            core::MergeDialog merge(0, {state_.database->ReadRecord(0), {"10.1000/a", "", "", ""}}, 2,
                                    {state_.database->ReadRecord(2), {"10.1000/a", "12", "", ""}});
            dialogs_.Run(merge);
        } else if (name == QLatin1String("STYLEEDIT")) {
            styles::StyleEditorDialog editor(true, styles::NewStyleRecord());
            dialogs_.Run(editor);
        } else {
            print::PrintDialog print(state_, *port_);
            dialogs_.Run(print);
        }
    }
    void OpenDatabase(int count) {
        std::vector<record::ReferenceRecord> records;
        for (int i = 0; i < count; ++i) records.push_back(testing_support::Tagged("R" + std::to_string(i)));
        testing_support::WriteDatabase(dir_->File("refs.rdx"), records);
        Open();
    }
    void Open() {
        state_.database = record::OpenDatabase(dir_->File("refs.rdx"));
        QVERIFY(state_.database != nullptr);
        core::ShowRecord(state_, *port_);
    }

    std::unique_ptr<testing_support::TempDir> dir_;
    std::unique_ptr<fake::Port> fake_;
    gui::QtDialogs dialogs_;
    std::unique_ptr<platform::Port> port_;
    core::EditingState state_;
    QPalette themePalette_;
};

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
