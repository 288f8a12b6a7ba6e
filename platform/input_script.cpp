/*
 * Turns the text of an input file into ScriptedEvents ordered by frame. ParseInputScript cuts the
 * text into lines, skips blank and comment lines, and reads each line's frame number. It then
 * hands the line's words to an EventLine, whose Read picks a member by the verb, and that member
 * appends one or more events. A single Pointer lives across all lines, so a button or wheel line
 * without X Y acts at the last position a move or click set. After every line is read, a stable
 * sort by frame orders the list; kKeyNames maps key names both ways.
 */
#include "platform/input_script.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <utility>

namespace tamiru {
namespace {

struct KeyName {
  std::string_view name;
  Key key;
};

// Both lookups walk this table from the front, and no key appears twice, so NameOfKey gives back
// the name that KeyFromName takes.
constexpr KeyName kKeyNames[] = {
    {"Return", Key::kReturn}, {"KP_Enter", Key::kKeypadEnter}, {"Space", Key::kSpace},
    {"LCtrl", Key::kLeftCtrl}, {"RCtrl", Key::kRightCtrl},     {"S", Key::kS},
    {"L", Key::kL},           {"C", Key::kC},                  {"A", Key::kA},
    {"T", Key::kT},           {"B", Key::kB},                  {"V", Key::kV},
    {"Up", Key::kUp},         {"Down", Key::kDown},            {"Left", Key::kLeft},
    {"Right", Key::kRight},   {"Escape", Key::kEscape},        {"F12", Key::kF12},
    {"Kanji", Key::kKanji},
};

// The whole word must be a number: for "12x" from_chars stops before the end, and out-of-range
// values set an error, so both fail.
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

// Splits at any whitespace, so no word is ever empty, and the caller may read w[0][0].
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
  // KeyState reports kOther as an unknown name, so an unlisted name is an error and never a key.
  return Key::kOther;
}

std::string_view NameOfKey(Key key) {
  for (const KeyName& k : kKeyNames) {
    if (k.key == key) return k.name;
  }
  return {};
}

namespace {

// The file's pointer: buttons and the wheel act where the last move put it, and the wheel
// brings that position to the game as a real wheel turn does.
struct Pointer {
  int x = 0;
  int y = 0;
};

// One event line of an input file: its words, the frame number first and the verb second.
class EventLine {
 public:
  // verb refers into w, which works only because w is declared, and so moved in, before verb. The
  // caller ensures at least two words, so argc cannot wrap. The event starts at the shared
  // pointer's position.
  EventLine(std::string_view line, std::vector<std::string> words, int64_t frame,
            Pointer* pointer, std::vector<ScriptedEvent>* events)
      : line(line), w(std::move(words)), verb(w[1]), argc(w.size() - 2), pointer(pointer),
        events(events) {
    e.frame = frame;
    e.event.x = pointer->x;
    e.event.y = pointer->y;
  }

  // Adds the line's events to the list. The error text, empty when the line is good.
  std::string Read() {
    using Reader = std::string (EventLine::*)();
    // Some readers serve two verbs and tell them apart by comparing `verb`.
    static constexpr std::pair<std::string_view, Reader> kVerbs[] = {
        {"move", &EventLine::Move},         {"down", &EventLine::Button},
        {"up", &EventLine::Button},         {"click", &EventLine::Click},
        {"rclick", &EventLine::Click},      {"wheel", &EventLine::Wheel},
        {"key", &EventLine::KeyState},      {"press", &EventLine::KeyState},
        {"altenter", &EventLine::AltEnter}, {"close", &EventLine::Close},
        {"focus", &EventLine::Focus},       {"answer", &EventLine::Answer},
        {"dump", &EventLine::FileName},     {"shot", &EventLine::FileName},
    };
    for (const auto& [name, read] : kVerbs) {
      if (name == verb) return (this->*read)();
    }
    return "unknown event " + verb;
  }

 private:
  void Add(WindowEvent::Type type, int64_t at) {
    // Each call pushes a copy, so a later change to e, such as the key-up of press, leaves earlier
    // events as they were.
    ScriptedEvent copy = e;
    copy.frame = at;
    copy.event.type = type;
    events->push_back(copy);
  }
  // Reads X Y at word `index` into the event and the file's pointer.
  bool Point(size_t index) {
    int64_t x = 0, y = 0;
    bool ok = ParseInt(w[index], &x) && ParseInt(w[index + 1], &y);
    // Coordinates are held to 16 bits: 40000 becomes 32767.
    e.event.x = static_cast<int>(std::clamp<int64_t>(x, -32768, 32767));
    e.event.y = static_cast<int>(std::clamp<int64_t>(y, -32768, 32767));
    pointer->x = e.event.x;
    pointer->y = e.event.y;
    return ok;
  }

