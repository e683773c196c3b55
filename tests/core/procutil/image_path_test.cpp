#include "core/procutil/image_path.hpp"

#include <gtest/gtest.h>

#include <map>

namespace tolvane::procutil {
namespace {

TEST(NormaliseModulePath, RewritesSystemRootAndDosPrefix) {
    EXPECT_EQ(normaliseModulePath(u"\\SystemRoot\\System32\\smss.exe", u"C:\\Windows"),
              u"C:\\Windows\\System32\\smss.exe");
    EXPECT_EQ(normaliseModulePath(u"\\SystemRoot\\x.exe", u""), u"\\x.exe");
    EXPECT_EQ(normaliseModulePath(u"\\??\\C:\\Windows\\x.exe", u"C:\\Windows"), u"C:\\Windows\\x.exe");
    EXPECT_EQ(normaliseModulePath(u"\\systemroot\\x.exe", u"C:\\Windows"), u"\\systemroot\\x.exe");  // exact case
    EXPECT_EQ(normaliseModulePath(u"C:\\app.exe", u"C:\\Windows"), u"C:\\app.exe");
}

class DevicePath : public testing::Test {
protected:
    std::map<std::u16string, std::u16string> devices;
    DosDeviceQuery query = [this](std::u16string_view drive) -> std::optional<std::u16string> {
        auto it = devices.find(std::u16string(drive));
        if (it == devices.end()) return std::nullopt;
        return it->second;
    };
};

TEST_F(DevicePath, ReplacesTheDevicePrefixByItsDriveLetter) {
    devices = {{u"C:", u"\\Device\\HarddiskVolume3"}, {u"D:", u"\\Device\\HarddiskVolume4"}};
    EXPECT_EQ(devicePathToDrivePath(u"\\Device\\HarddiskVolume4\\dir\\app.exe", query), u"D:\\dir\\app.exe");
}

TEST_F(DevicePath, FirstLetterWhoseTargetIsALeadingPartWins) {
    // A plain leading comparison: Volume1 is a leading part of Volume12, and C: comes first.
    devices = {{u"C:", u"\\Device\\HarddiskVolume1"}, {u"E:", u"\\Device\\HarddiskVolume12"}};
    EXPECT_EQ(devicePathToDrivePath(u"\\Device\\HarddiskVolume12\\app.exe", query), u"C:2\\app.exe");
}

TEST_F(DevicePath, UnmappedVolumeGivesNothing) {
    devices = {{u"C:", u"\\Device\\HarddiskVolume3"}};
    EXPECT_EQ(devicePathToDrivePath(u"\\Device\\Mup\\server\\share\\app.exe", query), u"");
}

TEST(WithTrailingBackslash, AddsOne) {
    EXPECT_EQ(withTrailingBackslash(u"C:\\Windows\\system32"), u"C:\\Windows\\system32\\");
    EXPECT_EQ(withTrailingBackslash(u"C:\\"), u"C:\\");
}

}  // namespace
}  // namespace tolvane::procutil
