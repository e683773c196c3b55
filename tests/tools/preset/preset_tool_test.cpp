#include "tools/preset/preset_tool.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tolvane::tools {
namespace {

class PresetTool : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tolvane_preset_tool_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(dir);
        write("config.json",
              "{\r\n\t\"items\": {\"\xF0\x9F\x98\x80\": {\"tip\": \"t\xC3\xA9\", \"click\": \"run||a\"}, "
              "\"b\": {}},\r\n\t\"size\": 1.50, 'w': 7, \"on\": true\r\n}\r\n");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::string file(const std::string& name) { return (dir / name).string(); }

    int run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return runPresetTool(args, out, err);
    }

    std::filesystem::path dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(PresetTool, ParsePrintsCompactOrPretty) {
    EXPECT_EQ(run({"parse", file("config.json")}), kExitOk);
    EXPECT_EQ(out.str(),
              "{\"items\":{\"\xF0\x9F\x98\x80\":{\"tip\":\"t\xC3\xA9\",\"click\":\"run||a\"},\"b\":{}},"
              "\"size\":1.50,\"w\":7,\"on\":true}\n");
    EXPECT_EQ(run({"parse", file("config.json"), "--pretty"}), kExitOk);
    EXPECT_TRUE(out.str().starts_with("{\r\n\t\"items\":{\r\n\t\t\"")) << out.str();
}

TEST_F(PresetTool, ParseErrorNamesCodeOffsetLineAndWhatWasExpected) {
    write("bad.json", "{\n  \"a\": 1,\n  \"b\" x: 2\n}");
    EXPECT_EQ(run({"parse", file("bad.json")}), kExitFailed);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "tolvane-preset: " + file("bad.json") +
                             ": parse error -4 (badStructure) at offset 18, line 3:7: expected \":\" after the member "
                             "name\n");
    write("comment.json", "{\n  \"a\": 1, // one\n  \"b\": 2\n}");
    EXPECT_EQ(run({"get", file("comment.json"), "a", "int"}), kExitFailed);
    EXPECT_NE(err.str().find(": line 2:11 holds a \"//\" comment, which a JSON document cannot hold\n"),
              std::string::npos)
        << err.str();
}

// The preset reader skips a byte-order mark, so every command reads such a file, with a note.
TEST_F(PresetTool, ByteOrderMarkIsSkippedWithANote) {
    write("bom.json", "\xEF\xBB\xBF{\"a\":1}");
    EXPECT_EQ(run({"parse", file("bom.json")}), kExitOk);
    EXPECT_EQ(out.str(), "{\"a\":1}\n");
    EXPECT_EQ(err.str(), "tolvane-preset: " + file("bom.json") +
                             ": note: the file starts with a UTF-8 byte-order mark; it is skipped, as the bar skips "
                             "it\n");
    EXPECT_EQ(run({"get", file("bom.json"), "a", "int"}), kExitOk);
    EXPECT_EQ(out.str(), "1\n");
}

TEST_F(PresetTool, HelpShowsEveryCommandWithAnExample) {
    for (const char* asked : {"help", "--help", "-h"}) {
        EXPECT_EQ(run({asked}), kExitOk);
        for (const char* command : {"parse", "get", "set", "eval", "offset", "match", "check"}) {
            EXPECT_NE(out.str().find(std::string("\n  tolvane-preset ") + command + " "), std::string::npos) << command;
            EXPECT_NE(out.str().find(std::string("example: tolvane-preset ") + command + " "), std::string::npos)
                << command;
        }
        EXPECT_EQ(err.str(), "");
    }
}

