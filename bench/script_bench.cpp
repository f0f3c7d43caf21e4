// The script engine beside Lua 5.4 and Python 3 on the same programs: recursive fib(30),
// nested integer loops, string formatting, a string built from pieces, frame slot reads (also
// through a local holding a frame) and four-argument calls, on global variables and again in
// procedure locals. Every program is timed two ways on every side, in CPU time:
// - in_process: the program's own run (ours and Lua's through their C interfaces in this
//   process, Python's measured inside its own process without start-up);
// - whole_process: a fresh process runs the program from a file (kelrun, lua5.4, python3),
//   start-up included, its user + system time taken from wait4.
// glibc's heap trimming is switched off on every side (mallopt here, MALLOC_* variables for
// the child processes) so that no side is measured returning memory to the system.
// The ratios printed at the end are ours over Lua's and ours over Python's.
#include "interleaved.h"
#include "ratio_reporter.h"

#include "init.h"
#include "runscript.h"

#include <benchmark/benchmark.h>
#include <lua5.4/lua.hpp>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// One task written in three languages. The name goes into benchmark names and also into file names
// under the temporary directory, so it must be unique and hold no slash.
struct Program {
    const char *name;
    const char *script;
    const char *lua;
    const char *python;
};

// Benchmarks registered in main keep references to these elements, so the table needs static
// lifetime. Each Python text must end with a newline and print nothing: python_in_process appends
// a line of its own directly after it and reads the whole output as one number.
const Program programs[] = {
    {"fib30",
     "function fib\nargument n\nbegin\nif (n lt 2) return n\n\nreturn (fib n - 1) + (fib n - 2)\n"
     "end\nr = fib 30\n",
     "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
     "r = fib(30)\n",
     "def fib(n):\n    return n if n < 2 else fib(n - 1) + fib(n - 2)\nr = fib(30)\n"},
    {"nested_loops",
     "t = 0\ni = 0\nwhile (i lt 1000) begin\nj = 0\nwhile (j lt 1000) begin\nt = t + j\n"
     "j = j + 1\nend\ni = i + 1\nend\n",
     "t = 0\ni = 0\nwhile i < 1000 do\nj = 0\nwhile j < 1000 do\nt = t + j\nj = j + 1\nend\n"
     "i = i + 1\nend\n",
     "t = 0\ni = 0\nwhile i < 1000:\n    j = 0\n    while j < 1000:\n        t = t + j\n"
     "        j = j + 1\n    i = i + 1\n"},
    {"string_format",
     "i = 0\nwhile (i lt 100000) begin\ns = \"item \" + i + \" of \" + (i * 3) + \": \" + "
     "(i / 4)\ni = i + 1\nend\n",
     "i = 0\nwhile i < 100000 do\ns = \"item \" .. i .. \" of \" .. (i * 3) .. \": \" .. "
     "(i / 4)\ni = i + 1\nend\n",
     "i = 0\nwhile i < 100000:\n    s = \"item \" + str(i) + \" of \" + str(i * 3) + \": \" + "
     "str(i / 4)\n    i = i + 1\n"},
    {"string_pieces", "s = ''\ni = 0\nwhile (i lt 100000) begin\ns = s + 'x'\ni = i + 1\nend\n",
     "s = ''\ni = 0\nwhile i < 100000 do s = s .. 'x' i = i + 1 end\n",
     "s = ''\ni = 0\nwhile i < 100000:\n    s = s + 'x'\n    i = i + 1\n"},
    {"slot_reads",
     "f = 0\nk = 0\nwhile (k lt 20) begin\nremember f, \"slot\" + (k + 10), k + 0\nk = k + 1\nend\n"
     "t = 0\ni = 0\nwhile (i lt 2000000) begin\nt = t + (get_slot f, \"slot25\", 1)\n"
     "i = i + 1\nend\n",
     "f = {}\nk = 0\nwhile k < 20 do f[\"slot\" .. (k + 10)] = k k = k + 1 end\n"
     "t = 0\ni = 0\nwhile i < 2000000 do t = t + f[\"slot25\"] i = i + 1 end\n",
     "f = {}\nk = 0\nwhile k < 20:\n    f[\"slot\" + str(k + 10)] = k\n    k = k + 1\n"
     "t = 0\ni = 0\nwhile i < 2000000:\n    t = t + f[\"slot25\"]\n    i = i + 1\n"},
    {"calls4",
     "function add4\nargument a, b, c, d\nreturn a + b + c + d - 2\ni = 0\n"
     "while (i lt 2000000) i = add4 i, 1, 1, 1\n",
     "function add4(a, b, c, d) return a + b + c + d - 2 end\ni = 0\n"
     "while i < 2000000 do i = add4(i, 1, 1, 1) end\n",
     "def add4(a, b, c, d):\n    return a + b + c + d - 2\ni = 0\n"
     "while i < 2000000:\n    i = add4(i, 1, 1, 1)\n"},
    // The same work kept in procedure locals, as scripts are usually written.
    {"nested_loops_local",
     "function nl\nargument n\nlocal t, i, j\nbegin\nt = 0\ni = 0\nwhile (i lt n) begin\nj = 0\n"
     "while (j lt n) begin\nt = t + j\nj = j + 1\nend\ni = i + 1\nend\nreturn t\nend\n"
     "r = nl 1000\n",
     "local function nl(n)\nlocal t = 0\nlocal i = 0\nwhile i < n do\nlocal j = 0\n"
     "while j < n do\nt = t + j\nj = j + 1\nend\ni = i + 1\nend\nreturn t\nend\n"
     "r = nl(1000)\n",
     "def nl(n):\n    t = 0\n    i = 0\n    while i < n:\n        j = 0\n        while j < n:\n"
     "            t = t + j\n            j = j + 1\n        i = i + 1\n    return t\n"
     "r = nl(1000)\n"},
    {"string_format_local",
     "function sf\nargument n\nlocal i, s\nbegin\ni = 0\nwhile (i lt n) begin\n"
     "s = \"item \" + i + \" of \" + (i * 3) + \": \" + (i / 4)\ni = i + 1\nend\nreturn s\nend\n"
     "r = sf 100000\n",
     "local function sf(n)\nlocal s\nlocal i = 0\nwhile i < n do\n"
     "s = \"item \" .. i .. \" of \" .. (i * 3) .. \": \" .. (i / 4)\ni = i + 1\nend\n"
     "return s\nend\nr = sf(100000)\n",
     "def sf(n):\n    s = ''\n    i = 0\n    while i < n:\n"
     "        s = \"item \" + str(i) + \" of \" + str(i * 3) + \": \" + str(i / 4)\n"
     "        i = i + 1\n    return s\nr = sf(100000)\n"},
    {"slot_reads_local",
     "f = 0\nk = 0\nwhile (k lt 20) begin\nremember f, \"slot\" + (k + 10), k + 0\nk = k + 1\nend\n"
     "function sr\nargument n\nlocal t, i\nbegin\nt = 0\ni = 0\nwhile (i lt n) begin\n"
     "t = t + (get_slot f, \"slot25\", 1)\ni = i + 1\nend\nreturn t\nend\nr = sr 2000000\n",
     "f = {}\nk = 0\nwhile k < 20 do f[\"slot\" .. (k + 10)] = k k = k + 1 end\n"
     "local function sr(n)\nlocal t = 0\nlocal i = 0\nwhile i < n do t = t + f[\"slot25\"] "
     "i = i + 1 end\nreturn t\nend\nr = sr(2000000)\n",
     "f = {}\nk = 0\nwhile k < 20:\n    f[\"slot\" + str(k + 10)] = k\n    k = k + 1\n"
     "def sr(n):\n    t = 0\n    i = 0\n    while i < n:\n        t = t + f[\"slot25\"]\n"
     "        i = i + 1\n    return t\nr = sr(2000000)\n"},
    // Three slots of a frame held in a local: "==" gives the local a copy of the frame's slots
    // (plain "=" copies the value only), as Lua and Python bind the same table to a local.
    {"frame_slots_local",
     "f = 0\nk = 0\nwhile (k lt 20) begin\nremember f, \"slot\" + (k + 10), k + 0\nk = k + 1\nend\n"
     "function fs\nargument n\nlocal g, t, i\nbegin\ng == f\nt = 0\ni = 0\nwhile (i lt n) begin\n"
     "t = t + (get_slot g, \"slot12\", 1) + (get_slot g, \"slot25\", 1)"
     " + (get_slot g, \"slot28\", 1)\ni = i + 1\nend\nreturn t\nend\nr = fs 3000000\n",
     "f = {}\nk = 0\nwhile k < 20 do f[\"slot\" .. (k + 10)] = k k = k + 1 end\n"
     "local function fs(n)\nlocal g = f\nlocal t = 0\nlocal i = 0\nwhile i < n do\n"
     "t = t + g[\"slot12\"] + g[\"slot25\"] + g[\"slot28\"]\ni = i + 1\nend\nreturn t\nend\n"
     "r = fs(3000000)\n",
     "f = {}\nk = 0\nwhile k < 20:\n    f[\"slot\" + str(k + 10)] = k\n    k = k + 1\n"
     "def fs(n):\n    g = f\n    t = 0\n    i = 0\n    while i < n:\n"
     "        t = t + g[\"slot12\"] + g[\"slot25\"] + g[\"slot28\"]\n        i = i + 1\n"
     "    return t\nr = fs(3000000)\n"},
    {"calls4_local",
     "function add4\nargument a, b, c, d\nreturn a + b + c + d - 2\n"
     "function c4\nargument n\nlocal i\nbegin\ni = 0\nwhile (i lt n) i = add4 i, 1, 1, 1\n"
     "return i\nend\nr = c4 2000000\n",
     "local function add4(a, b, c, d) return a + b + c + d - 2 end\n"
     "local function c4(n) local i = 0 while i < n do i = add4(i, 1, 1, 1) end return i end\n"
     "r = c4(2000000)\n",
     "def add4(a, b, c, d):\n    return a + b + c + d - 2\n"
     "def c4(n):\n    i = 0\n    while i < n:\n        i = add4(i, 1, 1, 1)\n    return i\n"
     "r = c4(2000000)\n"},
};

