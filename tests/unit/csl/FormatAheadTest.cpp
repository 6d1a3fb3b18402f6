// The desktop's formatter serves what it formatted ahead, as the processor would have
// written it, and formats anew what changed since.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedCslProcessor.h"
#include "csl/FormatAhead.h"

namespace {

using csl::CitationForm;
using csl::CslItem;
using csl::Formatted;
using csl::ResolvedStyle;

struct FormatAheadTest : ::testing::Test {
    // Counts the runs of the processor. It is declared before ahead so that it is destroyed after
    // it: the processor inside ahead counts into it.
    std::atomic<int> runs{0};
    csl::FormatAhead ahead{std::make_unique<testing_support::ScriptedCslProcessor>(runs)};
    ResolvedStyle style{
        {.id = "apa", .title = "APA", .path = "/nonexistent/apa.csl", .parentId = "", .locale = ""},
        "/nonexistent/apa.csl",
        "en-US"};

    // The braces fix the order of the calls: reference, parenthetical citation, narrative
    // citation. An empty result makes at(0) throw, which fails the test.
    std::vector<std::string> AllThree(const CslItem& item, long number) {
        return {ahead.References(style, {item}, number).at(0).text,
                ahead.Citations(style, {item}, CitationForm::Parenthetical, number).at(0).text,
                ahead.Citations(style, {item}, CitationForm::Narrative, number).at(0).text};
    }
};

TEST_F(FormatAheadTest, WhatWasPreparedIsServedWithoutAnotherRun) {
    CslItem item{.id = "r1", .title = "Light"};
    ahead.Prepare(style, item, 4);
    EXPECT_EQ(AllThree(item, 4),
              (std::vector<std::string>{"ref 4 Light", "cite 4 Light", "narrative 4 Light"}));
    // One run for each of the three forms, all made by Prepare; asking for them added none.
    EXPECT_EQ(runs, 3);
    // Prepared again, or asked again: nothing runs twice.
    ahead.Prepare(style, item, 4);
    AllThree(item, 4);
    EXPECT_EQ(runs, 3);
}

TEST_F(FormatAheadTest, AChangedRecordANumberOrAStyleIsFormattedAnew) {
    CslItem item{.id = "r1", .title = "Light"};
    ahead.Prepare(style, item, 4);
    // Takes up all three prepared texts first, so that their runs are in the count before the
    // changed ones are asked for.
    AllThree(item, 4);
    CslItem typed = item;
    typed.title = "Light and dark";
    EXPECT_EQ(ahead.References(style, {typed}, 4).at(0).text, "ref 4 Light and dark");
    EXPECT_EQ(ahead.References(style, {item}, 5).at(0).text, "ref 5 Light");
    // Differs from the prepared style in its locale alone, which is enough for a run of its own.
    ResolvedStyle other = style;
    other.locale = "de-DE";
    ahead.References(other, {item}, 4);
    // The three prepared and the three asked for since.
    EXPECT_EQ(runs, 6);
    // The three other requests have not pushed out what was prepared for the unchanged record, and
    // its HTML is kept beside its text.
    EXPECT_EQ(ahead.References(style, {item}, 4).at(0).html, "<i>ref 4 Light</i>");
    EXPECT_EQ(runs, 6);
}

TEST_F(FormatAheadTest, AFailureMadeAheadReachesTheCommand) {
    CslItem item{.id = "r1", .title = "fails"};
    // Prepare itself must not throw: the title "fails" makes the processor fail, and the error is
    // held back until the reference or the citation is asked for.
    ahead.Prepare(style, item, 1);
    EXPECT_THROW(ahead.References(style, {item}, 1), csl::CslError);
    EXPECT_THROW(ahead.Citations(style, {item}, CitationForm::Narrative, 1), csl::CslError);
    // Without preparing, as the processor itself fails.
    EXPECT_THROW(ahead.References(style, {item}, 2), csl::CslError);
}

}  // namespace
