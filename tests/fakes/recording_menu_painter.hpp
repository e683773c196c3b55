#pragma once
// A menu painter that records every call as owned values, in order, for tests to read.
#include <string>
#include <variant>
#include <vector>

#include "core/menu/menu_painter.hpp"

namespace tolvane::fakes {

struct PaintedFill {
    menu::Rect rect;
    menu::Color color;
};
struct PaintedHeader {
    menu::Rect rect, imageRect, textRect;
    std::u16string text;
    int image;
    menu::PartState state;
    bool open;
    menu::MenuFont font;
    menu::Color textColor;
};
struct PaintedItem {
    menu::Rect rect, clip, imageRect, textRect;
    std::u16string text;
    int image;
    menu::PartState state;
    menu::MenuFont font;
    menu::Color textColor;
};
struct PaintedScrollButton {
    menu::Rect rect;
    menu::ScrollDirection direction;
    bool enabled;
    menu::PartState state;
    menu::Rect clip;
};

// Everything one paint drew.
struct PaintRecord {
    using Call = std::variant<PaintedFill, PaintedHeader, PaintedItem, PaintedScrollButton>;
    std::vector<Call> calls;

    // The calls of one kind, in order.
    template <typename T>
    [[nodiscard]] std::vector<T> all() const {
        std::vector<T> found;
        for (const Call& call : calls)
            if (const T* one = std::get_if<T>(&call)) found.push_back(*one);
        return found;
    }
};

class RecordingMenuPainter final : public menu::MenuPainter {
public:
    PaintRecord record;

    void fillRect(const menu::Rect& rect, menu::Color color) override {
        record.calls.push_back(PaintedFill{rect, color});
    }
    void drawHeader(const menu::HeaderPaint& h) override {
        record.calls.push_back(PaintedHeader{h.rect, h.imageRect, h.textRect, std::u16string(h.text), h.image, h.state,
                                             h.open, h.font, h.textColor});
    }
    void drawItem(const menu::ItemPaint& i) override {
        record.calls.push_back(PaintedItem{i.rect, i.clip, i.imageRect, i.textRect, std::u16string(i.text), i.image,
                                           i.state, i.font, i.textColor});
    }
    void drawScrollButton(const menu::ScrollButtonPaint& b) override {
        record.calls.push_back(PaintedScrollButton{b.rect, b.direction, b.enabled, b.state, b.clip});
    }
};

}  // namespace tolvane::fakes
