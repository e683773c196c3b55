#pragma once
// The shown preset document as a click reads it, backed by a real JSON document that
// a test may replace at any time (as a preset switch does).
#include <string>

#include "core/actions/document_actions.hpp"
#include "core/actions/shown_actions.hpp"
#include "core/json/json_document.hpp"

namespace tolvane::fakes {

class FakeShownActions final : public actions::ShownActions {
public:
    json::JsonDocument document;
    std::u16string folder = u"C:\\Tolvane\\preset\\default\\";
    mutable int reads = 0;

    // Replaces the document by the JSON text; false when it does not parse.
    bool load(std::u16string_view text) {
        document = json::JsonDocument();
        return document.loadTextW(text);
    }

    std::u16string clickAction(const actions::ClickPlace& place, actions::ClickButton button) const override {
        ++reads;
        return actions::clickActionIn(document, place, button);
    }
    std::u16string ownSound(const actions::ClickPlace& place) const override {
        ++reads;
        return actions::ownSoundIn(document, place);
    }
    std::u16string presetSound(bool item) const override {
        ++reads;
        return actions::presetSoundIn(document, item);
    }
    std::optional<std::int64_t> delay() const override {
        ++reads;
        return actions::delayIn(document);
    }
    std::u16string presetFolder() const override { return folder; }
};

}  // namespace tolvane::fakes
