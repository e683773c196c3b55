#include "core/menu/menu_images.hpp"

#include <iterator>
#include <utility>

namespace tolvane::menu {
namespace {

std::size_t bytesOf(const DecodedImageCache::Pixels& pixels) { return pixels.size() * sizeof(std::uint32_t); }

void appendNumber(std::u16string& text, std::uint64_t value) {
    text += u'|';
    do {
        text += static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
}

}  // namespace

std::u16string DecodedImageCache::slotOf(const DecodedImageKey& key) {
    std::u16string slot = key.path;
    appendNumber(slot, static_cast<std::uint64_t>(key.size.width));
    appendNumber(slot, static_cast<std::uint64_t>(key.size.height));
    // 1 << 24 is no colour: colours have 24 bits.
    appendNumber(slot, key.transparent ? static_cast<std::uint64_t>(*key.transparent) : 1u << 24);
    return slot;
}

const DecodedImageCache::Pixels* DecodedImageCache::find(const DecodedImageKey& key) {
    auto slot = slots_.find(slotOf(key));
    if (slot == slots_.end() || slot->second->key.stamp != key.stamp) return nullptr;
    entries_.splice(entries_.begin(), entries_, slot->second);
    return &entries_.front().pixels;
}

void DecodedImageCache::insert(DecodedImageKey key, Pixels pixels) {
    std::u16string slot = slotOf(key);
    // An older version of the file is of no use once a newer one has been decoded.
    if (auto known = slots_.find(slot); known != slots_.end()) erase(known->second);
    const std::size_t size = bytesOf(pixels);
    if (size > maxBytes_) return;
    while (!entries_.empty() && bytes_ + size > maxBytes_) erase(std::prev(entries_.end()));
    entries_.push_front({std::move(key), std::move(pixels)});
    slots_.emplace(std::move(slot), entries_.begin());
    bytes_ += size;
}

void DecodedImageCache::clear() {
    entries_.clear();
    slots_.clear();
    bytes_ = 0;
}

void DecodedImageCache::erase(Entries::iterator entry) {
    bytes_ -= bytesOf(entry->pixels);
    slots_.erase(slotOf(entry->key));
    entries_.erase(entry);
}

}  // namespace tolvane::menu
