#include "core/settings/ini_document.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "core/settings/global_settings.hpp"
#include "core/settings/settings_keys.hpp"
#include "core/text/encoding.hpp"
#include "fakes/fake_file_system.hpp"

namespace tolvane::settings {
namespace {

using text::utf16ToCp936;
using text::utf16ToUtf8;

const std::string kMark(kUtf8Mark);

struct DetectCase {
    const char* name;
    std::string bytes;
    IniEncoding expected;
};

class IniEncodingDetection : public testing::TestWithParam<DetectCase> {};

TEST_P(IniEncodingDetection, TellsTheEncodingFromTheBytes) {
    EXPECT_EQ(detectIniEncoding(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniEncodingDetection,
    testing::Values(DetectCase{"ascii_reads_as_cp936", "[a]\r\nb=c\r\n", IniEncoding::Cp936},
                    DetectCase{"empty", "", IniEncoding::Cp936},
                    DetectCase{"cp936_chinese", utf16ToCp936(u"[配置]\r\n黑名单应用=画图.exe\r\n"), IniEncoding::Cp936},
                    DetectCase{"utf8_chinese", utf16ToUtf8(u"[配置]\r\n黑名单应用=画图.exe\r\n"), IniEncoding::Utf8},
                    DetectCase{"mark", kMark + "[a]\r\n", IniEncoding::Utf8WithMark},
                    DetectCase{"mark_alone", kMark, IniEncoding::Utf8WithMark},
                    DetectCase{"overlong_slash", "a=\xC0\xAF", IniEncoding::Cp936},
                    DetectCase{"surrogate", "a=\xED\xA0\x80", IniEncoding::Cp936},
                    DetectCase{"past_the_last_code_point", "a=\xF4\x90\x80\x80", IniEncoding::Cp936},
                    DetectCase{"cut_short", "a=\xE4\xB8", IniEncoding::Cp936},
                    DetectCase{"four_bytes", "a=\xF0\x9F\x98\x80", IniEncoding::Utf8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniDocumentTest, UnderTheMarkTheFirstSectionIsFoundAndTheMarkStays) {
    IniDocument ini(kMark + utf16ToUtf8(u"[配置]\r\n黑名单应用=画图.exe\r\n"));
    EXPECT_EQ(ini.read(keys::kSettingsSection, keys::kBlacklist), u"画图.exe");
    EXPECT_EQ(ini.sectionNames(), (TextList{u"配置"}));
    ASSERT_TRUE(ini.write(keys::kSettingsSection, keys::kMiniMode, u"1"));
    EXPECT_EQ(ini.bytes(), kMark + utf16ToUtf8(u"[配置]\r\n黑名单应用=画图.exe\r\n迷你模式=1\r\n"));
}

TEST(IniDocumentTest, UtfEightNamesMatchLikeTheProfileFunctions) {
    // In code page 936 terms the last byte of "中" would pair with the "A" after it, which
    // would then no longer match without regard to case.
    IniDocument ini(utf16ToUtf8(u"[特定应用]\r\n中A.exe=中\r\n中=x=y\r\n"));
    EXPECT_EQ(ini.read(u"特定应用", u"中a.EXE"), u"中");
    EXPECT_EQ(ini.read(u"特定应用", u"中"), u"x=y");
    EXPECT_EQ(ini.read(u"特定应用", u"메모장.exe", u"none"), u"none");
    // The scan takes a value's own "=" for a key's end, as it does in code page 936.
    EXPECT_EQ(ini.sectionKeyNames(u"特定应用"), (TextList{u"中A.exe", u"中", u"x"}));
}

TEST(IniDocumentTest, ANameCodePage936LacksMovesTheFileToUtfEightWithAMark) {
    const std::u16string text = u"[配置]\r\n; 注释\r\n黑名单应用=画图.exe\r\n";
    IniDocument ini(utf16ToCp936(text));
    ASSERT_TRUE(ini.write(keys::kAppPresetSection, u"메모장.exe", u"메모장"));
    EXPECT_EQ(ini.encoding(), IniEncoding::Utf8WithMark);
    EXPECT_EQ(ini.bytes(), kMark + utf16ToUtf8(text + u"[特定应用]\r\n메모장.exe=메모장\r\n"));
}

TEST(IniDocumentTest, ACodePage936FileWithBytesThatDecodeToNothingIsNotMoved) {
    const std::string bytes = utf16ToCp936(u"[配置]\r\n封面=") + "\xFF\r\n";
    IniDocument ini(bytes);
    EXPECT_FALSE(ini.write(keys::kSettingsSection, keys::kBlacklist, u"메모장.exe"));
    EXPECT_EQ(ini.bytes(), bytes);
    // What the code page holds is still written, and the odd byte stays as it was.
    EXPECT_TRUE(ini.write(keys::kSettingsSection, keys::kBlacklist, u"画图.exe"));
    EXPECT_EQ(ini.bytes(), bytes + utf16ToCp936(u"黑名单应用=画图.exe\r\n"));
}

TEST(IniDocumentTest, RemoveTakesEveryLineOfTheKeyInItsSection) {
    IniDocument ini(
        utf16ToUtf8(u"[特定应用]\r\nwordpad.exe=wordpad\r\nWORDPAD.EXE=x\r\n画图.exe=画图\r\n"
                    u"[其他]\r\nwordpad.exe=keep\r\n"));
    EXPECT_TRUE(ini.remove(u"特定应用", u"wordpad.exe"));
    EXPECT_EQ(ini.bytes(), utf16ToUtf8(u"[特定应用]\r\n画图.exe=画图\r\n[其他]\r\nwordpad.exe=keep\r\n"));
    EXPECT_FALSE(ini.remove(u"特定应用", u"wordpad.exe"));
}

TEST(IniDocumentTest, AppsMappedToAPresetIgnoreCaseAndComments) {
    IniDocument ini(kMark + utf16ToUtf8(u"[特定应用]\r\n; x=写字板\r\nwordpad.exe=WordPad\r\n写字板.exe=wordpad\r\n"
                                        u"notepad.exe=notepad\r\n"));
    EXPECT_EQ(appsMappedTo(ini, u"wordpad"), (TextList{u"wordpad.exe", u"写字板.exe"}));
}

// config.ini in each encoding it may be found in, changed by each writer: the file stays
// in its encoding (or moves to UTF-8 with a mark for a name code page 936 lacks), is valid
// in it, and holds every section and entry once.
struct FileCase {
    const char* name;
    std::function<std::string(std::u16string_view)> encode;
    IniEncoding encoding;
};

struct WriterCase {
    const char* name;
    std::function<ConfigWrite(GlobalSettings&)> write;
    bool needsUnicode;                 // writes a name code page 936 lacks
    std::vector<std::u16string> once;  // texts the file holds exactly once afterwards
    std::vector<std::u16string> gone;  // texts no longer in it
};

std::u16string decodedFile(const std::string& bytes) {
    IniEncoding encoding = detectIniEncoding(bytes);
    std::string_view body = bytes;
    if (encoding == IniEncoding::Utf8WithMark) body.remove_prefix(kUtf8Mark.size());
    return decodeIniText(body, encoding);
}

bool validIn(const std::string& bytes, IniEncoding encoding) {
    if (encoding == IniEncoding::Cp936) {
        const std::u16string text = text::cp936ToUtf16(bytes);
        return text.find(text::kReplacementChar) == std::u16string::npos && utf16ToCp936(text) == bytes;
    }
    std::string_view body = bytes;
    if (encoding == IniEncoding::Utf8WithMark) {
        if (!body.starts_with(kUtf8Mark)) return false;
        body.remove_prefix(kUtf8Mark.size());
    }
    return isValidUtf8(body) && !body.starts_with(kUtf8Mark);
}

std::size_t occurrences(std::u16string_view text, std::u16string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::u16string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(ConfigIniEncodingsTest, EveryWriterKeepsTheFileWholeInItsEncoding) {
    const std::u16string userFile =
        u"[配置]\r\n; 我的列表\r\n黑名单应用=explorer.exe||画图.exe\r\n白名单应用=sai2.exe\r\n"
        u"[特定应用]\r\nnotepad.exe=notepad\r\n";
    const std::u16string asciiFile = u"[misc]\r\nkey=value\r\n";
    const std::vector<FileCase> files{
        {"cp936", [](std::u16string_view t) { return utf16ToCp936(t); }, IniEncoding::Cp936},
        {"utf8_with_mark", [](std::u16string_view t) { return kMark + utf16ToUtf8(t); }, IniEncoding::Utf8WithMark},
        {"utf8", [](std::u16string_view t) { return utf16ToUtf8(t); }, IniEncoding::Utf8},
        {"ascii_only", [](std::u16string_view t) { return utf16ToCp936(t); }, IniEncoding::Cp936},
    };
    const std::vector<WriterCase> writers{
        {"exclusion_added",
         [](GlobalSettings& s) {
             TextList list;
             return s.applyExclusion(list, u"mspaint.exe", true);
         },
         false,
         {u"[配置]", u"mspaint.exe", u"黑名单应用="},
         {}},
        {"exclusion_of_a_korean_name",
         [](GlobalSettings& s) {
             TextList list;
             return s.applyExclusion(list, u"메모장.exe", true);
         },
         true,
         {u"[配置]", u"메모장.exe", u"黑名单应用="},
         {u"?"}},
        {"exclusion_removed",
         [](GlobalSettings& s) {
             TextList list;
             return s.applyExclusion(list, u"explorer.exe", false);
         },
         false,
         {},
         {u"explorer.exe"}},
        {"app_preset_mapping",
         [](GlobalSettings& s) { return s.write(keys::kAppPresetSection, u"写字板.exe", u"写字板"); },
         false,
         {u"[特定应用]", u"写字板.exe=写字板"},
         {}},
        {"app_preset_mapping_of_a_korean_name",
         [](GlobalSettings& s) { return s.write(keys::kAppPresetSection, u"메모장.exe", u"메모장"); },
         true,
         {u"[特定应用]", u"메모장.exe=메모장"},
         {u"?"}},
        {"template_merge",
         [](GlobalSettings& s) { return s.mergeSettingsTemplate(); },
         false,
         {u"[配置]", u"[特定应用]", u"显示托盘=1", u"notepad.exe=notepad", u"封面=./mini.png"},
         {}},
        {"settings_write",
         [](GlobalSettings& s) { return s.write(keys::kSettingsSection, keys::kMiniMode, u"1"); },
         false,
         {u"[配置]", u"迷你模式=1"},
         {}},
    };
    for (const FileCase& file : files) {
        const bool ascii = std::string_view(file.name) == "ascii_only";
        const std::u16string original = ascii ? asciiFile : userFile;
        for (const WriterCase& writer : writers) {
            SCOPED_TRACE(std::string(file.name) + " / " + writer.name);
            fakes::FakeFileSystem fs;
            GlobalSettings settings(fs, u"C:\\Tolvane");
            fs.files[settings.configIniPath()] = file.encode(original);

            ASSERT_EQ(writer.write(settings), ConfigWrite::Written);

            const std::string& bytes = fs.files[settings.configIniPath()];
            const IniEncoding expected =
                writer.needsUnicode && file.encoding == IniEncoding::Cp936 ? IniEncoding::Utf8WithMark : file.encoding;
            EXPECT_EQ(detectIniEncoding(bytes), expected);
            EXPECT_TRUE(validIn(bytes, expected));
            const std::u16string text = decodedFile(bytes);
            // What the user had is still there once, apart from what the writer took out.
            std::vector<std::u16string> kept = writer.once;
            if (ascii) {
                kept.push_back(u"key=value");
            } else {
                for (const char16_t* entry : {u"; 我的列表", u"画图.exe", u"白名单应用=sai2.exe", u"[配置]"})
                    kept.push_back(entry);
            }
            for (const std::u16string& entry : kept) {
                if (std::find(writer.gone.begin(), writer.gone.end(), entry) != writer.gone.end()) continue;
                EXPECT_EQ(occurrences(text, entry), 1u) << text::utf16ToUtf8(entry);
            }
            for (const std::u16string& entry : writer.gone)
                EXPECT_EQ(occurrences(text, entry), 0u) << text::utf16ToUtf8(entry);
        }
    }
}

}  // namespace
}  // namespace tolvane::settings
