#include "tools/lint/script_linter.h"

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
  std::vector<ScriptCheckResult> learned;
  learned.reserve(sources.size());
  for (const ScriptSource& source : sources) {
    learned.push_back(CheckScript(source.fileName, TextOf(source), none, learning));
  }

  LintEnvironment environment;
  environment.allScriptsKnown = options.allScriptsKnown;
  environment.scriptExists = options.scriptExists;
  for (const ScriptCheckResult& result : learned) {
    for (const VariableDefinition& definition : result.definitions) {
      (definition.numeric ? environment.numberNames : environment.textNames)
          .insert(definition.name);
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

  std::vector<ScriptReport> reports;
  reports.reserve(sources.size());
  for (size_t i = 0; i < sources.size(); ++i) {
    std::set<std::string> ownNumbers;
    std::set<std::string> ownTexts;
    for (const VariableDefinition& definition : learned[i].definitions) {
      (definition.numeric ? ownNumbers : ownTexts).insert(definition.name);
    }
    VariableStore others;
    for (size_t j = 0; j < sources.size(); ++j) {
      if (j == i)
        continue;
      for (const VariableDefinition& definition : learned[j].definitions) {
        if (definition.numeric) {
          if (ownNumbers.count(definition.name) == 0 &&
              others.FindNum(definition.name) == nullptr) {
            others.AddNum(definition.name, definition.number);
          }
        } else if (ownTexts.count(definition.name) == 0 &&
                   others.FindStr(definition.name) == nullptr) {
          others.AddStr(definition.name, definition.text);
        }
      }
    }
    ScriptCheckResult result =
        CheckScript(sources[i].fileName, TextOf(sources[i]), others, environment);
    reports.push_back({sources[i].displayName, std::move(result.diagnostics)});
  }
  return reports;
}

}  // namespace tamiru
