// UTF-8 inside, UTF-16 at the system's W calls.
#pragma once

#include <string>

namespace fenstra {

std::string Narrow(const std::wstring& w);
std::wstring Widen(const std::string& s);

}  // namespace fenstra
