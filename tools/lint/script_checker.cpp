#include "tools/lint/script_checker.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

#include "script/lexer.h"
#include "script/script_error.h"
#include "tools/lint/command_signatures.h"
#include "tools/lint/parameter_reader.h"
#include "tools/lint/reference_checks.h"
#include "tools/lint/script_encoding.h"

namespace tamiru {
namespace {

// The screens run these scripts with a single step each, so they may end with any command
// that ends a step.
constexpr std::string_view kSingleStepScripts[] = {"layer.txt", "action.txt", "00_IF.txt",
                                                   "01_IF.txt"};
// A label search keeps its target in a 64-byte field.
constexpr size_t kLabelTargetMax = 63;
// The choice table of a menu.
constexpr int kChoiceCapacity = 5;

int32_t Kind(ScriptErrorKind kind) {
  return static_cast<int32_t>(kind);
}

bool IsLabelName(std::string_view name) {
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// How many letters must be changed, added, dropped or swapped with a neighbour to turn one name
// into the other, case ignored.
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i)
    d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j)
    d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t change = AsciiLower(a[i - 1]) == AsciiLower(b[j - 1]) ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      if (i > 1 && j > 1 && AsciiLower(a[i - 1]) == AsciiLower(b[j - 2]) &&
          AsciiLower(a[i - 2]) == AsciiLower(b[j - 1])) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

// " (did you mean "MsgDraw"?)" for a command name written in the wrong case or with a letter or
// two wrong; empty when no command name is that close.
std::string CommandSuggestion(std::string_view name) {
  size_t count = 0;
  const CommandInfo* table = CommandTable(&count);
  // Short names differ from each other by little, so they only get a suggestion one letter off.
  const size_t allowed = name.size() <= 4 ? 1 : 2;
  const CommandInfo* best = nullptr;
  size_t bestDistance = allowed + 1;
  for (size_t i = 0; i < count; ++i) {
    const size_t distance = EditDistance(table[i].name, name);
    if (distance < bestDistance) {
      best = &table[i];
      bestDistance = distance;
    }
  }
  return best == nullptr ? std::string() : " (did you mean \"" + std::string(best->name) + "\"?)";
}

// The same for a motion keyword: every keyword is written in capitals.
std::string KeywordSuggestion(std::string_view keyword) {
  std::string upper(keyword);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  }
  return upper != keyword && IsMotionKeyword(upper) ? " (did you mean \"" + upper + "\"?)"
                                                    : std::string();
}

// How execution can reach the line being looked at.
struct Flow {
  bool midStep = true;        // in the middle of a step: reading goes on to this line at once
  bool afterStepEnd = false;  // at the start of a step, after a command that ended the last one
  bool Reachable() const { return midStep || afterStepEnd; }
};

// The IF whose branches the lines belong to. Conditionals do not nest: a new IF replaces it.
struct OpenIf {
  int32_t line = 0;
  int index = 0;
  bool inElse = false;
  int32_t elseLine = 0;
  bool reachable = false;      // the IF itself can run
  bool thenReachable = false;  // the end of the "then" branch can be reached (known at ELSE)
  int32_t blockEndLine = 0;    // the first '}' or ';' line of the current branch; 0 for none
  bool blockEndWarned = false;
};

// A search for a label that has not yet been met: from a LabelJump or a choice line.
struct PendingSearch {
  std::string target;
  int32_t line = 0;
  bool choice = false;
};

// Where a variable of this script was first defined: in which branch of which IF, if any.
struct OwnDefinition {
  int ifIndex = 0;  // 0 outside any IF
  bool inElse = false;
};

// Walks one script once, line by line, keeping what the checks need: the variables defined so
// far, the labels and pending label searches, the open IF, the open block body and how
// execution can reach the current line.
class ScriptChecker {
 public:
  ScriptChecker(std::string_view fileName,
                size_t scriptIndex,
                const CheckedVariables& variables,
                const LintEnvironment& lintEnvironment)
      : environment(lintEnvironment),
        singleStep(std::find(std::begin(kSingleStepScripts),
                             std::end(kSingleStepScripts),
                             fileName) != std::end(kSingleStepScripts)),
        known(variables),
        references(scriptIndex, lintEnvironment, diagnostics) {}

