// Feeds arbitrary bytes as a script line to the lexer and the parameter readers: blank removal,
// the command name, then numeric and string parameters read in turn from the shared cursor until
// the line is used up, as commands with many parameters do. The bytes are also read as a whole
// script file, line by line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "script/lexer.h"

namespace {

const tamiru::VariableStore& Variables() {
  static const tamiru::VariableStore variables = [] {
    tamiru::VariableStore store;
    store.AddNum("x", 4);
    store.AddNum("big", 2147483647.0);
    store.AddNum("\x82]", -0.5);
    store.AddStr("s", "abc");
    store.AddStr("x", std::string(200, 'L'));  // longer than an insertion takes
    store.AddStr("\x82[", std::string(127, 'c') + "\x82\xA0");
    return store;
  }();
  return variables;
}

void Check(bool condition) {
  if (!condition)
    std::abort();
}

// Reads parameters until the cursor stops moving; `pattern` picks numeric or string readers.
void ReadParameters(std::string_view line, size_t cursor, uint8_t pattern) {
  std::string text = "old";
  for (int i = 0; i < 300; ++i) {
    size_t before = cursor;
    if ((pattern >> (i % 8)) & 1) {
      tamiru::EvalResult result = tamiru::EvalNumParam(line, &cursor, Variables());
      Check(result.status >= -7 && result.status <= 2 && result.status != -3 &&
            result.status != -5);
      Check(tamiru::EvalStatusError(result.status) >= 0);
      tamiru::TruncateToInt32(result.value);
    } else {
      int32_t error = tamiru::ReadStringParam(line, &cursor, Variables(), &text);
      Check(error == 0 || error == 5 || error == 6 || error == 7 || error == 18);
      Check(text.size() <= 255);
      Check(error == 0 || text.empty());
    }
    Check(cursor <= line.size());
    Check(cursor >= before);
    if (cursor == before && i >= 8)
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  const uint8_t pattern = data[0];
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  // As a script file.
  size_t position = 0;
  std::string line;
  for (int i = 0; i < 1000; ++i) {
    tamiru::ReadLineResult result = tamiru::ReadScriptLine(&bytes, &position, &line);
    if (result == tamiru::ReadLineResult::kEndOfScript)
      break;
    Check(line.size() <= 255);
    tamiru::IsSkippableLine(line);
    tamiru::IsBlockEnd(line);
  }

  // As one command line, the way a step handles it.
  line = bytes;
  tamiru::RemoveBlanks(&line);
  Check(line.size() <= bytes.size());
  tamiru::NameScan name = tamiru::ReadName(line, 1);
  Check(name.end <= line.size() && name.name.size() <= 255);
  tamiru::FindCommand(name.name);
  ReadParameters(line, name.end, pattern);
  // And from every starting point, without blank removal.
  for (size_t start = 0; start < bytes.size() && start < 64; ++start) {
    ReadParameters(bytes, start, static_cast<uint8_t>(pattern + start));
  }
  return 0;
}
