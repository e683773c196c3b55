#pragma once
// Files the editor's choosers pick, turned into what a preset stores: icons and sounds are
// copied into the preset's folder (a preset is shared as one folder, and the bar reads them
// only from inside it), programs are named relative to the program folder when they lie in it.
#include <optional>
#include <string>
#include <string_view>

#include "core/platform/file_system.hpp"

namespace tolvane::editing {

// Longest file name stem a copy gets, in UTF-16 units; long names break MAX_PATH.
inline constexpr std::size_t kMaxCopyStem = 100;
// Most " 2", " 3", ... tried before a copy gives up.
inline constexpr int kMaxCopyNumber = 999;

// The last part of a path made a plain file name: characters Windows forbids become "_",
// ".." and device names are broken up, trailing dots and blanks dropped, the extension kept.
// `fallback` stands in for a name with nothing left.
[[nodiscard]] std::u16string plainFileName(std::u16string_view path, std::u16string_view fallback);

// The path relative to folder (joined by "\") when path lies inside it; letters compared
// without case, "/" taken as "\". Nothing for the folder itself or a path outside it.
[[nodiscard]] std::optional<std::u16string> pathInside(std::u16string_view folder, std::u16string_view path);

enum class CopyProblem {
    CannotRead,   // the chosen file could not be read
    NotAnImage,   // an icon whose bytes are no image the bar can show
    CannotWrite,  // the folder or the copy could not be made
};

struct PresetFileCopy {
    std::u16string stored;    // relative to the preset folder, joined by "/": "icons/a.png"
    std::u16string fullPath;  // where the file now lies
};

struct CopyResult {
    std::optional<PresetFileCopy> copy;
    std::optional<CopyProblem> problem;
};

// The file as the preset stores it, copied into PRESET\SUBFOLDER\ under a name of its own:
// a different file of the same name keeps its name and the copy gets " 2", " 3", ... before
// the extension; a file with the same bytes is reused. A file already inside the preset
// folder is named where it lies. With imagesOnly, anything but an image is refused.
[[nodiscard]] CopyResult copyIntoPreset(platform::FileSystem& files, std::u16string_view presetFolder,
                                        std::u16string_view subfolder, std::u16string_view chosen, bool imagesOnly);

// Where copyIntoPreset would put the file and what the preset would store, without writing
// anything: the editor shows a chosen file at once and copies it only when the entry is saved.
[[nodiscard]] CopyResult plannedPresetCopy(platform::FileSystem& files, std::u16string_view presetFolder,
                                           std::u16string_view subfolder, std::u16string_view chosen, bool imagesOnly);

// Whether the bar draws the picture's top-left pixel colour clear: a picture with no
// transparency of its own (a PNG without alpha or tRNS, a JPEG, a BMP of fewer than 32 bits,
// a GIF without a transparent colour) loses every pixel of that colour, as image lists do.
[[nodiscard]] bool cornerColourDrawnClear(std::string_view bytes);

// The program as a "run" command names it: "./" and the path in the program folder, else the
// full path; quoted when it holds a blank, so the command line does not split it.
[[nodiscard]] std::u16string programCommand(std::u16string_view programFolder, std::u16string_view chosen);

}  // namespace tolvane::editing
