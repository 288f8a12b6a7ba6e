#include "tools/lint/script_linter.h"

#include <algorithm>
#include <set>

#include "tools/lint/lint_environment.h"
#include "tools/lint/script_checker.h"

namespace tamiru {
namespace {

const std::string* TextOf(const ScriptSource& source) {
  return source.text ? &*source.text : nullptr;
}

// Gives every name a value of its own, never zero and never a whole number, so that no
// parameter divides by zero by chance; the two stores use different values.
void FillProbes(const std::set<std::string>& names, LintEnvironment* environment) {
  double step = 0;
  for (const std::string& name : names) {
    step += 1;
    environment->probeA.AddNum(name, 7.25 + step * 1.375);
    environment->probeB.AddNum(name, -13.5 - step * 2.625);
  }
}

}  // namespace

std::vector<ScriptReport> LintScripts(const std::vector<ScriptSource>& sources,
                                      const LintOptions& options) {
  // First reading: what each script defines and which numeric names it uses.
  LintEnvironment learning;
  const VariableStore none;
  const NameSet noNames;
  std::vector<ScriptCheckResult> learned;
  learned.reserve(sources.size());
  for (size_t i = 0; i < sources.size(); ++i) {
    learned.push_back(CheckScript(sources[i].fileName, i, TextOf(sources[i]),
                                  CheckedVariables(none, noNames, noNames), learning));
  }

  // The variables of every script: the first definition of each name, in the scripts' order.
  LintEnvironment environment;
  environment.allScriptsKnown = options.allScriptsKnown;
  environment.resources = options.resources;

  // The layers and motions of every script.
  DeclaredNames declared;
  std::vector<std::string> names;
  for (size_t i = 0; i < sources.size(); ++i) {
    declared.Add(i, sources[i].fileName, learned[i].declarations);
    names.push_back(sources[i].displayName);
  }
  auto named = [&sources](std::string_view fileName) {
    return std::any_of(sources.begin(), sources.end(), [fileName](const ScriptSource& source) {
      return source.fileName == fileName;
    });
  };
  environment.declared = &declared;
  environment.scriptNames = &names;
  environment.layersKnown = options.allScriptsKnown || named("layer.txt");
  environment.motionsKnown = options.allScriptsKnown || named("action.txt");
  VariableStore shared;
  for (const ScriptCheckResult& result : learned) {
    for (const VariableDefinition& definition : result.definitions) {
      if (definition.numeric) {
        environment.numberNames.insert(definition.name);
        if (shared.FindNum(definition.name) == nullptr)
          shared.AddNum(definition.name, definition.number);
      } else {
        environment.textNames.insert(definition.name);
        if (shared.FindStr(definition.name) == nullptr)
          shared.AddStr(definition.name, definition.text);
      }
    }
  }
  // A name no checked script defines may still be defined by one that is not checked.
  std::set<std::string> mayExist = environment.numberNames;
  if (!options.allScriptsKnown) {
    for (const ScriptCheckResult& result : learned) {
      mayExist.insert(result.referencedNumbers.begin(), result.referencedNumbers.end());
    }
  }
  FillProbes(mayExist, &environment);

  // Each script sees the variables of the others, except those it defines itself.
  std::vector<ScriptReport> reports;
  reports.reserve(sources.size());
  for (size_t i = 0; i < sources.size(); ++i) {
    NameSet ownNumbers;
    NameSet ownTexts;
    for (const VariableDefinition& definition : learned[i].definitions) {
      (definition.numeric ? ownNumbers : ownTexts).insert(definition.name);
    }
    ScriptCheckResult result =
        CheckScript(sources[i].fileName, i, TextOf(sources[i]),
                    CheckedVariables(shared, ownNumbers, ownTexts), environment);
    reports.push_back({sources[i].displayName, std::move(result.diagnostics)});
  }
  return reports;
}

}  // namespace tamiru
