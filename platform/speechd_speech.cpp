// The desktop speech service: speech-dispatcher through libspeechd, on a worker thread.
//
// libspeechd's calls block until the service answers (in its single-threaded mode, which is the
// one used here, a reply is read straight from the socket), so none of them runs on the game's
// thread. The worker opens the connection, then takes the waiting texts one by one. Ending the
// object asks the worker to say goodbye (QUIT) and close; a worker stuck waiting for a reply
// that does not come is cut off by shutting its socket down from the ending thread, through a
// copy of the socket's descriptor that the worker keeps for this (the library may close its
// own descriptor at any time, and its number could then be taken by another file). The one
// wait that cannot be cut off is spd_open2 itself, whose socket is not seen until it returns:
// a worker still inside it when the object ends is left behind, owning the state it shares,
// and ends on its own when the service answers or closes the connection.
#include <fcntl.h>
#include <libspeechd.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/speech.h"

namespace tamiru {
namespace {

constexpr size_t kMaxWaiting = 64;
// How many texts wait, and how long an ending object waits for them to be handed over, when
// every text is kept.
constexpr size_t kMaxWaitingEveryText = 100000;
constexpr std::chrono::milliseconds kHandOverWait(2000);
constexpr const char* kClientName = "tamiru";
// How long an ending object waits for its worker to say goodbye, then for the worker whose
// socket was shut down: together well under a tenth of a second.
constexpr std::chrono::milliseconds kGoodbyeWait(20);
constexpr std::chrono::milliseconds kCutOffWait(50);

// A text for the worker, or only a cancel when the text is empty.
struct Utterance {
  std::string text;
  bool cancelFirst = false;  // silence what is being said and what the service queued
};

// What the object and its worker share. The worker holds it too, so that a worker left behind
// by an ending object (see the top of the file) still has it.
struct Channel {
  std::mutex mutex;
  std::condition_variable wake;  // something waits, or the object is ending
  std::condition_variable done;  // the worker finished
  std::condition_variable handedOver;  // nothing waits and nothing is being handed over
  std::deque<Utterance> waiting;
  bool handing = false;  // the worker is handing a text to the service
  SpeechReadiness readiness = SpeechReadiness::kConnecting;
  std::string reason;
  bool ending = false;
  bool finished = false;
  int socketCopy = -1;  // the worker's copy of the connection's socket, while it is open
};

// A service address in SPEECHD_ADDRESS's form, with the strings libspeechd's structure points
// into.
struct Address {
  std::string text;
  SPDConnectionMethod method = SPD_METHOD_UNIX_SOCKET;
  std::string socketPath;
  std::string host;
  int port = SPEECHD_DEFAULT_PORT;
};

bool ParseAddress(const std::string& text, Address* address) {
  static const std::string kUnix = "unix_socket:";
  static const std::string kInet = "inet_socket:";
  address->text = text;
  if (text.compare(0, kUnix.size(), kUnix) == 0 && text.size() > kUnix.size()) {
    address->method = SPD_METHOD_UNIX_SOCKET;
    address->socketPath = text.substr(kUnix.size());
    return true;
  }
  if (text.compare(0, kInet.size(), kInet) != 0 || text.size() == kInet.size())
    return false;
  address->method = SPD_METHOD_INET_SOCKET;
  std::string rest = text.substr(kInet.size());
  size_t colon = rest.find(':');
  address->host = rest.substr(0, colon);
  if (colon != std::string::npos) {
    char* end = nullptr;
    long port = std::strtol(rest.c_str() + colon + 1, &end, 10);
    if (*end != '\0' || port <= 0 || port > 65535)
      return false;
    address->port = static_cast<int>(port);
  }
  return !address->host.empty();
}

// The address asked for, or the one libspeechd would use (SPEECHD_ADDRESS, else the socket in
// the user's runtime folder). False, with `reason`, when it cannot be understood.
bool FindAddress(const std::string& asked, Address* address, std::string* reason) {
  if (!asked.empty()) {
    if (ParseAddress(asked, address))
      return true;
    *reason = "the speech service address \"" + asked + "\" is not understood";
    return false;
  }
  char* error = nullptr;
  SPDConnectionAddress* found = spd_get_default_address(&error);
  if (found == nullptr) {
    *reason = std::string("the speech service address in SPEECHD_ADDRESS is not understood") +
              (error != nullptr ? std::string(" (") + error + ")" : std::string());
    std::free(error);
    return false;
  }
  address->method = found->method;
  if (found->method == SPD_METHOD_INET_SOCKET) {
    address->host = found->inet_socket_host != nullptr ? found->inet_socket_host : "";
    address->port = found->inet_socket_port;
    address->text = "inet_socket:" + address->host + ":" + std::to_string(address->port);
  } else {
    address->socketPath = found->unix_socket_name != nullptr ? found->unix_socket_name : "";
    address->text = "unix_socket:" + address->socketPath;
  }
  SPDConnectionAddress__free(found);
  return true;
}

// Whether the service closed the connection (or it was shut down): seen on the socket's copy.
bool Closed(int socketCopy) {
  pollfd watched = {socketCopy, POLLRDHUP, 0};
  return poll(&watched, 1, 0) < 0 || (watched.revents & (POLLHUP | POLLRDHUP | POLLERR)) != 0;
}

// Whether a socket is at `path`; `why` not, in words. (Whether anything listens on it is left
// to the connection.)
bool SocketThere(const std::string& path, std::string* why) {
  struct stat found;
  if (stat(path.c_str(), &found) != 0) {
    if (errno != ENOENT && errno != ENOTDIR)
      return true;  // left to libspeechd to find out
    *why = "nothing is there";
    return false;
  }
  if (S_ISSOCK(found.st_mode))
    return true;
  *why = "what is there is not a socket";
  return false;
}

// Opens the connection. Null, with `reason`, when no service answered or it hung up at once
// (libspeechd hands out a connection even when the service closed it before answering).
SPDConnection* Open(const SpeechServiceOptions& options, int* socketCopy, std::string* reason) {
  Address address;
  if (!FindAddress(options.address, &address, reason))
    return nullptr;
  // spd_open2 loses a little memory (its autospawn report) each time no service answers, so
  // when it is not to start one, a missing socket is found out first.
  std::string why;
  if (!options.autospawn && address.method == SPD_METHOD_UNIX_SOCKET &&
      !SocketThere(address.socketPath, &why)) {
    *reason = "no speech service answered at " + address.text + " (" + why + ")";
    return nullptr;
  }
  SPDConnectionAddress target = {};
  target.method = address.method;
  target.unix_socket_name = address.socketPath.data();
  target.inet_socket_host = address.host.data();
  target.inet_socket_port = address.port;
  char* error = nullptr;
  SPDConnection* connection = spd_open2(kClientName, "main", nullptr, SPD_MODE_SINGLE, &target,
                                        options.autospawn ? 1 : 0, &error);
  if (connection == nullptr) {
    *reason = "no speech service answered at " + address.text +
              (error != nullptr ? std::string(" (") + error + ")" : std::string());
    std::free(error);
    return nullptr;
  }
  *socketCopy = fcntl(connection->socket, F_DUPFD_CLOEXEC, 0);
  if (*socketCopy < 0 || Closed(*socketCopy)) {
    *reason = "the speech service at " + address.text + " closed the connection at once";
    if (*socketCopy >= 0)
      close(*socketCopy);
    *socketCopy = -1;
    spd_close(connection);
    return nullptr;
  }
  return connection;
}

// Says what waits until the object ends (true) or the service goes away (false).
bool SpeakWaiting(Channel& channel, SPDConnection* connection, int socketCopy) {
  while (true) {
    Utterance next;
    {
      std::unique_lock<std::mutex> lock(channel.mutex);
      channel.wake.wait(lock, [&] { return channel.ending || !channel.waiting.empty(); });
      if (channel.ending)
        return true;
      next = std::move(channel.waiting.front());
      channel.waiting.pop_front();
      channel.handing = true;
    }
    // A text the service refuses (an error reply) is passed over; a closed connection ends it.
    bool sent = true;
    if (next.cancelFirst)
      sent = spd_cancel(connection) == 0;
    if (!next.text.empty())
      sent = spd_say(connection, SPD_MESSAGE, next.text.c_str()) >= 0 && sent;
    {
      std::lock_guard<std::mutex> lock(channel.mutex);
      channel.handing = false;
      if (channel.waiting.empty())
        channel.handedOver.notify_all();
    }
    if (!sent && Closed(socketCopy))
      return false;
  }
}

// The worker: connects, speaks until told to end or the service goes away, closes.
void Serve(std::shared_ptr<Channel> channel, SpeechServiceOptions options) {
  // libspeechd writes with write(): a service that went away must make that fail with EPIPE,
  // not end the program with SIGPIPE. Blocked on this thread only (and what it may spawn), so
  // the rest of the program keeps its own handling of signals.
  sigset_t brokenPipe;
  sigemptyset(&brokenPipe);
  sigaddset(&brokenPipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);

  std::string reason;
  int socketCopy = -1;
  SPDConnection* connection = Open(options, &socketCopy, &reason);
  bool lost = connection == nullptr;
  if (connection != nullptr) {
    {
      std::lock_guard<std::mutex> lock(channel->mutex);
      channel->socketCopy = socketCopy;
      channel->readiness = SpeechReadiness::kReady;
    }
    lost = !SpeakWaiting(*channel, connection, socketCopy);
    if (lost) {
      reason = "the speech service closed the connection";
    } else {
      spd_execute_command(connection, "QUIT");
    }
    spd_close(connection);
  }
  std::lock_guard<std::mutex> lock(channel->mutex);
  if (socketCopy >= 0)
    close(socketCopy);
  channel->socketCopy = -1;
  if (lost) {
    channel->readiness = SpeechReadiness::kUnavailable;
    channel->reason = reason;
  }
  channel->waiting.clear();
  channel->finished = true;
  channel->done.notify_all();
  channel->handedOver.notify_all();
}

// The text as the service takes it: line breaks as CR LF, the line end of its protocol (and
// the one libspeechd looks behind when it doubles a line's leading dot), and no NUL, which
// would cut the text short.
std::string ForTheService(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '\r' || utf8[i] == '\n') {
      if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')
        ++i;
      text += "\r\n";
    } else if (utf8[i] != '\0') {
      text += utf8[i];
    }
  }
  return text;
}

