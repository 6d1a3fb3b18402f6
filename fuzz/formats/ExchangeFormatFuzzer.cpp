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
#include "formats/DownloadReader.h"
#include "formats/special/ExchangeFormat.h"
#include "record/FixedText.h"

using fuzzing::Require;

namespace {

void CheckParse(std::string_view text) {
    record::ReferenceRecord record = record::EmptyRecord();
    bool recognised = formats::ParseSpecialFormat(text, record);
    for (std::string_view field :
         {record::FieldText(record.Authors), record::FieldText(record.Title),
          record::FieldText(record.Journal), record::FieldText(record.Year), record::FieldText(record.Volume),
          record::FieldText(record.Issue), record::FieldText(record.Pages)})
        Require(field.size() <= 255);  // a value longer than 255 characters was stored
    for (std::string_view unnamed : {record::FieldText(record.JournalCopy), record::FieldText(record.Editor),
                                     record::FieldText(record.Publisher), record::FieldText(record.City),
                                     record::FieldText(record.Abstract)})
        Require(unnamed.empty());  // a field the format does not name was written
    // Without a "." no header is ever read, so nothing can be unrecognized.
    if (text.find('.') == std::string_view::npos)
        Require(recognised);  // an unknown header without any header
}

void CheckBatch(std::string_view text) {
    formats::BatchReferences batch = formats::SplitBatch(text);
    if (batch.tooLong > 0) {
        Require(batch.references.empty());  // a refused batch kept references
        return;
    }
    long referenceLines = 0;
    for (const std::string& reference : batch.references) {
        Require(!reference.empty() &&
                reference.size() <= formats::kSpecialTextLimit);  // a reference out of bounds
        Require(formats::IsSpecialFormat(reference));             // a reference of other text
        referenceLines += static_cast<long>(std::count(reference.begin(), reference.end(), '\n'));
        record::ReferenceRecord record = record::EmptyRecord();
        formats::ParseSpecialFormat(reference, record);
        Require(!record::FieldEmpty(record.Authors) || !record::FieldEmpty(record.Title) ||
                !record::FieldEmpty(record.Journal) || !record::FieldEmpty(record.Year) ||
                !record::FieldEmpty(record.Volume) || !record::FieldEmpty(record.Issue) ||
                !record::FieldEmpty(record.Pages));  // a reference that gives no field
    }
    long lines = 0;
    formats::MemorySource source(text);
    formats::LineReader reader(source, formats::kSpecialTextLimit + 1);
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
