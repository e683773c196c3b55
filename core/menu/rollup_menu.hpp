#pragma once
// The roll-up menu: group headers stacked vertically, at most one group open with
// its items (image, text) under its header. This is the whole control but its
// window: content, open group, layout, hit testing, the slide of a newly opened
// group, scrolling of long groups, mouse handling, tooltips and painting. Indices are
// 0-based; sizes are device pixels.
//
// The window forwards its mouse input and calls paint when asked to (MenuHost). The
// menu has the mouse captured while it tracks a press, so a release outside the
// control still arrives; it lets go before it raises the release and click events.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/menu/menu_geometry.hpp"
#include "core/menu/menu_layout.hpp"
#include "core/menu/menu_painter.hpp"
#include "core/menu/menu_ports.hpp"
#include "core/menu/menu_style.hpp"
#include "core/menu/wheel_setting.hpp"
#include "core/platform/timers.hpp"

namespace tolvane::menu {

// What an item's actions make of it, as a screen reader tells it; the menu only keeps it.
struct ItemMarks {
    bool inert = false;    // a click does nothing
    bool checked = false;  // it holds a key down or shows a pin
    friend bool operator==(const ItemMarks&, const ItemMarks&) = default;
};

struct MenuItem {
    std::u16string text;
    std::u16string tip;  // tooltip markup; empty: no tooltip
    int image = -1;      // index into the item image list; -1: none
    int documentIndex = 0;
    ItemMarks marks;
};

struct MenuGroup {
    std::u16string text;
    std::u16string tip;
    int image = -1;  // index into the group image list; -1: none
    int documentIndex = 0;
    std::vector<MenuItem> items;
};

// The menu's timers: the sliding step of a newly opened group, the tooltip once the mouse
// rests, and the repeat of a held scroll button.
inline constexpr platform::TimerName kSlideTimer{"menu slide"};
inline constexpr platform::TimerName kTooltipTimer{"menu tooltip"};
inline constexpr platform::TimerName kScrollTimer{"menu scroll"};

struct MenuPorts {
    platform::Timers& timers;
    MenuHost& host;
    MenuEvents& events;
    TooltipPort& tooltip;
};

class RollupMenu {
public:
    static constexpr int kAppend = -1;     // insert position: after the last
    static constexpr int kNoImage = -1;    // image index: none
    static constexpr int kAllGroups = -1;  // setGroupImage: every group
    static constexpr int kNoGroup = -1;    // currentGroup: none open
    static constexpr int kDefaultGroupHeight = 20;
    static constexpr int kGroupFontMargin = menu::kGroupFontMargin;  // at 96 dots per inch
    static constexpr int kRowPadding = menu::kRowPadding;            // at 96 dots per inch
    static constexpr Color kAreaColor = kWhite;                      // behind the items and below the headers
    static constexpr std::chrono::milliseconds kSlideStep{20};
    static constexpr std::chrono::milliseconds kTipDelay{500};
    static constexpr std::chrono::milliseconds kScrollDelay{400};   // before a held scroll button repeats
    static constexpr std::chrono::milliseconds kScrollRepeat{100};  // between repeats

    // A new menu has no groups and the open index 0, so the first group added opens.
    explicit RollupMenu(MenuPorts ports);
    RollupMenu(const RollupMenu&) = delete;
    RollupMenu& operator=(const RollupMenu&) = delete;
    ~RollupMenu();

    // --- Content. A position below 0 or past the last appends. ---

    // Removes every group; when there were any, no group is open afterwards.
    void clearGroups();
    // Adds a group; an insert before or at the open group keeps that group open. Always true.
    bool insertGroup(std::u16string text, int position = kAppend);
    // Adds an item to the group (the open one by default); false for a bad group.
    bool insertItem(std::u16string text, std::optional<int> group = std::nullopt, int position = kAppend,
                    int image = kNoImage);
    // The group's text; empty when out of range.
    [[nodiscard]] std::u16string groupText(int group) const;
    // The item's text in the group (the open one by default); empty when there is none.
    [[nodiscard]] std::u16string itemText(int item, std::optional<int> group = std::nullopt) const;
    // Sets the image of one group, or of all with kAllGroups; false for a bad group.
    bool setGroupImage(int group, int image);
    // Sets the image of an item in the group (the open one by default); false when not found.
    bool setItemImage(int item, int image, std::optional<int> group = std::nullopt);
    // Sets the tooltip markup of a group; false when not found.
    bool setGroupTip(int group, std::u16string text);
    // Sets the tooltip markup of an item; false when not found.
    bool setItemTip(int group, int item, std::u16string text);
    // Sets what the item's actions make of it (screen readers read it); false when not found.
    bool setItemMarks(int group, int item, ItemMarks marks);
    // Sets where the group stands in the preset document (click events report it); false when not found.
    bool setGroupDocumentIndex(int group, int documentIndex);
    // Sets where the item stands in its group in the preset document; false when not found.
    bool setItemDocumentIndex(int group, int item, int documentIndex);

