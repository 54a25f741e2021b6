#include "autostart.h"

#include <windows.h>

#include "app_text.h"
#include "larkspan_error.h"
#include "owners.h"
#include "wide_text.h"

namespace larkspan::win {
namespace {

constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

}  // namespace

bool ReadAutostart() {
  UniqueRegKey key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, Wide(kRunKey).c_str(), 0, KEY_QUERY_VALUE, key.put()) !=
      ERROR_SUCCESS)
    return false;
  return RegQueryValueExW(key.get(), Wide(kAppTitle).c_str(), nullptr, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS;
}

void WriteAutostart(bool on, const std::string& exePath) {
  UniqueRegKey key;
  LONG opened = RegCreateKeyExW(HKEY_CURRENT_USER, Wide(kRunKey).c_str(), 0, nullptr, 0,
                                KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, key.put(), nullptr);
  if (!on) {
    if (opened == ERROR_SUCCESS) RegDeleteValueW(key.get(), Wide(kAppTitle).c_str());
    return;
  }
  // Quoted, so that a path with blanks cannot start another program at logon.
  std::wstring data = Wide("\"" + exePath + "\"");
  LONG written = opened != ERROR_SUCCESS
                     ? opened
                     : RegSetValueExW(key.get(), Wide(kAppTitle).c_str(), 0, REG_SZ,
                                      reinterpret_cast<const BYTE*>(data.c_str()),
                                      static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
  if (written != ERROR_SUCCESS)
    throw LarkspanError(std::string("Failed to set data for '") + kAppTitle + "'");
}

}  // namespace larkspan::win
