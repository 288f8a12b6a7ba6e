/*
 * Builds compact JSON into one string. Each call that writes a value first runs BeforeValue, which
 * puts ", " between siblings using a stack with one flag per open object or array. The comma is
 * skipped once right after Key. Begin and End calls must pair, and each member value must follow a
 * Key. Shift-JIS text is first turned into code points, where a negative code point stands for a
 * raw byte, and every code point is escaped or written as UTF-8.
 */
#include "shell/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/text_encoding.h"

namespace tamiru {

// The flag is cleared only after a comma check, so in [1, 2] the second Int sees false and writes
// ", ". With an empty stack (top level) nothing is written.
void JsonWriter::BeforeValue() {
  if (afterKey) {
    afterKey = false;
    return;
  }
  if (!firstInContainer.empty()) {
    if (!firstInContainer.back()) out += ", ";
    firstInContainer.back() = false;
  }
}

void JsonWriter::BeginObject() {
  BeforeValue();
  out += '{';
  firstInContainer.push_back(true);
}

void JsonWriter::EndObject() {
  // Pops the flag that BeginObject pushed, so calls must pair or the enclosing container's comma
  // state goes wrong.
  firstInContainer.pop_back();
  out += '}';
}

void JsonWriter::BeginArray() {
  BeforeValue();
  out += '[';
  firstInContainer.push_back(true);
}

void JsonWriter::EndArray() {
  firstInContainer.pop_back();
  out += ']';
}

// The key itself takes the comma between members, and afterKey makes the value's own BeforeValue
// write nothing, giving {"a": 1, "b": 2}.
void JsonWriter::Key(std::string_view name) {
  BeforeValue();
  AppendUtf8String(name);
  out += ": ";
  afterKey = true;
}

void JsonWriter::KeyShiftJis(std::string_view name) {
  BeforeValue();
  out += '"';
  for (int32_t cp : ShiftJisToCodePoints(name)) AppendEscaped(cp);
  out += "\": ";
  afterKey = true;
}

void JsonWriter::Int(int64_t value) {
  BeforeValue();
  out += std::to_string(value);
}

void JsonWriter::Double(double value) {
  BeforeValue();
  if (!std::isfinite(value)) {
    out += "null";  // JSON has no infinities
    return;
  }
  char buffer[32];
  // to_chars without a precision gives the shortest form that reads back exactly, which fits in 32
  // characters.
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  out.append(buffer, result.ptr);
}

void JsonWriter::Float(float value) {
  BeforeValue();
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  out.append(buffer, result.ptr);
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  out += value ? "true" : "false";
}

void JsonWriter::AppendEscaped(int32_t cp) {
  char buffer[16];
  if (cp < 0) {
    // A raw byte that is not text.
    snprintf(buffer, sizeof(buffer), "\\u%04x", static_cast<unsigned>(-cp) & 0xFFu);
    out += buffer;
    return;
  }
  switch (cp) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  if (cp < 0x20) {
    snprintf(buffer, sizeof(buffer), "\\u%04x", static_cast<unsigned>(cp) & 0xFFu);
    out += buffer;
    return;
  }
  AppendUtf8(cp, &out);
}

void JsonWriter::Utf8(std::string_view text) {
  BeforeValue();
  AppendUtf8String(text);
}

void JsonWriter::AppendUtf8String(std::string_view text) {
  out += '"';
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    // Only ASCII goes through escaping. Higher bytes are copied as they are, which takes the input
    // as UTF-8 without checking it.
    if (c < 0x80) {
      AppendEscaped(c);
    } else {
      out.push_back(static_cast<char>(c));  // already UTF-8
    }
  }
  out += '"';
}

void JsonWriter::ShiftJis(std::string_view text) {
  BeforeValue();
  out += '"';
  for (int32_t cp : ShiftJisToCodePoints(text)) AppendEscaped(cp);
  out += '"';
}

}  // namespace tamiru
