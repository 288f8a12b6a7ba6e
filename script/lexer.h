// Reading script text: lines, their classification, command names and parameters.
//
// A script is Shift-JIS text with CR LF line ends. Every scan here takes a lead byte
// (0x81..0x9F, 0xE0..0xFC) and the byte after it together as one character; the second byte is
// never looked at on its own.
//
// Command lines are handled after their TABs and SPACEs were removed: `#Name` then parameters,
// numeric ones introduced by a comma (",1+2"), string ones in double quotes ("\"text\""), the
// list ended by a semicolon. Both parameter readers advance one shared cursor into the line.
//
// A NUL byte ends a line for every reader here, as it would end a terminated line buffer; a lead
// byte right before the end of a line is taken alone, so no scan reads past the line.
#ifndef TAMIRU_SCRIPT_LEXER_H_
#define TAMIRU_SCRIPT_LEXER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/numeric.h"
#include "script/script_error.h"
#include "script/variable_store.h"

namespace tamiru {

// The line buffer holds 256 bytes: a line has at most 254 bytes of text.
inline constexpr size_t kLineBufferSize = 256;

enum class ReadLineResult { kLineOk, kEndOfScript, kLineTooLong, kNotLoaded };

// Reads the line at `*position` of `text` (without its CR LF) into `line`. Reading stops at the
// first CR followed by LF or at the end of the text; the position then moves 2 past the last
// byte read (past the CR LF, or past the end). A line of 255 bytes without a CR LF is
// kLineTooLong: `line` holds those 255 bytes and the position is left right after them.
// kEndOfScript when the position was already at or past the end. `text` is null when the script
// could not be loaded (kNotLoaded).
ReadLineResult ReadScriptLine(const std::string* text, size_t* position, std::string* line);
// How many lines ReadScriptLine reads from the start of `text` before its first failure (the
// end of the script or a line too long): the lines a saved game may resume after.
int64_t ReadableLines(const std::string& text);

// Lines passed over everywhere, looked at before anything is removed: empty, starting with LF,
// starting with CR LF, or starting with two slashes.
bool IsSkippableLine(std::string_view rawLine);
// A line whose first byte is a closing brace or a semicolon: it ends a block body, and ends the
// passing over of an IF or ELSE branch.
bool IsBlockEnd(std::string_view rawLine);
// Deletes every single-byte TAB and SPACE, inside quotes too; two-byte characters (the
// ideographic space among them) stay whole.
void RemoveBlanks(std::string* line);

// A name after a '#' or '@': the run of A-Z, a-z, 0-9 and '_' starting at `start`.
struct NameScan {
  std::string name;
  size_t end = 0;             // index of the first byte after the name
  bool runsToEnd = false;     // nothing at all follows the name (error 4 for commands/labels)
};
NameScan ReadName(std::string_view line, size_t start);

// The commands of the script language.
enum class Command {
  kVarNum, kVarStr, kVarSet,
  kLabelJump, kIf, kElse, kEndIf, kScpCall, kScpProcess, kExitScp, kDeleteScp, kTitleBack,
  kWaitTime, kInputWait, kMoveWait,
  kLayer, kSelLayer, kTextLayer, kLayerLoad, kTextLayerLoad, kLayerDraw, kTextLayerDraw, kMove,
  kMsgMove, kMsgDraw, kSelectWait, kReset,
  kBgmLoad, kBgmDraw, kSeLoad, kSeDraw, kCgFlag, kSceFlag, kLoveFlag, kIfMode, kSetCaption,
  kMsgBox, kMovieLoad,
};

struct CommandInfo {
  std::string_view name;  // as scripts write it, matched exactly
  Command command;
  bool endsStep;          // the step ends after this command; otherwise the next line is read
};

// The entry of the command table with exactly this name, or null.
const CommandInfo* FindCommand(std::string_view name);
// All 38 entries, for tools.
const CommandInfo* CommandTable(size_t* count);

// Result of EvalNumParam. Status: 0, 1, 2 success (value zero, positive, negative); -1 missing;
// -2 no closing comma or semicolon before the end of the line; -4 an unclosed [name]; -6 a
// closing parenthesis without an opening one; -7 division by zero.
struct EvalResult {
  int status = -1;
  double value = 0;
};

// Reads and evaluates the numeric parameter at `*cursor` of `line` (a command line without
// blanks). Characters before the introducing comma are passed over; the parameter ends before
// the next comma (left for the next parameter) or at a semicolon (left at the cursor).
EvalResult EvalNumParam(std::string_view line, size_t* cursor, const VariableLookup& variables);

// The script error kind a failed EvalNumParam status stands for (-2 → 12, -4 → 8, -6 → 10,
// -7 → 14); 0 for success and for -1 (the caller decides between a default and error 11).
int32_t EvalStatusError(int status);


// Reads the string parameter at `*cursor` of `line` into `out` (at most 255 bytes), inserting
// [name] references (string variable text, at most 128 bytes; numeric value as "%2.3f").
// Returns 0 when a string was read (also when the cursor was already at the end of the line:
// the empty string), or the error kind: 5 missing (end of line before the opening quote),
// 6 not closed, 7 longer than 255 bytes, 18 an insertion not closed.
int32_t ReadStringParam(std::string_view line, size_t* cursor, const VariableLookup& variables,
                        std::string* out);

}  // namespace tamiru

#endif  // TAMIRU_SCRIPT_LEXER_H_
