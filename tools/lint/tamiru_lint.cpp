// tamiru-lint: checks a game's scripts for the faults the engine would report, the files and
// characters it would miss, and what it passes over in silence.
//
//   tamiru-lint [--format=gcc|json] [--medium PATH] [GAME_DIR | FILE...]
//
// Exit status: 0 no errors (warnings allowed), 1 errors found, 2 a usage error.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tools/lint/game_lookup.h"
#include "tools/lint/script_linter.h"
#include "tools/lint/script_sources.h"

namespace tamiru {
namespace {

namespace fs = std::filesystem;

// Run returns these as the process status; kExitErrors also covers a game directory that cannot be
// entered.
constexpr int kExitClean = 0;
constexpr int kExitErrors = 1;
constexpr int kExitUsage = 2;

// Printed to standard output for --help, and to standard error after any usage error.
constexpr char kUsage[] =
    "usage: tamiru-lint [--format=gcc|json] [--medium PATH] [GAME_DIR | FILE...]\n"
    "\n"
    "Checks scripts (Shift-JIS text, CR LF lines) the way the engine reads them: every line,\n"
    "both branches of each IF, every block body.\n"
    "\n"
    "GAME_DIR  checks every *.txt below GAME_DIR/data/scp/, or, without that directory, every\n"
    "          *.txt entry of GAME_DIR/data/scp.cab (else GAME_DIR/data.cab); the default is\n"
    "          the current directory. The layers and motions that data/scp/layer.txt and\n"
    "          data/scp/action.txt declare count in every script, and every picture, sound,\n"
    "          voice and called script must be a file of the game, loose or in an archive the\n"
    "          engine searches (data/bg/a.png: data/bg.cab, then data.cab)\n"
    "FILE...   checks these scripts together, without looking at other files: variables may\n"
    "          then be defined by scripts not named, and layers and motions are checked only\n"
    "          when a layer.txt (for layers) or an action.txt (for motions) is named too\n"
    "\n"
    "--medium PATH  the game is installed with installation type 2: the pictures of LayerLoad\n"
    "               and the voices of MsgDraw are read from the installation medium, as PATH\n"
    "               followed by the name (so PATH usually ends with '/'); the rest stays in\n"
    "               GAME_DIR. Without it they are looked up in GAME_DIR, as installation\n"
    "               types 0 and 1 read them\n"
    "--format=gcc   (the default) one finding per line on standard output, in UTF-8:\n"
    "                 FILE:LINE: error: MESSAGE\n"
    "                 FILE:LINE: warning: MESSAGE\n"
    "               and a summary on standard error\n"
    "--format=json  one JSON document on standard output: {\"files\", \"errors\", \"warnings\",\n"
    "               \"diagnostics\": [{\"file\", \"line\", \"severity\", \"message\"}]}\n"
    "\n"
    "An error is a fault the engine stops the script on (its script error box: the box's text\n"
    "follows the message in square brackets), a file the game lacks, or a script that is not\n"
    "Shift-JIS. A warning is a fault the engine passes over in silence. LINE counts the file's\n"
    "CR LF lines from 1, as the engine's error box does; an archive entry is named\n"
    "ARCHIVE(ENTRY). Message characters are checked against the installed message fonts.\n"
    "\n"
    "Exit status: 0 no errors (warnings alone are fine), 1 errors found, 2 a usage error.\n";

enum class Format { kGcc, kJson };

// Prints the message and then the whole usage text on standard error, and gives status 2 for Run
// to return.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "tamiru-lint: %s\n%s", message.c_str(), kUsage);
  return kExitUsage;
}

// Adds a plural "s" unless the count is exactly 1, so Count(0, "error") gives "0 errors" and
// Count(1, "file") gives "1 file".
std::string Count(size_t count, std::string_view word) {
  return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

// The error_code overload makes a missing or unreadable path read as "not a directory" instead of
// throwing.
bool IsDirectory(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// A JSON string literal of UTF-8 text.
std::string JsonString(std::string_view text) {
  // Only the quote, the backslash and control bytes are escaped. Bytes of 0x80 and above are
  // copied unchanged, so multi-byte UTF-8 sequences stay intact.
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

struct Finding {
  std::string file;
  int32_t line = 0;
  Severity severity = Severity::kError;
  std::string message;
};

// Builds the whole document in memory and writes it with one fwrite. `files` counts scripts only,
// not the sources that could not be read.
void PrintJson(const std::vector<Finding>& findings, size_t files, size_t errors, size_t warnings) {
  std::string out = "{\n  \"files\": " + std::to_string(files) +
                    ",\n  \"errors\": " + std::to_string(errors) +
                    ",\n  \"warnings\": " + std::to_string(warnings) + ",\n  \"diagnostics\": [";
  for (size_t i = 0; i < findings.size(); ++i) {
    const Finding& finding = findings[i];
    // The first element starts on a new line; each later one is preceded by a comma.
    out += i == 0 ? "\n    " : ",\n    ";
    out += "{\"file\": " + JsonString(finding.file) +
           ", \"line\": " + std::to_string(finding.line) + ", \"severity\": \"" +
           (finding.severity == Severity::kError ? "error" : "warning") +
           "\", \"message\": " + JsonString(finding.message) + "}";
  }
  // With no findings the array closes on the same line, giving "[]".
  out += findings.empty() ? "]\n}\n" : "\n  ]\n}\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
}

// Reads `--name=VALUE` or `--name VALUE` at args[*i]; false when args[*i] is not that option.
bool OptionValue(const std::vector<std::string>& args,
                 size_t* i,
                 std::string_view name,
                 std::string* value,
                 std::string* error) {
  const std::string& arg = args[*i];
  // rfind at position 0 is a prefix test: "--format=json" and "--format" both pass it.
  if (arg.rfind(name, 0) != 0)
    return false;
  // The option has no "=": its value is the next argument, and *i is advanced so Run's loop does
  // not see that argument as an operand. It returns true with `error` set when nothing follows.
  if (arg.size() == name.size()) {
    if (*i + 1 >= args.size()) {
      *error = std::string(name) + " needs a value";
      return true;
    }
    *value = args[++*i];
    return true;
  }
  // A longer word such as "--formats" is not this option, so Run goes on to report it as unknown.
  if (arg[name.size()] != '=')
    return false;
  *value = arg.substr(name.size() + 1);
  return true;
}

int Run(const std::vector<std::string>& args) {
  std::vector<std::string> operands;
  Format format = Format::kGcc;
  std::string medium;
  bool mediumGiven = false;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Operands are a lone "-", anything not starting with '-', and every argument after "--".
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return kExitClean;
    }
    std::string value;
    std::string error;
    if (OptionValue(args, &i, "--format", &value, &error)) {
      if (!error.empty())
        return UsageError(error);
      if (value == "gcc") {
        format = Format::kGcc;
      } else if (value == "json") {
        format = Format::kJson;
      } else {
        return UsageError("unknown format '" + value + "' (gcc or json)");
      }
      continue;
    }
    if (OptionValue(args, &i, "--medium", &value, &error)) {
      if (!error.empty())
        return UsageError(error);
      medium = value;
      mediumGiven = true;
      continue;
    }
    return UsageError("unknown option '" + arg + "'");
  }
  // Without operands, the current directory is checked as the game directory.
  if (operands.empty())
    operands.push_back(".");

  ScriptSet set;
  LintOptions options;
  // Game mode requires exactly one operand, and it must be a directory. Any other operand list is
  // treated as named files.
  if (operands.size() == 1 && IsDirectory(operands[0])) {
    // The engine runs in the game directory, and finds every file from there.
    std::error_code error;
    // A relative medium path is made absolute against the starting directory before the chdir
    // below would change its meaning; for example, "disc/" run from /home/x becomes
    // "/home/x/disc/".
    if (!medium.empty() && medium[0] != '/')
      medium = fs::current_path(error).string() + "/" + medium;
    // Lookups of data files are relative to the current directory, as they are in the engine.
    // Failing to enter the directory is an error (status 1), not a usage error.
    fs::current_path(operands[0], error);
    if (error) {
      std::fprintf(stderr, "tamiru-lint: %s: %s\n", operands[0].c_str(), error.message().c_str());
      return kExitErrors;
    }
    set = GameScripts(operands[0]);
    // Unlike named files, this set holds every script of the game.
    options.allScriptsKnown = true;
    options.resources.dataFileExists = DataFileLookup();
    options.resources.mediumPath = medium;
  } else {
    // Mixing a directory with other operands is rejected instead of silently treating it as a
    // file.
    for (const std::string& operand : operands) {
      if (IsDirectory(operand)) {
        return UsageError("'" + operand + "' is a directory: give one GAME_DIR, or FILEs");
      }
    }
    // Tests whether the option was given at all, so even an empty --medium value is refused here.
    if (mediumGiven)
      return UsageError("--medium needs a GAME_DIR: named files are checked without the game");
    set = NamedScripts(operands);
  }
  std::string fontError;
  // The font check is optional: if the fonts cannot be loaded, a note goes to standard error and
  // linting goes on without glyph checks.
  options.resources.missingGlyph = GlyphLookup(&fontError);
  if (!options.resources.missingGlyph) {
    std::fprintf(stderr, "tamiru-lint: characters are not checked against the fonts: %s\n",
                 fontError.c_str());
  }

  std::vector<Finding> findings;
  size_t errors = 0;
  size_t warnings = 0;
  // Each unreadable source counts as one error. In gcc format it is reported on standard error,
  // and standard output carries only script diagnostics.
  for (const SourceProblem& problem : set.problems) {
    findings.push_back({problem.file, 0, Severity::kError, problem.message});
    errors += 1;
    if (format == Format::kGcc) {
      std::fprintf(stderr, "tamiru-lint: %s: %s\n", problem.file.c_str(), problem.message.c_str());
    }
  }
  // In gcc format diagnostics are written as each report is walked; in JSON format they are
  // collected for the single document printed at the end.
  for (const ScriptReport& report : LintScripts(set.scripts, options)) {
    for (const Diagnostic& diagnostic : report.diagnostics) {
      (diagnostic.severity == Severity::kError ? errors : warnings) += 1;
      if (format == Format::kGcc) {
        std::string line = FormatDiagnostic(report.displayName, diagnostic) + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
      } else {
        findings.push_back(
            {report.displayName, diagnostic.line, diagnostic.severity, DiagnosticText(diagnostic)});
      }
    }
  }
  if (format == Format::kJson) {
    PrintJson(findings, set.scripts.size(), errors, warnings);
  } else {
    // Example: "2 errors, 1 warning in 5 files".
    std::string summary = Count(errors, "error") + ", " + Count(warnings, "warning") + " in " +
                          Count(set.scripts.size(), "file") + "\n";
    std::fputs(summary.c_str(), stderr);
  }
  // Flushes standard output before the exit status is returned.
  std::fflush(stdout);
  // Warnings alone still give status 0; any error, including an unreadable source, gives 1.
  return errors > 0 ? kExitErrors : kExitClean;
}

}  // namespace
}  // namespace tamiru

int main(int argc, char** argv) {
  // Drops argv[0] so Run sees only the options and operands.
  std::vector<std::string> args(argv + 1, argv + argc);
  return tamiru::Run(args);
}
