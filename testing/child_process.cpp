/*
 * Starts a program with posix_spawn, its standard input and output joined to two pipes, gathers
 * what it prints and then waits for it. run_child makes the pipes and hands the parent's ends to
 * exchange, which passes the input on and reads until the output ends. A failure to make the pipes
 * or to start the program leaves the status at -1 and the output empty.
 */
#include "testing/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace testing_support {

namespace {

// Feeds the input and collects the output in one loop, so that neither side can block the
// other on a full pipe.
void exchange(int to_child, int from_child, const std::string &input, std::string &output) {
    std::size_t written = 0;
    // Closing at once gives the child end of file on its standard input.
    if (input.empty()) close(to_child), to_child = -1;
    char buffer[4096];
    while (from_child >= 0) {
        pollfd fds[2] = {{from_child, POLLIN, 0}, {to_child, POLLOUT, 0}};
        if (poll(fds, to_child >= 0 ? 2 : 1, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // Any event counts, errors too: if the child has closed its input, the write fails and the
        // descriptor is closed.
        if (to_child >= 0 && fds[1].revents) {
            ssize_t n = write(to_child, input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            if (n < 0 || written == input.size()) close(to_child), to_child = -1;
        }
        if (fds[0].revents) {
            ssize_t n = read(from_child, buffer, sizeof buffer);
            if (n > 0) {
                output.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(from_child);
                from_child = -1;
            }
        }
    }
    if (to_child >= 0) close(to_child);
}

} // namespace

// A child killed by a signal matches no code, and neither does one that never started.
bool ChildResult::exited_with(int code) const {
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == code;
}

ChildResult run_child(const ChildRun &run) {
    ChildResult result;
    if (run.argv.empty()) return result;
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0) return result;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]), close(in[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 lose the close-on-exec flag, so the child keeps descriptors 0 to 2
    // but not the pipe ends themselves. If it held in[1], it would not see the end of its own
    // input.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    if (run.merge_stderr)
        posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (!run.working_folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, run.working_folder.c_str());

    std::vector<std::string> env_text;
    for (char **e = environ; *e; ++e)
        env_text.emplace_back(*e);
    env_text.insert(env_text.end(), run.environment.begin(), run.environment.end());
    // These arrays point into env_text and args, which must stay unchanged until posix_spawn
    // returns.
    std::vector<char *> envp, argv;
    for (std::string &e : env_text)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = run.argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // A child that stops reading must not kill this process with SIGPIPE.
    struct sigaction ignore = {}, previous = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // With out[1] still open in this process, reading the output would never reach end of file.
    close(in[0]);
    close(out[1]);
    if (spawned != 0) {
        close(in[1]), close(out[0]);
        sigaction(SIGPIPE, &previous, nullptr);
        return result;
    }
    exchange(in[1], out[0], run.input, result.output);
    sigaction(SIGPIPE, &previous, nullptr);
    while (waitpid(pid, &result.status, 0) < 0 && errno == EINTR) {
    }
    return result;
}

} // namespace testing_support
