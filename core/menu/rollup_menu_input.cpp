// Mouse handling, scroll-button repeat and tooltips of the roll-up menu.
//
// Event handlers may rebuild the menu or feed it input again (a message loop runs
// inside some actions), so the menu finishes its own bookkeeping before it raises an
// event and checks the content generation before it acts on indices afterwards.
#include <optional>
#include <string_view>
#include <utility>

#include "core/menu/rollup_menu.hpp"

namespace tolvane::menu {

using platform::TimerMode;

namespace {

bool isOwnPart(const MenuHit& hit) { return hit.part != MenuPart::None; }
bool isScrollButton(const MenuHit& hit) { return hit.part == MenuPart::ScrollUp || hit.part == MenuPart::ScrollDown; }

}  // namespace

void RollupMenu::setPointer(Point point) {
    pointer_ = point;
    pointerInside_ = Rect{0, 0, size_.width, size_.height}.contains(point);
}

void RollupMenu::refreshHot() {
    const MenuHit now = pointerInside_ ? hitTest(pointer_) : MenuHit{};
    if (now == hot_) return;
    hot_ = now;
    ports_.host.invalidate();
    ports_.host.hotChanged(hot_);
}

void RollupMenu::trackPress(Button button, const MenuHit& target) {
    press_ = Press{button, target, generation_};
    ports_.host.captureMouse(true);
    hideTip();
    tipSuppressed_ = true;
    ports_.host.invalidate();
}

void RollupMenu::pressOwnPart(const MenuHit& target) {
    trackPress(Button::Left, target);
    if (!isScrollButton(target)) return;
    scrollRows(target.part == MenuPart::ScrollUp ? -1 : 1);
    startScrollRepeat();
}

// Forgets the tracked press first, so a capture change it causes finds none.
RollupMenu::Press RollupMenu::endPress() {
    const Press press = *press_;
    press_.reset();
    stopScrollRepeat();
    ports_.host.invalidate();
    return press;
}

std::optional<MenuHit> RollupMenu::beginLeftPress(Point point) {
    setPointer(point);
    refreshHot();
    if (press_) return std::nullopt;
    const MenuHit target = hitTest(point);
    if (isOwnPart(target))
        pressOwnPart(target);
    else
        trackPress(Button::Left, target);
    return target;
}

// Every press but one on a scroll button is reported, so a long press drags the bar from anywhere.
void RollupMenu::leftPress(Point point) {
    const std::optional<MenuHit> target = beginLeftPress(point);
    if (target && !isScrollButton(*target)) ports_.events.leftPressed(point);
}

void RollupMenu::leftDoubleClick(Point point) {
    const std::optional<MenuHit> target = beginLeftPress(point);
    if (!target || isScrollButton(*target)) return;
    // On a header or an item a double click is a second press.
    if (isOwnPart(*target))
        ports_.events.leftPressed(point);
    else
        ports_.events.doubleClicked(point);
}

void RollupMenu::cancelPress() {
    if (!press_) return;
    press_->target = MenuHit{};  // a press on nothing: its release matches no part
    stopScrollRepeat();
    ports_.host.invalidate();
}

void RollupMenu::leftRelease(Point point) {
    setPointer(point);
    refreshHot();
    if (!press_ || press_->button != Button::Left) return;
    const Press press = endPress();
    ports_.host.captureMouse(false);  // before any handler runs: it may open a window of its own
    ports_.events.leftReleased(point);
    if (press.generation != generation_ || hitTest(point) != press.target) return;
    switch (press.target.part) {
        case MenuPart::Header:
            ports_.events.groupClicked(groupRef(press.target.group));
            // The handler may have rebuilt the menu: the group index then means another group or none.
            if (press.generation == generation_) setCurrentGroup(press.target.group);
            break;
        case MenuPart::Item:
            ports_.events.itemClicked(itemRef(press.target.group, press.target.item));
            break;
        case MenuPart::None:
        case MenuPart::ScrollUp:
        case MenuPart::ScrollDown:
            break;
    }
}

bool RollupMenu::click(const MenuHit& part) {
    const MenuGroup* group = findGroup(part.group);
    if (group == nullptr) return false;
    const unsigned generation = generation_;
    switch (part.part) {
        case MenuPart::Header:
            ports_.events.groupClicked(groupRef(part.group));
            // As after a mouse click: a handler that rebuilt the menu leaves the group index meaningless.
            if (generation == generation_) setCurrentGroup(part.group);
            return true;
        case MenuPart::Item:
            if (part.group != open_ || part.item < 0 || part.item >= static_cast<int>(group->items.size()))
                return false;
            ports_.events.itemClicked(itemRef(part.group, part.item));
            return true;
        case MenuPart::None:
        case MenuPart::ScrollUp:
        case MenuPart::ScrollDown:
            break;
    }
    return false;
}

void RollupMenu::rightPress(Point point) {
    setPointer(point);
    refreshHot();
    if (press_) return;
    const MenuHit target = hitTest(point);
    if (target.part == MenuPart::Header || target.part == MenuPart::Item) {
        trackPress(Button::Right, target);
        return;
    }
    hideTip();
    ports_.events.rightPressed(point);
}

void RollupMenu::rightRelease(Point point) {
    setPointer(point);
    refreshHot();
    if (!press_ || press_->button != Button::Right) return;
    const Press press = endPress();
    ports_.host.captureMouse(false);
    if (press.generation != generation_ || hitTest(point) != press.target) return;
    if (press.target.part == MenuPart::Header)
        ports_.events.groupRightClicked(groupRef(press.target.group));
    else
        ports_.events.itemRightClicked(itemRef(press.target.group, press.target.item));
}

void RollupMenu::mouseMove(Point point) {
    setPointer(point);
    refreshHot();
    updateTip();
}

void RollupMenu::mouseLeave() {
    pointerInside_ = false;
    refreshHot();
    hideTip();
    tipTarget_ = MenuHit{};
}

void RollupMenu::captureLost() {
    if (!press_) return;
    const Press press = endPress();
    if (press.button == Button::Left) ports_.events.leftReleased(pointer_);
}

void RollupMenu::startScrollRepeat() {
    ports_.timers.start(kScrollTimer, kScrollDelay, TimerMode::OneShot, [this] {
        scrollRepeatTick();
        if (press_ && isScrollButton(press_->target))
            ports_.timers.start(kScrollTimer, kScrollRepeat, TimerMode::Periodic, [this] { scrollRepeatTick(); });
    });
}

// A held scroll button scrolls while the mouse stays on it.
void RollupMenu::scrollRepeatTick() {
    if (!press_ || !isScrollButton(press_->target)) {
        stopScrollRepeat();
        return;
    }
    if (hitTest(pointer_) == press_->target) scrollRows(press_->target.part == MenuPart::ScrollUp ? -1 : 1);
}

void RollupMenu::stopScrollRepeat() { ports_.timers.stop(kScrollTimer); }

// The tip of a header or item shows once the mouse has rested on it for kTipDelay.
void RollupMenu::updateTip() {
    const MenuHit target = hot_.part == MenuPart::Header || hot_.part == MenuPart::Item ? hot_ : MenuHit{};
    if (target != tipTarget_) {
        hideTip();
        tipTarget_ = target;
        tipSuppressed_ = false;
    }
    if (press_ || tipShown_ || tipSuppressed_ || target.part == MenuPart::None) return;
    ports_.timers.start(kTooltipTimer, kTipDelay, TimerMode::OneShot, [this] { showTip(); });
}

void RollupMenu::showTip() {
    if (press_ || tipShown_ || tipSuppressed_ || !pointerInside_) return;
    const MenuLayout now = layout();
    const MenuHit target = now.hitTest(pointer_);
    if (target != tipTarget_) return;
    const MenuGroup* group = findGroup(target.group);
    if (group == nullptr) return;
    const std::u16string* tip = &group->tip;
    std::optional<std::u16string_view> cut;
    if (target.part == MenuPart::Item) {
        const AreaBox* area = now.openArea();
        if (area == nullptr || target.item >= static_cast<int>(group->items.size())) return;
        const MenuItem& item = group->items[target.item];
        tip = &item.tip;
        const ContentRects parts = itemContent(item, area->rowRect(target.item), showsItemImages(target.group));
        if (ports_.host.textWidth(item.text, itemFont_) > parts.text.width) cut = item.text;
    } else {
        const ContentRects parts = headerContent(*group, now.partRect(target), showsGroupImages());
        if (ports_.host.textWidth(group->text, groupFont_) > parts.text.width) cut = group->text;
    }
    if (tip->empty() && !cut) return;
    TipContent content = parseTipMarkup(*tip);
    // A caption cut with an ellipsis is shown whole above the tip.
    if (cut) content = withLineAbove(*cut, std::move(content));
    tipShown_ = true;
    ports_.tooltip.show(content, pointer_, now.partRect(target));
}

void RollupMenu::hideTip() {
    ports_.timers.stop(kTooltipTimer);
    if (!tipShown_) return;
    tipShown_ = false;
    ports_.tooltip.hide();
}

}  // namespace tolvane::menu
