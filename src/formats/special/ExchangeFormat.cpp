#include "formats/special/ExchangeFormat.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/EditingCommands.h"
#include "formats/DownloadReader.h"
#include "record/FixedText.h"
#include "record/IoError.h"
#include "styles/ExportCommands.h"
#include "styles/ReferenceFormatter.h"

namespace formats {
namespace {

using record::ReferenceRecord;

// A value holds at most this many characters before it is cut to its field.
constexpr std::size_t kValueLimit = 255;

struct Header {
    char letter;
    void (*store)(ReferenceRecord& record, std::string_view value);
};

template <auto Field>
void Store(ReferenceRecord& record, std::string_view value) {
    record::SetField(record.*Field, value);
}

constexpr std::array<Header, 7> kHeaders = {{
    {'a', &Store<&ReferenceRecord::Authors>},
    {'t', &Store<&ReferenceRecord::Title>},
    {'j', &Store<&ReferenceRecord::Journal>},
    {'y', &Store<&ReferenceRecord::Year>},
    {'v', &Store<&ReferenceRecord::Volume>},
    {'i', &Store<&ReferenceRecord::Issue>},
    {'p', &Store<&ReferenceRecord::Pages>},
}};

const Header* HeaderFor(char letter) {
    for (const Header& header : kHeaders)
        if (header.letter == letter) return &header;
    return nullptr;
}

// Keeps ExchangeInProgress true for the formatting only, even when it throws.
class ExchangeFlag {
public:
    explicit ExchangeFlag(styles::StyleState& state) : state_(state) { state_.ExchangeInProgress = true; }
    ~ExchangeFlag() { state_.ExchangeInProgress = false; }
    ExchangeFlag(const ExchangeFlag&) = delete;
    ExchangeFlag& operator=(const ExchangeFlag&) = delete;

private:
    styles::StyleState& state_;
};

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

}  // namespace

namespace {

enum class StoreOutcome {
    Stored,
    NotStored,  // the database may only be read
    Full,       // the database holds the most references it may
};

// A scratch database left by an earlier run keeps the references exchanged then.
std::unique_ptr<record::ReferenceDatabase> OpenScratchDatabase(platform::Port& port) {
    auto database = record::OpenDatabase(kScratchDatabase, record::DatabaseOpening::OpenOrBegin);
    if (!database->ReadOnlyReason().empty()) {
        core::ShowWhyReadOnly(database->ReadOnlyReason(), port.messages);
        return nullptr;
    }
    return database;
}

// The user has an item in hand: the reference goes to the end of the database beside
// it, or of the scratch database (which is closed again, so that the item is still
// saved where the user chooses), and the window stays as it was but for the count.
// `number` gets its place there, from 1.
StoreOutcome StoreAside(core::EditingState& state, const ReferenceRecord& record, platform::Port& port,
                        long& number) {
    std::unique_ptr<record::ReferenceDatabase> scratch;
    if (!state.DatabaseOpen()) {
        scratch = OpenScratchDatabase(port);
        if (!scratch) return StoreOutcome::NotStored;
    }
    record::ReferenceDatabase& database = scratch ? *scratch : *state.database;
    if (core::RefuseWhenFull(database.RecordCount(), port.messages)) return StoreOutcome::Full;
    database.AppendRecord(record);
    number = database.RecordCount();
    if (scratch) return StoreOutcome::Stored;
    if (state.IsNewItem) {
        core::ShowNewItemPosition(state, port.view);
    } else {
        core::ShowPosition(state, port.view, state.CurrentRecord);
    }
    return StoreOutcome::Stored;
}

// The window holds nothing unsaved: the reference is stored as a new last record of the
// open database or, with none open, of the scratch database, which is opened (and
// appended to) or created and stays the database, and the window shows it. `number` gets
// its place there, from 1.
StoreOutcome StoreAsShown(core::EditingState& state, const ReferenceRecord& record, platform::Port& port,
                          long& number) {
    if (!OpenExchangeDatabase(state, port)) return StoreOutcome::NotStored;
    if (core::RefuseWhenFull(state.database->RecordCount(), port.messages)) return StoreOutcome::Full;
    core::ClearItem(state, port);
    state.EditingRecord = record;
    try {
        core::StoreEditingRecord(state);
    } catch (const record::WriteRefused&) {
        // The window shows an empty new item: it keeps nothing of the reference unseen.
        state.EditingRecord = record::EmptyRecord();
        throw;
    }
    state.IsNewItem = false;
    number = state.CurrentRecord + 1;
    core::ShowRecord(state, port);
    return StoreOutcome::Stored;
}

// How long the status popup shows what the exchange had to say.
constexpr double kNoticeSeconds = 4;

// The reference stored and formatted, through a port whose message boxes are taken down.
ExchangeOutcome StoreAndFormat(std::string_view text, core::EditingState& editing, styles::StyleState& styles,
                               platform::Port& port) {
    ReferenceRecord record = ReadExchangedRecord(text, port.messages);
    long number = 1;
    try {
        StoreOutcome stored = core::HasUnsavedChanges(editing, port.view)
                                  ? StoreAside(editing, record, port, number)
                                  : StoreAsShown(editing, record, port, number);
        if (stored == StoreOutcome::NotStored) return ExchangeOutcome::NotStored;
        if (stored == StoreOutcome::Full) return ExchangeOutcome::DatabaseFull;
    } catch (const record::WriteRefused& refusal) {
        // Another copy holds the database, or it may only be read: nothing was written.
        port.messages.Show(refusal.what(), record::kReadOnlyCaption, platform::Buttons::Ok);
        return ExchangeOutcome::NotStored;
    }
    ExchangeFlag flag(styles);
    if (!styles::ExportRecordNote(styles, record, number, port)) return ExchangeOutcome::NotFormatted;
    return ExchangeOutcome::Converted;
}

}  // namespace

bool OpenExchangeDatabase(core::EditingState& state, platform::Port& port) {
    if (state.DatabaseOpen()) return true;
    state.database = OpenScratchDatabase(port);
    if (!state.database) return false;
    // The window shows its records from now on, so the caption names it.
    core::SetMainCaption(state, port.view, kScratchDatabase);
    return true;
}

bool IsSpecialFormat(std::string_view text) { return text.substr(0, 3).find('$') != std::string_view::npos; }

bool ParseSpecialFormat(std::string_view text, ReferenceRecord& record) {
    bool inValue = false;
    char letter = '\0';
    std::string value;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (!inValue) {
            if (c != '.') continue;
            inValue = true;
            // A "." at the very start names no field, which no letter of the table is.
            letter = i > 0 ? text[i - 1] : '\0';
        } else if (c == '/') {
            inValue = false;
            const Header* header = HeaderFor(letter);
            if (!header) return false;
            header->store(record, value);
            value.clear();
        } else if (!IsLineBreak(c)) {
            if (value.size() < kValueLimit) value.push_back(c);
        }
    }
    return true;
}

