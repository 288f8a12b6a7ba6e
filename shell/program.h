// The program from its command line to its exit status.
#ifndef TAMIRU_SHELL_PROGRAM_H_
#define TAMIRU_SHELL_PROGRAM_H_

#include <optional>
#include <string>
#include <vector>

#include "screens/screen_context.h"
#include "shell/run_options.h"

namespace tamiru {

struct Platform;

// Runs the program with the arguments after the program name; returns the exit status
// (0 normal end, 1 no installation or no graphics, -1 a second instance, 2 a usage error).
int RunProgram(const std::vector<std::string>& args);

// The game to play: the folder the command line names, else the one installed for this user
// (its installation values). None, said in a box and on standard error with how to start a
// game, when there is neither.
std::optional<Installation> FindInstallation(const RunOptions& options, Platform& platform);

}  // namespace tamiru

#endif  // TAMIRU_SHELL_PROGRAM_H_