// Used from the game's thread only; the worker sees nothing but the channel.
class SpeechdSpeech : public Speech {
 public:
  explicit SpeechdSpeech(SpeechServiceOptions options) : options(std::move(options)) { Start(); }

  ~SpeechdSpeech() override {
    std::unique_lock<std::mutex> lock(channel->mutex);
    if (options.everyText) {
      channel->handedOver.wait_for(lock, kHandOverWait, [&] {
        return channel->finished || (channel->waiting.empty() && !channel->handing);
      });
    }
    channel->ending = true;
    channel->waiting.clear();
    channel->wake.notify_all();
    auto finished = [&] { return channel->finished; };
    bool ended = channel->done.wait_for(lock, kGoodbyeWait, finished);
    if (!ended && channel->socketCopy >= 0) {
      shutdown(channel->socketCopy, SHUT_RDWR);
      ended = channel->done.wait_for(lock, kCutOffWait, finished);
    }
    lock.unlock();
    if (ended) {
      worker.join();
    } else {
      worker.detach();
    }
  }

  void Say(std::string_view utf8, SpeechUrgency urgency) override {
    std::string text = ForTheService(utf8);
    bool interrupt = urgency == SpeechUrgency::kInterrupt;
    if (text.empty() && !interrupt)
      return;
    std::lock_guard<std::mutex> lock(channel->mutex);
    if (channel->readiness == SpeechReadiness::kUnavailable)
      return;
    if (interrupt && !options.everyText)
      channel->waiting.clear();
    channel->waiting.push_back({std::move(text), interrupt});
    if (channel->waiting.size() > (options.everyText ? kMaxWaitingEveryText : kMaxWaiting)) {
      // The cancel of a dropped text still applies to what was said before it.
      bool cancel = channel->waiting.front().cancelFirst;
      channel->waiting.pop_front();
      channel->waiting.front().cancelFirst |= cancel;
    }
    channel->wake.notify_one();
  }

  void Stop() override { Say("", SpeechUrgency::kInterrupt); }

  SpeechState State() const override {
    std::lock_guard<std::mutex> lock(channel->mutex);
    return {channel->readiness, channel->reason};
  }

  void Reconnect() override {
    {
      std::lock_guard<std::mutex> lock(channel->mutex);
      // Only an unavailable service's worker has finished (the object is not ending).
      if (!channel->finished)
        return;
    }
    worker.join();
    Start();
  }

 private:
  void Start() {
    channel = std::make_shared<Channel>();
    worker = std::thread(Serve, channel, options);
  }

  const SpeechServiceOptions options;
  std::shared_ptr<Channel> channel;
  std::thread worker;
};

}  // namespace

std::unique_ptr<Speech> MakeSpeechService(const SpeechServiceOptions& options) {
  return std::make_unique<SpeechdSpeech>(options);
}

}  // namespace tamiru