  ScriptCheckResult Run(const std::string* text) {
    if (text == nullptr) {
      ErrorAt(1, Kind(ScriptErrorKind::kNotLoaded));
      return TakeResult();
    }
    references.SetTextIsShiftJis(CheckScriptEncoding(*text, diagnostics));
    size_t position = 0;
    std::string raw;
    for (;;) {
      ReadLineResult result = ReadScriptLine(text, &position, &raw);
      if (result == ReadLineResult::kEndOfScript)
        break;
      ++lineNumber;
      if (result == ReadLineResult::kLineTooLong) {
        // The engine stops here; the check goes on with the next line of the file.
        const size_t lineStart = position - raw.size();
        const size_t lineEnd = std::min(text->find("\r\n", lineStart), text->size());
        diagnostics.EngineError(lineNumber, Kind(ScriptErrorKind::kLineTooLong),
                                "the line is " + std::to_string(lineEnd - lineStart) +
                                    " bytes long; a line holds at most " +
                                    std::to_string(kLineBufferSize - 2) + " bytes");
      }
      if (raw.find('\n') != std::string::npos) {
        diagnostics.Warning(lineNumber,
                            "a line feed without a carriage return does not end a line: the "
                            "engine reads the text after it as part of this line (scripts need "
                            "CR LF line ends)");
      }
      if (result == ReadLineResult::kLineTooLong) {
        size_t lineEnd = text->find("\r\n", position);
        position = lineEnd == std::string::npos ? text->size() : lineEnd + 2;
        continue;
      }
      Line(raw);
    }
    Finish(lineNumber + 1);
    return TakeResult();
  }

 private:
  void Line(const std::string& raw) {
    if (body != BodyKind::kNone) {
      BodyLine(raw);
      return;
    }
    if (IsSkippableLine(raw))
      return;
    if (IsBlockEnd(raw))
      NoteBlockEnd(false);
    std::string line = raw;
    RemoveBlanks(&line);
    if (line.empty())
      return;
    if (line[0] == '@') {
      LabelLine(line);
      return;
    }
    if (line[0] != '#')
      return;  // a comment
    NameScan name = ReadName(line, 1);
    if (name.runsToEnd) {
      Error(Kind(ScriptErrorKind::kInvalidCommand));
      return;
    }
    const CommandInfo* command = FindCommand(name.name);
    if (command == nullptr) {
      if (name.name.empty()) {
        diagnostics.Warning(lineNumber,
                            "'#' without a command name: the engine passes the line "
                            "over");
      } else {
        diagnostics.Warning(lineNumber, "unknown command " + Quote(name.name) +
                                            ": the engine passes the line over" +
                                            CommandSuggestion(name.name));
      }
      return;
    }
    CommandLine(*command, line, name.end);
  }

  void LabelLine(const std::string& line) {
    NameScan label = ReadName(line, 1);
    if (label.runsToEnd) {
      if (!searches.empty()) {
        Error(Kind(ScriptErrorKind::kInvalidCommand));
      } else {
        diagnostics.Warning(lineNumber,
                            "the label line ends with its name: a label search that passes it "
                            "stops with error 4 (put ';' after the name)");
      }
      return;
    }
    if (label.name.empty()) {
      diagnostics.Warning(lineNumber,
                          "label line without a name: label names are made of A-Z, "
                          "a-z, 0-9 and '_'");
      return;
    }
    auto [first, inserted] = labels.emplace(label.name, lineNumber);
    if (!inserted) {
      diagnostics.Warning(lineNumber, "label " + Quote(label.name) + " is also defined on line " +
                                          std::to_string(first->second) +
                                          " (a search stops at the first one after its start)");
    }
    size_t before = searches.size();
    std::erase_if(searches,
                  [&](const PendingSearch& search) { return search.target == label.name; });
    // A search that ends here goes on with the next line in the same step.
    if (searches.size() != before)
      flow.midStep = true;
  }

