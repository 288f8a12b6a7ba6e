// Runs a program to its end and collects what it printed, for tests of the executables.
#ifndef TAMIRU_TESTS_SUPPORT_PROCESS_H_
#define TAMIRU_TESTS_SUPPORT_PROCESS_H_

#include <string>
#include <utility>
#include <vector>

namespace tamiru::testing {

struct ProcessResult {
  int exitCode = -1;  // the exit status, or 128 + signal when killed by one
  std::string out;
  std::string err;
};

struct ProcessOptions {
  std::string workingDir;                                   // empty: the test's own
  std::vector<std::pair<std::string, std::string>> env;     // set (or replaced) in the child
  int timeoutSeconds = 60;                                  // then the child is killed
};

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

// Starts a program and returns its process id without waiting (stdout and stderr go to
// /dev/null); WaitProcess waits for it and returns its exit status.
int StartProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});
int WaitProcess(int pid);

}  // namespace tamiru::testing

#endif  // TAMIRU_TESTS_SUPPORT_PROCESS_H_
