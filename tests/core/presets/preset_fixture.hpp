#pragma once
// The shown-preset controller on fake ports: files in memory under C:\Tolvane, a fake
// clock, a bar window at 96 DPI (tests change it), a real menu model with fake image
// lists, and the bar's placement hearing of every document shown, as the bar wires them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/follow/placement/bar_placement.hpp"
#include "core/menu/rollup_menu.hpp"
#include "core/presets/shown_preset_controller.hpp"
#include "fakes/fake_bar_window.hpp"
#include "fakes/fake_desktop.hpp"
#include "fakes/fake_dialogs.hpp"
#include "fakes/fake_file_system.hpp"
#include "fakes/fake_menu_images.hpp"
#include "fakes/fake_menu_ports.hpp"
#include "fakes/fake_timers.hpp"

namespace tolvane::presets {

class PresetTest : public testing::Test {
protected:
    const std::u16string dir = u"C:\\Tolvane";
    fakes::CallLog log;
    fakes::FakeFileSystem files;
    fakes::FakeTimers timers;
    fakes::FakeBarWindow bar{log};
    fakes::FakeDialogs dialogs;
    fakes::FakeMenuHost host;
    fakes::RecordingMenuEvents events;
    fakes::FakeTooltip tooltip;
    menu::RollupMenu menu{{timers, host, events, tooltip}};
    fakes::FakeMenuImages images;
    ShownPreset shown;
    fakes::FakeDesktop desktop;
    bool miniMode = false;

    // Counts the documents shown and has the placement give the bar their geometry.
    struct Listener final : ShownPresetListener {
        follow::BarPlacement* placement = nullptr;
        int shownCount = 0;
        void shownPresetChanged(const ShownPreset&) override {
            ++shownCount;
            if (placement) placement->presetShown();
        }
    } listener;
    ShownPresetController presets{{files, timers, bar, dialogs, menu, images}, shown, dir, listener};
    follow::BarPlacement placement{{desktop, bar, presets}, shown, miniMode};

    PresetTest() { listener.placement = &placement; }

    std::u16string path(std::u16string_view preset, std::u16string_view config = u"config") const {
        return dir + u"\\preset\\" + std::u16string(preset) + u"\\" + std::u16string(config) + u".json";
    }
    // Another program (or the test) writes a document.
    void write(std::u16string_view preset, std::string_view text, std::u16string_view config = u"config") {
        files.edit(path(preset, config), text);
    }
    std::string& fileOf(std::u16string_view preset, std::u16string_view config = u"config") {
        return files.files[path(preset, config)];
    }

    std::vector<std::u16string> groupTexts() const {
        std::vector<std::u16string> texts;
        for (int g = 0; g < menu.groupCount(); ++g) texts.push_back(menu.groupText(g));
        return texts;
    }
    const menu::MenuItem& itemOf(int group, int item) const { return menu.findGroup(group)->items.at(item); }
};

}  // namespace tolvane::presets
