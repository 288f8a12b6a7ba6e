#include "script/motion_commands.h"

#include <cmath>
#include <cstring>
#include <string>

#include "script/lexer.h"
#include "script/script_error.h"

namespace tamiru {

int32_t ReadMotionItemLine(std::string_view line,
                           bool truncateValue,
                           const VariableStore& variables,
                           MotionTable& table,
                           int32_t motionId) {
  // A NUL byte ends the line, as it does for every parameter reader.
  if (const void* nul = std::memchr(line.data(), 0, line.size()))
    line = line.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - line.data()));

  // The parameter readers expect each numeric field to be introduced by a comma and closed by a
  // comma or a semicolon, as on a command line. A body line starts with its first field and
  // ends with its last, so the expressions are read from a copy with a comma put in front and a
  // semicolon behind. The keyword is read from a copy without that semicolon, because a
  // semicolon also closes a string: a keyword without its closing quote must stay an error.
  std::string text;
  text.reserve(line.size() + 2);
  text.push_back(',');
  text.append(line);
  const std::string closed = text + ';';

  size_t cursor = 0;
  EvalResult step = EvalNumParam(closed, &cursor, variables);
  if (int32_t error = EvalStatusError(step.status))
    return error;

  // A line that ends within the step has no keyword at all (ReadStringParam would take that
  // for an empty string).
  if (cursor >= text.size())
    return static_cast<int32_t>(ScriptErrorKind::kStringMissing);
  std::string keyword;
  if (int32_t error = ReadStringParam(text, &cursor, variables, &keyword))
    return error;

  EvalResult value = EvalNumParam(closed, &cursor, variables);
  if (value.status == -1)
    return static_cast<int32_t>(ScriptErrorKind::kParameterMissing);
  if (int32_t error = EvalStatusError(value.status))
    return error;

  int32_t index = MotionKeyword::Find(keyword);
  if (index < 0)
    return 0;
  // std::trunc keeps -0.5 as -0.0; adding 0.0 stores it as a plain 0.
  double stored = truncateValue ? std::trunc(value.value) + 0.0 : value.value;
  table.AddItem(motionId, TruncateToInt32(step.value), index, stored);
  return 0;
}

}  // namespace tamiru
