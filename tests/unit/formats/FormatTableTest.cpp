// The places outside the program's code that list the formats, held to the table of
// formats: a row added without its fuzz target, its seeds' check or its line in Help
// fails here.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "formats/FormatTable.h"

namespace {

std::string SourceFile(const std::string& relative) {
    std::ifstream in(std::string(REFDEX_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every first group of `pattern`'s matches in `text`, in order.
std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    std::regex expression(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator();
         ++it)
        found.push_back((*it)[1].str());
    return found;
}

std::vector<std::string> ImportFuzzTargets() {
    std::vector<std::string> targets;
    for (const std::string& verb : formats::Verbs(formats::Way::Import))
        targets.push_back("fuzz_import_" + verb);
    return targets;
}

}  // namespace

TEST(FormatTable, EveryFormatThatIsReadHasItsFuzzTargetAndItsSeedsChecked) {
    const std::string build = SourceFile("fuzz/formats/CMakeLists.txt");
    std::vector<std::string> built;
    for (const std::string& verb : Matches(build, R"(foreach\(format ([a-z ]+)\))")) {
        std::istringstream words(verb);
        for (std::string word; words >> word;) built.push_back("fuzz_import_" + word);
    }
    EXPECT_EQ(built, ImportFuzzTargets()) << "fuzz/formats/CMakeLists.txt";
    EXPECT_EQ(Matches(SourceFile("fuzz/run.sh"), R"(\n\s*\"(fuzz_import_[a-z]+) )"), ImportFuzzTargets())
        << "fuzz/run.sh";
    EXPECT_EQ(Matches(SourceFile("tests/fuzz/SeedsTest.sh"), R"(\ncheck (fuzz_import_[a-z]+) )"),
              ImportFuzzTargets())
        << "tests/fuzz/SeedsTest.sh";
}

// Help's table of the Import menu: one line per format, its menu item and the patterns
// its open dialog lists; the Export menu's items are named where Help tells of them.
TEST(FormatTable, HelpListsEveryFormatByItsMenuItemsAndPatterns) {
    const std::string page = SourceFile("resources/help/exchange.html");
    const std::vector<std::string> lines =
        Matches(page, R"(<tr><td><b>([^<]*</b></td>(?:[^<]|<(?!/tr>))*)</tr>)");
    std::vector<std::string> expected, listed;
    for (const formats::FileFormat& format : formats::FileFormats()) {
        if (!formats::Offers(format, formats::Way::Import)) continue;
        std::string line = std::string(format.import.text) + "</b></td>";
        std::string patterns = formats::DownloadPatterns(format);
        for (std::size_t at = 0; at != std::string::npos;) {
            std::size_t end = patterns.find(';', at);
            line += " <code>" + patterns.substr(at, end - at) + "</code>";
            at = end == std::string::npos ? end : end + 1;
        }
        expected.push_back(line);
    }
    // Each line of the page as its item and its patterns, the rest of its text left out.
    for (const std::string& line : lines) {
        std::string brief = line.substr(0, line.find("</b></td>") + 9);
        for (const std::string& pattern : Matches(line, R"(<code>(\*\.[a-z]+)</code>)"))
            brief += " <code>" + pattern + "</code>";
        listed.push_back(brief);
    }
    EXPECT_EQ(listed, expected);
    for (const formats::FileFormat& format : formats::FileFormats()) {
        if (!formats::Offers(format, formats::Way::Export)) continue;
        EXPECT_NE(page.find(std::string("<b>") + format.exportTo.text + "</b>"), std::string::npos)
            << format.exportTo.text;
    }
}
