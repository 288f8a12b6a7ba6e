/*
 * The screens' test rig and its recorders. The constructor hands a null audio output to the sound
 * device, opens the fonts when some are installed, builds a ScreenContext over the rig's members
 * and boots a ScreenMachine on it. Frame moves the virtual clock 16 ms before each machine step.
 * The input helpers set mouse fields or window keys between frames, so a press and its release are
 * each seen in a frame of their own.
 */
#include "tests/screens/screen_rig.h"

#include "platform/sdl_internal.h"
#include "platform/text_encoding.h"

namespace tamiru::testing {

void RecordedBoxes::Inform(std::string_view caption, std::string_view text, DialogIcon) {
  boxes.push_back({std::string(caption), std::string(text)});
}

// The box is recorded even though it asks. The answer comes from the front of the queue, and when
// none is queued it is no.
bool RecordedBoxes::AskYesNo(std::string_view caption, std::string_view text, DialogIcon) {
  boxes.push_back({std::string(caption), std::string(text)});
  if (answers.empty())
    return false;
  const bool yes = answers.front();
  answers.pop_front();
  return yes;
}

// The question goes through the recorded boxes, so a test answers it by queueing in boxes.answers.
// Only a yes counts a close request.
bool RecordedApp::AskExitAndClose() {
  ++exitQuestions;
  const bool yes = boxes.AskYesNo("終了確認", "終了しますか？", DialogIcon::kQuestion);
  if (yes)
    ++closeRequests;
  return yes;
}

// Converts first, then puts '\r' before each '\n' byte of the result, so "a\nb" comes out as a CR
// LF line break.
std::string ShiftJisScript(std::string_view utf8) {
  std::string out;
  for (char c : Utf8ToShiftJis(utf8)) {
    if (c == '\n')
      out += '\r';
    out += c;
  }
  return out;
}

ScreenRig::ScreenRig(std::string newGameScript) : device(MakeSoftwareGraphicsDevice(800, 600)) {
  auto output = std::make_unique<NullAudioOutput>();
  // The raw pointer is taken before ownership moves into soundDevice, because after the move
  // `output` is empty.
  audio = output.get();
  soundDevice.Open(std::move(output));
  channels = std::make_unique<SoundChannels>(soundDevice, &boxes);
  // The installed Japanese fonts, as the game opens them (without any, no text is drawn).
  std::string error;
  fonts = OpenFontRasteriser(&error);
  if (fonts) {
    renderer = std::make_unique<TextRenderer>(*fonts);
    text.Open(*fonts, *renderer);
  }
  // An empty script means the machine gets ScenarioScreen::kNewGameScript with the flag false.
  const bool scripted = !newGameScript.empty();
  context = std::make_unique<ScreenContext>(ScreenContext{
      *device, clock, random, motions, mouse, input, sounds, soundDevice, *channels, config,
      configStore, session, boxes, text, installation, app, fileReports, playerFiles, narration});
  machine = std::make_unique<ScreenMachine>(
      *context, scripted ? newGameScript : ScenarioScreen::kNewGameScript, scripted);
  machine->Boot();
}

// The machine is destroyed while the channels it was built with still exist. Only then are the
// channels released.
ScreenRig::~ScreenRig() {
  machine.reset();
  channels->Release();
}

void ScreenRig::WriteGameFile(std::string_view path, std::string_view content) {
  // rfind with position 0 is a starts-with test: "data/scp/a.txt" matches, "x/data/scp/a.txt" does
  // not.
  const bool script = path.rfind("data/scp/", 0) == 0;
  dir.WriteFile(path, script ? ShiftJisScript(content) : std::string(content));
}

void ScreenRig::Frame(int count) {
  for (int i = 0; i < count; ++i) {
    clock.AdvanceMs(16);
    machine->ScreenStep();
  }
}

// done is checked before each frame, so a condition that already holds costs no frame. After
// `limit` frames it is checked once more, so the last frame's effect still counts.
bool ScreenRig::RunUntil(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (done())
      return true;
    Frame();
  }
  return done();
}

void ScreenRig::Start() {
  Frame(2);
}

void ScreenRig::MoveTo(int x, int y) {
  mouse.mouseX = x;
  mouse.mouseY = y;
  mouse.mouseMoved = 1;
}

void ScreenRig::LeftDown() {
  MouseState::SetButton(&mouse.leftChanged, &mouse.leftDown, &mouse.leftUp, true);
}

void ScreenRig::LeftUp() {
  MouseState::SetButton(&mouse.leftChanged, &mouse.leftDown, &mouse.leftUp, false);
}

void ScreenRig::RightDown() {
  MouseState::SetButton(&mouse.rightChanged, &mouse.rightDown, &mouse.rightUp, true);
}

void ScreenRig::RightUp() {
  MouseState::SetButton(&mouse.rightChanged, &mouse.rightDown, &mouse.rightUp, false);
}

void ScreenRig::Wheel(int delta) {
  mouse.wheelDelta = delta;
}

void ScreenRig::Click(int x, int y) {
  MoveTo(x, y);
  LeftDown();
  Frame();
  LeftUp();
  Frame();
}

void ScreenRig::RightClick() {
  RightDown();
  Frame();
  RightUp();
  Frame();
}

void ScreenRig::Tap(Key key) {
  // InputDevice reads these keys through KeyWindow::IsKeyDown. Down for one frame and up for the
  // next gives the machine both edges.
  window.keys[static_cast<size_t>(key)] = true;
  Frame();
  window.keys[static_cast<size_t>(key)] = false;
  Frame();
}

// The named sets are gathered anew on each call, so the result reflects the machine's current
// sets. The first set with the name wins.
const LayerManager* ScreenRig::Set(std::string_view name) const {
  std::vector<NamedLayerSet> sets;
  machine->NamedSets(&sets);
  for (const auto& [setName, layers] : sets) {
    if (setName == name)
      return layers;
  }
  return nullptr;
}

}  // namespace tamiru::testing
