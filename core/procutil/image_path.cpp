#include "core/procutil/image_path.hpp"

namespace tolvane::procutil {

std::u16string normaliseModulePath(std::u16string_view modulePath, std::u16string_view systemRoot) {
    constexpr std::u16string_view kSystemRoot = u"\\SystemRoot";
    constexpr std::u16string_view kDosPrefix = u"\\??\\";
    if (modulePath.starts_with(kSystemRoot))
        return std::u16string(systemRoot) + std::u16string(modulePath.substr(kSystemRoot.size()));
    if (modulePath.starts_with(kDosPrefix)) return std::u16string(modulePath.substr(kDosPrefix.size()));
    return std::u16string(modulePath);
}

std::u16string devicePathToDrivePath(std::u16string_view devicePath, const DosDeviceQuery& queryDosDevice) {
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        const char16_t drive[] = {letter, u':'};
        std::u16string_view driveText(drive, 2);
        auto target = queryDosDevice(driveText);
        if (!target || !devicePath.starts_with(*target)) continue;
        return std::u16string(driveText) + std::u16string(devicePath.substr(target->size()));
    }
    return {};
}

std::u16string withTrailingBackslash(std::u16string_view directory) {
    std::u16string result(directory);
    if (result.empty() || result.back() != u'\\') result += u'\\';
    return result;
}

}  // namespace tolvane::procutil
