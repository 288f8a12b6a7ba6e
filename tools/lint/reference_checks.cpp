/*
 * Checks, line by line for one script, that the names, files and characters each command relies on
 * are there when the engine needs them. The script checker feeds it command lines, choice lines,
 * message text lines and body ends in order; it keeps the layers and motions the script has
 * declared so far, the picture last loaded into each layer, and the MsgDraw whose text is still
 * being read. Names are looked up in the shared DeclaredNames to learn whether they exist before
 * the line, later, or only perhaps; files, including pictures derived from loaded ones, go through
 * the data-file lookup, and characters through the glyph lookup. While environment.declared is
 * null, declarations are collected and name checks pass.
 */
#include "tools/lint/reference_checks.h"

#include <array>
#include <cstdio>

#include "platform/text_encoding.h"
#include "resources/data_file.h"
#include "script/script_error.h"

namespace tamiru {
namespace {

// A picture named without its extension is tried with these, in this order.
constexpr std::array<std::string_view, 6> kPictureSuffixes = {"",      ".png", ".jpg",
                                                              ".jpeg", ".bmp", ".gif"};

// The standing pictures: LayerDraw on a companion layer shows the picture loaded into it on the
// layer declared right before it, with a face beside the message window.
constexpr std::string_view kCompanionLayers[] = {"STEF1Lay", "STEF2Lay", "STEF3Lay"};
// A companion holding this picture (with the medium path in front) makes CheckStandingPicture skip
// the motions and the face it would otherwise check.
constexpr std::string_view kStandPlaceholder = "data/st/dummy.png";
// Indexed by companion slot: "STEF1Lay" uses the first entry of each list.
constexpr std::string_view kFaceFadeMotions[] = {"FadeShow_S_C_F", "FadeShow_S_L_F",
                                                 "FadeShow_S_R_F"};
constexpr std::string_view kFaceShowMotions[] = {"Show_S_C_F", "Show_S_L_F", "Show_S_R_F"};
constexpr std::string_view kOldPictureMotion = "FadeHide_x2";
// Motions a standing picture keeps whole when the same character changes expression.
constexpr std::string_view kWholeMotions[] = {"Show_B_C", "Show_B_L", "Show_B_R"};
// The faces belong to the game screen's own layer set, which scripts cannot name.
constexpr std::string_view kFaceLayers[] = {"lay_if10", "lay_if11", "lay_if12"};
// The bytes of a message's text that a saved game and the message history keep.
constexpr size_t kKeptMessageBytes = 255;
// What a layer holds once it has handed its picture over at the end of a transition.
constexpr std::string_view kHandedOverPicture = "data/dmy/null.png";

// The galleries: the numbers their pages show, and the items that unlock an entry (events:
// any variation; scenes: item 1 only). Item 0 is the gallery's own mark of an entry seen.
constexpr int32_t kLastEvent = 74;
constexpr int32_t kLastScene = 81;
// Items above kLastVariation, like numbers above 99, are left to the checks of the flags
// themselves.
constexpr int32_t kLastVariation = 29;

// Error kinds as the int32_t the diagnostics take.
int32_t Kind(ScriptErrorKind kind) {
  return static_cast<int32_t>(kind);
}

std::string_view Noun(NameKind kind) {
  return kind == NameKind::kLayer ? "layer" : "motion";
}

// `name` without its last `cut` bytes, followed by `suffix`, as the engine derives the face and
// the choice pictures.
std::string ReplaceEnd(std::string_view name, size_t cut, std::string_view suffix) {
  // A name no longer than `cut` keeps nothing: ReplaceEnd("ab", 4, "f.png") gives "f.png", and
  // ReplaceEnd("st_a.png", 4, "f.png") gives "st_af.png".
  std::string result(name.substr(0, name.size() > cut ? name.size() - cut : 0));
  result.append(suffix);
  return result;
}

// The archives the engine searches for `path` when there is no loose file: one for each
// directory up the path ("data/bg/a.png": data/bg.cab, then data.cab).
std::vector<std::string> ArchivesUp(std::string_view path) {
  std::vector<std::string> archives;
  size_t separator = LastPathSeparator(path);
  // Each step drops the last path component; the walk ends when no separator is left or the
  // separator is the first byte.
  while (separator != std::string_view::npos && separator >= 1) {
    path = path.substr(0, separator);
    archives.push_back(std::string(path) + ".cab");
    separator = LastPathSeparator(path);
  }
  return archives;
}

// "X is missing: no loose file of that name (...), and no entry in A or B".
std::string MissingText(std::string_view what,
                        const std::string& name,
                        const std::string& path,
                        bool picture) {
  std::string text = std::string(what) + " " + Quote(name) + " is missing: no loose file ";
  // The loose path is named only when it differs from the name, as it does once the medium path is
  // put in front.
  text += path == name ? "of that name" : Quote(path);
  if (picture)
    text += " (nor with .png, .jpg, .jpeg, .bmp or .gif added)";
  std::vector<std::string> archives = ArchivesUp(path);
  for (size_t i = 0; i < archives.size(); ++i) {
    // One archive reads ", and no entry in A", two "A or B", three "A, B or C"; no archives add
    // nothing.
    text += i == 0 ? ", and no entry in " : i + 1 == archives.size() ? " or " : ", ";
    text += ShiftJisToUtf8(archives[i]);
  }
  return text;
}

// "\"あ\" (Shift-JIS 82A0)", or the code alone for bytes code page 932 does not define.
std::string CharacterText(std::string_view bytes, uint32_t code) {
  char hex[8];
  // Two-byte characters show four hex digits and single bytes two: 0x82A0 as "82A0", 0x41 as "41".
  std::snprintf(hex, sizeof hex, bytes.size() == 2 ? "%04X" : "%02X", code);
  std::vector<int32_t> points = ShiftJisToCodePoints(bytes);
  // Bytes that do not decode to exactly one code point are shown by their code alone.
  if (points.size() != 1 || points[0] < 0)
    return "Shift-JIS " + std::string(hex) + " (no character of code page 932)";
  char unicode[16];
  std::snprintf(unicode, sizeof unicode, "U+%04X", static_cast<unsigned>(points[0]));
  return "\"" + ShiftJisToUtf8(bytes) + "\" (" + unicode + ", Shift-JIS " + hex + ")";
}

}  // namespace

// `script` is this script's position among the checked scripts, used for DeclaredNames lookups and
// ScriptName.
ReferenceChecks::ReferenceChecks(size_t scriptIndex,
                                 const LintEnvironment& lintEnvironment,
                                 DiagnosticList& diagnosticList)
    : script(scriptIndex), environment(lintEnvironment), diagnostics(diagnosticList) {}

// Dispatches on the command; `values` holds its parameters in the order read, so each index
// follows that command's parameter list.
void ReferenceChecks::CommandLine(Command command,
                                  const std::vector<ParamValue>& values,
                                  int32_t line) {
  switch (command) {
    case Command::kLayer:
    case Command::kSelLayer:
    case Command::kTextLayer:
      // Declaring commands only record or check the name; nothing else on the line is examined
      // here.
      Declare(NameKind::kLayer, values[0].text, line);
      return;
    case Command::kMove:
    case Command::kMsgMove:
      Declare(NameKind::kMotion, values[0].text, line);
      return;
    case Command::kLayerLoad:
      // The picture is remembered for the layer, with the medium path in front, only when the
      // layer passes; later LayerDraw and choice lines derive pictures from it, and a later
      // LayerLoad on the layer replaces it.
      if (CheckName(NameKind::kLayer, values[0].text, line, line)) {
        loadedPictures[values[0].text] = OnMedium(values[1].text);
        CheckPicture(values[1].text, "picture", line);
      }
      return;
    case Command::kTextLayerLoad:
      CheckName(NameKind::kLayer, values[0].text, line, line);
      return;
    case Command::kLayerDraw:
      CheckLayerDraw(values, line);
      return;
    case Command::kTextLayerDraw:
      if (CheckName(NameKind::kLayer, values[0].text, line, line))
        CheckName(NameKind::kMotion, values[1].text, line, line);
      return;
    case Command::kMsgDraw:
      // The voice plays as the message shows; its layer and motion are looked up after the
      // text has been read, on the closing line.
      if (!values[3].missing && !values[3].text.empty())
        CheckDataFile(values[3].text, "voice", line);
      // Only one message is pending: a new MsgDraw replaces one whose body has not ended.
      pendingMessage = PendingMessage{values[1].text, values[2].text, line, 0};
      return;
    case Command::kBgmLoad:
      CheckDataFile(values[1].text, "music", line);
      return;
    case Command::kSeLoad:
      CheckDataFile(values[1].text, "sound", line);
      return;
    case Command::kScpCall:
    case Command::kScpProcess:
      // A missing called script is reported as the engine records it, on the first line of the new
      // script, so the box line is 1.
      if (FilesChecked() && !environment.resources.dataFileExists(values[0].text)) {
        diagnostics.EngineError(line, Kind(ScriptErrorKind::kNotLoaded),
                                MissingText("script", values[0].text, values[0].text, false) +
                                    "; the new script stops on its first line",
                                1);
      }
      return;
    case Command::kMsgBox:
      CheckCharacters(values[0].text, TextUse::kBox, line);
      return;
    case Command::kCgFlag:
    case Command::kSceFlag:
      // A missing number counts as 1 and a missing item as 0 before CheckUnlock's range tests.
      CheckUnlock(command == Command::kCgFlag,
                  values[0].missing ? 1 : TruncateToInt32(values[0].number),
                  values[1].missing ? 0 : TruncateToInt32(values[1].number), line);
      return;
    default:
      return;
  }
}

void ReferenceChecks::ChoiceLine(const std::vector<ParamValue>& values, int32_t line) {
  const std::string& layer = values[0].text;
  // Layers this script declared earlier pass without lookup. Otherwise the choice is warned about
  // when its layer is declared only where it may not have run, or, with every layer known,
  // whenever it is not known before the line.
  if (environment.declared != nullptr && ownLayers.count(layer) == 0) {
    DeclaredNames::Lookup found = environment.declared->Find(NameKind::kLayer, layer, script, line);
    if (found.standing == DeclaredNames::Standing::kElsewhere ||
        (found.standing != DeclaredNames::Standing::kKnown && environment.layersKnown)) {
      diagnostics.Warning(line, "choice layer " + Quote(layer) +
                                    " is not declared when the menu opens: the choice is never "
                                    "shown and cannot be picked");
      return;
    }
  }
  // The choice changes its picture as the pointer enters and leaves it and when it is picked:
  // the loaded picture's name with its last eight characters replaced.
  auto loaded = loadedPictures.find(layer);
  // Derived names need eight bytes to replace: a loaded "sel_n_1.png" gives "sel_o_1.png",
  // "sel_c_1.png" and "sel_n_1.png". A layer with no picture loaded by this script is not checked
  // further.
  if (loaded == loadedPictures.end() || loaded->second.size() < 8)
    return;
  CheckDerivedPicture(ReplaceEnd(loaded->second, 8, "_o_1.png"),
                      "the choice does not change when the pointer is over it", line);
  CheckDerivedPicture(ReplaceEnd(loaded->second, 8, "_c_1.png"),
                      "the choice does not change when it is picked", line);
  CheckDerivedPicture(ReplaceEnd(loaded->second, 8, "_n_1.png"),
                      "the choice keeps its pointed-at picture when the pointer leaves it", line);
}

void ReferenceChecks::MessageLine(std::string_view text, int32_t line) {
  // Every message text line is checked for glyphs, whether or not a MsgDraw is pending.
  CheckCharacters(text, TextUse::kMessage, line);
  // Each line of the text ends with a line feed.
  if (pendingMessage)
    pendingMessage->textBytes += text.size() + 1;
}

// Settles the pending MsgDraw once its body is read: the length of its text, then its layer and
// motion. Findings go on the MsgDraw line, while the box shows `line`, where the engine records
// the error. Three text lines of 100 bytes count 303 bytes, above 255, and give the warning.
void ReferenceChecks::BodyEnd(int32_t line) {
  if (!pendingMessage)
    return;
  // The message is cleared before it is checked, so no later body end sees it again.
  PendingMessage message = std::move(*pendingMessage);
  pendingMessage.reset();
  if (message.textBytes > kKeptMessageBytes) {
    diagnostics.Warning(message.line, "the message text is " + std::to_string(message.textBytes) +
                                          " bytes long: a saved game and the message history "
                                          "keep only its first " +
                                          std::to_string(kKeptMessageBytes));
  }
  // The motion is looked up only when the layer passed, so one line gives at most one name
  // finding.
  if (CheckName(NameKind::kLayer, message.layer, message.line, line))
    CheckName(NameKind::kMotion, message.motion, message.line, line);
}

// Records the name in this script's own map, keeping the first line for duplicates. While learning
// (declared null) each first declaration is collected for DeclaredNames. When checking, a repeated
// layer is a kLayerDefined error naming the earlier line, and a layer also declared by another
// script is an error when that script runs first, or a warning when either may run first.
void ReferenceChecks::Declare(NameKind kind, const std::string& name, int32_t line) {
  std::map<std::string, int32_t>& own = kind == NameKind::kLayer ? ownLayers : ownMotions;
  auto [earlier, inserted] = own.emplace(name, line);
  if (environment.declared == nullptr) {
    if (inserted)
      declarations.push_back({kind, name, line});
    return;
  }
  // Motions of one name add up; a layer is declared once.
  if (kind == NameKind::kMotion)
    return;
  const int32_t layerDefined = Kind(ScriptErrorKind::kLayerDefined);
  if (!inserted) {
    diagnostics.EngineError(
        line, layerDefined,
        "layer " + Quote(name) + " is already declared on line " + std::to_string(earlier->second));
    return;
  }
  // Find leaves out this script's earlier lines, so kKnown here means a script that runs before
  // this one declares the layer.
  DeclaredNames::Lookup found = environment.declared->Find(kind, name, script, line);
  if (found.standing == DeclaredNames::Standing::kKnown) {
    diagnostics.EngineError(line, layerDefined,
                            "layer " + Quote(name) + " is already declared in " +
                                ScriptName(found.script) + " (line " + std::to_string(found.line) +
                                "), which runs before this script");
  } else if (found.standing == DeclaredNames::Standing::kElsewhere) {
    diagnostics.Warning(line, "layer " + Quote(name) + " is also declared in " +
                                  ScriptName(found.script) + " (line " +
                                  std::to_string(found.line) +
                                  "): whichever of the two runs second stops there with error 19");
  }
}

// Returns whether further checks of the line go on: true when this script declared the name
// earlier, when it is known before the line, or while no lookup exists; false after any finding,
// and also, silently, when the name is declared nowhere but that kind's declarations are
// incomplete.
bool ReferenceChecks::CheckName(NameKind kind,
                                const std::string& name,
                                int32_t line,
                                int32_t engineLine) {
  const std::map<std::string, int32_t>& own = kind == NameKind::kLayer ? ownLayers : ownMotions;
  if (own.count(name) != 0 || environment.declared == nullptr)
    return true;
  DeclaredNames::Lookup found = environment.declared->Find(kind, name, script, line);
  const int32_t error = Kind(kind == NameKind::kLayer ? ScriptErrorKind::kLayerUndefined
                                                      : ScriptErrorKind::kMotionUndefined);
  const std::string subject = std::string(Noun(kind)) + " " + Quote(name);
  const std::string_view declaredWord = kind == NameKind::kLayer ? "declared" : "defined";
  const std::string_view definitionScript = kind == NameKind::kLayer ? "layer.txt" : "action.txt";
  switch (found.standing) {
    case DeclaredNames::Standing::kKnown:
      return true;
    case DeclaredNames::Standing::kLater: {
      // kLater from this same script means a declaration further down the same file.
      std::string where = found.script == script
                              ? "on line " + std::to_string(found.line) + ", after this one"
                              : "in " + ScriptName(found.script) + " (line " +
                                    std::to_string(found.line) + "), which runs after this script";
      diagnostics.EngineError(line, error,
                              subject + " is not " + std::string(declaredWord) + " yet: it is " +
                                  std::string(declaredWord) + " " + where,
                              engineLine);
      return false;
    }
    case DeclaredNames::Standing::kElsewhere:
      // Dropping the last letter turns "declared" into "declare" and "defined" into "define" for
      // the advice.
      diagnostics.Warning(line, subject + " is " + std::string(declaredWord) + " only in " +
                                    ScriptName(found.script) + " (line " +
                                    std::to_string(found.line) +
                                    "): it exists only if that script ran before this line, and "
                                    "never in a game loaded from a save; " +
                                    std::string(declaredWord.substr(0, declaredWord.size() - 1)) +
                                    " it in " + std::string(definitionScript));
      return false;
    case DeclaredNames::Standing::kUndeclared:
      break;
  }
  // A name declared nowhere is an error only when every declaration of its kind is known;
  // otherwise an unchecked script may declare it.
  if (!(kind == NameKind::kLayer ? environment.layersKnown : environment.motionsKnown))
    return false;
  std::string message = subject + " is not " + std::string(declaredWord);
  if (kind == NameKind::kLayer &&
      std::find(std::begin(kFaceLayers), std::end(kFaceLayers), name) != std::end(kFaceLayers)) {
    message +=
        ": the faces beside the message window belong to the game screen, and scripts show them "
        "only through LayerDraw on \"STEF1Lay\" to \"STEF3Lay\"";
  }
  // The box line is `engineLine`, which differs from `line` for a MsgDraw settled at its body end.
  diagnostics.EngineError(line, error, std::move(message), engineLine);
  return false;
}

// Motions a companion draw uses besides the named one: warned about only when every motion is
// known and the name is declared nowhere, and each name once per script, whatever line uses it
// again.
void ReferenceChecks::CheckImpliedMotion(const std::string& name,
                                         const std::string& user,
                                         int32_t line) {
  if (ownMotions.count(name) != 0 || environment.declared == nullptr || !environment.motionsKnown)
    return;
  DeclaredNames::Lookup found = environment.declared->Find(NameKind::kMotion, name, script, line);
  if (found.standing != DeclaredNames::Standing::kUndeclared)
    return;
  if (!impliedMotionsWarned.insert(name).second)
    return;
  diagnostics.Warning(line, user + " also uses motion " + Quote(name) +
                                ", which nothing defines: that part of the picture does not move "
                                "(define it in action.txt)");
}

// Companion layers go to CheckStandingPicture instead of the general checks. For other layers,
// once layer and motion pass, a Cross or Blind transition checks the picture the layer holds
// afterwards and the target layer; an empty target is not checked.
void ReferenceChecks::CheckLayerDraw(const std::vector<ParamValue>& values, int32_t line) {
  const std::string& layer = values[0].text;
  const std::string& motion = values[1].text;
  for (size_t slot = 0; slot < std::size(kCompanionLayers); ++slot) {
    if (layer == kCompanionLayers[slot]) {
      CheckStandingPicture(layer, motion, slot, line);
      return;
    }
  }
  if (!CheckName(NameKind::kLayer, layer, line, line) ||
      !CheckName(NameKind::kMotion, motion, line, line)) {
    return;
  }
  // A cross or blind transition hands the picture over to the target layer when it ends.
  const std::string& transition = values[2].text;
  const std::string& target = values[3].text;
  if (transition != "Cross" && transition != "Blind")
    return;
  CheckDerivedPicture(std::string(kHandedOverPicture),
                      "after the transition the layer keeps showing the picture it handed over",
                      line);
  if (target.empty() || ownLayers.count(target) != 0 || environment.declared == nullptr)
    return;
  DeclaredNames::Lookup found = environment.declared->Find(NameKind::kLayer, target, script, line);
  // Silent when the target exists before the line, or is declared nowhere while the layers are
  // incomplete; declared later, only elsewhere, or nowhere with every layer known gives the
  // warning.
  if (found.standing == DeclaredNames::Standing::kKnown ||
      (found.standing == DeclaredNames::Standing::kUndeclared && !environment.layersKnown)) {
    return;
  }
  diagnostics.Warning(line, "target layer " + Quote(target) +
                                " is not declared when the transition starts: the picture is "
                                "handed over to no layer");
}

// After the companion and the named motion pass, checks the motions the draw brings along and the
// face derived from the loaded picture; a companion loaded with the placeholder skips all of them.
void ReferenceChecks::CheckStandingPicture(const std::string& companion,
                                           const std::string& motion,
                                           size_t slot,
                                           int32_t line) {
  if (!CheckName(NameKind::kLayer, companion, line, line) ||
      !CheckName(NameKind::kMotion, motion, line, line)) {
    return;
  }
  // With the placeholder in the companion the standing picture only leaves.
  auto loaded = loadedPictures.find(companion);
  // The loaded name carries the medium path, so the placeholder is compared with the same prefix.
  if (loaded != loadedPictures.end() && loaded->second == OnMedium(std::string(kStandPlaceholder)))
    return;
  const std::string user = "LayerDraw on " + Quote(companion);
  CheckImpliedMotion(std::string(kOldPictureMotion), user, line);
  CheckImpliedMotion(std::string(kFaceFadeMotions[slot]), user, line);
  CheckImpliedMotion(std::string(kFaceShowMotions[slot]), user, line);
  // The same character in another expression gets the motion without its first four
  // characters ("FadeShow_S_C" becomes "Show_S_C").
  if (motion.size() > 4 && std::find(std::begin(kWholeMotions), std::end(kWholeMotions), motion) ==
                               std::end(kWholeMotions)) {
    CheckImpliedMotion(motion.substr(4), user + " (for a change of expression)", line);
  }
  if (loaded != loadedPictures.end()) {
    // A loaded "data/st/a01.png" expects the face "data/st/a01f.png": four bytes cut, "f.png"
    // added.
    CheckDerivedPicture(ReplaceEnd(loaded->second, 4, "f.png"),
                        "no face is shown beside the message window for " + Quote(loaded->second),
                        line);
  }
}

// Tests run in order: ranges left to the flag checks, an item that unlocks nothing, a number the
// gallery does not show; only then are files checked. Event 7, item 3 needs "data/ev/ev_07_03.png"
// and the thumbnails "data/if/IF_cg_bg_ev07s_n.png", "_o.png" and "_c.png".
void ReferenceChecks::CheckUnlock(bool event, int32_t number, int32_t item, int32_t line) {
  // Numbers outside the flag tables are reported with the flags themselves.
  if (number < 0 || number > 99 || item < 0 || item > kLastVariation)
    return;
  const std::string what = (event ? "event " : "scene ") + std::to_string(number);
  const int32_t last = event ? kLastEvent : kLastScene;
  // Scenes accept only item 1; item 0 unlocks nothing in either gallery.
  if (item == 0 || (!event && item != 1)) {
    diagnostics.Warning(line, "item " + std::to_string(item) + " unlocks nothing the " +
                                  (event ? "picture" : "scene") + " gallery shows: " +
                                  (event ? "events are unlocked by their variations 1 to 29"
                                         : "scenes are unlocked by item 1") +
                                  (item == 0 ? ", and item 0 marks an entry seen in the gallery"
                                             : ""));
    return;
  }
  if (number < 1 || number > last) {
    diagnostics.Warning(line, "the " + std::string(event ? "picture" : "scene") +
                                  " gallery shows numbers 1 to " + std::to_string(last) + ": " +
                                  what + " never appears in it");
    return;
  }
  char digits[8];
  // Numbers below 10 get a leading zero, as the derived file names need.
  std::snprintf(digits, sizeof digits, "%02d", number);
  if (event) {
    char variation[8];
    std::snprintf(variation, sizeof variation, "%02d", item);
    const std::string picture =
        "data/ev/ev_" + std::string(digits) + "_" + std::string(variation) + ".png";
    // Event pictures are read with the medium path and tried with each picture suffix; scene
    // scripts are looked up as named.
    if (FilesChecked() && !PictureExists(OnMedium(picture))) {
      diagnostics.FileError(line, MissingText("event picture", picture, OnMedium(picture), true) +
                                      ": the picture gallery shows nothing for it");
    }
  } else {
    const std::string replay = "data/scp/sceview" + std::string(digits) + ".txt";
    if (FilesChecked() && !environment.resources.dataFileExists(replay)) {
      diagnostics.FileError(line, MissingText("scene script", replay, replay, false) +
                                      ": replaying the scene stops on its first line");
    }
  }
  const std::string thumbnail =
      std::string(event ? "data/if/IF_cg_bg_ev" : "data/if/IF_sce_bg_ev") + digits + "s";
  for (const char* look : {"_n.png", "_o.png", "_c.png"}) {
    CheckDerivedPicture(thumbnail + look,
                        "the gallery's thumbnail of " + what + " is missing a look", line);
  }
}

void ReferenceChecks::CheckPicture(const std::string& name, std::string_view what, int32_t line) {
  // An empty name is passed over; a missing picture that a script names is an error.
  if (!FilesChecked() || name.empty())
    return;
  const std::string path = OnMedium(name);
  if (!PictureExists(path))
    diagnostics.FileError(line, MissingText(what, name, path, true));
}

void ReferenceChecks::CheckDerivedPicture(const std::string& path,
                                          const std::string& consequence,
                                          int32_t line) {
  // The path is used as given, with no medium path added; a missing derived picture is a warning
  // stating what the player sees instead.
  if (FilesChecked() && !PictureExists(path))
    diagnostics.Warning(line, MissingText("picture", path, path, true) + ": " + consequence);
}

void ReferenceChecks::CheckDataFile(const std::string& name, std::string_view what, int32_t line) {
  if (!FilesChecked() || name.empty())
    return;
  // Only voices are read from the medium.
  const std::string path = what == "voice" ? OnMedium(name) : name;
  if (!environment.resources.dataFileExists(path))
    diagnostics.FileError(line, MissingText(what, name, path, false));
}

// Walks the text by Shift-JIS character, forming the code as missingGlyph expects: bytes 82 A0
// give 0x82A0. Bytes below 0x20 and characters already reported in this text are skipped, so each
// missing character is reported once per call.
void ReferenceChecks::CheckCharacters(std::string_view text, TextUse use, int32_t line) {
  if (!charactersChecked || !environment.resources.missingGlyph)
    return;
  std::set<uint32_t> reported;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = IsShiftJisLeadByte(lead) && i + 1 < text.size() ? 2 : 1;
    uint32_t code = lead;
    if (length == 2)
      code = code << 8 | static_cast<unsigned char>(text[i + 1]);
    const std::string_view bytes = text.substr(i, length);
    i += length;
    if (code < 0x20 || !reported.insert(code).second)
      continue;
    std::vector<std::string> faces = environment.resources.missingGlyph(use, code);
    if (faces.empty())
      continue;
    std::string fonts;
    for (size_t f = 0; f < faces.size(); ++f) {
      // Face names read "A", "A and B", or "A, B and C".
      fonts += f == 0 ? "" : f + 1 == faces.size() ? " and " : ", ";
      fonts += "\"" + faces[f] + "\"";
    }
    const std::string_view font = use == TextUse::kMessage ? "message font" : "box font";
    diagnostics.Warning(line, "character " + CharacterText(bytes, code) + " cannot be drawn: the " +
                                  std::string(font) + (faces.size() == 1 ? " " : "s ") + fonts +
                                  (faces.size() == 1 ? " has" : " have") +
                                  " no glyph for it, and it shows as a blank or a box");
  }
}

bool ReferenceChecks::PictureExists(const std::string& path) const {
  // The name as given is tried first, then each suffix in order; the first that exists wins.
  for (std::string_view suffix : kPictureSuffixes) {
    if (environment.resources.dataFileExists(path + std::string(suffix)))
      return true;
  }
  return false;
}

std::string ReferenceChecks::OnMedium(const std::string& name) const {
  // The medium path is put in front as it is, with no separator added; when empty it leaves the
  // name unchanged.
  return environment.resources.mediumPath + name;
}

std::string ReferenceChecks::ScriptName(size_t index) const {
  // Without names, or for an index past them, messages fall back to "another script".
  if (environment.scriptNames == nullptr || index >= environment.scriptNames->size())
    return "another script";
  return (*environment.scriptNames)[index];
}

}  // namespace tamiru
