#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "FakePopupScreen.h"
#include "chrome/ButtonHelp.h"
#include "chrome/Popups.h"
#include "chrome/Toolbar.h"

namespace chrome {
namespace {

TEST(PopupTimer, WholeMillisecondsKeptInTheTimersRange) {
    struct Case {
        double seconds;
        int ms;
    };
    const Case cases[] = {
        {0.5, 500},
        {1.0, 1000},
        {5.0, 5000},
        {32.0, 32000},
        {0.0015, 1},
        {0.0009, 0},
        {0.0, 0},
        {-3.0, 0},
        {65.0, 65000},
        {66.0, 65535},
        {1e12, 65535},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 65535},
    };
    for (const Case& c : cases) EXPECT_EQ(PopupTimerMs(c.seconds), c.ms) << c.seconds;
}

TEST(PopupText, StartsTwentyPixelsDownAndIsCutAtOneHundredCharacters) {
    EXPECT_EQ(PopupTextRect({0, 0, 292, 120}), (Rect{0, 20, 292, 120}));
    EXPECT_EQ(CutPopupText(std::string(150, 'x')), std::string(100, 'x'));
    EXPECT_EQ(CutPopupText("Saving Item..."), "Saving Item...");
}

class StatusPopupTest : public testing::Test {
protected:
    fake::PopupScreen screen;
    Popups popups{screen};
};

TEST_F(StatusPopupTest, OpensAtItsFixedPlaceWithItsTimer) {
    popups.ShowStatusPopup("Save Item", "Saving Item...", 0.5);
    ASSERT_EQ(screen.popups.size(), 1u);
    const PopupRequest& r = screen.popups[0].request;
    EXPECT_EQ(r.caption, "Save Item");
    EXPECT_EQ(r.text, "Saving Item...");
    EXPECT_EQ(r.timerMs, 500);
    EXPECT_EQ(r.placement, (PopupPlacement{200, 200, 300, 150}));
}

TEST_F(StatusPopupTest, OverlongTextsAreCutBeforeTheyReachTheWindow) {
    popups.ShowStatusPopup(std::string(300, 'c'), std::string(101, 't'), 1);
    EXPECT_EQ(screen.popups[0].request.caption.size(), 300u);  // a caption may be any length
    EXPECT_EQ(screen.popups[0].request.text.size(), 100u);
    popups.SetStatusText(std::string(500, 'u'));
    EXPECT_EQ(screen.popups[0].request.text, std::string(100, 'u'));
}

TEST_F(StatusPopupTest, TextChangesAndCloseReachTheOpenPopup) {
    popups.ShowStatusPopup("Print", "Printing...", 32);
    popups.SetStatusText("Print Reference 1");
    popups.SetStatusText("Print Reference 2");
    popups.CloseStatusPopup();
    EXPECT_EQ(screen.log, (std::vector<std::string>{"open Print", "text 0 Print Reference 1",
                                                    "text 0 Print Reference 2", "close 0"}));
}

TEST_F(StatusPopupTest, AfterItsTimerHasRunOutNothingHappens) {
    popups.ShowStatusPopup("Delete Record", "Deleting...", 5);
    screen.RunOutTimer(0);
    popups.SetStatusText("late");
    popups.CloseStatusPopup();
    EXPECT_EQ(screen.log, std::vector<std::string>{"open Delete Record"});
}

TEST_F(StatusPopupTest, ClosingTwiceOrBeforeAnyPopupDoesNothing) {
    popups.CloseStatusPopup();
    popups.SetStatusText("nothing open");
    popups.ShowStatusPopup("Delete Record", "Deleting...", 5);
    popups.CloseStatusPopup();
    popups.CloseStatusPopup();  // the fake fails on a second close
    EXPECT_EQ(screen.log, (std::vector<std::string>{"open Delete Record", "close 0"}));
}

TEST_F(StatusPopupTest, OnlyTheMostRecentIsChangedTheEarlierRunsOnItsOwnTimer) {
    popups.ShowStatusPopup("Save Item", "Saving Item...", 0.5);
    popups.ShowStatusPopup("Save Item", "Saving Item...", 0.5);
    popups.SetStatusText("second");
    popups.CloseStatusPopup();
    EXPECT_TRUE(screen.popups[0].open);
    EXPECT_EQ(screen.popups[0].request.text, "Saving Item...");
    EXPECT_FALSE(screen.popups[1].open);
    EXPECT_EQ(screen.popups[1].request.text, "second");
}

TEST_F(StatusPopupTest, StatusAndHelpPopupsAreKeptApart) {
    popups.ShowStatusPopup("Export", "Exporting Reference...", 1);
    popups.ShowHelpPopup("Button...", "Print", 1, {1, 2, 3, 4});
    EXPECT_EQ(screen.popups[1].request.placement, (PopupPlacement{1, 2, 3, 4}));
    popups.CloseHelpPopup();
    EXPECT_TRUE(screen.popups[0].open);
    popups.CloseStatusPopup();
    EXPECT_FALSE(screen.popups[0].open);
}

class ButtonHelpTest : public testing::Test {
protected:
    std::vector<std::string> HelpTextsShown() const {
        std::vector<std::string> texts;
        for (const auto& p : screen.popups) texts.push_back(p.request.text);
        return texts;
    }