    [[nodiscard]] int groupCount() const { return static_cast<int>(groups_.size()); }
    // The group, nullptr when out of range. Document indices default to the insertion order.
    [[nodiscard]] const MenuGroup* findGroup(int group) const;

    // --- Properties ---

    [[nodiscard]] int groupHeight() const { return groupHeight_; }
    // Header height; 0 or less gives kDefaultGroupHeight.
    void setGroupHeight(int height);
    [[nodiscard]] int scrollSpeed() const { return scrollSpeed_; }
    // Pixels per slide step of a newly opened group; 0 opens at once. Below 0 gives 0, and
    // 1 to groupHeight-1 gives groupHeight (the header height at the time of the call).
    void setScrollSpeed(int pixelsPerStep);
    // The open group; kNoGroup when none. A new menu reads 0 even before its first group.
    [[nodiscard]] int currentGroup() const { return open_; }
    // Opens the group (sliding when scrollSpeed is above 0); ignored when out of range or already open.
    void setCurrentGroup(int group);
    // Opens the group without the slide, as if it had been open all along (the group a
    // rebuilt menu shows again); ignored when out of range or already open.
    void openGroupAtOnce(int group);

    [[nodiscard]] const MenuFont& groupFont() const { return groupFont_; }
    // The resolution the menu's fixed sizes (header margin, row padding, scroll buttons,
    // content padding) are scaled to; the owner applies fonts and sizes again after it.
    void setDpi(int dpi);
    [[nodiscard]] const MenuMetrics& metrics() const { return metrics_; }
    // Sets the header font; the header height becomes the header margin plus the font's pixel height.
    void setGroupFont(MenuFont font);
    [[nodiscard]] const MenuFont& itemFont() const { return itemFont_; }
    // Sets the item font; row heights follow its pixel height.
    void setItemFont(MenuFont font);
    [[nodiscard]] Color groupTextColor() const { return groupTextColor_; }
    void setGroupTextColor(Color color);
    [[nodiscard]] Color itemTextColor() const { return itemTextColor_; }
    void setItemTextColor(Color color);
    // Size of every image of the group image list (the images themselves live in the window).
    void setGroupImageSize(Size size);
    // Size of every image of the item image list; a group with item images has rows at least that tall.
    void setItemImageSize(Size size);
    // The client size the window gives the menu.
    void setSize(Size size);
    [[nodiscard]] Size size() const { return size_; }

    // --- Geometry ---

    [[nodiscard]] MenuLayout layout() const;
    [[nodiscard]] MenuHit hitTest(Point point) const { return layout().hitTest(point); }
    // Height of the group's item rows: the item font's line, or the item image height
    // when the group shows item images, plus padding.
    [[nodiscard]] int rowHeight(int group) const;
    // Scrolls the open group by whole rows (negative: up), within its range; true when it moved.
    bool scrollRows(int rows);
    // The wheel turned by delta (kWheelNotch a notch, positive away from the user: up):
    // the open group scrolls as the system's setting says; finer wheels add up to rows.
    void wheel(int delta, WheelSetting setting);
    // True while a group slides open.
    [[nodiscard]] bool sliding() const { return slide_.has_value(); }

    // --- Mouse input in client coordinates (outside the control while captured) ---

