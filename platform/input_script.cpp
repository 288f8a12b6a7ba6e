#include "platform/input_script.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace tamiru {
namespace {

struct KeyName {
  std::string_view name;
  Key key;
};

constexpr KeyName kKeyNames[] = {
    {"Return", Key::kReturn}, {"KP_Enter", Key::kKeypadEnter}, {"Space", Key::kSpace},
    {"LCtrl", Key::kLeftCtrl}, {"RCtrl", Key::kRightCtrl},     {"S", Key::kS},
    {"L", Key::kL},           {"C", Key::kC},                  {"A", Key::kA},
    {"T", Key::kT},           {"B", Key::kB},                  {"V", Key::kV},
    {"Up", Key::kUp},         {"Down", Key::kDown},            {"Left", Key::kLeft},
    {"Right", Key::kRight},   {"Escape", Key::kEscape},        {"F12", Key::kF12},
    {"Kanji", Key::kKanji},
};

bool ParseInt(std::string_view word, int64_t* value) {
  if (word.empty()) return false;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, *value);
  return ec == std::errc() && ptr == end;
}

bool ParseButton(std::string_view word, MouseButton* button) {
  if (word == "left") *button = MouseButton::kLeft;
  else if (word == "right") *button = MouseButton::kRight;
  else if (word == "middle") *button = MouseButton::kMiddle;
  else return false;
  return true;
}

std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream stream{std::string(line)};
  std::string word;
  while (stream >> word) words.push_back(word);
  return words;
}

}  // namespace

Key KeyFromName(std::string_view name) {
  for (const KeyName& k : kKeyNames) {
    if (k.name == name) return k.key;
  }
  return Key::kOther;
}

std::string_view NameOfKey(Key key) {
  for (const KeyName& k : kKeyNames) {
    if (k.key == key) return k.name;
  }
  return {};
}

bool ParseInputScript(std::string_view text, std::vector<ScriptedEvent>* events,
                      std::string* error) {
  events->clear();
  int lineNumber = 0;
  // The file's pointer: buttons and the wheel act where the last move put it, and the wheel
  // brings that position to the game as a real wheel turn does.
  int pointerX = 0;
  int pointerY = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string> w = SplitWords(line);
    if (w.empty() || w[0][0] == '#') {
      if (end == text.size()) break;
      continue;
    }
    auto fail = [&](std::string_view what) {
      *error = "line " + std::to_string(lineNumber) + ": " + std::string(what);
      return false;
    };
    int64_t frame = 0;
    if (!ParseInt(w[0], &frame) || frame < 0) return fail("expected a frame number");
    if (w.size() < 2) return fail("expected an event after the frame number");
    const std::string& verb = w[1];
    size_t argc = w.size() - 2;

    ScriptedEvent e;
    e.frame = frame;
    e.event.x = pointerX;
    e.event.y = pointerY;
    auto add = [&](WindowEvent::Type type, int64_t at) {
      ScriptedEvent copy = e;
      copy.frame = at;
      copy.event.type = type;
      events->push_back(copy);
    };
    auto point = [&](size_t index, bool* ok) {
      int64_t x = 0, y = 0;
      *ok = ParseInt(w[index], &x) && ParseInt(w[index + 1], &y);
      e.event.x = static_cast<int>(std::clamp<int64_t>(x, -32768, 32767));
      e.event.y = static_cast<int>(std::clamp<int64_t>(y, -32768, 32767));
      pointerX = e.event.x;
      pointerY = e.event.y;
    };

    if (verb == "move") {
      bool ok = argc == 2;
      if (ok) point(2, &ok);
      if (!ok) return fail("move takes X Y");
      add(WindowEvent::Type::kMouseMove, frame);
    } else if (verb == "down" || verb == "up") {
      if (argc != 1 || !ParseButton(w[2], &e.event.button)) {
        return fail(verb + " takes left, right or middle");
      }
      add(verb == "down" ? WindowEvent::Type::kButtonDown : WindowEvent::Type::kButtonUp, frame);
    } else if (verb == "click" || verb == "rclick") {
      e.event.button = verb == "click" ? MouseButton::kLeft : MouseButton::kRight;
      if (argc == 2) {
        bool ok = false;
        point(2, &ok);
        if (!ok) return fail(verb + " takes an optional X Y");
        add(WindowEvent::Type::kMouseMove, frame);
      } else if (argc != 0) {
        return fail(verb + " takes an optional X Y");
      }
      add(WindowEvent::Type::kButtonDown, frame);
      add(WindowEvent::Type::kButtonUp, frame + 1);
    } else if (verb == "wheel") {
      int64_t delta = 0;
      if (argc != 1 || !ParseInt(w[2], &delta)) return fail("wheel takes a delta");
      e.event.wheelDelta = static_cast<int>(std::clamp<int64_t>(delta, -32768, 32767));
      add(WindowEvent::Type::kWheel, frame);
    } else if (verb == "key" || verb == "press") {
      if (argc < 1) return fail(verb + " takes a key name");
      e.event.key = KeyFromName(w[2]);
      if (e.event.key == Key::kOther) return fail("unknown key name " + w[2]);
      e.kind = ScriptedEvent::Kind::kKeyState;
      if (verb == "press") {
        if (argc != 1) return fail("press takes one key name");
        add(WindowEvent::Type::kKeyDown, frame);
        add(WindowEvent::Type::kKeyUp, frame + 1);
      } else {
        if (argc != 2 || (w[3] != "down" && w[3] != "up")) return fail("key takes NAME down|up");
        add(w[3] == "down" ? WindowEvent::Type::kKeyDown : WindowEvent::Type::kKeyUp, frame);
      }
    } else if (verb == "altenter") {
      if (argc != 0) return fail("altenter takes nothing");
      e.event.key = Key::kReturn;
      e.event.alt = true;
      add(WindowEvent::Type::kKeyDown, frame);
    } else if (verb == "close") {
      if (argc != 0) return fail("close takes nothing");
      add(WindowEvent::Type::kClose, frame);
    } else if (verb == "focus") {
      if (argc != 1 || (w[2] != "lost" && w[2] != "gained")) return fail("focus takes lost|gained");
      add(w[2] == "lost" ? WindowEvent::Type::kFocusLost : WindowEvent::Type::kFocusGained, frame);
    } else if (verb == "answer") {
      if (argc != 1 || (w[2] != "yes" && w[2] != "no")) return fail("answer takes yes|no");
      e.kind = ScriptedEvent::Kind::kAnswer;
      e.answerYes = w[2] == "yes";
      events->push_back(e);
    } else if (verb == "dump" || verb == "shot") {
      if (argc < 1) return fail(verb + " takes a file name");
      // The file name is the rest of the line, so it may hold spaces.
      std::string_view rest = line;
      size_t at = rest.find(verb);
      rest.remove_prefix(at + verb.size());
      size_t first = rest.find_first_not_of(" \t");
      size_t last = rest.find_last_not_of(" \t");
      e.kind = verb == "dump" ? ScriptedEvent::Kind::kDump : ScriptedEvent::Kind::kShot;
      e.path = std::string(rest.substr(first, last - first + 1));
      events->push_back(e);
    } else {
      return fail("unknown event " + verb);
    }
    if (end == text.size()) break;
  }
  std::stable_sort(events->begin(), events->end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
  return true;
}

}  // namespace tamiru
