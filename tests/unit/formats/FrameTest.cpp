/*
 * Runs downloads in the NLM, BRS, PsycLit, RIS and BibTeX formats through the import and checks
 * what the readers have in common: where a record begins and ends, which database takes it, how
 * long an abstract may grow, and which encodings are understood. The fixture's host answers
 * questions for a database name from a queue and notes what it is told, while its state holds the
 * open database and the item being edited. Much of the checking reads the database file back after
 * the run, so it sees what was stored and not what a reader held. Tests that loop over cases set
 * the state or the database anew, since one fixture serves the whole loop.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "FileFaults.h"
#include "ImportTesting.h"
#include "TestFiles.h"
#include "formats/FormatTable.h"
#include "record/FixedText.h"
#include "record/IoError.h"

using namespace formats;
using import_testing::ImportFixture;
using record::FieldText;
using testing_support::AuthorsOf;
using testing_support::MakeRecord;
using testing_support::Tagged;

namespace {

// Three NLM records A, B and C.
constexpr std::string_view kThreeRecords =
    "AU  - A\r\nTI  - Title A\r\nSO  - J A 1990;1(1):1-2\r\n"
    "AU  - B\r\nTI  - Title B\r\n"
    "AU  - C\r\nTI  - Title C\r\n";

}  // namespace

// The count returned is of the new records alone, 3 and not 5, and with a database open the host
// is not asked for a name.
TEST_F(ImportFixture, AppendsAfterTheLastRecordOfTheOpenDatabase) {
    OpenWith({Tagged("old 1"), Tagged("old 2")});
    EXPECT_EQ(Import(formats::kNlmReader, kThreeRecords), 3);
    EXPECT_EQ(AuthorsOf(DatabaseFile()), (std::vector<std::string>{"old 1", "old 2", "A", "B", "C"}));
    EXPECT_EQ(host.nameRequests, 0);
}

// The edited item is filled first, and the download's first record has a title alone, so a field
// carried over from either the item or the record before would show below.
TEST_F(ImportFixture, StartsEveryRecordEmpty) {
    state.EditingRecord =
        MakeRecord({.authors = "shown", .journal = "Shown J", .editor = "Ed", .abstract = "x"});
    auto records = Records(formats::kNlmReader, "TI  - no authors\r\nAU  - B\r\nTI  - Title B\r\n");
    ASSERT_EQ(records.size(), 2u);
    // Neither the shown item nor the record before gives a field the download lacks.
    EXPECT_EQ(FieldText(records[0].Authors), "");
    EXPECT_EQ(FieldText(records[0].Abstract), "");
    EXPECT_EQ(FieldText(records[0].Editor), "");
    EXPECT_EQ(FieldText(records[1].Journal), "");
    // Compared as raw bytes, because text ends at its first zero byte and would hide something
    // left behind it.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&records[1].Year), 5), std::string(5, '\0'));
}

// Both kinds of nothing are tried, no bytes at all and blank lines alone; neither begins a record,
// so the name is not asked for and the old database keeps its one record.
TEST_F(ImportFixture, AnEmptyDownloadStoresNothing) {
    EXPECT_EQ(Import(formats::kNlmReader, ""), 0);  // no database open: and no question either
    EXPECT_EQ(host.nameRequests, 0);
    OpenWith({Tagged("old")});
    EXPECT_EQ(Import(formats::kPsycLitReader, "\r\n\r\n"), 0);
    EXPECT_EQ(AuthorsOf(DatabaseFile()), std::vector<std::string>{"old"});
}

// These downloads end before the line that would complete a record, so the end of the text has to
// store what was gathered. Two AU lines in a row belong to one record, hence the single entry "A,
// B"; the last case gathers no field, and its empty list stands for a count of 0.
TEST_F(ImportFixture, ARecordWithoutItsKeyLineIsStoredWhenItHoldsAnyField) {
    const struct {
        const Reader& format;
        const char* download;
        std::vector<std::string> authors;
    } cases[] = {
        {formats::kPsycLitReader, "TI: t\r\nAU: Smith,-J\r\n", {"Smith J"}},
        {formats::kNlmReader, "AU  - A\r\nAU  - B\r\n", {"A, B"}},
        {formats::kBrsReader, "AN 1.\r\nAU Smith-J.\r\n", {"Smith J"}},
        {formats::kNlmReader, "UI  - 1\r\nMH  - Cells\r\n", {}},  // lines that give no field
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.download);
        OpenEmptyDatabase();
        EXPECT_EQ(Import(c.format, c.download), static_cast<long>(c.authors.size()));
        EXPECT_EQ(AuthorsOf(DatabaseFile()), c.authors);
    }
}

TEST_F(ImportFixture, AsksForADatabaseAgainAfterADeclinedOne) {
    // The host's answers in order: the first question is declined, the second gets a name without
    // an extension, which is stored as made.rdx.
    host.names = {std::nullopt, dir.File("made")};
    state.EditingRecord = Tagged("shown");
    // Three records less the declined A leave 2. C brings no third question, since the database
    // made for B is open by then.
    EXPECT_EQ(Import(formats::kNlmReader, kThreeRecords), 2);
    // Record A was dropped; the question came again when C began, for B.
    EXPECT_EQ(host.nameRequests, 2);
    EXPECT_EQ(AuthorsOf(dir.File("made.rdx")), (std::vector<std::string>{"B", "C"}));
    ASSERT_TRUE(state.DatabaseOpen());
    EXPECT_EQ(state.database->Name(), dir.File("made.rdx"));
    // An AU line began the record: the database's name goes to the caption.
    EXPECT_EQ(host.namedDatabases, std::vector<std::string>{dir.File("made.rdx")});
}

// The extension is looked for in the file's own name: a folder's period is none.
TEST_F(ImportFixture, ANameInAFolderWithAPeriodGetsTheExtension) {
    // A search of the whole path would take the period in v1.0 for the start of an extension and
    // leave the name refs as it is.
    std::filesystem::create_directory(dir.File("v1.0"));
    host.names = {dir.File("v1.0/refs")};
    Import(formats::kNlmReader, "AU  - A\r\nTI  - T\r\n");
    EXPECT_EQ(AuthorsOf(dir.File("v1.0/refs.rdx")), std::vector<std::string>{"A"});
    EXPECT_FALSE(std::filesystem::exists(dir.File("v1.0/refs")));
}

TEST_F(ImportFixture, WhenEveryDatabaseIsDeclinedTheShownItemStaysBehindTheWindow) {
    // One refusal for each of the three records, as a declined question comes again with the next
    // record.
    host.names = {std::nullopt, std::nullopt, std::nullopt};
    const auto shown = MakeRecord({.authors = "shown", .journal = "Shown J", .city = "Bonn"});
    state.EditingRecord = shown;
    EXPECT_EQ(Import(formats::kNlmReader, kThreeRecords), 0);
    EXPECT_FALSE(state.DatabaseOpen());
    // The whole structure is compared, so a reader that used the edited item as its working record
    // and did not put it back would fail here, even in bytes that are not shown as text.
    EXPECT_EQ(std::memcmp(&state.EditingRecord, &shown, sizeof shown), 0);
}

TEST_F(ImportFixture, StopsStoringWhenTheDatabaseIsFull) {
    OpenEmptyDatabase();
    // A sparse file of 32766 records: room for one more.
    int fd = ::open(DatabaseFile().c_str(), O_WRONLY);
    // The database is already open when its file grows, so its count has to follow the file's
    // size. The bytes of the gap read as zeros and take up no room on most file systems.
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(record::kMaxRecords - 1) * record::kReferenceRecordSize), 0);
    ::close(fd);
    EXPECT_EQ(Import(formats::kNlmReader, kThreeRecords), 1);
    EXPECT_EQ(state.database->RecordCount(), record::kMaxRecords);
    // A takes the last place, number 32766 counted from 0. B and C both find the database full,
    // yet the host is told once.
    EXPECT_EQ(host.fullAt, std::vector<long>{record::kMaxRecords});
    EXPECT_EQ(FieldText(state.database->ReadRecord(record::kMaxRecords - 1).Authors), "A");
}

TEST_F(ImportFixture, AWriteErrorEndsTheRunWithTheIoError) {
    OpenWith({Tagged("old")});
    {
        // The fault object lives in this inner block alone and is gone before the file is read
        // back; the failed run must leave the old record and nothing of the new ones.
        testing_support::FailingCall full({record::FileCall::Pwrite, 1, ENOSPC});
        EXPECT_THROW(Import(formats::kNlmReader, kThreeRecords), record::IoError);
    }
    EXPECT_EQ(AuthorsOf(DatabaseFile()), std::vector<std::string>{"old"});
}

TEST_F(ImportFixture, StoresManyRecordsInOrderAcrossWriteBlocks) {
    std::string download;
    // The author is the record's own number, so the name at place n must be n, and a block lost,
    // repeated or out of order shows in the places checked below.
    for (int i = 0; i < 200; ++i) download += "AU  - " + std::to_string(i) + "\nTI  - t\n";
    EXPECT_EQ(Records(formats::kNlmReader, download).size(), 200u);
    auto authors = AuthorsOf(DatabaseFile());
    EXPECT_EQ(authors.front(), "0");
    EXPECT_EQ(authors[64], "64");
    EXPECT_EQ(authors.back(), "199");
}

// The abstract limit: a piece is taken whole while the count stays below 3071.
TEST_F(ImportFixture, AnAbstractStopsGrowingAtThePieceThatReachesTheLimit) {
    std::string download = "TI  - T\r\nAB  - " + std::string(100, 'a') + "\r\n";
    // Pieces of 145 (the blank of column 6 and 144 letters fill the line's 150):
    // 100 + 20 * 145 = 3000 < 3071.
    for (int i = 0; i < 20; ++i) download += "      " + std::string(144, 'b') + "\r\n";
    download += "      " + std::string(144, 'c') + "\r\n";  // 3145: refused
    // This piece of 2 would still fit after the 3000 characters stored, so its absence shows that
    // the refused piece was counted too.
    download += "      d\r\n";                              // short, but the count has passed
    auto record = Only(formats::kNlmReader, download);
    std::string_view abstract = FieldText(record.Abstract);
    EXPECT_EQ(abstract.size(), 3000u);
    EXPECT_EQ(abstract.find('c'), std::string_view::npos);
    EXPECT_EQ(abstract.find('d'), std::string_view::npos);
}

TEST_F(ImportFixture, EndlessContinuationLinesNeverReopenOrOverrunTheAbstract) {
    std::string download = "TI  - T\nAB  - start\n";
    // 5 + 2 * 40000 = 80005: a count kept in 16 signed bits would turn negative on the way, fall
    // below the limit again and let later pieces in.
    for (int i = 0; i < 40000; ++i) download += "      x\n";  // the count passes 32767
    download += "AU  - next\nTI  - T2\nAB  - second\n";
    auto records = Records(formats::kNlmReader, download);
    ASSERT_EQ(records.size(), 2u);
    std::string_view abstract = FieldText(records[0].Abstract);
    // After 1532 pieces the count is 3069; one more makes 3071, which is no longer below the
    // limit.
    EXPECT_EQ(abstract.size(), 3069u);  // 5 + 2 * 1532: the pieces " x" taken below the limit
    EXPECT_EQ(FieldText(records[1].Abstract), "second");
}

TEST_F(ImportFixture, BrsAbstractPiecesWithTheirBlanksStayInsideTheField) {
    // Each piece counts 1 but adds 2 characters: the field, not the count, is the bound.
    std::string download = "AU Smith-J.\nTI T\nAB a\n";
    // By the count alone about 3070 pieces would be taken, more than 6000 characters and nearly
    // twice the 3072 the field has room for.
    for (int i = 0; i < 4000; ++i) download += "   b\n";
    auto record = Only(formats::kBrsReader, download);
    EXPECT_EQ(FieldText(record.Abstract).size(), 3072u);
    EXPECT_EQ(record.Abstract[3072], '\0');
}

// A byte that is not UTF-8 blocks on changes nothing before it: the UTF-8 letters are
// converted, the stray byte is taken as ANSI, with a database open or not.
TEST_F(ImportFixture, AStrayAnsiByteFarOnLeavesTheUtf8BeforeItConverted) {
    std::string download = "PMID- 1\nAU  - M\xC3\xBCller J\nTI  - First\n";
    for (int i = 0; i < 7000; ++i) download += "PMID- 2\nAU  - Filler " + std::to_string(i) + "\nTI  - T\n";
    ASSERT_GT(download.size(), 200000u);  // beyond the reader's first block
    const std::string bad = download + "PMID- 3\nAU  - M\xFCller K\nTI  - Last\n";
    const std::string good = download + "PMID- 3\nAU  - M\xC3\xBCller K\nTI  - Last\n";
    // The two downloads differ in the last author's letter alone, a single ANSI byte in one and
    // UTF-8 in the other, and must give the same records.
    for (const std::string* bytes : {&bad, &good}) {
        state = {};
        OpenWith({Tagged("old")});
        Import(formats::kNlmReader, *bytes);
        auto whileReading = AuthorsOf(DatabaseFile());
        // The same download with no database open.
        state = {};
        host.names = {dir.File("first.rdx")};
        Import(formats::kNlmReader, *bytes);
        auto first = AuthorsOf(dir.File("first.rdx"));
        // The database created for the run has no old record, so one is put in front before the
        // two lists are compared.
        first.insert(first.begin(), "old");
        EXPECT_EQ(whileReading, first);
        // The old record, First, 7000 fillers and Last: 1 + 1 + 7000 + 1. The second round expects
        // the same number, so the first round's records must be gone from both files.
        ASSERT_EQ(whileReading.size(), 7003u);
        // Stored text has one byte for the letter: the pair C3 BC became FC, the same byte the
        // stray one already was.
        EXPECT_EQ(whileReading[1], "M\xFCller J");
        EXPECT_EQ(whileReading.back(), "M\xFCller K");
    }
}

// A record stored at a line that goes on to fill the next one: into an open database
// or into one created for it, every record keeps its own fields.
TEST_F(ImportFixture, ARecordStoredMidLineKeepsItsFields) {
    // In the NLM case a second TI line ends record One and is itself the title of Two, so the
    // stored record must not change when the line is then read into the next. In the BRS case the
    // title Two has no author and must not inherit A B.
    const struct {
        const Reader& format;
        const char* download;
        std::vector<std::string> titlesAndAuthors;
    } cases[] = {
        {formats::kNlmReader, "TI  - One\nTI  - Two\nAU  - A\nTI  - Three\n", {"One|", "Two|", "Three|A"}},
        {formats::kPsycLitReader,
         "TI: One\nJN: J; 1990\nAU: Brown,-A\nJN: K; 1991\nTI: Two\nJN: L; 1992\n",
         {"One|", "|Brown A", "Two|"}},
        {formats::kBrsReader,
         "AU A-B.\nTI One\nTI Two\nAU C-D.\nTI Three\n",
         {"One|A B", "Two|", "Three|C D"}},
    };
    for (const auto& c : cases) {
        // The created database is opened in the middle of reading, when the first record is
        // stored, so records take another path there than into one opened beforehand.
        for (bool open : {true, false}) {
            state = {};
            std::string file = dir.File(open ? "open.rdx" : "created.rdx");
            if (open)
                testing_support::OpenDatabaseWith(state, file, {});
            else
                host.names = {file};
            Import(c.format, c.download);
            std::vector<std::string> stored;
            for (const auto& r : testing_support::ReadDatabase(file))
                stored.push_back(std::string(FieldText(r.Title)) + "|" + std::string(FieldText(r.Authors)));
            EXPECT_EQ(stored, c.titlesAndAuthors) << c.download << (open ? " (open)" : " (created)");
        }
    }
}

namespace {

// The UTF-16 of UTF-8 text, with its byte-order mark.
std::string Utf16(std::string_view utf8, bool littleEnd) {
    std::u16string units;
    for (std::size_t i = 0; i < utf8.size();) {
        // The lead byte alone gives the length, so the text must be well-formed UTF-8. The mask
        // keeps the lead's value bits: 1F, 0F and 07 for lengths 2, 3 and 4. For C3 BC that is 03,
        // then 03 << 6 | 3C = FC.
        auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length; ++k)
            cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        // Above FFFF a character takes a surrogate pair, ten bits in each half. For 1F600 the rest
        // is F600, which gives D800 + 3D = D83D and DC00 + 200 = DE00.
        if (cp >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(cp);
        }
        i += length;
    }
    std::string bytes = littleEnd ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t unit : units) {
        auto low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        // The braces make a string of exactly two characters, so the zero byte of a plain letter
        // is kept: 00FC becomes FC 00 or 00 FC.
        bytes += littleEnd ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

}  // namespace

// A download of each format (its UTF-8 letters too) gives the same records with a UTF-8
// byte-order mark before it, and written as UTF-16 of either byte order.
TEST(DownloadEncodings, EveryFormatReadsTheMarkAndUtf16) {
    const char* folders[] = {"nlm-current-utf8",   "nlm-worked-example",  "psyclit-worked-example",
                             "brs-worked-example", "ris-rules-crlf-utf8", "bibtex-rules"};
    for (const char* folder : folders) {
        std::filesystem::path download;
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(REFDEX_TEST_DATA_DIR) / "import" / folder))
            if (entry.path().stem() == "download") download = entry.path();
        // The extension of the file named download chooses the reader, so a folder needs no format
        // listed beside it.
        const FileFormat* format = FormatForExtension(download.extension().string());
        ASSERT_NE(format, nullptr) << folder;
        const std::string utf8 = testing_support::ReadBytes(download.string());
        auto expected = import_testing::ImportIntoNewDatabase(*format->reader, utf8);
        // Without this, a reader that gave no records for any encoding would pass, as empty lists
        // are equal.
        ASSERT_FALSE(expected.empty()) << folder;
        for (const std::string& encoded : {"\xEF\xBB\xBF" + utf8, Utf16(utf8, true), Utf16(utf8, false)}) {
            auto records = import_testing::ImportIntoNewDatabase(*format->reader, encoded);
            ASSERT_EQ(records.size(), expected.size()) << folder << " " << encoded.substr(0, 3);
            for (std::size_t n = 0; n < records.size(); ++n)
                EXPECT_EQ(std::memcmp(&records[n], &expected[n], sizeof records[n]), 0)
                    << folder << " record " << n + 1 << ": " << FieldText(records[n].Title);
        }
    }
}

// Entries that give no record are counted by why, each named by the line it begins on.
TEST_F(ImportFixture, CountsTheEntriesThatGiveNoRecord) {
    using Skips = std::vector<std::pair<long, SkipReason>>;
    const struct {
        const char* name;
        const Reader& format;
        std::string download;
        long stored;
        Skips skipped;
    } cases[] = {
        {"RIS records without fields",
         formats::kRisReader,
         "TY  - JOUR\nER  - \n\nTY  - JOUR\nTI  - Kept\nER  - \nTY  - JOUR\nN1  - a note only\nER  - \n",
         1,
         {{1, SkipReason::NoFields}, {7, SkipReason::NoFields}}},
        {"RIS without a skipped record", formats::kRisReader, "TY  - JOUR\nTI  - Kept\nER  - \n", 1, {}},
        {"BibTeX entries without fields",
         formats::kBibtexReader,
         "@string{j = {J}}\n@comment{x}\n@misc{a,\n  note = {x}}\n@article{b, title = {Kept}}\n@misc{c}\n",
         1,
         {{3, SkipReason::NoFields}, {6, SkipReason::NoFields}}},
        {"a BibTeX entry that lost its bracket",
         formats::kBibtexReader,
         "@article{a, title = {Kept}}\n@article{b, title = {Open\n" + std::string(300 * 1024, 'x') +
             "\n}\n@article{c, title = {After}}\n",
         2,
         {{2, SkipReason::Unreadable}}},
    };
    for (const auto& c : cases) {
        state = {};
        host.skipped.clear();
        OpenEmptyDatabase();
        MemorySource source(c.download);
        // Called directly, since the test needs the whole result with its skipped entries and not
        // just the number stored.
        ImportResult result = ImportDownload(c.format, source, state.database, host);
        EXPECT_EQ(result.stored, c.stored) << c.name;
        EXPECT_EQ(host.skipped, c.skipped) << c.name;
        SkippedEntries counted;
        // The totals are worked out from the expected list, so what the host was told entry by
        // entry and what the result sums up have to agree.
        for (const auto& [line, reason] : c.skipped)
            ++(reason == SkipReason::NoFields ? counted.withoutFields : counted.unreadable);
        EXPECT_EQ(result.skipped.withoutFields, counted.withoutFields) << c.name;
        EXPECT_EQ(result.skipped.unreadable, counted.unreadable) << c.name;
    }
}

// The inner pair is the entries without fields, then the unreadable ones. Their sum comes before
// the bracket, 2 + 1 = 3; a reason with none is left out, and with no skipped entry so is the
// whole second part. One record or one entry takes the singular.
TEST(ImportedText, SaysWhatWasStoredAndWhatWasSkippedWhy) {
    const struct {
        ImportResult result;
        const char* text;
    } cases[] = {
        {{0, {}}, "0 records imported"},
        {{1, {}}, "1 record imported"},
        {{12, {2, 1}}, "12 records imported, 3 entries skipped (2 without fields, 1 unreadable)"},
        {{3, {0, 1}}, "3 records imported, 1 entry skipped (1 unreadable)"},
        {{3, {4, 0}}, "3 records imported, 4 entries skipped (4 without fields)"},
    };
    for (const auto& c : cases) EXPECT_EQ(ImportedText(c.result), c.text);
}

// Some programs write a whole abstract on one line: it keeps what the abstract's field
// takes, as the same abstract wrapped over many lines does.
TEST(ImportLines, AnAbstractOnOneLineKeepsWhatItsFieldTakes) {
    // Each word carries its own offset (word0, word6, word12), so a piece lost, repeated or moved
    // changes the text. The result is about 2800 characters, which one field holds and two copies
    // overrun.
    std::string abstract;
    while (abstract.size() < 2800) abstract += "word" + std::to_string(abstract.size()) + " ";
    abstract.pop_back();
    struct LayoutCase {
        const char* name;
        const Reader& format;
        std::string before, after;
    };
    // NLM comes twice, with the abstract as the last line and with other fields after it, to show
    // that a long line does not swallow what follows.
    const LayoutCase cases[] = {
        {"NLM", formats::kNlmReader, "AU  - Smith J\nTI  - T\nSO  - J X 1990;1:1-2.\nAB  - ", "\n"},
        {"NLM with PMID", formats::kNlmReader, "PMID- 1\nTI  - T\nAB  - ",
         "\nAU  - Smith J\nSO  - J X. 1990;1:1-2.\n"},
        {"BRS", formats::kBrsReader, "AU Smith-J.\nTI T\nSO J-X. 1990.  1(2). P 3.\nAB ", "\n"},
        {"PsycLit", formats::kPsycLitReader, "TI: T\nAU: A,-B\nJN: J; 1990 Vol 1(1) 2\nAB: ", "\n"},
        {"RIS", formats::kRisReader, "TY  - JOUR\nAB  - ", "\nER  - \n"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto records = import_testing::ImportIntoNewDatabase(c.format, c.before + abstract + c.after);
        ASSERT_EQ(records.size(), 1u);
        // BRS ends an abstract with the blank it puts between its lines.
        std::string_view stored = FieldText(records[0].Abstract);
        EXPECT_EQ(stored.substr(0, stored.find_last_not_of(' ') + 1), abstract);
        records =
            import_testing::ImportIntoNewDatabase(c.format, c.before + abstract + " " + abstract + c.after);
        ASSERT_EQ(records.size(), 1u);
        // Two copies on one line are cut at the field's last character, where a wrapped abstract
        // stops at the end of a whole piece.
        EXPECT_EQ(FieldText(records[0].Abstract).size(), sizeof record::ReferenceRecord::Abstract - 1);
    }
}