  void CommandLine(const CommandInfo& command, const std::string& line, size_t cursor) {
    const CommandSignature* signature = FindCommandSignature(command.command);
    if (signature == nullptr)
      return;
    ParamReader reader(line, cursor, lineNumber, known, environment, diagnostics,
                       &referencedNumbers);
    if (command.command == Command::kVarSet) {
      VarSet(reader);
    } else {
      std::vector<ParamValue> values;
      if (ReadParams(reader, signature->params, command.name, &values)) {
        AfterParams(command.command, values);
        references.CommandLine(command.command, values, lineNumber);
      }
    }
    Structure(command);
    // The body is read even when a parameter failed.
    if (signature->body != BodyKind::kNone) {
      body = signature->body;
      bodyStartLine = lineNumber;
      bodyCommandWarned = false;
      choices = 0;
    }
  }

  // Reads the parameters spelled by `params` (see command_signatures.h) of the command
  // `commandName`, or the fields of a body line when that is empty; records the first error and
  // returns false on it. On a body line the end of the line closes a numeric field, and a
  // string field with nothing left of the line is missing.
  bool ReadParams(ParamReader& reader,
                  std::string_view params,
                  std::string_view commandName,
                  std::vector<ParamValue>* values) {
    const bool bodyLine = commandName.empty();
    bool endWarned = false;  // the line ends before a string: said once
    for (size_t i = 0; i < params.size(); ++i) {
      char kind = params[i];
      ParamValue value;
      if (kind == 'S' || kind == 's') {
        int32_t error = 0;
        if (bodyLine && reader.AtLineEnd()) {
          error = Kind(ScriptErrorKind::kStringMissing);
        } else {
          if (kind == 'S' && !bodyLine && !endWarned && reader.AtLineEnd()) {
            endWarned = true;
            diagnostics.Warning(lineNumber, "the line ends before parameter " +
                                                std::to_string(i + 1) + " of " +
                                                std::string(commandName) +
                                                ", a string: the engine reads it as empty");
          }
          error = reader.String(&value.text);
        }
        if (error == Kind(ScriptErrorKind::kStringMissing) && kind == 's') {
          value.missing = true;
          error = 0;
        }
        if (error != 0) {
          Error(error);
          return false;
        }
      } else {
        int32_t status = reader.Number(&value.number, bodyLine);
        if (status == ParamReader::kMissing) {
          if (kind == 'N') {
            Error(Kind(ScriptErrorKind::kParameterMissing));
            return false;
          }
          value.missing = true;
        } else if (status != 0) {
          Error(status);
          return false;
        }
      }
      values->push_back(std::move(value));
    }
    return true;
  }

  void AfterParams(Command command, const std::vector<ParamValue>& values) {
    switch (command) {
      case Command::kVarNum:
        Define(true, values[0].text, values[1].number, {});
        return;
      case Command::kVarStr:
        Define(false, values[0].text, 0, values[1].text);
        return;
      case Command::kIf: {
        // The operator is judged by its first two bytes.
        std::string_view op = values[1].text;
        char first = op.empty() ? '\0' : op[0];
        char second = op.size() < 2 ? '\0' : op[1];
        bool valid =
            first == '<' || first == '>' || ((first == '=' || first == '!') && second == '=');
        if (!valid)
          Error(Kind(ScriptErrorKind::kBadExpression));
        return;
      }
      case Command::kLabelJump:
        AddSearch(values[0].text, false);
        return;
      case Command::kCgFlag:
      case Command::kSceFlag: {
        int32_t group = values[0].missing ? 1 : TruncateToInt32(values[0].number);
        int32_t item = values[1].missing ? 0 : TruncateToInt32(values[1].number);
        if (group < 0 || group > 99 || item < 0 || item > 29) {
          diagnostics.Warning(lineNumber, "flag group " + std::to_string(group) + ", item " +
                                              std::to_string(item) +
                                              " is outside the table (groups 0 to 99, items 0 to "
                                              "29): the command changes nothing");
        }
        return;
      }
      default:
        return;
    }
  }

