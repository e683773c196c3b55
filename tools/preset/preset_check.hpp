#pragma once
// The preset checks: what in a preset folder would make the bar show something other
// than its author meant, found without starting the bar. Every *.json document of the
// folder is read as the bar reads it and its keys, names, files, numbers, offset
// expressions, title patterns, document names and actions are checked; then the
// folder: documents nothing leads to, and the applications config.ini maps to it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/preset/offset_check.hpp"
#include "tools/preset/preset_files.hpp"

namespace tolvane::preset {

// One thing to fix, or to know, in one document or the folder.
struct Finding {
    std::string file;       // the document's file name inside the folder (UTF-8); empty for the folder
    std::int32_t line = 0;  // counted from 1; 0 when the finding concerns the whole file
    std::int32_t column = 0;
    std::string message;  // UTF-8
    bool note = false;    // information, no fault: a folder with only notes passes the check
};

// What one document holds for the folder's checks.
struct DocumentReport {
    std::vector<Finding> findings;              // in document order
    std::vector<std::u16string> documentNames;  // the documents its subMenu rules name
    bool parsed = false;
};

// Checks one document given as its file's bytes. Offsets are tried with the sample
// window and the document's own bar size (window.w, window.h) when it stores one.
DocumentReport checkPresetDocument(const std::string& fileName, std::string_view bytes, const PresetFiles& files,
                                   const SampleGeometry& sample = {});

// Checks every *.json document of the folder in name order, then the folder as a whole;
// a folder that cannot be listed or has no config.json gives a finding too.
std::vector<Finding> checkPresetFolder(const std::string& folderUtf8);

// "FOLDER/FILE:LINE:COLUMN: message", "FOLDER/FILE: message" without a place, with
// "note: " before the message of a note; "\\" in the folder is shown as "/".
std::string formatFinding(const Finding& finding, std::string_view folderUtf8);

}  // namespace tolvane::preset
