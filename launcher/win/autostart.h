// Start at logon: Larkspan's value under the current user's Run key.
#pragma once

#include <string>

namespace larkspan::win {

// Whether the value is there. Read access only: a user whose Run key is read-only still
// sees it.
bool ReadAutostart();
// Writes the quoted exe path as the value, or deletes the value. A failed write raises
// "Failed to set data for 'Larkspan'"; a failed delete says nothing.
void WriteAutostart(bool on, const std::string& exePath);

}  // namespace larkspan::win
