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

bool IsFolder(const std::string& name) {
    std::error_code error;
    return std::filesystem::is_directory(name, error);
}

bool ConfirmReplacing(const std::string& name, platform::Messages& messages) {
    return messages.Show(ShownFileName(name) + " already exists.\nDo you want to replace it?", "Save File",
                         platform::Buttons::YesNo, platform::Icon::Exclamation) == platform::Answer::Yes;
}

}  // namespace

bool IsPattern(std::string_view name) {
    std::string_view last = name.substr(name.rfind('/') + 1);
    return last.find_first_of("*?") != std::string_view::npos;
}

ChosenName CheckChosenName(platform::FileMode mode, const std::string& name, platform::Messages& messages) {
    if (name.empty()) return ChosenName::ChooseAgain;
    if (IsPattern(name)) return ChosenName::Pattern;
    if (mode == platform::FileMode::Open) {
        if (Exists(name) && !IsFolder(name)) return ChosenName::Take;
        messages.Show(ShownFileName(name) + "\nFile not found.\nCheck the file name and try again.",
                      "Open File", platform::Buttons::Ok, platform::Icon::Exclamation);
        return ChosenName::ChooseAgain;
    }
    if (IsFolder(name)) {
        messages.Show(ShownFileName(name) + " is a folder.\nChoose the name of a file.", "Save File",
                      platform::Buttons::Ok, platform::Icon::Exclamation);
        return ChosenName::ChooseAgain;
    }
    if (!Exists(name) || ConfirmReplacing(name, messages)) return ChosenName::Take;
    return ChosenName::ChooseAgain;
}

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
        if (ConfirmReplacing(name, port.messages)) return name;
    }
    return std::nullopt;
}

std::string MainCaptionFor(const std::string& fileName) { return "Refdexor   " + fileName; }

}  // namespace core
