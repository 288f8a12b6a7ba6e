// ReferenceChecks: what a script's lines name outside themselves, checked against the game.
//
// Layers and motions must be declared before a line uses them (errors 19, 20, 22 of the
// engine); pictures, sounds, voices and called scripts must be files the engine can open,
// loose or in an archive; message and box text must be characters the installed fonts can
// draw. The script checker hands over each command whose parameters it read without an error,
// each choice line and message line, and the closing line of each block body; the checks keep
// what the script declared and loaded so far, in file order.
#ifndef TAMIRU_TOOLS_LINT_REFERENCE_CHECKS_H_
#define TAMIRU_TOOLS_LINT_REFERENCE_CHECKS_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "script/lexer.h"
#include "tools/lint/declared_names.h"
#include "tools/lint/lint_diagnostic.h"
#include "tools/lint/lint_environment.h"

namespace tamiru {

// One parameter or body field as read.
struct ParamValue {
  bool missing = false;
  std::string text;  // Shift-JIS
  double number = 0;
};

class ReferenceChecks {
 public:
  // `script` is the script's position among the checked scripts.
  ReferenceChecks(size_t script, const LintEnvironment& environment, DiagnosticList& diagnostics);

  // Characters of message and box text are checked only in a file that is Shift-JIS text.
  void SetTextIsShiftJis(bool shiftJis) { charactersChecked = shiftJis; }

  // A command whose parameters were all read, in the order of its signature.
  void CommandLine(Command command, const std::vector<ParamValue>& values, int32_t line);
  // A choice line of SelectWait: layer, label, number, value, text.
  void ChoiceLine(const std::vector<ParamValue>& values, int32_t line);
  // A text line of a message, blanks removed.
  void MessageLine(std::string_view text, int32_t line);
  // The closing line of a block body: a message looks up its layer and motion only here.
  void BodyEnd(int32_t line);

  // The layers and motions this script declared, in file order.
  std::vector<NameDeclaration> TakeDeclarations() { return std::move(declarations); }

 private:
  void Declare(NameKind kind, const std::string& name, int32_t line);
  // Reports a layer or motion that `line` names and that is not there when it runs; the
  // engine records the error on `engineLine`. False when it is not known to be there.
  bool CheckName(NameKind kind, const std::string& name, int32_t line, int32_t engineLine);
  // A name another command of the engine looks up by itself (the motions of a standing picture):
  // a warning, once, when nothing defines it.
  void CheckImpliedMotion(const std::string& name, const std::string& user, int32_t line);
  void CheckLayerDraw(const std::vector<ParamValue>& values, int32_t line);
  // A CGFlag (`event`) or SCEFlag: the gallery entry it unlocks and the files that entry shows.
  void CheckUnlock(bool event, int32_t number, int32_t item, int32_t line);
  void CheckStandingPicture(const std::string& companion,
                            const std::string& motion,
                            size_t slot,
                            int32_t line);
  // Missing files: an error for what the line names, a warning for what the engine derives.
  void CheckPicture(const std::string& name, std::string_view what, int32_t line);
  void CheckDerivedPicture(const std::string& name, const std::string& consequence, int32_t line);
  void CheckDataFile(const std::string& name, std::string_view what, int32_t line);
  void CheckCharacters(std::string_view text, TextUse use, int32_t line);
  bool FilesChecked() const { return static_cast<bool>(environment.resources.dataFileExists); }
  bool PictureExists(const std::string& path) const;
  // The name a picture or voice is read under: behind the medium path with installation type 2.
  std::string OnMedium(const std::string& name) const;
  std::string ScriptName(size_t script) const;

  const size_t script;
  const LintEnvironment& environment;
  DiagnosticList& diagnostics;
  bool charactersChecked = true;

  std::map<std::string, int32_t> ownLayers;  // name → line of its declaration here
  std::map<std::string, int32_t> ownMotions;
  std::vector<NameDeclaration> declarations;
  // The picture each layer last got from a LayerLoad of this script, as the engine names it.
  std::map<std::string, std::string> loadedPictures;
  std::set<std::string> impliedMotionsWarned;

  // A message waits for its closing line before it looks up its layer and motion.
  struct PendingMessage {
    std::string layer;
    std::string motion;
    int32_t line = 0;
    size_t textBytes = 0;  // the text as the message keeps it, line feeds included
  };
  std::optional<PendingMessage> pendingMessage;
};

}  // namespace tamiru

#endif  // TAMIRU_TOOLS_LINT_REFERENCE_CHECKS_H_
