/*
 * Builds the state dump as one JSON object through JsonWriter; each writer emits a key and then
 * its value, in a fixed order. BuildStateDump writes the frame and screen fields first, then the
 * boxes, sound, game state, config, layer sets, backlog, and scripts with their variables. A
 * section whose source is missing is left out rather than written empty. Strings from the game go
 * through ShiftJis, and dialog texts go through Utf8.
 */
#include "shell/state_dump.h"

#include "layers/text_layer.h"
#include "shell/game_view.h"
#include "shell/json_writer.h"

namespace tamiru {
namespace {

// Writes one script and then its children, depth first, so nested scripts appear inside their
// parent's "children" array.
void WriteScript(JsonWriter& json, const ScriptContext& script) {
  json.BeginObject();
  json.Key("path");
  json.ShiftJis(script.path());
  json.IntField("kind", script.kind);
  json.IntField("state", static_cast<int32_t>(script.state));
  json.IntField("lineNumber", script.lineNumber);
  json.IntField("linesRead", script.linesRead);
  json.Key("waitSeconds");
  json.Double(script.waitSeconds);
  json.IntField("clickCount", script.clickCount);
  json.IntField("textPending", script.textPending);
  json.IntField("choiceActive", script.choiceActive);
  json.Key("children");
  json.BeginArray();
  for (const auto& child : script.Children())
    WriteScript(json, *child);
  json.EndArray();
  json.EndObject();
}

void WriteLayer(JsonWriter& json, const Layer& layer) {
  const ParameterBlock& p = layer.parameters;
  json.BeginObject();
  json.Key("name");
  json.ShiftJis(layer.name);
  json.IntField("kind", static_cast<int32_t>(layer.kind));
  json.Key("picture");
  json.ShiftJis(layer.pictureName);
  // The per-layer parameter values, each under a short key and read from the layer's parameter
  // block in this order.
  static constexpr std::pair<const char*, int32_t> kValues[] = {
      {"X", MotionKeyword::kX},   {"Y", MotionKeyword::kY},   {"Z", MotionKeyword::kZ},
      {"W", MotionKeyword::kW},   {"H", MotionKeyword::kH},   {"T", MotionKeyword::kT},
      {"SX", MotionKeyword::kSX}, {"SY", MotionKeyword::kSY}, {"A", MotionKeyword::kA},
      {"R", MotionKeyword::kR},   {"G", MotionKeyword::kG},   {"B", MotionKeyword::kB},
      {"VA", MotionKeyword::kVA},
  };
  for (const auto& [key, keyword] : kValues) {
    json.Key(key);
    json.Double(p.at(keyword));
  }
  json.IntField("alignX", layer.alignX);
  json.IntField("alignY", layer.alignY);
  json.IntField("width", layer.width);
  json.IntField("height", layer.height);
  // The motion key is present only when the layer has a motion.
  if (layer.motion != nullptr) {
    json.Key("motion");
    json.ShiftJis(layer.motion->name);
  }
  json.IntField("step", layer.step);
  json.Key("finished");
  // Finished is asked of the layer through IsFinished rather than read from a field.
  json.Bool(layer.IsFinished());
  json.Key("skip");
  json.Bool(layer.skip);
  json.IntField("transition", layer.transitionState);
  if (!layer.writtenText.empty()) {
    // The interface's text layers: the text written into the picture.
    json.Key("text");
    json.ShiftJis(layer.writtenText);
  }
  if (const auto* text = dynamic_cast<const TextLayer*>(&layer)) {
    json.Key("text");
    json.ShiftJis(text->Text());
    // How many characters show so far: those drawn (not line feeds) whose opacity is above 0.
    int32_t shown = 0;
    for (const auto& cell : text->Characters()) {
      // The byte is read unsigned so that Shift-JIS lead bytes (0x81 and up) count as drawn
      // characters; as a signed char they would be negative and be skipped. Cells below 0x20, such
      // as line feeds, are not counted.
      if (static_cast<uint8_t>(cell->character[0]) >= 0x20 &&
          cell->parameters.at(MotionKeyword::kA) > 0) {
        ++shown;
      }
    }
    json.IntField("shownCharacters", shown);
  }
  json.EndObject();
}

// A null set writes nothing, not even its key, so the object names only the sets that exist.
void WriteLayerSet(JsonWriter& json, std::string_view name, const LayerManager* layers) {
  if (layers == nullptr)
    return;
  json.Key(name);
  json.BeginArray();
  for (int32_t i = 0; i < layers->size(); ++i)
    WriteLayer(json, layers->at(i));
  json.EndArray();
}

// A table of names, trimmed after its last non-empty entry.
template <typename Table>
void WriteNames(JsonWriter& json, const char* key, const Table& names) {
  // Only trailing empties are cut: {"a", "", "b", ""} writes ["a", "", "b"], and an all-empty
  // table writes [].
  size_t used = names.size();
  while (used > 0 && names[used - 1].empty())
    --used;
  json.Key(key);
  json.BeginArray();
  for (size_t i = 0; i < used; ++i)
    json.ShiftJis(names[i]);
  json.EndArray();
}

void WriteGameState(JsonWriter& json, const GameStateBlock& g) {
  json.BeginObject();
  json.IntField("resumeFlag", g.resumeFlag);
  json.IntField("resumeLine", g.resumeLine);
  const std::pair<const char*, const std::string*> texts[] = {{"scriptName", &g.scriptName},
                                                              {"msgParam1", &g.msgParam1},
                                                              {"msgParam2", &g.msgParam2},
                                                              {"msgText", &g.msgText}};
  // The four text fields share one loop over key and pointer pairs, and each is written as
  // Shift-JIS.
  for (const auto& [key, text] : texts) {
    json.Key(key);
    json.ShiftJis(*text);
  }
  json.IntField("msgNumber", g.msgNumber);
  json.IntField("voiceFlag", g.voiceFlag);
  json.IntField("voiceKind", g.voiceKind);
  json.Key("voiceMotion");
  json.ShiftJis(g.voiceMotion);
  json.Key("voiceFile");
  json.ShiftJis(g.voiceFile);
  json.IntField("choiceOpen", g.choiceOpen);
  json.Key("bgmFile");
  json.ShiftJis(g.bgmFile);
  json.IntField("bgmPlaying", g.bgmPlaying);
  json.IntField("bgmLoop", g.bgmLoop);
  json.Key("se1File");
  json.ShiftJis(g.se1File);
  json.IntField("se1Playing", g.se1Playing);
  json.IntField("se1Looping", g.se1Looping);
  json.IntField("se1FadeOut", g.se1FadeOut);
  json.Key("se2File");
  json.ShiftJis(g.se2File);
  json.IntField("se2Playing", g.se2Playing);
  json.IntField("se2Looping", g.se2Looping);
  json.IntField("se2FadeOut", g.se2FadeOut);
  WriteNames(json, "layerMotion", g.layerMotion);
  WriteNames(json, "layerName", g.layerName);
  WriteNames(json, "layerPicture", g.layerPicture);
  WriteNames(json, "standMotion", g.standMotion);
  WriteNames(json, "standPicture", g.standPicture);
  WriteNames(json, "standLayer", g.standLayer);
  // standMode is trimmed the same way, on trailing zeros: {2, 0, 1, 0, 0} writes [2, 0, 1].
  size_t modes = g.standMode.size();
  while (modes > 0 && g.standMode[modes - 1] == 0)
    --modes;
  json.Key("standMode");
  json.BeginArray();
  for (size_t i = 0; i < modes; ++i)
    json.Int(g.standMode[i]);
  json.EndArray();
  json.IntField("loveCountB", g.loveCountB);
  json.IntField("loveCountA", g.loveCountA);
  json.EndObject();
}

// Writes the indices of the nonzero entries, not the entries themselves: {0, 1, 0, 3} writes [1,
// 3].
template <typename Array>
void WriteSetIndices(JsonWriter& json, const char* key, const Array& flags) {
  json.Key(key);
  json.BeginArray();
  for (size_t i = 0; i < flags.size(); ++i) {
    if (flags[i] != 0)
      json.Int(static_cast<int64_t>(i));
  }
  json.EndArray();
}

// Writes every entry, zeros included, unlike the two trimming writers above.
template <typename Array>
void WriteInts(JsonWriter& json, const char* key, const Array& values) {
  json.Key(key);
  json.BeginArray();
  for (auto value : values)
    json.Int(value);
  json.EndArray();
}

void WriteConfig(JsonWriter& json, const ConfigRecord& c) {
  json.Key("config");
  json.BeginObject();
  // The four volumes are written as floats, and the five settings after them as integers.
  for (auto [key, value] : {std::pair{"volumeA", c.volumeA}, std::pair{"volumeB", c.volumeB},
                            std::pair{"volumeC", c.volumeC}, std::pair{"volumeD", c.volumeD}}) {
    json.Key(key);
    json.Float(value);
  }
  for (auto [key, value] :
       {std::pair{"textSpeed", c.textSpeed}, std::pair{"autoWait", c.autoWait},
        std::pair{"speedExponent", c.speedExponent}, std::pair{"lastSavePage", c.lastSavePage},
        std::pair{"lastSaveSlot", c.lastSaveSlot}}) {
    json.Key(key);
    json.Int(value);
  }
  WriteInts(json, "radioChoice", c.radioChoice);
  json.IntField("messageFontFace", c.messageFontFace);
  json.IntField("textboxAlpha", c.textboxAlpha);
  WriteInts(json, "sliderKnobX", c.sliderKnobX);
  WriteSetIndices(json, "cgFlags", c.cgFlags);
  WriteSetIndices(json, "sceneFlags", c.sceneFlags);
  WriteSetIndices(json, "readFlags", c.readFlags);
  json.EndObject();
}

}  // namespace

namespace {

// Lists each box shown so far with the frame it came on and its answer. The texts are written with
// Utf8 rather than ShiftJis.
void WriteDialogs(JsonWriter& json, const std::vector<DialogRecord>& dialogs) {
  json.Key("dialogs");
  json.BeginArray();
  for (const DialogRecord& record : dialogs) {
    json.BeginObject();
    json.IntField("frame", record.frame);
    json.Key("caption");
    json.Utf8(record.caption);
    json.Key("text");
    json.Utf8(record.text);
    json.Key("answer");
    json.Utf8(record.answer);
    json.EndObject();
  }
  json.EndArray();
}

void WriteSound(JsonWriter& json, const GameView& game) {
  json.Key("sound");
  json.BeginObject();
  json.Key("channels");
  json.BeginArray();
  const SoundChannels& channels = game.Channels();
  // Only channels with a file set are listed. The file and the loop flag come from the recorded
  // state; whether the channel plays and its volume come from the live channel.
  for (int i = 0; i < SoundChannels::kCount; ++i) {
    const SoundChannels::State& state = channels.StateOf(i);
    if (state.file.empty())
      continue;
    json.BeginObject();
    json.IntField("channel", i);
    json.Key("file");
    json.ShiftJis(state.file);
    json.Key("playing");
    json.Bool(channels.Channel(i).IsPlaying());
    json.Key("looping");
    json.Bool(state.looping != 0);
    json.IntField("volume", channels.Channel(i).Volume());
    json.EndObject();
  }
  json.EndArray();
  json.Key("systemPlays");
  json.BeginObject();
  json.IntField("over", game.Sounds().overPlays);
  json.IntField("click", game.Sounds().clickPlays);
  json.EndObject();
  json.Key("groups");
  json.BeginObject();
  // Writes the volumes of groups 0 to 3, keyed by the group number as a string.
  for (int group = 0; group < 4; ++group) {
    json.Key(std::to_string(group));
    json.Float(game.Sound().GroupVolume(group));
  }
  json.EndObject();
  json.EndObject();
}

}  // namespace

std::string BuildStateDump(const GameView* game, const std::vector<DialogRecord>& dialogs) {
  JsonWriter json;
  json.BeginObject();
  if (game == nullptr) {
    // The run ended before there was a game (no game to play): what it said is all there is.
    json.IntField("frame", 0);
    json.IntField("clockMs", 0);
    WriteDialogs(json, dialogs);
    json.EndObject();
    return json.Text() + "\n";
  }
  const GameView& app = *game;
  json.IntField("frame", app.CurrentFrame());
  json.IntField("clockMs", app.ClockMs());
  const ScreenMachine* machine = app.Machine();
  // Without a screen machine, the screen fields come from a value-initialized ScreenState.
  const ScreenState screen = machine != nullptr ? machine->state : ScreenState{};
  const GameSession& session = app.Session();
  json.IntField("screenMode", screen.screenMode);
  json.IntField("screenPhase", screen.screenPhase);
  json.IntField("skipMode", session.skipMode);
  json.IntField("autoMode", session.autoMode);
  json.IntField("ifMode", session.ifMode);
  json.IntField("messageHidden", session.messageHidden);
  json.IntField("sceneReplay", screen.sceneReplay);
  json.IntField("exitRequest", screen.exitRequest);
  json.IntField("savePage", screen.savePage);
  // isFullScreen is written as 1 or 0 from the view's boolean.
  json.IntField("closeConfirmMode", app.CloseConfirmMode());
  json.IntField("isFullScreen", app.IsFullScreen() ? 1 : 0);
  json.Key("caption");
  json.ShiftJis(app.Caption());

  json.Key("mouse");
  json.BeginObject();
  json.IntField("x", app.Mouse().mouseX);
  json.IntField("y", app.Mouse().mouseY);
  json.IntField("leftDown", app.Mouse().leftDown);
  json.IntField("rightDown", app.Mouse().rightDown);
  json.EndObject();

  WriteDialogs(json, dialogs);
  // The sound section is left out entirely while sound is not open.
  if (app.SoundOpen())
    WriteSound(json, app);
  json.Key("gameState");
  WriteGameState(json, session.gameState);
  WriteConfig(json, app.Config());

  // Layer sets are written only when the machine names at least one; each set then goes through
  // WriteLayerSet, which skips null ones.
  if (machine != nullptr) {
    std::vector<NamedLayerSet> sets;
    machine->NamedSets(&sets);
    if (!sets.empty()) {
      json.Key("layerSets");
      json.BeginObject();
      for (const auto& [name, layers] : sets)
        WriteLayerSet(json, name, layers);
      json.EndObject();
    }
  }
  {
    // The message history, oldest first.
    json.Key("backlog");
    json.BeginArray();
    // InOrder gives the backlog's indices, oldest first; the text at each index is written, not
    // the index.
    for (int32_t index : session.backlog.InOrder())
      json.ShiftJis(session.backlog.Text(index));
    json.EndArray();
  }

  // Scripts and both variable tables are written together, and only when the scenario has scripts.
  // Variable names become object keys through KeyShiftJis.
  if (machine != nullptr && !machine->scenario().scripts().empty()) {
    json.Key("scripts");
    json.BeginArray();
    for (const auto& script : machine->scenario().scripts())
      WriteScript(json, *script);
    json.EndArray();
    json.Key("variables");
    json.BeginObject();
    json.Key("num");
    json.BeginObject();
    // Numeric variables are written as doubles, and string variables as Shift-JIS text.
    for (const NumVar& v : session.variables.Nums()) {
      json.KeyShiftJis(v.name);
      json.Double(v.value);
    }
    json.EndObject();
    json.Key("str");
    json.BeginObject();
    for (const StrVar& v : session.variables.Strs()) {
      json.KeyShiftJis(v.name);
      json.ShiftJis(v.value);
    }
    json.EndObject();
    json.EndObject();
  }

  json.EndObject();
  // The trailing line feed ends the dump as a text line, on this path and on the path without a
  // game.
  return json.Text() + "\n";
}

}  // namespace tamiru
