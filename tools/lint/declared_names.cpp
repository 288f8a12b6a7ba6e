/*
 * Records where each layer and motion name is declared in each script, ranking layer.txt 0,
 * action.txt 1 and every other script 2. Find answers whether a use at a script and line sees a
 * declaration. Each script's Add must come before Find. System motions are always known.
 */
#include "tools/lint/declared_names.h"

#include "layers/motion.h"
#include "layers/system_motions.h"

namespace tamiru {
namespace {

// The rank of any other script, and of a script Find has no rank for.
constexpr int kOtherRank = 2;

// The names of the system motions, taken from the table the engine builds.
std::set<std::string, std::less<>> SystemMotionNames() {
  MotionTable table;
  BuildSystemMotions(table);
  std::set<std::string, std::less<>> names;
  for (int32_t id = 0; id < table.size(); ++id)
    names.insert(table.at(id).name);
  return names;
}

}  // namespace

int DeclaredNames::Rank(std::string_view fileName) {
  if (fileName == "layer.txt")
    return 0;
  if (fileName == "action.txt")
    return 1;
  return kOtherRank;
}

bool DeclaredNames::IsSystemMotion(std::string_view name) {
  static const std::set<std::string, std::less<>> names = SystemMotionNames();
  return names.count(name) != 0;
}

void DeclaredNames::Add(size_t script,
                        std::string_view fileName,
                        const std::vector<NameDeclaration>& found) {
  const int rank = Rank(fileName);
  // Scripts may be added out of order; a gap keeps kOtherRank until its own Add.
  if (ranks.size() <= script)
    ranks.resize(script + 1, kOtherRank);
  ranks[script] = rank;
  for (const NameDeclaration& declaration : found) {
    auto& table = declaration.kind == NameKind::kLayer ? layers : motions;
    table[declaration.name].push_back({script, rank, declaration.line});
  }
}

DeclaredNames::Lookup DeclaredNames::Find(NameKind kind,
                                          std::string_view name,
                                          size_t script,
                                          int32_t line) const {
  // System motions need no declaration; script and line are then zero.
  if (kind == NameKind::kMotion && IsSystemMotion(name))
    return {Standing::kKnown, 0, 0};
  const auto& table = kind == NameKind::kLayer ? layers : motions;
  auto found = table.find(name);
  if (found == table.end())
    return {};
  const int rank = script < ranks.size() ? ranks[script] : kOtherRank;
  Lookup later;
  Lookup elsewhere;
  for (const Place& place : found->second) {
    const bool own = place.script == script;
    // A lower rank runs first: a use in action.txt (1) sees a declaration in layer.txt (0), but
    // not one in another script (2).
    if ((own && place.line < line) || (!own && place.rank < rank))
      return {Standing::kKnown, place.script, place.line};
    // A definition script runs before every other script, so for it a declaration anywhere
    // else comes too late; so does one on a later line of the script itself.
    const bool maybeEarlier = !own && rank == kOtherRank && place.rank == kOtherRank;
    Lookup& slot = maybeEarlier ? elsewhere : later;
    if (slot.standing == Standing::kUndeclared)
      slot = {maybeEarlier ? Standing::kElsewhere : Standing::kLater, place.script, place.line};
  }
  // Elsewhere beats later because that script may run first; each slot keeps the first place of
  // its kind.
  return elsewhere.standing != Standing::kUndeclared ? elsewhere : later;
}

}  // namespace tamiru
