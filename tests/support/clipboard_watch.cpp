// Watches the desktop's clipboard for the clipboard test: every text that appears on it, in
// order, is appended to the file OUT, each followed by a line holding only "--".
//
//   clipboard_watch OUT STOPFILE
//
// Reads the clipboard every 20 ms until the file STOPFILE exists (or two minutes pass). Runs
// on the display the game runs on (a virtual one in the tests).
#include <SDL.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: clipboard_watch OUT STOPFILE\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "clipboard_watch: %s\n", SDL_GetError());
    return 1;
  }
  std::string last;
  struct stat found;
  for (int pass = 0; pass < 6000 && stat(argv[2], &found) != 0; ++pass) {
    SDL_PumpEvents();
    if (SDL_HasClipboardText()) {
      char* text = SDL_GetClipboardText();
      if (text != nullptr && last != text) {
        last = text;
        if (FILE* out = std::fopen(argv[1], "a")) {
          std::fprintf(out, "%s\n--\n", text);
          std::fclose(out);
        }
      }
      SDL_free(text);
    }
    SDL_Delay(20);
  }
  SDL_Quit();
  return 0;
}
