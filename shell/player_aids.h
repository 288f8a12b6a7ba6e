// The player's aids beyond the picture: reading aloud through the desktop's speech service (V)
// and the story's text on the clipboard (Shift+C), for dictionary tools and screen readers.
//
// While reading aloud is on, each message is said as it starts to appear (a new one silences
// the old), the choices when their menu opens, the name of each screen as it opens, the item
// the keyboard's cursor comes onto and the text of each box. The speech service is asked,
// never waited on: when none answers, the game says so once (see TakeSpeechFailure).
//
// While the clipboard is on, each message is put there as UTF-8 text once it has appeared
// whole, and each set of choices when the menu opens (one choice a line).
#ifndef TAMIRU_SHELL_PLAYER_AIDS_H_
#define TAMIRU_SHELL_PLAYER_AIDS_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/speech.h"
#include "platform/window.h"
#include "records/aids_file.h"
#include "script/narration.h"

namespace tamiru {

class PlayerAids final : public Narration {
 public:
  using SpeechMaker = std::function<std::unique_ptr<Speech>()>;

  // `makeSpeech` connects to the speech service when reading aloud is turned on; none means
  // there is no service.
  PlayerAids(Window& window, SpeechMaker makeSpeech)
      : window(window), makeSpeech(std::move(makeSpeech)) {}

  // Takes up the aids kept from the last run.
  void Restore(const AidsChoice& kept);
  // What to keep for the next run.
  AidsChoice Kept() const { return {voice, clipboard}; }

  // Turns the clipboard on or off; the new state.
  bool ToggleClipboard() { return clipboard = !clipboard; }
  bool ClipboardOn() const { return clipboard; }
  // Turns reading aloud on or off and says so aloud; the new state. Turning it on again after
  // the service did not answer tries it again.
  bool ToggleVoice();
  bool VoiceOn() const { return voice; }
  // Once the speech service turned out not to answer after reading aloud was turned on: why,
  // once; nothing otherwise.
  std::optional<std::string> TakeSpeechFailure();

  void MessageStarted(std::string_view text) override;
  void MessageFinished(std::string_view text) override;
  void ChoicesOpened(const std::vector<std::string>& choices) override;
  void ScreenOpened(std::string_view name) override;
  void Pointed(std::string_view item) override;
  void BoxShown(std::string_view caption, std::string_view text) override;

 private:
  // How a text is said: silencing what is being said, or after it (a heading's first item).
  void Say(std::string_view text, SpeechUrgency urgency);
  // Says a heading (a screen's name, the choices, a box): the item pointed at next is said
  // after it rather than over it.
  void SayHeading(std::string_view text);
  // Connects when there is no connection yet or the last one failed.
  void Connect();
  // Puts the text on the clipboard when it is on (a refusal is said once on standard error).
  void ToClipboard(std::string_view text);

  Window& window;
  SpeechMaker makeSpeech;
  std::unique_ptr<Speech> speech;
  bool voice = false;
  bool failureSaid = false;
  bool afterHeading = false;
  bool clipboard = false;
  bool clipboardRefusalSaid = false;
};

}  // namespace tamiru

#endif  // TAMIRU_SHELL_PLAYER_AIDS_H_
