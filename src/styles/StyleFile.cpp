#include "styles/StyleFile.h"

#include "core/EditingState.h"
#include "core/FixedText.h"
#include "core/IoError.h"
#include "platform/Port.h"

namespace styles {

bool StyleFile::Open(const std::string& name, core::Access access) { return file_.Open(name, access); }

void StyleFile::Create(const std::string& name) { file_.Create(name); }

std::vector<std::string> OpenStyleFile(StyleFile& file, platform::Messages& messages,
                                       const std::string& fileName) {
    std::vector<std::string> names;
    if (file.Open(fileName)) {
        core::ShowWhyReadOnly(file.File(), messages);
        int count = file.StyleCount();
        for (int n = 0; n < count; ++n) names.emplace_back(core::FieldText(file.ReadStyle(n).StyleName));
    } else {
        messages.Show("StyleFile Not Found, creating one", "Wait a sec", platform::Buttons::Ok);
        try {
            file.Create(fileName);
        } catch (const core::IoError&) {
            // The program goes on without styles; the next use of the style file
            // reports the failure.
        }
    }
    return names;
}

}  // namespace styles