ReferenceRecord ReadExchangedRecord(std::string_view text, platform::Messages& messages) {
    ReferenceRecord record = record::EmptyRecord();
    if (!ParseSpecialFormat(text, record)) messages.Show(kUnrecognizedHeader, "", platform::Buttons::Ok);
    return record;
}

ExchangeResult ExchangeReference(std::string_view text, core::EditingState& editing,
                                 styles::StyleState& styles, platform::Port& port) {
    if (text.empty()) return {ExchangeOutcome::Empty, {}, kEmptyText};
    if (text.size() > kSpecialTextLimit) return {ExchangeOutcome::TooLong, {}, kTooLongText};
    if (!IsSpecialFormat(text)) return {ExchangeOutcome::NotSpecialFormat, {}, kNotSpecialFormatText};
    Notices notices(port.messages);
    platform::Port quiet = port.With<platform::Messages>(notices);
    ExchangeResult result{StoreAndFormat(text, editing, styles, quiet), {}, notices.Text()};
    if (!result.notice.empty()) port.status.Show(kExchangeCaption, result.notice, kNoticeSeconds);
    if (result.outcome == ExchangeOutcome::Converted) result.formatted = styles.LastFormattedText;
    if (result.outcome == ExchangeOutcome::NotFormatted) result.notice.insert(0, kNotFormattedText);
    return result;
}

ExchangeResult ExchangeClipboard(core::EditingState& editing, styles::StyleState& styles,
                                 platform::Port& port) {
    return ExchangeReference(port.clipboard.Text(), editing, styles, port);
}

namespace {

// What the lines of a reference have opened so far: the headers it holds, and whether
// its last value waits for its "/".
struct ReferenceScan {
    std::string headers;
    bool inValue = false;

