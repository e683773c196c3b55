#pragma once
// The preset checks: what in a preset folder would make the bar show something other
// than its author meant, found without starting the bar. Every *.json document of the
// folder is read as the bar reads it and its keys, names, files, offset expressions,
// title patterns, document names and actions are checked.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::preset {

// One thing to fix, in one document.
struct Finding {
    std::string file;       // the document's file name inside the folder (UTF-8)
    std::int32_t line = 0;  // counted from 1; 0 when the finding concerns the whole file
    std::int32_t column = 0;
    std::string message;  // UTF-8
};

// Whether a file exists, named relative to the preset folder as a document names it
// ("icons/save.png", "icons\\save.png", "brush.json").
using FileExists = std::function<bool(std::u16string_view relativeName)>;

// The place the bar is tried at: offset expressions are evaluated with this window and bar.
struct SampleGeometry {
    std::int32_t left = 100, top = 100, width = 800, height = 600;
    std::int32_t barWidth = 64, barHeight = 300;
};

// Checks one document given as its file's bytes, in document order.
std::vector<Finding> checkPresetDocument(const std::string& fileName, std::string_view bytes,
                                         const FileExists& fileExists, const SampleGeometry& sample = {});

// Checks every *.json document of the folder in name order; a folder that cannot be
// listed or has no config.json gives a finding too.
std::vector<Finding> checkPresetFolder(const std::string& folderUtf8);

// "FOLDER/FILE:LINE:COLUMN: message", or "FOLDER/FILE: message" without a place.
std::string formatFinding(const Finding& finding, std::string_view folderUtf8);

}  // namespace tolvane::preset
