/*
 * Looks up CSL style files by id or path and reads what each says of itself with plain text
 * searches in the head of the file, without an XML parser. FindStyle settles on one file, reads
 * its info and, for a dependent style, goes one step on to the parent, whose file then does the
 * formatting. ListStyles walks the same folders; both take them from IdFolders, whose order
 * decides which file stands for an id. Nothing is cached, so each call sees the folders as they
 * are now. Failures travel as CslError, which ListStyles catches file by file.
 */
#include "csl/CslStyles.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <system_error>

#include "csl/HtmlText.h"

namespace csl {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCslNamespace = "http://purl.org/net/xbiblio/csl";
// A style's root and its info (title, links) come first; the head is enough to list it.
constexpr std::size_t kHeadSize = 16 * 1024;

// A file shorter than kHeadSize sets the stream's fail state on read; that is expected, and gcount
// tells how much of the buffer is real.
std::string Head(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw CslError(file.string() + ": cannot be read");
    std::string head(kHeadSize, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}

// The first tag named `name` ("<style ...>", not "<styles"), from its "<" to its ">".
std::optional<std::string_view> FindTag(std::string_view text, std::string_view name) {
    // The result is a view into `text`, so the caller's buffer must outlive it.
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        // Comments are skipped whole, so a tag inside one is not taken for the real one; an
        // unclosed comment ends the search.
        if (text.substr(at + 1, 3) == "!--") {
            at = text.find("-->", at);
            if (at == std::string_view::npos) return std::nullopt;
            continue;
        }
        if (text.substr(at + 1, name.size()) != name) continue;
        // The character after the name must end it: looking for "title", "<title>" matches and
        // "<title-short>" does not.
        char after = at + 1 + name.size() < text.size() ? text[at + 1 + name.size()] : '\0';
        if (after != ' ' && after != '>' && after != '/' && after != '\t' && after != '\r' && after != '\n')
            continue;
        std::size_t end = text.find('>', at);
        if (end == std::string_view::npos) return std::nullopt;
        return text.substr(at, end - at + 1);
    }
    return std::nullopt;
}

std::string Attribute(std::string_view tag, std::string_view name) {
    for (char quote : {'"', '\''}) {
        // The leading blank makes the name match whole, so "rel" is not found inside a longer name
        // that ends in it. A missing attribute and an empty one both come back as an empty string.
        std::string pattern = " " + std::string(name) + "=" + quote;
        std::size_t at = tag.find(pattern);
        if (at == std::string_view::npos) continue;
        std::size_t start = at + pattern.size(), end = tag.find(quote, start);
        if (end != std::string_view::npos) return DecodeEntities(tag.substr(start, end - start));
    }
    return {};
}

std::string TitleOf(std::string_view head) {
    std::size_t info = head.find("<info");
    if (info == std::string_view::npos) return {};
    // The search starts at the info block, so a title tag before it does not count.
    std::optional<std::string_view> open = FindTag(head.substr(info), "title");
    if (!open) return {};
    // `open` points into the same buffer as `head`, so the difference of the two pointers is the
    // tag's offset; adding its length gives the first character of the title's text.
    std::size_t start = static_cast<std::size_t>(open->data() - head.data()) + open->size();
    std::size_t end = head.find("</title>", start);
    if (end == std::string_view::npos) return {};
    return PlainFromHtml(head.substr(start, end - start));
}

// The parent a dependent style names, by the last part of its address.
std::string ParentOf(std::string_view head) {
    for (std::size_t at = head.find("<link"); at != std::string_view::npos; at = head.find("<link", at + 1)) {
        std::size_t end = head.find('>', at);
        if (end == std::string_view::npos) break;
        std::string_view tag = head.substr(at, end - at + 1);
        if (Attribute(tag, "rel") != "independent-parent") continue;
        std::string href = Attribute(tag, "href");
        while (!href.empty() && href.back() == '/') href.pop_back();
        // An address ending in "/styles/apa/" gives "apa". Without a slash rfind returns npos, and
        // npos + 1 wraps to 0, which keeps the whole text.
        return href.substr(href.rfind('/') + 1);
    }
    return {};
}

// A style id names a file of a folder, never a path out of it.
bool IsStyleId(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The order is the precedence: a user's file hides an installed one of the same id. Parents are
// looked up without the dependent folder.
std::vector<fs::path> IdFolders(const StyleFolders& folders, bool withDependent) {
    std::vector<fs::path> list{folders.user, folders.installed};
    if (withDependent) list.push_back(folders.installed / "dependent");
    return list;
}

std::optional<fs::path> FindStyleFile(const std::string& id, const StyleFolders& folders,
                                      bool withDependent) {
    for (const fs::path& folder : IdFolders(folders, withDependent)) {
        std::error_code error;
        fs::path file = folder / (id + ".csl");
        // An empty folder must be skipped, since the joined path would then be relative to the
        // working directory. With the error_code overload a folder that cannot be reached counts
        // as not having the file instead of throwing.
        if (!folder.empty() && fs::is_regular_file(file, error)) return file;
    }
    return std::nullopt;
}

std::string WhereStylesComeFrom(const StyleFolders& folders) {
    std::error_code error;
    if (fs::is_directory(folders.installed, error)) return {};
    return " (the installed styles come with the Debian package " + std::string(kStylesPackage) + ")";
}

// Only ASCII letters are folded; the bytes of other UTF-8 characters pass unchanged, so the result
// stays valid UTF-8.
std::string Folded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return folded;
}

}  // namespace

