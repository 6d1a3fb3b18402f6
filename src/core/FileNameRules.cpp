#include "core/FileNameRules.h"

#include <filesystem>
#include <system_error>

#include "core/AnsiText.h"

namespace core {

namespace {

// File names keep the file system's bytes; message boxes show ANSI.
std::string ShownFileName(const std::string& name) {
    std::string shown = std::filesystem::path(name).filename().string();
    return IsValidUtf8(shown) ? Utf8ToAnsi(shown) : shown;
}

bool Exists(const std::string& name) {
    std::error_code error;
    return std::filesystem::exists(name, error);
}

}  // namespace

std::string WithDefaultExtension(std::string name, const char* extension) {
    if (name.find('.') == std::string::npos) name += extension;
    return name;
}

std::optional<std::string> ChooseFileToWrite(platform::Port& port, std::string_view initialText,
                                             const char* extension) {
    while (auto chosen = port.fileNames.Choose(platform::FileMode::Save, initialText)) {
        std::string name = WithDefaultExtension(*chosen, extension);
        // The dialog has asked about the name as typed; an added extension may name
        // another file, which nobody has been asked about yet.
        if (name == *chosen || !Exists(name)) return name;
        if (port.messages.Show(ShownFileName(name) + " already exists.\nDo you want to replace it?",
                               "Save File", platform::Buttons::YesNo,
                               platform::Icon::Exclamation) == platform::Answer::Yes)
            return name;
    }
    return std::nullopt;
}

std::string MainCaptionFor(const std::string& fileName) { return "Refdexor   " + fileName; }

}  // namespace core
