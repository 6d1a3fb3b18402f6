#include "postgres/LibraryStore.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "postgres/LibraryName.h"
#include "record/AnsiText.h"
#include "record/FixedText.h"
#include "record/Identifiers.h"
#include "record/IoError.h"

namespace postgres {

namespace {

using record::ReferenceRecord;

// The record's fields as columns, in the record's order.
constexpr const char* kColumns[] = {"authors", "title", "journal", "year",      "journal_copy", "volume",
                                    "issue",   "pages", "editor",  "publisher", "city",         "abstract"};
constexpr int kFieldCount = static_cast<int>(std::size(kColumns));
// The whole record, when bytes after a field's end (its NUL) are not zero, as another
// program may have left them: a library then gives them back as the file held them. Empty
// otherwise, as for nearly every record. Its value follows the fields'.
constexpr const char* kAfterEndsColumn = "after_ends";
constexpr int kRecordColumnCount = kFieldCount + 1;

// The identifiers kept beside the fields, with the most characters each keeps.
struct IdentifierColumn {
    const char* name;
    std::string record::Identifiers::*member;
    std::size_t capacity;
};
const IdentifierColumn kIdentifierColumns[] = {
    {"doi", &record::Identifiers::Doi, record::kDoiCapacity},
    {"pmid", &record::Identifiers::Pmid, record::kPmidCapacity},
    {"url", &record::Identifiers::Url, record::kUrlCapacity},
    {"citation_key", &record::Identifiers::Key, record::kKeyCapacity},
};
constexpr int kIdentifierCount = static_cast<int>(std::size(kIdentifierColumns));

// An append of this many records or more renews the server's statistics.
constexpr long kManyRecords = 1000;

// visit(column, &ReferenceRecord::Field) for each field.
template <class Visit>
void ForEachColumn(Visit&& visit) {
    int i = 0;
    record::ForEachTextField([&](auto field) { visit(kColumns[i++], field); });
}

// Copies of the program that change a library tell the others on this channel, with
// the library's id as the payload.
constexpr const char* kChannel = "refdexor_changes";
// Serialises the making of the tables by two copies that start at once.
constexpr const char* kSchemaLock = "5373218740";

// The fields' columns, then the identifiers' when asked for.
std::string JoinedColumns(bool identifiers = false) {
    std::string text;
    for (const char* column : kColumns) text += (text.empty() ? "" : ", ") + std::string(column);
    text += std::string(", ") + kAfterEndsColumn;
    if (identifiers)
        for (const IdentifierColumn& column : kIdentifierColumns) text += std::string(", ") + column.name;
    return text;
}

std::vector<std::string> SchemaStatements() {
    std::string fields;
    ForEachColumn([&](const char* column, auto field) {
        // A field's text is at most its width less the NUL; each ANSI byte is one character.
        std::size_t capacity = record::FieldExtent<decltype(field)>::value - 1;
        fields += std::string(column) + " text NOT NULL DEFAULT '' CHECK (char_length(" + column +
                  ") <= " + std::to_string(capacity) + "),\n";
    });
    for (const IdentifierColumn& column : kIdentifierColumns)
        fields += std::string(column.name) + " text NOT NULL DEFAULT '' CHECK (char_length(" + column.name +
                  ") <= " + std::to_string(column.capacity) + "),\n";
    return {
        "CREATE SCHEMA IF NOT EXISTS refdexor",
        "CREATE TABLE refdexor.schema_version (version integer NOT NULL)",
        "CREATE TABLE refdexor.library (id bigserial PRIMARY KEY, name text NOT NULL UNIQUE, "
        "created_at timestamptz NOT NULL DEFAULT now())",
        "CREATE TABLE refdexor.reference (id bigserial PRIMARY KEY, "
        "library bigint NOT NULL REFERENCES refdexor.library (id) ON DELETE CASCADE, "
        "position integer NOT NULL CHECK (position >= 1), "
        "version bigint NOT NULL DEFAULT 1, changed_by text NOT NULL DEFAULT current_user, "
        "changed_at timestamptz NOT NULL DEFAULT now(),\n" +
            fields + kAfterEndsColumn + " bytea NOT NULL DEFAULT '',\n" +
            // Deferred, so that moving the later positions up after a delete may pass
            // through a moment where two rows share one.
            "UNIQUE (library, position) DEFERRABLE INITIALLY DEFERRED)",
        "INSERT INTO refdexor.schema_version (version) VALUES (" + std::to_string(kSchemaVersion) + ")",
    };
}

// What a search looks at, as one text, with the abstract and without (each indexed). A text
// that occurs in one of these fields occurs in it, so a reference it does not hold cannot
// hold the text in any of them.
constexpr const char* kSearchedText =
    "(authors || E'\\n' || title || E'\\n' || journal || E'\\n' || abstract || E'\\n' || doi || "
    "E'\\n' || pmid || E'\\n' || url || E'\\n' || citation_key)";
constexpr const char* kSearchedTextWithoutAbstract =
    "(authors || E'\\n' || title || E'\\n' || journal || E'\\n' || doi || E'\\n' || pmid || E'\\n' || "
    "url || E'\\n' || citation_key)";

// A regular expression (the server's) for any character code page 1252 has no byte for:
// text the program did not write, which it reads through its transliteration, so that a
// search may find there what the server does not see.
std::string ForeignCharacter() {
    std::string pattern = "[^\\x01-\\x7F" + record::AnsiToUtf8("\xA0") + "-" + record::AnsiToUtf8("\xFF");
    for (int byte = 0x80; byte < 0xA0; ++byte)
        pattern += record::AnsiToUtf8(std::string(1, static_cast<char>(byte)));
    return pattern + "]";
}

// The references holding such text: the program writes none, so its index stays empty.
const std::string& ForeignTextCondition() {
    static const std::string condition = std::string(kSearchedText) + " ~ '" + ForeignCharacter() + "'";
    return condition;
}

// Runs `statements` so that a failure (the server lacks the extension, the user may not
// add an index) undoes them alone and leaves the transaction going.
void RunOrLeave(Connection& connection, const std::vector<std::string>& statements) {
    connection.Run("SAVEPOINT optional");
    try {
        for (const std::string& statement : statements) connection.Run(statement);
        connection.Run("RELEASE SAVEPOINT optional");
    } catch (const record::StoreUnavailable&) {
        throw;
    } catch (const record::IoError&) {
        connection.Run("ROLLBACK TO SAVEPOINT optional");
    } catch (const record::WriteRefused&) {
        connection.Run("ROLLBACK TO SAVEPOINT optional");
    }
}

bool Exists(Connection& connection, const char* relation) {
    return connection.Run("SELECT to_regclass($1) IS NOT NULL", {relation}).Text(0, 0) == "t";
}

// The indexes through which the server passes over the references a search cannot find:
// the trigrams of the searched text (PostgreSQL's pg_trgm, where the server has it and the
// user may add it) and the references with foreign text. Made by the first copy that may;
// without them a search finds the same, reading more.
void MakeSearchIndexes(Connection& connection) {
    if (!Exists(connection, "refdexor.reference_foreign_text"))
        RunOrLeave(connection, {"CREATE INDEX reference_foreign_text ON refdexor.reference (library) WHERE " +
                                ForeignTextCondition()});
    if (Exists(connection, "refdexor.reference_searched_trigrams")) return;
    RunOrLeave(connection, {"CREATE EXTENSION IF NOT EXISTS pg_trgm WITH SCHEMA refdexor"});
    Result schema = connection.Run(
        "SELECT quote_ident(n.nspname) FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace "
        "WHERE e.extname = 'pg_trgm'");
    if (schema.Rows() == 0) return;
    auto index = [&](const char* name, const char* text) {
        return "CREATE INDEX " + std::string(name) + " ON refdexor.reference USING gin (" + text + " " +
               std::string(schema.Text(0, 0)) + ".gin_trgm_ops)";
    };
    // The server plans a search by what it knows of the indexed texts, which it learns only
    // when the statistics are next made.
    RunOrLeave(connection,
               {index("reference_searched_trigrams", kSearchedText),
                index("reference_searched_trigrams_without_abstract", kSearchedTextWithoutAbstract),
                "ANALYZE refdexor.reference"});
}

// Tables of version 1 gain the bytes after the fields' ends (none for the records they hold).
void BringUpToDate(Connection& connection, const std::string& name) {
    try {
        connection.Run("ALTER TABLE refdexor.reference ADD COLUMN " + std::string(kAfterEndsColumn) +
                       " bytea NOT NULL DEFAULT ''");
        connection.Run("UPDATE refdexor.schema_version SET version = $1", {std::to_string(kSchemaVersion)});
    } catch (const record::WriteRefused&) {
        throw record::StoreUnavailable(EPROTO, name, "cannot open the shared library",
                                       "its tables were made by an earlier version of the program; they are "
                                       "brought up to date when a user who may change them opens it");
    }
}

// The tables, made by the first copy that uses the database; a later version's are refused.
void MakeSchema(Connection& connection, const std::string& name) {
    connection.Run("BEGIN");
    struct Undo {
        Connection& connection;
        bool done = false;
        ~Undo() {
            if (!done) connection.RunQuietly("ROLLBACK");
        }
    } undo{connection};
    connection.Run("SELECT pg_advisory_xact_lock($1::bigint)", {kSchemaLock});
    Result exists = connection.Run("SELECT to_regclass('refdexor.schema_version') IS NOT NULL");
    if (exists.Text(0, 0) == "t") {
        Result version = connection.Run("SELECT coalesce(max(version), 0) FROM refdexor.schema_version");
        if (version.Number(0, 0) > kSchemaVersion)
            throw record::StoreUnavailable(
                EPROTO, name, "cannot open the shared library",
                "its tables were made by a later version of the program (version " +
                    std::string(version.Text(0, 0)) + ")");
        if (version.Number(0, 0) < kSchemaVersion) BringUpToDate(connection, name);
    } else {
        for (const std::string& statement : SchemaStatements()) connection.Run(statement);
    }
    MakeSearchIndexes(connection);
    connection.Run("COMMIT");
    undo.done = true;
}

const std::string& SelectFields() {
    static const std::string sql = "SELECT position, " + JoinedColumns() +
                                   " FROM refdexor.reference WHERE library = $1 AND position > $2 AND "
                                   "position <= $3 ORDER BY position";
    return sql;
}

// UPDATE of every field ($1..$12) and the bytes after their ends ($13), the identifiers too
// when asked for ($14..$17), and the
// stamp, for the rows `where` picks: its parameters follow, written $A, $B, ...
std::string UpdateFields(bool identifiers, std::string where) {
    std::string sql = "UPDATE refdexor.reference SET ";
    int parameter = 0;
    for (const char* column : kColumns)
        sql += std::string(column) + " = $" + std::to_string(++parameter) + ", ";
    sql += std::string(kAfterEndsColumn) + " = $" + std::to_string(++parameter) + ", ";
    if (identifiers)
        for (const IdentifierColumn& column : kIdentifierColumns)
            sql += std::string(column.name) + " = $" + std::to_string(++parameter) + ", ";
    for (char letter = 'A'; letter <= 'C'; ++letter)
        if (std::size_t at = where.find(std::string("$") + letter); at != std::string::npos)
            where.replace(at + 1, 1, std::to_string(parameter + 1 + (letter - 'A')));
    return sql + "version = version + 1, changed_by = current_user, changed_at = now() WHERE " + where;
}

const char* kStampColumns = "id, version, changed_by, to_char(changed_at, 'YYYY-MM-DD HH24:MI:SS')";

record::RecordStamp StampFrom(const Result& result) {
    if (result.Rows() == 0) return {};
    return {result.Number(0, 0), result.Number(0, 1), std::string(result.Text(0, 2)),
            std::string(result.Text(0, 3))};
}

// Whether a byte after the end of one of the record's texts is not zero.
bool HasBytesAfterEnds(const ReferenceRecord& record) {
    bool any = false;
    record::ForEachTextField([&](auto field) {
        const auto& bytes = record.*field;
        for (std::size_t i = record::FieldText(bytes).size(); i < sizeof bytes && !any; ++i)
            any = bytes[i] != 0;
    });
    return any;
}

void AppendFieldValues(std::vector<std::string>& values, const ReferenceRecord& record) {
    ForEachColumn([&](const char*, auto field) {
        values.push_back(record::AnsiToUtf8(record::FieldText(record.*field)));
    });
    std::string afterEnds;
    if (HasBytesAfterEnds(record)) {
        // bytea's hex input form.
        static constexpr char kDigits[] = "0123456789abcdef";
        afterEnds = "\\x";
        for (unsigned char byte : std::string_view(reinterpret_cast<const char*>(&record), sizeof record)) {
            afterEnds += kDigits[byte >> 4];
            afterEnds += kDigits[byte & 15];
        }
    }
    values.push_back(std::move(afterEnds));
}

int HexValue(char digit) { return digit <= '9' ? digit - '0' : (digit | 0x20) - 'a' + 10; }

// The record as stored whole, its texts as the columns hold them: a text another client
// changed keeps no bytes of the old one after its end.
void TakeBytesAfterEnds(ReferenceRecord& record, std::string_view hex) {
    if (hex.substr(0, 2) != "\\x" || hex.size() != 2 + 2 * sizeof(ReferenceRecord)) return;
    ReferenceRecord whole;
    auto* bytes = reinterpret_cast<unsigned char*>(&whole);
    for (std::size_t i = 0; i < sizeof whole; ++i)
        bytes[i] = static_cast<unsigned char>(HexValue(hex[2 + 2 * i]) << 4 | HexValue(hex[3 + 2 * i]));
    record::ForEachTextField([&](auto field) {
        if (record::FieldText(whole.*field) == record::FieldText(record.*field))
            std::memcpy(record.*field, whole.*field, sizeof(record.*field));
    });
}

void AppendIdentifierValues(std::vector<std::string>& values, const record::Identifiers* ids) {
    for (const IdentifierColumn& column : kIdentifierColumns)
        values.push_back(ids ? record::AnsiToUtf8((*ids).*column.member) : std::string());
}

void FillRecord(ReferenceRecord& record, const Result& result, int row) {
    record = ReferenceRecord{};
    int column = 1;
    ForEachColumn([&](const char*, auto field) {
        record::SetField(record.*field, record::Utf8ToAnsi(result.Text(row, column++)));
    });
    if (!result.Text(row, column).empty()) TakeBytesAfterEnds(record, result.Text(row, column));
}

void FillIdentifiers(record::Identifiers& ids, const Result& result, int row, int column) {
    for (const IdentifierColumn& identifier : kIdentifierColumns)
        ids.*identifier.member =
            record::Cut(record::Utf8ToAnsi(result.Text(row, column++)), identifier.capacity);
}

std::string Number(long long value) { return std::to_string(value); }

// The server's regular expression for where the ANSI `text` occurs: with foldCase a letter
// in either case, a to z only as the search compares them, whatever the server's locale.
std::string TextPattern(std::string_view text, bool foldCase) {
    std::string pattern;
    for (char c : text) {
        char upper = record::UpperAsciiLetter(c);
        char lower = static_cast<char>(upper >= 'A' && upper <= 'Z' ? upper + ('a' - 'A') : c);
        bool ascii = static_cast<unsigned char>(c) < 0x80;
        bool alphanumeric = (upper >= 'A' && upper <= 'Z') || (c >= '0' && c <= '9');
        if (foldCase && upper != lower) {
            pattern += {'[', upper, lower, ']'};
        } else if (ascii && !alphanumeric) {
            // A backslash makes any other character stand for itself.
            pattern += {'\\', c};
        } else {
            pattern += record::AnsiToUtf8(std::string_view(&c, 1));
        }
    }
    return pattern;
}

}  // namespace

// One change: its own transaction, or part of the Change that is open.
class LibraryStore::Work {
public:
    explicit Work(LibraryStore& store) : store_(store), own_(!store.changeOpen_) {
        if (!store.refusal_.empty()) throw record::WriteRefused(store.refusal_);
        if (own_) store.BeginTransaction();
        try {
            store.LockLibrary();
        } catch (...) {
            if (own_) store.EndChange(false);
            throw;
        }
    }
    ~Work() {
        if (own_ && !done_) store_.EndChange(false);
    }
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;
    void Done() {
        done_ = true;
        if (own_) store_.EndChange(true);
    }

private:
    LibraryStore& store_;
    bool own_;
    bool done_ = false;
};

class LibraryStore::LibraryChange final : public Change {
public:
    explicit LibraryChange(LibraryStore& store) : store_(store) {}
    ~LibraryChange() override {
        if (!committed_) store_.EndChange(false);
    }
    void Commit() override {
        committed_ = true;
        store_.EndChange(true);
    }

private:
    LibraryStore& store_;
    bool committed_ = false;
};

LibraryStore::LibraryStore(std::string name, std::string connection, std::string library,
                           record::DatabaseOpening how)
    : name_(std::move(name)), library_(std::move(library)), connection_(std::move(connection), name_) {
    MakeSchema(connection_, name_);
    Listen();
    libraryId_ = FindLibrary();
    replacing_ = how == record::DatabaseOpening::Replace;
    begun_ = replacing_ || how == record::DatabaseOpening::OpenOrBegin;
    // Opened to be read, it is no read-only database as the user sees one (a file opened
    // so has no reason either); a write is still refused.
    if (how == record::DatabaseOpening::ReadOnly)
        refusal_ = "The shared library " + name_ + " is open only to be read.";
}

LibraryStore::~LibraryStore() {
    if (changeOpen_) connection_.RunQuietly("ROLLBACK");
}

std::unique_ptr<LibraryStore> LibraryStore::Open(const std::string& name, record::DatabaseOpening how) {
    LibraryName parsed = ParseLibraryName(name);
    std::unique_ptr<LibraryStore> store(new LibraryStore(name, parsed.connection, parsed.library, how));
    bool mustExist = how == record::DatabaseOpening::ReadWrite || how == record::DatabaseOpening::ReadOnly;
    if (mustExist && store->libraryId_ == 0) return nullptr;
    return store;
}

void LibraryStore::Listen() const { connection_.Run(std::string("LISTEN ") + kChannel); }

void LibraryStore::Reconnected() const {
    if (connection_.EnsureConnected()) Listen();
}

long long LibraryStore::FindLibrary() const {
    Result result = connection_.Run("SELECT id FROM refdexor.library WHERE name = $1", {library_});
    return result.Rows() == 0 ? 0 : result.Number(0, 0);
}

bool LibraryStore::ReadsEmpty() const { return replacing_ && !lockedInTransaction_; }

void LibraryStore::BeginTransaction() {
    Reconnected();
    connection_.Run("BEGIN");
    inTransaction_ = true;
}

void LibraryStore::LockLibrary() {
    if (lockedInTransaction_) return;
    if (libraryId_ == 0) {
        connection_.Run("INSERT INTO refdexor.library (name) VALUES ($1) ON CONFLICT (name) DO NOTHING",
                        {library_});
        libraryId_ = FindLibrary();
        createdInTransaction_ = true;
    }
    Result locked =
        connection_.Run("SELECT id FROM refdexor.library WHERE id = $1 FOR UPDATE", {Number(libraryId_)});
    if (locked.Rows() == 0)
        throw record::StoreUnavailable(ENOENT, name_, "cannot change the shared library",
                                       "another user removed it. Nothing was changed");
    if (replacing_)
        connection_.Run("DELETE FROM refdexor.reference WHERE library = $1", {Number(libraryId_)});
    lockedInTransaction_ = true;
}

void LibraryStore::EndChange(bool commit) {
    bool locked = lockedInTransaction_;
    bool created = createdInTransaction_;
    long appended = appendedInTransaction_;
    changeOpen_ = inTransaction_ = lockedInTransaction_ = createdInTransaction_ = false;
    appendedInTransaction_ = 0;
    if (!commit) {
        connection_.RunQuietly("ROLLBACK");
        if (created) libraryId_ = 0;
        return;
    }
    try {
        if (locked) connection_.Run("SELECT pg_notify($1, $2)", {kChannel, Number(libraryId_)});
        // A transaction that failed on the way ends in a rollback even when asked to commit.
        if (connection_.Run("COMMIT").CommandTag() != "COMMIT")
            throw record::IoError(EIO, name_, "the server undid a change of", "nothing was changed");
    } catch (...) {
        connection_.RunQuietly("ROLLBACK");
        if (created) libraryId_ = 0;
        throw;
    }
    if (locked) replacing_ = false;
    // The server plans a search by what it knows of the texts; after an import it would
    // read every reference until its own statistics caught up a minute later.
    if (appended >= kManyRecords) connection_.RunQuietly("ANALYZE refdexor.reference");
}

long LibraryStore::CountLocked() const {
    if (libraryId_ == 0) return 0;
    Result result = connection_.Run(
        "SELECT coalesce(max(position), 0) FROM refdexor.reference WHERE library = $1", {Number(libraryId_)});
    return static_cast<long>(result.Number(0, 0));
}

long LibraryStore::RecordCount() const {
    if (ReadsEmpty()) return 0;
    if (!inTransaction_) Reconnected();
    if (libraryId_ == 0) libraryId_ = FindLibrary();
    return CountLocked();
}

void LibraryStore::RefuseUnlessWhole(const Result& result, long first, long count) const {
    bool whole = result.Rows() == count;
    for (int row = 0; whole && row < count; ++row) whole = result.Number(row, 0) == first + row + 1;
    if (!whole)
        throw record::StoreUnavailable(ESTALE, name_, "cannot read the shared library",
                                       "another user changed it while it was read. Nothing was changed");
}

void LibraryStore::ReadBlock(long first, long count, ReferenceRecord* records) const {
    if (count <= 0) return;
    if (first < 0 || ReadsEmpty()) throw record::IoError(EINVAL, name_, "read beyond the end of");
    if (!inTransaction_) Reconnected();
    Result result =
        connection_.Run(SelectFields(), {Number(libraryId_), Number(first), Number(first + count)});
    RefuseUnlessWhole(result, first, count);
    for (int row = 0; row < count; ++row) FillRecord(records[row], result, row);
}

void LibraryStore::InsertRows(long firstPosition, long count, const ReferenceRecord* records,
                              const record::Identifiers* ids) {
    constexpr int kPerRow = kRecordColumnCount + kIdentifierCount + 2;
    record::ForEachBlock(firstPosition, count, [&](long begin, long n) {
        std::string sql =
            "INSERT INTO refdexor.reference (library, position, " + JoinedColumns(true) + ") VALUES ";
        std::vector<std::string> values;
        values.reserve(static_cast<std::size_t>(n) * kPerRow);
        for (long i = 0; i < n; ++i) {
            sql += i == 0 ? "(" : ", (";
            for (int k = 0; k < kPerRow; ++k) {
                sql +=
                    (k == 0 ? "$" : ", $") + std::to_string(values.size() + 1 + static_cast<std::size_t>(k));
            }
            sql += ")";
            values.push_back(Number(libraryId_));
            values.push_back(Number(begin + i + 1));
            AppendFieldValues(values, records[begin - firstPosition + i]);
            AppendIdentifierValues(values, ids ? &ids[begin - firstPosition + i] : nullptr);
        }
        connection_.Run(sql, values);
    });
    appendedInTransaction_ += count;
}

void LibraryStore::WriteRecord(long n, const ReferenceRecord& record) { WriteAt(n, record, nullptr); }

void LibraryStore::WriteWithIdentifiers(long n, const ReferenceRecord& record,
                                        const record::Identifiers& ids) {
    WriteAt(n, record, &ids);
}

void LibraryStore::WriteAt(long n, const ReferenceRecord& record, const record::Identifiers* ids) {
    Work work(*this);
    long count = CountLocked();
    if (n < 0 || n > count) throw record::IoError(EINVAL, name_, "write beyond the end of");
    if (n == count) {
        InsertRows(n, 1, &record, ids);
    } else {
        static const std::string fieldsOnly = UpdateFields(false, "library = $A AND position = $B");
        static const std::string withIdentifiers = UpdateFields(true, "library = $A AND position = $B");
        std::vector<std::string> values;
        AppendFieldValues(values, record);
        if (ids) AppendIdentifierValues(values, ids);
        values.push_back(Number(libraryId_));
        values.push_back(Number(n + 1));
        connection_.Run(ids ? withIdentifiers : fieldsOnly, values);
    }
    work.Done();
}

void LibraryStore::ReadIdentifiers(long first, long count, const ReferenceRecord*,
                                   record::Identifiers* ids) const {
    if (count <= 0) return;
    if (ReadsEmpty()) throw record::IoError(EINVAL, name_, "read beyond the end of");
    if (!inTransaction_) Reconnected();
    std::string sql = "SELECT position";
    for (const IdentifierColumn& column : kIdentifierColumns) sql += std::string(", ") + column.name;
    sql +=
        " FROM refdexor.reference WHERE library = $1 AND position > $2 AND position <= $3 ORDER BY position";
    Result result = connection_.Run(sql, {Number(libraryId_), Number(first), Number(first + count)});
    RefuseUnlessWhole(result, first, count);
    for (int row = 0; row < count; ++row) FillIdentifiers(ids[row], result, row, 1);
}

bool LibraryStore::ForEachRecordHoldingAny(long first, const std::vector<std::string>& texts, bool foldCase,
                                           bool abstract, const CandidateVisit& visit) const {
    if (ReadsEmpty()) return true;
    if (!inTransaction_) Reconnected();
    if (libraryId_ == 0) libraryId_ = FindLibrary();
    if (libraryId_ == 0) return true;
    std::vector<std::string> values = {Number(libraryId_), ""};
    std::string sql = "SELECT position, " + JoinedColumns(true) +
                      " FROM refdexor.reference WHERE library = $1 AND position > $2 AND (";
    for (const std::string& text : texts) {
        values.push_back(TextPattern(text, foldCase));
        sql += std::string(abstract ? kSearchedText : kSearchedTextWithoutAbstract) + " ~ $" +
               std::to_string(values.size()) + " OR ";
    }
    sql += ForeignTextCondition() + ") ORDER BY position LIMIT $" + std::to_string(values.size() + 1);
    values.emplace_back();
    // The first hit is often near: a small batch first, larger ones after.
    record::ReferenceRecord record;
    record::Identifiers ids;
    for (long after = first, limit = 64;; limit = std::min(limit * 4, 4096L)) {
        values[1] = Number(after);
        values.back() = Number(limit);
        Result result = connection_.Run(sql, values);
        for (int row = 0; row < result.Rows(); ++row) {
            FillRecord(record, result, row);
            FillIdentifiers(ids, result, row, 1 + kRecordColumnCount);
            after = static_cast<long>(result.Number(row, 0));
            if (!visit(after - 1, record, ids)) return true;
        }
        if (result.Rows() < limit) return true;
    }
}

record::RecordStamp LibraryStore::StampOf(long n) const {
    if (ReadsEmpty() || libraryId_ == 0) return {};
    if (!inTransaction_) Reconnected();
    return StampFrom(connection_.Run(std::string("SELECT ") + kStampColumns +
                                         " FROM refdexor.reference WHERE library = $1 AND position = $2",
                                     {Number(libraryId_), Number(n + 1)}));
}

long LibraryStore::PositionOf(const record::RecordStamp& stamp) const {
    if (stamp.id == 0 || libraryId_ == 0) return -1;
    if (!inTransaction_) Reconnected();
    Result result = connection_.Run("SELECT position FROM refdexor.reference WHERE id = $1 AND library = $2",
                                    {Number(stamp.id), Number(libraryId_)});
    return result.Rows() == 0 ? -1 : static_cast<long>(result.Number(0, 0)) - 1;
}

void LibraryStore::WriteShownRecord(long n, const ReferenceRecord& record, const record::RecordStamp& shown) {
    if (shown.id == 0) {
        WriteRecord(n, record);
        return;
    }
    Work work(*this);
    static const std::string sql =
        UpdateFields(false, "id = $A AND version = $B AND library = $C RETURNING id");
    std::vector<std::string> values;
    AppendFieldValues(values, record);
    values.push_back(Number(shown.id));
    values.push_back(Number(shown.version));
    values.push_back(Number(libraryId_));
    if (connection_.Run(sql, values).Rows() == 0)
        throw record::WriteConflict(
            StampFrom(connection_.Run(std::string("SELECT ") + kStampColumns +
                                          " FROM refdexor.reference WHERE id = $1 AND library = $2",
                                      {Number(shown.id), Number(libraryId_)})));
    work.Done();
}

long LibraryStore::AppendBlock(long count, const ReferenceRecord* records) {
    return AppendWithIdentifiers(count, records, nullptr);
}

long LibraryStore::AppendWithIdentifiers(long count, const ReferenceRecord* records,
                                         const record::Identifiers* ids) {
    Work work(*this);
    long first = CountLocked();
    InsertRows(first, count, records, ids);
    work.Done();
    return first;
}

void LibraryStore::Remove(long n, const std::function<void(long begin, long end)>& moved) {
    Work work(*this);
    long count = CountLocked();
    if (n < 0 || n >= count) throw record::IoError(EINVAL, name_, "remove a record beyond the end of");
    std::vector<std::string> at = {Number(libraryId_), Number(n + 1)};
    connection_.Run("DELETE FROM refdexor.reference WHERE library = $1 AND position = $2", at);
    connection_.Run(
        "UPDATE refdexor.reference SET position = position - 1 WHERE library = $1 AND position > $2", at);
    work.Done();
    if (moved) moved(n, count - 1);
}

std::unique_ptr<record::ReferenceDatabase::Change> LibraryStore::BeginChange() {
    if (changeOpen_) return std::make_unique<record::PartOfChange>();
    BeginTransaction();
    changeOpen_ = true;
    auto change = std::make_unique<LibraryChange>(*this);
    // Held from the start, so that what the change reads stays as it read it until it
    // commits: another copy's change waits meanwhile.
    if (refusal_.empty()) LockLibrary();
    return change;
}

int LibraryStore::Finish() {
    // A library begun and never changed is made, empty, as a begun file is.
    if (begun_ && (libraryId_ == 0 || replacing_)) Work(*this).Done();
    return 0;
}

int LibraryStore::ChangeSignal() const { return connection_.Socket(); }

bool LibraryStore::TakeOthersChanges() {
    if (!connection_.ConsumeInput()) return false;
    bool changed = false;
    const std::string ours = Number(libraryId_);
    for (std::string payload; connection_.NextNotification(payload);) changed = changed || payload == ours;
    return changed;
}

void RegisterLibraryStore() {
    auto open = [](const std::string& name,
                   record::DatabaseOpening how) -> std::unique_ptr<record::ReferenceDatabase> {
        return LibraryStore::Open(name, how);
    };
    record::RegisterStoreKind(kUriPrefix, open);
    record::RegisterStoreKind(kShortUriPrefix, open);
}

}  // namespace postgres
