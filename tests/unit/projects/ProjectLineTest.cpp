#include <gtest/gtest.h>

#include <string>

#include "TestFiles.h"
#include "projects/ProjectLine.h"

using projects::ProjectLine;
using testing_support::MakeRecord;
using testing_support::RecordFields;

namespace {

struct LineCase {
    const char* what;
    long k;
    RecordFields fields;
    std::string expected;
};
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.what; }

const std::string kLongTitle(200, 't');

class ProjectLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ProjectLineTest, BuildsTheListLine) {
    const LineCase& c = GetParam();
    SCOPED_TRACE(c.what);
    std::string line = ProjectLine(c.k, MakeRecord(c.fields));
    EXPECT_EQ(line, c.expected);
}

// "1. Smith JM...Brown C (1990)  " is 30 characters; the title may fill 86 more.
INSTANTIATE_TEST_SUITE_P(
    Lines, ProjectLineTest,
    ::testing::Values(
        LineCase{"worked example",
                 0,
                 {.authors = "Smith JM, Jones AB, Brown C",
                  .title = "Effects of light",
                  .journal = "J Biol Chem",
                  .year = "1990"},
                 "1. Smith JM...Brown C (1990)  Effects of light...J Biol Chem"},
        LineCase{"a single author is written twice",
                 1,
                 {.authors = "Brown C", .title = "Light and Life", .journal = "Textbook", .year = "1988"},
                 "2. Brown C...Brown C (1988)  Light and Life...Textbook"},
        LineCase{"a long title ends the line at 116 and leaves the journal out",
                 0,
                 {.authors = "Smith JM, Jones AB, Brown C",
                  .title = kLongTitle,
                  .journal = "Cell",
                  .year = "1990"},
                 "1. Smith JM...Brown C (1990)  " + std::string(86, 't') + "..."},
        LineCase{"the journal is cut at 116",
                 0,
                 {.authors = "Smith JM, Jones AB, Brown C",
                  .title = std::string(80, 't'),
                  .journal = "Journal of Biological Chemistry",
                  .year = "1990"},
                 "1. Smith JM...Brown C (1990)  " + std::string(80, 't') + "...Jou"},
        LineCase{"an empty record", 32766, {}, "32767. ... ()  ..."},
        LineCase{"the last author is the last one within the first 255 characters",
                 0,
                 {.authors = std::string(250, 'a') + ", Late Z", .year = "2001"},
                 "1. " + std::string(40, 'a') + "...Lat (2001)  ..."}),
    [](const auto& param) { return std::to_string(param.index); });

}  // namespace
