// A tiny JSON writer for dump lines; numbers are written in their shortest round-trip form.
#pragma once

#include <string>

namespace wl::json {

std::string number(double v);
// A JSON string of the bytes of `s`, always valid UTF-8: well-formed UTF-8 is kept as it is, and
// each ill-formed part (a stray byte, a cut or overlong sequence, a surrogate, anything above
// U+10FFFF) becomes one U+FFFD, as the Unicode standard recommends for replacement.
std::string string(const std::string& s);

}  // namespace wl::json
