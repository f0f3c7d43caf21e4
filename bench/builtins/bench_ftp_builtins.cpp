// "ftp_put" and "ftp_get" of one 64 MiB file through the FTP built-ins and the FTP library,
// over one open connection, against the curl program moving the same file to and from the
// same pyftpdlib server on loopback. Both sides use passive data connections, and neither
// download is synced to the disk: the library syncs only a file that replaces another, and
// each run downloads a new one.
#include "gui_bench.h"
#include "peer_run.h"
#include "server_process.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "builtins/ftp/ftp_builtins.h"
#include "engine/kelgen.h"
#include "engine/symbol_types.h"

#include <QWidget>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// 64 shifted left by 20 bits is 67,108,864 bytes.
constexpr std::size_t FTP_BENCH_FILE_SIZE = 64u << 20;

// The members are initialised in the order written: root and source take their paths from folder,
// so folder must stay above them.
struct FtpBenchSetup {
    TempFolder folder;
    ServerProcess server;
    std::string root = folder.file("root");
    std::string source = folder.file("source.bin");
    QWidget frame;

    // Has to succeed once before any benchmark uses the setup. It writes the files, starts the
    // server, gives the connection a window and opens it; false means that the server did not
    // start or the open call was refused.
    bool start() {
        ::mkdir(root.c_str(), 0755);
        // The same bytes become the local source and the server's "remote.bin", so uploads and
        // downloads move equal content.
        const std::string content = random_bytes(FTP_BENCH_FILE_SIZE, 11);
        write_file(source, content);
        write_file(root + "/remote.bin", content);
        if (!server.start_python("pyftpd_server.py", {"--host", "127.0.0.1", "--root", root,
                                                      "--user", "u:p:elradfmwMT"}))
            return false;
        // The open call takes a window symbol. The record made here ties that symbol to a real
        // widget, the frame member, which lives as long as the setup.
        Symbol *window = set_variable("bench_ftp_window", TYPE_CHAR, 0, 0, "bench_ftp_window");
        CPR_WIN *record = CreateWindowRecord(window);
        record->scriptObject = window;
        record->frame = &frame;
        // The value "p" of this variable equals the password part of the server's --user argument
        // and is handed over nowhere else; port, timeout and passive mode travel as slots on the
        // same variable.
        Symbol *options = set_variable("bench_ftp_options", TYPE_CHAR, 0, 0, "p");
        def_slot(options, "port", make_constant(TYPE_INT, server.port(), 0, nullptr), YESSYM,
                 MUSYM);
        def_slot(options, "timeout", make_constant(TYPE_INT, 30, 0, nullptr), YESSYM, MUSYM);
        def_slot(options, "fw passive", YESSYM, YESSYM, MUSYM);
        // The arguments run from last to first, as with the put and get built-ins: options, user,
        // host, window.
        Symbol *user = make_char("u"), *host = make_char("127.0.0.1");
        const bool connected = bi_ftp_open(options, user, host, window) == YESSYM;
        free_value(user);
        free_value(host);
        return connected;
    }
    // User, password and port are part of the address because each curl run is a new process that
    // logs in by itself, while the built-ins reuse the one open connection.
    std::string url(const std::string &name) const {
        return "ftp://u:p@127.0.0.1:" + std::to_string(server.port()) + "/" + name;
    }
};

FtpBenchSetup &bench_setup() {
    static FtpBenchSetup *shared = new FtpBenchSetup; // the connection lasts to the process's end
    return *shared;
}

// Compares the size alone, not the content; a missing file counts as not whole.
bool has_whole_file(const std::string &path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 &&
           static_cast<std::size_t>(info.st_size) == FTP_BENCH_FILE_SIZE;
}

// Two names to a native that takes them last script argument first.
bool builtin_moved(Symbol *(*native)(Symbol *, Symbol *), const std::string &second,
                   const std::string &first) {
    // For an upload, first is the local path and second the remote name, so the native receives
    // ("up_builtin.bin", source path). Both symbols are freed whether or not the call succeeded.
    Symbol *a = make_char(second.c_str()), *b = make_char(first.c_str());
    const bool moved = native(a, b) == YESSYM;
    free_value(a);
    free_value(b);
    return moved;
}

// Takes the list by value since it puts the program and its switches in front: {"-T", file, url}
// becomes {curl, "-s", "-S", "-T", file, url}. The switches hide the progress meter but keep error
// messages.
bool curl_ran(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {FTP_BENCH_CURL, "-s", "-S"});
    return PeerRanCleanly(std::move(arguments));
}

void BM_ftp_put_builtin(benchmark::State &state) {
    FtpBenchSetup &s = bench_setup();
    // The size test looks into the server's root folder, and runs only after the built-in has
    // reported success.
    for (auto _ : state) {
        // "ftp_put" local, remote
        if (!builtin_moved(bi_ftp_put, "up_builtin.bin", s.source) ||
            !has_whole_file(s.root + "/up_builtin.bin"))
            state.SkipWithError("ftp_put failed");
    }
}

void BM_ftp_put_curl(benchmark::State &state) {
    FtpBenchSetup &s = bench_setup();
    for (auto _ : state) {
        // With -T curl uploads the named file to the path in the address.
        if (!curl_ran({"-T", s.source, s.url("up_curl.bin")}) ||
            !has_whole_file(s.root + "/up_curl.bin"))
            state.SkipWithError("curl upload failed");
    }
}

void BM_ftp_get_builtin(benchmark::State &state) {
    FtpBenchSetup &s = bench_setup();
    // The target is removed inside the timed loop. The curl download does the same, so the small
    // cost falls on both sides alike.
    const std::string target = s.folder.file("down_builtin.bin");
    for (auto _ : state) {
        ::unlink(target.c_str());
        // "ftp_get" remote, local
        if (!builtin_moved(bi_ftp_get, target, "remote.bin") || !has_whole_file(target))
            state.SkipWithError("ftp_get failed");
    }
}

void BM_ftp_get_curl(benchmark::State &state) {
    FtpBenchSetup &s = bench_setup();
    const std::string target = s.folder.file("down_curl.bin");
    for (auto _ : state) {
        ::unlink(target.c_str());
        // With -o curl writes to the given path instead of standard output, so both downloads end
        // in a file of the same folder.
        if (!curl_ran({"-o", target, s.url("remote.bin")}) || !has_whole_file(target))
            state.SkipWithError("curl download failed");
    }
}

// Three runs each are enough for transfers of this size. Real time is used because the server, and
// curl on its side, work in other processes.
BENCHMARK(BM_ftp_put_builtin)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ftp_put_curl)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ftp_get_builtin)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ftp_get_curl)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    return RunGuiBenchmarks(
        argc, argv,
        {{"BM_ftp_put_builtin", "BM_ftp_put_curl"}, {"BM_ftp_get_builtin", "BM_ftp_get_curl"}}, [] {
            // This first call to bench_setup creates the shared setup, and the benchmarks then
            // find it with its connection open.
            if (bench_setup().start()) return true;
            std::fprintf(stderr, "the FTP server or connection did not start\n");
            return false;
        });
}
