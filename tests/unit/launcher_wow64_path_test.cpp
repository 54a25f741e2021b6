#include <gtest/gtest.h>

#include <string>

#include "wow64_path.h"

using namespace larkspan;

TEST(PathPastWow64Redirection, System32ReachedThroughSysnativeUnderWow64) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"C:\\Windows\\System32\\wsl.exe", "C:\\Windows\\Sysnative\\wsl.exe"},
      {"C:\\Windows\\System32\\OpenSSH\\ssh.exe", "C:\\Windows\\Sysnative\\OpenSSH\\ssh.exe"},
      {"c:\\WINDOWS\\system32\\notepad.exe", "c:\\WINDOWS\\Sysnative\\notepad.exe"},
      {"C:/Windows/System32/wsl.exe", "C:/Windows/Sysnative/wsl.exe"},
      {"C:\\Windows\\System32", "C:\\Windows\\Sysnative"},
      {"C:\\Windows\\System32\\", "C:\\Windows\\Sysnative\\"},
      {"%windir%\\System32\\wsl.exe", "%windir%\\Sysnative\\wsl.exe"},
      {"%SYSTEMROOT%\\system32\\cmd.exe", "%SYSTEMROOT%\\Sysnative\\cmd.exe"},
      // Quoted as the settings file writes it, or as a launch hands it on.
      {"|C:\\Windows\\System32\\wsl.exe|", "|C:\\Windows\\Sysnative\\wsl.exe|"},
      {"\"C:\\Windows\\System32\\wsl.exe\"", "\"C:\\Windows\\Sysnative\\wsl.exe\""},
      // Forms the system reads as the plain path are redirected alike.
      {"C:\\Windows\\\\System32\\wsl.exe", "C:\\Windows\\\\Sysnative\\wsl.exe"},
      {"C:\\Windows\\.\\System32\\wsl.exe", "C:\\Windows\\.\\Sysnative\\wsl.exe"},
      {"C:\\Windows/./\\System32", "C:\\Windows/./\\Sysnative"},
      {"\\\\?\\C:\\Windows\\System32\\wsl.exe", "\\\\?\\C:\\Windows\\Sysnative\\wsl.exe"},
      {" C:\\Windows\\System32\\wsl.exe", " C:\\Windows\\Sysnative\\wsl.exe"},
      {"\t |C:\\Windows\\System32\\wsl.exe|", "\t |C:\\Windows\\Sysnative\\wsl.exe|"},
      {"| %windir%\\\\System32|", "| %windir%\\\\Sysnative|"},
      {"C:\\Windows\\..\\System32\\a.exe", "C:\\Windows\\..\\System32\\a.exe"},
      {"C:\\Windows\\.x\\System32\\a.exe", "C:\\Windows\\.x\\System32\\a.exe"},
      {"\\\\?\\UNC\\C:\\Windows\\System32", "\\\\?\\UNC\\C:\\Windows\\System32"},
      // What redirection leaves alone, or what only looks like it.
      {"C:\\Windows\\SysWOW64\\cmd.exe", "C:\\Windows\\SysWOW64\\cmd.exe"},
      {"C:\\Windows\\Sysnative\\wsl.exe", "C:\\Windows\\Sysnative\\wsl.exe"},
      {"C:\\Windows\\System32x\\a.exe", "C:\\Windows\\System32x\\a.exe"},
      {"C:\\WindowsOld\\System32\\a.exe", "C:\\WindowsOld\\System32\\a.exe"},
      {"D:\\Windows\\System32\\a.exe", "D:\\Windows\\System32\\a.exe"},
      {"C:\\Tools\\System32\\a.exe", "C:\\Tools\\System32\\a.exe"},
      {"System32\\wsl.exe", "System32\\wsl.exe"},
      {"C:\\Program Files\\App\\app.exe", "C:\\Program Files\\App\\app.exe"},
      {"%usb%\\Windows\\System32\\a.exe", "%usb%\\Windows\\System32\\a.exe"},
      {"http://example.com/System32", "http://example.com/System32"},
      {"", ""},
      {"|", "|"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.out, PathPastWow64Redirection(c.in, "C:\\Windows", true)) << c.in;
    // Outside WOW64 (a 64-bit build, or 32-bit Windows) every path stays as it is.
    EXPECT_EQ(c.in, PathPastWow64Redirection(c.in, "C:\\Windows", false)) << c.in;
  }
}

TEST(PathPastWow64Redirection, TheWindowsFolderAsTheSystemReportsIt) {
  EXPECT_EQ("D:\\WINNT\\Sysnative\\a.exe", PathPastWow64Redirection("D:\\WINNT\\System32\\a.exe", "D:\\WINNT", true));
  EXPECT_EQ("D:\\WINNT\\Sysnative\\a.exe", PathPastWow64Redirection("D:\\WINNT\\System32\\a.exe", "D:\\WINNT\\", true));
  // Unknown: only the variable forms are recognised.
  EXPECT_EQ("C:\\Windows\\System32\\a.exe", PathPastWow64Redirection("C:\\Windows\\System32\\a.exe", "", true));
  EXPECT_EQ("%windir%\\Sysnative\\a.exe", PathPastWow64Redirection("%windir%\\System32\\a.exe", "", true));
}

TEST(EnvironmentNameForWow64, TheProgramFolderVariablesOfA64BitProgram) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"ProgramFiles", "ProgramW6432"},
      {"programfiles", "ProgramW6432"},
      {"CommonProgramFiles", "CommonProgramW6432"},
      {"ProgramFiles(x86)", "ProgramFiles(x86)"},
      {"ProgramFilesX", "ProgramFilesX"},
      {"ProgramW6432", "ProgramW6432"},
      {"windir", "windir"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.out, EnvironmentNameForWow64(c.in, true)) << c.in;
    EXPECT_EQ(c.in, EnvironmentNameForWow64(c.in, false)) << c.in;
  }
}
