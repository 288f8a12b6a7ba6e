// Speaking text aloud through the desktop's speech service, for the self-voicing mode.
//
// The desktop implementation talks to speech-dispatcher through libspeechd. The voice, the
// language and the rate are the player's own settings of the service: nothing here chooses
// them, so a Japanese voice set up there speaks the game's Japanese.
//
// The game never waits on speech: connecting and every exchange with the service run on a
// worker thread, Say only hands the text over, and State only reads what the worker found.
#ifndef TAMIRU_PLATFORM_SPEECH_H_
#define TAMIRU_PLATFORM_SPEECH_H_

#include <memory>
#include <string>
#include <string_view>

namespace tamiru {

enum class SpeechUrgency {
  kQueue,      // said after what is being said and what waits
  kInterrupt,  // silences what is being said and drops what waits, then is said
};

enum class SpeechReadiness {
  kConnecting,  // texts wait until the connection is made
  kReady,
  kUnavailable,  // no service answered, or it went away: texts are dropped
};

struct SpeechState {
  SpeechReadiness readiness = SpeechReadiness::kConnecting;
  // Why speech is unavailable, in plain words ("no speech service answered at ..."); empty
  // otherwise.
  std::string reason;
};

// Used from one thread, the game's.
class Speech {
 public:
  virtual ~Speech() = default;

  // Says UTF-8 text. Returns at once; does nothing while the service is unavailable. At most
  // 64 texts wait for the service: beyond that the oldest waiting one is dropped.
  virtual void Say(std::string_view utf8, SpeechUrgency urgency) = 0;
  // Silences what is being said and drops what waits.
  virtual void Stop() = 0;
  // Where the connection stands; never waits.
  virtual SpeechState State() const = 0;
  // Tries to connect again when the service was unavailable (it may have been started since);
  // does nothing while connecting or ready. Never waits.
  virtual void Reconnect() = 0;
};

struct SpeechServiceOptions {
  // Where the service listens, written as SPEECHD_ADDRESS is ("unix_socket:/path/to/socket" or
  // "inet_socket:host:port"). Empty: SPEECHD_ADDRESS, else libspeechd's default (the socket in
  // the user's runtime folder).
  std::string address;
  // Whether libspeechd may start the service when none answers.
  bool autospawn = true;
  // For a run on the virtual clock, whose minutes pass in a few milliseconds of the wall
  // clock: an interrupting text still cancels what is being said but drops nothing that
  // waits, and ending the object first hands every waiting text to the service (waiting at
  // most a second or two for it), so that what is said does not depend on the machine's speed.
  bool everyText = false;
};

// The desktop speech service; connecting starts at once, in the background.
std::unique_ptr<Speech> MakeSpeechService(const SpeechServiceOptions& options = {});

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_SPEECH_H_
