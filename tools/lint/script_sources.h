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

// Something that could not be looked at: an unreadable archive or directory.
struct SourceProblem {
  std::string file;
  std::string message;
};

struct ScriptSet {
  std::vector<ScriptSource> scripts;
  std::vector<SourceProblem> problems;
};

// Every "*.txt" (any case) below data/scp/, in name order; or, without that directory, every
// such entry of data/scp.cab or, failing that, data.cab. Read from the current directory, which
// is the game directory as the engine runs in it; the scripts are named as below `displayRoot`
// (the game directory as the command line gave it).
ScriptSet GameScripts(std::string_view displayRoot);

// The files as named; one that cannot be read is kept without text.
ScriptSet NamedScripts(const std::vector<std::string>& paths);

}  // namespace tamiru

#endif  // TAMIRU_TOOLS_LINT_SCRIPT_SOURCES_H_
