#include "gui/QtPort.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "gui/BoundDialog.h"
#include "gui/TextConversion.h"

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

// Closing the box by its frame or Escape counts as the answer that changes least.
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
    switch (buttons) {
        case platform::Buttons::Ok:
            return platform::Answer::Ok;
        case platform::Buttons::YesNo:
            return platform::Answer::No;
        case platform::Buttons::YesNoCancel:
            return platform::Answer::Cancel;
    }
    return platform::Answer::Ok;
}

// The chooser refuses names the program could not keep, and hands back the full
// path, or the path from the current folder when only that one is short enough.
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
        if (result != QDialog::Accepted) return QFileDialog::done(result);
        QStringList files = selectedFiles();
        if (files.isEmpty()) return;
        QString full = QFileInfo(files.first()).absoluteFilePath();
        QString relative = QDir::current().relativeFilePath(full);
        if (QFile::encodeName(full).size() <= kMaxFileName)
            chosen_ = full;
        else if (QFile::encodeName(relative).size() <= kMaxFileName &&
                 !relative.startsWith(QStringLiteral("..")))
            chosen_ = relative;
        else {
            QMessageBox::warning(this, windowTitle(),
                                 tr("The name of the file is too long: a name may have at most %1 "
                                    "characters.\nChoose a shorter name or a folder nearer the current one.")
                                     .arg(kMaxFileName));
            return;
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
    QMessageBox box(ToQt(icon), FromAnsi(caption), FromAnsi(text), ToQt(buttons), parent_);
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
