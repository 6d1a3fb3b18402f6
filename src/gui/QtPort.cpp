#include "gui/QtPort.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSpacerItem>
#include <algorithm>

#include "gui/BoundDialog.h"
#include "gui/chrome/TextConversion.h"

namespace gui {

namespace {

QMessageBox::Icon ToQt(platform::Icon icon) {
    switch (icon) {
        case platform::Icon::Stop:
            return QMessageBox::Critical;
        case platform::Icon::Question:
            return QMessageBox::Question;
        case platform::Icon::Exclamation:
            return QMessageBox::Warning;
        case platform::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(platform::Buttons buttons) {
    switch (buttons) {
        case platform::Buttons::Ok:
            return QMessageBox::Ok;
        case platform::Buttons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case platform::Buttons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

platform::Answer FromQt(int clicked, platform::Buttons buttons) {
    switch (clicked) {
        case QMessageBox::Yes:
            return platform::Answer::Yes;
        case QMessageBox::No:
            return platform::Answer::No;
        case QMessageBox::Cancel:
            return platform::Answer::Cancel;
        default:
            break;
    }
    // Only a box that may be dismissed ends without a button of its own; a Yes/No box
    // ends so only when the program itself takes it away.
    return platform::AnswerWhenDismissed(buttons).value_or(platform::Answer::No);
}

// How wide a window must be for the window manager to show `caption` whole: the text in
// the title font, bold as many window managers draw it, beside the window's icon and its
// minimise, maximise and close buttons, each about two title lines wide.
int WidthForCaption(const QString& caption) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int titleBarButtons = 4 * 2 * metrics.height();
    const int narrowest = 30 * metrics.averageCharWidth();
    return std::max(metrics.horizontalAdvance(caption) + titleBarButtons, narrowest);
}

// A message box that Escape and the close box leave open when it may not be dismissed,
// and that is wide enough for its caption: QMessageBox leaves too little room for it.
class MessageBox : public QMessageBox {
public:
    MessageBox(platform::Icon icon, std::string_view caption, std::string_view text,
               platform::Buttons buttons, QWidget* parent)
        : QMessageBox(ToQt(icon), FromAnsi(caption), FromAnsi(text), ToQt(buttons), parent),
          dismissible_(platform::AnswerWhenDismissed(buttons).has_value()) {
        KeepRoomForCaption();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!dismissible_ && event->matches(QKeySequence::Cancel)) return;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        if (!dismissible_) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    // The box sizes itself to its layout's least width whenever it lays out again, so the
    // room is an item of the layout, across all its columns.
    void KeepRoomForCaption() {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!grid) return;
        grid->addItem(new QSpacerItem(WidthForCaption(windowTitle()), 0), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }

    bool dismissible_;
};

// The chooser hands back the full path of the chosen file, however long.
class FileNameDialog : public QFileDialog {
public:
    FileNameDialog(QWidget* parent, platform::FileMode mode, const QString& initialText)
        : QFileDialog(parent, mode == platform::FileMode::Save ? tr("Save File") : tr("Open File"),
                      QDir::currentPath()) {
        setOption(QFileDialog::DontUseNativeDialog);
        if (mode == platform::FileMode::Save) {
            setAcceptMode(QFileDialog::AcceptSave);
            setFileMode(QFileDialog::AnyFile);
        } else {
            setAcceptMode(QFileDialog::AcceptOpen);
            setFileMode(QFileDialog::ExistingFile);
        }
        if (initialText.contains('*') || initialText.contains('?')) {
            QString pattern = initialText == QStringLiteral("*.*") ? QStringLiteral("*") : initialText;
            setNameFilters({pattern + " (" + CaseInsensitive(pattern) + ")", tr("All files (*)")});
        } else if (!initialText.isEmpty()) {
            selectFile(initialText);
        }
    }

    QString Chosen() const { return chosen_; }

    // Called once the dialog's own checks (file exists, overwrite) have passed.
    void done(int result) override {
        if (result == QDialog::Accepted) {
            QStringList files = selectedFiles();
            if (files.isEmpty()) return;
            chosen_ = QFileInfo(files.first()).absoluteFilePath();
        }
        QFileDialog::done(result);
    }

private:
    // "*.rdx" also lists REFDEX.RDX, as the pattern does on the systems the files come from.
    static QString CaseInsensitive(const QString& pattern) {
        if (pattern.toLower() == pattern.toUpper()) return pattern;
        return pattern.toLower() + " " + pattern.toUpper();
    }

    QString chosen_;
};

}  // namespace

std::string FileNameBytes(const QString& name) { return QFile::encodeName(name).toStdString(); }

platform::Answer QtMessages::Show(std::string_view text, std::string_view caption, platform::Buttons buttons,
                                  platform::Icon icon) {
    BoundDialog::HideClosedDialogs();
    MessageBox box(icon, caption, text, buttons, parent_);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setTextFormat(Qt::PlainText);
    return FromQt(box.exec(), buttons);
}

void QtMessages::Beep() { QApplication::beep(); }

std::optional<std::string> QtFileNames::Choose(platform::FileMode mode, std::string_view initialText) {
    BoundDialog::HideClosedDialogs();
    FileNameDialog dialog(parent_, mode, FromAnsi(initialText));
    dialog.setObjectName(QStringLiteral("fileNameDialog"));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return FileNameBytes(dialog.Chosen());
}

void QtClipboard::SetText(std::string_view text) { QGuiApplication::clipboard()->setText(FromAnsi(text)); }

std::string QtClipboard::Text() { return ToAnsi(QGuiApplication::clipboard()->text()); }

QtCursor::~QtCursor() { Arrow(); }

void QtCursor::Wait() {
    if (waiting_) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    waiting_ = true;
}

void QtCursor::Arrow() {
    if (!waiting_) return;
    QApplication::restoreOverrideCursor();
    waiting_ = false;
}

}  // namespace gui