// One iteration is one complete program, which is long enough to time alone: fib(30) by itself
// makes 2,692,537 calls.
constexpr int iterations = 1;
// The system's own Python, whatever else the path holds.
const char *const kPython = "/usr/bin/python3";
// The first two entries carry the values main passes to mallopt, 1 << 30 and 64 << 20 written out
// in decimal. Change both places together, or parent and children run under different heap
// settings.
const char *const trim_off_env[] = {"MALLOC_TRIM_THRESHOLD_=1073741824", "MALLOC_TOP_PAD_=67108864",
                                    "MALLOC_MMAP_THRESHOLD_=1073741824"};

// Counts the CPU time of all threads of this process but not that of its children, which is why
// child processes are measured through wait4 instead. A reading of 2 s and 500,000,000 ns gives
// 2.5.
double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Registration and the ratio pairs both take their names from here, so they agree letter for
// letter, for example "script/fib30/in_process".
std::string bench_name(const char *side, const Program &p, const char *how) {
    return std::string(side) + "/" + p.name + "/" + how;
}

// The first call creates the directory and later calls return the same path. The pattern is a
// local array because mkdtemp writes the final name over the X characters, which a string literal
// would not allow. main deletes the directory at the end.
std::filesystem::path program_dir() {
    static std::filesystem::path dir = [] {
        char pattern[] = "/tmp/bench_script_XXXXXX";
        return std::filesystem::path(mkdtemp(pattern));
    }();
    return dir;
}

