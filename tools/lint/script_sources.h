// Finding the scripts to check: those of a game directory, or files named one by one.
//
// A game keeps its scripts as loose files below data/scp/, or, when that directory does not
// exist, as entries of the pack archive data/scp.cab (or data.cab), read the way the game reads
// them.
#ifndef TAMIRU_TOOLS_LINT_SCRIPT_SOURCES_H_
#define TAMIRU_TOOLS_LINT_SCRIPT_SOURCES_H_

#include <string>
#include <string_view>
#include <vector>

#include "tools/lint/script_linter.h"

namespace tamiru {

struct ScriptSet {
  std::vector<ScriptSource> scripts;
  // What could not be looked at (an unreadable archive or directory), one text each.
  std::vector<std::string> problems;
};

// Every "*.txt" (any case) below GAME_DIR/data/scp/, in name order; or, without that directory,
// every such entry of GAME_DIR/data/scp.cab or, failing that, GAME_DIR/data.cab.
ScriptSet GameScripts(std::string_view gameDir);

// The files as named; one that cannot be read is kept without text.
ScriptSet NamedScripts(const std::vector<std::string>& paths);

// Whether the game can read a script at `path` (relative to the game directory, as ScpCall
// names it), from a loose file or an archive.
bool GameScriptExists(std::string_view gameDir, std::string_view path);

}  // namespace tamiru

#endif  // TAMIRU_TOOLS_LINT_SCRIPT_SOURCES_H_
