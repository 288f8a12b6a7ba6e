// A stand-in for the desktop speech service (speech-dispatcher) for tests of the self-voicing
// mode: it listens on a Unix socket in a temporary folder and speaks enough of the service's
// protocol (SSIP) for libspeechd to open a connection, say texts, stop and cancel them and
// quit. It records what it was asked to say, in order, with the stops and cancels between the
// texts, and never makes a client wait: a command it does not know gets a plain success reply.
//
// One connection is served at a time, the next one accepted when it ends, so a test may start
// the game as a child process (with SPEECHD_ADDRESS set to Address()) as often as it likes.
#ifndef TAMIRU_TESTS_SUPPORT_FAKE_SPEECH_SERVER_H_
#define TAMIRU_TESTS_SUPPORT_FAKE_SPEECH_SERVER_H_

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace tamiru::testing {

struct SpeechRequest {
  enum class Kind { kSay, kCancel, kStop };
  Kind kind = Kind::kSay;
  // What kSay was asked to say, dot-stuffing undone, line breaks as "\n".
  std::string text;

  bool operator==(const SpeechRequest& other) const {
    return kind == other.kind && text == other.text;
  }
};
SpeechRequest Said(std::string text);
SpeechRequest Cancelled();
SpeechRequest Stopped();
std::ostream& operator<<(std::ostream& out, const SpeechRequest& request);

class FakeSpeechServer {
 public:
  // How much the server answers: everything; the opening of a connection (SET SELF
  // CLIENT_NAME) only, as a service that gets stuck once it is asked to speak; or nothing, as
  // a service stuck from the start. What it does not answer it still reads and records.
  enum class Answers { kAlways, kOpeningOnly, kNever };

  explicit FakeSpeechServer(Answers answers = Answers::kAlways);
  // Closes the connection being served and removes the socket.
  ~FakeSpeechServer();
  FakeSpeechServer(const FakeSpeechServer&) = delete;
  FakeSpeechServer& operator=(const FakeSpeechServer&) = delete;

  // The value of SPEECHD_ADDRESS that reaches this server: "unix_socket:/.../speechd.sock".
  std::string Address() const;

  // The texts, cancels and stops asked for so far, in order, over all connections.
  std::vector<SpeechRequest> Requests() const;
  // Only the texts.
  std::vector<std::string> Texts() const;
  // Every command line received (the texts of SPEAK left out), without its line end.
  std::vector<std::string> Commands() const;
  // How many connections were accepted so far.
  int Connections() const;

  // Waits until `count` texts arrived; false when `timeout` ran out first.
  bool WaitForTexts(size_t count,
                    std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  // Waits until `count` requests (texts, cancels and stops) arrived.
  bool WaitForRequests(size_t count,
                       std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  // Waits until `count` connections were accepted; false when `timeout` ran out first.
  bool WaitForConnections(int count,
                          std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  // Waits until `count` connections have ended (the client closed them or said QUIT).
  bool WaitForEndedConnections(int count,
                               std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  // Waits until a command line starting with `prefix` (in any case) arrived.
  bool WaitForCommand(const std::string& prefix,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

  // Stops answering (no line received after it returns is taken up, so the client waits for
  // its reply) until Release, which answers what waited.
  void Hold();
  void Release();
  // Closes the connection being served, as a service that went away would.
  void DropConnection();

 private:
  struct Connection;

  void Serve();
  void ServeConnection(int fd, int id);
  // Handles one line, of a command or of a text; false when the connection is to end (QUIT).
  bool Line(Connection* connection, const std::string& line);
  bool Command(Connection* connection, const std::string& line);
  // Sends `reply` unless the server does not answer it; `opening` for the client name's.
  void Answer(Connection* connection, const std::string& reply, bool opening = false);
  void Wake() const;

  TempDir dir;
  std::string socketPath;
  Answers answers;
  int listenFd = -1;
  int wakePipe[2] = {-1, -1};  // written to make the serving thread look at its flags again

  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  std::vector<SpeechRequest> requests;
  std::vector<std::string> commands;
  int connections = 0;
  int endedConnections = 0;
  int nextMessage = 1;
  bool held = false;
  bool dropRequested = false;
  bool ending = false;

  std::thread server;
};

}  // namespace tamiru::testing

#endif  // TAMIRU_TESTS_SUPPORT_FAKE_SPEECH_SERVER_H_
