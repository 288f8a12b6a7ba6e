/*
 * Turns the program's argument list into a RunOptions record, and supplies the help and version
 * texts. ParseRunOptions resets the record, then walks the arguments once. An argument starting
 * with "--" is split at '=', its name is looked up in the kOptions table, and the name's function
 * receives the value and stores it through a shared Reading. Any other '-' word is refused, and
 * the rest is taken as the one game directory. Rules that join several options are checked only
 * after the last argument, so option order does not matter; the first failure stops parsing with
 * its message in the caller's error string.
 */
#include "shell/run_options.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace tamiru {
namespace {

// Accepts only text that from_chars reads to its very end as a value in T's range, so "12a", " 12"
// and "+5" fail. For an unsigned T, "-1" fails too, while a signed T reads it, so callers needing
// a non-negative count check that themselves.
template <typename T>
bool ParseNumber(const std::string& text, T* value) {
  // Empty text is refused before parsing, so an option written as "--frames=" fails here.
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, *value);
  return ec == std::errc() && ptr == end;
}

}  // namespace

// Returns one string literal joined from adjacent literals at compile time, so the pointer stays
// valid for the whole run and nothing is allocated.
const char* UsageText() {
  return "usage: tamiru [OPTIONS] [GAME_DIR]\n"
         "       tamiru --install DIR [--cd-path P] [--install-type N]\n"
         "\n"
         "Plays the game installed for this user, or the game in GAME_DIR.\n"
         "\n"
         "  --headless         no window and no sound device; virtual clock (16 ms a frame)\n"
         "  --frames N         end normally after frame N\n"
         "  --input FILE       timed input events (see the README)\n"
         "  --dump FILE        write the state dump (JSON) after the last frame\n"
         "  --screenshot FILE  write the last frame's picture as an 800x600 PNG\n"
         "  --seed N           seed of the motion random generator\n"
         "  --script PATH      start the scenario with this script (relative to the game)\n"
         "  --record FILE      write the player's input of this windowed run as an input file\n"
         "                     that --headless --input FILE plays back\n"
         "  --verbose          say on standard error how the window and sound were set up\n"
         "  --install DIR      record DIR as the installation directory and end\n"
         "  --cd-path P        with --install: the installation medium's path (default DIR/)\n"
         "  --install-type N   with --install: the installation type (default 0)\n"
         "  --help             this text\n"
         "  --version          print the version and end\n"
         "\n"
         "Keys:\n"
         "  click, Return      go on: the next message, or the button, choice or save slot under\n"
         "                     the pointer or picked with the arrow keys\n"
         "  arrows             move the cursor over the buttons, rows and settings of a screen;\n"
         "                     Up, Down page the message history; Left, Right turn the pages of\n"
         "                     saves and move a setting\n"
         "  C, right click     back (in the story: the settings)\n"
         "  Escape             quit (asks first)\n"
         "  Alt+Enter          full screen or window (so does maximizing the window)\n"
         "  F12                the shortcut menu\n"
         "  F11                save a screenshot in $XDG_PICTURES_DIR/tamiru (~/Pictures/tamiru)\n"
         "  V                  read aloud through the desktop's speech service, or stop\n"
         "  Shift+C            put each message and the choices on the clipboard, or stop\n"
         "In the story:\n"
         "  Space              hide or show the message window\n"
         "  Ctrl (held)        skip messages\n"
         "  S, L               save, load\n"
         "  A, T               auto mode, skip mode (pressed again: off)\n"
         "  C, right click     the settings\n"
         "  B, wheel away      the message history\n"
         "A game pad: A Return, B Space, X Ctrl, Y S, Start C, Back B, the direction pad and the\n"
         "left stick the arrows.\n"
         "\n"
         "A game directory holds (see docs/scripting.md for the whole list):\n"
         "  data/scp/AppAccess.txt   the script a new game starts with\n"
         "  data/scp/layer.txt, action.txt, 01_IF.txt, 00_IF.txt\n"
         "                           layers, motions and the game screen, run when a game is\n"
         "                           loaded (00_IF.txt when a scene is replayed)\n"
         "  data/if/                 the pictures of the title, buttons, message window, save,\n"
         "                           config and gallery screens\n"
         "  data/sysse/, data/bgm/   the system sounds and the music (loose or in .cab archives)\n"
         "\n"
         "Settings (config/conf.dat) and saves (save/) are kept in the game directory; when it\n"
         "cannot be written, in $XDG_DATA_HOME/tamiru/NAME/ (default\n"
         "~/.local/share/tamiru/NAME/), NAME being the game directory's name and a hash of its\n"
         "path.\n";
}

