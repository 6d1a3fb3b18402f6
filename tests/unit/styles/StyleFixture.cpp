/*
 * Builds style records and style files for the tests and brings the state to a known starting
 * point. Records go to disk and come back as raw bytes without the code under test, so a mistake
 * there cannot hide itself. UseStyles and the CSL helpers then set the style state, and ShowStored
 * does the same for a database record in the main window.
 */
#include "StyleFixture.h"

#include <cstring>
#include <filesystem>

#include "csl/CslStyles.h"
#include "record/FixedText.h"
#include "styles/StyleBox.h"

namespace style_testing {

styles::StyleRecord MakeStyle(const StyleFields& f) {
    // The braces zero the whole record, so bytes that no text fills are the same in each run and
    // whole records can be compared byte by byte.
    styles::StyleRecord s{};
    record::SetField(s.StyleName, f.name);
    // The test fields are plain int and the record holds 16 bits, so values must stay between
    // -32768 and 32767 to be stored unchanged.
    s.FirstAuthorForm = static_cast<std::int16_t>(f.first);
    s.MiddleAuthorForm = static_cast<std::int16_t>(f.middle);
    s.LastAuthorForm = static_cast<std::int16_t>(f.last);
    s.EtAlAfter = static_cast<std::int16_t>(f.etAlAfter);
    s.EtAlIfMoreThan = static_cast<std::int16_t>(f.etAlIfMoreThan);
    record::SetField(s.EtAlText, f.etAlText);
    s.JournalForm = static_cast<std::int16_t>(f.journal);
    s.YearForm = static_cast<std::int16_t>(f.year);
    s.PagesForm = static_cast<std::int16_t>(f.pages);
    record::SetField(s.Descriptor, f.descriptor);
    record::SetField(s.BookDescriptor, f.book);
    record::SetField(s.InTextStyle, f.inText);
    return s;
}

// Replaces the file with the records placed end to end, with no header or count. An empty list
// gives an empty file.
void WriteStyleFile(const std::string& fileName, const std::vector<styles::StyleRecord>& styles) {
    std::string bytes;
    for (const auto& s : styles) bytes.append(reinterpret_cast<const char*>(&s), sizeof s);
    testing_support::WriteBytes(fileName, bytes);
}

std::vector<styles::StyleRecord> ReadStyleFile(const std::string& fileName) {
    std::string bytes = testing_support::ReadBytes(fileName);
    // The division drops an incomplete record at the end, so 285 bytes give two styles.
    std::vector<styles::StyleRecord> styles(bytes.size() / sizeof(styles::StyleRecord));
    for (std::size_t i = 0; i < styles.size(); ++i)
        std::memcpy(&styles[i], bytes.data() + i * sizeof(styles::StyleRecord), sizeof(styles::StyleRecord));
    return styles;
}

std::vector<std::string> StyleNames(const std::vector<platform::StyleBoxEntry>& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    return names;
}

record::ReferenceRecord JournalExample() {
    return testing_support::MakeRecord({.authors = "Smith JM, Jones AB, Brown C",
                                        .title = "Effects of light on growth",
                                        .journal = "J Biol Chem",
                                        .year = "1990",
                                        .volume = "265",
                                        .issue = "3",
                                        .pages = "1234-9"});
}

// Passes when nothing was shown, so a test that expects a message must also check the log.
void ExpectPlainNotices(const fake::Messages& messages) {
    for (const auto& shown : messages.shown) {
        EXPECT_EQ(shown.buttons, platform::Buttons::Ok) << shown.text;
        EXPECT_EQ(shown.icon, platform::Icon::None) << shown.text;
    }
}

void StyleFixture::UseStyles(const std::vector<styles::StyleRecord>& styles, int chosen) {
    // The file must exist before loading, or LoadStyleBox would create one and show its notice.
    WriteStyleFile(styles::kStyleFileName, styles);
    styles::LoadStyleBox(state, port);
    // Set last, because loading puts its own choice in CurrentStyle. The selection in the box is
    // not moved to match.
    state.CurrentStyle = chosen;
}

void ChooseCslStyle(styles::StyleState& state, const std::filesystem::path& userFolder,
                    const std::string& id) {
    state.cslFolders = {userFolder, std::filesystem::path(REFDEX_TEST_DATA_DIR) / "csl" / "styles"};
    // The folders must be set first, as the search uses them. The id has to be found in one of
    // them, because the next line uses the result.
    state.currentCsl = csl::FindStyle(id, state.cslFolders);
    state.cslStyles = {state.currentCsl->style};
    // The list holds just this one style, so the first CSL number stands for it.
    state.CurrentStyle = styles::kCslStyleBase;
}

void StyleFixture::UseCslStyle(const std::string& id) { ChooseCslStyle(state, dir.Path(), id); }

void StyleFixture::ShowStored(const record::ReferenceRecord& record) {
    testing_support::OpenDatabaseWith(editing, dir.File("db.rdx"), {record});
    editing.CurrentRecord = 0;
    editing.EditingRecord = record;
    editing.IsNewItem = false;
    // Comes last, since it shows what the lines above have put in the editing state.
    core::ShowEditingRecord(editing, port.view);
}

}  // namespace style_testing
