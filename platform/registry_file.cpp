/*
 * Implements Registry over a REGEDIT4 text file, keeping no state but the file's path. Every query
 * reads and parses the whole file into RegKey entries with their RegValue lists, then looks keys
 * and value names up, folding ASCII letters to lower case. Every change reloads the file, edits
 * the parsed list and serialises all of it back through Store. Names, key paths and strings are
 * converted between the file's two-byte code page and UTF-8 when parsed and when serialised.
 * Values of any other type are carried as raw text, so a rewrite keeps them.
 */
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/registry.h"
#include "platform/regular_file.h"
#include "platform/text_encoding.h"

namespace tamiru {
namespace {

// kOther stands for any value line that is neither a quoted string nor a dword, such as hex data,
// kept verbatim.
enum class ValueType { kString, kDword, kOther };

struct RegValue {
  std::string name;  // UTF-8, without quotes; "@" for the default value
  ValueType type = ValueType::kOther;
  std::string text;   // kString: the value (UTF-8); kOther: the raw text after '='
  uint32_t number = 0;
};

struct RegKey {
  std::string path;  // UTF-8, e.g. HKEY_CURRENT_USER\Software\velmorado\tamiru
  std::vector<RegValue> values;
};

// Only A to Z are folded, so "Software" matches "SOFTWARE", while bytes of two-byte characters are
// compared exactly.
bool EqualFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// Reads a quoted string starting at text[*pos] == '"', undoing the \\ and \" escapes.
bool ReadQuoted(std::string_view text, size_t* pos, std::string* out) {
  // On success *pos points just past the closing quote. For the text "a\"b" the result is a"b and
  // *pos becomes 6. Without a closing quote the result is false and *pos is left alone.
  if (*pos >= text.size() || text[*pos] != '"') return false;
  out->clear();
  for (size_t i = *pos + 1; i < text.size(); ++i) {
    char c = text[i];
    // A backslash takes the following byte literally, whatever it is.
    if (c == '\\' && i + 1 < text.size()) {
      out->push_back(text[++i]);
    } else if (c == '"') {
      *pos = i + 1;
      return true;
    } else {
      out->push_back(c);
      // Keep a two-byte character whole: its trail byte may be a backslash (0x5C).
      if (IsShiftJisLeadByte(static_cast<unsigned char>(c)) && i + 1 < text.size()) {
        out->push_back(text[++i]);
      }
    }
  }
  return false;
}

// Accepts "name"=value or @=value, with nothing between the name and the '='. The value must be a
// quoted string, dword: followed by exactly eight hex digits, or anything else, which is kept as
// raw text.
bool ParseValueLine(std::string_view line, RegValue* value) {
  size_t pos = 0;
  std::string name;
  if (!line.empty() && line[0] == '@') {
    name = "@";
    pos = 1;
  } else if (!ReadQuoted(line, &pos, &name)) {
    return false;
  }
  if (pos >= line.size() || line[pos] != '=') return false;
  ++pos;
  std::string_view rest = line.substr(pos);
  value->name = ShiftJisToUtf8(name);
  if (!rest.empty() && rest[0] == '"') {
    std::string text;
    size_t p = 0;
    // Anything after the closing quote of the value is ignored.
    if (!ReadQuoted(rest, &p, &text)) return false;
    value->type = ValueType::kString;
    value->text = ShiftJisToUtf8(text);
    return true;
  }
  // 14 bytes is "dword:" plus eight hex digits, so the number always fits 32 bits:
  // "dword:0000001f" gives 31. A wrong length falls through to kOther.
  if (rest.size() == 14 && rest.substr(0, 6) == "dword:") {
    uint32_t number = 0;
    for (char c : rest.substr(6)) {
      int digit = (c >= '0' && c <= '9')   ? c - '0'
                  : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                  : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                           : -1;
      if (digit < 0) return false;
      number = number * 16 + static_cast<uint32_t>(digit);
    }
    value->type = ValueType::kDword;
    value->number = number;
    return true;
  }
  value->type = ValueType::kOther;
  value->text = std::string(rest);
  return true;
}

// Parses the whole file. False when it is not a registry file at all; a line that cannot be
// understood is skipped.
bool ParseRegistry(const std::string& content, std::vector<RegKey>* keys) {
  // Splits on LF and drops a trailing CR. Text ending in a newline yields a final empty line,
  // which the loop below skips.
  std::vector<std::string> lines;
  std::string current;
  for (size_t i = 0; i <= content.size(); ++i) {
    if (i == content.size() || content[i] == '\n') {
      if (!current.empty() && current.back() == '\r') current.pop_back();
      lines.push_back(current);
      current.clear();
    } else {
      current.push_back(content[i]);
    }
  }
  if (lines.empty()) return false;
  std::string header = lines[0];
  if (header.size() >= 3 && header.compare(0, 3, "\xEF\xBB\xBF") == 0) header.erase(0, 3);
  // Both header forms are read, but Serialise always writes REGEDIT4.
  if (header != "REGEDIT4" && header != "Windows Registry Editor Version 5.00") return false;
  RegKey* key = nullptr;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string line = lines[i];
    // Hex data may continue over lines ending in a backslash.
    while (!line.empty() && line.back() == '\\' && line.find("=hex") != std::string::npos &&
           i + 1 < lines.size()) {
      line.pop_back();
      std::string next = lines[++i];
      size_t start = next.find_first_not_of(" \t");
      line += start == std::string::npos ? "" : next.substr(start);
    }
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      size_t end = line.rfind(']');
      // Lines such as "[-...]" and malformed headers clear `key`, so the values after them are
      // skipped until the next valid key line.
      if (end == std::string::npos || line.size() < 2 || line[1] == '-') {
        key = nullptr;
        continue;
      }
      std::string path = ShiftJisToUtf8(line.substr(1, end - 1));
      key = nullptr;
      // Sections repeating a path, in any letter case, merge into the first entry, keeping that
      // entry's spelling.
      for (RegKey& k : *keys) {
        if (EqualFolded(k.path, path)) key = &k;
      }
      if (key == nullptr) {
        keys->push_back(RegKey{path, {}});
        key = &keys->back();
      }
      continue;
    }
    RegValue value;
    // Value lines before any key, or ones that do not parse, are dropped and so vanish on the next
    // rewrite.
    if (key == nullptr || !ParseValueLine(line, &value)) continue;
    bool replaced = false;
    for (RegValue& v : key->values) {
      // A later line with the same name replaces the earlier value in place, keeping its position.
      if (EqualFolded(v.name, value.name)) {
        v = value;
        replaced = true;
      }
    }
    if (!replaced) key->values.push_back(value);
  }
  return true;
}

