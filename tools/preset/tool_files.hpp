#pragma once
// File access for the tool: whole-file reads and atomic replacement, UTF-8 names.
#include <string>

namespace tolvane::tools {

// Reads the whole file; false with a message when it cannot be read.
bool readWholeFile(const std::string& utf8Path, std::string& bytes, std::string& error);

// Replaces the file's content: writes a temporary file next to it, flushes it to
// disk and renames it over the original, so a crash never leaves a half-written file.
bool replaceFileAtomically(const std::string& utf8Path, const std::string& bytes, std::string& error);

}  // namespace tolvane::tools
