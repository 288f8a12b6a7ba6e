/*
 * Receives the game's narration events. Each one goes to Say, which does nothing unless reading
 * aloud is on and a speech connection exists. afterHeading records whether the next pointed item
 * waits behind a heading or cuts in. Clipboard copies happen whether or not reading aloud is on.
 * The speech connection is made lazily by Connect.
 */
#include "shell/player_aids.h"

#include <cstdio>

namespace tamiru {
namespace {

// What reading aloud says when it is turned on and off (in the game's language, which the
// player's voice speaks).
constexpr std::string_view kVoiceOn = "読み上げ オン";
constexpr std::string_view kVoiceOff = "読み上げ オフ";

}  // namespace

// Connects at once when reading aloud was kept on, so the first message can be said.
void PlayerAids::Restore(const AidsChoice& kept) {
  clipboard = kept.clipboard;
  voice = kept.voice;
  if (voice)
    Connect();
}

bool PlayerAids::ToggleVoice() {
  if (voice) {
    // Said before it stops: the player hears that it did.
    Say(kVoiceOff, SpeechUrgency::kInterrupt);
    voice = false;
    return false;
  }
  // Set before Say, since Say does nothing while voice is off.
  voice = true;
  Connect();
  Say(kVoiceOn, SpeechUrgency::kInterrupt);
  return true;
}

void PlayerAids::Connect() {
  // A live connection is kept. It is replaced only when there is none or it is unavailable, and
  // failureSaid is reset so that the new attempt's failure is reported too.
  if (speech && speech->State().readiness != SpeechReadiness::kUnavailable)
    return;
  speech.reset();
  failureSaid = false;
  if (makeSpeech)
    speech = makeSpeech();
}

// While the service is not yet known to be unavailable, nothing is returned, so the caller asks
// again later. At most one reason comes per connection attempt.
std::optional<std::string> PlayerAids::TakeSpeechFailure() {
  if (!voice || failureSaid)
    return std::nullopt;
  if (!speech) {
    failureSaid = true;
    return std::string("this build of the game has no speech service");
  }
  const SpeechState state = speech->State();
  if (state.readiness != SpeechReadiness::kUnavailable)
    return std::nullopt;
  failureSaid = true;
  return state.reason;
}

void PlayerAids::Say(std::string_view text, SpeechUrgency urgency) {
  if (voice && speech)
    speech->Say(text, urgency);
}

void PlayerAids::SayHeading(std::string_view text) {
  Say(text, SpeechUrgency::kInterrupt);
  afterHeading = true;
}

void PlayerAids::MessageStarted(std::string_view text) {
  Say(text, SpeechUrgency::kInterrupt);
  // A message clears afterHeading, so the next pointed item cuts in.
  afterHeading = false;
}

void PlayerAids::MessageFinished(std::string_view text) {
  ToClipboard(text);
}

void PlayerAids::ChoicesOpened(const std::vector<std::string>& choices) {
  std::string lines;
  // Choices A and B become "A\nB". An empty list gives an empty string, which ToClipboard skips.
  for (const std::string& choice : choices)
    lines += (lines.empty() ? "" : "\n") + choice;
  ToClipboard(lines);
  // The choices follow the message they answer rather than cut it off.
  Say(lines, SpeechUrgency::kQueue);
  afterHeading = true;
}

void PlayerAids::ScreenOpened(std::string_view name) {
  SayHeading(name);
}

void PlayerAids::Pointed(std::string_view item) {
  Say(item, afterHeading ? SpeechUrgency::kQueue : SpeechUrgency::kInterrupt);
  afterHeading = false;
}

void PlayerAids::BoxShown(std::string_view caption, std::string_view text) {
  SayHeading(std::string(caption) + "\n" + std::string(text));
}

void PlayerAids::ToClipboard(std::string_view text) {
  if (!clipboard || text.empty())
    return;
  // The warning is written at most once per PlayerAids.
  if (!window.SetClipboardText(text) && !clipboardRefusalSaid) {
    clipboardRefusalSaid = true;
    std::fprintf(stderr, "tamiru: warning: the clipboard did not take the text\n");
  }
}

}  // namespace tamiru
