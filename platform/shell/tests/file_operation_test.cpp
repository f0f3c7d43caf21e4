/*
 * Runs ShellFileOperation on real files below a test home and checks the result code, the files
 * left behind and the calls made to the monitor. ScriptedMonitor stands in for the user: it
 * answers replace questions from a queue, records what was asked and can cancel by a condition.
 * The fixture keeps the request and the monitor as members, so a test can inspect both after a
 * run. Copying, moving, renaming, deleting and the trash are covered, with refusals and
 * cancelling.
 */
#include "platform/shell/tests/shell_fixture.h"

#include "platform/shell/file_operation.h"
#include "platform/shell/trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Answers the replace questions from a list and may cancel at a chosen moment.
class ScriptedMonitor : public FileOperationMonitor {
public:
    void Begin(const FileOperationRequest &, std::int64_t bytes, int files) override {
        total_bytes = bytes;
        total_files = files;
    }
    bool Progress(const std::string &path, std::int64_t done) override {
        // True means go on; without a condition nothing is cancelled.
        return !cancel_when || !cancel_when(path, done);
    }
    int AskOverwrite(const std::string &target, const std::string &) override {
        asked.push_back(fs::path(target).filename().string());
        // A question the test did not expect cancels the operation, so it shows up as a failed
        // result instead of passing unnoticed.
        if (answers.empty()) return OVERWRITE_CANCEL;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Deletes go ahead without a script, whether or not the operation asks.
    bool ConfirmDelete(const std::vector<std::string> &, bool) override { return true; }
    void Error(const std::string &path, const std::string &message) override {
        errors += path + ": " + message + "\n";
    }
    void End() override { ended = true; }

    std::deque<int> answers;
    std::vector<std::string> asked;
    std::function<bool(const std::string &, std::int64_t)> cancel_when;
    std::string errors;
    std::int64_t total_bytes = 0;
    int total_files = 0;
    bool ended = false;
};

std::string text_of(const std::string &file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Nothing half-written is left in the folder.
bool has_part_files(const std::string &folder) {
    // Searches the whole tree, as a part file could be left beside its target in a sub-folder.
    // rfind with position 0 matches only at the start of the name.
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename().string().rfind(".tessary-part", 0) == 0) return true;
    return false;
}

} // namespace

// Fixture that adds one request and one monitor to the test home. Both are new for each test, but
// the monitor is not reset between runs inside a test: its errors and asked names add up, and
// unused answers remain.
class FileOperations : public ShellHome {
protected:
    // Returns the operation's own result, 0 for success, and leaves the request in place so that
    // its abort flag can be read.
    int run(int function, std::vector<std::string> from, std::vector<std::string> to,
            std::uint32_t flags = 0) {
        // Starts from a blank request, so the abort flag of an earlier run cannot leak into this
        // one.
        request = FileOperationRequest();
        request.function = function;
        request.from = std::move(from);
        request.to = std::move(to);
        request.flags = flags;
        return ShellFileOperation(request, monitor);
    }

    FileOperationRequest request;
    ScriptedMonitor monitor;
};

