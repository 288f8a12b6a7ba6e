// The tamiru program: plays a game from its installation or a game directory.
#include <string>
#include <vector>

#include "shell/program.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tamiru::RunProgram(args);
}
