#include "styles/StyleFile.h"

#include <filesystem>
#include <system_error>

#include "core/EditingState.h"
#include "core/UserFolder.h"
#include "platform/Port.h"
#include "record/FixedText.h"
#include "record/IoError.h"

namespace styles {

std::string StyleFileToUse() {
    std::error_code error;
    if (std::filesystem::exists(kStyleFileName, error)) return kStyleFileName;
    const std::string folder = core::UserFolder();
    if (folder.empty()) return kStyleFileName;
    const std::string userFile = folder + "/" + kStyleFileName;
    return std::filesystem::exists(userFile, error) ? userFile : kStyleFileName;
}

bool StyleFile::Open(const std::string& name, record::Access access) { return file_.Open(name, access); }

void StyleFile::Create(const std::string& name) { file_.Create(name); }

namespace {

// A new style file begins with the installed starter styles; without them it stays
// empty, as it was before there were any.
void SeedWithStarterStyles(StyleFile& file, const std::string& starterStyles) {
    if (starterStyles.empty()) return;
    StyleFile starter;
    if (!starter.Open(starterStyles, record::Access::ReadOnly)) return;
    int count = starter.StyleCount();
    for (int n = 0; n < count; ++n) file.AppendStyle(starter.ReadStyle(n));
}

std::vector<std::string> StyleNamesInFileOrder(const StyleFile& file) {
    std::vector<std::string> names;
    int count = file.StyleCount();
    for (int n = 0; n < count; ++n) names.emplace_back(record::FieldText(file.ReadStyle(n).StyleName));
    return names;
}

}  // namespace

std::vector<std::string> OpenStyleFile(StyleFile& file, platform::Messages& messages,
                                       const std::string& starterStyles, const std::string& fileName) {
    if (file.Open(fileName)) {
        core::ShowWhyReadOnly(file.File().ReadOnlyReason(), messages);
        return StyleNamesInFileOrder(file);
    }
    messages.Show("StyleFile Not Found, creating one", "Wait a sec", platform::Buttons::Ok);
    try {
        file.Create(fileName);
        SeedWithStarterStyles(file, starterStyles);
        return StyleNamesInFileOrder(file);
    } catch (const record::IoError&) {
        // The program goes on with the styles it has; the next use of the style
        // file reports the failure.
        return {};
    }
}

}  // namespace styles
