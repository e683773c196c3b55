#pragma once
// A shown preset document over the JSON engine, and a preset loader that shows the
// documents the test wrote into it. Loads and geometry stores are recorded.
#include <map>
#include <string>
#include <vector>

#include "core/follow/shown_document.hpp"
#include "core/json/json_document.hpp"
#include "core/presets/preset_loading.hpp"

namespace tolvane::fakes {

class FakeShownPreset final : public follow::ShownDocument, public presets::PresetLoading {
public:
    struct Load {
        std::u16string preset;
        std::u16string app;
        std::u16string config;
        bool loaded = false;
        friend bool operator==(const Load&, const Load&) = default;
    };
    struct Store {
        platform::Rect bar;
        bool withPosition = false;
    };

    // JSON texts of the documents that can be loaded, by preset\config ("config" for the main one).
    std::map<std::u16string, std::u16string> documents;
    std::vector<Load> loads;
    std::vector<Store> stores;
    platform::SizeLimits limits;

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
        documents[preset_ + u"\\" + config_] = json;
        show(preset_, config_, app_);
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

    std::u16string_view presetName() const override { return preset_; }
    std::u16string_view configName() const override { return config_; }
    std::u16string_view ownerApp() const override { return app_; }
    std::uint64_t revision() const override { return revision_; }
    platform::SizeLimits sizeLimits() const override { return limits; }
    bool has(std::u16string_view path) const override { return document_.hasKeyW(path); }
    bool getBool(std::u16string_view path) const override { return document_.getBoolW(path); }
    std::int32_t getInt(std::u16string_view path) const override { return document_.getIntW(path); }
    std::u16string getText(std::u16string_view path) const override { return document_.getTextW(path); }
    std::vector<std::u16string> memberNames(std::u16string_view path) const override {
        std::vector<std::u16string> names;
        document_.memberNamesW(path, names);
        return names;
    }
    std::u16string memberText(std::u16string_view path, std::u16string_view name) const override {
        return document_.getObjectW(path, name).getTextW();
    }
    // Writes the values as given (the tests store at 96 DPI).
    void storeBarGeometry(const platform::Rect& bar, bool withPosition) override {
        stores.push_back({bar, withPosition});
        document_.setIntW(u"window.w", bar.width);
        document_.setIntW(u"window.h", bar.height);
        if (withPosition) {
            document_.setIntW(u"window.x", bar.left);
            document_.setIntW(u"window.y", bar.top);
        }
    }

    json::JsonDocument& document() { return document_; }

private:
    void commit(json::JsonDocument document, const std::u16string& preset, const std::u16string& config,
                const std::u16string& app) {
        document_ = std::move(document);
        preset_ = preset;
        config_ = config;
        app_ = app;
        ++revision_;
    }

    json::JsonDocument document_;
    std::u16string preset_;
    std::u16string config_;
    std::u16string app_;
    std::uint64_t revision_ = 0;
};

}  // namespace tolvane::fakes
