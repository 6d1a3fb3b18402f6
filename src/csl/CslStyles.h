#pragma once
// The CSL styles a user can choose: style files (`<id>.csl`) in the user's folder, then
// in the installed folder and its `dependent/` folder. A dependent style (a journal that
// writes as another style does) names its parent and formats as that parent, with its
// own locale.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace csl {

// A style that cannot be found or read, or a processor that failed: the message names
// the style and says why.
class CslError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct StyleFolders {
    std::filesystem::path user;
    std::filesystem::path installed;
};

// The installed folder is that of the Debian package citation-style-language-styles,
// or REFDEXOR_CSL_STYLES; the user's is refdexor/styles in $XDG_DATA_HOME (else
// ~/.local/share).
StyleFolders DefaultStyleFolders();
inline constexpr const char* kStylesPackage = "citation-style-language-styles";

// What a style file says of itself.
struct StyleInfo {
    std::string id;  // the file's name without .csl
    std::string title;
    std::filesystem::path path;
    std::string parentId;  // of a dependent style, else empty
    std::string locale;    // the default-locale, or empty
};

// The head of a style file; CslError when the file cannot be read or is no CSL style.
StyleInfo ReadStyleInfo(const std::filesystem::path& file);

// The style to format with: the independent style's file and the locale.
struct ResolvedStyle {
    StyleInfo style;  // the style asked for
    std::filesystem::path formattingFile;
    std::string locale;  // never empty: en-US where no style names one
};

// `name` is a style id, looked for in the folders in order, or a path to a .csl file.
ResolvedStyle FindStyle(const std::string& name, const StyleFolders& folders);

// Every style of the folders, each id once (the user's first), sorted by title; a file
// that is no style is left out.
std::vector<StyleInfo> ListStyles(const StyleFolders& folders);
// Whether `search` (UTF-8, case ignored) is part of the title or the id.
bool StyleMatches(const StyleInfo& style, const std::string& search);

}  // namespace csl