    // Tracks the press; leftPressed follows unless it is on a scroll button (which scrolls).
    void leftPress(Point point);
    // Ends a tracked left press: leftReleased, then the click when it ends on the part it began on.
    void leftRelease(Point point);
    // The second press of a double click, which the window gets instead of a press: on a
    // header or an item a press (leftPressed), on empty space doubleClicked.
    void leftDoubleClick(Point point);
    // The tracked press became something else (the bar's drag): it no longer looks
    // pressed, and its release is still reported but clicks nothing.
    void cancelPress();
    // A press on a header or an item is the menu's own; elsewhere it is rightPressed.
    void rightPress(Point point);
    // Ends a tracked right press: the right click when it ends on the part it began on.
    void rightRelease(Point point);
    // Updates the hot part and the tooltip's rest.
    void mouseMove(Point point);
    // The mouse left the control: nothing is hot and the tooltip hides.
    void mouseLeave();
    // The window lost the capture: a tracked press ends without a click (a left one with leftReleased).
    void captureLost();
    // Clicks a header or an item as a left click on it would, without the press and
    // release around it (a screen reader's default action); false when it shows no such part.
    bool click(const MenuHit& part);
    // The part under the pointer; None when there is none.
    [[nodiscard]] const MenuHit& hot() const { return hot_; }
    // True while a press is tracked (and the mouse captured).
    [[nodiscard]] bool tracksPress() const { return press_.has_value(); }
    // While a press on a header or an item is held, the part of the same kind under the
    // pointer (another header, or another row of the same group) shows hot: where the
    // pressed one would go when the press ends there (the bar's edit mode moves it).
    void setShowsDropTarget(bool shows);

    // --- Painting ---

    // Draws the whole control: the area colour, the rows and scroll buttons, the headers.
    void paint(MenuPainter& painter) const;
    // How a part looks now: pressed while the press that began on it is over it, hot under the mouse.
    [[nodiscard]] PartState partState(const MenuHit& part) const;

private:
    enum class Button { Left, Right };
    struct Press {
        Button button;
        MenuHit target;
        unsigned generation;
    };
    struct Slide {
        int from;  // the group sliding shut, kNoGroup when none was open
        int to;
        int revealed;  // pixels of the new area shown so far
    };
    struct GroupEntry {
        MenuGroup group;
        int firstRow = 0;  // scroll position, kept while the group is closed
        int itemsInserted = 0;
    };

    [[nodiscard]] GroupEntry* entry(int group);
    [[nodiscard]] const GroupEntry* entry(int group) const;
    [[nodiscard]] bool validGroup(int group) const { return group >= 0 && group < groupCount(); }
    [[nodiscard]] int itemTextHeight() const;
    [[nodiscard]] GroupRef groupRef(int group) const;
    [[nodiscard]] ItemRef itemRef(int group, int item) const;
    // True when a row of the group has an item image: its other rows keep the image's place.
    [[nodiscard]] bool showsItemImages(int group) const;
    // True when a header has an image: the other headers keep the image's place.
    [[nodiscard]] bool showsGroupImages() const;
    [[nodiscard]] ContentRects headerContent(const MenuGroup& group, const Rect& box, bool listShowsImages) const;
    [[nodiscard]] ContentRects itemContent(const MenuItem& item, const Rect& row, bool listShowsImages) const;

    void contentChanged();
    void openGroup(int group, bool slide);
    void slideStep();
    void finishSlide();
    void startScrollRepeat();
    void scrollRepeatTick();
    void stopScrollRepeat();
    void setPointer(Point point);
    void refreshHot();
    void trackPress(Button button, const MenuHit& target);
    // Takes a left press or double click; the part it began on, none when a press was already tracked.
    [[nodiscard]] std::optional<MenuHit> beginLeftPress(Point point);
    Press endPress();
    void pressOwnPart(const MenuHit& target);
    void updateTip();
    void showTip();
    void hideTip();

    MenuPorts ports_;
    std::vector<GroupEntry> groups_;
    int groupsInserted_ = 0;
    int open_ = 0;
    unsigned generation_ = 0;  // changes with every group or item added or removed

    int groupHeight_ = kDefaultGroupHeight;
    int scrollSpeed_ = 0;
    MenuFont groupFont_;
    MenuFont itemFont_;
    mutable std::optional<int> itemTextHeight_;  // asked of the host when first needed
    Color groupTextColor_ = kBlack;
    Color itemTextColor_ = kBlack;
    Size groupImageSize_;
    Size itemImageSize_;
    Size size_;
    MenuMetrics metrics_;

    long long wheelTurned_ = 0;  // wheel movement times rows per notch, short of a row
    std::optional<Slide> slide_;
    std::optional<Press> press_;
    Point pointer_;
    bool pointerInside_ = false;
    MenuHit hot_;
    MenuHit tipTarget_;  // the header or item whose tip is due or shown
    bool tipShown_ = false;
    bool showsDropTarget_ = false;
    bool tipSuppressed_ = false;  // a press on the target: no tip until the mouse moves to another
};

}  // namespace tolvane::menu
