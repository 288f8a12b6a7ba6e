// Waiting for window events on the X display connection itself.
//
// SDL's own wait asks the display connection several times before and after it sleeps (a
// dozen reads and polls a frame, most of an idle game's processor time). When the window is
// an X11 window, an idle frame can cost one poll instead: what SDL and Xlib already hold is
// looked at without asking the server, and only when the connection has something to read
// does SDL pump it. Once a second SDL pumps anyway, for what does not come over the display
// connection (game controllers plugged in or out).
#ifndef TAMIRU_PLATFORM_X11_EVENT_WAIT_H_
#define TAMIRU_PLATFORM_X11_EVENT_WAIT_H_

#include <SDL.h>

#include <memory>

namespace tamiru {

class X11EventWait {
 public:
  // Null when the window is not an X11 window (SDL's wait is used then).
  static std::unique_ptr<X11EventWait> For(SDL_Window* window);

  // Whether a window manager runs on the window's X display (one that says so on the root
  // window, as every manager that can make a window full screen does).
  bool WindowManagerRuns() const;

  // Waits at most `timeoutMs` milliseconds for an SDL event and takes it. False when the time
  // ran out first, with nothing waiting in SDL or on the connection.
  bool Wait(SDL_Event* event, int timeoutMs);

 private:
  explicit X11EventWait(void* xDisplay) : display(xDisplay) {}

  void* display;  // the X Display
  int waitsSincePump = 0;
  unsigned long flushedRequest = 0;  // the display's next request number at the last flush
};

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_X11_EVENT_WAIT_H_