StyleFolders DefaultStyleFolders() {
    StyleFolders folders;
    const char* installed = std::getenv("REFDEXOR_CSL_STYLES");
    folders.installed = installed && *installed ? installed : "/usr/share/citation-style-language/styles";
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask. With no usable
    // variable the user folder stays empty, which the lookups skip.
    if (data && *data == '/')
        folders.user = fs::path(data) / "refdexor" / "styles";
    else if (home && *home)
        folders.user = fs::path(home) / ".local" / "share" / "refdexor" / "styles";
    return folders;
}

StyleInfo ReadStyleInfo(const fs::path& file) {
    std::string head = Head(file);
    std::optional<std::string_view> root = FindTag(head, "style");
    // `root` views `head`, which therefore has to live until the last Attribute call below.
    if (!root || Attribute(*root, "xmlns") != kCslNamespace)
        throw CslError(file.string() + ": is not a CSL style (no <style> of the CSL namespace)");
    StyleInfo info;
    info.id = file.stem().string();
    info.path = file;
    info.title = TitleOf(head);
    // A title that is missing, or does not end within the head, falls back to the id, so lists and
    // searches have something to show.
    if (info.title.empty()) info.title = info.id;
    info.parentId = ParentOf(head);
    info.locale = Attribute(*root, "default-locale");
    return info;
}

ResolvedStyle FindStyle(const std::string& name, const StyleFolders& folders) {
    // "apa" is an id, while "apa.csl" and "./apa" are paths, resolved against the working
    // directory and not in the style folders.
    bool isPath = name.find('/') != std::string::npos || name.ends_with(".csl");
    std::optional<fs::path> file;
    if (isPath) {
        std::error_code error;
        if (!fs::is_regular_file(name, error)) throw CslError(name + ": no such style file");
        file = fs::path(name);
    } else if (IsStyleId(name)) {
        file = FindStyleFile(name, folders, true);
    }
    if (!file)
        throw CslError(name + ": no such CSL style in " + folders.user.string() + ", " +
                       folders.installed.string() + " or its dependent folder" +
                       WhereStylesComeFrom(folders));
    ResolvedStyle resolved{ReadStyleInfo(*file), *file, {}};
    // The locale is settled in three steps: the style's own, then its parent's, then en-US.
    resolved.locale = resolved.style.locale;
    if (!resolved.style.parentId.empty()) {
        // The parent's name comes from the file's content, so it passes the same id check before
        // it becomes part of a path.
        std::optional<fs::path> parent = IsStyleId(resolved.style.parentId)
                                             ? FindStyleFile(resolved.style.parentId, folders, false)
                                             : std::nullopt;
        if (!parent)
            throw CslError(name + ": its parent style " + resolved.style.parentId + " is not installed");
        StyleInfo parentInfo = ReadStyleInfo(*parent);
        // Only one step is followed: formattingFile has to be an independent style, and refusing a
        // chain also rules out going round in circles.
        if (!parentInfo.parentId.empty())
            throw CslError(name + ": its parent style " + parentInfo.id + " is itself a dependent style");
        resolved.formattingFile = *parent;
        if (resolved.locale.empty()) resolved.locale = parentInfo.locale;
    }
    if (resolved.locale.empty()) resolved.locale = "en-US";
    return resolved;
}

std::vector<StyleInfo> ListStyles(const StyleFolders& folders) {
    std::map<std::string, StyleInfo> byId;
    for (const fs::path& folder : IdFolders(folders, true)) {
        std::error_code error;
        if (folder.empty()) continue;
        // An error ends the walk of this folder only; a folder that does not exist simply adds
        // nothing.
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            const fs::path& file = it->path();
            // Ids already taken by an earlier folder are passed over before the file is opened,
            // which keeps the precedence and saves the read.
            if (file.extension() != ".csl" || byId.count(file.stem().string())) continue;
            try {
                StyleInfo info = ReadStyleInfo(file);
                byId.emplace(info.id, std::move(info));
            } catch (const CslError&) {
                // A file that is no style is not offered.
            }
        }
    }
    std::vector<StyleInfo> styles;
    for (auto& [id, info] : byId) styles.push_back(std::move(info));
    // The map yields the styles by id, and the stable sort keeps that order among equal titles.
    std::stable_sort(styles.begin(), styles.end(), [](const StyleInfo& a, const StyleInfo& b) {
        return Folded(a.title) < Folded(b.title);
    });
    return styles;
}

bool StyleMatches(const StyleInfo& style, const std::string& search) {
    // An empty search is found at position 0 of any title, so it matches every style.
    std::string wanted = Folded(search);
    return Folded(style.title).find(wanted) != std::string::npos ||
           Folded(style.id).find(wanted) != std::string::npos;
}

}  // namespace csl
