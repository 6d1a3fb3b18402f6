// The CSL processor is pandoc's citeproc, run as a program once for each batch: its
// start costs tens of milliseconds, its formatting a millisecond a reference.

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

#include "csl/ChildProgram.h"
#include "csl/CslProcessor.h"
#include "csl/HtmlText.h"

namespace csl {
namespace {

namespace fs = std::filesystem;

std::string ProcessorProgram() {
    const char* program = std::getenv("REFDEXOR_PANDOC");
    return program && *program ? program : "pandoc";
}

void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out.flush()) throw CslError("cannot write " + file.string());
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The processor's complaint, on one line.
std::string Reason(const std::string& errors) {
    std::string reason = PlainFromHtml(errors.substr(0, 400));
    return reason.empty() ? "the processor failed" : reason;
}

// The inner HTML of the element that starts at `open` (a "<div" or "<span"), nested
// ones of the same name counted; `text` is left after its end tag.
std::string_view Inner(std::string_view& text, std::size_t open, std::string_view name) {
    std::string start = "<" + std::string(name), end = "</" + std::string(name) + ">";
    std::size_t from = text.find('>', open);
    if (from == std::string_view::npos) return {};
    ++from;
    int depth = 1;
    std::size_t at = from;
    while (depth > 0) {
        std::size_t nextStart = text.find(start, at), nextEnd = text.find(end, at);
        if (nextEnd == std::string_view::npos) return {};
        if (nextStart < nextEnd) {
            ++depth;
            at = nextStart + start.size();
        } else {
            --depth;
            at = nextEnd + end.size();
        }
    }
    std::string_view inner = text.substr(from, at - end.size() - from);
    text.remove_prefix(at);
    return inner;
}

// The inline HTML of a reference: the blocks a numbered style puts its number and its
// text in are joined into one run.
std::string InlineHtml(std::string_view html) {
    std::string out;
    while (!html.empty()) {
        std::size_t tag = html.find("<div");
        std::size_t close = html.find("</div>");
        std::size_t next = std::min(tag, close);
        out += html.substr(0, next);
        if (next == std::string_view::npos) break;
        std::size_t end = html.find('>', next);
        if (end == std::string_view::npos) break;
        html.remove_prefix(end + 1);
    }
    std::string collapsed;
    for (char c : out) {
        bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!space)
            collapsed += c;
        else if (!collapsed.empty() && collapsed.back() != ' ')
            collapsed += ' ';
    }
    if (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
    return collapsed;
}

Formatted FormattedFrom(std::string_view html) {
    std::string inlineHtml = InlineHtml(html);
    return {PlainFromHtml(inlineHtml), inlineHtml};
}

// Erases every attribute `attribute` (with its leading blank and value) from a style's text.
bool EraseAttribute(std::string& style, std::string_view attribute) {
    bool erased = false;
    for (std::size_t at = style.find(attribute); at != std::string::npos; at = style.find(attribute, at)) {
        std::size_t end = style.find('"', at + attribute.size());
        if (end == std::string::npos) break;
        style.erase(at, end + 1 - at);
        erased = true;
    }
    return erased;
}

bool ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    bool replaced = false;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
        replaced = true;
    }
    return replaced;
}

constexpr std::string_view kNumberVariable = "variable=\"citation-number\"";
constexpr std::string_view kLabelVariable = "variable=\"citation-label\"";

// The style as the references are written: each on its own line in the records' order,
// whatever the style sorts by, numbered by position from a number the caller gives.
//   - A style that writes a repeated author as a dash ("———. 1990b.") would point at
//     whatever line came before: the copy has no such substitute.
//   - The processor numbers the references it is given from 1, in its own order: the
//     copy writes each item's label instead, which holds the item's number. A style that
//     writes labels of its own keeps them, and its numbers.
struct StyleCopy {
    fs::path file;
    bool labelsNumber = false;
};

StyleCopy StyleForLines(const fs::path& file, const ScratchFolder& scratch) {
    std::string style = ReadFile(file);
    bool changed = false;
    for (std::string_view attribute :
         {" subsequent-author-substitute-rule=\"", " subsequent-author-substitute=\""})
        changed |= EraseAttribute(style, attribute);
    bool labelsNumber =
        style.find(kLabelVariable) == std::string::npos && ReplaceAll(style, kNumberVariable, kLabelVariable);
    if (!changed && !labelsNumber) return {file, false};
    fs::path copy = scratch.File("style.csl");
    WriteFile(copy, style);
    return {copy, labelsNumber};
}