// TAMIRU_VERSION has to expand to a string literal, because the compiler joins it to "tamiru ".
const char* VersionText() {
  return "tamiru " TAMIRU_VERSION;
}

namespace {

// The options read so far.
struct Reading {
  // Where each option's function stores its result; the record is owned by the caller of
  // ParseRunOptions.
  RunOptions* options;
  // Receives the one-line message whenever an option's function returns false.
  std::string* error;
  // Set only by --cd-path, and read once at the end by CheckCombination.
  bool cdPathGiven = false;
  bool installOnly = false;  // --cd-path or --install-type seen
};

// An option: its name, what its value is (for the message when it is missing; null for an
// option without a value) and what it sets. `take` is false after writing the error.
struct OptionEntry {
  // Compared with the whole argument, or with the part before '=' for a --name=value argument.
  std::string_view name;
  // Non-null exactly for options that take a value; ParseRunOptions uses it to decide whether to
  // consume a value and to finish the message, as in "--dump needs a file".
  const char* needs;
  // Each entry is a captureless lambda, so it converts to this plain function pointer and the
  // table can stay constexpr.
  bool (*take)(const std::string& value, Reading* reading);
};

// The flag entries return the result of assigning true, so they never fail. No two entries share a
// name, so the search in ParseRunOptions finds at most one.
constexpr OptionEntry kOptions[] = {
    {"--help", nullptr, [](const std::string&, Reading* r) { return r->options->help = true; }},
    {"-h", nullptr, [](const std::string&, Reading* r) { return r->options->help = true; }},
    {"--version", nullptr,
     [](const std::string&, Reading* r) { return r->options->version = true; }},
    {"--verbose", nullptr,
     [](const std::string&, Reading* r) { return r->options->verbose = true; }},
    {"--headless", nullptr,
     [](const std::string&, Reading* r) { return r->options->headless = true; }},
    {"--record", "a file",
     [](const std::string& v, Reading* r) {
       r->options->recordPath = v;
       return true;
     }},
    {"--frames", "a frame count",
     [](const std::string& v, Reading* r) {
       int64_t frames = 0;
       // int64_t lets "-1" parse, and this check then gives it the same message as "abc"; "0" is
       // accepted.
       if (!ParseNumber(v, &frames) || frames < 0) {
         *r->error = "--frames needs a whole number of frames, not '" + v + "'";
         return false;
       }
       r->options->frames = frames;
       return true;
     }},
    {"--input", "a file",
     [](const std::string& v, Reading* r) {
       r->options->inputPath = v;
       return true;
     }},
    {"--dump", "a file",
     [](const std::string& v, Reading* r) {
       r->options->dumpPath = v;
       return true;
     }},
    {"--screenshot", "a file",
     [](const std::string& v, Reading* r) {
       r->options->screenshotPath = v;
       return true;
     }},
    {"--seed", "a number",
     [](const std::string& v, Reading* r) {
       uint32_t seed = 0;
       // The uint32_t type alone sets the range: "-1" and "4294967296" both fail to parse, as the
       // message says.
       if (!ParseNumber(v, &seed)) {
         *r->error = "--seed needs a number from 0 to 4294967295, not '" + v + "'";
         return false;
       }
       r->options->seed = seed;
       return true;
     }},
    {"--script", "a script path",
     [](const std::string& v, Reading* r) {
       r->options->scriptPath = v;
       return true;
     }},
    {"--install", "a directory",
     [](const std::string& v, Reading* r) {
       // The flag is set here and the directory is checked later, which lets "--install=" be
       // caught by CheckCombination as a missing directory.
       r->options->install = true;
       r->options->installDir = v;
       return true;
     }},
    {"--cd-path", "a path",
     [](const std::string& v, Reading* r) {
       r->options->installCdPath = v;
       r->cdPathGiven = true;
       r->installOnly = true;
       return true;
     }},
    {"--install-type", "a number",
     [](const std::string& v, Reading* r) {
       // Parses straight into the record as uint32_t, so a negative number is refused.
       if (!ParseNumber(v, &r->options->installType)) {
         *r->error = "--install-type needs a number, not '" + v + "'";
         return false;
       }
       r->installOnly = true;
       return true;
     }},
};

// The options that only go together, checked once all are read.
bool CheckCombination(const Reading& reading) {
  RunOptions* options = reading.options;
  // Checked after every argument is read, so "--cd-path P --install DIR" is accepted just like the
  // other order.
  if (reading.installOnly && !options->install) {
    *reading.error = "--cd-path and --install-type go with --install";
    return false;
  }
  // Only an empty inline value reaches this: "--install=" sets the flag with an empty directory,
  // while a bare final "--install" already failed in ParseRunOptions.
  if (options->install && options->installDir.empty()) {
    *reading.error = "--install needs a directory";
    return false;
  }
  if (options->headless && !options->recordPath.empty()) {
    *reading.error = "--record records a windowed run; a headless run already plays an input file";
    return false;
  }
  if (options->install && !reading.cdPathGiven) options->installCdPath.clear();
  return true;
}

}  // namespace