std::string program_file(const Program &p, const char *extension, const char *text) {
    std::filesystem::path file = program_dir() / (std::string(p.name) + extension);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a child process can be asked to read it.
    std::ofstream(file) << text;
    return file.string();
}

std::string self_dir() {
    // Resolving the link to the running binary finds its folder whatever the current directory is.
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

// Runs argv in a child without heap trimming; answers its user + system seconds, or -1.
double child_cpu_seconds(const std::vector<std::string> &argv, std::string *out = nullptr) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        // Only standard output goes into the pipe; the child's error messages still reach the
        // parent's stderr. Both original descriptors are closed afterwards, as descriptor 1 now
        // holds the write end.
        dup2(pipe_fds[1], 1);
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        // Set after the fork, so the parent's environment stays unchanged. putenv keeps the
        // pointer itself, which is fine for these literals.
        for (const char *e : trim_off_env)
            putenv(const_cast<char *>(e));
        // These pointers borrow from argv's strings, which live until exec replaces the process
        // image. execvp finds the end of the list by the null pointer.
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        // A name without a slash, such as lua5.4, is looked up in PATH; Python and kelrun are
        // given as full paths.
        execvp(args[0], args.data());
        // Reached only when exec fails. _exit leaves out the exit handlers and stdio flushing that
        // the child copied from the parent, which could otherwise print buffered text twice.
        // Status 127 makes the parent answer -1.
        _exit(127);
    }
    // While the parent holds its own write end open, the read loop below would never see end of
    // file.
    close(pipe_fds[1]);
    std::string text;
    char buffer[4096];
    // The pipe is emptied before waiting because its capacity is limited: a child with much output
    // would block in write and never exit. After a failed fork no writer is left, so the loop ends
    // at once.
    for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(pipe_fds[0]);
    int status = 0;
    rusage usage{};
    // The pid test comes first because wait4 with -1 would wait for any child. A death by signal
    // and a non-zero exit status both count as failure, so no time is reported for a broken run.
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    // Written only on success; a caller's string is left as it was when -1 is returned.
    if (out) *out = text;
    // Joins whole seconds and microseconds: 1 s and 250,000 µs give 1.25.
    auto seconds = [](const timeval &t) { return t.tv_sec + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void script_in_process(benchmark::State &state, const Program &p) {
    // The engine is started once, by the first script benchmark and outside the timed span. A
    // failed start is remembered, so every later script benchmark is skipped as well.
    static bool started = start_sandboxed_script_engine() != 0;
    if (!started) {
        state.SkipWithError("the engine's message file was not found");
        return;
    }
    for (auto _ : state) {
        // The clock is read directly around the run, and the difference is handed over as the
        // iteration's time.
        double start = cpu_seconds();
        int status = RunScriptText(p.script, 0);
        state.SetIterationTime(cpu_seconds() - start);
        // Zero means failure here, the opposite of luaL_dostring below, where zero is success.
        if (status == 0) state.SkipWithError("the script was abandoned");
    }
}

void lua_in_process(benchmark::State &state, const Program &p) {
    for (auto _ : state) {
        // Every iteration gets a new Lua state, so no globals carry over. Creating it, opening the
        // libraries and closing it stay outside the timed span, while luaL_dostring covers both
        // compiling and running.
        lua_State *L = luaL_newstate();
        luaL_openlibs(L);
        double start = cpu_seconds();
        int failed = luaL_dostring(L, p.lua);
        state.SetIterationTime(cpu_seconds() - start);
        // Closed before the failure is looked at, so the state is released either way, together
        // with any error message on its stack.
        lua_close(L);
        if (failed) state.SkipWithError("the Lua program failed");
    }
}

void python_in_process(benchmark::State &state, const Program &p) {
    // Python times itself: the clock starts after the import and is printed after the program.
    // Interpreter start-up and the compiling of the file come before t0 and are not counted. The
    // appended print stands at the left margin, which ends any loop left open above it.
    std::string code = std::string("import time\nt0 = time.process_time()\n") + p.python +
                       "print(time.process_time() - t0)\n";
    // The separate ending keeps this timed copy from overwriting the plain .py file that
    // whole_process runs.
    std::string file = program_file(p, ".timed.py", code.c_str());
    for (auto _ : state) {
        std::string out;
        // The child's total CPU time serves only as a sign of success here; the figure reported is
        // the one it printed.
        if (child_cpu_seconds({kPython, file}, &out) < 0) {
            state.SkipWithError("python3 did not run");
            return;
        }
        // strtod stops at the newline, so an output of "0.25" and a line end gives 0.25.
        state.SetIterationTime(std::strtod(out.c_str(), nullptr));
    }
}

// The file is written beforehand, so the figure holds what the child itself spends: start-up,
// reading, compiling and running. Its output is drained and dropped.
void whole_process(benchmark::State &state, const std::vector<std::string> &argv) {
    for (auto _ : state) {
        double seconds = child_cpu_seconds(argv);
        if (seconds < 0) {
            state.SkipWithError("the program did not run");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

// Without UseManualTime the library would ignore the times set by SetIterationTime and use its own
// clock. The fixed iteration count keeps it from choosing one by trial runs. The callable is moved
// in because it has to outlive this call.
void add(const std::string &name, std::function<void(benchmark::State &)> run) {
    benchmark::RegisterBenchmark(name.c_str(), std::move(run))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
}

} // namespace

int main(int argc, char **argv) {
    // Set before any program runs. Free memory at the top of the heap is kept until it passes 1
    // GiB, and each growth of the heap asks for 64 MiB extra, so few system calls fall inside the
    // timed spans.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    // kelrun is expected in the same folder as this benchmark.
    std::string kelrun = self_dir() + "/kelrun";
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Program &p : programs) {
        // Capturing by reference works because p refers to an element of the static table, not to
        // a copy made for this round of the loop.
        add(bench_name("script", p, "in_process"),
            [&p](benchmark::State &s) { script_in_process(s, p); });
        add(bench_name("lua", p, "in_process"),
            [&p](benchmark::State &s) { lua_in_process(s, p); });
        add(bench_name("python", p, "in_process"),
            [&p](benchmark::State &s) { python_in_process(s, p); });
        // All three files are written during registration, before any timing, and must stay in
        // place until the last benchmark has run.
        std::string kel = program_file(p, ".kel", p.script);
        std::string lua = program_file(p, ".lua", p.lua);
        std::string py = program_file(p, ".py", p.python);
        // The paths are captured by value: kel ends with this round of the loop, but the benchmark
        // runs only after the loop.
        add(bench_name("script", p, "whole_process"), [kelrun, kel](benchmark::State &s) {
            whole_process(s, {kelrun, kel});
        });
        add(bench_name("lua", p, "whole_process"), [lua](benchmark::State &s) {
            whole_process(s, {"lua5.4", lua});
        });
        add(bench_name("python", p, "whole_process"), [py](benchmark::State &s) {
            whole_process(s, {kPython, py});
        });
        // Gives four pairs per program, ours always first because it is the numerator. For fib30
        // the first is script/fib30/in_process with lua/fib30/in_process.
        for (const char *how : {"in_process", "whole_process"})
            for (const char *peer : {"lua", "python"})
                pairs.emplace_back(bench_name("script", p, how), bench_name(peer, p, how));
    }
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Must follow the benchmarks, since the child processes read their programs from this
    // directory.
    std::filesystem::remove_all(program_dir());
    return 0;
}