  void VarSet(ParamReader& reader) {
    std::string name;
    int32_t error = reader.String(&name);
    if (error != 0) {
      Error(error);
      return;
    }
    // The engine looks among the texts first, then among the numbers.
    bool text = false;
    if (known.FindStr(name) != nullptr || environment.textNames.count(name) != 0) {
      text = true;
    } else if (known.FindNum(name) != nullptr || environment.numberNames.count(name) != 0) {
      text = false;
    } else if (environment.allScriptsKnown) {
      diagnostics.Warning(lineNumber, "no VarStr or VarNum of the checked scripts defines " +
                                          Quote(name) + ": VarSet changes nothing");
      return;
    } else {
      text = reader.StringComesNext();
    }
    if (text) {
      std::string value;
      error = reader.String(&value);
      if (error != 0) {
        Error(error);
      } else if (StrVar* variable = known.WritableStr(name)) {
        variable->value = value;
      }
      return;
    }
    double value = 0;
    int32_t status = reader.Number(&value);
    if (status == ParamReader::kMissing) {
      Error(Kind(ScriptErrorKind::kParameterMissing));
    } else if (status != 0) {
      Error(status);
    } else if (NumVar* variable = known.WritableNum(name)) {
      variable->value = value;
    }
  }

  void Define(bool numeric, const std::string& name, double number, const std::string& text) {
    std::map<std::string, OwnDefinition>& own = numeric ? ownNumbers : ownTexts;
    auto earlier = own.find(name);
    if (earlier != own.end()) {
      // Definitions in the two branches of one IF exclude each other.
      bool alternative = openIf && earlier->second.ifIndex == openIf->index &&
                         earlier->second.inElse != openIf->inElse;
      if (!alternative) {
        Error(Kind(ScriptErrorKind::kRedefined), name);
        return;
      }
    } else {
      own.emplace(name, OwnDefinition{openIf ? openIf->index : 0, openIf && openIf->inElse});
      definitions.push_back({numeric, name, number, text});
    }
    if (numeric) {
      if (NumVar* variable = known.WritableNum(name)) {
        variable->value = number;
      } else {
        known.AddNum(name, number);
      }
    } else if (StrVar* variable = known.WritableStr(name)) {
      variable->value = text;
    } else {
      known.AddStr(name, text);
    }
  }

  void AddSearch(const std::string& label, bool choice) {
    std::string target = label.substr(0, kLabelTargetMax);
    if (!IsLabelName(target)) {
      diagnostics.Warning(lineNumber, "label " + Quote(target) +
                                          " can never be found: label names are made of A-Z, "
                                          "a-z, 0-9 and '_'");
      return;
    }
    searches.push_back({target, lineNumber, choice});
  }

  // Conditionals and the ways execution reaches the next line.
  void Structure(const CommandInfo& command) {
    switch (command.command) {
      case Command::kElse:
        Else();
        return;
      case Command::kEndIf:
        EndIf();
        break;
      case Command::kIf:
        NoteCommandInBranch();
        If();
        return;
      default:
        NoteCommandInBranch();
        break;
    }
    if (!flow.Reachable())
      return;
    switch (command.command) {
      case Command::kExitScp:
      case Command::kTitleBack:
      case Command::kLabelJump:   // goes on after the label
      case Command::kSelectWait:  // goes on after the picked choice's label
        flow = {false, false};
        return;
      default:
        if (command.endsStep) {
          flow = {false, true};
          lastStepEndLine = lineNumber;
          lastStepEndName = command.name;
        } else {
          flow = {true, false};
        }
        return;
    }
  }

