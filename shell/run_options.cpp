#include "shell/run_options.h"

#include <charconv>

namespace tamiru {
namespace {

template <typename T>
bool ParseNumber(const std::string& text, T* value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, *value);
  return ec == std::errc() && ptr == end;
}

}  // namespace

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
         "  Up, Down           pick in menus, choices, save slots and the message history\n"
         "  Left, Right        turn the pages of saves\n"
         "  Escape             quit (asks first)\n"
         "  Alt+Enter          full screen or window (so does maximizing the window)\n"
         "  F12                the shortcut menu\n"
         "  F11                save a screenshot in $XDG_PICTURES_DIR/tamiru (~/Pictures/tamiru)\n"
         "In the story:\n"
         "  Space              hide or show the message window\n"
         "  Ctrl (held)        skip messages\n"
         "  S, L               save, load\n"
         "  A, T               auto mode, skip mode (pressed again: off)\n"
         "  C, right click     the settings\n"
         "  B, wheel away      the message history\n"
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

const char* VersionText() {
  return "tamiru " TAMIRU_VERSION;
}

bool ParseRunOptions(const std::vector<std::string>& args, RunOptions* options,
                     std::string* error) {
  *options = RunOptions{};
  bool cdPathGiven = false;
  bool installOnly = false;  // --cd-path or --install-type seen
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool hasInlineValue = false;
    if (arg.rfind("--", 0) == 0) {
      size_t eq = arg.find('=');
      if (eq != std::string::npos) {
        value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
        hasInlineValue = true;
      }
    }
    auto takeValue = [&](const char* what) {
      if (hasInlineValue) return true;
      if (i + 1 >= args.size()) {
        *error = arg + " needs " + what;
        return false;
      }
      value = args[++i];
      return true;
    };
    auto noValue = [&]() {
      if (hasInlineValue) *error = arg + " takes no value";
      return !hasInlineValue;
    };
    if (arg == "--help" || arg == "-h") {
      if (!noValue()) return false;
      options->help = true;
    } else if (arg == "--version") {
      if (!noValue()) return false;
      options->version = true;
    } else if (arg == "--verbose") {
      if (!noValue()) return false;
      options->verbose = true;
    } else if (arg == "--record") {
      if (!takeValue("a file")) return false;
      options->recordPath = value;
    } else if (arg == "--headless") {
      if (!noValue()) return false;
      options->headless = true;
    } else if (arg == "--frames") {
      int64_t frames = 0;
      if (!takeValue("a frame count")) return false;
      if (!ParseNumber(value, &frames) || frames < 0) {
        *error = "--frames needs a whole number of frames, not '" + value + "'";
        return false;
      }
      options->frames = frames;
    } else if (arg == "--input") {
      if (!takeValue("a file")) return false;
      options->inputPath = value;
    } else if (arg == "--dump") {
      if (!takeValue("a file")) return false;
      options->dumpPath = value;
    } else if (arg == "--screenshot") {
      if (!takeValue("a file")) return false;
      options->screenshotPath = value;
    } else if (arg == "--seed") {
      uint32_t seed = 0;
      if (!takeValue("a number")) return false;
      if (!ParseNumber(value, &seed)) {
        *error = "--seed needs a number from 0 to 4294967295, not '" + value + "'";
        return false;
      }
      options->seed = seed;
    } else if (arg == "--script") {
      if (!takeValue("a script path")) return false;
      options->scriptPath = value;
    } else if (arg == "--install") {
      if (!takeValue("a directory")) return false;
      options->install = true;
      options->installDir = value;
    } else if (arg == "--cd-path") {
      if (!takeValue("a path")) return false;
      options->installCdPath = value;
      cdPathGiven = true;
      installOnly = true;
    } else if (arg == "--install-type") {
      if (!takeValue("a number")) return false;
      if (!ParseNumber(value, &options->installType)) {
        *error = "--install-type needs a number, not '" + value + "'";
        return false;
      }
      installOnly = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      *error = "unknown option " + arg;
      return false;
    } else if (options->gameDir.empty()) {
      options->gameDir = arg;
    } else {
      *error = "more than one game directory given ('" + options->gameDir + "' and '" + arg + "')";
      return false;
    }
  }
  if (installOnly && !options->install) {
    *error = "--cd-path and --install-type go with --install";
    return false;
  }
  if (options->install && options->installDir.empty()) {
    *error = "--install needs a directory";
    return false;
  }
  if (options->headless && !options->recordPath.empty()) {
    *error = "--record records a windowed run; a headless run already plays an input file";
    return false;
  }
  if (options->install && !cdPathGiven) options->installCdPath.clear();
  return true;
}

}  // namespace tamiru
