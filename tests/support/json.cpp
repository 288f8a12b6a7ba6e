#include "tests/support/json.h"

#include <cstdio>
#include <cstdlib>

#include "platform/text_encoding.h"

namespace tamiru::testing {
namespace {

const Json& NullValue() {
  static const Json value;
  return value;
}

void WriteString(std::string* out, const std::string& text) {
  out->push_back('"');
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out->push_back('\\');
      out->push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof(escape), "\\u%04x", static_cast<unsigned char>(c));
      out->append(escape);
    } else {
      out->push_back(c);
    }
  }
  out->push_back('"');
}

}  // namespace

class JsonParser {
 public:
  explicit JsonParser(std::string_view source) : in(source) {}

  bool Value(Json* value) {
    Blank();
    if (at >= in.size())
      return Fail("unexpected end");
    const char c = in[at];
    if (c == '{')
      return Object(value);
    if (c == '[')
      return Array(value);
    if (c == '"') {
      value->kind = Json::Type::kString;
      return String(&value->text);
    }
    if (Word("true")) {
      value->kind = Json::Type::kBool;
      value->boolean = true;
      return true;
    }
    if (Word("false")) {
      value->kind = Json::Type::kBool;
      return true;
    }
    if (Word("null"))
      return true;
    return Number(value);
  }

  bool End() {
    Blank();
    return at == in.size() || Fail("text after the value");
  }
  const std::string& error() const { return message; }

 private:
  bool Fail(const char* what) {
    if (message.empty())
      message = std::string(what) + " at byte " + std::to_string(at);
    return false;
  }
  void Blank() {
    while (at < in.size() && (in[at] == ' ' || in[at] == '\n' || in[at] == '\r' || in[at] == '\t'))
      ++at;
  }
  bool Word(std::string_view word) {
    if (in.substr(at, word.size()) != word)
      return false;
    at += word.size();
    return true;
  }
  bool Expect(char c) {
    Blank();
    if (at < in.size() && in[at] == c) {
      ++at;
      return true;
    }
    return Fail("unexpected character");
  }
  bool Object(Json* value) {
    value->kind = Json::Type::kObject;
    ++at;
    Blank();
    if (at < in.size() && in[at] == '}') {
      ++at;
      return true;
    }
    for (;;) {
      Blank();
      std::string key;
      if (at >= in.size() || in[at] != '"' || !String(&key) || !Expect(':'))
        return Fail("bad member");
      Json member;
      if (!Value(&member))
        return false;
      value->members.emplace_back(std::move(key), std::move(member));
      Blank();
      if (at < in.size() && in[at] == ',') {
        ++at;
        continue;
      }
      return Expect('}');
    }
  }
  bool Array(Json* value) {
    value->kind = Json::Type::kArray;
    ++at;
    Blank();
    if (at < in.size() && in[at] == ']') {
      ++at;
      return true;
    }
    for (;;) {
      Json item;
      if (!Value(&item))
        return false;
      value->items.push_back(std::move(item));
      Blank();
      if (at < in.size() && in[at] == ',') {
        ++at;
        continue;
      }
      return Expect(']');
    }
  }
  bool String(std::string* out) {
    ++at;  // the opening quote
    while (at < in.size() && in[at] != '"') {
      char c = in[at++];
      if (c != '\\') {
        out->push_back(c);
        continue;
      }
      if (at >= in.size())
        return Fail("bad escape");
      c = in[at++];
      switch (c) {
        case 'n': out->push_back('\n'); break;
        case 't': out->push_back('\t'); break;
        case 'r': out->push_back('\r'); break;
        case 'b': out->push_back('\b'); break;
        case 'f': out->push_back('\f'); break;
        case 'u': {
          if (at + 4 > in.size())
            return Fail("bad escape");
          const uint32_t code =
              static_cast<uint32_t>(std::strtoul(std::string(in.substr(at, 4)).c_str(), nullptr, 16));
          at += 4;
          AppendUtf8(static_cast<int32_t>(code), out);
          break;
        }
        default: out->push_back(c); break;
      }
    }
    if (at >= in.size())
      return Fail("unterminated string");
    ++at;
    return true;
  }
  bool Number(Json* value) {
    const std::string rest(in.substr(at, 64));
    char* end = nullptr;
    value->number = std::strtod(rest.c_str(), &end);
    if (end == rest.c_str())
      return Fail("not a value");
    value->kind = Json::Type::kNumber;
    at += static_cast<size_t>(end - rest.c_str());
    return true;
  }

  std::string_view in;
  size_t at = 0;
  std::string message;
};

Json Json::Parse(std::string_view text, std::string* error) {
  JsonParser parser(text);
  Json value;
  if (!parser.Value(&value) || !parser.End()) {
    if (error != nullptr)
      *error = parser.error();
    return Json();
  }
  return value;
}

const Json& Json::operator[](std::string_view key) const {
  for (const auto& [name, value] : members) {
    if (name == key)
      return value;
  }
  return NullValue();
}

const Json& Json::operator[](size_t index) const {
  return index < items.size() ? items[index] : NullValue();
}

bool Json::Has(std::string_view key) const {
  for (const auto& member : members) {
    if (member.first == key)
      return true;
  }
  return false;
}

std::string Json::Text() const {
  std::string out;
  switch (kind) {
    case Type::kNull: return "null";
    case Type::kBool: return boolean ? "true" : "false";
    case Type::kNumber: {
      char buffer[32];
      std::snprintf(buffer, sizeof(buffer), "%.17g", number);
      return buffer;
    }
    case Type::kString: WriteString(&out, text); return out;
    case Type::kArray:
      out = "[";
      for (size_t i = 0; i < items.size(); ++i)
        out += (i > 0 ? "," : "") + items[i].Text();
      return out + "]";
    case Type::kObject:
      out = "{";
      for (size_t i = 0; i < members.size(); ++i) {
        if (i > 0)
          out += ",";
        WriteString(&out, members[i].first);
        out += ":" + members[i].second.Text();
      }
      return out + "}";
  }
  return out;
}

}  // namespace tamiru::testing
