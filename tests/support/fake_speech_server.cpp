#include "tests/support/fake_speech_server.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace tamiru::testing {
namespace {

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

bool StartsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

void SendAll(int fd, const std::string& reply) {
  size_t sent = 0;
  while (sent < reply.size()) {
    ssize_t n = send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace

SpeechRequest Said(std::string text) {
  return {SpeechRequest::Kind::kSay, std::move(text)};
}
SpeechRequest Cancelled() {
  return {SpeechRequest::Kind::kCancel, ""};
}
SpeechRequest Stopped() {
  return {SpeechRequest::Kind::kStop, ""};
}

std::ostream& operator<<(std::ostream& out, const SpeechRequest& request) {
  switch (request.kind) {
    case SpeechRequest::Kind::kSay:
      return out << "say \"" << request.text << "\"";
    case SpeechRequest::Kind::kCancel:
      return out << "cancel";
    case SpeechRequest::Kind::kStop:
      return out << "stop";
  }
  return out;
}

// One client's conversation: its number, and the text of a SPEAK while it is being received.
struct FakeSpeechServer::Connection {
  int fd = -1;
  int id = 0;
  bool inText = false;
  std::string text;
  bool firstLine = true;
};

FakeSpeechServer::FakeSpeechServer(Answers answers)
    : socketPath(dir.Join("speechd.sock")), answers(answers) {
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  if (socketPath.size() >= sizeof(address.sun_path)) {
    ADD_FAILURE() << "the socket path is too long: " << socketPath;
    return;
  }
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd < 0 || bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(listenFd, 8) != 0 || pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    ADD_FAILURE() << "cannot listen at " << socketPath << ": " << std::strerror(errno);
    return;
  }
  server = std::thread([this] { Serve(); });
}

FakeSpeechServer::~FakeSpeechServer() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    ending = true;
  }
  Wake();
  if (server.joinable())
    server.join();
  for (int fd : {listenFd, wakePipe[0], wakePipe[1]}) {
    if (fd >= 0)
      close(fd);
  }
  unlink(socketPath.c_str());
}

std::string FakeSpeechServer::Address() const {
  return "unix_socket:" + socketPath;
}

std::vector<SpeechRequest> FakeSpeechServer::Requests() const {
  std::lock_guard<std::mutex> lock(mutex);
  return requests;
}

std::vector<std::string> FakeSpeechServer::Texts() const {
  std::lock_guard<std::mutex> lock(mutex);
  std::vector<std::string> texts;
  for (const SpeechRequest& request : requests) {
    if (request.kind == SpeechRequest::Kind::kSay)
      texts.push_back(request.text);
  }
  return texts;
}

std::vector<std::string> FakeSpeechServer::Commands() const {
  std::lock_guard<std::mutex> lock(mutex);
  return commands;
}

int FakeSpeechServer::Connections() const {
  std::lock_guard<std::mutex> lock(mutex);
  return connections;
}

bool FakeSpeechServer::WaitForTexts(size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(mutex);
  return changed.wait_for(lock, timeout, [&] {
    return static_cast<size_t>(std::count_if(requests.begin(), requests.end(), [](const auto& r) {
             return r.kind == SpeechRequest::Kind::kSay;
           })) >= count;
  });
}

bool FakeSpeechServer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(mutex);
  return changed.wait_for(lock, timeout, [&] { return requests.size() >= count; });
}

bool FakeSpeechServer::WaitForConnections(int count, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(mutex);
  return changed.wait_for(lock, timeout, [&] { return connections >= count; });
}

bool FakeSpeechServer::WaitForEndedConnections(int count, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(mutex);
  return changed.wait_for(lock, timeout, [&] { return endedConnections >= count; });
}

bool FakeSpeechServer::WaitForCommand(const std::string& prefix,
                                      std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(mutex);
  const std::string wanted = Upper(prefix);
  return changed.wait_for(lock, timeout, [&] {
    return std::any_of(commands.begin(), commands.end(),
                       [&](const std::string& c) { return StartsWith(Upper(c), wanted.c_str()); });
  });
}

void FakeSpeechServer::Hold() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    held = true;
  }
  Wake();
}

void FakeSpeechServer::Release() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    held = false;
  }
  Wake();
}

void FakeSpeechServer::DropConnection() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    dropRequested = true;
  }
  Wake();
}

void FakeSpeechServer::Wake() const {
  if (wakePipe[1] >= 0) {
    char byte = 0;
    [[maybe_unused]] ssize_t ignored = write(wakePipe[1], &byte, 1);
  }
}