bool ParseRunOptions(const std::vector<std::string>& args, RunOptions* options,
                     std::string* error) {
  *options = RunOptions{};
  // cdPathGiven and installOnly start false for each call.
  Reading reading{options, error};
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> inlineValue;  // --name=value
    // Only long options are split: "-h=1" stays whole, matches no entry and is reported as an
    // unknown option.
    if (arg.rfind("--", 0) == 0) {
      // The split is at the first '=', so "--script=a=b" gives the name "--script" and the value
      // "a=b".
      if (size_t eq = arg.find('='); eq != std::string::npos) {
        inlineValue = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
      }
    }
    const OptionEntry* option = nullptr;
    for (const OptionEntry& entry : kOptions) {
      if (entry.name == arg) option = &entry;
    }
    if (option != nullptr) {
      std::string value;
      // "--headless=1" is refused rather than having its value ignored.
      if (option->needs == nullptr && inlineValue) {
        *error = arg + " takes no value";
        return false;
      }
      // A value option at the end of the list with no inline value fails here; a final "--dump"
      // gives "--dump needs a file".
      if (option->needs != nullptr && !inlineValue && i + 1 >= args.size()) {
        *error = arg + " needs " + option->needs;
        return false;
      }
      // The next argument is taken whatever it looks like, so "--dump --headless" names the dump
      // file "--headless" and leaves headless off. The ++i also keeps the loop from reading it
      // again.
      if (option->needs != nullptr) value = inlineValue ? *inlineValue : args[++i];
      // An option's function writes its own message into error before returning false.
      if (!option->take(value, &reading)) return false;
    } else if (arg.size() > 1 && arg[0] == '-') {
      *error = "unknown option " + arg;
      return false;
    } else if (options->gameDir.empty()) {
      // Reached by any argument that is neither a known option nor a '-' word of two or more
      // characters, a lone "-" included. The first such argument is the game directory, and a
      // second one is an error.
      options->gameDir = arg;
    } else {
      *error = "more than one game directory given ('" + options->gameDir + "' and '" + arg + "')";
      return false;
    }
  }
  // The combination rules need every option read, so they run only after the loop.
  return CheckCombination(reading);
}

}  // namespace tamiru
