// Cost of reading the parameters of typical command lines: a script steps many lines a frame,
// so one parameter must cost a small fraction of a microsecond.
#include <benchmark/benchmark.h>

#include <string>

#include "script/lexer.h"

namespace {

tamiru::VariableStore BenchVariables() {
  tamiru::VariableStore variables;
  for (int i = 0; i < 20; ++i)
    variables.AddNum("flag" + std::to_string(i), i);
  variables.AddNum("count", 3);
  variables.AddStr("name", "\x82\xA0\x82\xA2");
  return variables;
}

// Evaluates every numeric parameter of `line`, starting after the command name.
void EvaluateLine(benchmark::State& state, std::string_view line) {
  const tamiru::VariableStore variables = BenchVariables();
  size_t nameEnd = line.find_first_of(",;\"");
  int64_t parameters = 0;
  for (auto _ : state) {
    size_t cursor = nameEnd;
    while (true) {
      tamiru::EvalResult result = tamiru::EvalNumParam(line, &cursor, variables);
      benchmark::DoNotOptimize(result);
      if (result.status < 0)
        break;
      ++parameters;
    }
  }
  state.SetItemsProcessed(parameters);
}

void BM_Literal(benchmark::State& state) {
  EvaluateLine(state, "#WaitTime,100;");
}
BENCHMARK(BM_Literal);

void BM_LayerDraw(benchmark::State& state) {
  EvaluateLine(state, "#LayerDraw\"bg\",1,0,0,800,600;");
}
BENCHMARK(BM_LayerDraw);

void BM_Arithmetic(benchmark::State& state) {
  EvaluateLine(state, "#VarSet\"x\",(1+2)*3-4/2+7%3;");
}
BENCHMARK(BM_Arithmetic);

void BM_Variables(benchmark::State& state) {
  EvaluateLine(state, "#VarSet\"x\",[count]*2+[flag19]-1.5;");
}
BENCHMARK(BM_Variables);

void BM_StringWithInsertion(benchmark::State& state) {
  const tamiru::VariableStore variables = BenchVariables();
  const std::string_view line = "#SetCaption\"[name]:[count]\";";
  std::string text;
  for (auto _ : state) {
    size_t cursor = 11;
    benchmark::DoNotOptimize(tamiru::ReadStringParam(line, &cursor, variables, &text));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StringWithInsertion);

}  // namespace
