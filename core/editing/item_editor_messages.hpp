#pragma once
// What the item editor tells the user, in its problem lines and questions.
#include <string>
#include <string_view>

#include "core/actions/key_notation.hpp"
#include "core/editing/edit_result.hpp"
#include "core/editing/key_recording.hpp"

namespace tolvane::editing {

inline constexpr char16_t kEmptyCaption[] = u"名称不能为空";
inline constexpr char16_t kEntryGone[] = u"这个项目已不在预设里";
inline constexpr char16_t kNoDocument[] = u"这个项目所在的预设已不再显示，修改无法保存";
inline constexpr char16_t kWriteFailed[] = u"无法保存预设文件";
inline constexpr char16_t kFileChangedQuestion[] = u"预设文件已被其他程序修改。要重新载入它吗？（这里的修改不会保存）";
inline constexpr char16_t kFileChangedKept[] = u"预设文件已被其他程序修改，这里的修改尚未保存";
inline constexpr char16_t kSeparatorInArgument[] = u"不能含有“||”";
inline constexpr char16_t kCannotCopyIcon[] = u"无法复制图标";
inline constexpr char16_t kCannotCopySound[] = u"无法复制声音";
inline constexpr char16_t kNotAnImage[] = u"所选的文件不是图片（PNG、ICO、BMP、JPEG 或 GIF）";
inline constexpr char16_t kCornerDrawnClear[] = u"图片没有透明通道：左上角像素的颜色将显示为透明";

// "“NAME”的修改尚未保存。要保存吗？", asked when the editor is left with changes not saved.
[[nodiscard]] std::u16string unsavedQuestion(std::u16string_view caption);

// "删除项目“NAME”吗？", or for a group the question that says its items go too.
[[nodiscard]] std::u16string deleteQuestion(std::u16string_view caption, bool isGroup);

// Why the editing rules refused a change.
[[nodiscard]] std::u16string_view refusalMessage(EditResult reason);

// Why recorded keys have no notation; empty while only modifiers are held.
[[nodiscard]] std::u16string_view recordingMessage(KeyRecordingProblem problem);

// What is wrong with a typed key notation and where: "第 3 个字符：{ 没有配对的 }", counted in
// characters from 1; a misspelt key name gets the name it was probably meant to be.
[[nodiscard]] std::u16string notationMessage(std::u16string_view notation, const actions::KeyNotationError& error);

// A warning for keys that are sent but not as they look: a shortcut typed as a menu prints
// it ("ctrl+f" types letters) or a key name without braces ("F5" types two characters);
// empty for any other text. The keys are still saved as typed.
[[nodiscard]] std::u16string lookalikeKeysWarning(std::u16string_view keys);

}  // namespace tolvane::editing
