// The browser list over an application folder of 2,000 desktop entries, one in twenty a web
// browser: `CBrowsersInfo::Refresh` against the `grep -l WebBrowser` program over the same
// files, writing the matching names into a pipe this process reads.
#include "builtins/browsers/browser_list.h"

#include "interleaved.h"
#include "ratio_reporter.h"

#include "testing/temp_folder.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

// POSIX names this variable but no standard header is sure to declare it; it is passed on so that
// the spawned program gets this process's environment.
extern char **environ;

namespace {

constexpr int desktop_entry_count = 2000;

// The constructor writes every entry once and keeps the full paths, which later become the
// arguments of the grep program.
struct BrowserFolder {
    testing_support::TempFolder folder{"bench_browsers"};
    std::vector<std::string> files;
    BrowserFolder() {
        char name[64];
        for (int i = 0; i < desktop_entry_count; ++i) {
            // The number is padded to four digits, so entry 7 becomes "app-0007.desktop", far
            // below the 64 bytes of the buffer.
            std::snprintf(name, sizeof name, "app-%04d.desktop", i);
            files.push_back(folder.file(name));
            std::ofstream out(files.back());
            out << "[Desktop Entry]\nVersion=1.0\nType=Application\nName=Application " << i << "\n";
            // Translations make up most of a real entry.
            for (const char *language : {"de", "fr", "es", "it", "ja", "nl", "pl", "pt", "ru"})
                out << "Name[" << language << "]=Application " << i << " (" << language << ")\n"
                    << "Comment[" << language << "]=Does the work of application " << i << "\n";
            // Entries 0, 20, 40 up to 1980 get the WebBrowser category, 100 in all. Every entry
            // has the same command, "sh %U", and ours_listing is expected to report those 100 as
            // one program.
            out << "Exec=sh %U\nIcon=app-" << i << "\nTerminal=false\n"
                << (i % 20 == 0 ? "Categories=Network;WebBrowser;\n" : "Categories=Utility;\n")
                << "MimeType=text/plain;\n\n[Desktop Action new]\nName=New\nExec=sh --new\n";
        }
    }
};

// Built on the first call, which main makes before the benchmarks run, so writing the files is
// never timed.
BrowserFolder &browser_folder() {
    static BrowserFolder shared;
    return shared;
}

// Returns the number of bytes grep printed, not the number of files; 0 stands for any failure.
std::size_t grep_listing() {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe. The read end is of no use to
    // the child and is closed there.
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    std::vector<char *> argv = {const_cast<char *>(BUILTINS_BENCH_GREP), const_cast<char *>("-l"),
                                const_cast<char *>("WebBrowser")};
    for (std::string &file : browser_folder().files)
        argv.push_back(file.data());
    // The argument list must end in a null pointer. The other pointers lead into strings of the
    // static folder, so they stay valid through the spawn.
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    // The parent's write end has to be closed before the reading starts: while it is open, read
    // would never report the end of the data and the loop would hang.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    std::string names;
    char buffer[65536];
    // The pipe is emptied before waitpid, because a child facing a full pipe blocks in its write
    // and would never exit.
    for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        names.append(buffer, std::size_t(n));
    ::close(pipe_ends[0]);
    int status = 0;
    // posix_spawn returns its error instead of setting errno. It is tested first so that waitpid
    // never runs with the pid still 0, which would mean any child of the process group.
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return 0;
    return names.size();
}

std::size_t ours_listing() {
    CBrowsersInfo browsers;
    browsers.Refresh({browser_folder().folder.path().string()}, "");
    return browsers.Records().size();
}

void BM_browser_list_ours(benchmark::State &state) {
    // Exactly one record is the right answer, so the check also catches a change in how entries
    // with equal commands are merged.
    for (auto _ : state)
        if (ours_listing() != 1) state.SkipWithError("the browsers are one program");
}

void BM_browser_list_grep(benchmark::State &state) {
    for (auto _ : state)
        if (grep_listing() == 0) state.SkipWithError("grep failed");
}

// Wall-clock time is the measure because grep works in a child process, whose processor time would
// not show up in this one's.
BENCHMARK(BM_browser_list_ours)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_browser_list_grep)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    InitializeInterleaved(&argc, argv);
    // Called for its side effect alone: it creates the folder ahead of the first timed run.
    browser_folder();
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_browser_list_ours", "BM_browser_list_grep"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
