// Draws the window chrome into PNG files for looking at it: every toolbar button raised
// and pressed (four times enlarged), a textured dialog, the main window's grey, a popup
// and the icons. Run with QT_QPA_PLATFORM=offscreen and a folder to write into.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "chrome/Toolbar.h"
#include "gui/chrome/BitmapButton.h"
#include "gui/chrome/ChromeResources.h"
#include "gui/chrome/PopupWindows.h"
#include "gui/chrome/TexturedDialog.h"
#include "gui/chrome/WindowColours.h"

namespace {

void Save(const QPixmap& picture, const QString& folder, const QString& name, int scale = 1) {
    const QPixmap out =
        scale == 1 ? picture
                   : picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    out.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QPixmap Toolbar() {
    QWidget sheet;
    auto* grid = new QGridLayout(&sheet);
    grid->setSpacing(4);
    int row = 0;
    for (const chrome::ToolbarButton& b : chrome::ToolbarButtons) {
        for (int pressed = 0; pressed < 2; ++pressed) {
            auto* button = new guichrome::BitmapButton(b, &sheet);
            button->setDown(pressed == 1);
            grid->addWidget(button, row / 7, (row % 7) * 2 + pressed);
        }
        ++row;
    }
    guichrome::ApplyMainWindowGrey(&sheet);
    sheet.adjustSize();
    return sheet.grab();
}

// The raised and the pressed face of one button side by side.
QPixmap Pair(const chrome::ToolbarButton& b) {
    QWidget sheet;
    auto* row = new QHBoxLayout(&sheet);
    for (bool pressed : {false, true}) {
        auto* button = new guichrome::BitmapButton(b, &sheet);
        button->setDown(pressed);
        row->addWidget(button);
    }
    guichrome::ApplyMainWindowGrey(&sheet);
    sheet.adjustSize();
    return sheet.grab();
}

QPixmap Dialog() {
    guichrome::TexturedDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Find"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Search for:")));
    auto* edit = new QLineEdit(QStringLiteral("Smith AND memory"));
    layout->addWidget(edit);
    auto* group = new QGroupBox(QStringLiteral("Options"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(new QCheckBox(QStringLiteral("Case Sensitive")));
    groupLayout->addWidget(new QCheckBox(QStringLiteral("Search Abstract")));
    layout->addWidget(group);
    auto* list = new QListWidget;
    list->addItems({QStringLiteral("DEFAULT"), QStringLiteral("Lancet")});
    list->setMaximumHeight(50);
    layout->addWidget(list);
    auto* combo = new QComboBox;
    combo->addItem(QStringLiteral("NEW STYLE"));
    layout->addWidget(combo);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QPushButton(QStringLiteral("OK")));
    buttons->addWidget(new QPushButton(QStringLiteral("Cancel")));
    layout->addLayout(buttons);
    dialog.resize(260, 300);
    dialog.show();
    return dialog.grab();
}

QPixmap MainPanel() {
    QWidget panel;
    auto* layout = new QGridLayout(&panel);
    layout->addWidget(new QLabel(QStringLiteral("Authors")), 0, 0);
    layout->addWidget(new QPlainTextEdit(QStringLiteral("Smith J, Jones K")), 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Journal Style")), 1, 0);
    auto* style = new QComboBox;
    style->addItem(QStringLiteral("DEFAULT"));
    layout->addWidget(style, 1, 1);
    layout->addWidget(new QPushButton(QStringLiteral("Source")), 2, 1);
    guichrome::ApplyMainWindowGrey(&panel);
    panel.resize(300, 160);
    panel.show();
    return panel.grab();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    Save(Toolbar(), folder, QStringLiteral("toolbar"), 4);
    for (const chrome::ToolbarButton& b : chrome::ToolbarButtons)
        Save(Pair(b), folder, QString::fromLatin1(b.picture.data(), static_cast<qsizetype>(b.picture.size())),
             8);
    Save(Dialog(), folder, QStringLiteral("dialog"));
    Save(MainPanel(), folder, QStringLiteral("mainpanel"));
    guichrome::PopupWindows popups;
    popups.Show("Print", "Print Reference 3 of a rather long run of references that wraps", 5);
    Save(popups.OpenPopups().front()->grab(), folder, QStringLiteral("popup"));
    QPixmap icons(32 * 2 + 8, 32);
    icons.fill(Qt::white);
    {
        QPainter p(&icons);
        p.drawPixmap(0, 0, QPixmap(guichrome::IconPath("REFDEX")));
        p.drawPixmap(40, 0, QPixmap(guichrome::IconPath("BOOKCASE")));
    }
    Save(icons, folder, QStringLiteral("icons"), 4);
    for (const char* page : {"index", "database", "styles", "import", "search"}) {
        QTextBrowser help;
        help.resize(640, 900);
        help.setSource(QUrl(QStringLiteral("qrc:/help/%1.html").arg(QLatin1String(page))));
        help.show();
        Save(help.grab(), folder, QStringLiteral("help-%1").arg(QLatin1String(page)));
    }
    return 0;
}
