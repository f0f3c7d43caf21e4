// The listing of a folder of 100,000 files: "mr_ls" of the folder's "*.*" into a script text
// value, against the `ls -f` program writing the same names into a pipe this process reads.
#include "builtins/files/file_listing.h"

#include "interleaved.h"
#include "ratio_reporter.h"

#include "engine/init.h"
#include "engine/kelgen.h"
#include "testing/temp_folder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

extern char **environ;

namespace {

constexpr int listing_entry_count = 100000;

// The folder member comes first because the pattern is built from its path.
struct ListingSetup {
    testing_support::TempFolder folder{"bench_listing"};
    std::string pattern = folder.file("*.*");
    ListingSetup() {
        char name[64];
        for (int i = 0; i < listing_entry_count; ++i) {
            // The name starts with a slash because it is appended directly to the folder's path:
            // entry 42 becomes "/page-000042.htm" below it.
            std::snprintf(name, sizeof name, "/page-%06d.htm", i);
            // The files stay empty, as only their names are listed. One that cannot be created is
            // skipped and merely shortens the listing.
            int fd = ::open((folder.path().string() + name).c_str(), O_WRONLY | O_CREAT, 0644);
            if (fd >= 0) ::close(fd);
        }
    }
};

ListingSetup &listing_setup() {
    static ListingSetup shared;
    return shared;
}

// Gives the count of bytes read, 0 on failure. With -f, ls does not sort and also lists "." and
// "..". Each file name takes 15 characters and a newline, so the output is about 1.6 million
// bytes.
std::size_t ls_listing() {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    std::string folder = listing_setup().folder.path().string();
    std::vector<char *> argv = {const_cast<char *>(BUILTINS_BENCH_LS), const_cast<char *>("-f"),
                                folder.data(), nullptr};
    pid_t pid = 0;
    int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    // Once the child has its copy, the parent closes the write end; otherwise the loop below would
    // wait forever for the end of the data.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    std::string names;
    char buffer[65536];
    // The output is far larger than a pipe holds, so it must be read out before waiting for ls to
    // exit.
    for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        names.append(buffer, std::size_t(n));
    ::close(pipe_ends[0]);
    int status = 0;
    // A failed spawn leaves pid at 0, hence the test of spawned before waitpid.
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return 0;
    return names.size();
}

std::size_t ours_listing() {
    Symbol *pattern = make_char(listing_setup().pattern.c_str());
    Symbol *listing = bi_mr_ls(pattern);
    const char *text = value_text(listing);
    // The text belongs to the listing value, so it is measured before that value is freed. A null
    // text counts as an empty listing.
    std::size_t size = text ? std::strlen(text) : 0;
    free_value(listing);
    free_value(pattern);
    return size;
}

void BM_mr_ls_ours(benchmark::State &state) {
    for (auto _ : state)
        if (ours_listing() == 0) state.SkipWithError("empty listing");
}

void BM_mr_ls_ls(benchmark::State &state) {
    for (auto _ : state)
        if (ls_listing() == 0) state.SkipWithError("ls failed");
}

// Real time again, since the peer's work happens in a child process.
BENCHMARK(BM_mr_ls_ours)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_mr_ls_ls)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    InitializeInterleaved(&argc, argv);
    // The engine has to be running before the benchmark makes script values; without it the
    // program ends with status 1.
    if (!start_script_engine(0, nullptr)) return 1;
    // Creates the 100,000 files before timing begins.
    listing_setup();
    RatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_mr_ls_ours", "BM_mr_ls_ls"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
