// A stand-in for a graphics and sound stack that is slow to close, for the test of the game's
// ending: preloaded into the game (LD_PRELOAD), it makes each call that closes the renderer,
// the window, the sound device or SDL itself wait a minute before doing nothing. A game that
// ends through those calls hangs; one that leaves them to the system ends at once.
#include <unistd.h>

extern "C" {

void SDL_DestroyRenderer(void*) { sleep(60); }
void SDL_DestroyWindow(void*) { sleep(60); }
void SDL_CloseAudioDevice(unsigned) { sleep(60); }
void SDL_Quit() { sleep(60); }

}  // extern "C"
