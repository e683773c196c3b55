// The ANSI forms of JsonDocument's operations, each made from its W form by ansiForm:
// texts are converted from and to code page 936 on the way, nothing else differs.
#include "core/json/boundary_text.hpp"
#include "core/json/json_document.hpp"

namespace tolvane::json {

using detail::ansiForm;

bool JsonDocument::create(std::string_view text, ParseOptions options, ParseOutcome* outcome) noexcept {
    if (outcome != nullptr) *outcome = kStoreFailedOutcome;  // kept when the text cannot be converted
    return ansiForm<&JsonDocument::createW>(false, *this, text, options, outcome);
}
JsonDocument JsonDocument::newText(std::string_view text) noexcept {
    return ansiForm<&JsonDocument::newTextW>(JsonDocument(), text);
}
bool JsonDocument::loadText(std::string_view text, ParseOptions options, ParseOutcome* outcome) noexcept {
    if (outcome != nullptr) *outcome = kStoreFailedOutcome;  // kept when the text cannot be converted
    return ansiForm<&JsonDocument::loadTextW>(false, *this, text, options, outcome);
}
std::string JsonDocument::toText(std::string_view path, WriteOptions options) const noexcept {
    return ansiForm<&JsonDocument::toTextW>(std::string(), *this, path, options);
}

JsonKind JsonDocument::kindOf(std::string_view path) const noexcept {
    return ansiForm<&JsonDocument::kindOfW>(JsonKind::missing, *this, path);
}
JsonDocument JsonDocument::parentOf(std::string_view path) const noexcept {
    return ansiForm<&JsonDocument::parentOfW>(JsonDocument(), *this, path);
}
std::int32_t JsonDocument::countOf(std::string_view path) const noexcept {
    return ansiForm<&JsonDocument::countOfW>(0, *this, path);
}

bool JsonDocument::removeKey(std::string_view path, std::string_view name) noexcept {
    return ansiForm<&JsonDocument::removeKeyW>(false, *this, path, name);
}
bool JsonDocument::removeAt(std::string_view path, std::int32_t index) noexcept {
    return ansiForm<&JsonDocument::removeAtW>(false, *this, path, index);
}
bool JsonDocument::clearValue(std::string_view path) noexcept {
    return ansiForm<&JsonDocument::clearValueW>(false, *this, path);
}
bool JsonDocument::setMember(std::string_view path, std::string_view name, const JsonDocument& other) noexcept {
    return ansiForm<&JsonDocument::setMemberW>(false, *this, path, name, other);
}

JsonDocument JsonDocument::getObject(std::string_view path, std::string_view name) const noexcept {
    return ansiForm<&JsonDocument::getObjectW>(JsonDocument(), *this, path, name);
}
std::string JsonDocument::keyName(std::string_view path) const noexcept {
    return ansiForm<&JsonDocument::keyNameW>(std::string(), *this, path);
}

bool JsonDocument::append(std::string_view path, const JsonDocument& other) noexcept {
    return ansiForm<&JsonDocument::appendW>(false, *this, path, other);
}
bool JsonDocument::insertAt(std::string_view path, std::int32_t index, const JsonDocument& other) noexcept {
    return ansiForm<&JsonDocument::insertAtW>(false, *this, path, index, other);
}
JsonDocument JsonDocument::getAt(std::string_view path, std::int32_t index) const noexcept {
    return ansiForm<&JsonDocument::getAtW>(JsonDocument(), *this, path, index);
}
bool JsonDocument::setAt(std::string_view path, std::int32_t index, const JsonDocument& other) noexcept {
    return ansiForm<&JsonDocument::setAtW>(false, *this, path, index, other);
}
bool JsonDocument::hasKey(std::string_view path) const noexcept {
    return ansiForm<&JsonDocument::hasKeyW>(false, *this, path);
}

JsonDocument JsonDocument::valueAt(std::string_view path) noexcept {
    return ansiForm<&JsonDocument::valueAtW>(JsonDocument(), *this, path);
}
bool JsonDocument::makeObject(std::string_view path) noexcept {
    return ansiForm<&JsonDocument::makeObjectW>(false, *this, path);
}
bool JsonDocument::makeArray(std::string_view path) noexcept {
    return ansiForm<&JsonDocument::makeArrayW>(false, *this, path);
}
bool JsonDocument::setText(std::string_view path, std::string_view text) noexcept {
    return ansiForm<&JsonDocument::setTextW>(false, *this, path, text);
}
bool JsonDocument::setNull(std::string_view path) noexcept {
    return ansiForm<&JsonDocument::setNullW>(false, *this, path);
}
bool JsonDocument::setBool(std::string_view path, bool value) noexcept {
    return ansiForm<&JsonDocument::setBoolW>(false, *this, path, value);
}
bool JsonDocument::setReal(std::string_view path, double value) noexcept {
    return ansiForm<&JsonDocument::setRealW>(false, *this, path, value);
}
bool JsonDocument::setInt64(std::string_view path, std::int64_t value) noexcept {
    return ansiForm<&JsonDocument::setInt64W>(false, *this, path, value);
}
bool JsonDocument::setInt(std::string_view path, std::int32_t value) noexcept {
    return ansiForm<&JsonDocument::setIntW>(false, *this, path, value);
}

std::string JsonDocument::literalOf(std::string_view path) const noexcept {
    return ansiForm<&JsonDocument::literalOfW>(std::string(), *this, path);
}
std::string JsonDocument::getText(std::string_view path) const noexcept {
    return ansiForm<&JsonDocument::getTextW>(std::string(), *this, path);
}
bool JsonDocument::getBool(std::string_view path) const noexcept {
    return ansiForm<&JsonDocument::getBoolW>(false, *this, path);
}
double JsonDocument::getReal(std::string_view path) const noexcept {
    return ansiForm<&JsonDocument::getRealW>(0.0, *this, path);
}
std::int64_t JsonDocument::getInt64(std::string_view path) const noexcept {
    return ansiForm<&JsonDocument::getInt64W>(std::int64_t{0}, *this, path);
}
std::int32_t JsonDocument::getInt(std::string_view path) const noexcept {
    return ansiForm<&JsonDocument::getIntW>(0, *this, path);
}
std::int32_t JsonDocument::memberNames(std::string_view path, std::vector<std::string>& names) const noexcept {
    return ansiForm<&JsonDocument::memberNamesW>(0, *this, path, names);
}
std::int32_t JsonDocument::children(std::string_view path, std::vector<JsonDocument>& children) const noexcept {
    return ansiForm<&JsonDocument::childrenW>(0, *this, path, children);
}
JsonDocument JsonDocument::cloneAt(std::string_view path) noexcept {
    return ansiForm<&JsonDocument::cloneAtW>(JsonDocument(), *this, path);
}

bool JsonDocument::sortKeys(std::string_view path, bool descending, bool ignoreCase) noexcept {
    return ansiForm<&JsonDocument::sortKeysW>(false, *this, path, descending, ignoreCase);
}
bool JsonDocument::sortBy(std::string_view path, JsonCompare compare, void* user) noexcept {
    return ansiForm<&JsonDocument::sortByW>(false, *this, path, compare, user);
}
bool JsonDocument::mergeText(std::string_view path, std::string_view text, bool decodeUnicode,
                             bool addMissing) noexcept {
    return ansiForm<&JsonDocument::mergeTextW>(false, *this, path, text, decodeUnicode, addMissing);
}
bool JsonDocument::mergeObject(std::string_view path, const JsonDocument& other) noexcept {
    return ansiForm<&JsonDocument::mergeObjectW>(false, *this, path, other);
}
bool JsonDocument::appendAll(std::string_view path, const JsonDocument& other) noexcept {
    return ansiForm<&JsonDocument::appendAllW>(false, *this, path, other);
}
bool JsonDocument::insertMember(std::string_view path, std::int32_t position, std::string_view name,
                                const JsonDocument& other) noexcept {
    return ansiForm<&JsonDocument::insertMemberW>(false, *this, path, position, name, other);
}

}  // namespace tolvane::json
