// One loaded script and its place in the running scenario.
//
// A context holds the script's text and read position, the state of its waits, and the
// scripts it started (children). Each frame its owner calls RunScript, which drives the
// children, takes the player's clicks, honours skip and auto modes and the current wait, and
// when nothing holds the script back calls StepScript: lines are read and run until a command
// that ends the step.
#ifndef TAMIRU_SCRIPT_SCRIPT_CONTEXT_H_
#define TAMIRU_SCRIPT_SCRIPT_CONTEXT_H_

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/lexer.h"
#include "script/script_error.h"
#include "script/script_host.h"
#include "script/script_text.h"
#include "platform/stopwatch.h"

namespace tamiru {

// One line of an open choice menu.
struct ChoiceEntry {
  uint8_t valid = 0;   // 1 when the choice's layer was found
  uint8_t picked = 0;  // 1 once the player picked it
  int32_t layer = -1;  // list position of the choice's layer in the scene
  int32_t number = 0;
  double value = 0;
  std::string label;  // jumped to when picked; at most 63 bytes
  std::string text;   // at most 63 bytes
};

enum class ScriptState : int32_t {
  kRunning = 2,
  kWaitingForChild = 3,
  kFinished = 4,
  kRemoved = 5,
  kFailed = 6,
};

// Kinds of contexts: the screens' own scripts, and those started by ScpCall or ScpProcess.
inline constexpr int32_t kScriptKindScreen = 1;
inline constexpr int32_t kScriptKindChild = 3;

class ScriptContext {
 public:
  // Names and paths are kept in 64-byte fields: at most 63 bytes.
  static constexpr size_t kNameField = 64;

  // Reads the whole script through the data-file layer (loose file or archive). A script that
  // cannot be read leaves the context without text; its first step fails with error 3.
  ScriptContext(std::string_view path, int32_t kind, ScriptHost& host);
  ~ScriptContext();

  ScriptContext(const ScriptContext&) = delete;
  ScriptContext& operator=(const ScriptContext&) = delete;

  // Drives the context for one frame; returns its state afterwards.
  ScriptState RunScript();
  // Reads and runs lines up to the next command that ends the step. 0, or -1 after a script
  // error (already shown).
  int StepScript();

  // Reads the next line of the text into `line`, counting it in `linesRead`.
  ReadLineResult ReadLine(std::string* line);

  const std::string& name() const { return scriptName; }
  const std::string& path() const { return scriptPath; }
  bool loaded() const { return text != nullptr; }
  const std::vector<std::unique_ptr<ScriptContext>>& Children() const { return children; }

  // The line being processed (1-based, in the file), for error reports.
  int32_t lineNumber = 1;
  // ReadLine calls made; the resume position a save records.
  int32_t linesRead = 0;

  ScriptState state = ScriptState::kRunning;
  int32_t kind = 0;
  int32_t endRequest = 0;
  int32_t labelSearch = 0;
  std::string labelTarget;
  int32_t choiceSearch = 0;
  std::string choiceLabel;
  int32_t choiceActive = 0;
  int32_t conditionState = 0;  // 0 none, 1 the last IF was true, 2 false
  double waitSeconds = 0;
  int32_t clickCount = 0;
  double clickTimeout = 0;
  int32_t clickRegion[4] = {0, 0, 800, 600};  // x1, y1, x2, y2: the whole picture at first
  int32_t textPending = 0;
  // A click counted against a message whose text had fully appeared: the first InputWait the
  // same step reaches takes it as one of its clicks, so one click moves the story on.
  bool clickCarried = false;
  Stopwatch waitTimer;
  int32_t skipShown = 0;
  // Auto mode: frames counted since the message finished, and while a streamed voice ended.
  int32_t autoCounter = 0;
  int32_t autoVoiceCounter = 0;
  Stopwatch messageTimer;

  // The layer and motion of the last message (list position in the scene, motion id; -1
  // before the first), which clicks and auto mode look at.
  int32_t messageLayer = -1;
  int32_t messageMotion = -1;
  // The choice menu: its lines, the keyboard's selection (-1 none) and its upper bound.
  static constexpr int kChoiceSlots = 5;
  std::array<ChoiceEntry, kChoiceSlots> choices;
  int32_t choiceCount = 0;
  int32_t keyboardChoice = -1;
  int32_t keyboardChoiceMax = -1;
  // A choice menu was opened since the last message shown while skipping.
  bool choiceSinceSkippedMessage = false;
  // A game saved at an open choice menu resumes: the message before it is shown whole and
  // nothing waits for a click until the menu is open again.
  bool resumingToChoice = false;

  // The text layer of the last message: whether its characters have all appeared, and showing
  // them at once.
  bool MessageTextFinished();
  void CompleteMessageText();

