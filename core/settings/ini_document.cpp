#include "core/settings/ini_document.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "core/settings/ini_file.hpp"
#include "core/settings/section_scan.hpp"
#include "core/settings/settings_keys.hpp"

namespace tolvane::settings {
namespace ini_document_names {

constexpr char16_t foldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c; }

}  // namespace ini_document_names

IniDocument::IniDocument(std::string_view fileBytes) : encoding_(detectIniEncoding(fileBytes)) {
    if (encoding_ == IniEncoding::Utf8WithMark) fileBytes.remove_prefix(kUtf8Mark.size());
    text_ = std::string(fileBytes);
}

std::string IniDocument::bytes() const {
    return encoding_ == IniEncoding::Utf8WithMark ? std::string(kUtf8Mark) + text_ : text_;
}

std::u16string IniDocument::read(std::u16string_view section, std::u16string_view key,
                                 std::u16string_view defaultValue) const {
    const auto sectionBytes = encodeIniText(section, encoding_);
    const auto keyBytes = encodeIniText(key, encoding_);
    // A name the encoding cannot hold cannot be in the file.
    if (!sectionBytes || !keyBytes) return std::u16string(defaultValue);
    // The default is handed over as a marker so that any text comes back unchanged.
    constexpr std::string_view kMissing = "\n";
    std::string value = iniReadValue(text_, *sectionBytes, *keyBytes, kMissing, encoding_);
    if (value == kMissing) return std::u16string(defaultValue);
    return decodeIniText(value, encoding_);
}

bool IniDocument::write(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
    auto encodeAll = [&] {
        return std::array<std::optional<std::string>, 3>{
            encodeIniText(section, encoding_), encodeIniText(key, encoding_), encodeIniText(value, encoding_)};
    };
    auto parts = encodeAll();
    auto held = [&] { return std::all_of(parts.begin(), parts.end(), [](const auto& p) { return p.has_value(); }); };
    if (!held()) {
        if (encoding_ != IniEncoding::Cp936 || !moveToUtf8WithMark()) return false;
        parts = encodeAll();
        if (!held()) return false;
    }
    text_ = iniWriteValue(text_, *parts[0], *parts[1], *parts[2], encoding_);
    return true;
}

bool IniDocument::moveToUtf8WithMark() {
    const std::u16string decoded = decodeIniText(text_, encoding_);
    // Bytes that decode to no character would be lost (or turned into others) by the move.
    const auto back = encodeIniText(decoded, encoding_);
    if (!back || *back != text_) return false;
    const auto utf8 = encodeIniText(decoded, IniEncoding::Utf8WithMark);
    if (!utf8) return false;
    text_ = *utf8;
    encoding_ = IniEncoding::Utf8WithMark;
    return true;
}

bool IniDocument::remove(std::u16string_view section, std::u16string_view key) {
    const auto sectionBytes = encodeIniText(section, encoding_);
    const auto keyBytes = encodeIniText(key, encoding_);
    if (!sectionBytes || !keyBytes) return false;
    std::string removed = iniRemoveKey(text_, *sectionBytes, *keyBytes, encoding_);
    if (removed == text_) return false;
    text_ = std::move(removed);
    return true;
}

TextList IniDocument::sectionNames() const { return settings::sectionNames(text_, encoding_); }

TextList IniDocument::sectionKeyNames(std::u16string_view section) const {
    return settings::sectionKeyNames(text_, section, encoding_);
}

bool iniTextNamesEqual(std::u16string_view a, std::u16string_view b) {
    using ini_document_names::foldAscii;
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return foldAscii(x) == foldAscii(y); });
}

TextList appsMappedTo(const IniDocument& ini, std::u16string_view presetName) {
    TextList apps;
    for (const std::u16string& app : ini.sectionKeyNames(keys::kAppPresetSection)) {
        if (app.empty() || app.front() == u';') continue;  // a comment line that holds "="
        const std::u16string value = ini.read(keys::kAppPresetSection, app);
        if (!value.empty() && iniTextNamesEqual(value, presetName)) apps.push_back(app);
    }
    return apps;
}

}  // namespace tolvane::settings