// Waits for the next connection or the end; serves one connection at a time.
void FakeSpeechServer::Serve() {
  int nextId = 1;
  while (true) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (ending)
        return;
    }
    pollfd fds[2] = {{listenFd, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0 && errno != EINTR)
      return;
    char drained[64];
    while (read(wakePipe[0], drained, sizeof(drained)) > 0) {
    }
    if ((fds[0].revents & POLLIN) == 0)
      continue;
    int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
      continue;
    {
      std::lock_guard<std::mutex> lock(mutex);
      ++connections;
      dropRequested = false;
    }
    changed.notify_all();
    ServeConnection(fd, nextId++);
    close(fd);
    {
      std::lock_guard<std::mutex> lock(mutex);
      ++endedConnections;
    }
    changed.notify_all();
  }
}

// Reads CR LF ended lines and answers them until the client leaves, says QUIT, or the test drops
// the connection or ends the server. While held, lines are neither read nor taken up.
void FakeSpeechServer::ServeConnection(int fd, int id) {
  Connection connection;
  connection.fd = fd;
  connection.id = id;
  std::string received;
  auto reading = [&] {
    std::lock_guard<std::mutex> lock(mutex);
    return !held;
  };
  while (true) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (ending || dropRequested)
        return;
    }
    bool open = reading();
    for (size_t end; open && (end = received.find("\r\n")) != std::string::npos; open = reading()) {
      std::string line = received.substr(0, end);
      received.erase(0, end + 2);
      if (!Line(&connection, line))
        return;
    }
    pollfd fds[2] = {{wakePipe[0], POLLIN, 0}, {fd, POLLIN, 0}};
    if (poll(fds, open ? 2 : 1, -1) < 0 && errno != EINTR)
      return;
    char chunk[4096];
    while (read(wakePipe[0], chunk, sizeof(chunk)) > 0) {
    }
    if (!open || fds[1].revents == 0)
      continue;
    ssize_t n = read(fd, chunk, sizeof(chunk));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return;
    received.append(chunk, static_cast<size_t>(n));
  }
}

// A line of a SPEAK's text ends it when it is a single dot; otherwise a leading dot is the one
// the client doubled.
bool FakeSpeechServer::Line(Connection* connection, const std::string& line) {
  if (!connection->inText)
    return Command(connection, line);
  if (line == ".") {
    connection->inText = false;
    int message;
    {
      std::lock_guard<std::mutex> lock(mutex);
      requests.push_back(Said(std::move(connection->text)));
      message = nextMessage++;
    }
    changed.notify_all();
    Answer(connection, "225-" + std::to_string(message) + "\r\n225 OK MESSAGE QUEUED");
    return true;
  }
  if (!connection->firstLine)
    connection->text += '\n';
  connection->firstLine = false;
  connection->text += line[0] == '.' ? line.substr(1) : line;
  return true;
}

bool FakeSpeechServer::Command(Connection* connection, const std::string& line) {
  const std::string command = Upper(line);
  {
    std::lock_guard<std::mutex> lock(mutex);
    commands.push_back(line);
    if (StartsWith(command, "CANCEL"))
      requests.push_back(Cancelled());
    if (StartsWith(command, "STOP"))
      requests.push_back(Stopped());
  }
  changed.notify_all();
  if (command == "SPEAK") {
    connection->inText = true;
    connection->text.clear();
    connection->firstLine = true;
    Answer(connection, "230 OK RECEIVING DATA");
  } else if (command == "QUIT") {
    Answer(connection, "231 HAPPY HACKING");
    return false;
  } else if (StartsWith(command, "SET SELF CLIENT_NAME")) {
    Answer(connection, "208 OK CLIENT NAME SET", /*opening=*/true);
  } else if (StartsWith(command, "SET SELF PRIORITY")) {
    Answer(connection, "202 OK PRIORITY SET");
  } else if (StartsWith(command, "CANCEL")) {
    Answer(connection, "213 OK CANCELED");
  } else if (StartsWith(command, "STOP")) {
    Answer(connection, "210 OK STOPPED");
  } else if (command == "HISTORY GET CLIENT_ID") {
    Answer(connection, "245-" + std::to_string(connection->id) + "\r\n245 OK CLIENT ID SENT");
  } else {
    // Whatever else libspeechd may send: a success, so that it never waits for an answer.
    Answer(connection, "200 OK");
  }
  return true;
}

void FakeSpeechServer::Answer(Connection* connection, const std::string& reply, bool opening) {
  if (answers == Answers::kNever || (answers == Answers::kOpeningOnly && !opening))
    return;
  SendAll(connection->fd, reply + "\r\n");
}

}  // namespace tamiru::testing