std::vector<CslItem> Numbered(std::vector<CslItem> items, long firstNumber) {
    for (std::size_t n = 0; n < items.size(); ++n)
        items[n].citationLabel = std::to_string(firstNumber + static_cast<long>(n));
    return items;
}

class PandocProcessor final : public Processor {
public:
    std::vector<Formatted> References(const ResolvedStyle& style, const std::vector<CslItem>& items,
                                      long firstNumber) override {
        std::string html = Run(style, items, firstNumber, "---\nnocite: '@*'\n---\n");
        // The style's order, which may be its own sort, by item.
        std::map<std::string, Formatted, std::less<>> byId;
        constexpr std::string_view kEntry = "<div id=\"ref-";
        std::string_view rest = html;
        for (std::size_t at = rest.find(kEntry); at != std::string_view::npos; at = rest.find(kEntry)) {
            std::size_t idEnd = rest.find('"', at + kEntry.size());
            if (idEnd == std::string_view::npos) break;
            std::string id(rest.substr(at + kEntry.size(), idEnd - at - kEntry.size()));
            byId[id] = FormattedFrom(Inner(rest, at, "div"));
        }
        std::vector<Formatted> references;
        for (const CslItem& item : items) {
            auto found = byId.find(item.id);
            if (found == byId.end()) throw CslError(style.style.id + ": the processor left out a reference");
            references.push_back(found->second);
        }
        return references;
    }

    std::vector<Formatted> Citations(const ResolvedStyle& style, const std::vector<CslItem>& items,
                                     CitationForm form, long firstNumber) override {
        std::string document = "---\nsuppress-bibliography: true\n---\n";
        for (const CslItem& item : items)
            document +=
                form == CitationForm::Parenthetical ? "\n[@" + item.id + "]\n" : "\n@" + item.id + "\n";
        std::string html = Run(style, items, firstNumber, document);
        std::vector<Formatted> citations;
        std::string_view rest = html;
        for (std::size_t n = 0; n < items.size(); ++n) {
            std::size_t at = rest.find("<span class=\"citation\"");
            if (at == std::string_view::npos)
                throw CslError(style.style.id + ": the processor left out a citation");
            citations.push_back(FormattedFrom(Inner(rest, at, "span")));
        }
        return citations;
    }

private:
    std::string Run(const ResolvedStyle& style, const std::vector<CslItem>& items, long firstNumber,
                    const std::string& document) {
        ScratchFolder scratch;
        fs::path itemsFile = scratch.File("items.json"), documentFile = scratch.File("document.md");
        fs::path outFile = scratch.File("out.html"), errFile = scratch.File("errors");
        StyleCopy copy = StyleForLines(style.formattingFile, scratch);
        WriteFile(itemsFile, CslJson(copy.labelsNumber ? Numbered(items, firstNumber) : items));
        WriteFile(documentFile, document);
        const fs::path& styleFile = copy.file;
        // Every path is absolute: none can be taken for an option or an address.
        std::vector<std::string> arguments{"--from=markdown",
                                           "--to=html",
                                           "--wrap=none",
                                           "--citeproc",
                                           "--csl=" + fs::absolute(styleFile).string(),
                                           "--bibliography=" + itemsFile.string(),
                                           "--metadata=lang:" + style.locale,
                                           "--output=" + outFile.string(),
                                           documentFile.string()};
        std::string program = ProcessorProgram();
        ProgramEnd end = RunToEnd(program, arguments, outFile.string() + ".log", errFile);
        if (!end.started)
            throw CslError("CSL styles are formatted by " + program +
                           ", which is not installed (Debian package " + kProcessorPackage + ")");
        if (end.status != 0) throw CslError(style.style.id + ": " + Reason(ReadFile(errFile)));
        return ReadFile(outFile);
    }
};

}  // namespace

std::unique_ptr<Processor> MakeProcessor() { return std::make_unique<PandocProcessor>(); }

}  // namespace csl
