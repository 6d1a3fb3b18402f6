#pragma once
// The program's one settings file in the user's folder ($XDG_CONFIG_HOME/refdexor/refdexor.conf,
// else ~/.config/refdexor/refdexor.conf), through QSettings: what the logic remembers (the
// port's platform::Settings), and what only the windows do (their places, the last folder
// of each file dialog). A missing file is an empty one; a file that cannot be read as
// settings gives what can be read of it (often nothing) and is written whole at the next
// change.

#include <QSettings>
#include <QString>

#include "platform/Settings.h"

class QWidget;

namespace gui {

class QtSettings : public platform::Settings {
public:
    explicit QtSettings(const QString& fileName = UserFileName());
    static QString UserFileName();

    std::optional<std::vector<std::string>> Values(std::string_view key) override;
    bool SetValues(std::string_view key, const std::vector<std::string>& values) override;

    // The window goes where the user left it, when the file knows a place for it that is
    // still on a screen; true then.
    bool RestorePlace(QWidget& window, const QString& name);
    void KeepPlace(const QWidget& window, const QString& name);

    // The folder the file dialog of this kind (its pattern, "*.rdx") was left in last,
    // while it still exists; empty otherwise.
    QString DialogFolder(const QString& kind);
    void KeepDialogFolder(const QString& kind, const QString& folder);

private:
    bool Write(const QString& key, const QVariant& value);

    QSettings settings_;
};

}  // namespace gui
