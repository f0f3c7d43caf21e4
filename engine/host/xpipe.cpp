// xpipe: the script's command text runs through the command interpreter (that is the
// built-in's purpose). Input is written and output read in one poll loop, so a command that
// writes much before it reads cannot block on a full pipe; the wait is bounded, and a command
// still running at the limit is ended. Once the command has exited, what is left in the pipe
// is read for a moment only: something it left running in the background may hold the pipe
// open for ever.
#include "builtin_file.h"

#include "builtin_args.h"
#include "convert.h"
#include "errcodes.h"
#include "history.h"
#include "kelmem.h"
#include "textborder.h"
#include "value.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

int time_limit_ms = 60000;
constexpr std::size_t output_limit = 64u << 20;
constexpr std::size_t read_piece = 512;
constexpr auto drain_time = std::chrono::milliseconds(200);
constexpr int exit_check_ms = 20;

struct Pipe {
    int read = -1, write = -1;
    bool open() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return false;
        read = fds[0];
        write = fds[1];
        return true;
    }
    static void close_end(int &fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    ~Pipe() {
        close_end(read);
        close_end(write);
    }
};

// A pipe's reader that has gone must not end the program.
struct IgnoredBrokenPipe {
    struct sigaction old {};
    IgnoredBrokenPipe() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &old);
    }
    ~IgnoredBrokenPipe() { ::sigaction(SIGPIPE, &old, nullptr); }
};

pid_t spawn_shell(const std::string &command, Pipe &in, Pipe &out) {
    const char *shell = std::getenv("SHELL");
    std::string interpreter = shell && *shell ? shell : "/bin/sh";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.read, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string dash_c = "-c";
    char *argv[] = {interpreter.data(), dash_c.data(), const_cast<char *>(command.c_str()),
                    nullptr};
    // Its own process group, so that ending it at the limit ends what it started too.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, interpreter.c_str(), &actions, &attributes, argv, environ) != 0) pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

enum class Exchange { Done, TimedOut, OutputCut };

// Feeds input and collects output until the output ends, the time is up, or a moment after
// the command exited.
Exchange exchange(pid_t pid, Pipe &in, Pipe &out, const std::string &input, std::string &output,
                  bool &reaped) {
    auto now = std::chrono::steady_clock::now;
    auto deadline = now() + std::chrono::milliseconds(time_limit_ms);
    std::size_t written = 0;
    bool cut = false;
    if (input.empty()) Pipe::close_end(in.write);
    ::fcntl(in.write, F_SETFL, O_NONBLOCK);
    while (out.read >= 0) {
        if (!reaped && ::waitpid(pid, nullptr, WNOHANG) == pid) {
            reaped = true;
            deadline = std::min(deadline, now() + drain_time);
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now());
        if (left.count() <= 0) return reaped ? Exchange::Done : Exchange::TimedOut;
        pollfd fds[2] = {{out.read, POLLIN, 0}, {in.write, POLLOUT, 0}};
        int wait = reaped ? static_cast<int>(left.count())
                          : std::min(static_cast<int>(left.count()), exit_check_ms);
        int n = ::poll(fds, in.write >= 0 ? 2 : 1, wait);
        if (n < 0 && errno != EINTR) return Exchange::TimedOut;
        if (n <= 0) continue;
        if (in.write >= 0 && fds[1].revents) {
            ssize_t w = ::write(in.write, input.data() + written, input.size() - written);
            if (w > 0) written += static_cast<std::size_t>(w);
            if (w < 0 && errno != EAGAIN && errno != EINTR) written = input.size();
            if (written >= input.size()) Pipe::close_end(in.write);
        }
        if (fds[0].revents) {
            char piece[read_piece];
            ssize_t r = ::read(out.read, piece, sizeof piece);
            std::size_t room = output_limit - output.size();
            if (r > 0) output.append(piece, std::min(room, static_cast<std::size_t>(r)));
            if (r > 0 && static_cast<std::size_t>(r) > room) cut = true;
            if (r == 0 || (r < 0 && errno != EINTR && errno != EAGAIN)) Pipe::close_end(out.read);
        }
    }
    return cut ? Exchange::OutputCut : Exchange::Done;
}

} // namespace

void set_xpipe_time_limit(int milliseconds) {
    time_limit_ms = milliseconds;
}

Symbol *bi_xpipe(Symbol *input, Symbol *command) {
    std::string command_text = convert_output_text(text_of_value(command).c_str());
    std::string input_text = text_of_value(input);
    IgnoredBrokenPipe guard;
    Pipe in, out;
    pid_t pid = in.open() && out.open() ? spawn_shell(command_text, in, out) : -1;
    if (pid < 0) {
        report_error(command, nil_symbol(), ERR_SHELL_NOT_STARTED, 2);
        return new_char_value(nullptr, nullptr);
    }
    Pipe::close_end(in.read);
    Pipe::close_end(out.write);
    std::string output;
    bool reaped = false;
    Exchange result = exchange(pid, in, out, input_text, output, reaped);
    if (result == Exchange::TimedOut) ::kill(-pid, SIGKILL);
    Pipe::close_end(in.write);
    Pipe::close_end(out.read);
    while (!reaped && ::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (result == Exchange::TimedOut) report_error(command, nil_symbol(), ERR_SHELL_TIMED_OUT, 2);
    if (result == Exchange::OutputCut) report_error(command, nil_symbol(), ERR_SHELL_OUTPUT_CUT, 2);
    return new_string_result(convert_input_text(output.c_str()));
}
