// Reading the bodies of motion definitions (`Move` and `MsgMove` blocks).
//
// Each body line is one item: `step,"KEYWORD",value`. The step and the value are expressions
// evaluated when the line is read, so they may use the variables that exist at that moment; the
// keyword is a quoted string parameter.
#ifndef TAMIRU_SCRIPT_MOTION_COMMANDS_H_
#define TAMIRU_SCRIPT_MOTION_COMMANDS_H_

#include <cstdint>
#include <string_view>

#include "layers/motion.h"
#include "script/variable_store.h"

namespace tamiru {

// Reads one body line (its TABs and SPACEs already removed) and appends its item to motion
// `motionId` of `table`. A numeric field is the expression up to the next comma; the value, the
// last field, may also end at a semicolon or at the end of the line. The step is truncated
// toward zero; so is the value when `truncateValue` is set (a `MsgMove` block). A keyword that
// is not in the vocabulary drops the line without an error.
//
// Returns 0, or the script error kind that ends the definition at this line (nothing is added):
// a string-parameter error for the keyword (5 missing, 6 not closed, 7 too long, 18 a bad
// insertion), an expression error (8, 10, 12, 14), or 11 when the line ends before the value.
int32_t ReadMotionItemLine(std::string_view line,
                           bool truncateValue,
                           const VariableStore& variables,
                           MotionTable& table,
                           int32_t motionId);

}  // namespace tamiru

#endif  // TAMIRU_SCRIPT_MOTION_COMMANDS_H_
