#pragma once
// The menu's window, tooltip and event handlers as tests need them: fonts of a fixed
// pixel height, and records of every repaint request, tip and event.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/menu/menu_ports.hpp"

namespace tolvane::fakes {

class FakeMenuHost final : public menu::MenuHost {
public:
    int invalidations = 0;
    bool captured = false;
    // A font's pixel height: its size in points when given, else defaultPixelHeight.
    int defaultPixelHeight = 16;
    mutable std::vector<menu::MenuFont> measured;

    int structureChanges = 0;
    std::vector<menu::MenuHit> hotChanges;

    void invalidate() override { ++invalidations; }
    void structureChanged() override { ++structureChanges; }
    void hotChanged(const menu::MenuHit& hot) override { hotChanges.push_back(hot); }
    void captureMouse(bool capture) override { captured = capture; }
    int fontPixelHeight(const menu::MenuFont& font) const override {
        measured.push_back(font);
        return font.sizePoints > 0 ? font.sizePoints : defaultPixelHeight;
    }
    // A text's width: charWidth pixels per UTF-16 unit, whatever the font.
    int charWidth = 6;
    mutable std::vector<std::pair<std::u16string, menu::MenuFont>> measuredTexts;
    int textWidth(std::u16string_view text, const menu::MenuFont& font) const override {
        measuredTexts.emplace_back(text, font);
        return static_cast<int>(text.size()) * charWidth;
    }
};

class FakeTooltip final : public menu::TooltipPort {
public:
    struct Shown {
        menu::TipContent tip;
        menu::Point pointer;
        menu::Rect target;
    };
    std::vector<Shown> shown;  // every show, in order
    int hides = 0;
    bool visible = false;

    void show(const menu::TipContent& tip, menu::Point pointer, const menu::Rect& target) override {
        shown.push_back(Shown{tip, pointer, target});
        visible = true;
    }
    void hide() override {
        ++hides;
        visible = false;
    }
};

// Records every event as one line of text, e.g. "groupClicked 1 doc 4" or "leftReleased 3,200".
class RecordingMenuEvents final : public menu::MenuEvents {
public:
    std::vector<std::string> log;
    std::function<void()> onGroupClicked;  // runs inside groupClicked, after it was logged
    std::function<void()> onItemClicked;   // runs inside itemClicked, after it was logged
    std::function<void()> onRightClicked;  // runs inside both right clicks, after they were logged

    void groupClicked(menu::GroupRef g) override {
        log.push_back("groupClicked " + group(g));
        if (onGroupClicked) onGroupClicked();
    }
    void itemClicked(menu::ItemRef i) override {
        log.push_back("itemClicked " + item(i));
        if (onItemClicked) onItemClicked();
    }
    void groupRightClicked(menu::GroupRef g) override {
        log.push_back("groupRightClicked " + group(g));
        if (onRightClicked) onRightClicked();
    }
    void itemRightClicked(menu::ItemRef i) override {
        log.push_back("itemRightClicked " + item(i));
        if (onRightClicked) onRightClicked();
    }
    void leftPressed(menu::Point p) override { log.push_back("leftPressed " + point(p)); }
    void rightPressed(menu::Point p) override { log.push_back("rightPressed " + point(p)); }
    void leftReleased(menu::Point p) override { log.push_back("leftReleased " + point(p)); }
    void doubleClicked(menu::Point p) override { log.push_back("doubleClicked " + point(p)); }

private:
    static std::string group(menu::GroupRef g) {
        return std::to_string(g.group) + " doc " + std::to_string(g.documentIndex);
    }
    static std::string item(menu::ItemRef i) {
        return std::to_string(i.group) + "/" + std::to_string(i.item) + " doc " + std::to_string(i.groupDocumentIndex) +
               "/" + std::to_string(i.documentIndex);
    }
    static std::string point(menu::Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
};

}  // namespace tolvane::fakes
