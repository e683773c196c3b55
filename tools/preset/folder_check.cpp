// The folder-wide part of the preset checks: every document in turn, then what only the
// whole folder shows.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "core/presets/preset_names.hpp"
#include "core/text/encoding.hpp"
#include "tools/preset/app_map_note.hpp"
#include "tools/preset/preset_check.hpp"
#include "tools/preset/tool_files.hpp"
#include "tools/preset/utf8_paths.hpp"

namespace tolvane::preset {
namespace {

using tools::pathOf;

std::string nameOf(const std::filesystem::path& path) {
    std::u8string name = path.filename().u8string();
    return std::string(reinterpret_cast<const char*>(name.data()), name.size());
}

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

bool isJsonName(const std::string& name) {
    return name.size() > 5 && lowerAscii(name.substr(name.size() - 5)) == ".json";
}

// A document's config name as subMenu rules write it, compared as Windows compares file names.
std::string configKey(const std::string& fileName) { return lowerAscii(fileName.substr(0, fileName.size() - 5)); }

// The documents the bar can reach: the main one, then every one a reachable document's
// subMenu rules name.
std::set<std::string> reachableDocuments(const std::map<std::string, std::vector<std::u16string>>& references) {
    std::set<std::string> reached;
    std::vector<std::string> pending{lowerAscii(text::utf16ToUtf8(presets::kMainDocument))};
    while (!pending.empty()) {
        std::string next = pending.back();
        pending.pop_back();
        if (!reached.insert(next).second) continue;
        auto found = references.find(next);
        if (found == references.end()) continue;
        for (const std::u16string& name : found->second) pending.push_back(lowerAscii(text::utf16ToUtf8(name)));
    }
    return reached;
}

}  // namespace

std::vector<Finding> checkPresetFolder(const std::string& folderUtf8) {
    std::filesystem::path folder = pathOf(folderUtf8);
    std::error_code ec;
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && isJsonName(nameOf(it->path()))) names.push_back(nameOf(it->path()));
    }
    if (ec) return {{"", 0, 0, "cannot list the preset folder: " + ec.message()}};
    std::sort(names.begin(), names.end());
    FolderFiles files(folderUtf8);
    std::vector<Finding> findings;
    bool hasMain = std::find(names.begin(), names.end(), "config.json") != names.end();
    if (!hasMain) findings.push_back({"config.json", 0, 0, "the preset has no main document"});

    std::map<std::string, std::vector<std::u16string>> references;  // by config key
    bool allParsed = true;
    for (const std::string& name : names) {
        std::string bytes, error;
        if (!tools::readWholeFile(folderUtf8 + "/" + name, bytes, error)) {
            findings.push_back({name, 0, 0, error});
            allParsed = false;
            continue;
        }
        DocumentReport report = checkPresetDocument(name, bytes, files);
        findings.insert(findings.end(), report.findings.begin(), report.findings.end());
        allParsed = allParsed && report.parsed;
        references[configKey(name)] = std::move(report.documentNames);
    }
    // Rules in a document that does not parse are unknown, so what they lead to is too.
    bool hasRules = std::any_of(references.begin(), references.end(), [](const auto& r) { return !r.second.empty(); });
    if (hasMain && allParsed) {
        std::set<std::string> reached = reachableDocuments(references);
        for (const std::string& name : names) {
            if (reached.contains(configKey(name))) continue;
            findings.push_back({name, 0, 0,
                                "nothing leads to this document: no subMenu rule of a document the bar shows names \"" +
                                    name.substr(0, name.size() - 5) + "\", so the bar never shows it"});
        }
    }
    findings.push_back({"", 0, 0, appMapNote(folderUtf8, hasRules), true});
    return findings;
}

std::string formatFinding(const Finding& finding, std::string_view folderUtf8) {
    std::string line = tools::withForwardSlashes(std::string(folderUtf8));
    if (!finding.file.empty()) {
        if (!line.empty() && line.back() != '/') line += '/';
        line += finding.file;
    }
    if (finding.line > 0) line += ":" + std::to_string(finding.line) + ":" + std::to_string(finding.column);
    return line + (finding.note ? ": note: " : ": ") + finding.message;
}

}  // namespace tolvane::preset
