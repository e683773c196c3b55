#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/json/json_document.hpp"
#include "core/text/encoding.hpp"

namespace tolvane::json {
namespace {

// Files named y_*.json must parse, n_*.json must fail; read as UTF-8 through the W forms,
// with the same outcome whether members of the usual form take the shortcut or not.
TEST(Conformance, DataFilesParseAsTheirNameSays) {
    std::filesystem::path dir(TOLVANE_JSON_TEST_DATA);
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json" || name.size() < 2 || name[1] != '_') continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        JsonDocument doc;
        ParseOutcome outcome;
        bool parsed = doc.loadTextW(text::utf8ToUtf16(bytes), {}, &outcome);
        if (name[0] == 'y') {
            EXPECT_TRUE(parsed) << name << " failed with " << parseErrorName(outcome.code) << " at "
                                << outcome.position;
            JsonDocument again;
            EXPECT_TRUE(again.loadTextW(doc.toTextW())) << name;
            EXPECT_TRUE(sameContent(doc, again)) << name;
        } else {
            EXPECT_FALSE(parsed) << name;
            EXPECT_EQ(doc.countOf(), 0) << name;
        }
        JsonDocument general;
        ParseOutcome generalOutcome;
        ParseOptions generalOnly;
        generalOnly.fastMembers = false;
        general.loadTextW(text::utf8ToUtf16(bytes), generalOnly, &generalOutcome);
        EXPECT_EQ(generalOutcome.code, outcome.code) << name << ": the general scan differs";
        EXPECT_EQ(generalOutcome.position, outcome.position) << name << ": the general scan differs";
        EXPECT_EQ(general.toTextW(), doc.toTextW()) << name << ": the general scan differs";
        ++seen;
    }
    EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace tolvane::json
