#pragma once
// Records the members stored into preset files; fails every store when told to.
#include <string>
#include <variant>
#include <vector>

#include "core/presets/preset_document_store.hpp"

namespace tolvane::fakes {

class FakePresetDocumentStore final : public presets::PresetDocumentStore {
public:
    struct Store {
        std::u16string path;
        std::u16string key;
        std::variant<int, bool> value;
        friend bool operator==(const Store&, const Store&) = default;
    };

    std::vector<Store> stores;
    bool succeeds = true;

    bool storeInt(std::u16string_view path, std::u16string_view key, int value) override {
        return record({std::u16string(path), std::u16string(key), value});
    }
    bool storeBool(std::u16string_view path, std::u16string_view key, bool value) override {
        return record({std::u16string(path), std::u16string(key), value});
    }

private:
    bool record(Store store) {
        if (succeeds) stores.push_back(std::move(store));
        return succeeds;
    }
};

}  // namespace tolvane::fakes
