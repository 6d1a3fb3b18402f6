#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakePort.h"
#include "print/PageOutput.h"

using fake::DrawnText;
using print::LayoutFor;
using print::PageLayout;
using print::PrintJob;
using Pages = std::vector<std::vector<std::string>>;
using Events = std::vector<std::string>;

namespace {

const platform::PrintTarget kPrinter{platform::PrintTarget::Kind::Printer, "LaserJet"};

struct PageFixture : ::testing::Test {
    fake::Port fake;
    platform::Port port = fake.Get();

    // A fresh printer of this font and page height for the next case of a table.
    void UsePrinter(int fontHeight, int pageHeight) {
        fake.pages = fake::PageDevice{};
        fake.pages.fontHeight = fontHeight;
        fake.pages.pageHeight = pageHeight;
    }
    // One document of what `print` puts on the job; true when it ended well.
    bool Print(const std::function<void(PrintJob&)>& print) {
        PrintJob job(port);
        EXPECT_TRUE(job.BeginPrinting(kPrinter, "REFDEX"));
        print(job);
        return job.EndPrinting();
    }
    static std::function<void(PrintJob&)> Lines(int count) {
        return [count](PrintJob& job) {
            for (int i = 1; i <= count; ++i) job.PrintLine("line " + std::to_string(i));
        };
    }
};

std::vector<std::string> Numbered(int from, int to) {
    std::vector<std::string> lines;
    for (int i = from; i <= to; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

}  // namespace

TEST(PageLayout, FromTheFontAndPageHeight) {
    struct Case {
        int fontHeight;
        int pageHeight;
        PageLayout layout;
    } cases[] = {
        {50, 3150, {75, 42}},
        {25, 3150, {37, 85}},
        {1, 100, {1, 100}},
        {0, 3150, {10, 315}},
        {-8, 3150, {10, 315}},
        // A huge font or a tiny page still gives a page of one line.
        {400, 3150, {600, 7}},
        {50, 0, {75, 7}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutFor(c.fontHeight, c.pageHeight), c.layout) << c.fontHeight << " / " << c.pageHeight;
}

TEST_F(PageFixture, LinesStandFromLineFourToThreeAboveThePageEnd) {
    ASSERT_TRUE(Print(Lines(37)));
    ASSERT_EQ(fake.pages.sentPages.size(), 2u);
    const auto& first = fake.pages.sentPages[0];
    ASSERT_EQ(first.size(), 36u);
    EXPECT_EQ(first.front(), (DrawnText{10, 300, "line 1"}));
    EXPECT_EQ(first[1], (DrawnText{10, 375, "line 2"}));
    EXPECT_EQ(first.back(), (DrawnText{10, 2925, "line 36"}));
    EXPECT_EQ(fake.pages.sentPages[1], (std::vector<DrawnText>{{10, 300, "line 37"}}));
}

TEST_F(PageFixture, PagesAreSentWhenFullAndNeverEmpty) {
    struct Case {
        const char* what;
        int fontHeight;
        int pageHeight;
        int lines;
        Pages pages;
        Events events;
    } cases[] = {
        {"nothing printed", 50, 3150, 0, {}, {"begin REFDEX", "end"}},
        {"one line", 50, 3150, 1, {{"line 1"}}, {"begin REFDEX", "page", "end"}},
        {"a page exactly full", 50, 3150, 36, {Numbered(1, 36)}, {"begin REFDEX", "page", "end"}},
        {"two pages exactly full",
         50,
         3150,
         72,
         {Numbered(1, 36), Numbered(37, 72)},
         {"begin REFDEX", "page", "page", "end"}},
        {"seven lines a page",
         400,
         3150,
         3,
         {{"line 1"}, {"line 2"}, {"line 3"}},
         {"begin REFDEX", "page", "page", "page", "end"}},
    };
    for (const Case& c : cases) {
        UsePrinter(c.fontHeight, c.pageHeight);
        EXPECT_TRUE(Print(Lines(c.lines))) << c.what;
        EXPECT_EQ(fake.pages.PageTexts(), c.pages) << c.what;
        EXPECT_EQ(fake.pages.events, c.events) << c.what;
    }
}

TEST_F(PageFixture, WrappedTextsBreakAtTheFirstBlankAfterSixtyCharacters) {
    std::string words13;
    for (int i = 0; i < 13; ++i) words13 += (i ? " " : "") + std::string("word");
    std::string sixty(60, 'x');
    std::string sixtyOne(61, 'y');
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"thirteen words, then three", words13 + " one two six", {words13, "one two six"}},
        {"a blank after sixty characters joins the piece", sixty + " end", {sixty + " end"}},
        {"a blank after sixty-one characters ends it", sixtyOne + " end", {sixtyOne, "end"}},
        {"no blanks", std::string(150, 'z'), {std::string(150, 'z')}},
        {"empty", "", {""}},
        {"ending in the closing blank", sixtyOne + " ", {sixtyOne, ""}},
        {"a second blank starts the next piece", sixtyOne + "  end", {sixtyOne, " end"}},
        {"long words make long pieces", sixty + "a " + sixty + "b", {sixty + "a", sixty + "b"}},
        {"only blanks break", sixtyOne + "\tx\r\ny", {sixtyOne + "\tx\r\ny"}},
    };
    for (const Case& c : cases) {
        UsePrinter(50, 3150);
        Print([&](PrintJob& job) { job.PrintWrapped(c.text); });
        EXPECT_EQ(fake.pages.PageTexts(), Pages{c.lines}) << c.what;
        EXPECT_EQ(print::WrapPieces(c.text), c.lines) << c.what;
    }
}

TEST_F(PageFixture, AWrappedTextChecksForThePageEndAfterEachLine) {
    UsePrinter(400, 3150);
    Print([](PrintJob& job) { job.PrintWrapped(std::string(61, 'a') + " b " + std::string(70, 'c')); });
    EXPECT_EQ(fake.pages.PageTexts(), (Pages{{std::string(61, 'a')}, {"b " + std::string(70, 'c')}}));
}

TEST_F(PageFixture, APrinterThatCannotStartTheDocumentIsReported) {
    fake.pages.opens = false;
    PrintJob job(port);
    EXPECT_FALSE(job.BeginPrinting(kPrinter, "REFDEX"));
    // Nothing is open to print on.
    job.PrintLine("lost");
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.MessageLog(), Events{"Printer initialization failed|ERROR"});
    EXPECT_EQ(fake.messages.shown[0].icon, platform::Icon::Exclamation);
    EXPECT_TRUE(fake.cursor.events.empty());
    EXPECT_TRUE(job.EndPrinting());
    EXPECT_TRUE(fake.pages.events.empty());
}

