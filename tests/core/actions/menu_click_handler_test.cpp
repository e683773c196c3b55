#include "core/actions/menu_click_handler.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "action_fixture.hpp"

namespace tolvane::actions {
namespace {

// Texts hidden, names the path rules would misread, a sound of its own on one item.
constexpr std::u16string_view kClickDocument =
    uR"({
  "menuTextShow": false, "itemTextShow": false, "delay": 10,
  "items": {
    "tools.main": {"click": "run||group0", "rclick": "run||group0 right",
                   "items": {"a[0]": {"click": "run||item0.0", "sound": "own.wav"}, "a": {"click": "run||item0.1"}}},
    "tools": {"click": "window||top", "items": {"main": {"click": "run||wrong"}}},
    "c:\\temp": {"items": {"x\\.y": {"click": "self||exit", "rclick": "key||x"}}}
  }
})";

class MenuClickTest : public ActionFixture {
protected:
    MenuClickTest() {
        EXPECT_TRUE(shown.load(kClickDocument));
        files.files[programDirectory + u"\\itemClick.mp3"] = "mp3";
        files.files[programDirectory + u"\\menuClick.mp3"] = "mp3";
        files.files[shown.folder + u"own.wav"] = "wav";
    }

    // The file the last play command played, as the commands since the last clear name it.
    std::u16string playedFile() const {
        std::u16string alias;
        for (auto c = player.commands.rbegin(); c != player.commands.rend() && alias.empty(); ++c)
            if (c->starts_with(u"play ")) alias = c->substr(5, c->find(u' ', 5) - 5);
        for (const std::u16string& c : player.commands)
            if (c.starts_with(u"open \"") && c.ends_with(u"\" alias " + alias)) return c.substr(6, c.rfind(u'"') - 6);
        return alias.empty() ? u"" : u"(open before) " + alias;
    }
};

struct ClickCase {
    const char* name;
    ClickPlace place;
    ClickButton button;
    std::string effects;
};

class MenuClickPlaceTest : public MenuClickTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(MenuClickPlaceTest, RunsTheActionAtItsPosition) {
    EXPECT_EQ(handler.handleMenuClick(GetParam().place, GetParam().button), ClickOutcome::Handled);
    EXPECT_EQ(effects(), GetParam().effects);
}

INSTANTIATE_TEST_SUITE_P(
    Places, MenuClickPlaceTest,
    testing::Values(ClickCase{"group", {0, {}}, ClickButton::Left, "start group0 in ''"},
                    ClickCase{"group_right", {0, {}}, ClickButton::Right, "start group0 right in ''"},
                    ClickCase{"bracketed_item", {0, 0}, ClickButton::Left, "start item0.0 in ''"},
                    ClickCase{"item_named_like_a_path_prefix", {0, 1}, ClickButton::Left, "start item0.1 in ''"},
                    ClickCase{"group_named_like_a_path_prefix", {1, {}}, ClickButton::Left, "topmost"},
                    ClickCase{"backslash_item_right", {2, 0}, ClickButton::Right, "keys 1"},
                    ClickCase{"group_without_action", {2, {}}, ClickButton::Left, ""},
                    ClickCase{"place_not_in_the_document", {5, 0}, ClickButton::Left, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuClickTest, SoundPlaysAfterTheAction) {
    waiter.duringWait = [&] { EXPECT_TRUE(player.commands.empty()); };
    EXPECT_EQ(handler.handleMenuClick({0, 0}, ClickButton::Left), ClickOutcome::Handled);
    EXPECT_EQ(playedFile(), shown.folder + u"own.wav");
    player.commands.clear();
    EXPECT_EQ(handler.handleMenuClick({0, {}}, ClickButton::Right), ClickOutcome::Handled);
    EXPECT_EQ(playedFile(), u"C:\\Tolvane\\menuClick.mp3") << "right clicks sound as well";
}

TEST_F(MenuClickTest, EmptyActionOnlyPlaysTheSound) {
    EXPECT_EQ(handler.handleMenuClick({2, {}}, ClickButton::Left), ClickOutcome::Handled);
    EXPECT_TRUE(desktop.activated.empty());
    EXPECT_TRUE(waiter.waits.empty());
    EXPECT_EQ(playedFile(), u"C:\\Tolvane\\menuClick.mp3");
}

TEST_F(MenuClickTest, ExitPlaysNoSound) {
    EXPECT_EQ(handler.handleMenuClick({2, 0}, ClickButton::Left), ClickOutcome::ProgramEnds);
    EXPECT_EQ(host.exits, 1);
    EXPECT_EQ(waiter.waits, std::vector{std::chrono::milliseconds(10)}) << "the program ends after the delay";
    EXPECT_TRUE(player.commands.empty());
}

TEST_F(MenuClickTest, QuitDuringTheWaitDropsActionAndSound) {
    waiter.result = WaitResult::Quit;
    EXPECT_EQ(handler.handleMenuClick({0, 0}, ClickButton::Left), ClickOutcome::ProgramEnds);
    EXPECT_EQ(effects(), "");
    EXPECT_TRUE(player.commands.empty());
}

TEST_F(MenuClickTest, SecondClickDuringTheWaitIsDropped) {
    ClickOutcome nested = ClickOutcome::Handled;
    waiter.duringWait = [&] {
        waiter.duringWait = nullptr;
        nested = handler.handleMenuClick({0, 1}, ClickButton::Left);
    };
    EXPECT_EQ(handler.handleMenuClick({0, 0}, ClickButton::Left), ClickOutcome::Handled);
    EXPECT_EQ(nested, ClickOutcome::Dropped);
    EXPECT_EQ(effects(), "start item0.0 in ''");
    EXPECT_EQ(waiter.waits.size(), 1u);
    EXPECT_EQ(std::count_if(player.commands.begin(), player.commands.end(),
                            [](const std::u16string& c) { return c.starts_with(u"play "); }),
              1)
        << "one sound, for the click that ran";

    EXPECT_EQ(handler.handleMenuClick({0, 1}, ClickButton::Left), ClickOutcome::Handled) << "the next click runs";
    EXPECT_EQ(effects(), "start item0.0 in '' | start item0.1 in ''");
}

TEST_F(MenuClickTest, PresetSwitchDuringTheWaitReadsNothingMore) {
    int readsBeforeWait = 0;
    waiter.duringWait = [&] {
        readsBeforeWait = shown.reads;
        ASSERT_TRUE(shown.load(uR"({"items": {}})"));
        shown.folder = u"C:\\Tolvane\\preset\\other\\";
        tracking.targetWindow = kCalc;
    };
    EXPECT_EQ(handler.handleMenuClick({0, 0}, ClickButton::Left), ClickOutcome::Handled);
    EXPECT_EQ(shown.reads, readsBeforeWait) << "the gone group is never read again";
    EXPECT_EQ(effects(), "start item0.0 in ''") << "the action read before the wait runs";
    EXPECT_EQ(playedFile(), u"C:\\Tolvane\\preset\\default\\own.wav") << "the clicked entry's own sound";
}

TEST_F(MenuClickTest, ActionRunsOnTheTargetOfAfterTheWait) {
    ASSERT_TRUE(shown.load(uR"({"items": {"g": {"click": "window||opacity"}}})"));
    waiter.duringWait = [&] { tracking.targetWindow = kCalc; };
    (void)handler.handleMenuClick({0, {}}, ClickButton::Left);
    EXPECT_EQ(styler.alpha, (std::map<platform::WindowId, int>{{kCalc, 230}}));
}

}  // namespace
}  // namespace tolvane::actions
