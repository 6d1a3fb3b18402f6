// Any bytes as a text another program hands over and as a batch file of references:
// the parse never writes past a field or beyond its 255-character value, reports an
// unknown header only when one was met, and the batch reader puts every line of the file
// that is not blank either in a reference or among the lines skipped, in references no
// longer than the exchange accepts, each beginning in the special format and giving a field.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "RecordChecks.h"
#include "core/FixedText.h"
#include "import/DownloadReader.h"
#include "import/ExchangeFormat.h"

using fuzzing::Require;

namespace {

void CheckParse(std::string_view text) {
    core::ReferenceRecord record = core::EmptyRecord();
    bool recognised = import::ParseSpecialFormat(text, record);
    for (std::string_view field :
         {core::FieldText(record.Authors), core::FieldText(record.Title), core::FieldText(record.Journal),
          core::FieldText(record.Year), core::FieldText(record.Volume), core::FieldText(record.Issue),
          core::FieldText(record.Pages)})
        Require(field.size() <= 255);  // a value longer than 255 characters was stored
    for (std::string_view unnamed :
         {core::FieldText(record.JournalCopy), core::FieldText(record.Editor),
          core::FieldText(record.Publisher), core::FieldText(record.City), core::FieldText(record.Abstract)})
        Require(unnamed.empty());  // a field the format does not name was written
    // Without a "." no header is ever read, so nothing can be unrecognized.
    if (text.find('.') == std::string_view::npos)
        Require(recognised);  // an unknown header without any header
}

void CheckBatch(std::string_view text) {
    import::BatchReferences batch = import::SplitBatch(text);
    if (batch.tooLong > 0) {
        Require(batch.references.empty());  // a refused batch kept references
        return;
    }
    long referenceLines = 0;
    for (const std::string& reference : batch.references) {
        Require(!reference.empty() &&
                reference.size() <= import::kSpecialTextLimit);  // a reference out of bounds
        Require(import::IsSpecialFormat(reference));               // a reference of other text
        referenceLines += static_cast<long>(std::count(reference.begin(), reference.end(), '\n'));
        core::ReferenceRecord record = core::EmptyRecord();
        import::ParseSpecialFormat(reference, record);
        Require(!core::FieldEmpty(record.Authors) || !core::FieldEmpty(record.Title) ||
                !core::FieldEmpty(record.Journal) || !core::FieldEmpty(record.Year) ||
                !core::FieldEmpty(record.Volume) || !core::FieldEmpty(record.Issue) ||
                !core::FieldEmpty(record.Pages));  // a reference that gives no field
    }
    long lines = 0;
    import::MemorySource source(text);
    import::LineReader reader(source, import::kSpecialTextLimit + 1);
    reader.ForEachLine([&](std::string_view line) {
        if (line.find_first_not_of(" \t") != std::string_view::npos) ++lines;
    });
    Require(referenceLines + batch.skippedLines == lines);  // the batch reader lost a line
    for (const std::string& reference : batch.references) CheckParse(reference);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckParse(text);
    CheckBatch(text);
    return 0;
}
