// Turns a demo script as kept in the repository (UTF-8, LF line ends) into the form games ship
// scripts in: Shift-JIS (code page 932) with CR LF line ends.
//
// usage: tamiru-demo-script IN OUT
// A character code page 932 cannot hold is an error, so a script never ships with a character
// the game would show wrongly.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/text_encoding.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tamiru-demo-script IN OUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "tamiru-demo-script: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string out;
  size_t lineStart = 0;
  int lineNumber = 1;
  while (lineStart < utf8.size()) {
    size_t end = utf8.find('\n', lineStart);
    if (end == std::string::npos) end = utf8.size();
    const std::string_view line(utf8.data() + lineStart, end - lineStart);
    const std::string converted = tamiru::Utf8ToShiftJis(line);
    if (tamiru::ShiftJisToUtf8(converted) != line) {
      std::fprintf(stderr, "%s:%d: a character has no Shift-JIS code\n", argv[1], lineNumber);
      return 1;
    }
    out += converted;
    out += "\r\n";
    lineStart = end + 1;
    ++lineNumber;
  }
  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!file) {
    std::fprintf(stderr, "tamiru-demo-script: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
