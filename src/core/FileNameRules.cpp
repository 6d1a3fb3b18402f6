#include "core/FileNameRules.h"

#include <filesystem>
#include <system_error>

#include "record/AnsiText.h"

namespace core {

namespace {

// Every question about the name of a file to write.
constexpr const char* kSaveFileCaption = "Save File";

// File names keep the file system's bytes; message boxes show ANSI.
std::string Shown(const std::string& text) {
    return record::IsValidUtf8(text) ? record::Utf8ToAnsi(text) : text;
}

std::string ShownFileName(const std::string& name) {
    return Shown(std::filesystem::path(name).filename().string());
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
    // Return keeps the file: only a deliberate Yes writes over it.
    return messages.Show(ShownFileName(name) + " already exists.\nDo you want to replace it?",
                         kSaveFileCaption, platform::Buttons::YesNo, platform::Icon::Exclamation,
                         platform::Answer::No) == platform::Answer::Yes;
}

}  // namespace

bool IsPattern(std::string_view name) {
    std::string_view last = name.substr(name.rfind('/') + 1);
    return last.find_first_of("*?") != std::string_view::npos;
}

ChosenName CheckChosenName(platform::FileMode mode, const std::string& name, platform::Messages& messages,
                           std::string_view extension) {
    if (name.empty()) return ChosenName::ChooseAgain;
    if (IsPattern(name)) return ChosenName::Pattern;
    if (mode == platform::FileMode::Open) {
        if (std::string opened = NameToOpen(name, extension); Exists(opened) && !IsFolder(opened))
            return ChosenName::Take;
        messages.Show(ShownFileName(name) + "\nFile not found.\nCheck the file name and try again.",
                      "Open File", platform::Buttons::Ok, platform::Icon::Exclamation);
        return ChosenName::ChooseAgain;
    }
    if (IsFolder(name)) {
        messages.Show(ShownFileName(name) + " is a folder.\nChoose the name of a file.", kSaveFileCaption,
                      platform::Buttons::Ok, platform::Icon::Exclamation);
        return ChosenName::ChooseAgain;
    }
    if (!Exists(name) || ConfirmReplacing(name, messages)) return ChosenName::Take;
    return ChosenName::ChooseAgain;
}

std::string WithDefaultExtension(std::string name, std::string_view extension) {
    if (std::filesystem::path(name).filename().string().find('.') == std::string::npos) name += extension;
    return name;
}

std::string ExtensionOfPattern(std::string_view initialText) {
    std::string_view last = initialText.substr(initialText.rfind('/') + 1);
    if (last.size() < 3 || last.substr(0, 2) != "*." ||
        last.find_first_of("*?;", 1) != std::string_view::npos)
        return "";
    return std::string(last.substr(1));
}

std::string NameToOpen(const std::string& name, std::string_view extension) {
    if (extension.empty() || Exists(name)) return name;
    std::string extended = WithDefaultExtension(name, extension);
    return Exists(extended) ? extended : name;
}

std::optional<std::string> ChooseFileToWrite(platform::Port& port, std::string_view initialText,
                                             const char* extension, std::string_view title) {
    while (auto chosen = port.fileNames.Choose(platform::FileMode::Save, initialText, title)) {
        std::string name = WithDefaultExtension(*chosen, extension);
        // The dialog has asked about the name as typed; an added extension may name
        // another file, which nobody has been asked about yet.
        if (name == *chosen || !Exists(name)) return name;
        if (ConfirmReplacing(name, port.messages)) return name;
    }
    return std::nullopt;
}

std::optional<std::string> ChooseOutputToWrite(platform::Port& port, std::string_view initialText,
                                               const char* extension,
                                               const std::vector<record::NamedInput>& inputs) {
    while (auto name = ChooseFileToWrite(port, initialText, extension)) {
        std::string over = record::OutputOverInput(*name, inputs);
        if (over.empty()) return name;
        if (port.messages.Show(Shown(over) + ".\nDo you want to write the export over it?", kSaveFileCaption,
                               platform::Buttons::YesNo, platform::Icon::Exclamation,
                               platform::Answer::No) == platform::Answer::Yes)
            return name;
    }
    return std::nullopt;
}

std::string ShownName(const std::string& fileName) { return Shown(fileName); }

std::string NotFoundText(std::string_view notFound, const std::string& fileName) {
    return std::string(notFound) + "\n" + Shown(fileName);
}

std::string MainCaptionFor(const std::string& fileName) { return "Refdexor   " + fileName; }

}  // namespace core