TEST_F(PresetTool, CommandHelp) {
    EXPECT_EQ(run({"offset", "--help"}), kExitOk);
    std::string help = out.str();
    EXPECT_TRUE(help.starts_with("usage: tolvane-preset offset x|y EXPR POS SIZE BARSIZE\n")) << help;
    EXPECT_NE(help.find("\nexample: tolvane-preset offset x \"x+mw\" -8 1936 120\n"), std::string::npos) << help;
    EXPECT_EQ(run({"help", "offset"}), kExitOk);
    EXPECT_EQ(out.str(), help);
    EXPECT_EQ(run({"help", "frob"}), kExitUsage);
    EXPECT_NE(err.str().find("no help for \"frob\""), std::string::npos);
    // Elsewhere "--help" is an argument like any other.
    EXPECT_EQ(run({"set", file("config.json"), "w", "text", "--help"}), kExitOk);
    EXPECT_NE(out.str().find("\"w\":\"--help\""), std::string::npos);
}

TEST_F(PresetTool, CommandAndFileErrors) {
    EXPECT_EQ(run({"frobnicate"}), kExitUsage);
    EXPECT_NE(err.str().find("unknown command \"frobnicate\""), std::string::npos);
    EXPECT_EQ(run({}), kExitUsage);
    EXPECT_EQ(run({"parse", file("missing.json")}), kExitFailed);
    EXPECT_NE(err.str().find("no such file"), std::string::npos);
    EXPECT_EQ(run({"get", file("config.json"), "w", "float"}), kExitUsage);
    EXPECT_EQ(run({"parse"}), kExitUsage);
}

struct GetCase {
    const char* path;
    const char* as;
    const char* printed;
};

class PresetToolGet : public PresetTool, public testing::WithParamInterface<GetCase> {};

