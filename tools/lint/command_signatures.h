// The parameters each command of the script language reads, and the bodies some of them carry.
//
// A command reads its parameters one after another from its line, each read starting where the
// previous one stopped. A signature spells them in reading order, one letter each:
//
//   S  a string parameter that must be there (missing: error 5)
//   s  a string parameter with a default (missing: the default, no error)
//   N  a numeric parameter that must be there (missing: error 11)
//   n  a numeric parameter with a default (missing: the default, no error)
//
// Body lines are read field by field the same way; their fields are spelled with the same
// letters. The end of a body line closes a numeric field like a semicolon, and a string field
// that finds nothing left of the line is missing.
#ifndef TAMIRU_TOOLS_LINT_COMMAND_SIGNATURES_H_
#define TAMIRU_TOOLS_LINT_COMMAND_SIGNATURES_H_

#include <string_view>

#include "script/lexer.h"

namespace tamiru {

// The lines a command reads after its own, up to a line starting with '}' or ';'.
enum class BodyKind {
  kNone,
  kMessage,  // message text, taken as it is (MsgDraw)
  kMotion,   // motion items "<step>,"<KEYWORD>",<value>" (Move, MsgMove)
  kChoice,   // choices "<layer>","<label>",<number>,<value>,"<text>" (SelectWait)
};

struct CommandSignature {
  Command command;
  // The parameters in reading order. VarSet reads its name here; what follows depends on the
  // kind of the variable it names, a text or a number (or nothing for an unknown name).
  std::string_view params;
  BodyKind body;
};

// Fields of the body lines.
inline constexpr std::string_view kMotionItemFields = "NSN";
inline constexpr std::string_view kChoiceLineFields = "SSNNS";

// The signature of a command of the language; null only for a command missing from the table.
const CommandSignature* FindCommandSignature(Command command);

// True for a keyword a motion item may name (the 126 keywords, matched exactly).
bool IsMotionKeyword(std::string_view keyword);

}  // namespace tamiru

#endif  // TAMIRU_TOOLS_LINT_COMMAND_SIGNATURES_H_
