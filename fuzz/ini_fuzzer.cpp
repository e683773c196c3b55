// Writes one key into arbitrary config.ini bytes, reads it back and runs the template
// merge over the same bytes. Input: an options byte, then the section, key and value
// to write, each ended by a line feed, then the file. Options: bits 0-3, when not
// zero, stretch the value to within 8 bytes of the value limit (either side); bits
// 4-5 wrap it in double quotes, single quotes or blanks; bits 6-7 repeat the file 1,
// 8, 64 or 256 times. Besides the sanitizers, the target checks that a key the format
// can hold reads back as the format promises, that every other key reads as before,
// and that the merge restores emptied template keys without touching the rest.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/platform/file_system.hpp"
#include "core/settings/global_settings.hpp"
#include "core/settings/ini_document.hpp"
#include "core/settings/ini_encoding.hpp"
#include "core/settings/ini_file.hpp"
#include "core/settings/section_scan.hpp"
#include "core/settings/settings_template.hpp"
#include "core/text/encoding.hpp"
#include "tests/fakes/fake_file_system.hpp"

namespace {

using tolvane::settings::ConfigWrite;
using tolvane::settings::encodeIniText;
using tolvane::settings::IniDocument;
using tolvane::settings::IniEncoding;
using tolvane::settings::iniNamesEqual;
using tolvane::settings::iniReadValue;
using tolvane::settings::iniWriteValue;
using tolvane::settings::kIniValueLimit;
using tolvane::settings::kUtf8Mark;
using tolvane::text::cp936ToUtf16;
using tolvane::text::isCp936LeadByte;

void check(bool condition) {
    if (!condition) std::abort();
}

// The default of every comparing read, so that a missing key differs from an empty one.
constexpr std::string_view kMissing = "\x02missing\x03";

using NamePair = std::pair<std::string, std::string>;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool holdsLineBreakOrZero(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// True when name followed by stop reads back as name: no stop byte of its own outside a
// double-byte character, and no lead byte at its end that would take stop as its second byte.
bool endsAtStop(std::string_view name, char stop) {
    std::size_t i = 0;
    while (i < name.size()) {
        if (name[i] == stop) return false;
        i += isCp936LeadByte(static_cast<unsigned char>(name[i])) ? 2 : 1;
    }
    return i == name.size();
}

// What a read returns for a written value: blanks around it dropped, then one pair of
// matching quotes, then cut at the limit.
std::string readBackValue(std::string_view value) {
    value = trim(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, kIniValueLimit));
}

// Names the file may hold, found loosely (a superset does no harm: a name the file
// lacks must stay missing). Both the first and the last "]" and "=" are tried, since
// double-byte characters can hide the first.
std::pair<std::vector<std::string>, std::vector<std::string>> candidateNames(std::string_view file) {
    constexpr std::size_t kMaxNames = 24;
    std::set<std::string> sections;
    std::set<std::string> keys;
    std::size_t pos = 0;
    while (pos < file.size() && (sections.size() < kMaxNames || keys.size() < kMaxNames)) {
        std::size_t lf = file.find('\n', pos);
        std::size_t end = lf == std::string_view::npos ? file.size() : lf;
        std::string_view line = trim(file.substr(pos, end - pos));
        if (!line.empty() && line.front() == '[' && sections.size() < kMaxNames) {
            for (std::size_t close : {line.find(']'), line.rfind(']')})
                if (close != std::string_view::npos) sections.emplace(trim(line.substr(1, close - 1)));
        }
        if (keys.size() < kMaxNames) {
            for (std::size_t eq : {line.find('='), line.rfind('=')})
                if (eq != std::string_view::npos) keys.emplace(trim(line.substr(0, eq)));
        }
        pos = end + 1;
    }
    return {{sections.begin(), sections.end()}, {keys.begin(), keys.end()}};
}

// Every name of the file that was not written reads the same before and after.
void checkOthersUnchanged(std::string_view before, std::string_view after, const std::vector<NamePair>& written,
                          IniEncoding encoding = IniEncoding::Cp936) {
    auto [sections, keys] = candidateNames(before);
    // Each read costs the whole file; a huge file gets a few.
    std::size_t budget = 1'000'000 / (before.size() + after.size() + 1) + 2;
    for (const auto& section : sections) {
        for (const auto& key : keys) {
            bool isWritten = false;
            for (const auto& [s, k] : written)
                isWritten |= iniNamesEqual(section, s, encoding) && iniNamesEqual(key, k, encoding);
            if (isWritten) continue;
            if (budget-- == 0) return;
            check(iniReadValue(before, section, key, kMissing, encoding) ==
                  iniReadValue(after, section, key, kMissing, encoding));
        }
    }
}

void checkWrite(const std::string& before, std::string_view section, std::string_view key, std::string_view value) {
    std::string after = iniWriteValue(before, section, key, value);
    std::string_view s = trim(section);
    std::string_view k = trim(key);
    if (s.empty() || k.empty()) {
        check(after == before);
        return;
    }
    std::string readBack = iniReadValue(after, section, key, kMissing);
    // Names and values the format can hold: no line breaks or zero bytes, names that end
    // where their "]" or "=" is, and a key that does not make its line a section header.
    bool holdable = !holdsLineBreakOrZero(s) && !holdsLineBreakOrZero(k) && !holdsLineBreakOrZero(value) &&
                    endsAtStop(s, ']') && endsAtStop(k, '=') && k.front() != '[';
    if (!holdable) return;
    check(readBack == readBackValue(value));
    checkOthersUnchanged(before, after, {{std::string(s), std::string(k)}});
}

// The merge works in the file's own encoding (code page 936, or UTF-8 with or without its
// mark): template keys read back through that encoding, and every other name reads the same
// in the file's own bytes.
void checkMerge(const std::string& ini) {
    tolvane::fakes::FakeFileSystem files;
    tolvane::settings::GlobalSettings settings(files, u"C:\\Tolvane");
    files.files[settings.configIniPath()] = ini;
    const ConfigWrite result = settings.mergeSettingsTemplate();
    const std::string& merged = files.files[settings.configIniPath()];
    if (result != ConfigWrite::Written) {
        check(merged == ini);  // a merge that cannot be stored leaves the file alone
        return;
    }

    const IniDocument before(ini);
    const IniDocument after(merged);
    const IniDocument templateIni(tolvane::settings::settingsTemplateBytes());
    const IniEncoding encoding = before.encoding();
    check(after.encoding() == encoding || (encoding != IniEncoding::Cp936 && merged == ini));
    std::vector<NamePair> templateKeys;
    for (const auto& section : templateIni.sectionNames()) {
        for (const auto& key : templateIni.sectionKeyNames(section)) {
            if (!key.empty() && key.front() == u';') continue;
            std::u16string was = before.read(section, key);
            check(after.read(section, key) == (was.empty() ? templateIni.read(section, key) : was));
            auto s = encodeIniText(section, encoding);
            auto k = encodeIniText(key, encoding);
            check(s && k);
            templateKeys.emplace_back(*s, *k);
        }
    }
    // The mark, when the file has one, is not part of the first line.
    const std::size_t mark = encoding == IniEncoding::Utf8WithMark ? kUtf8Mark.size() : 0;
    checkOthersUnchanged(std::string_view(ini).substr(mark), std::string_view(merged).substr(mark), templateKeys,
                         encoding);
    (void)settings.loadGlobalLists();
}

std::string stretchedValue(std::string_view value, std::uint8_t options) {
    std::string out(value);
    if (unsigned stretch = options & 0x0F) {
        std::size_t length = kIniValueLimit + stretch - 8;
        if (out.empty()) out = "v";
        while (out.size() < length) out += out;
        out.resize(length);
    }
    switch ((options >> 4) & 3) {
        case 1:
            return "\"" + out + "\"";
        case 2:
            return "'" + out + "'";
        case 3:
            return " \t" + out + "\t ";
        default:
            return out;
    }
}

std::string repeatedFile(std::string_view file, std::uint8_t options) {
    static constexpr std::size_t kCopies[] = {1, 8, 64, 256};
    std::string out;
    std::size_t copies = kCopies[options >> 6];
    out.reserve(file.size() * copies);
    for (std::size_t i = 0; i < copies; ++i) out += file;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::uint8_t options = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string_view fields[3];
    for (auto& field : fields) {
        std::size_t lf = rest.find('\n');
        if (lf == std::string_view::npos) return 0;
        field = rest.substr(0, lf);
        rest.remove_prefix(lf + 1);
    }
    std::string value = stretchedValue(fields[2], options);
    std::string file = repeatedFile(rest, options);

    checkWrite(file, fields[0], fields[1], value);
    // The merge reads and writes the whole file a few dozen times: huge files skip it.
    if (file.size() <= 65536) checkMerge(file);
    (void)tolvane::settings::sectionNames(file);
    (void)tolvane::settings::sectionKeyNames(file, cp936ToUtf16(fields[0]));
    return 0;
}
