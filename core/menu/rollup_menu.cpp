#include "core/menu/rollup_menu.hpp"

#include <algorithm>
#include <utility>

namespace tolvane::menu {

using platform::TimerMode;

namespace {

int insertPosition(int position, std::size_t count) {
    return position < 0 || static_cast<std::size_t>(position) > count ? static_cast<int>(count) : position;
}

// A missing or undecodable icon leaves an empty place where the list shows images, so texts stay aligned.
ImageSlot slotOf(int image, bool listShowsImages) {
    if (image >= 0) return ImageSlot::Image;
    return listShowsImages ? ImageSlot::Empty : ImageSlot::None;
}

}  // namespace

RollupMenu::RollupMenu(MenuPorts ports) : ports_(ports) {}

RollupMenu::~RollupMenu() {
    ports_.timers.stop(kSlideTimer);
    ports_.timers.stop(kTooltipTimer);
    ports_.timers.stop(kScrollTimer);
}

RollupMenu::GroupEntry* RollupMenu::entry(int group) { return validGroup(group) ? &groups_[group] : nullptr; }

const RollupMenu::GroupEntry* RollupMenu::entry(int group) const {
    return validGroup(group) ? &groups_[group] : nullptr;
}

const MenuGroup* RollupMenu::findGroup(int group) const {
    const GroupEntry* found = entry(group);
    return found ? &found->group : nullptr;
}

// Any group or item added or removed: presses and tips aimed at the old content lapse.
void RollupMenu::contentChanged() {
    ++generation_;
    hideTip();
    tipTarget_ = MenuHit{};
    refreshHot();
    ports_.host.invalidate();
    ports_.host.structureChanged();
}

void RollupMenu::clearGroups() {
    finishSlide();
    if (!groups_.empty()) open_ = kNoGroup;
    groups_.clear();
    groupsInserted_ = 0;
    contentChanged();
}

bool RollupMenu::insertGroup(std::u16string text, int position) {
    finishSlide();
    const int at = insertPosition(position, groups_.size());
    if (validGroup(open_) && at <= open_) ++open_;
    GroupEntry added;
    added.group.text = std::move(text);
    added.group.documentIndex = groupsInserted_++;
    groups_.insert(groups_.begin() + at, std::move(added));
    contentChanged();
    return true;
}

bool RollupMenu::insertItem(std::u16string text, std::optional<int> group, int position, int image) {
    GroupEntry* target = entry(group.value_or(open_));
    if (target == nullptr) return false;
    auto& items = target->group.items;
    const int at = insertPosition(position, items.size());
    items.insert(items.begin() + at, MenuItem{std::move(text), {}, image, target->itemsInserted++, {}});
    contentChanged();
    return true;
}

std::u16string RollupMenu::groupText(int group) const {
    const GroupEntry* found = entry(group);
    return found ? found->group.text : std::u16string{};
}

std::u16string RollupMenu::itemText(int item, std::optional<int> group) const {
    const GroupEntry* found = entry(group.value_or(open_));
    if (found == nullptr || item < 0 || item >= static_cast<int>(found->group.items.size())) return {};
    return found->group.items[item].text;
}

bool RollupMenu::setGroupImage(int group, int image) {
    if (group == kAllGroups) {
        for (GroupEntry& each : groups_) each.group.image = image;
    } else if (GroupEntry* found = entry(group)) {
        found->group.image = image;
    } else {
        return false;
    }
    ports_.host.invalidate();
    return true;
}

bool RollupMenu::setItemImage(int item, int image, std::optional<int> group) {
    GroupEntry* found = entry(group.value_or(open_));
    if (found == nullptr || item < 0 || item >= static_cast<int>(found->group.items.size())) return false;
    found->group.items[item].image = image;
    // The first item image of a group can make its rows taller.
    refreshHot();
    ports_.host.invalidate();
    return true;
}

bool RollupMenu::setGroupTip(int group, std::u16string text) {
    GroupEntry* found = entry(group);
    if (found == nullptr) return false;
    found->group.tip = std::move(text);
    return true;
}

bool RollupMenu::setItemTip(int group, int item, std::u16string text) {
    GroupEntry* found = entry(group);
    if (found == nullptr || item < 0 || item >= static_cast<int>(found->group.items.size())) return false;
    found->group.items[item].tip = std::move(text);
    return true;
}

bool RollupMenu::setItemMarks(int group, int item, ItemMarks marks) {
    GroupEntry* found = entry(group);
    if (found == nullptr || item < 0 || item >= static_cast<int>(found->group.items.size())) return false;
    found->group.items[item].marks = marks;
    return true;
}

bool RollupMenu::setGroupDocumentIndex(int group, int documentIndex) {
    GroupEntry* found = entry(group);
    if (found == nullptr) return false;
    found->group.documentIndex = documentIndex;
    return true;
}

bool RollupMenu::setItemDocumentIndex(int group, int item, int documentIndex) {
    GroupEntry* found = entry(group);
    if (found == nullptr || item < 0 || item >= static_cast<int>(found->group.items.size())) return false;
    found->group.items[item].documentIndex = documentIndex;
    return true;
}

void RollupMenu::setGroupHeight(int height) {
    groupHeight_ = height <= 0 ? kDefaultGroupHeight : height;
    refreshHot();
    ports_.host.invalidate();
}

void RollupMenu::setScrollSpeed(int pixelsPerStep) {
    if (pixelsPerStep < 0) pixelsPerStep = 0;
    if (pixelsPerStep > 0 && pixelsPerStep < groupHeight_) pixelsPerStep = groupHeight_;
    scrollSpeed_ = pixelsPerStep;
}

void RollupMenu::setCurrentGroup(int group) {
    if (!validGroup(group) || group == open_) return;
    openGroup(group, true);
}

void RollupMenu::openGroupAtOnce(int group) {
    if (!validGroup(group) || group == open_) return;
    openGroup(group, false);
}

void RollupMenu::openGroup(int group, bool slide) {
    finishSlide();
    const int from = validGroup(open_) ? open_ : kNoGroup;
    open_ = group;
    hideTip();
    if (slide && scrollSpeed_ > 0 && fullAreaHeight(size_, groupHeight_, groupCount()) > 0) {
        slide_ = Slide{from, group, 0};
        ports_.timers.start(kSlideTimer, kSlideStep, TimerMode::Periodic, [this] { slideStep(); });
    }
    refreshHot();
    ports_.host.invalidate();
    ports_.host.structureChanged();
}

void RollupMenu::slideStep() {
    if (!slide_) {
        ports_.timers.stop(kSlideTimer);
        return;
    }
    slide_->revealed += scrollSpeed_;
    if (slide_->revealed >= fullAreaHeight(size_, groupHeight_, groupCount())) finishSlide();
    refreshHot();
    ports_.host.invalidate();
}

void RollupMenu::finishSlide() {
    if (!slide_) return;
    slide_.reset();
    ports_.timers.stop(kSlideTimer);
}

void RollupMenu::setDpi(int dpi) {
    metrics_ = MenuMetrics::atDpi(dpi);
    refreshHot();
    ports_.host.invalidate();
}

void RollupMenu::setGroupFont(MenuFont font) {
    groupFont_ = std::move(font);
    setGroupHeight(metrics_.groupFontMargin + ports_.host.fontPixelHeight(groupFont_));
}

void RollupMenu::setItemFont(MenuFont font) {
    itemFont_ = std::move(font);
    itemTextHeight_ = ports_.host.fontPixelHeight(itemFont_);
    refreshHot();
    ports_.host.invalidate();
}

void RollupMenu::setGroupTextColor(Color color) {
    groupTextColor_ = color;
    ports_.host.invalidate();
}

void RollupMenu::setItemTextColor(Color color) {
    itemTextColor_ = color;
    ports_.host.invalidate();
}

void RollupMenu::setGroupImageSize(Size size) {
    groupImageSize_ = size;
    ports_.host.invalidate();
}

void RollupMenu::setItemImageSize(Size size) {
    itemImageSize_ = size;
    refreshHot();
    ports_.host.invalidate();
}

void RollupMenu::setSize(Size size) {
    size_ = size;
    if (slide_ && slide_->revealed >= fullAreaHeight(size_, groupHeight_, groupCount())) finishSlide();
    refreshHot();
    ports_.host.invalidate();
}

int RollupMenu::itemTextHeight() const {
    if (!itemTextHeight_) itemTextHeight_ = ports_.host.fontPixelHeight(itemFont_);
    return *itemTextHeight_;
}

int RollupMenu::rowHeight(int group) const {
    int content = std::max(0, itemTextHeight());
    if (showsItemImages(group)) content = std::max(content, itemImageSize_.height);
    return std::max(1, content + 2 * metrics_.rowPadding);
}

bool RollupMenu::showsItemImages(int group) const {
    const GroupEntry* found = entry(group);
    if (found == nullptr) return false;
    const auto& items = found->group.items;
    return std::any_of(items.begin(), items.end(), [](const MenuItem& i) { return i.image >= 0; });
}

bool RollupMenu::showsGroupImages() const {
    return std::any_of(groups_.begin(), groups_.end(), [](const GroupEntry& g) { return g.group.image >= 0; });
}

ContentRects RollupMenu::headerContent(const MenuGroup& group, const Rect& box, bool listShowsImages) const {
    return contentRects(box, groupImageSize_, slotOf(group.image, listShowsImages), !group.text.empty(),
                        metrics_.contentPadding);
}

ContentRects RollupMenu::itemContent(const MenuItem& item, const Rect& row, bool listShowsImages) const {
    return contentRects(row, itemImageSize_, slotOf(item.image, listShowsImages), !item.text.empty(),
                        metrics_.contentPadding);
}

MenuLayout RollupMenu::layout() const {
    LayoutInputs inputs{size_, groupHeight_, groupCount(), {}, metrics_};
    const int full = fullAreaHeight(size_, groupHeight_, groupCount());
    auto area = [&](int group, bool open, int height) {
        const GroupEntry& shown = groups_[group];
        inputs.areas.push_back(AreaInputs{group, open, height, static_cast<int>(shown.group.items.size()),
                                          rowHeight(group), shown.firstRow});
    };
    if (validGroup(open_)) area(open_, true, slide_ ? slide_->revealed : full);
    if (slide_ && validGroup(slide_->from)) area(slide_->from, false, full - slide_->revealed);
    return layOutMenu(inputs);
}

bool RollupMenu::scrollRows(int rows) {
    const MenuLayout now = layout();
    const AreaBox* area = now.openArea();
    if (area == nullptr) return false;
    const int first = std::clamp(area->firstRow + rows, 0, area->maxFirstRow);
    groups_[area->group].firstRow = first;
    if (first == area->firstRow) return false;
    hideTip();
    refreshHot();
    ports_.host.invalidate();
    return true;
}

void RollupMenu::wheel(int delta, WheelSetting setting) {
    const MenuLayout now = layout();
    const AreaBox* area = now.openArea();
    if (area == nullptr || !area->scrolls) return;
    // A turn the other way starts afresh, as the system's lists do.
    if ((delta < 0) != (wheelTurned_ < 0)) wheelTurned_ = 0;
    wheelTurned_ += static_cast<long long>(delta) * wheelRowsPerNotch(setting, area->pageRows());
    const long long rows = wheelTurned_ / kWheelNotch;
    wheelTurned_ -= rows * kWheelNotch;
    if (rows != 0) scrollRows(static_cast<int>(std::clamp<long long>(-rows, -area->rowCount, area->rowCount)));
}

GroupRef RollupMenu::groupRef(int group) const { return GroupRef{group, groups_[group].group.documentIndex}; }

ItemRef RollupMenu::itemRef(int group, int item) const {
    const MenuGroup& shown = groups_[group].group;
    return ItemRef{group, item, shown.documentIndex, shown.items[item].documentIndex};
}

PartState RollupMenu::partState(const MenuHit& part) const {
    if (!press_) return hot_ == part ? PartState::Hot : PartState::Normal;
    if (press_->target == part) return hot_ == part ? PartState::Pressed : PartState::Normal;
    const MenuHit& pressed = press_->target;
    const bool sameKind = pressed.part == part.part && (part.part == MenuPart::Header ||
                                                        (part.part == MenuPart::Item && part.group == pressed.group));
    return showsDropTarget_ && sameKind && hot_ == part ? PartState::Hot : PartState::Normal;
}

void RollupMenu::setShowsDropTarget(bool shows) {
    if (showsDropTarget_ == shows) return;
    showsDropTarget_ = shows;
    ports_.host.invalidate();
}

void RollupMenu::paint(MenuPainter& painter) const {
    const MenuLayout shown = layout();
    painter.fillRect(Rect{0, 0, size_.width, size_.height}, kAreaColor);
    for (const AreaBox& area : shown.areas) {
        const MenuGroup& group = groups_[area.group].group;
        const bool images = showsItemImages(area.group);
        const Rect clip = area.rows.intersect(area.rect);
        for (int i = area.firstShownRow(); i < area.rowCount; ++i) {
            const Rect row = area.rowRect(i);
            if (row.top >= clip.bottom()) break;
            if (row.intersect(clip).empty()) continue;
            const MenuItem& item = group.items[i];
            const ContentRects parts = itemContent(item, row, images);
            const MenuHit part{MenuPart::Item, area.group, i};
            painter.drawItem(ItemPaint{row, clip, parts.image, parts.text, item.text, item.image,
                                       area.open ? partState(part) : PartState::Normal, itemFont_, itemTextColor_});
        }
        if (!area.scrolls) continue;
        const MenuHit up{MenuPart::ScrollUp, area.group};
        const MenuHit down{MenuPart::ScrollDown, area.group};
        const bool canUp = area.open && area.canScrollUp();
        const bool canDown = area.open && area.canScrollDown();
        painter.drawScrollButton(ScrollButtonPaint{area.upButton, ScrollDirection::Up, canUp,
                                                   canUp ? partState(up) : PartState::Normal, area.rect});
        painter.drawScrollButton(ScrollButtonPaint{area.downButton, ScrollDirection::Down, canDown,
                                                   canDown ? partState(down) : PartState::Normal, area.rect});
    }
    const bool headerImages = showsGroupImages();
    for (const HeaderBox& header : shown.headers) {
        const MenuGroup& group = groups_[header.group].group;
        const ContentRects parts = headerContent(group, header.rect, headerImages);
        const MenuHit part{MenuPart::Header, header.group};
        painter.drawHeader(HeaderPaint{header.rect, parts.image, parts.text, group.text, group.image, partState(part),
                                       header.group == open_, groupFont_, groupTextColor_});
    }
}

}  // namespace tolvane::menu
