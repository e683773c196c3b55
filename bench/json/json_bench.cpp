// Parses preset-shaped documents with this engine, RapidJSON and nlohmann/json,
// reads 600 item paths and writes the document back; prints medians and ratios.
// With --workload it runs a fixed amount of this engine's work and times nothing, for
// counting instructions: valgrind --tool=callgrind, then callgrind_annotate --inclusive=yes
// and read the work* functions' counts.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "core/json/json_document.hpp"
#include "core/json/json_path.hpp"
#include "core/text/encoding.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Median seconds of `runs` calls of `work`.
double median(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Median seconds of each of `works`, run in turns (one call of each per round), so
// that a shared machine slowing down for a while weighs on all of them alike. The
// order is shuffled every round: a work finds the caches and the heap as the one
// before it left them (a heavy parser's freed blocks are tidied up by the heap on
// the next large allocation, charging whoever runs next), so every work must
// follow every other equally often.
std::vector<double> mediansInTurns(int rounds, const std::vector<std::function<void()>>& works) {
    std::vector<std::vector<double>> times(works.size());
    std::vector<std::size_t> order(works.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::mt19937 shuffler(12345);
    for (int r = 0; r < rounds; ++r) {
        std::shuffle(order.begin(), order.end(), shuffler);
        for (std::size_t w : order) {
            auto start = Clock::now();
            works[w]();
            times[w].push_back(std::chrono::duration<double>(Clock::now() - start).count());
        }
    }
    std::vector<double> medians;
    for (auto& t : times) {
        std::sort(t.begin(), t.end());
        medians.push_back(t[t.size() / 2]);
    }
    return medians;
}

// A preset document: groups of items with tip, icon, click, rclick and sound,
// CR LF line ends, tabs, some non-ASCII text and numbers written as 1.50.
std::string presetDocument(int groups, int items, bool allStrings) {
    std::string s =
        "{\r\n\t\"enable\": true,\r\n\t\"icon_w\": 16,\r\n\t\"icon_h\": 16,\r\n\t\"menu_h\": 24,\r\n"
        "\t\"opacity\": 230,\r\n\t\"scale\": 1.50,\r\n\t\"window\": {\"w\": 320, \"h\": 640, \"x\": 10, "
        "\"y\": 20},\r\n\t\"offsetX\": \"{left}+{width}-8\",\r\n\t\"items\": {\r\n";
    for (int g = 0; g < groups; ++g) {
        std::string group = "\xe5\xb7\xa5\xe5\x85\xb7 group " + std::to_string(g);
        s += "\t\t\"" + group + "\": {\r\n\t\t\t\"tip\": \"Tools for \xe7\xbc\x96\xe8\xbe\x91 number " +
             std::to_string(g) + "\",\r\n\t\t\t\"icon\": \"icons/group" + std::to_string(g) +
             ".png\",\r\n\t\t\t\"selected\": false,\r\n\t\t\t\"items\": {\r\n";
        for (int i = 0; i < items; ++i) {
            s += "\t\t\t\t\"Item " + std::to_string(i) + "\": {\r\n";
            s += "\t\t\t\t\t\"tip\": \"Thing " + std::to_string(i) + " \xe5\xbf\xab\",\r\n";
            s += "\t\t\t\t\t\"click\": \"key||^+{F" + std::to_string(i % 12 + 1) + "}\",\r\n";
            if (allStrings || i % 2 == 0) {
                s += "\t\t\t\t\t\"icon\": \"ico/i" + std::to_string(i) + ".png\",\r\n";
                s += "\t\t\t\t\t\"rclick\": \"run||np.exe {pid}\",\r\n";
                s += "\t\t\t\t\t\"sound\": \"snd/c" + std::to_string(i % 3) + ".mp3\",\r\n";
            }
            s += i % 3 == 0 ? "\t\t\t\t\t\"weight\": 1.50\r\n\t\t\t\t}"
                            : "\t\t\t\t\t\"order\": " + std::to_string(i) + "\r\n\t\t\t\t}";
            s += i + 1 < items ? ",\r\n" : "\r\n";
        }
        s += "\t\t\t}\r\n\t\t}";
        s += g + 1 < groups ? ",\r\n" : "\r\n";
    }
    s += "\t}\r\n}\r\n";
    return s;
}

struct Figures {
    double seconds;
    std::string name;
};

void printParse(const std::string& title, std::size_t bytes, const std::vector<Figures>& figures) {
    std::printf("\n%s (%zu bytes)\n", title.c_str(), bytes);
    const double ours = figures.front().seconds;
    for (const auto& f : figures) {
        std::printf("  %-44s %9.1f us  %7.1f MB/s  this engine is %.2fx its speed\n", f.name.c_str(), f.seconds * 1e6,
                    bytes / f.seconds / 1e6, f.seconds / ours);
    }
}

volatile std::size_t sink;

void benchParse(const std::string& title, const std::string& input, int runs) {
    const std::vector<std::string> names = {
        "tolvane (UTF-8 -> UTF-16 -> loadTextW)", "  of which utf8ToUtf16", "RapidJSON DOM (UTF-8)",
        "RapidJSON UTF-16 DOM from UTF-8",        "nlohmann::json",         "nlohmann::ordered_json"};
    std::vector<double> seconds =
        mediansInTurns(runs, {[&] {
                                  std::u16string units = tolvane::text::utf8ToUtf16(input);
                                  tolvane::json::JsonDocument doc;
                                  doc.loadTextW(units);
                                  sink = doc.countOfW();
                              },
                              [&] {
                                  std::u16string units = tolvane::text::utf8ToUtf16(input);
                                  sink = units.size();
                              },
                              [&] {
                                  rapidjson::Document d;
                                  d.Parse(input.c_str(), input.size());
                                  sink = d.MemberCount();
                              },
                              [&] {
                                  rapidjson::GenericDocument<rapidjson::UTF16<>> d;
                                  d.Parse<rapidjson::kParseDefaultFlags, rapidjson::UTF8<>>(input.c_str());
                                  sink = d.MemberCount();
                              },
                              [&] { sink = nlohmann::json::parse(input).size(); },
                              [&] { sink = nlohmann::ordered_json::parse(input).size(); }});
    std::vector<Figures> figures;
    for (std::size_t k = 0; k < names.size(); ++k) figures.push_back({seconds[k], names[k]});
    printParse(title, input.size(), figures);
}

// The path reads of the benchmark: items.GROUP.items.ITEM.click for every item.
std::vector<std::u16string> clickPaths(const tolvane::json::JsonDocument& doc) {
    std::vector<std::u16string> paths;
    std::vector<std::u16string> groups;
    doc.memberNamesW(u"items", groups);
    for (const auto& g : groups) {
        std::vector<std::u16string> items;
        doc.memberNamesW(u"items." + g + u".items", items);
        for (const auto& i : items) paths.push_back(u"items." + g + u".items." + i + u".click");
    }
    return paths;
}

[[gnu::noinline]] void workParse(const std::u16string& units, int times) {
    for (int k = 0; k < times; ++k) {
        tolvane::json::JsonDocument doc;
        doc.loadTextW(units);
        sink = doc.countOfW();
    }
}

[[gnu::noinline]] void workReads(const tolvane::json::JsonDocument& doc, const std::vector<std::u16string>& paths,
                                 int times) {
    for (int k = 0; k < times; ++k) {
        std::size_t total = 0;
        for (const auto& p : paths) total += doc.getTextW(p).size();
        sink = total;
    }
}

[[gnu::noinline]] void workWrites(const tolvane::json::JsonDocument& doc, int times) {
    for (int k = 0; k < times; ++k) sink = doc.toTextW().size();
}

// A fixed amount of work: each part is a function of its own, so an instruction
// counter can tell them apart.
void runWorkload(const std::string& small, const std::string& medium) {
    const std::u16string smallUnits = tolvane::text::utf8ToUtf16(small);
    const std::u16string mediumUnits = tolvane::text::utf8ToUtf16(medium);
    workParse(smallUnits, 50);
    workParse(mediumUnits, 20);
    tolvane::json::JsonDocument doc;
    doc.loadTextW(mediumUnits);
    workReads(doc, clickPaths(doc), 20);
    workWrites(doc, 20);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string small = presetDocument(10, 18, false);
    const std::string medium = presetDocument(20, 30, true);
    if (argc > 1 && std::string_view(argv[1]) == "--workload") {
        runWorkload(small, medium);
        return 0;
    }
    const std::string large = presetDocument(900, 30, true);
    benchParse("Parse, 30 KB preset", small, 301);
    benchParse("Parse, 110 KB preset (20 groups x 30 items)", medium, 101);
    benchParse("Parse, 5 MB preset", large, 9);

    // 600 path reads items.GROUP.items.ITEM.click on the 110 KB document.
    tolvane::json::JsonDocument doc;
    doc.loadTextW(tolvane::text::utf8ToUtf16(medium));
    std::vector<std::u16string> paths = clickPaths(doc);
    std::vector<std::pair<std::string, std::string>> names;
    std::vector<std::u16string> groups;
    doc.memberNamesW(u"items", groups);
    for (const auto& g : groups) {
        std::vector<std::u16string> items;
        doc.memberNamesW(u"items." + g + u".items", items);
        for (const auto& i : items) names.emplace_back(tolvane::text::utf16ToUtf8(g), tolvane::text::utf16ToUtf8(i));
    }
    rapidjson::Document rj;
    rj.Parse(medium.c_str());
    nlohmann::json nj = nlohmann::json::parse(medium);
    nlohmann::ordered_json oj = nlohmann::ordered_json::parse(medium);
    std::printf("\n%zu path reads items.GROUP.items.ITEM.click (110 KB document)\n", paths.size());
    std::vector<double> reads =
        mediansInTurns(1001, {[&] {
                                  std::size_t total = 0;
                                  for (const auto& p : paths) total += doc.getTextW(p).size();
                                  sink = total;
                              },
                              [&] {
                                  std::size_t total = 0;
                                  for (const auto& p : paths) total += doc.kindOfW(p) == tolvane::json::JsonKind::text;
                                  sink = total;
                              },
                              [&] {
                                  std::size_t total = 0;
                                  for (const auto& [g, i] : names)
                                      total += rj["items"][g.c_str()]["items"][i.c_str()]["click"].GetStringLength();
                                  sink = total;
                              },
                              [&] {
                                  std::size_t total = 0;
                                  for (const auto& [g, i] : names)
                                      total += nj["items"][g]["items"][i]["click"].get_ref<const std::string&>().size();
                                  sink = total;
                              }});
    double getText = reads[0], resolve = reads[1], rapid = reads[2], nloh = reads[3];
    double ordered = median(101, [&] {
        std::size_t total = 0;
        for (const auto& [g, i] : names)
            total += oj["items"][g]["items"][i]["click"].get_ref<const std::string&>().size();
        sink = total;
    });
    std::printf("  %-44s %9.1f us\n", "tolvane getTextW (copies the text)", getText * 1e6);
    std::printf("  %-44s %9.1f us\n", "tolvane kindOfW (resolves only)", resolve * 1e6);
    std::printf("  %-44s %9.1f us  (%.2fx tolvane getTextW)\n", "RapidJSON (linear member scan)", rapid * 1e6,
                rapid / getText);
    std::printf("  %-44s %9.1f us  (%.2fx)\n", "nlohmann::json (std::map)", nloh * 1e6, nloh / getText);
    std::printf("  %-44s %9.1f us  (%.2fx)\n", "nlohmann::ordered_json (linear scan)", ordered * 1e6,
                ordered / getText);

    std::printf("\nSerialise the 110 KB document (compact)\n");
    std::vector<double> writes = mediansInTurns(
        301, {[&] { sink = doc.toTextW().size(); }, [&] { sink = tolvane::text::utf16ToUtf8(doc.toTextW()).size(); },
              [&] {
                  rapidjson::StringBuffer buffer;
                  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
                  rj.Accept(writer);
                  sink = buffer.GetSize();
              },
              [&] { sink = nj.dump().size(); }});
    double ours = writes[0], oursUtf8 = writes[1], rapidWrite = writes[2], nlohWrite = writes[3];
    std::printf("  %-44s %9.1f us\n", "tolvane toTextW", ours * 1e6);
    std::printf("  %-44s %9.1f us\n", "tolvane toTextW + utf16ToUtf8 (file bytes)", oursUtf8 * 1e6);
    std::printf("  %-44s %9.1f us  (%.2fx tolvane toTextW)\n", "RapidJSON Writer", rapidWrite * 1e6, rapidWrite / ours);
    std::printf("  %-44s %9.1f us  (%.2fx)\n", "nlohmann::json dump", nlohWrite * 1e6, nlohWrite / ours);
    return 0;
}
