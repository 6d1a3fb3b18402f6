#include "import/ExchangeFormat.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/EditingCommands.h"
#include "core/FixedText.h"
#include "styles/ExportCommands.h"
#include "styles/ReferenceFormatter.h"

namespace import {
namespace {

using core::ReferenceRecord;

// A value holds at most this many characters before it is cut to its field.
constexpr std::size_t kValueLimit = 255;

struct Header {
    char letter;
    void (*store)(ReferenceRecord& record, std::string_view value);
};

template <auto Field>
void Store(ReferenceRecord& record, std::string_view value) {
    core::SetField(record.*Field, value);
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

// A scratch database left by an earlier run keeps the references exchanged then.
std::optional<core::ReferenceDatabase> OpenScratchDatabase(platform::Port& port) {
    core::RecordFile file = core::MakeReferenceFile();
    file.OpenOrBegin(kScratchDatabase);
    if (!file.ReadOnlyReason().empty()) {
        core::ShowWhyReadOnly(file, port.messages);
        return std::nullopt;
    }
    return core::ReferenceDatabase::Adopt(std::move(file));
}

// The user has an item in hand: the reference goes to the end of the database beside
// it, or of the scratch database (which is closed again, so that the item is still
// saved where the user chooses), and the window stays as it was but for the count.
bool StoreAside(core::EditingState& state, const ReferenceRecord& record, platform::Port& port) {
    std::optional<core::ReferenceDatabase> scratch;
    if (!state.DatabaseOpen()) {
        scratch = OpenScratchDatabase(port);
        if (!scratch) return false;
    }
    core::ReferenceDatabase& database = scratch ? *scratch : *state.database;
    if (core::RefuseWhenFull(database.RecordCount(), port.messages)) return false;
    database.AppendRecord(record);
    if (scratch) return true;
    if (state.IsNewItem) {
        core::ShowNewItemPosition(state, port.view);
    } else {
        core::ShowPosition(state, port.view, state.CurrentRecord);
    }
    return true;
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
    ReferenceRecord record = core::EmptyRecord();
    if (!ParseSpecialFormat(text, record)) messages.Show(kUnrecognizedHeader, "", platform::Buttons::Ok);
    return record;
}

bool StoreExchangedRecord(core::EditingState& state, platform::Port& port) {
    if (!OpenExchangeDatabase(state, port)) return false;
    state.IsNewItem = true;
    if (core::RefuseNewItemWhenFull(state, port.messages)) return false;
    core::StoreEditingRecord(state);
    state.IsNewItem = false;
    return true;
}

ExchangeResult ExchangeReference(std::string_view text, core::EditingState& editing,
                                 styles::StyleState& styles, platform::Port& port) {
    if (text.size() > kSpecialTextLimit) return {ExchangeOutcome::TooLong, {}};
    if (!IsSpecialFormat(text)) return {ExchangeOutcome::NotSpecialFormat, {}};
    ReferenceRecord record = ReadExchangedRecord(text, port.messages);
    if (core::HasUnsavedChanges(editing, port.view)) {
        if (!StoreAside(editing, record, port)) return {ExchangeOutcome::NotFormatted, {}};
    } else {
        editing.EditingRecord = record;
        if (!StoreExchangedRecord(editing, port)) {
            // Nothing of a reference that was not stored stays in the window unseen.
            core::ClearItem(editing, port);
            return {ExchangeOutcome::NotFormatted, {}};
        }
        core::ShowRecord(editing, port);
    }
    ExchangeFlag flag(styles);
    if (!styles::ExportRecordNote(styles, record, port)) return {ExchangeOutcome::NotFormatted, {}};
    return {ExchangeOutcome::Converted, styles.LastFormattedText};
}

ExchangeResult ExchangeClipboard(core::EditingState& editing, styles::StyleState& styles,
                                 platform::Port& port) {
    return ExchangeReference(port.clipboard.Text(), editing, styles, port);
}

BatchReferences SplitBatch(std::string_view text) {
    BatchReferences batch;
    std::string reference;
    auto finish = [&] {
        if (reference.empty()) return;
        batch.references.push_back(std::move(reference));
        reference.clear();
    };
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) {
            finish();
            continue;
        }
        // The line break counts as it does in a text handed over by another program.
        if (reference.size() + line.size() + 1 > kSpecialTextLimit) return {{}, batch.references.size() + 1};
        reference.append(line);
        reference.push_back('\n');
    }
    finish();
    return batch;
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

BatchConversion ConvertBatch(const std::vector<std::string>& references, core::ReferenceDatabase& database,
                             const styles::StyleRecord& style) {
    BatchConversion result;
    // One change of the database: all of the file's references or none.
    core::RecordFile::Change change(database.File());
    for (const std::string& reference : references) {
        ReferenceRecord record = core::EmptyRecord();
        if (!ParseSpecialFormat(reference, record)) ++result.unrecognized;
        database.AppendRecord(record);
        result.text += styles::FormatReference(record, style);
        result.text += "\r\n";
        ++result.converted;
    }
    change.Commit();
    return result;
}

}  // namespace import