  void If() {
    if (openIf) {
      diagnostics.Warning(lineNumber, "IF inside a branch of the IF on line " +
                                          std::to_string(openIf->line) +
                                          ": conditionals do not nest, and passing over a branch "
                                          "stops at the first ELSE or ENDIF, whichever IF it "
                                          "belongs to");
    }
    OpenIf next;
    next.line = lineNumber;
    next.index = ++ifCount;
    next.reachable = flow.Reachable();
    openIf = next;
    if (flow.Reachable())
      flow = {true, false};
  }

  void Else() {
    if (!openIf || openIf->inElse) {
      // Without an IF before it ELSE does nothing.
      if (flow.Reachable())
        flow = {true, false};
      return;
    }
    openIf->thenReachable = flow.Reachable();
    openIf->inElse = true;
    openIf->elseLine = lineNumber;
    openIf->blockEndLine = 0;
    openIf->blockEndWarned = false;
    // A false IF passes over its "then" branch and goes on after the ELSE.
    flow = openIf->reachable ? Flow{true, false} : Flow{false, false};
  }

  void EndIf() {
    if (!openIf)
      return;
    // A false IF without ELSE, or an ELSE after a true IF, passes over to here.
    if (openIf->inElse ? openIf->thenReachable : openIf->reachable)
      flow.midStep = true;
    openIf.reset();
  }

  // A line starting with '}' or ';' ends the passing over of an IF branch. Standing on its
  // own it closes the IF like an ENDIF: the lines after it run whatever the condition. Closing
  // a block body, it was most likely not meant to end the branch.
  void NoteBlockEnd(bool closesBody) {
    if (!openIf)
      return;
    if (!closesBody) {
      EndIf();
    } else if (openIf->blockEndLine == 0) {
      openIf->blockEndLine = lineNumber;
    }
  }

  void NoteCommandInBranch() {
    if (!openIf || openIf->blockEndLine == 0 || openIf->blockEndWarned)
      return;
    openIf->blockEndWarned = true;
    diagnostics.Warning(openIf->blockEndLine,
                        "a line starting with '}' or ';' ends the passing over of an IF branch: "
                        "when the IF on line " +
                            std::to_string(openIf->line) +
                            " passes over this branch, the commands from line " +
                            std::to_string(lineNumber) + " on still run");
  }

  void BodyLine(const std::string& raw) {
    if (IsBlockEnd(raw)) {
      body = BodyKind::kNone;
      NoteBlockEnd(true);
      references.BodyEnd(lineNumber);
      return;
    }
    if (IsSkippableLine(raw))
      return;
    std::string line = raw;
    RemoveBlanks(&line);
    if (line.empty())
      return;
    std::vector<ParamValue> values;
    switch (body) {
      case BodyKind::kMotion: {
        // The step is the first field: it has no comma in front to introduce it.
        ParamReader reader("," + line, 0, lineNumber, known, environment, diagnostics,
                           &referencedNumbers);
        if (!ReadParams(reader, kMotionItemFields, {}, &values))
          return;
        const std::string& keyword = values[1].text;
        if (!IsMotionKeyword(keyword)) {
          diagnostics.Warning(lineNumber, "unknown motion keyword " + Quote(keyword) +
                                              ": the item is dropped" + KeywordSuggestion(keyword));
        }
        return;
      }
      case BodyKind::kChoice: {
        ++choices;
        ParamReader reader(line, 0, lineNumber, known, environment, diagnostics,
                           &referencedNumbers);
        if (!ReadParams(reader, kChoiceLineFields, {}, &values))
          return;
        if (choices > kChoiceCapacity) {
          diagnostics.Warning(lineNumber, "a menu holds " + std::to_string(kChoiceCapacity) +
                                              " choices: this choice line is ignored");
          return;
        }
        references.ChoiceLine(values, lineNumber);
        AddSearch(values[1].text, true);
        return;
      }
      case BodyKind::kMessage: {
        // A message takes every line as text up to its closing line, commands included.
        references.MessageLine(line, lineNumber);
        if (bodyCommandWarned || line[0] != '#')
          return;
        NameScan name = ReadName(line, 1);
        if (FindCommand(name.name) == nullptr)
          return;
        bodyCommandWarned = true;
        diagnostics.Warning(lineNumber, "this command line is text of the message begun on line " +
                                            std::to_string(bodyStartLine) +
                                            ": is the message's closing line ('}' or ';') "
                                            "missing before it?");
        return;
      }
      case BodyKind::kNone:
        return;
    }
  }

