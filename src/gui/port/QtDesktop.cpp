#include "gui/port/QtDesktop.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <cstring>

#include "gui/CommandLine.h"
#include "gui/chrome/TextConversion.h"
#include "gui/port/DesktopRecentFiles.h"
#include "gui/windows/MainWindow.h"

namespace gui {

void QtDesktop::EndProgram(int exitCode) {
    ended_ = true;
    exitCode_ = exitCode;
    // Leaves the event loop when one runs; before it runs, the start-up looks at Ended().
    QCoreApplication::exit(exitCode);
}

void QtDesktop::CloseMainWindow() { window_.close(); }

void QtDesktop::ShowHelpIndex() {
    if (!help_) {
        help_ = new HelpWindow(&window_);
        if (settings_ && settings_->RestorePlace(*help_, help_->objectName())) help_->SetPlaced();
        help_->SetClosedHandler([this] { KeepHelpPlace(); });
    }
    help_->ShowIndex();
}

void QtDesktop::KeepHelpPlace() {
    if (settings_ && help_ && help_->isVisible()) settings_->KeepPlace(*help_, help_->objectName());
}

void QtDesktop::StartNewInstance() {
    QProcess copy;
    copy.setProgram(QCoreApplication::applicationFilePath());
    copy.setArguments({QStringLiteral("--") + QLatin1String(kMinimisedOption)});
    copy.setWorkingDirectory(QDir::currentPath());
    copy.startDetached();
}

void QtDesktop::EditFocused(shell::EditAction action) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused) return;
    static const char* const editSlots[] = {"cut()", "copy()", "paste()"};
    const char* slot = editSlots[static_cast<int>(action)];
    if (focused->metaObject()->indexOfSlot(slot) < 0) return;
    QByteArray name(slot, static_cast<qsizetype>(std::strlen(slot)) - 2);
    QMetaObject::invokeMethod(focused, name.constData());
}

void QtDesktop::SetMenuText(shell::Command command, std::string_view text) {
    window_.SetMenuText(command, FromAnsi(text));
}

void QtDesktop::ShowRecentFiles(shell::RecentList list, const std::vector<std::string>& names) {
    window_.SetRecentFiles(list, names);
}

void QtDesktop::AddToDesktopRecentFiles(shell::RecentList list, const std::string& name) {
    const char* type = list == shell::RecentList::Databases ? kDatabaseMimeType : kProjectMimeType;
    AddDesktopRecentFile(desktopRecent_.isEmpty() ? DesktopRecentFileName() : desktopRecent_,
                         QFile::decodeName(QByteArray::fromStdString(name)), QLatin1String(type));
}

}  // namespace gui
