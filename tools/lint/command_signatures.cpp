#include "tools/lint/command_signatures.h"

#include "layers/motion.h"

#include <array>

namespace tamiru {
namespace {

// Defaults of the optional parameters are noted beside each entry; the checker only needs to
// know that there is one.
constexpr std::array<CommandSignature, 38> kSignatures = {{
    // Variables.
    {Command::kVarNum, "Sn", BodyKind::kNone},  // name, initial value (0)
    {Command::kVarStr, "SS", BodyKind::kNone},  // name, initial text
    {Command::kVarSet, "S", BodyKind::kNone},   // name, then S text or N value by its kind
    // Control flow and waits.
    {Command::kLabelJump, "S", BodyKind::kNone},  // label
    {Command::kIf, "NSN", BodyKind::kNone},       // left, operator, right
    {Command::kElse, "", BodyKind::kNone},
    {Command::kEndIf, "", BodyKind::kNone},
    {Command::kScpCall, "S", BodyKind::kNone},     // path
    {Command::kScpProcess, "S", BodyKind::kNone},  // path
    {Command::kExitScp, "", BodyKind::kNone},
    {Command::kDeleteScp, "", BodyKind::kNone},
    {Command::kTitleBack, "", BodyKind::kNone},
    {Command::kWaitTime, "n", BodyKind::kNone},  // seconds (1)
    // count (1), timeout in seconds (0), x1 (0), y1 (0), x2 (800), y2 (600)
    {Command::kInputWait, "nnnnnn", BodyKind::kNone},
    {Command::kMoveWait, "", BodyKind::kNone},
    // Display and messages.
    {Command::kLayer, "Snn", BodyKind::kNone},         // name, width (800), height (600)
    {Command::kSelLayer, "Snn", BodyKind::kNone},      // name, width (800), height (600)
    {Command::kTextLayer, "Snn", BodyKind::kNone},     // name, text x (800), text y (600)
    {Command::kLayerLoad, "SS", BodyKind::kNone},      // layer, picture
    {Command::kTextLayerLoad, "SS", BodyKind::kNone},  // layer, picture
    // layer, motion, transition (none), target layer (none), 16 numbers (0 each)
    {Command::kLayerDraw, "SSssnnnnnnnnnnnnnnnn", BodyKind::kNone},
    {Command::kTextLayerDraw, "SS", BodyKind::kNone},  // layer, motion
    {Command::kMove, "S", BodyKind::kMotion},          // name
    {Command::kMsgMove, "Snn", BodyKind::kMotion},     // name, delay (0), extra (0)
    // message number (1), message layer, message motion, voice (none)
    {Command::kMsgDraw, "nSSs", BodyKind::kMessage},
    {Command::kSelectWait, "", BodyKind::kChoice},
    {Command::kReset, "", BodyKind::kNone},
    // Sound, flags and system.
    {Command::kBgmLoad, "SS", BodyKind::kNone},     // sound layer, file
    {Command::kBgmDraw, "SS", BodyKind::kNone},     // sound layer, mode
    {Command::kSeLoad, "SS", BodyKind::kNone},      // sound layer, file
    {Command::kSeDraw, "SS", BodyKind::kNone},      // sound layer, mode
    {Command::kCgFlag, "nn", BodyKind::kNone},      // group (1), item (0)
    {Command::kSceFlag, "nn", BodyKind::kNone},     // group (1), item (0)
    {Command::kLoveFlag, "nn", BodyKind::kNone},    // which (1), reset (0)
    {Command::kIfMode, "N", BodyKind::kNone},       // mode
    {Command::kSetCaption, "S", BodyKind::kNone},   // text
    {Command::kMsgBox, "S", BodyKind::kNone},       // text
    {Command::kMovieLoad, "Snn", BodyKind::kNone},  // file, width (800), height (600)
}};

}  // namespace

const CommandSignature* FindCommandSignature(Command command) {
  for (const CommandSignature& signature : kSignatures) {
    if (signature.command == command)
      return &signature;
  }
  return nullptr;
}

bool IsMotionKeyword(std::string_view keyword) {
  return MotionKeyword::Find(keyword) >= 0;
}

}  // namespace tamiru