  void Finish(int32_t endLine) {
    const int32_t endOfScript = Kind(ScriptErrorKind::kEndOfScript);
    if (body != BodyKind::kNone) {
      diagnostics.EngineError(endLine, endOfScript,
                              "the block begun on line " + std::to_string(bodyStartLine) +
                                  " has no closing line ('}' or ';'): the script runs into the "
                                  "end of the file");
    } else if (flow.midStep) {
      ErrorAt(endLine, endOfScript);
    } else if (flow.afterStepEnd && !singleStep) {
      diagnostics.Warning(lastStepEndLine,
                          "the script ends after " + std::string(lastStepEndName) +
                              ", which only ends the step: the next step reads past the end of "
                              "the file (error 1 on line " +
                              std::to_string(endLine) + "); end the script with ExitScp");
    }
    if (openIf && openIf->blockEndLine == 0) {
      if (openIf->inElse) {
        diagnostics.Warning(openIf->elseLine,
                            "no ENDIF or line starting with '}' or ';' follows this ELSE: after a "
                            "true IF the passing over runs into the end of the file (error 1)");
      } else {
        diagnostics.Warning(openIf->line,
                            "no ELSE, ENDIF or line starting with '}' or ';' follows this IF: "
                            "when it is false, the passing over runs into the end of the file "
                            "(error 1)");
      }
    }
    for (const PendingSearch& search : searches) {
      std::string message =
          search.choice ? "choice label " + Quote(search.target) +
                              " is not defined after the menu: picking it runs into the end of "
                              "the file"
                        : "label " + Quote(search.target) +
                              " is not defined after this line: the search runs into the end of "
                              "the file";
      auto before = labels.find(search.target);
      if (before != labels.end()) {
        message += " (it is on line " + std::to_string(before->second) +
                   ", before; label searches only run forward)";
      }
      diagnostics.EngineError(search.line, endOfScript, std::move(message), endLine);
    }
  }

  void Error(int32_t kind, std::string_view variableName = {}) {
    diagnostics.Error(lineNumber, kind, variableName);
  }
  void ErrorAt(int32_t line, int32_t kind) { diagnostics.Error(line, kind); }

  ScriptCheckResult TakeResult() {
    ScriptCheckResult result;
    result.diagnostics = diagnostics.TakeSorted();
    result.definitions = std::move(definitions);
    result.referencedNumbers = std::move(referencedNumbers);
    result.declarations = references.TakeDeclarations();
    return result;
  }

  const LintEnvironment& environment;
  const bool singleStep;
  DiagnosticList diagnostics;
  int32_t lineNumber = 0;

  // The variables as far as the lines so far define them, over those of the other scripts.
  CheckedVariables known;
  std::map<std::string, OwnDefinition> ownNumbers;
  std::map<std::string, OwnDefinition> ownTexts;
  std::vector<VariableDefinition> definitions;
  std::set<std::string> referencedNumbers;

  std::map<std::string, int32_t> labels;  // name → first line
  std::vector<PendingSearch> searches;

  std::optional<OpenIf> openIf;
  int ifCount = 0;
  Flow flow;
  int32_t lastStepEndLine = 0;
  std::string_view lastStepEndName;

  BodyKind body = BodyKind::kNone;
  int32_t bodyStartLine = 0;
  bool bodyCommandWarned = false;
  int choices = 0;

  ReferenceChecks references;
};

}  // namespace

ScriptCheckResult CheckScript(std::string_view fileName,
                              size_t scriptIndex,
                              const std::string* text,
                              const CheckedVariables& variables,
                              const LintEnvironment& environment) {
  return ScriptChecker(fileName, scriptIndex, variables, environment).Run(text);
}

}  // namespace tamiru
