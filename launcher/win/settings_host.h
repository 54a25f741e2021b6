// What the settings window asks of the resident part of the program, and the messages to
// its window that are the resident part's business. The settings window knows the
// resident part only through this.
#pragma once

#include <windows.h>

#include <string>

namespace larkspan::win {

class SettingsHost {
 public:
  // Reads the settings file into the model again, registers its hotkey and has the settings
  // window show the result (ShowReloadedModel), also when the read fails.
  virtual void ReloadSettings() = 0;
  // The hotkey is let go while the window is open; the next reload registers it again.
  virtual void SuspendHotKey() = 0;
  // The last registration failed because another program holds the key.
  virtual bool HotKeyTaken() const = 0;
  virtual std::string HotKeyTakenWarning() const = 0;
  // Until the next reload the launcher menu shows the model as it is now, not the edits.
  virtual void FreezeLauncherMenu() = 0;

  // What reaches the hidden settings window as the program's main window (see
  // settings_window.h), handed on here.
  virtual void OnHotKey(WPARAM id) = 0;
  virtual void OnWindowMinimized(HWND window) = 0;
  // A polite request to end while the window is hidden (WM_CLOSE): like "E&xit".
  virtual void CloseRequest() = 0;
  virtual void EndSession() = 0;

 protected:
  ~SettingsHost() = default;
};

}  // namespace larkspan::win