TEST_P(PresetToolGet, PrintsTheReading) {
    EXPECT_EQ(run({"get", file("config.json"), GetParam().path, GetParam().as}), kExitOk) << err.str();
    EXPECT_EQ(out.str(), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(Readings, PresetToolGet,
                         testing::Values(GetCase{"items.\xF0\x9F\x98\x80.tip", "text", "t\xC3\xA9\n"},
                                         GetCase{"size", "text", "1.50\n"}, GetCase{"size", "int", "1\n"},
                                         GetCase{"w", "int64", "7\n"}, GetCase{"size", "real", "1.5\n"},
                                         GetCase{"on", "bool", "true\n"}, GetCase{"items", "kind", "object\n"},
                                         GetCase{"nope", "kind", "missing\n"}, GetCase{"items", "count", "2\n"},
                                         GetCase{"size", "literal", "1.50\n"}, GetCase{"items.b", "has", "true\n"},
                                         GetCase{"items.c", "has", "false\n"},
                                         GetCase{"items", "members", "\xF0\x9F\x98\x80\nb\n"},
                                         GetCase{"missing.path", "text", "\n"}));

// A missing member prints what the bar reads for it, and says on standard error that it is missing.
TEST_F(PresetTool, GetOfAMissingMemberSaysSo) {
    EXPECT_EQ(run({"get", file("config.json"), "window.w", "int"}), kExitOk);
    EXPECT_EQ(out.str(), "0\n");
    EXPECT_EQ(err.str(), "tolvane-preset: " + file("config.json") +
                             " has no member \"window.w\"; printed the reader's "
                             "default\n");
    for (const char* as : {"kind", "has"}) {
        EXPECT_EQ(run({"get", file("config.json"), "window.w", as}), kExitOk);
        EXPECT_EQ(err.str(), "") << as;
    }
    EXPECT_EQ(run({"get", file("config.json"), "w", "int"}), kExitOk);
    EXPECT_EQ(err.str(), "");
}

TEST_F(PresetTool, SetPrintsWithoutWritingUnlessAsked) {
    std::string before = read("config.json");
    EXPECT_EQ(run({"set", file("config.json"), "w", "int", "-8"}), kExitOk) << err.str();
    EXPECT_NE(out.str().find("\"w\":-8"), std::string::npos);
    EXPECT_EQ(read("config.json"), before);
}

// --write saves as the bar saves a preset: indented, UTF-8 without a byte-order mark, escapes
// decoded as the bar decodes them; and prints nothing.
TEST_F(PresetTool, SetWriteSavesAsTheBarSaves) {
    write("config.json", "\xEF\xBB\xBF{\"tip\": \"\\u4e2d\\\\n\", \"size\": 1.50}");
    EXPECT_EQ(run({"set", file("config.json"), "items.\xF0\x9F\x98\x80.tip", "text", "\xF0\x9F\x8E\x89", "--write"}),
              kExitOk)
        << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(
        read("config.json"),
        "{\r\n\t\"tip\":\"\xE4\xB8\xAD\\\\n\",\r\n\t\"size\":1.50,\r\n\t\"items\":{\r\n\t\t\"\xF0\x9F\x98\x80\":{\r\n"
        "\t\t\t\"tip\":\"\xF0\x9F\x8E\x89\"\r\n\t\t}\r\n\t}\r\n}");
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
    }
}

// An index one past the end appends; further on, set refuses rather than pad the list with nulls.
TEST_F(PresetTool, SetPadsNoListWithNulls) {
    write("list.json", "{\"a\": [1, 2], \"o\": {}}");
    std::string before = read("list.json");
    for (const char* path : {"a[3]", "b[1]", "o[1]", "a[1].x[2]", "c.d[5]"}) {
        EXPECT_EQ(run({"set", file("list.json"), path, "int", "9", "--write"}), kExitFailed) << path;
        EXPECT_NE(err.str().find("is more than one past the end of its list"), std::string::npos) << err.str();
        EXPECT_EQ(read("list.json"), before) << path;
    }
    EXPECT_EQ(run({"set", file("list.json"), "a[2]", "int", "3"}), kExitOk);
    EXPECT_EQ(out.str(), "{\"a\":[1,2,3],\"o\":{}}\n");
    EXPECT_EQ(run({"set", file("list.json"), "b[0]", "int", "3"}), kExitOk);
    EXPECT_EQ(out.str(), "{\"a\":[1,2],\"o\":{},\"b\":[3]}\n");
}

struct SetCase {
    std::vector<std::string> tail;  // PATH KIND [VALUE]
    int exit;
    const char* printedPart;
};

class PresetToolSet : public PresetTool, public testing::WithParamInterface<SetCase> {};

TEST_P(PresetToolSet, ValuesAndErrors) {
    std::vector<std::string> args{"set", file("config.json")};
    args.insert(args.end(), GetParam().tail.begin(), GetParam().tail.end());
    EXPECT_EQ(run(args), GetParam().exit) << err.str();
    EXPECT_NE((out.str() + err.str()).find(GetParam().printedPart), std::string::npos) << out.str() << err.str();
}

INSTANTIATE_TEST_SUITE_P(Kinds, PresetToolSet,
                         testing::Values(SetCase{{"window.w", "int", "640"}, kExitOk, "\"window\":{\"w\":640}"},
                                         SetCase{{"big", "int64", "9000000000"}, kExitOk, "\"big\":9000000000"},
                                         SetCase{{"r", "real", "0.25"}, kExitOk, "\"r\":0.25"},
                                         SetCase{{"on", "bool", "false"}, kExitOk, "\"on\":false"},
                                         SetCase{{"w", "null"}, kExitOk, "\"w\":null"},
                                         SetCase{{"w", "int", "12px"}, kExitUsage, "not a valid int value"},
                                         SetCase{{"w", "int", "9999999999"}, kExitUsage, "not a valid int value"},
                                         SetCase{{"w", "real", "nan"}, kExitUsage, "not a valid real value"},
                                         SetCase{{"w", "bool", "yes"}, kExitUsage, "not a valid bool value"},
                                         SetCase{{"w", "colour", "red"}, kExitUsage, "unknown kind"},
                                         SetCase{{"w", "int"}, kExitUsage, "usage"},
                                         SetCase{{"a[-1]", "int", "1"}, kExitFailed, "cannot be made"}));

}  // namespace
}  // namespace tolvane::tools