    // Follows ParseSpecialFormat's reading of one more line.
    void Add(std::string_view line) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (!inValue && line[i] == '.') {
                inValue = true;
                if (i > 0) headers.push_back(line[i - 1]);
            } else if (inValue && line[i] == '/') {
                inValue = false;
            }
        }
    }
    bool Holds(char header) const { return headers.find(header) != std::string::npos; }
};

// The header a line in the special format begins with ("$a." gives 'a'), or '\0'.
char LeadingHeader(std::string_view line) {
    std::size_t dollar = line.find('$');
    if (dollar == std::string_view::npos || dollar + 2 >= line.size() || line[dollar + 2] != '.') return '\0';
    return line[dollar + 1];
}

bool IsBlankLine(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// A reference that fills no field is no reference: "$5 a month" in a letter.
bool GivesAField(std::string_view reference) {
    ReferenceRecord record = record::EmptyRecord();
    ParseSpecialFormat(reference, record);
    using record::FieldEmpty;
    return !FieldEmpty(record.Authors) || !FieldEmpty(record.Title) || !FieldEmpty(record.Journal) ||
           !FieldEmpty(record.Year) || !FieldEmpty(record.Volume) || !FieldEmpty(record.Issue) ||
           !FieldEmpty(record.Pages);
}

class BatchSplitter {
public:
    void Line(std::string_view line) {
        if (batch_.tooLong > 0) return;
        if (IsBlankLine(line)) {
            Finish();
            return;
        }
        if (IsSpecialFormat(line)) {
            if (char header = LeadingHeader(line); header != '\0' && scan_.Holds(header)) Finish();
        } else if (reference_.empty() || !scan_.inValue) {
            ++batch_.skippedLines;
            return;
        }
        // The line break counts as it does in a text handed over by another program.
        if (reference_.size() + line.size() + 1 > kSpecialTextLimit) {
            batch_ = {{}, batch_.references.size() + 1, 0};
            return;
        }
        reference_.append(line);
        reference_.push_back('\n');
        ++lines_;
        scan_.Add(line);
    }
    BatchReferences Finished() {
        Finish();
        return std::move(batch_);
    }

private:
    void Finish() {
        if (reference_.empty() || batch_.tooLong > 0) return;
        if (GivesAField(reference_))
            batch_.references.push_back(std::move(reference_));
        else
            batch_.skippedLines += lines_;
        reference_.clear();
        lines_ = 0;
        scan_ = {};
    }

    BatchReferences batch_;
    std::string reference_;
    long lines_ = 0;
    ReferenceScan scan_;
};

}  // namespace

BatchReferences SplitBatch(std::string_view text) {
    MemorySource source(text);
    // A line cut at the limit is longer than any reference may be, and is refused as one.
    LineReader reader(source, kSpecialTextLimit + 1);
    BatchSplitter splitter;
    reader.ForEachLine([&](std::string_view line) { splitter.Line(line); });
    return splitter.Finished();
}

std::optional<std::string> ReadBatchFile(const std::string& fileName) {
    // A folder opens for reading like a file, and then its read fails.
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error)) return std::nullopt;
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return std::nullopt;
    try {
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return std::nullopt;
    }
}

std::string BatchSummary(const BatchReferences& batch, const BatchConversion& result) {
    return std::to_string(result.converted) + " references converted, " + std::to_string(batch.skippedLines) +
           " lines skipped, " + std::to_string(result.unrecognized) + " with an unrecognized header";
}

BatchConversion StoreBatch(const std::vector<std::string>& references, record::ReferenceDatabase& database) {
    BatchConversion result;
    // One change of the database: all of the file's references or none.
    auto change = database.BeginChange();
    for (const std::string& reference : references) {
        ReferenceRecord record = record::EmptyRecord();
        if (!ParseSpecialFormat(reference, record)) ++result.unrecognized;
        database.AppendRecord(record);
        result.records.push_back(record);
        ++result.converted;
    }
    change->Commit();
    return result;
}

BatchConversion ConvertBatch(const std::vector<std::string>& references, record::ReferenceDatabase& database,
                             const styles::StyleRecord& style) {
    BatchConversion result = StoreBatch(references, database);
    for (const ReferenceRecord& record : result.records) {
        result.text += styles::FormatReference(record, style);
        result.text += "\r\n";
    }
    return result;
}

}  // namespace formats
