// The places outside the program's code that take the formats from the table of formats,
// or list them beside it: a row the fuzz targets miss, or one without its line in Help,
// fails here.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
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

// What a command prints on its standard output.
std::string Output(const std::string& command) {
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return output;
    char buffer[256];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        output.append(buffer, got);
    return output;
}

}  // namespace

// The fuzz build and fuzz/run.sh make an import target of each row the script reads from
// the table's source: it must read every format that is read, and only those.
TEST(FormatTable, TheFuzzTargetsAreTheFormatsThatAreRead) {
    std::string expected;
    for (const formats::FileFormat& format : formats::FileFormats())
        if (formats::Offers(format, formats::Way::Import))
            expected += std::string(format.verb) + " " + format.extension + "\n";
    EXPECT_EQ(Output("bash " REFDEX_SOURCE_DIR "/fuzz/formats/read-formats.sh " REFDEX_SOURCE_DIR), expected);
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