TEST_F(PageFixture, TheHourglassShowsWhileTheDocumentIsOpen) {
    PrintJob job(port);
    ASSERT_TRUE(job.BeginPrinting(kPrinter, "REFDEX"));
    EXPECT_EQ(fake.cursor.events, Events{"wait"});
    EXPECT_EQ(fake.pages.targets, std::vector{kPrinter});
    job.PrintLine("x");
    job.EndPrinting();
    EXPECT_EQ(fake.cursor.events, (Events{"wait", "arrow"}));
    EXPECT_FALSE(fake.pages.open);
}

TEST_F(PageFixture, ARefusedPageLosesTheRestOfTheJobAndSaysWhy) {
    struct Case {
        const char* what;
        int refusedPage;
        bool refusesEnd;
        Events events;
        std::size_t pagesSent;
    } cases[] = {
        {"first page refused", 1, false, {"begin REFDEX", "page", "abandon"}, 0},
        {"last page refused", 2, false, {"begin REFDEX", "page", "page", "abandon"}, 1},
        {"the end refused", 0, true, {"begin REFDEX", "page", "page", "end"}, 2},
    };
    for (const Case& c : cases) {
        UsePrinter(50, 3150);
        fake.pages.refusedPage = c.refusedPage;
        fake.pages.refusesEnd = c.refusesEnd;
        fake.pages.failure = "the spooler is out of disk space";
        PrintJob job(port);
        ASSERT_TRUE(job.BeginPrinting(kPrinter, "REFDEX"));
        for (int i = 0; i < 40; ++i) job.PrintLine("x");
        EXPECT_FALSE(job.EndPrinting()) << c.what;
        EXPECT_EQ(job.FailureText(), "The references were not all printed: the spooler is out of disk space")
            << c.what;
        EXPECT_EQ(fake.pages.events, c.events) << c.what;
        EXPECT_EQ(fake.pages.sentPages.size(), c.pagesSent) << c.what;
        EXPECT_FALSE(fake.pages.open) << c.what;
    }
}

TEST_F(PageFixture, AJobLeftOpenReleasesThePrinter) {
    {
        PrintJob job(port);
        ASSERT_TRUE(job.BeginPrinting(kPrinter, "REFDEX"));
        job.PrintLine("x");
    }
    EXPECT_EQ(fake.pages.events, (Events{"begin REFDEX", "abandon"}));
    EXPECT_EQ(fake.cursor.events, (Events{"wait", "arrow"}));
}
