// The script engine beside Lua 5.4 and Python 3 on the same four programs: recursive fib,
// a 10^6-iteration integer loop, a string built from 10^5 pieces and a call-heavy loop.
// Each program's own run time is measured (Python's inside its process, without start-up);
// the table at the end gives each language's time and its ratio to Lua.
#include "init.h"
#include "ratio_reporter.h"
#include "runscript.h"

#include <benchmark/benchmark.h>
#include <lua5.4/lua.hpp>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

struct Program {
    const char *name;
    const char *script;
    const char *lua;
    const char *python;
    int iterations;
};

const Program programs[] = {
    {"fib",
     "function fib\nargument n\nbegin\nif (n lt 2) return n\n\nreturn (fib n - 1) + (fib n - 2)\n"
     "end\nr = fib 24",
     "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
     "r = fib(24)",
     "def fib(n):\n    return n if n < 2 else fib(n - 1) + fib(n - 2)\nr = fib(24)", 3},
    {"integer_loop", "i = 0\nwhile (i lt 1000000) i = i + 1",
     "local i = 0\nwhile i < 1000000 do i = i + 1 end", "i = 0\nwhile i < 1000000:\n    i = i + 1",
     3},
    {"string_pieces", "s = ''\ni = 0\nwhile (i lt 100000) begin\ns = s + 'x'\ni = i + 1\nend",
     "local s = ''\nlocal i = 0\nwhile i < 100000 do s = s .. 'x' i = i + 1 end",
     "s = ''\ni = 0\nwhile i < 100000:\n    s = s + 'x'\n    i = i + 1", 1},
    {"call_loop", "function add1\nargument x\nreturn x + 1\ni = 0\nwhile (i lt 100000) i = add1 i",
     "local function add1(x) return x + 1 end\nlocal i = 0\nwhile i < 100000 do i = add1(i) end",
     "def add1(x):\n    return x + 1\ni = 0\nwhile i < 100000:\n    i = add1(i)", 3},
};

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void run_script(benchmark::State &state, const Program &p) {
    static bool started = start_sandboxed_script_engine() != 0;
    if (!started) {
        state.SkipWithError("the engine's message file was not found");
        return;
    }
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        RunScriptText(p.script, 0);
        state.SetIterationTime(seconds_since(start));
    }
}

void run_lua(benchmark::State &state, const Program &p) {
    for (auto _ : state) {
        lua_State *L = luaL_newstate();
        luaL_openlibs(L);
        auto start = std::chrono::steady_clock::now();
        int failed = luaL_dostring(L, p.lua);
        state.SetIterationTime(seconds_since(start));
        lua_close(L);
        if (failed) state.SkipWithError("lua program failed");
    }
}

void run_python(benchmark::State &state, const Program &p) {
    std::string code = std::string("import time\nt = time.perf_counter()\n") + p.python +
                       "\nprint(time.perf_counter() - t)\n";
    std::string quoted;
    for (char c : code)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    std::string command = "python3 -c '" + quoted + "'";
    for (auto _ : state) {
        std::FILE *out = popen(command.c_str(), "r");
        double seconds = -1;
        if (!out || std::fscanf(out, "%lf", &seconds) != 1) seconds = -1;
        if (out) pclose(out);
        if (seconds < 0) {
            state.SkipWithError("python3 did not run");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

} // namespace

int main(int argc, char **argv) {
    for (const Program &p : programs) {
        using Runner = void (*)(benchmark::State &, const Program &);
        const std::pair<const char *, Runner> runners[] = {
            {"script", run_script}, {"lua", run_lua}, {"python", run_python}};
        for (auto [language, fn] : runners) {
            benchmark::RegisterBenchmark((std::string(language) + "/" + p.name).c_str(), fn, p)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(p.iterations);
        }
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Program &p : programs)
        for (const char *peer : {"lua/", "python/"})
            pairs.emplace_back(std::string("script/") + p.name, peer + std::string(p.name));
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
