#include "platform/x11_event_wait.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cerrno>
#include <chrono>

namespace tamiru {
namespace {

// About a second of frames between pumps that nothing asked for.
constexpr int kWaitsBetweenPumps = 62;

bool TakeEvent(SDL_Event* event) {
  return SDL_PeepEvents(event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

}  // namespace

std::unique_ptr<X11EventWait> X11EventWait::For(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
      info.info.x11.display == nullptr) {
    return nullptr;
  }
  return std::unique_ptr<X11EventWait>(new X11EventWait(info.info.x11.display));
}

bool X11EventWait::WindowManagerRuns() const {
  Display* x = static_cast<Display*>(display);
  const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None)
    return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, XA_WINDOW,
                                        &type, &format, &count, &after, &data) == Success &&
                     type == XA_WINDOW && format == 32 && count == 1 && data != nullptr;
  if (data != nullptr)
    XFree(data);
  return found;
}

bool X11EventWait::Wait(SDL_Event* event, int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  Display* x = static_cast<Display*>(display);
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
  if (++waitsSincePump >= kWaitsBetweenPumps) {
    waitsSincePump = 0;
    SDL_PumpEvents();
  }
  for (;;) {
    if (TakeEvent(event))
      return true;
    // Events Xlib has read already would never wake the poll: SDL takes them first. What the
    // game drew may still sit in Xlib's buffer: it goes to the server before the sleep.
    if (QLength(x) > 0) {
      SDL_PumpEvents();
      if (TakeEvent(event))
        return true;
    }
    if (NextRequest(x) != flushedRequest) {
      XFlush(x);  // (a flush reads the connection too, so it is made only when needed)
      flushedRequest = NextRequest(x);
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0)
      return false;
    pollfd connection{ConnectionNumber(x), POLLIN, 0};
    const int ready = poll(&connection, 1, static_cast<int>(left));
    if (ready < 0 && errno != EINTR)
      return false;
    if (ready > 0)
      SDL_PumpEvents();  // then around again to take what it brought
  }
}

}  // namespace tamiru
