// tamiru-lint: checks a game's scripts for the faults the engine would report, and for those it
// passes over in silence.
//
//   tamiru-lint [GAME_DIR | FILE...]
//
// Exit status: 0 no errors (warnings allowed), 1 errors found, 2 a usage error.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tools/lint/script_linter.h"
#include "tools/lint/script_sources.h"

namespace tamiru {
namespace {

constexpr int kExitClean = 0;
constexpr int kExitErrors = 1;
constexpr int kExitUsage = 2;

constexpr char kUsage[] =
    "usage: tamiru-lint [GAME_DIR | FILE...]\n"
    "\n"
    "Checks scripts (Shift-JIS text, CR LF lines) the way the engine reads them: every line,\n"
    "both branches of each IF, every block body.\n"
    "\n"
    "GAME_DIR  checks every *.txt below GAME_DIR/data/scp/, or, without that directory, every\n"
    "          *.txt entry of GAME_DIR/data/scp.cab (else GAME_DIR/data.cab); the default is\n"
    "          the current directory\n"
    "FILE...   checks these scripts together; variables they use may then be defined by\n"
    "          scripts not named, so undefined variables are reported only for a GAME_DIR\n"
    "\n"
    "Each finding is one line on standard output, in UTF-8:\n"
    "  FILE:LINE: error: MESSAGE     the engine would stop the script there with this message\n"
    "                                (its script error box, without the line number)\n"
    "  FILE:LINE: warning: MESSAGE   a fault the engine passes over in silence\n"
    "LINE counts the file's CR LF lines from 1, as the engine's error box does; an archive entry\n"
    "is named ARCHIVE(ENTRY). A summary goes to standard error.\n"
    "\n"
    "Exit status: 0 no errors (warnings alone are fine), 1 errors found, 2 a usage error.\n";

int UsageError(const std::string& message) {
  std::fprintf(stderr, "tamiru-lint: %s\n%s", message.c_str(), kUsage);
  return kExitUsage;
}

std::string Count(size_t count, std::string_view word) {
  return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

bool IsDirectory(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

int Run(const std::vector<std::string>& args) {
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (!optionsEnded && arg == "--help") {
      std::fputs(kUsage, stdout);
      return kExitClean;
    }
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      return UsageError("unknown option '" + arg + "'");
    }
    operands.push_back(arg);
  }
  if (operands.empty())
    operands.push_back(".");

  ScriptSet set;
  LintOptions options;
  if (operands.size() == 1 && IsDirectory(operands[0])) {
    const std::string gameDir = operands[0];
    set = GameScripts(gameDir);
    options.allScriptsKnown = true;
    options.scriptExists = [gameDir](std::string_view path) {
      return GameScriptExists(gameDir, path);
    };
  } else {
    for (const std::string& operand : operands) {
      if (IsDirectory(operand)) {
        return UsageError("'" + operand + "' is a directory: give one GAME_DIR, or FILEs");
      }
    }
    set = NamedScripts(operands);
  }

  size_t errors = set.problems.size();
  size_t warnings = 0;
  for (const std::string& problem : set.problems) {
    std::fprintf(stderr, "tamiru-lint: %s\n", problem.c_str());
  }
  for (const ScriptReport& report : LintScripts(set.scripts, options)) {
    for (const Diagnostic& diagnostic : report.diagnostics) {
      std::string line = FormatDiagnostic(report.displayName, diagnostic) + "\n";
      std::fwrite(line.data(), 1, line.size(), stdout);
      (diagnostic.severity == Severity::kError ? errors : warnings) += 1;
    }
  }
  std::fflush(stdout);
  std::string summary = Count(errors, "error") + ", " + Count(warnings, "warning") + " in " +
                        Count(set.scripts.size(), "file") + "\n";
  std::fputs(summary.c_str(), stderr);
  return errors > 0 ? kExitErrors : kExitClean;
}

}  // namespace
}  // namespace tamiru

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tamiru::Run(args);
}
