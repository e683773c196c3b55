#include "core/actions/click_sound.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text/encoding.hpp"
#include "fakes/fake_action_ports.hpp"
#include "fakes/fake_file_system.hpp"
#include "fakes/fake_shown_actions.hpp"

namespace tolvane::actions {
namespace {

constexpr std::u16string_view kProgram = u"C:\\Tolvane";
constexpr std::u16string_view kPreset = u"C:\\Tolvane\\preset\\default\\";

// One group with its own sound and one item with its own sound, one without.
constexpr std::u16string_view kDocument =
    uR"({
  "sound": {"onMenuClick": "presetMenu.wav", "onItemClick": "presetItem.wav"},
  "items": {"g": {"sound": "group.wav", "items": {"own": {"sound": "item.wav"}, "plain": {}}}}
})";

struct SoundCase {
    const char* name;
    ClickPlace place;
    std::vector<std::u16string_view> existing;  // files present, relative to the program directory
    std::u16string_view ini;                    // the [配置] section's lines
    std::u16string_view expected;               // relative to the program directory; empty: none
};

class ChooseClickSoundTest : public testing::TestWithParam<SoundCase> {};

TEST_P(ChooseClickSoundTest, TakesTheFirstExistingFile) {
    fakes::FakeFileSystem files;
    settings::GlobalSettings settings(files, std::u16string(kProgram));
    fakes::FakeShownActions shown;
    ASSERT_TRUE(shown.load(kDocument));
    shown.folder = std::u16string(kPreset);
    for (auto file : GetParam().existing) files.files[std::u16string(kProgram) + u"\\" + std::u16string(file)] = "x";
    files.files[std::u16string(kProgram) + u"\\config.ini"] =
        text::utf16ToCp936(u"[配置]\r\n" + std::u16string(GetParam().ini));

    const std::u16string expected =
        GetParam().expected.empty() ? u"" : std::u16string(kProgram) + u"\\" + std::u16string(GetParam().expected);
    EXPECT_EQ(chooseClickSound(shown, settings, files, GetParam().place), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ChooseClickSoundTest,
    testing::Values(
        SoundCase{"own_item_sound_first",
                  {0, 0},
                  {u"preset\\default\\item.wav", u"preset\\default\\presetItem.wav", u"ini.wav"},
                  u"项目点击音效=ini.wav\r\n",
                  u"preset\\default\\item.wav"},
        SoundCase{"own_group_sound_first",
                  {0, {}},
                  {u"preset\\default\\group.wav", u"preset\\default\\presetMenu.wav"},
                  u"",
                  u"preset\\default\\group.wav"},
        SoundCase{"missing_own_file_falls_to_preset",
                  {0, 0},
                  {u"preset\\default\\presetItem.wav"},
                  u"",
                  u"preset\\default\\presetItem.wav"},
        SoundCase{"item_without_own_sound_uses_preset",
                  {0, 1},
                  {u"preset\\default\\item.wav", u"preset\\default\\presetItem.wav"},
                  u"",
                  u"preset\\default\\presetItem.wav"},
        SoundCase{"header_uses_the_menu_keys",
                  {0, {}},
                  {u"preset\\default\\presetItem.wav", u"menu.wav", u"item.wav"},
                  u"菜单点击音效=menu.wav\r\n项目点击音效=item.wav\r\n",
                  u"menu.wav"},
        SoundCase{"config_relative_to_program_directory",
                  {0, 1},
                  {u"sounds\\click.wav"},
                  u"项目点击音效=sounds\\click.wav\r\n",
                  u"sounds\\click.wav"},
        SoundCase{"config_default_names", {0, 1}, {u"itemClick.mp3", u"menuClick.mp3"}, u"", u"itemClick.mp3"},
        SoundCase{"config_default_header_name", {0, {}}, {u"menuClick.mp3"}, u"", u"menuClick.mp3"},
        SoundCase{"emptied_config_value_is_silent", {0, 1}, {u"itemClick.mp3"}, u"项目点击音效=\r\n", u""},
        SoundCase{"folder_with_backslash_is_no_file", {0, 1}, {u"sounds\\"}, u"项目点击音效=sounds\\\r\n", u""},
        SoundCase{"nothing_exists", {0, 0}, {}, u"", u""},
        SoundCase{"no_sound_for_an_unknown_place", {9, 9}, {u"preset\\default\\item.wav"}, u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClickSoundPlayer, OpensEachFileOnceAndCutsOffTheSoundBefore) {
    fakes::FakeSoundPlayer player;
    ClickSoundPlayer sounds(player);
    sounds.play(u"C:\\My Sounds\\叮.mp3");
    sounds.play(u"C:\\My Sounds\\叮.mp3");
    sounds.play(u"b.wav");
    sounds.play(u"C:\\My Sounds\\叮.mp3");
    EXPECT_EQ(player.commands,
              (std::vector<std::u16string>{u"open \"C:\\My Sounds\\叮.mp3\" alias clicka", u"play clicka from 0",
                                           u"play clicka from 0",  // again from its start, without opening it again
                                           u"stop clicka", u"open \"b.wav\" alias clickb", u"play clickb from 0",
                                           u"stop clickb", u"play clicka from 0"}));
}

TEST(ClickSoundPlayer, AFileThatDoesNotOpenIsTriedAgainAtTheNextClick) {
    fakes::FakeSoundPlayer player;
    ClickSoundPlayer sounds(player);
    player.succeeds = false;
    sounds.play(u"a.wav");
    EXPECT_EQ(player.commands, (std::vector<std::u16string>{u"open \"a.wav\" alias clicka"}));
    player.succeeds = true;
    sounds.play(u"a.wav");
    EXPECT_EQ(player.commands.back(), u"play clicka from 0");
    EXPECT_EQ(player.commands.size(), 3u);
}

TEST(ClickSoundPlayer, KeepsABoundedNumberOfFilesOpen) {
    fakes::FakeSoundPlayer player;
    ClickSoundPlayer sounds(player);
    for (std::size_t i = 0; i <= ClickSoundPlayer::kMaxOpenFiles; ++i)
        sounds.play(u"s" + std::u16string(1, static_cast<char16_t>(u'A' + i)) + u".wav");
    const auto closes = std::count_if(player.commands.begin(), player.commands.end(),
                                      [](const std::u16string& c) { return c.starts_with(u"close "); });
    EXPECT_EQ(static_cast<std::size_t>(closes), ClickSoundPlayer::kMaxOpenFiles);
    EXPECT_EQ(player.commands.back(), u"play clicka from 0");
}

}  // namespace
}  // namespace tolvane::actions
