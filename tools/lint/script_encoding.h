// Whether a script's bytes are Shift-JIS text (code page 932), the only encoding the engine
// reads. A script saved as UTF-8 shows its Japanese as garbage and its names match nothing;
// bytes that are no Shift-JIS at all draw as nothing.
#ifndef TAMIRU_TOOLS_LINT_SCRIPT_ENCODING_H_
#define TAMIRU_TOOLS_LINT_SCRIPT_ENCODING_H_

#include <string_view>

#include "tools/lint/lint_diagnostic.h"

namespace tamiru {

// Checks the whole text of a script; reports the first fault, on the line it is on (lines end
// with CR LF, as the engine counts them). True when the text is Shift-JIS.
//
// A text whose bytes above 0x7F all form UTF-8 sequences, at least one of them, is taken as
// UTF-8: Japanese in Shift-JIS practically never does (its second bytes include 0x40 to 0x7E,
// which no UTF-8 sequence continues with).
bool CheckScriptEncoding(std::string_view text, DiagnosticList& diagnostics);

}  // namespace tamiru

#endif  // TAMIRU_TOOLS_LINT_SCRIPT_ENCODING_H_
