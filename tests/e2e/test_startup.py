"""Start-up of the real Tolvane.exe under Wine, observed from outside."""
import os
import unittest

from harness import E2ETest, ProgramDir, wait_until

TEMPLATE_LINES = [
    "[配置]", "; 0关闭 1开启", "显示托盘=1", "", "; (全局)点击后的延迟", "执行延迟=200", "", "; 不填不播放",
    "菜单点击音效=menuClick.mp3", "项目点击音效=itemClick.mp3", "", "", "; 白名单 = 只在特定的应用才显示",
    "白名单模式=0", "白名单应用=sai2.exe||notepad.exe", "", "; 黑名单 = 除特定的应用外显示",
    "黑名单应用=explorer.exe||Pilvarune-x64.exe", "", "; ", "迷你模式=0", "封面=./mini.png", "", "[特定应用]",
    "; 格式:  执行文件名=配置名称(preset下的)", "", "notepad.exe=notepad", "sai2.exe=sai", "sai.exe=sai",
    "Photoshop.exe=sai", "krita.exe=krita", "gimp-2.10.exe=gimp", "gimp-3.0.exe=gimp",
]
TEMPLATE = ("\r\n".join(TEMPLATE_LINES) + "\r\n").encode("gbk")
SHOW_LINK = "强制显示托盘.lnk"
EXIT_LINK = "强制关闭软件.lnk"


class StartupTest(E2ETest):
    def setUp(self):
        self.dirs = []

    def tearDown(self):
        for d in self.dirs:
            d.cleanup()

    def program_dir(self, **kwargs):
        d = ProgramDir(self.wine, **kwargs)
        self.dirs.append(d)
        return d

    def start_and_wait_for_bar(self, d, *args):
        process = d.start(*args)
        self.assertTrue(wait_until(lambda: os.path.exists(d.file("config.dat"))),
                        "the start-up sequence did not run")
        self.assertTrue(wait_until(lambda: process.pid in d.running() and self.bar_shown()), "no bar window")
        return process

    def bar_shown(self):
        return self.wine.bar() is not None

    def test_first_start_writes_the_template_and_both_shortcuts(self):
        d = self.program_dir(with_presets=True)
        self.start_and_wait_for_bar(d)
        self.assertEqual(d.read("config.ini"), TEMPLATE)
        self.assertEqual(d.read("config.dat"), TEMPLATE)
        for link, argument in ((SHOW_LINK, "show"), (EXIT_LINK, "exit")):
            self.assertTrue(wait_until(lambda: os.path.exists(d.file(link))), link)
            target, arguments, description = self.wine.probe("lnk", d.windows_path(link))[:3]
            self.assertEqual(target.lower(), d.windows_path("Tolvane.exe").lower())
            self.assertEqual(arguments, argument)
            self.assertEqual(description, "")

    def test_existing_shortcuts_are_kept(self):
        d = self.program_dir()
        d.write(SHOW_LINK, b"kept")
        self.start_and_wait_for_bar(d)
        self.assertTrue(wait_until(lambda: os.path.exists(d.file(EXIT_LINK))))
        self.assertEqual(d.read(SHOW_LINK), b"kept")

    def test_a_second_start_leaves_only_the_new_process(self):
        d = self.program_dir()
        first = self.start_and_wait_for_bar(d)
        second = d.start()
        first.wait(timeout=20)  # ended by the newer start
        self.assertTrue(wait_until(lambda: d.running() == [second.pid]), d.running())
        self.assertTrue(wait_until(self.bar_shown))

    def test_a_copy_in_another_directory_is_replaced_too(self):
        older, newer = self.program_dir(), self.program_dir()
        first = self.start_and_wait_for_bar(older)
        self.start_and_wait_for_bar(newer)
        first.wait(timeout=20)
        self.assertEqual(older.running(), [])
        self.assertEqual(len(newer.running()), 1)

    def test_an_unrelated_program_with_the_same_name_keeps_running(self):
        impostor = self.program_dir(source=os.path.join(self.wine.bin_dir, "tolvane_probe.exe"))
        impostor.start("sleep", "120")
        self.assertTrue(wait_until(impostor.running))
        d = self.program_dir()
        self.start_and_wait_for_bar(d)
        d2 = d.start("exit")
        d2.wait(timeout=30)
        self.assertEqual(len(impostor.running()), 1, "the other program was ended")

    def test_exit_ends_the_running_copy_and_itself(self):
        d = self.program_dir()
        first = self.start_and_wait_for_bar(d)
        closer = d.start("exit")
        self.assertEqual(closer.wait(timeout=30), 0)
        first.wait(timeout=20)
        self.assertTrue(wait_until(lambda: d.running() == []), d.running())

    def test_exit_without_a_running_copy_writes_the_missing_files_and_ends(self):
        d = self.program_dir()
        closer = d.start("exit")
        self.assertEqual(closer.wait(timeout=30), 0)
        self.assertEqual(d.read("config.ini"), TEMPLATE)
        self.assertTrue(os.path.exists(d.file(SHOW_LINK)) and os.path.exists(d.file(EXIT_LINK)))
        self.assertFalse(os.path.exists(d.file("config.dat")), "ended before the settings merge")
        self.assertEqual(d.running(), [])

    def test_exit_in_capitals_runs_normally(self):
        d = self.program_dir()
        process = self.start_and_wait_for_bar(d, "EXIT")
        self.assertIsNone(process.poll())

    def test_an_edited_config_is_merged(self):
        d = self.program_dir()
        edited = TEMPLATE.replace("显示托盘=1\r\n".encode("gbk"), b"")
        edited = edited.replace("执行延迟=200".encode("gbk"), "执行延迟=".encode("gbk"))
        edited = edited.replace("黑名单应用=explorer.exe||Pilvarune-x64.exe".encode("gbk"),
                                "黑名单应用=explorer.exe||画图.exe".encode("gbk"))
        edited += "; 我的注释\r\nkrita.exe=krita\r\n[我的]\r\nk=v\r\n".encode("gbk")
        d.write("config.ini", edited)
        self.start_and_wait_for_bar(d)

        expected = TEMPLATE.replace("显示托盘=1\r\n".encode("gbk"), b"")
        expected = expected.replace("黑名单应用=explorer.exe||Pilvarune-x64.exe".encode("gbk"),
                                    "黑名单应用=explorer.exe||画图.exe".encode("gbk"))
        expected = expected.replace("封面=./mini.png\r\n".encode("gbk"), "封面=./mini.png\r\n显示托盘=1\r\n".encode("gbk"))
        expected += "; 我的注释\r\nkrita.exe=krita\r\n[我的]\r\nk=v\r\n".encode("gbk")
        self.assertEqual(d.read("config.ini"), expected)


if __name__ == "__main__":
    unittest.main()
