#pragma once
// A recording settings window and bar. The window echoes its own text changes back to the
// model as the real edit box does, and reports its closing when told to close.
#include <optional>
#include <string>
#include <vector>

#include "core/settings_window/settings_window_model.hpp"
#include "core/settings_window/settings_window_ports.hpp"

namespace tolvane::fakes {

class FakeSettingsView final : public settings_window::SettingsView {
public:
    std::vector<settings_window::SettingsStart> shows;
    std::vector<std::u16string> opacityTexts;  // every text set by the model
    std::optional<bool> autostartChecked;      // as last set, by show or later
    std::u16string problem;
    int broughtToFront = 0;
    int closes = 0;
    settings_window::SettingsWindowModel* model = nullptr;  // where the echoes go

    void show(const settings_window::SettingsStart& start) override {
        shows.push_back(start);
        autostartChecked = start.autostartChecked;
        problem.clear();
        if (!start.opacity) return;
        const std::string digits = std::to_string(*start.opacity);
        echo(std::u16string(digits.begin(), digits.end()));
    }
    void setOpacityText(std::u16string_view text) override {
        opacityTexts.emplace_back(text);
        echo(std::u16string(text));
    }
    void setAutostartChecked(bool checked) override { autostartChecked = checked; }
    void showProblem(std::u16string_view text) override { problem = text; }
    void bringToFront() override { ++broughtToFront; }
    void close() override {
        ++closes;
        if (model) model->closing();
    }

private:
    void echo(const std::u16string& text) {
        if (model) model->opacityTextChanged(text);
    }
};

class FakeSettingsHost final : public settings_window::SettingsHost {
public:
    std::optional<settings_window::ShownOpacity> shown;
    std::vector<int> previews;
    int restores = 0;
    int closes = 0;

    std::optional<settings_window::ShownOpacity> shownOpacity() const override { return shown; }
    void previewOpacity(int alpha) override { previews.push_back(alpha); }
    void restoreOpacity() override { ++restores; }
    void settingsClosed() override { ++closes; }
};

}  // namespace tolvane::fakes
