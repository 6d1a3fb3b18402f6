/*
 * Checks how the name of a CSL style leads to the file that does the formatting, what is said when
 * it leads nowhere, and what the list of styles holds. The installed styles come from the test
 * data, while a test writes the user's own into a folder of its fixture. Those are mostly
 * dependent styles, which carry a title and perhaps a locale but format through a parent in the
 * installed folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "TestFiles.h"
#include "csl/CslStyles.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::WriteBytes;

const fs::path kInstalled = fs::path(REFDEX_TEST_DATA_DIR) / "csl" / "styles";
const fs::path kBroken = fs::path(REFDEX_TEST_DATA_DIR) / "csl" / "broken";

// An empty locale leaves the default-locale attribute out altogether. The comment naming <style>
// and the &amp; in the title are there for the reader of the file: it must pass over the first and
// decode the second, giving "Journal of Tests & Trials".
std::string DependentOn(const std::string& parent, const std::string& locale) {
    return "<?xml version=\"1.0\"?>\n<!-- <style> in a comment is none -->\n"
           "<style xmlns=\"http://purl.org/net/xbiblio/csl\" version=\"1.0\"" +
           (locale.empty() ? "" : " default-locale=\"" + locale + "\"") +
           ">\n<info><title>Journal of Tests &amp; Trials</title>\n"
           "<link href=\"http://www.zotero.org/styles/" +
           parent + "\" rel=\"independent-parent\"/></info></style>\n";
}

struct CslStylesTest : ::testing::Test {
    TempDir user;
    // Takes its path from user, so it must stay declared after it: members are initialized in the
    // order of their declaration.
    csl::StyleFolders folders{user.Path(), kInstalled};

    std::string ErrorOf(const std::string& name) {
        try {
            csl::FindStyle(name, folders);
        } catch (const csl::CslError& e) {
            return e.what();
        }
        // Reached when FindStyle returns, so a failure that does not come shows up as a mismatch
        // of texts. An exception of another type is not caught here and fails the test.
        return "no error";
    }
};

TEST_F(CslStylesTest, AnInstalledStyleByItsId) {
    csl::ResolvedStyle apa = csl::FindStyle("apa", folders);
    EXPECT_EQ(apa.formattingFile, kInstalled / "apa.csl");
    EXPECT_EQ(apa.style.title, "American Psychological Association 7th edition");
    EXPECT_EQ(apa.locale, "en-US");
    // An empty parentId marks a style that formats by itself.
    EXPECT_TRUE(apa.style.parentId.empty());
}

TEST_F(CslStylesTest, ADependentStyleFormatsAsItsParentWithItsOwnLocale) {
    csl::ResolvedStyle style = csl::FindStyle("heilberufescience", folders);
    // The dependent style keeps its own path and title; just formattingFile points to the parent.
    EXPECT_EQ(style.style.path, kInstalled / "dependent" / "heilberufescience.csl");
    EXPECT_EQ(style.style.title, "HeilberufeScience (Deutsch)");
    EXPECT_EQ(style.formattingFile, kInstalled / "springer-vancouver-brackets.csl");
    EXPECT_EQ(style.locale, "de-DE");

    // Without a locale of its own it takes its parent's, else en-US.
    WriteBytes(user.File("tests-and-trials.csl"), DependentOn("vancouver", ""));
    style = csl::FindStyle("tests-and-trials", folders);
    EXPECT_EQ(style.style.title, "Journal of Tests & Trials");
    EXPECT_EQ(style.formattingFile, kInstalled / "vancouver.csl");
    EXPECT_EQ(style.locale, "en-US");
}

TEST_F(CslStylesTest, TheUsersFolderComesFirstAndAPathNamesAFile) {
    // Hides the installed apa. As this one depends on vancouver, the formatting file tells which
    // of the two was taken.
    WriteBytes(user.File("apa.csl"), DependentOn("vancouver", "fr-FR"));
    EXPECT_EQ(csl::FindStyle("apa", folders).formattingFile, kInstalled / "vancouver.csl");
    csl::ResolvedStyle byPath = csl::FindStyle((kInstalled / "nature.csl").string(), folders);
    EXPECT_EQ(byPath.formattingFile, kInstalled / "nature.csl");
    // The id of a style given by its path is the file name without folder and extension.
    EXPECT_EQ(byPath.style.id, "nature");
}

TEST_F(CslStylesTest, WhatCannotBeFoundOrReadIsToldWithTheReason) {
    EXPECT_EQ(ErrorOf("no-such-style"), "no-such-style: no such CSL style in " + user.Path().string() + ", " +
                                            kInstalled.string() + " or its dependent folder");
    EXPECT_EQ(ErrorOf("/nowhere/at/all.csl"), "/nowhere/at/all.csl: no such style file");
    std::string notStyle = (kBroken / "not-a-style.csl").string();
    EXPECT_EQ(ErrorOf(notStyle), notStyle + ": is not a CSL style (no <style> of the CSL namespace)");
    // The file of orphan itself is found, so the message speaks of the missing parent and not of a
    // missing style.
    WriteBytes(user.File("orphan.csl"), DependentOn("gone-away", "en-GB"));
    EXPECT_EQ(ErrorOf("orphan"), "orphan: its parent style gone-away is not installed");
    // A parent must format by itself: second-hand leads to orphan, which leads to gone-away, and
    // the search stops at orphan without following it further.
    WriteBytes(user.File("second-hand.csl"), DependentOn("orphan", "en-GB"));
    EXPECT_EQ(ErrorOf("second-hand"), "second-hand: its parent style orphan is itself a dependent style");
    // An id is a file name in a folder, never a way out of it.
    EXPECT_EQ(ErrorOf(".."), "..: no such CSL style in " + user.Path().string() + ", " + kInstalled.string() +
                                 " or its dependent folder");

    // With the whole installed folder missing, the message also names the package that brings the
    // styles. The user's folder holds no apa in this test, so nothing is found there first.
    folders.installed = user.Path() / "not-installed";
    EXPECT_NE(ErrorOf("apa").find("the Debian package citation-style-language-styles"), std::string::npos);
}

TEST_F(CslStylesTest, TheListHasEachStyleOnceByTitleAndSearchesTitlesAndIds) {
    WriteBytes(user.File("apa.csl"), DependentOn("vancouver", "fr-FR"));
    // A .csl file that is no style is left out of the list and does not make it fail.
    WriteBytes(user.File("notes.csl"), "plain text, no style");
    std::vector<csl::StyleInfo> styles = csl::ListStyles(folders);
    std::vector<std::string> ids;
    for (const auto& style : styles) ids.push_back(style.id);
    EXPECT_EQ(ids,
              (std::vector<std::string>{"american-medical-association", "chicago-author-date",
                                        "harvard-cite-them-right", "heilberufescience", "ieee", "apa",
                                        "nature", "springer-vancouver-brackets", "the-lancet", "vancouver"}));
    // The user's apa stands in for the installed one and is sorted by its own title: "Journal of
    // Tests & Trials" puts it at index 5, after ieee and before nature.
    EXPECT_EQ(styles[5].path, user.Path() / "apa.csl");

    std::vector<std::string> found;
    // "LANCET" finds the-lancet whatever the case of the letters; "trials" finds apa by its title,
    // as its id holds no such word.
    for (const auto& style : styles)
        if (csl::StyleMatches(style, "LANCET") || csl::StyleMatches(style, "trials"))
            found.push_back(style.id);
    EXPECT_EQ(found, (std::vector<std::string>{"apa", "the-lancet"}));
}

}  // namespace
