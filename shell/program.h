// The program from its command line to its exit status.
#ifndef TAMIRU_SHELL_PROGRAM_H_
#define TAMIRU_SHELL_PROGRAM_H_

#include <string>
#include <vector>

namespace tamiru {

class GameApp;
struct Platform;

// Runs the program with the arguments after the program name; returns the exit status
// (0 normal end, 1 no installation or no graphics, -1 a second instance, 2 a usage error).
int RunProgram(const std::vector<std::string>& args);

// The entry point proper: finds the installation (or takes GAME_DIR), makes it the current
// directory and runs the application. Returns the exit code.
int EntryPoint(GameApp& app, Platform& platform);

}  // namespace tamiru

#endif  // TAMIRU_SHELL_PROGRAM_H_
