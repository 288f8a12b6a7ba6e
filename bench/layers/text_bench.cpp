// The cost of a message: laying out a 3-line, 90-character text in the message font (set text,
// attach the motion to the characters, render text), and one frame of the message window
// drawing it (its half-transparent window picture, two updates of every character, then the
// draw) on the software device.
//
// The glyph cache is warm after the first iteration, as it is after the first message of a
// game: every later message pays for layout and the texture upload only.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "layers/layer_manager.h"
#include "layers/text_layer.h"
#include "platform/sdl_internal.h"
#include "platform/text_encoding.h"

namespace tamiru {
namespace {

// Three lines of 30 characters each, Japanese with some Latin letters and digits.
const char* const kMessage =
    "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見\n"
    "当がつかぬ。ABCDEFGHIJ何でも薄暗いじめじめした所で\n"
    "ニャーニャー泣いていた事だけは記憶している。0123456789\n";

class Message {
 public:
  Message() : device(MakeSoftwareGraphicsDevice(800, 600)), layers(*device, clock, random) {
    std::string error;
    fonts = OpenFontRasteriser(&error);
    if (!fonts) {
      std::fprintf(stderr, "no fonts: %s\n", error.c_str());
      return;
    }
    renderer = std::make_unique<TextRenderer>(*fonts);
    text = &layers.CreateTextLayer("lay_msg", 60, 440, 0, 0, 800, 200);
    int32_t id = motions.Create("MsgIn");
    motions.AddItem(id, 0, MotionKeyword::kStepTime, 1);
    motions.AddItem(id, 0, MotionKeyword::kA, 0);
    motions.AddItem(id, 2, MotionKeyword::kA, 1);
    motions.AddItem(id, 3, MotionKeyword::kEnd, 1);
    motion = &motions.at(id);
    motion->fontId = fonts->CreateFont("ＭＳ ゴシック", 22, 11);
    text->AttachMotion(motion);
    // The message window: a half-transparent 800x200 panel at the bottom of the screen.
    std::vector<Argb> panel(800 * 200, 0x80203050u);
    text->picture.Write(0, 400, 800, 200, panel.data(), 800);
    shiftJis = Utf8ToShiftJis(kMessage);
  }

  void Show() {
    text->SetText(shiftJis);
    text->AttachMotionToText(motion, 5);
    text->RenderText(*renderer, 0xFFFFFFFFu);
  }

  VirtualClock clock;
  CrtRandom random;
  std::unique_ptr<GraphicsDevice> device;
  LayerManager layers;
  MotionTable motions;
  std::unique_ptr<FontRasteriser> fonts;
  std::unique_ptr<TextRenderer> renderer;
  TextLayer* text = nullptr;
  Motion* motion = nullptr;
  std::string shiftJis;
};

void BM_MessageLayout(benchmark::State& state) {
  Message message;
  if (!message.fonts) {
    state.SkipWithError("no Japanese font");
    return;
  }
  message.Show();  // fills the glyph cache
  for (auto _ : state) {
    message.Show();
    benchmark::ClobberMemory();
  }
  state.counters["characters"] = static_cast<double>(message.text->Characters().size());
}
BENCHMARK(BM_MessageLayout)->Unit(benchmark::kMicrosecond);

void BM_MessageFrame(benchmark::State& state) {
  Message message;
  if (!message.fonts) {
    state.SkipWithError("no Japanese font");
    return;
  }
  message.Show();
  // Every character visible, as while the player reads.
  for (int i = 0; i < 600; ++i) message.text->Update();
  for (auto _ : state) {
    message.layers.UpdateAll();
    message.layers.UpdateAll();
    message.device->Clear(0xFF000000u);
    message.device->BeginScene();
    message.layers.PrepareFrame();
    message.layers.DrawAll();
    message.device->EndScene();
    message.device->Present();
  }
}
BENCHMARK(BM_MessageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tamiru
