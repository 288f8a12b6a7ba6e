// What the checker of one script knows about all the scripts checked with it, and about the
// game's files and fonts.
#ifndef TAMIRU_TOOLS_LINT_LINT_ENVIRONMENT_H_
#define TAMIRU_TOOLS_LINT_LINT_ENVIRONMENT_H_

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "script/variable_store.h"
#include "tools/lint/declared_names.h"

namespace tamiru {

// Where text of a script is drawn: a message (in the message font the settings choose, Gothic
// or Mincho) or a MsgBox box (in the interface font).
enum class TextUse { kMessage, kBox };

// The game's files and fonts, as far as they are checked; every part may be left empty.
struct GameResources {
  // Whether the engine can open the data file `path` (as a script names it, relative to the
  // game directory): a loose file, or an entry of the first archive up its path. Empty: data
  // files are not checked.
  std::function<bool(std::string_view path)> dataFileExists;
  // Installation type 2 reads the pictures of LayerLoad and the voices of MsgDraw from the
  // installation medium: this path is put in front of their names, as it is. Empty: they are
  // read from the game directory.
  std::string mediumPath;
  // The faces (their names as scripts and settings give them, UTF-8) that have no glyph for
  // the character `code` (Shift-JIS: one byte, or lead byte x 256 + trail byte) in text drawn
  // for `use`; empty when every face draws it. Not set: characters are not checked.
  std::function<std::vector<std::string>(TextUse use, uint32_t code)> missingGlyph;
};

struct LintEnvironment {
  // Every script of the game is checked, so a variable that none of them defines never exists.
  bool allScriptsKnown = false;
  // Names (Shift-JIS) defined by the VarNum and VarStr commands of every checked script.
  std::set<std::string> numberNames;
  std::set<std::string> textNames;
  // Every numeric variable that may exist, each with a non-zero value of its own, different in
  // the two stores: a parameter that divides by zero with both does so whatever the values.
  VariableStore probeA;
  VariableStore probeB;
  // The layers and motions of the checked scripts; null while they are being learnt.
  const DeclaredNames* declared = nullptr;
  // Whether every declaration is known, so that a layer or motion name declared nowhere is an
  // error: when the whole game is checked, or the checked scripts include its definition
  // scripts (layer.txt for the layers, action.txt for the motions).
  bool layersKnown = false;
  bool motionsKnown = false;
  // The display names of the checked scripts, by position, for messages that point elsewhere.
  const std::vector<std::string>* scriptNames = nullptr;
  GameResources resources;
};

}  // namespace tamiru

#endif  // TAMIRU_TOOLS_LINT_LINT_ENVIRONMENT_H_
