#pragma once
// The port of the windowing system, implemented with Qt. Texts arrive and leave as
// ANSI bytes; the widgets get QStrings.

#include <QPointer>
#include <QWidget>

#include "gui/port/QtSettings.h"
#include "platform/Port.h"

namespace gui {

class QtMessages : public platform::Messages {
public:
    explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    platform::Answer Show(std::string_view text, std::string_view caption, platform::Buttons buttons,
                          platform::Icon icon = platform::Icon::None,
                          std::optional<platform::Answer> defaultAnswer = std::nullopt) override;
    void Beep() override;

private:
    QPointer<QWidget> parent_;
};

// File names keep the bytes the file system knows them by, so that any file the
// user picks opens again; only the texts of records are ANSI.
std::string FileNameBytes(const QString& name);

class QtFileNames : public platform::FileNames {
public:
    explicit QtFileNames(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    // Each kind of dialog (its pattern) starts in the folder it was last left in, kept in
    // these settings.
    void KeepFoldersIn(QtSettings* settings) { settings_ = settings; }
    std::optional<std::string> Choose(platform::FileMode mode, std::string_view initialText,
                                      std::string_view title = {}) override;

private:
    QPointer<QWidget> parent_;
    QtSettings* settings_ = nullptr;
};

class QtClipboard : public platform::Clipboard {
public:
    void SetText(std::string_view text) override;
    void SetRichText(std::string_view text, std::string_view html) override;
    std::string Text() override;
};

// The hourglass, as the system cursor is set: a Wait while it already shows changes
// nothing, and one Arrow brings the arrow back.
class QtCursor : public platform::Cursor {
public:
    ~QtCursor() override;
    void Wait() override;
    void Arrow() override;

private:
    bool waiting_ = false;
};

}  // namespace gui