std::string Quote(const std::string& utf8) {
  std::string sjis = Utf8ToShiftJis(utf8);
  std::string out = "\"";
  for (size_t i = 0; i < sjis.size(); ++i) {
    char c = sjis[i];
    // A lead byte and its trail are copied unescaped because the trail may be 0x5C; ReadQuoted
    // likewise takes the pair whole, so the two stay in step.
    if (IsShiftJisLeadByte(static_cast<unsigned char>(c)) && i + 1 < sjis.size()) {
      out.push_back(c);
      out.push_back(sjis[++i]);
      continue;
    }
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// Keys are written in list order, each preceded by a blank line, with CR LF endings throughout.
std::string Serialise(const std::vector<RegKey>& keys) {
  std::string out = "REGEDIT4\r\n";
  for (const RegKey& key : keys) {
    out += "\r\n[" + Utf8ToShiftJis(key.path) + "]\r\n";
    for (const RegValue& v : key.values) {
      out += v.name == "@" ? std::string("@") : Quote(v.name);
      out += '=';
      switch (v.type) {
        case ValueType::kString:
          out += Quote(v.text);
          break;
        case ValueType::kDword: {
          // "dword:" plus eight hex digits plus the terminator needs 15 bytes; 31 is written as
          // dword:0000001f.
          char buffer[16];
          snprintf(buffer, sizeof(buffer), "dword:%08x", v.number);
          out += buffer;
          break;
        }
        case ValueType::kOther:
          out += v.text;
          break;
      }
      out += "\r\n";
    }
  }
  return out;
}

// Holds only the path; each call reloads the file, so changes made by other processes between
// calls are seen.
class FileRegistry final : public Registry {
 public:
  explicit FileRegistry(std::string filePath) : path(std::move(filePath)) {}

  RegistryResult CreateKey(std::string_view key) override {
    std::vector<RegKey> keys;
    bool exists = Load(&keys);
    // A missing file loads as nothing and is then created. A file that exists but cannot be read
    // or parsed makes the call fail.
    if (!exists && FileExists()) return RegistryResult::kUnreadable;  // never overwrite junk
    // Windows creates every missing parent key too; a REGEDIT4 file lists them all.
    std::string keyPath(key);
    bool changed = false;
    // For "HKEY_CURRENT_USER\Software\A" the prefixes are "HKEY_CURRENT_USER", skipped as it has
    // no backslash, then "...\Software" and "...\Software\A". Each missing one is appended in that
    // order, parents first.
    for (size_t end = keyPath.find('\\'); ; end = keyPath.find('\\', end + 1)) {
      std::string part = keyPath.substr(0, end);
      if (part.find('\\') != std::string::npos && FindKey(&keys, part) == nullptr) {
        keys.push_back(RegKey{part, {}});
        changed = true;
      }
      if (end == std::string::npos) break;
    }
    // Nothing is written when every key already existed.
    return changed ? Store(keys) : RegistryResult::kOk;
  }

  RegistryResult ReadString(std::string_view key, std::string_view name,
                            std::string* value) override {
    const RegValue* v = nullptr;
    std::vector<RegKey> keys;
    // `keys` lives in this frame because Find leaves `v` pointing into it.
    RegistryResult r = Find(&keys, key, name, &v);
    if (r != RegistryResult::kOk) return r;
    // A value present with another type is reported apart from a missing one.
    if (v->type != ValueType::kString) return RegistryResult::kWrongType;
    *value = v->text;
    return RegistryResult::kOk;
  }

  RegistryResult ReadNumber(std::string_view key, std::string_view name,
                            uint32_t* value) override {
    const RegValue* v = nullptr;
    std::vector<RegKey> keys;
    RegistryResult r = Find(&keys, key, name, &v);
    if (r != RegistryResult::kOk) return r;
    if (v->type != ValueType::kDword) return RegistryResult::kWrongType;
    *value = v->number;
    return RegistryResult::kOk;
  }

  RegistryResult WriteString(std::string_view key, std::string_view name,
                             std::string_view value) override {
    RegValue v{std::string(name), ValueType::kString, std::string(value), 0};
    return Write(key, v);
  }

  RegistryResult WriteNumber(std::string_view key, std::string_view name,
                             uint32_t value) override {
    RegValue v{std::string(name), ValueType::kDword, "", value};
    return Write(key, v);
  }

 private:
  // Tells a missing file from one that exists but failed to load.
  bool FileExists() const { return access(path.c_str(), F_OK) == 0; }

  // A file that is not a regular file (a named pipe, a directory) cannot be read; as it exists,
  // it is never replaced either.
  bool Load(std::vector<RegKey>* keys) const {
    std::string text;
    if (!ReadRegularFile(path, &text)) return false;
    return ParseRegistry(text, keys);
  }

  static RegKey* FindKey(std::vector<RegKey>* keys, std::string_view key) {
    for (RegKey& k : *keys) {
      if (EqualFolded(k.path, key)) return &k;
    }
    return nullptr;
  }

  RegistryResult Find(std::vector<RegKey>* keys, std::string_view key, std::string_view name,
                      const RegValue** value) const {
    if (!Load(keys)) return RegistryResult::kUnreadable;
    RegKey* k = FindKey(keys, key);
    // A missing key or value gives kUnreadable, the same as an unreadable file.
    if (k == nullptr) return RegistryResult::kUnreadable;
    for (const RegValue& v : k->values) {
      if (EqualFolded(v.name, name)) {
        *value = &v;
        return RegistryResult::kOk;
      }
    }
    return RegistryResult::kUnreadable;
  }

  RegistryResult Write(std::string_view key, const RegValue& value) {
    // CreateKey both adds the key and refuses a file that exists but does not parse. The file is
    // then loaded again, so a new key can cost two writes.
    RegistryResult created = CreateKey(key);
    if (created != RegistryResult::kOk) return created;
    std::vector<RegKey> keys;
    if (!Load(&keys)) return RegistryResult::kUnreadable;
    RegKey* k = FindKey(&keys, key);
    if (k == nullptr) return RegistryResult::kUnreadable;
    bool replaced = false;
    for (RegValue& v : k->values) {
      // Replacing the whole RegValue also takes the new name's letter case.
      if (EqualFolded(v.name, value.name)) {
        v = value;
        replaced = true;
      }
    }
    if (!replaced) k->values.push_back(value);
    return Store(keys);
  }

  // Writes the whole file through a temporary file and a rename, so a crash leaves either the
  // old file or the new one.
  RegistryResult Store(const std::vector<RegKey>& keys) const {
    // Creates each directory on the path with mode 0700, ignoring failures; if one is missing,
    // fopen below fails. Starting the search at 1 skips the root slash: for
    // /home/u/.config/tamiru/user.reg it makes /home, /home/u, /home/u/.config and
    // /home/u/.config/tamiru.
    size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
      std::string dir = path.substr(0, slash);
      for (size_t p = dir.find('/', 1); ; p = dir.find('/', p + 1)) {
        std::string part = dir.substr(0, p);
        mkdir(part.c_str(), 0700);
        if (p == std::string::npos) break;
      }
    }
    // The temporary file sits in the same directory, so rename replaces the file within one file
    // system.
    std::string temp = path + ".new";
    FILE* f = fopen(temp.c_str(), "wb");
    if (f == nullptr) return RegistryResult::kUnreadable;
    std::string content = Serialise(keys);
    bool ok = fwrite(content.data(), 1, content.size(), f) == content.size();
    // Each step runs even when an earlier one failed, so the stream is always closed. fsync puts
    // the data on disk before the rename points the name at it.
    ok = fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = fclose(f) == 0 && ok;
    // On any failure the temporary file is removed and the old file stays as it was.
    if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
      unlink(temp.c_str());
      return RegistryResult::kUnreadable;
    }
    return RegistryResult::kOk;
  }

  std::string path;
};

}  // namespace

std::string DefaultRegistryPath() {
  const char* config = getenv("XDG_CONFIG_HOME");
  // An empty XDG_CONFIG_HOME counts as unset.
  if (config != nullptr && *config != '\0') return std::string(config) + "/tamiru/user.reg";
  const char* home = getenv("HOME");
  // Without HOME, the path becomes relative to the working directory.
  return std::string(home != nullptr ? home : ".") + "/.config/tamiru/user.reg";
}

std::unique_ptr<Registry> MakeFileRegistry(std::string path) {
  return std::make_unique<FileRegistry>(std::move(path));
}

}  // namespace tamiru
