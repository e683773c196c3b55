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

TEST_F(PresetTool, ParseErrorNamesCodeOffsetAndLine) {
    write("bad.json", "{\n  \"a\": 1,\n  \"b\" x: 2\n}");
    EXPECT_EQ(run({"parse", file("bad.json")}), kExitFailed);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("parse error -4 (badStructure) at offset 18, line 3:7"), std::string::npos) << err.str();
}

TEST_F(PresetTool, ByteOrderMarkIsNamedAsTheCause) {
    write("bom.json", "\xEF\xBB\xBF{\"a\":1}");
    EXPECT_EQ(run({"parse", file("bom.json")}), kExitFailed);
    EXPECT_NE(err.str().find("-6 (badToken) at offset 0, line 1:1"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("byte-order mark"), std::string::npos);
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

TEST_F(PresetTool, SetPrintsWithoutWritingUnlessAsked) {
    std::string before = read("config.json");
    EXPECT_EQ(run({"set", file("config.json"), "w", "int", "-8"}), kExitOk) << err.str();
    EXPECT_NE(out.str().find("\"w\":-8"), std::string::npos);
    EXPECT_EQ(read("config.json"), before);
    EXPECT_EQ(run({"set", file("config.json"), "items.\xF0\x9F\x98\x80.tip", "text", "\xF0\x9F\x8E\x89", "--write"}),
              kExitOk);
    std::string after = read("config.json");
    EXPECT_EQ(after + "\n", out.str());
    EXPECT_NE(after.find("\"tip\":\"\xF0\x9F\x8E\x89\""), std::string::npos);
    EXPECT_NE(after.find("\"size\":1.50"), std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
    }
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
