// A tiny JSON writer for dump lines; numbers are written in their shortest round-trip form.
#pragma once

#include <string>

namespace wl::json {

std::string number(double v);
std::string string(const std::string& s);

}  // namespace wl::json
