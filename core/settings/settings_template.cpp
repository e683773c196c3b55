#include "core/settings/settings_template.hpp"

#include "core/text/encoding.hpp"

namespace tolvane::settings {

std::u16string_view settingsTemplateText() {
    static constexpr std::u16string_view kTemplate =
        u"[配置]\r\n"
        u"; 0关闭 1开启\r\n"
        u"显示托盘=1\r\n"
        u"\r\n"
        u"; (全局)点击后的延迟\r\n"
        u"执行延迟=200\r\n"
        u"\r\n"
        u"; 不填不播放\r\n"
        u"菜单点击音效=menuClick.mp3\r\n"
        u"项目点击音效=itemClick.mp3\r\n"
        u"\r\n"
        u"\r\n"
        u"; 白名单 = 只在特定的应用才显示\r\n"
        u"白名单模式=0\r\n"
        u"白名单应用=sai2.exe||notepad.exe\r\n"
        u"\r\n"
        u"; 黑名单 = 除特定的应用外显示\r\n"
        u"黑名单应用=explorer.exe||Pilvarune-x64.exe\r\n"
        u"\r\n"
        u"; \r\n"
        u"迷你模式=0\r\n"
        u"封面=./mini.png\r\n"
        u"\r\n"
        u"[特定应用]\r\n"
        u"; 格式:  执行文件名=配置名称(preset下的)\r\n"
        u"\r\n"
        u"notepad.exe=notepad\r\n"
        u"sai2.exe=sai\r\n"
        u"sai.exe=sai\r\n"
        u"Photoshop.exe=sai\r\n"
        u"krita.exe=krita\r\n"
        u"gimp-2.10.exe=gimp\r\n"
        u"gimp-3.0.exe=gimp\r\n";
    return kTemplate;
}

const std::string& settingsTemplateBytes() {
    static const std::string bytes = text::utf16ToCp936(settingsTemplateText());
    return bytes;
}

}  // namespace tolvane::settings
