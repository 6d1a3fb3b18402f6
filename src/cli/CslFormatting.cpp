#include "cli/CslFormatting.h"

#include <functional>
#include <vector>

#include "cli/CliSupport.h"
#include "csl/CslItem.h"
#include "csl/CslStyles.h"

namespace cli {
namespace {

// The chosen records as items, each numbered by its place in the database.
std::vector<csl::CslItem> ChosenItems(const std::string& database, std::optional<long> numberFrom1) {
    std::vector<csl::CslItem> items;
    ForEachChosenRecord(database, numberFrom1,
                        [&](const record::ReferenceRecord& record, const record::Identifiers& ids) {
                            long number = numberFrom1 ? *numberFrom1 : static_cast<long>(items.size()) + 1;
                            items.push_back(csl::ItemFromRecord(record, "r" + std::to_string(number), ids));
                        });
    return items;
}

// A style or processor that fails ends the verb as a usage error does.
std::vector<csl::Formatted> Formatted(const std::function<std::vector<csl::Formatted>()>& format) {
    try {
        return format();
    } catch (const csl::CslError& e) {
        throw CliError(e.what());
    }
}

void WriteLines(std::ostream& out, const std::function<std::vector<csl::Formatted>()>& format) {
    std::vector<csl::Formatted> lines = Formatted(format);
    LargeWrites writes(out);
    for (const csl::Formatted& line : lines) {
        writes.Text() += line.text;
        writes.Text() += '\n';
        writes.Piece();
    }
}

csl::ResolvedStyle FoundStyle(const std::string& style) {
    try {
        return csl::FindStyle(style, csl::DefaultStyleFolders());
    } catch (const csl::CslError& e) {
        throw CliError(e.what());
    }
}

}  // namespace

void WriteCslReferences(std::ostream& out, const std::string& database, std::optional<long> numberFrom1,
                        const std::string& style) {
    csl::ResolvedStyle resolved = FoundStyle(style);
    std::vector<csl::CslItem> items = ChosenItems(database, numberFrom1);
    if (items.empty()) return;
    WriteLines(out,
               [&] { return csl::MakeProcessor()->References(resolved, items, numberFrom1.value_or(1)); });
}

void WriteCslCitations(std::ostream& out, const std::string& database, std::optional<long> numberFrom1,
                       const std::string& style, csl::CitationForm form) {
    csl::ResolvedStyle resolved = FoundStyle(style);
    std::vector<csl::CslItem> items = ChosenItems(database, numberFrom1);
    if (items.empty()) return;
    WriteLines(
        out, [&] { return csl::MakeProcessor()->Citations(resolved, items, form, numberFrom1.value_or(1)); });
}

std::vector<csl::Formatted> CslReferencesOf(const record::RecordSource& source, const std::string& style) {
    csl::ResolvedStyle resolved = FoundStyle(style);
    std::vector<csl::CslItem> items;
    record::ForEachIdentifiedBlock(
        source, 0, source.RecordCount(),
        [&](long begin, const record::ReferenceRecord* records, const record::Identifiers* ids, long n) {
            for (long i = 0; i < n; ++i)
                items.push_back(csl::ItemFromRecord(records[i], "r" + std::to_string(begin + i + 1), ids[i]));
        });
    if (items.empty()) return {};
    return Formatted([&] { return csl::MakeProcessor()->References(resolved, items, 1); });
}

void ListCslStyles(std::ostream& out, const std::optional<std::string>& search) {
    csl::StyleFolders folders = csl::DefaultStyleFolders();
    std::vector<csl::StyleInfo> styles = csl::ListStyles(folders);
    if (styles.empty())
        throw CliError("no CSL style is installed in " + folders.installed.string() + " or " +
                       folders.user.string() + ": they come with the Debian package " + csl::kStylesPackage);
    LargeWrites writes(out);
    for (const csl::StyleInfo& style : styles) {
        if (search && !csl::StyleMatches(style, *search)) continue;
        writes.Text() += style.id + "\t" + style.title + "\n";
        writes.Piece();
    }
}

}  // namespace cli
