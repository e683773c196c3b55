#pragma once
// A shown preset over the JSON engine, and a preset loader that shows the documents
// the test wrote into it, publishing them as the presets' controller does. Loads and
// geometry stores are recorded.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/json/json_document.hpp"
#include "core/presets/bar_settings.hpp"
#include "core/presets/preset_loading.hpp"
#include "core/presets/shown_preset.hpp"

namespace tolvane::fakes {

class FakeShownPreset final : public presets::PresetLoading, public presets::BarGeometryStore {
public:
    struct Load {
        std::u16string preset;
        std::u16string app;
        std::u16string config;
        bool loaded = false;
        friend bool operator==(const Load&, const Load&) = default;
    };
    struct Store {
        presets::StoredSize size;
        std::optional<platform::Point> position;
    };

    // JSON texts of the documents that can be loaded, by preset\config ("config" for the main one).
    std::map<std::u16string, std::u16string> documents;
    std::vector<Load> loads;
    std::vector<Store> stores;
    // The published value, and who hears of every document shown.
    presets::ShownPreset value;
    std::function<void()> onShown;

    void addDocument(const std::u16string& preset, const std::u16string& json,
                     const std::u16string& config = u"config") {
        documents[preset + u"\\" + config] = json;
    }

    // Shows a document as start-up or the preset list would, without recording a load.
    void show(const std::u16string& preset, const std::u16string& config = u"config", const std::u16string& app = {}) {
        json::JsonDocument document;
        document.loadTextW(documents.at(preset + u"\\" + config));
        commit(std::move(document), preset, config, app);
    }

    // The shown document's file was edited and read again.
    void reload(const std::u16string& json) {
        const presets::ShownPreset before = value;  // show replaces the names it is given
        documents[before.activePreset + u"\\" + before.activeConfigName] = json;
        show(before.activePreset, before.activeConfigName, before.ownerApp);
    }

    bool loadPreset(std::u16string_view preset, std::u16string_view app, std::u16string_view config) override {
        const std::u16string name = std::u16string(config.empty() ? u"config" : config);
        Load load{std::u16string(preset), std::u16string(app), std::u16string(config), false};
        auto found = documents.find(std::u16string(preset) + u"\\" + name);
        json::JsonDocument document;
        load.loaded = found != documents.end() && document.loadTextW(found->second);
        loads.push_back(load);
        if (load.loaded) commit(std::move(document), load.preset, name, load.app);
        return load.loaded;
    }

    // Writes the values as given, as the controller does.
    void storeBarGeometry(presets::StoredSize size, std::optional<platform::Point> position) override {
        stores.push_back({size, position});
        presets::storeBarGeometry(document_, size, position);
        value.storedSize = size;
        if (position) value.storedPosition = position;
    }

    json::JsonDocument& document() { return document_; }
    const std::u16string& presetName() const { return value.activePreset; }

private:
    void commit(json::JsonDocument document, const std::u16string& preset, const std::u16string& config,
                const std::u16string& app) {
        document_ = std::move(document);
        value = presets::ShownPreset{};
        value.activePreset = preset;
        value.activeConfigName = config;
        value.ownerApp = app;
        presets::readBarSettings(document_, value);
        if (onShown) onShown();
    }

    json::JsonDocument document_;
};

}  // namespace tolvane::fakes