 private:
  // Moves on to where the search for the label of the jump (or, with none, of the picked
  // choice) stops, as if the lines up to it had been read one by one: on after the label, which
  // ends that search, or to the error that ends the step. False after recording the error.
  bool SearchLabel();
  // Runs the command of the current line (`commandLine`, parameter cursor after the name).
  void Execute(const CommandInfo& command);
  // Reads the body lines of a block command (up to a line starting with '}' or ';') and hands
  // each, blanks removed, to `take` while it is being processed. False when reading failed or
  // `take` returned false (the error is recorded).
  bool ReadBody(const std::function<bool(const std::string&)>& take);
  // Passes over lines up to a command line named ELSE (when `elseEnds`) or ENDIF, or a block
  // end line. False when reading failed or a command name ran to the end of its line.
  bool PassOver(bool elseEnds);
  // The variable and flow commands: VarNum, VarStr, VarSet, LabelJump, IF, ELSE, ScpCall and
  // ScpProcess (`call`: this script waits for the new one), WaitTime, InputWait.
  void DeclareNumber();
  void DeclareString();
  void SetVariable();
  void JumpToLabel();
  void TestCondition();
  void EnterElse();
  void StartScript(bool call);
  void WaitTime();
  void WaitForInput();
  // Reads a Move or MsgMove block into the motion table.
  void DefineMotion(bool messageMotion);
  // The layer commands: Layer and SelLayer, LayerLoad, LayerDraw, TextLayerDraw, Reset.
  // Layer, SelLayer and TextLayer.
  void DeclareLayer(Command command);
  void LoadLayer();
  void DrawLayer();
  void DrawTextLayer();
  void ResetScene();
  // The text commands: TextLayerLoad, MsgDraw, SelectWait, and the standing-picture branch of
  // LayerDraw.
  void LoadTextLayer();
  void DrawMessage();
  void StopSkipAtUnreadMessage();
  void StartTextWait(bool interfaceShown);
  void PlayMessageVoice(const std::string& voice);
  void OpenChoiceMenu();
  void DrawStandingPicture(std::string_view layerName, std::string_view motionName,
                           int32_t slot);
  // Someone stands where a new standing picture comes: the old picture fades out on the
  // companion layer while the new one takes the standing layer.
  void ReplaceStandingPicture(int32_t standAt, int32_t companionAt, std::string_view motionName);
  // Handles the open choice menu for one frame.
  void RunChoiceMenu();
  // Puts back the pictures, motions and faces a saved game recorded.
  void RestoreScene();
  // After the resumed message of a game saved at a choice: shows the message whole and, when
  // the save knows where the menu was opened, passes over the lines up to it (they ran before
  // the save). False when reading failed.
  bool ResumeToChoice();
  // Shows face `slot` beside the message window at the place of `state` (1 to 8).
  void PlaceFace(Layer& face, int32_t slot, int32_t state);
  // The flag and system commands: CGFlag and SCEFlag, LoveFlag, IFMode, SetCaption, MsgBox,
  // MovieLoad.
  void RunSystemCommand(Command command);
  // Writes what a sound command did into the saved-game record.
  void RecordSound(Command command, int channel, const std::string& second);
  // Reads two required string parameters; false after recording an error.
  bool TwoStrings(std::string* first, std::string* second);
  // The list position of a layer of the scene, or -1.
  int32_t FindSceneLayer(std::string_view name);
  // Reads a numeric parameter; a missing one takes `fallback`. False after recording an error.
  bool NumberOr(double fallback, double* value);
  // Reads a required numeric or string parameter. False after recording an error (a missing
  // number is error 11).
  bool ReadNumber(double* value);
  bool ReadString(std::string* out);
  // Records the error of a failed ReadLine.
  void RecordReadError(ReadLineResult result);
  // Parameters of the current command line.
  int32_t StringParam(std::string* out);
  EvalResult NumParam();
  void Record(ScriptErrorKind kind, std::string_view variableName = {});
  void Record(int32_t kind);

  // RunScript's work for one frame.
  ScriptState RunFrame();
  void SkipAndAuto();
  void TakeClick();
  // Shows the click-wait mark while the text of this context's last message has appeared and
  // the script waits for a click; hides it otherwise.
  void UpdateClickMark();
  bool clickMarkShown = false;
  // Tells the aids once when the text of this context's last message has all appeared.
  void NarrateWholeMessage();
  std::string narratedMessage;  // UTF-8, without its last line feeds
  bool messageNarratedWhole = true;

  ScriptHost& host;
  std::string scriptName;
  std::string scriptPath;
  std::shared_ptr<const ScriptText> text;  // null when the script could not be read
  size_t position = 0;
  int32_t fileLine = 0;  // lines read from the file so far
  std::vector<std::unique_ptr<ScriptContext>> children;
  // The child started by ScpCall, which this context waits for; null when none.
  const ScriptContext* calledChild = nullptr;
  ScriptErrorList errors;
  std::string commandLine;
  size_t cursor = 0;
};

}  // namespace tamiru

#endif  // TAMIRU_SCRIPT_SCRIPT_CONTEXT_H_
