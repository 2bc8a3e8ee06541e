// A tiny JSON writer for dump lines; numbers are written in their shortest round-trip form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wl::json {

std::string number(double v);
// A JSON string of the bytes of `s`, always valid UTF-8: well-formed UTF-8 is kept as it is, and
// each ill-formed part (a stray byte, a cut or overlong sequence, a surrogate, anything above
// U+10FFFF) becomes one U+FFFD, as the Unicode standard recommends for replacement.
std::string string(const std::string& s);

// Writes one JSON text on one line, no spaces, placing the commas and colons itself: each value
// goes into the innermost open object (after its key) or array.
class Writer {
 public:
  Writer& beginObject() { return open('{'); }
  Writer& endObject() { return close('}'); }
  Writer& beginArray() { return open('['); }
  Writer& endArray() { return close(']'); }
  // The name of the next member of the open object.
  Writer& key(const std::string& name);

  Writer& number(double v) { return raw(json::number(v)); }
  Writer& integer(std::int64_t v) { return raw(std::to_string(v)); }
  Writer& count(std::size_t v) { return raw(std::to_string(v)); }
  Writer& boolean(bool v) { return raw(v ? "true" : "false"); }
  Writer& string(const std::string& s) { return raw(json::string(s)); }
  Writer& null() { return raw("null"); }

  // The text so far; whole once every object and array opened is closed.
  [[nodiscard]] const std::string& text() const { return out_; }

 private:
  Writer& open(char bracket);
  Writer& close(char bracket);
  Writer& raw(std::string_view value);
  void separate();

  std::string out_;
  std::vector<bool> empty_;  // one per open object or array: nothing written in it yet
  bool afterKey_ = false;
};

}  // namespace wl::json
