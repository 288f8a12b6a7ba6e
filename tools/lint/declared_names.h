// DeclaredNames: the layers and motions that the checked scripts declare, and which of them a
// script can count on.
//
// Layers exist once a Layer, SelLayer or TextLayer command has run, motions once a Move or
// MsgMove block has; both live for the rest of the game. A game declares them in two
// definition scripts that run before anything else is shown: data/scp/layer.txt, then
// data/scp/action.txt (a new game calls them first, a loaded game or a replayed scene runs them
// before it resumes). So a script can count on what its own earlier lines declare, on what the
// definition scripts that run before it declare, and on the fifteen system motions the engine
// makes at start-up. A declaration in any other script exists only if that script happened to
// run first, and never in a game loaded from a save.
#ifndef TAMIRU_TOOLS_LINT_DECLARED_NAMES_H_
#define TAMIRU_TOOLS_LINT_DECLARED_NAMES_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tamiru {

enum class NameKind { kLayer, kMotion };

// One declaration made by a script line.
struct NameDeclaration {
  NameKind kind = NameKind::kLayer;
  std::string name;  // Shift-JIS
  int32_t line = 0;
};

class DeclaredNames {
 public:
  // Where a name is declared, as a script sees it at one of its lines.
  enum class Standing {
    kKnown,       // built in, or declared before the line runs
    kLater,       // declared only where it runs after the line: the line stops with an error
    kElsewhere,   // declared only by a script that may or may not have run
    kUndeclared,  // declared nowhere
  };
  struct Lookup {
    Standing standing = Standing::kUndeclared;
    size_t script = 0;  // where it is declared (kLater, kElsewhere)
    int32_t line = 0;
  };

  // The rank of a script by its bare file name: 0 layer.txt, 1 action.txt (the definition
  // scripts, in the order they run), 2 any other script, which runs after both.
  static int Rank(std::string_view fileName);

  // Adds the declarations of checked script `script`, whose bare file name is `fileName`.
  void Add(size_t script, std::string_view fileName, const std::vector<NameDeclaration>& found);

  // How `name` stands for line `line` of script `script`, leaving out the script's own
  // declarations before that line (the script's check keeps those itself).
  Lookup Find(NameKind kind, std::string_view name, size_t script, int32_t line) const;

  // The motions the engine makes itself at start-up.
  static bool IsSystemMotion(std::string_view name);

 private:
  struct Place {
    size_t script = 0;
    int rank = 2;
    int32_t line = 0;
  };
  std::vector<int> ranks;  // by script
  std::map<std::string, std::vector<Place>, std::less<>> layers;
  std::map<std::string, std::vector<Place>, std::less<>> motions;
};

}  // namespace tamiru

#endif  // TAMIRU_TOOLS_LINT_DECLARED_NAMES_H_
