#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "FakePort.h"
#include "TestFiles.h"
#include "core/EditingCommands.h"
#include "core/EditingState.h"
#include "print/PrintReferences.h"

using platform::PrintTarget;
using print::PrintDialog;
using testing_support::MakeRecord;
using Texts = std::vector<std::string>;
using Pages = std::vector<Texts>;

namespace {

const record::ReferenceRecord kJournalArticle = MakeRecord({.authors = "Smith J, Jones B",
                                                            .title = "Heart failure",
                                                            .journal = "Lancet",
                                                            .year = "1987",
                                                            .volume = "2",
                                                            .issue = "4",
                                                            .pages = "100-2",
                                                            .abstract = "We studied hearts."});
const record::ReferenceRecord kBook = MakeRecord({.authors = "Brown K",
                                                  .title = "Kidneys",
                                                  .journal = "Renal Medicine",
                                                  .year = "1990",
                                                  .editor = "Green L",
                                                  .abstract = "A book."});
const record::ReferenceRecord kNoAuthorsNorTitle = MakeRecord({.journal = "BMJ", .year = "1991"});

struct PrintFixture : ::testing::Test {
    testing_support::TempDir dir;
    fake::Port fake;
    platform::Port port = fake.Get();
    core::EditingState state;

    PrintFixture() {
        fake.printers.Install("LaserJet", "HPPCL5A", "LPT1:");
        fake.printers.defaultEntry = platform::PrinterEntry{"LaserJet", "HPPCL5A", "LPT1:"};
    }

    void OpenWith(const std::vector<record::ReferenceRecord>& records, int shown = 0) {
        testing_support::OpenDatabaseWith(state, dir.File("db.rdx"), records);
        state.CurrentRecord = static_cast<std::int16_t>(shown);
        core::ShowRecord(state, port);
    }
    // Print References with what the user does in the Print dialog; whether the
    // dialog was still open when the user was done.
    bool RunPrint(const std::function<void(PrintDialog&)>& step) {
        bool leftOpen = false;
        fake.dialogs.Next<PrintDialog>([&](PrintDialog& d) {
            step(d);
            leftOpen = !d.Closed();
        });
        print::PrintReferences(state, port);
        return leftOpen;
    }
    bool PrintWith(bool thisOnly, bool abstracts) {
        return RunPrint([=](PrintDialog& d) { d.Print({thisOnly, abstracts}); });
    }
    // Every line printed, pages joined.
    Texts Printed() const {
        Texts lines;
        for (const Texts& page : fake.pages.PageTexts()) lines.insert(lines.end(), page.begin(), page.end());
        return lines;
    }
};

}  // namespace

TEST_F(PrintFixture, WithoutADatabaseItRefusesAndShowsNoDialog) {
    print::PrintReferences(state, port);
    EXPECT_EQ(fake.MessageLog(), Texts{"File Must Be Open!|Sorry..."});
    EXPECT_EQ(fake.messages.shown[0].icon, platform::Icon::Stop);
    EXPECT_EQ(fake.dialogs.runs, 0);
}

TEST_F(PrintFixture, EachReferenceIsItsNumberThenAuthorsTitleSourceAndAbstract) {
    struct Case {
        const char* what;
        bool thisOnly;
        bool abstracts;
        Texts lines;
    } cases[] = {
        {"all, without abstracts",
         false,
         false,
         {"1", "Smith J, Jones B", "Heart failure", "Lancet 1987;2(4):100-2", "2", "Brown K", "Kidneys",
          "Renal Medicine", "3", "", "", "BMJ 1991;:"}},
        {"all, with abstracts",
         false,
         true,
         {"1", "Smith J, Jones B", "Heart failure", "Lancet 1987;2(4):100-2", "We studied hearts.", "2",
          "Brown K", "Kidneys", "Renal Medicine", "A book.", "3", "", "", "BMJ 1991;:", ""}},
        {"this one", true, false, {"2", "Brown K", "Kidneys", "Renal Medicine"}},
    };
    for (const Case& c : cases) {
        fake.pages = fake::PageDevice{};
        OpenWith({kJournalArticle, kBook, kNoAuthorsNorTitle}, 1);
        EXPECT_FALSE(PrintWith(c.thisOnly, c.abstracts)) << c.what;
        EXPECT_EQ(Printed(), c.lines) << c.what;
        EXPECT_EQ(fake.pages.targets, (std::vector<PrintTarget>{{PrintTarget::Kind::Printer, "LaserJet"}}));
        EXPECT_EQ(fake.pages.events.front(), "begin REFDEX") << c.what;
    }
}

