#include "core/editing/item_editor_messages.hpp"

#include <string>
#include <vector>

#include "core/actions/shortcut_words.hpp"
#include "core/text/nearest_name.hpp"

namespace tolvane::editing {
namespace {

std::u16string decimal(std::size_t number) {
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

// The character's place counted from 1, a surrogate pair counting once.
std::size_t characterNumber(std::u16string_view text, std::size_t position) {
    std::size_t number = 1;
    for (std::size_t i = 0; i < position && i < text.size(); ++i)
        if (text[i] < 0xDC00 || text[i] > 0xDFFF) ++number;
    if (position < text.size() && text[position] >= 0xDC00 && text[position] <= 0xDFFF) --number;
    return number;
}

// The name inside the braces opened at `open`, as the parser splits it from a repeat count.
std::u16string_view bracedName(std::u16string_view text, std::size_t open) {
    const std::size_t start = open + 1;
    if (start >= text.size()) return {};
    const std::size_t close = text.find(u'}', start + 1);
    const std::u16string_view inside = text.substr(start, close == std::u16string_view::npos ? close : close - start);
    return inside.substr(0, inside.find(u' ', 1));
}

std::u16string unknownNameMessage(std::u16string_view name) {
    std::u16string message = u"{" + std::u16string(name) + u"} 不是按键名";
    std::vector<std::u16string> functionKeys;
    for (int n = 1; n <= actions::kFunctionKeyCount; ++n) functionKeys.push_back(u"F" + decimal(n));
    std::vector<std::u16string_view> names = actions::keyNotationNames();
    names.insert(names.end(), functionKeys.begin(), functionKeys.end());
    if (auto nearest = text::nearestName(name, names)) message += u"，是不是 {" + std::u16string(*nearest) + u"}？";
    return message;
}

}  // namespace

std::u16string unsavedQuestion(std::u16string_view caption) {
    return u"“" + std::u16string(caption) + u"”的修改尚未保存。要保存吗？";
}

std::u16string deleteQuestion(std::u16string_view caption, bool isGroup) {
    if (isGroup) return u"删除分组“" + std::u16string(caption) + u"”和其中的所有项目吗？";
    return u"删除项目“" + std::u16string(caption) + u"”吗？";
}

std::u16string_view refusalMessage(EditResult reason) {
    switch (reason) {
        case EditResult::NameTaken:
            return u"同一层已有这个名称";
        case EditResult::BadName:
            return u"名称里有不能用的字符";
        case EditResult::NoSuchGroup:
        case EditResult::NoSuchItem:
            return kEntryGone;
        case EditResult::AtEdge:
            return u"已经到头，无法再移动";
        case EditResult::NotAnObject:
            return u"这个项目在预设里不是对象，无法在这里修改";
        case EditResult::StorageFailed:
            return u"内存不足，修改没有完成";
        case EditResult::Done:
        case EditResult::NothingToUndo:
            break;
    }
    return u"无法修改这个项目";
}

std::u16string_view recordingMessage(KeyRecordingProblem problem) {
    switch (problem) {
        case KeyRecordingProblem::NothingRecorded:
            return u"";
        case KeyRecordingProblem::WinKeyHeld:
            return u"Win 键无法发送";
        case KeyRecordingProblem::KeyWithoutNotation:
            return u"这个键没有写法，请手写";
    }
    return u"";
}

std::u16string notationMessage(std::u16string_view notation, const actions::KeyNotationError& error) {
    using actions::KeyNotationErrorCode;
    const std::u16string where = u"第 " + decimal(characterNumber(notation, error.position)) + u" 个字符：";
    const std::u16string_view name = bracedName(notation, error.position);
    switch (error.code) {
        case KeyNotationErrorCode::UnclosedBrace:
            return where + u"{ 没有配对的 }";
        case KeyNotationErrorCode::UnexpectedCloseBrace:
            return where + u"} 前面没有配对的 {，要输入 } 请写 {}}";
        case KeyNotationErrorCode::UnknownKeyName:
            return where + unknownNameMessage(name);
        case KeyNotationErrorCode::BadRepeatCount:
            return where + u"{" + std::u16string(name) + u" …} 的次数不是数字";
        case KeyNotationErrorCode::RepeatTooLarge:
            return where + u"次数不能超过 " + decimal(actions::kMaxKeyRepeat);
        case KeyNotationErrorCode::UnclosedGroup:
            return where + u"( 没有配对的 )";
        case KeyNotationErrorCode::UnexpectedCloseGroup:
            return where + u") 前面没有配对的 (，要输入 ) 请写 {)}";
        case KeyNotationErrorCode::ModifierWithoutKey: {
            const char16_t modifier = error.position < notation.size() ? notation[error.position] : u'+';
            return where + std::u16string(1, modifier) + u" 后面没有要按住的键，要输入它请写 {" +
                   std::u16string(1, modifier) + u"}";
        }
    }
    return where + u"无法识别";
}

std::u16string lookalikeKeysWarning(std::u16string_view keys) {
    const actions::ShortcutWords words = actions::shortcutWordsIn(keys);
    const std::u16string quoted = u"“" + std::u16string(keys) + u"”";
    if (words.namesModifiers) {
        std::u16string warning = quoted + u"会逐个输入这些字符，不是快捷键：Ctrl、Shift、Alt 写作 ^、+、% 放在键前";
        if (words.inNotation) warning += u"，如“" + *words.inNotation + u"”";
        if (words.namesWindowsKey) warning += u"；Windows 键无法发送";
        return warning;
    }
    if (actions::isBareKeyName(keys))
        return quoted + u"会输入这几个字符；要按这个键请写“" + actions::bracedKeyName(keys) + u"”";
    return {};
}

}  // namespace tolvane::editing
