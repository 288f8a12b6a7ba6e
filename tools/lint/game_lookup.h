// The game's data files and the installed fonts, looked up for the checks the way the engine
// finds them. Part of the tamiru-lint program, not of the checking library: it reads files and
// opens fonts.
#ifndef TAMIRU_TOOLS_LINT_GAME_LOOKUP_H_
#define TAMIRU_TOOLS_LINT_GAME_LOOKUP_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lint/lint_environment.h"

namespace tamiru {

// Whether the engine, running in the current directory, can open the data file `path`: through
// DataFile's own lookup (the loose file, else the first archive up the path). Answers are kept,
// so each file is read once.
std::function<bool(std::string_view path)> DataFileLookup();

// The glyph check over the installed fonts: a message may be drawn in either face the settings
// offer ("ＭＳ ゴシック" or "ＭＳ 明朝"), a box in the Gothic one. Empty, with `error` set, when
// the fonts cannot be opened.
std::function<std::vector<std::string>(TextUse use, uint32_t code)> GlyphLookup(std::string* error);

}  // namespace tamiru

#endif  // TAMIRU_TOOLS_LINT_GAME_LOOKUP_H_
