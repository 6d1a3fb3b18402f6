#include "gui/port/QtPort.h"

#include <QAbstractButton>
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
#include <QMimeData>
#include <QSpacerItem>
#include <algorithm>

#include "core/FileNameRules.h"
#include "gui/chrome/TextConversion.h"
#include "gui/dialogs/BoundDialog.h"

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
        case platform::Buttons::KeepMineTakeTheirsCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton ToQt(platform::Answer answer) {
    switch (answer) {
        case platform::Answer::Ok:
            return QMessageBox::Ok;
        case platform::Answer::Yes:
            return QMessageBox::Yes;
        case platform::Answer::No:
            return QMessageBox::No;
        case platform::Answer::Cancel:
            break;
    }
    return QMessageBox::Cancel;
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
        if (buttons == platform::Buttons::KeepMineTakeTheirsCancel) {
            button(QMessageBox::Yes)->setText(tr("Keep Mine"));
            button(QMessageBox::No)->setText(tr("Take Theirs"));
        }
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

// The file name dialog: the desktop's own chooser where the platform theme offers one
// (GTK, KDE, the desktop portal), the program's own window otherwise. Either way the
// program's checks decide about the chosen name; it comes back as the full path,
// however long.
class FileNameDialog : public QFileDialog {
public:
    // The dialog opens in `folder`, or in the working folder when none is given.
    FileNameDialog(QWidget* parent, platform::FileMode mode, const QString& initialText,
                   const QString& folder)
        : QFileDialog(parent, mode == platform::FileMode::Save ? tr("Save File") : tr("Open File"),
                      folder.isEmpty() ? QDir::currentPath() : folder),
          mode_(mode),
          extension_(core::ExtensionOfPattern(initialText.toStdString())) {
        // Whether the file must exist, and whether it may be replaced, the program's
        // checks decide, in whichever chooser; so the window takes any name typed, a
        // pattern included.
        setOption(QFileDialog::DontConfirmOverwrite);
        setFileMode(QFileDialog::AnyFile);
        setAcceptMode(mode == platform::FileMode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        StartAt(initialText);
    }

    // A pattern ("*.lit;*.txt", with a folder before it or not) lists what it matches; a
    // name is selected.
    void StartAt(const QString& text) {
        const QString name = QFileInfo(text).fileName();
        if (core::IsPattern(FileNameBytes(name))) {
            if (text != name) setDirectory(QFileInfo(text).absolutePath());
            ShowPattern(name);
        } else if (!text.isEmpty()) {
            selectFile(text);
        }
    }

    QString Chosen() const { return chosen_; }
    // True once the program's checks have passed inside the dialog's own window; a
    // native chooser has closed before the program sees the name.
    bool CheckedInside() const { return checkedInside_; }

    void accept() override {
        if (testAttribute(Qt::WA_DontShowOnScreen)) {  // a native chooser stands in for the window
            QFileDialog::accept();
            return;
        }
        const QStringList files = selectedFiles();
        if (files.isEmpty()) return;
        const QFileInfo info(files.first());
        // A folder typed or picked is opened, as the window always does.
        if (info.isDir()) {
            QFileDialog::accept();
            return;
        }
        QtMessages messages(this);
        switch (core::CheckChosenName(mode_, FileNameBytes(info.absoluteFilePath()), messages, extension_)) {
            case core::ChosenName::Take:
                checkedInside_ = true;
                QFileDialog::accept();
                break;
            case core::ChosenName::Pattern:
                ShowPattern(info.fileName());
                break;
            case core::ChosenName::ChooseAgain:
                break;
        }
    }

    void done(int result) override {
        if (result == QDialog::Accepted) {
            QStringList files = selectedFiles();
            if (files.isEmpty()) return;
            chosen_ = QFileInfo(files.first()).absoluteFilePath();
        }
        QFileDialog::done(result);
    }

private:
    // "*.lit;*.txt" lists the files of either pattern, then every file on request.
    void ShowPattern(const QString& patternText) {
        if (patternText == QStringLiteral("*.*") || patternText == QStringLiteral("*")) {
            setNameFilters({tr("All files (*)")});
            return;
        }
        const QStringList patterns = patternText.split(';', Qt::SkipEmptyParts);
        QStringList matched;
        for (const QString& pattern : patterns) matched << CaseInsensitive(pattern);
        setNameFilters({patterns.join(' ') + " (" + matched.join(' ') + ")", tr("All files (*)")});
    }

    // "*.rdx" also lists REFDEX.RDX, as the pattern does on the systems the files come from.
    static QString CaseInsensitive(const QString& pattern) {
        if (pattern.toLower() == pattern.toUpper()) return pattern;
        return pattern.toLower() + " " + pattern.toUpper();
    }

    platform::FileMode mode_;
    // A name to open without one is tried with the pattern's extension too.
    std::string extension_;
    bool checkedInside_ = false;
    QString chosen_;
};

}  // namespace

std::string FileNameBytes(const QString& name) { return QFile::encodeName(name).toStdString(); }

platform::Answer QtMessages::Show(std::string_view text, std::string_view caption, platform::Buttons buttons,
                                  platform::Icon icon, std::optional<platform::Answer> defaultAnswer) {
    BoundDialog::HideClosedDialogs();
    MessageBox box(icon, caption, text, buttons, parent_);
    box.setObjectName(QStringLiteral("messageBox"));
    if (defaultAnswer) box.setDefaultButton(ToQt(*defaultAnswer));
    box.setTextFormat(Qt::PlainText);
    return FromQt(box.exec(), buttons);
}

void QtMessages::Beep() { QApplication::beep(); }

std::optional<std::string> QtFileNames::Choose(platform::FileMode mode, std::string_view initialText,
                                               std::string_view title) {
    BoundDialog::HideClosedDialogs();
    const QString kind = FromAnsi(initialText);
    const QString folder = settings_ ? settings_->DialogFolder(kind) : QString();
    QString refused;
    for (;;) {
        FileNameDialog dialog(parent_, mode, FromAnsi(initialText), folder);
        dialog.setObjectName(QStringLiteral("fileNameDialog"));
        if (!title.empty()) dialog.setWindowTitle(FromAnsi(title));
        if (!refused.isEmpty()) dialog.StartAt(refused);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        std::string chosen = FileNameBytes(dialog.Chosen());
        if (settings_) settings_->KeepDialogFolder(kind, QFileInfo(dialog.Chosen()).absolutePath());
        if (dialog.CheckedInside()) return chosen;
        // The native chooser has gone: when the checks refuse its name, it comes again
        // at that name (or with that pattern).
        QtMessages messages(parent_);
        if (core::CheckChosenName(mode, chosen, messages, core::ExtensionOfPattern(initialText)) ==
            core::ChosenName::Take)
            return chosen;
        refused = dialog.Chosen();
    }
}

void QtClipboard::SetText(std::string_view text) { QGuiApplication::clipboard()->setText(FromAnsi(text)); }

// A word processor pastes the HTML with its italics; a plain editor the text.
void QtClipboard::SetRichText(std::string_view text, std::string_view html) {
    auto* data = new QMimeData;
    data->setText(FromAnsi(text));
    data->setHtml(FromAnsi(html));
    QGuiApplication::clipboard()->setMimeData(data);
}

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