  std::string Move() {
    if (argc != 2 || !Point(2)) return "move takes X Y";
    Add(WindowEvent::Type::kMouseMove, e.frame);
    return {};
  }
  std::string Button() {
    if (argc != 1 || !ParseButton(w[2], &e.event.button))
      return verb + " takes left, right or middle";
    Add(verb == "down" ? WindowEvent::Type::kButtonDown : WindowEvent::Type::kButtonUp, e.frame);
    return {};
  }
  std::string Click() {
    e.event.button = verb == "click" ? MouseButton::kLeft : MouseButton::kRight;
    if (argc == 2) {
      if (!Point(2)) return verb + " takes an optional X Y";
      // With X Y, a move goes first, so the button acts at the new point; "10 click" gives a down
      // at frame 10 and an up at frame 11.
      Add(WindowEvent::Type::kMouseMove, e.frame);
    } else if (argc != 0) {
      return verb + " takes an optional X Y";
    }
    Add(WindowEvent::Type::kButtonDown, e.frame);
    Add(WindowEvent::Type::kButtonUp, e.frame + 1);
    return {};
  }
  std::string Wheel() {
    int64_t delta = 0;
    if (argc != 1 || !ParseInt(w[2], &delta)) return "wheel takes a delta";
    e.event.wheelDelta = static_cast<int>(std::clamp<int64_t>(delta, -32768, 32767));
    Add(WindowEvent::Type::kWheel, e.frame);
    return {};
  }
  // "key NAME down|up" and "press NAME" (down, then up on the next frame).
  std::string KeyState() {
    if (argc < 1) return verb + " takes a key name";
    e.event.key = KeyFromName(w[2]);
    if (e.event.key == Key::kOther) return "unknown key name " + w[2];
    // Only key and press set this kind; altenter's Return stays kWindow and so leaves the key's
    // level alone.
    e.kind = ScriptedEvent::Kind::kKeyState;
    if (verb == "press") {
      if (argc != 1) return "press takes one key name";
      Add(WindowEvent::Type::kKeyDown, e.frame);
      Add(WindowEvent::Type::kKeyUp, e.frame + 1);
      return {};
    }
    if (argc != 2 || (w[3] != "down" && w[3] != "up")) return "key takes NAME down|up";
    Add(w[3] == "down" ? WindowEvent::Type::kKeyDown : WindowEvent::Type::kKeyUp, e.frame);
    return {};
  }
  std::string AltEnter() {
    if (argc != 0) return "altenter takes nothing";
    e.event.key = Key::kReturn;
    e.event.alt = true;
    Add(WindowEvent::Type::kKeyDown, e.frame);
    return {};
  }
  std::string Close() {
    if (argc != 0) return "close takes nothing";
    Add(WindowEvent::Type::kClose, e.frame);
    return {};
  }
  std::string Focus() {
    if (argc != 1 || (w[2] != "lost" && w[2] != "gained")) return "focus takes lost|gained";
    Add(w[2] == "lost" ? WindowEvent::Type::kFocusLost : WindowEvent::Type::kFocusGained,
        e.frame);
    return {};
  }
  std::string Answer() {
    if (argc != 1 || (w[2] != "yes" && w[2] != "no")) return "answer takes yes|no";
    e.kind = ScriptedEvent::Kind::kAnswer;
    e.answerYes = w[2] == "yes";
    // The answer is pushed as it is; only its kind, frame and answerYes are read.
    events->push_back(e);
    return {};
  }
  // "dump FILE" and "shot FILE": the file name is the rest of the line, so it may hold spaces.
  std::string FileName() {
    if (argc < 1) return verb + " takes a file name";
    std::string_view rest = line;
    // The frame word holds only digits (and perhaps a sign), so the first match of the verb is the
    // verb itself; argc >= 1 ensures that first is not npos. "5 shot  my pic.png " yields "my
    // pic.png".
    rest.remove_prefix(rest.find(verb) + verb.size());
    size_t first = rest.find_first_not_of(" \t");
    size_t last = rest.find_last_not_of(" \t");
    e.kind = verb == "dump" ? ScriptedEvent::Kind::kDump : ScriptedEvent::Kind::kShot;
    e.path = std::string(rest.substr(first, last - first + 1));
    events->push_back(e);
    return {};
  }

  std::string_view line;
  std::vector<std::string> w;
  const std::string& verb;
  size_t argc;
  Pointer* pointer;
  std::vector<ScriptedEvent>* events;
  ScriptedEvent e;
};

}  // namespace

bool ParseInputScript(std::string_view text, std::vector<ScriptedEvent>* events,
                      std::string* error) {
  // On failure, the list keeps the unsorted events of the lines before the bad one.
  events->clear();
  int lineNumber = 0;
  Pointer pointer;
  size_t pos = 0;
  // The break at the end handles the last line whether or not a newline ends it; text ending in
  // '\n' gives one final empty line.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    // Strips the '\r' of a CRLF file so it does not end the last word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string> w = SplitWords(line);
    // A line is a comment only when its first word starts with '#'; "5 # x" is read as an event
    // line.
    if (!w.empty() && w[0][0] != '#') {
      std::string failure;
      int64_t frame = 0;
      if (!ParseInt(w[0], &frame) || frame < 0)
        failure = "expected a frame number";
      else if (w.size() < 2)
        failure = "expected an event after the frame number";
      else
        failure = EventLine(line, std::move(w), frame, &pointer, events).Read();
      if (!failure.empty()) {
        *error = "line " + std::to_string(lineNumber) + ": " + failure;
        return false;
      }
    }
    if (end == text.size()) break;
  }
  // The file's frames need not rise; within a frame, events keep the order in which they were
  // added, so a press's key-up at F+1 follows any F+1 events from earlier lines.
  std::stable_sort(events->begin(), events->end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
  return true;
}

}  // namespace tamiru
