#include "shell/state_dump.h"

#include "shell/game_app.h"
#include "shell/json_writer.h"

namespace tamiru {

std::string BuildStateDump(const GameApp& app) {
  JsonWriter json;
  json.BeginObject();
  json.Key("frame");
  json.Int(app.CurrentFrame());
  json.Key("clockMs");
  json.Int(app.ClockMs());
  json.Key("screenMode");
  json.Int(app.screenMode);
  json.Key("screenPhase");
  json.Int(app.screenPhase);
  json.Key("exitRequest");
  json.Int(app.exitRequest);
  json.Key("closeConfirmMode");
  json.Int(app.closeConfirmMode);
  json.Key("isFullScreen");
  json.Int(app.isFullScreen);
  json.Key("caption");
  json.ShiftJis(app.caption);

  json.Key("mouse");
  json.BeginObject();
  json.Key("x");
  json.Int(app.mouse.mouseX);
  json.Key("y");
  json.Int(app.mouse.mouseY);
  json.Key("leftDown");
  json.Int(app.mouse.leftDown);
  json.Key("rightDown");
  json.Int(app.mouse.rightDown);
  json.EndObject();

  json.Key("dialogs");
  json.BeginArray();
  for (const DialogRecord& record : app.services().dialogs->Records()) {
    json.BeginObject();
    json.Key("frame");
    json.Int(record.frame);
    json.Key("caption");
    json.Utf8(record.caption);
    json.Key("text");
    json.Utf8(record.text);
    json.Key("answer");
    json.Utf8(record.answer);
    json.EndObject();
  }
  json.EndArray();

  json.EndObject();
  return json.Text() + "\n";
}

}  // namespace tamiru