TEST_F(PrintFixture, PrintAtOnceIsAllReferencesWithoutAbstractsAndCountsThemInThePopup) {
    OpenWith({kJournalArticle, kBook}, 1);
    EXPECT_FALSE(RunPrint([](PrintDialog& d) { d.Print(d.SetUpValues()); }));
    EXPECT_EQ(Printed().size(), 8u);
    EXPECT_EQ(fake.status.events, (Texts{"show Print|Printing...|32", "text Print Reference 1",
                                         "text Print Reference 2", "close"}));
    EXPECT_EQ(fake.cursor.events, (Texts{"wait", "arrow"}));
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(PrintFixture, TheReferencesFollowTheLayoutAcrossPages) {
    fake.pages.fontHeight = 400;  // one line a page
    OpenWith({kJournalArticle}, 0);
    PrintWith(false, false);
    EXPECT_EQ(fake.pages.PageTexts(),
              (Pages{{"1"}, {"Smith J, Jones B"}, {"Heart failure"}, {"Lancet 1987;2(4):100-2"}}));
    EXPECT_EQ(fake.pages.events.back(), "end");
}

TEST_F(PrintFixture, ThisReferenceIsTheStoredOneAndTheWindowIsLeftAlone) {
    OpenWith({kJournalArticle, kBook}, 1);
    core::ClearItem(state, port);
    fake.view.boxes[platform::Box::Authors] = "Typed but not saved";
    record::ReferenceRecord editing = state.EditingRecord;
    auto view = fake.view.boxes;
    auto labels = fake.view.labels;

    PrintWith(true, false);
    EXPECT_EQ(Printed(), (Texts{"2", "Brown K", "Kidneys", "Renal Medicine"}));
    EXPECT_TRUE(state.IsNewItem);
    EXPECT_EQ(state.CurrentRecord, 1);
    EXPECT_EQ(std::memcmp(&state.EditingRecord, &editing, sizeof editing), 0);
    EXPECT_EQ(fake.view.boxes, view);
    EXPECT_EQ(fake.view.labels, labels);
}

TEST_F(PrintFixture, ADatabaseWithoutRecordsStartsAndEndsADocumentWithNoPage) {
    for (bool thisOnly : {false, true}) {
        fake.pages = fake::PageDevice{};
        OpenWith({});
        EXPECT_FALSE(PrintWith(thisOnly, true));
        EXPECT_EQ(fake.pages.events, (Texts{"begin REFDEX", "end"})) << thisOnly;
    }
}

TEST_F(PrintFixture, APrinterThatCannotStartLeavesTheDialogOpen) {
    struct Case {
        const char* what;
        std::string chosen;
        bool opens;
        std::size_t begun;
    } cases[] = {
        {"the printer does not open", "LaserJet", false, 1},
        // A printer the system does not know is never asked.
        {"no such printer", "Nowhere", true, 0},
    };
    for (const Case& c : cases) {
        fake.messages.shown.clear();
        fake.pages = fake::PageDevice{};
        fake.pages.opens = c.opens;
        OpenWith({kJournalArticle});
        bool leftOpen = RunPrint([&](PrintDialog& d) {
            fake.dialogs.Next<print::SelectPrinterDialog>(
                [&](print::SelectPrinterDialog& s) { s.Ok(c.chosen); });
            d.ChoosePrinter();
            d.Print(d.SetUpValues());
        });
        EXPECT_TRUE(leftOpen) << c.what;
        EXPECT_EQ(fake.MessageLog(), Texts{"Printer initialization failed|ERROR"}) << c.what;
        EXPECT_EQ(fake.pages.targets.size(), c.begun) << c.what;
        EXPECT_TRUE(fake.status.events.empty()) << c.what;
    }
}

TEST_F(PrintFixture, ARefusedPageIsReportedOnceAfterThePopupCloses) {
    fake.pages.fontHeight = 400;
    fake.pages.refusedPage = 2;
    OpenWith({kJournalArticle, kBook});
    EXPECT_FALSE(PrintWith(false, false));
    EXPECT_EQ(fake.MessageLog(), Texts{"The references were not all printed: out of paper|ERROR"});
    EXPECT_EQ(fake.pages.events, (Texts{"begin REFDEX", "page", "page", "abandon"}));
    EXPECT_EQ(fake.status.events.back(), "close");
}

TEST_F(PrintFixture, ThePdfWriterAsksForAFileName) {
    fake.printers = fake::Printers{};  // a system without printers
    OpenWith({kJournalArticle});
    struct Case {
        std::optional<std::string> answer;
        bool leftOpen;
        std::vector<PrintTarget> targets;
    } cases[] = {
        {std::nullopt, true, {}},
        {"refs", false, {{PrintTarget::Kind::PdfFile, "refs.pdf"}}},
        {"refs.PDF", false, {{PrintTarget::Kind::PdfFile, "refs.PDF"}}},
    };
    for (const Case& c : cases) {
        fake.pages = fake::PageDevice{};
        fake.fileNames.requests.clear();
        fake.fileNames.Answer(c.answer);
        EXPECT_EQ(PrintWith(false, false), c.leftOpen);
        ASSERT_EQ(fake.fileNames.requests.size(), 1u);
        EXPECT_EQ(fake.fileNames.requests[0].mode, platform::FileMode::Save);
        EXPECT_EQ(fake.fileNames.requests[0].initialText, "*.pdf");
        EXPECT_EQ(fake.fileNames.requests[0].title, print::kPdfTitle);
        EXPECT_EQ(fake.pages.targets, c.targets);
    }
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(PrintFixture, EveryPrintDialogStartsFromTheDefaultPrinter) {
    fake.printers.Install("Epson", "EPSON9", "COM1:");
    OpenWith({kJournalArticle});
    RunPrint([&](PrintDialog& d) {
        fake.dialogs.Next<print::SelectPrinterDialog>([](print::SelectPrinterDialog& s) {
            EXPECT_EQ(s.SetUpValues().Name, "LaserJet");
            s.Ok("Epson");
        });
        d.ChoosePrinter();
        d.SetupPrinter();
    });
    EXPECT_EQ(fake.printers.setups, (std::vector<PrintTarget>{{PrintTarget::Kind::Printer, "Epson"}}));
    RunPrint([](PrintDialog& d) { d.Print(d.SetUpValues()); });
    EXPECT_EQ(fake.pages.targets, (std::vector<PrintTarget>{{PrintTarget::Kind::Printer, "LaserJet"}}));
}

TEST_F(PrintFixture, TheChosenPrinterIsThePrinterThatPrints) {
    fake.printers.Install("Epson", "EPSON9", "COM1:");
    OpenWith({kJournalArticle});
    RunPrint([&](PrintDialog& d) {
        fake.dialogs.Next<print::SelectPrinterDialog>([](print::SelectPrinterDialog& s) { s.Ok("Epson"); });
        d.ChoosePrinter();
        d.Print(d.SetUpValues());
    });
    EXPECT_EQ(fake.pages.targets, (std::vector<PrintTarget>{{PrintTarget::Kind::Printer, "Epson"}}));
}