    fake::PopupScreen screen;
    Popups popups{screen};
    ButtonHelp help{popups};
};

TEST_F(ButtonHelpTest, ShowsTheButtonsHelpForOneSecondAtItsFixedPlace) {
    help.Request(904);
    ASSERT_EQ(screen.popups.size(), 1u);
    const PopupRequest& r = screen.popups[0].request;
    EXPECT_EQ(r.caption, "Button...");
    EXPECT_EQ(r.text, "Open Refdexor File");
    EXPECT_EQ(r.timerMs, 1000);
    EXPECT_EQ(r.placement, (PopupPlacement{270, 250, 200, 100}));
}

TEST_F(ButtonHelpTest, MovingWithinOneButtonShowsOnePopupMovingBetweenButtonsShowsEach) {
    help.Request(904);
    help.Request(904);
    help.Request(904);
    help.Request(905);
    help.Request(904);
    EXPECT_EQ(HelpTextsShown(),
              (std::vector<std::string>{"Open Refdexor File", "Save Refdexor File", "Open Refdexor File"}));
}

TEST_F(ButtonHelpTest, ANewRequestClosesThePreviousPopupFirst) {
    help.Request(910);
    help.Request(902);
    EXPECT_EQ(screen.log, (std::vector<std::string>{"open Button...", "close 0", "open Button..."}));
    EXPECT_EQ(screen.OpenCount(), 1);
    // A status popup is not a help popup: it stays.
    popups.ShowStatusPopup("Save Item", "Saving Item...", 0.5);
    help.Request(901);
    EXPECT_EQ(screen.OpenCount(), 2);
    EXPECT_TRUE(screen.popups[2].open);
}

TEST_F(ButtonHelpTest, SwitchedOffShowsNothingAndTheMenuOffersToSwitchItOn) {
    EXPECT_EQ(help.MenuText(), "Button Help Off");
    help.Toggle();
    EXPECT_EQ(help.MenuText(), "Button Help On");
    help.Request(904);
    help.Request(913);
    EXPECT_TRUE(screen.popups.empty());
    help.Toggle();
    EXPECT_EQ(help.MenuText(), "Button Help Off");
    help.Request(913);
    EXPECT_EQ(HelpTextsShown(), std::vector<std::string>{"Beginning of File"});
}

TEST_F(ButtonHelpTest, TheLastButtonSurvivesSwitchingOffAndOn) {
    help.Request(912);
    help.Toggle();
    help.Toggle();
    help.Request(912);
    EXPECT_EQ(screen.popups.size(), 1u);
}

TEST_F(ButtonHelpTest, AnUnknownButtonStillOpensAnEmptyPopup) {
    help.Request(907);
    ASSERT_EQ(screen.popups.size(), 1u);
    EXPECT_EQ(screen.popups[0].request.text, "");
}

TEST(Toolbar, FourteenButtonsWithTheirPicturesAndHelp) {
    std::set<int> ids;
    for (const ToolbarButton& b : ToolbarButtons) ids.insert(b.id);
    EXPECT_EQ(ids.size(), 14u);
    EXPECT_EQ(ids.count(907), 0u);
    EXPECT_EQ(*ids.begin(), 901);
    EXPECT_EQ(*ids.rbegin(), 915);

    const ToolbarButton* next = FindToolbarButton(912);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->picture, "rightbtn");
    EXPECT_EQ(next->pictureWidth, 60);
    EXPECT_EQ(next->pictureHeight, 32);
    EXPECT_EQ(ButtonHelpText(915), "Export Reference");
    EXPECT_EQ(FindToolbarButton(907), nullptr);
}

TEST(Toolbar, DialogUnitsGiveTheButtonsTheirPixelSizes) {
    struct Case {
        int id, width, height;
    };
    for (const Case c : {Case{904, 27, 32}, Case{911, 36, 27}, Case{913, 51, 27}}) {
        const ToolbarButton& b = *FindToolbarButton(c.id);
        EXPECT_EQ(DialogUnitsToPixelsX(b.width), c.width) << c.id;
        EXPECT_EQ(DialogUnitsToPixelsY(b.height), c.height) << c.id;
    }
}

}  // namespace
}  // namespace chrome