// A copy must keep size, mode, content and holes, and must copy a link as a link.
TEST_F(FileOperations, ASparseFileOfFiveGigabytesAndALinkCopyExactly) {
    make_folder("src");
    make_folder("dst");
    // 5,368,709,120 bytes, more than 32 bits can hold, so a narrow offset or size anywhere in the
    // copy would show.
    constexpr off_t SIZE = off_t(5) << 30;
    {
        const int fd = ::open(path("src/big.bin").c_str(), O_CREAT | O_WRONLY, 0640);
        ASSERT_GE(fd, 0);
        // Sets the length without writing data. Only the six bytes at 3 GiB and the last three
        // bytes are written, and the rest is a hole.
        ASSERT_EQ(::ftruncate(fd, SIZE), 0);
        ASSERT_EQ(::pwrite(fd, "middle", 6, off_t(3) << 30), 6);
        ASSERT_EQ(::pwrite(fd, "end", 3, SIZE - 3), 3);
        ::close(fd);
    }
    ::symlink("big.bin", path("src/link").c_str());
    // The link's target is relative and is checked below as the same text, "big.bin", not as a
    // path into the source.
    ASSERT_EQ(run(FO_COPY, {path("src/big.bin"), path("src/link")}, {path("dst")}), 0)
        << monitor.errors;
    struct stat st {};
    ASSERT_EQ(::stat(path("dst/big.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, SIZE);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // st_blocks counts units of 512 bytes. The limit of 64 MiB leaves room for block rounding but
    // is far below the 5 GiB of a filled copy.
    EXPECT_LT(off_t(st.st_blocks) * 512, off_t(64) << 20); // the holes stayed holes
    const int fd = ::open(path("dst/big.bin").c_str(), O_RDONLY);
    // The hole buffer starts with ones, so the zeros checked later must come from the file. The
    // other two have one spare zero byte to end the string.
    char middle[7] = {}, end[4] = {}, hole[4] = {1, 1, 1, 1};
    EXPECT_EQ(::pread(fd, middle, 6, off_t(3) << 30), 6);
    EXPECT_EQ(::pread(fd, end, 3, SIZE - 3), 3);
    EXPECT_EQ(::pread(fd, hole, 4, off_t(1) << 30), 4);
    ::close(fd);
    EXPECT_STREQ(middle, "middle");
    EXPECT_STREQ(end, "end");
    EXPECT_EQ(std::string(hole, 4), std::string(4, '\0'));
    EXPECT_TRUE(fs::is_symlink(path("dst/link")));
    EXPECT_EQ(fs::read_symlink(path("dst/link")), "big.bin");
    // The announced total counts the file's full length, holes included, and nothing for the link.
    EXPECT_EQ(monitor.total_bytes, SIZE);
    EXPECT_FALSE(has_part_files(path("dst")));
}

// Three names are taken, and the two scripted answers must be enough for all of them.
TEST_F(FileOperations, TheReplaceQuestionDecidesEachTakenName) {
    write("src/a.txt", "new a");
    write("src/b.txt", "new b");
    write("src/c.txt", "new c");
    write("dst/a.txt", "old a");
    write("dst/b.txt", "old b");
    write("dst/c.txt", "old c");
    // The first answer keeps the old a.txt. The second replaces b.txt and covers c.txt as well, so
    // c.txt is missing from the asked names.
    monitor.answers = {OVERWRITE_NO, OVERWRITE_YES_ALL};
    // The operation itself expands the pattern; no shell is involved.
    const int result = run(FO_COPY, {path("src/*")}, {path("dst")});
    EXPECT_EQ(result, int(ERROR_CANCELLED)); // something was skipped
    EXPECT_TRUE(request.anyOperationsAborted);
    EXPECT_EQ(monitor.asked, (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(text_of(path("dst/a.txt")), "old a");
    EXPECT_EQ(text_of(path("dst/b.txt")), "new b");
    EXPECT_EQ(text_of(path("dst/c.txt")), "new c");
    // Without questions everything is replaced.
    write("src/a.txt", "newer a");
    // The answers are used up, so a question here would cancel; the 0 shows that none was asked.
    EXPECT_EQ(run(FO_COPY, {path("src/a.txt")}, {path("dst")}, FOF_NOCONFIRMATION), 0);
    EXPECT_EQ(text_of(path("dst/a.txt")), "newer a");
    // Renaming on collision keeps both.
    EXPECT_EQ(run(FO_COPY, {path("src/a.txt")}, {path("src")}, FOF_RENAMEONCOLLISION), 0);
    // The number goes before the extension, and the source stays beside the copy.
    EXPECT_EQ(text_of(path("src/a (2).txt")), "newer a");
}

// The three names are numbered so that the big file comes between the small ones: one is finished,
// one is under way and one is not begun when the cancel arrives.
TEST_F(FileOperations, CancelLeavesEarlierFilesWholeAndNoPartialFile) {
    write("src/1-small.txt", "first");
    // 40 MiB, so that progress can be reported while the file is only partly copied.
    write("src/2-big.bin", std::string(40 << 20, 'b'));
    write("src/3-small.txt", "third");
    make_folder("dst");
    const std::string big = path("dst/2-big.bin");
    monitor.cancel_when = [&](const std::string &at, std::int64_t done) {
        // The first file is five bytes long, so a count above 5 reported at the big file includes
        // bytes of that file.
        return at == big && done > 5; // in the middle of the big file
    };
    EXPECT_EQ(run(FO_COPY, {path("src/*")}, {path("dst")}), int(ERROR_CANCELLED));
    EXPECT_TRUE(request.anyOperationsAborted);
    EXPECT_EQ(text_of(path("dst/1-small.txt")), "first");
    // The target name must not exist after a cancel, not even with part of the content.
    EXPECT_FALSE(fs::exists(big));
    EXPECT_FALSE(fs::exists(path("dst/3-small.txt")));
    EXPECT_FALSE(has_part_files(path("dst")));
    // End has to be called on a cancelled run too, as a monitor may close its window there.
    EXPECT_TRUE(monitor.ended);
}

// Covers a move to a free name and then a move onto a folder that already exists.
TEST_F(FileOperations, AMoveOnOneDeviceKeepsTheInode) {
    write("src/tree/a.jpg", "picture");
    make_folder("dst");
    struct stat before {
    }, after{};
    ASSERT_EQ(::stat(path("src/tree/a.jpg").c_str(), &before), 0);
    ASSERT_EQ(run(FO_MOVE, {path("src/tree")}, {path("dst")}), 0) << monitor.errors;
    ASSERT_EQ(::stat(path("dst/tree/a.jpg").c_str(), &after), 0);
    // An equal inode number shows that the file was renamed and not copied and deleted.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_FALSE(fs::exists(path("src/tree")));
    // Onto a folder of the same name the entries merge, asking for each taken name.
    write("src/tree/a.jpg", "second");
    write("src/tree/b.jpg", "b");
    // One answer is enough, because only a.jpg is taken; b.jpg moves without a question.
    monitor.answers = {OVERWRITE_YES};
    ASSERT_EQ(run(FO_MOVE, {path("src/tree")}, {path("dst")}), 0) << monitor.errors;
    EXPECT_EQ(text_of(path("dst/tree/a.jpg")), "second");
    EXPECT_EQ(text_of(path("dst/tree/b.jpg")), "b");
    // After a merge the emptied source folder has to go as well.
    EXPECT_FALSE(fs::exists(path("src/tree")));
}

// Each refused call is followed by a check of its code, and where files could have suffered, of
// the files themselves.
TEST_F(FileOperations, RefusalsChangeNothing) {
    write("src/tree/sub/a.jpg");
    write("src/x.jpg", "x");
    write("src/y.jpg", "y");
    // A folder copied into its own sub-folder would keep meeting its own copy, so it is refused
    // before anything is made.
    EXPECT_EQ(run(FO_COPY, {path("src/tree")}, {path("src/tree/sub")}),
              int(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(fs::exists(path("src/tree/sub/tree")));
    // The same rule for a move, where the source would otherwise end up below itself.
    EXPECT_EQ(run(FO_MOVE, {path("src/tree")}, {path("src/tree/sub")}),
              int(ERROR_INVALID_PARAMETER));
    EXPECT_TRUE(fs::exists(path("src/tree/sub/a.jpg")));
    EXPECT_NE(monitor.errors.find("inside the source folder"), std::string::npos);
    // The target of a rename is a bare name within the same folder. Unlike a copy, a taken name is
    // refused here without a question.
    EXPECT_EQ(run(FO_RENAME, {path("src/x.jpg")}, {"y.jpg"}), int(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(text_of(path("src/x.jpg")), "x");
    EXPECT_EQ(text_of(path("src/y.jpg")), "y");
    // A whole path is no valid new name, even when it is free.
    EXPECT_EQ(run(FO_RENAME, {path("src/x.jpg")}, {path("x.jpg")}), int(ERROR_INVALID_NAME));
    // A relative source is refused, so the result does not depend on the current folder.
    EXPECT_EQ(run(FO_COPY, {"src/x.jpg"}, {path("dst")}), int(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(run(FO_COPY, {path("src/missing.jpg")}, {path("dst")}), int(ERROR_FILE_NOT_FOUND));
    // A valid rename at the end shows that the refusals above left x.jpg usable.
    EXPECT_EQ(run(FO_RENAME, {path("src/x.jpg")}, {"z.jpg"}), 0);
    EXPECT_EQ(text_of(path("src/z.jpg")), "x");
}

// The doomed tree holds a link to a folder outside it. The delete must remove the link itself and
// not go through it.
TEST_F(FileOperations, APermanentDeleteRemovesTheTreeButNotWhatLinksPointAt) {
    write("keep/kept.txt", "kept");
    write("doomed/a/b.txt");
    ::symlink(path("keep").c_str(), path("doomed/a/to-keep").c_str());
    // Without FOF_ALLOWUNDO the files are deleted for good and do not go to the trash.
    ASSERT_EQ(run(FO_DELETE, {path("doomed")}, {}, FOF_NOCONFIRMATION), 0) << monitor.errors;
    EXPECT_FALSE(fs::exists(path("doomed")));
    EXPECT_EQ(text_of(path("keep/kept.txt")), "kept");
}

// The trash keeps each entry below files and its description below info, so deleting an entry for
// good has to remove both.
TEST_F(FileOperations, AnEntryDeletedFromTheTrashForGoodTakesItsDescription) {
    write("old/photo.jpg", "photo");
    write("old/album/a.jpg", "a");
    // This first run fills the trash with one file and one folder, both with descriptions.
    ASSERT_EQ(run(FO_DELETE, {path("old/photo.jpg"), path("old/album")}, {},
                  FOF_ALLOWUNDO | FOF_NOCONFIRMATION),
              0)
        << monitor.errors;
    const std::string trash = path(".local/share/Trash");
    EXPECT_EQ(TrashInfoPath(trash + "/files/photo.jpg"), trash + "/info/photo.jpg.trashinfo");
    // Only direct entries of the files folder have a description; a path further down gives an
    // empty string.
    EXPECT_EQ(TrashInfoPath(trash + "/files/album/a.jpg"), "") << "inside an entry";
    // Deletes one whole entry and one file inside another, so just the first may lose its
    // description.
    ASSERT_EQ(run(FO_DELETE, {trash + "/files/photo.jpg", trash + "/files/album/a.jpg"}, {},
                  FOF_NOCONFIRMATION),
              0)
        << monitor.errors;
    EXPECT_FALSE(fs::exists(trash + "/files/photo.jpg"));
    EXPECT_FALSE(fs::exists(trash + "/info/photo.jpg.trashinfo"));
    EXPECT_TRUE(fs::exists(trash + "/info/album.trashinfo")) << "the album is still there";
}

// Starts without a trash and checks that the delete makes one below the home folder.
TEST_F(FileOperations, ADeleteIntoTheTrashMakesTheUsersTrashAndNothingElse) {
    // Removes the trash and the data folder above it, so that every level has to be made again.
    fs::remove_all(path(".local/share"));
    write("old/photo.jpg", "photo");
    char cwd[4096] = {};
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    // With the test home as current folder, a trash made by a relative path would land where the
    // last check looks for it.
    ASSERT_EQ(::chdir(home().c_str()), 0);
    const int result =
        run(FO_DELETE, {path("old/photo.jpg")}, {}, FOF_ALLOWUNDO | FOF_NOCONFIRMATION);
    // Goes back before the result is checked, because a failed assertion leaves the test at once
    // and later tests would run in the wrong folder.
    ASSERT_EQ(::chdir(cwd), 0);
    ASSERT_EQ(result, 0) << monitor.errors;
    EXPECT_FALSE(fs::exists(path("old/photo.jpg")));
    EXPECT_EQ(text_of(path(".local/share/Trash/files/photo.jpg")), "photo");
    EXPECT_TRUE(fs::exists(path(".local/share/Trash/info/photo.jpg.trashinfo")));
    EXPECT_FALSE(fs::exists(path("files"))) << "never a trash in the current folder";
}
