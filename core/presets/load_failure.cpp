#include "core/presets/load_failure.hpp"

namespace tolvane::presets {
namespace {

std::u16string decimal(std::int32_t value) {
    std::u16string text;
    for (char c : std::to_string(value)) text += static_cast<char16_t>(c);
    return text;
}

std::u16string whatIsWrong(LoadFailure failure, const json::ParseOutcome& outcome) {
    switch (failure) {
        case LoadFailure::Missing:
            return u"找不到文件";
        case LoadFailure::Unreadable:
            return u"无法读取文件";
        case LoadFailure::Empty:
            return u"文件是空的";
        case LoadFailure::Utf16:
            return u"文件是UTF-16编码,请另存为UTF-8";
        case LoadFailure::Gbk:
            return u"文件不是UTF-8编码(看起来是GBK),请另存为UTF-8";
        case LoadFailure::Unparsable:
            return u"第" + decimal(outcome.line) + u"行,第" + decimal(outcome.column) + u"列";
        case LoadFailure::UnsafeName:
        case LoadFailure::Disabled:
            break;
    }
    return {};
}

}  // namespace

std::u16string loadFailureMessage(LoadFailure failure, std::u16string_view relativePath,
                                  const json::ParseOutcome& outcome) {
    const std::u16string detail = whatIsWrong(failure, outcome);
    if (detail.empty()) return {};
    std::u16string message(kParseFailureText);
    message += u'\n';
    message += relativePath;
    message += u": ";
    message += detail;
    return message;
}

}  // namespace tolvane::presets
