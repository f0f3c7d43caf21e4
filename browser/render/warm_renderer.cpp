/*
 * Draws PDF pages through a child process that stays alive between requests, with one socket as
 * both its input and its output. RenderPdfPageWarm starts the child if there is none, sends one
 * request line, reads the answer and empties the scratch folder; a broken exchange ends the child.
 * The process id, the socket and the scratch folder belong together and change only under g_lock,
 * so requests from several threads run one after another. The helpers take no lock themselves and
 * rely on the caller holding it.
 */
#include "warm_renderer.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

extern char **environ;

namespace {

// The longest single wait for data before the cancel and the clock are looked at again.
constexpr int kAnswerPollMs = 20;
// As the renderer refuses larger pages.
constexpr long long kMostAnswerPixels = 64LL * 1024 * 1024;

std::mutex g_lock;
// -1 means no child, which is what makes the next request start one.
pid_t g_child = -1;
int g_socket = -1;
std::unique_ptr<QTemporaryDir> g_scratch;

// The order matters: the socket is closed first, since a child that is not killed ends on seeing
// its input closed, and the wait would otherwise not return. The folder goes last, when the child
// no longer works in it. With no child running this only clears the state.
void EndChild(bool kill_it) {
    if (g_socket >= 0) ::close(g_socket);
    g_socket = -1;
    if (g_child > 0) {
        // Its input closed, it ends by itself; a child at work is killed.
        if (kill_it) ::kill(g_child, SIGKILL);
        while (::waitpid(g_child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    g_child = -1;
    g_scratch.reset();
}

// The environment with the temporary folders pointed at `scratch`.
std::vector<std::string> ChildEnvironment(const std::string &scratch) {
    std::vector<std::string> out;
    for (char **entry = environ; entry && *entry; ++entry) {
        const std::string text = *entry;
        // Old entries are dropped, not just followed by new ones, because with a name given twice
        // it depends on the reader which one counts.
        if (text.rfind("TMPDIR=", 0) == 0 || text.rfind("TEMP=", 0) == 0 ||
            text.rfind("TMP=", 0) == 0)
            continue;
        out.push_back(text);
    }
    for (const char *name : {"TMPDIR=", "TEMP=", "TMP="})
        out.push_back(name + scratch);
    return out;
}

bool StartChild(const QString &program) {
    g_scratch = std::make_unique<QTemporaryDir>();
    if (!g_scratch->isValid()) return false;
    const std::string scratch = QDir(g_scratch->path()).absolutePath().toStdString();
    int ends[2];
    // A socket rather than a pipe: a write to a child that died fails instead of raising a
    // signal.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 do not carry the close-on-exec flag, so the child keeps the socket
    // as descriptors 0 and 1 while the originals close at exec.
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, scratch.c_str());
    const std::string path = program.toStdString();
    std::vector<std::string> environment = ChildEnvironment(scratch);
    // These pointers lead into the strings of `environment`, which must stay unchanged until the
    // spawn is done.
    std::vector<char *> envp;
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string name = "grisant", serve = "--serve";
    char *argv[] = {name.data(), serve.data(), nullptr};
    const int failed = ::posix_spawn(&g_child, path.c_str(), &actions, nullptr, argv, envp.data());
    // The child's end is closed in this process as well; while a copy stayed open here, a dead
    // child would not show as the end of the stream.
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    g_socket = ends[0];
    if (failed != 0) {
        // Set back before EndChild, which would otherwise wait for a process that was not started.
        g_child = -1;
        EndChild(false);
        return false;
    }
    return true;
}

// One send may take only part of the bytes, so it goes on from where the last one stopped.
bool SendAll(const QByteArray &bytes) {
    qsizetype at = 0;
    while (at < bytes.size()) {
        const ssize_t sent =
            ::send(g_socket, bytes.constData() + at, std::size_t(bytes.size() - at), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        at += sent;
    }
    return true;
}

// After Refused the answer was read to its end and the child can serve on. After Broken nobody
// knows where in the stream the next answer would begin, so the child is given up.
enum class Answer { Picture, Refused, Broken };

// Reads until `want` bytes are in `buffer`, polling `cancelled` and the clock.
bool ReadUpTo(QByteArray &buffer, qsizetype want, const std::function<bool()> &cancelled,
              const QElapsedTimer &clock, int longestMs) {
    char chunk[65536];
    while (buffer.size() < want) {
        // The clock is the caller's and runs on across calls, so the bound covers the whole answer
        // and not each piece.
        if ((cancelled && cancelled()) || clock.elapsed() > longestMs) return false;
        pollfd ready{g_socket, POLLIN, 0};
        const int polled = ::poll(&ready, 1, kAnswerPollMs);
        if (polled < 0 && errno != EINTR) return false;
        if (polled <= 0) continue;
        // Asks for no more than is still missing. The head is read byte by byte on the strength of
        // this, as the pixels follow it directly.
        const ssize_t got = ::recv(
            g_socket, chunk,
            std::size_t(std::min<qsizetype>(want - buffer.size(), qsizetype(sizeof chunk))), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        buffer.append(chunk, got);
    }
    return true;
}

// "X\n", or "P6\nW H\n255\n" and the pixels.
Answer ReadAnswer(QImage &picture, const std::function<bool()> &cancelled, int longestMs) {
    QElapsedTimer clock;
    clock.start();
    QByteArray head;
    int lines = 0;
    while (lines < 3) {
        // The limit of 64 bytes ends the reading of a head whose line breaks do not come.
        if (!ReadUpTo(head, head.size() + 1, cancelled, clock, longestMs) || head.size() > 64)
            return Answer::Broken;
        if (head == "X\n") return Answer::Refused;
        if (head.endsWith('\n')) ++lines;
    }
    // "P6\n640 480\n255\n" splits into "P6", "640 480", "255" and an empty last field; value()
    // gives an empty field where one is lacking.
    const QList<QByteArray> fields = head.split('\n');
    const QList<QByteArray> size = fields.value(1).split(' ');
    bool wide = false, tall = false;
    const int width = size.value(0).toInt(&wide), height = size.value(1).toInt(&tall);
    // Checked before the pixels are reserved, so a garbled head cannot ask for a huge buffer. The
    // product is taken in long long, as two large int sides could overflow.
    if (fields.value(0) != "P6" || fields.value(2) != "255" || size.size() != 2 || !wide || !tall ||
        width < 1 || height < 1 || (long long)width * height > kMostAnswerPixels)
        return Answer::Broken;
    QByteArray pixels;
    const qsizetype bytes = qsizetype(width) * height * 3;
    pixels.reserve(bytes);
    if (!ReadUpTo(pixels, bytes, cancelled, clock, longestMs)) return Answer::Broken;
    picture = QImage(width, height, QImage::Format_RGB888);
    // Copied row by row because QImage pads its lines to four bytes: a row 5 pixels wide has 15
    // bytes of colour in a line of 16.
    for (int row = 0; row < height; ++row)
        std::memcpy(picture.scanLine(row), pixels.constData() + qsizetype(row) * width * 3,
                    std::size_t(width) * 3);
    return Answer::Picture;
}

// Whatever the page left in the child's temporary folder goes with the page.
void EmptyScratch() {
    if (!g_scratch) return;
    // A link to a folder is removed as a plain entry, so the folder it leads to keeps its
    // contents.
    QDir folder(g_scratch->path());
    for (const QFileInfo &entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot))
        entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                            : folder.remove(entry.fileName());
}

} // namespace

QImage RenderPdfPageWarm(const QString &program, const QString &file, double dpi, bool smooth,
                         int page, const std::function<bool()> &cancelled, int longestMs) {
    // The request is a single line, so a line break in the name would cut it short. The path must
    // be absolute because the child works in its scratch folder, not in this program's.
    if (!file.startsWith('/') || file.contains('\n') || page < 0) return QImage();
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_child < 0 && !StartChild(program)) return QImage();
    // For example "150.0000 smooth 0 /home/a.pdf" and a line break.
    const QByteArray request = QByteArray::number(dpi, 'f', 4) + (smooth ? " smooth " : " rough ") +
                               QByteArray::number(page) + ' ' + file.toLocal8Bit() + '\n';
    QImage picture;
    const Answer answer =
        SendAll(request) ? ReadAnswer(picture, cancelled, longestMs) : Answer::Broken;
    if (answer == Answer::Broken) {
        EndChild(true);
        return QImage();
    }
    EmptyScratch();
    return answer == Answer::Picture ? picture : QImage();
}

// Waits for a page being drawn, which holds the same lock, and then for the child to end by
// itself.
void StopWarmRenderer() {
    std::lock_guard<std::mutex> hold(g_lock);
    EndChild(false);
}
