#include "testing/private_sound_server.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace testing_support {

namespace {
constexpr int START_WAIT_STEPS = 100; // of 50 ms
}

PrivateSoundServer::PrivateSoundServer() {
    std::string runtime = folder_.path().string();
    std::string socket = folder_.file("native");
    std::vector<std::string> args = {"/usr/bin/pulseaudio",
                                     "-n",
                                     "--daemonize=no",
                                     "--exit-idle-time=-1",
                                     "--use-pid-file=no",
                                     "--log-target=stderr",
                                     "--log-level=error",
                                     "-L",
                                     "module-null-sink sink_name=tessary_null",
                                     "-L",
                                     "module-native-protocol-unix auth-anonymous=1 socket=" +
                                         socket};
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The server keeps its state in the private folder, never in the user's.
    std::vector<std::string> settings = {"XDG_RUNTIME_DIR=" + runtime, "HOME=" + runtime};
    for (char **e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("XDG_RUNTIME_DIR=", 0) != 0 && entry.rfind("HOME=", 0) != 0)
            settings.push_back(entry);
    }
    std::vector<char *> envp;
    for (std::string &e : settings)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&server_, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        server_ = -1;
        return;
    }
    for (int step = 0; step < START_WAIT_STEPS && !running_; ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        running_ = std::filesystem::exists(socket);
    }
    if (running_) setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
}

PrivateSoundServer::~PrivateSoundServer() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    int status = 0;
    waitpid(server_, &status, 0);
}

bool StartSoundServerForRun(int argc, char **argv, std::optional<PrivateSoundServer> &server) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--gtest_list_tests") return true;
    server.emplace();
    if (server->running()) return true;
    std::fprintf(stderr, "the private sound server did not start\n");
    return false;
}

} // namespace testing_support
