// Says on standard error, once per file, that a file the game asked for could not be read or
// written. The player only sees an empty layer or hears nothing (the game goes on, as it
// must); the maker of the game finds the fault here.
#ifndef TAMIRU_RESOURCES_FILE_REPORTS_H_
#define TAMIRU_RESOURCES_FILE_REPORTS_H_

#include <set>
#include <string>
#include <string_view>

namespace tamiru {

class FileReports {
 public:
  // `what` names the kind of file ("picture", "sound", "script"); `path` is the name the game
  // asked for (Shift-JIS).
  void CannotOpen(std::string_view what, std::string_view path);
  void CannotWrite(std::string_view what, std::string_view path);

 private:
  std::set<std::string> said;
};

}  // namespace tamiru

#endif  // TAMIRU_RESOURCES_FILE_REPORTS_H_
