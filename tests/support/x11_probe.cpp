// Looks at an X display from outside, for the tests of full screen under a display without a
// window manager:
//
//   x11_probe OUT.ppm WIDTH HEIGHT READY_FILE
//
// Waits (at most a minute) until a viewable top-level window covers the screen from its corner
// at WIDTH x HEIGHT and the file READY_FILE exists (the game wrote its own picture of the
// moment), waits half a second more, then writes the whole screen's picture to OUT.ppm
// (binary PPM) and prints every viewable top-level window as "X Y WIDTH HEIGHT", one a line.
// Exits 1 when no such window came.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Placed {
  int x, y, width, height;
};

std::vector<Placed> ViewableWindows(Display* display) {
  std::vector<Placed> found;
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, root, &root, &parent, &children, &count) == 0)
    return found;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
        attributes.map_state == IsViewable)
      found.push_back({attributes.x, attributes.y, attributes.width, attributes.height});
  }
  XFree(children);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: x11_probe OUT.ppm WIDTH HEIGHT READY_FILE\n");
    return 2;
  }
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x11_probe: no display\n");
    return 1;
  }
  bool covered = false;
  for (int pass = 0; pass < 600 && !covered; ++pass) {
    for (const Placed& window : ViewableWindows(display))
      covered |= window.x == 0 && window.y == 0 && window.width == width && window.height == height;
    covered = covered && access(argv[4], F_OK) == 0;
    if (!covered)
      usleep(100'000);
  }
  if (covered)
    usleep(500'000);
  for (const Placed& window : ViewableWindows(display))
    std::printf("%d %d %d %d\n", window.x, window.y, window.width, window.height);
  const Window root = DefaultRootWindow(display);
  XWindowAttributes screen;
  XGetWindowAttributes(display, root, &screen);
  XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(screen.width),
                            static_cast<unsigned>(screen.height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    std::fprintf(stderr, "x11_probe: the screen could not be read\n");
    return 1;
  }
  if (FILE* out = std::fopen(argv[1], "wb")) {
    std::fprintf(out, "P6\n%d %d\n255\n", screen.width, screen.height);
    for (int y = 0; y < screen.height; ++y) {
      for (int x = 0; x < screen.width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        const unsigned char rgb[3] = {static_cast<unsigned char>((pixel >> 16) & 0xFF),
                                      static_cast<unsigned char>((pixel >> 8) & 0xFF),
                                      static_cast<unsigned char>(pixel & 0xFF)};
        std::fwrite(rgb, 1, 3, out);
      }
    }
    std::fclose(out);
  }
  XDestroyImage(image);
  XCloseDisplay(display);
  return covered ? 0 : 1;
}
