// File, environment and shell built-ins over a temporary folder.
#include "builtins_test_support.h"

#include "builtin_file.h"
#include "lexer.h"
#include "resource.h"
#include "runscript.h"
#include "symbol.h"
#include "xtmain.h"

#include "testing/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class FileBuiltinsTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        reset_compiler();
    }
    // The reference folder is global and would otherwise point into a temporary folder of an
    // earlier test.
    void TearDown() override {
        set_reference_path(nullptr);
        ScriptTest::TearDown();
    }
    // The stream is a temporary that is closed at the end of its statement, so the file is
    // complete when the path is returned. Binary mode keeps control characters as they are.
    std::string write(const std::string &name, const std::string &bytes) {
        std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string read(const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Has to be declared before folder, whose initializer reads it: members are initialized in the
    // order of declaration.
    testing_support::TempFolder temp{"builtins"};
    std::string folder = temp.path().string();
};

TEST_F(FileBuiltinsTest, FromFileStopsAtCtrlZAndDecodesJis) {
    // The literal is split because c and d are hex digits and would otherwise become part of the
    // \x1A escape.
    EXPECT_EQ(call_builtin_named("from_file", {"s:" + write("z.txt", "ab\x1A"
                                                                     "cd")}),
              "t:ab");
    // ESC $ B switches to two-byte JIS. The pair "0!" is 0x30 0x21, and setting the high bit of
    // each byte gives 0xB0 0xA1. ESC ( B returns to ASCII for the x.
    EXPECT_EQ(call_builtin_named("from_file", {"s:" + write("j.txt", "\x1B$B0!\x1B(Bx")}),
              "t:\xB0\xA1x");
    // An ESC that starts no known sequence stays in the text.
    EXPECT_EQ(call_builtin_named("from_file", {"s:" + write("e.txt", "\x1B"
                                                                     "ab")}),
              "t:\x1B"
              "ab");
    EXPECT_EQ(call_builtin_named("from_file", {"s:" + folder + "/missing"}), "NO");
    EXPECT_EQ(errors(), std::vector<int>{-133});
}

TEST_F(FileBuiltinsTest, ToFileWritesWholeFilesAndExpandsTheEnvironment) {
    std::string path = write("old.txt", "old");
    // An empty text must empty an existing file, not leave the old contents in place.
    EXPECT_EQ(call_builtin_named("to_file", {"s:", "s:" + path}), "YES");
    EXPECT_EQ(read(path), "");
    ::setenv("TESSARY_TEST_TEMP", folder.c_str(), 1);
    EXPECT_EQ(call_builtin_named("to_file", {"s:abc", "s:$TESSARY_TEST_TEMP/out.txt"}), "YES");
    EXPECT_EQ(read(folder + "/out.txt"), "abc");
    std::string expanded;
    EXPECT_TRUE(
        expand_file_path(("$TESSARY_TEST_TEMP/" + std::string(2000, 'x')).c_str(), expanded));
    EXPECT_EQ(expanded, folder + "/" + std::string(2000, 'x'));
    EXPECT_EQ(call_builtin_named("to_file", {"s:abc", "s:" + folder + "/no/such/folder"}), "NO");
    EXPECT_EQ(errors(), std::vector<int>{-92});
}

TEST_F(FileBuiltinsTest, ToFileFollowsLinksKeepsModesAndRefusesWhatItMayNotWrite) {
    namespace fs = std::filesystem;
    std::string target = write("target.txt", "old"), link = folder + "/link.txt";
    // The link's target is a relative name, which has to be resolved from the link's own folder
    // and not from the working folder.
    fs::create_symlink("target.txt", link);
    EXPECT_EQ(call_builtin_named("to_file", {"s:new", "s:" + link}), "YES");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read(target), "new");

    std::string first = write("first.txt", "old"), second = folder + "/second.txt";
    fs::create_hard_link(first, second);
    // Both names show the new text only if the file is written in place; putting a new file under
    // the first name would separate it from the second.
    EXPECT_EQ(call_builtin_named("to_file", {"s:both", "s:" + first}), "YES");
    EXPECT_EQ(read(second), "both");
    EXPECT_EQ(fs::hard_link_count(first), 2u);

    std::string kept = write("kept.txt", "old");
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(call_builtin_named("to_file", {"s:x", "s:" + kept}), "YES");
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    ::unsetenv("TESSARY_UNSET_FOR_TEST");
    // If the unset variable were replaced by nothing, the path would be a writable place in the
    // temporary folder. The refusal therefore has to come from the variable.
    EXPECT_EQ(call_builtin_named("to_file", {"s:x", "s:$TESSARY_UNSET_FOR_TEST" + folder + "/u"}),
              "NO");
    EXPECT_FALSE(fs::exists(folder + "/u"));
    EXPECT_EQ(errors(), std::vector<int>{-92});

    // A read-only file, written by an ordinary user (root gives that right up in a child).
    std::string locked = write("locked.txt", "old");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Opens the folder to other users, so the child can still reach the file after changing its
    // user and only the file's own mode stands in the way.
    fs::permissions(folder, fs::perms::all);
    // Root may write to read-only files, and giving up root cannot be undone, so this happens in a
    // child process. The child leaves through _exit, which skips destructors and so keeps the
    // temporary folder for the parent. Exit status 3 means root could not be given up, 1 that the
    // write was not refused or the file changed.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::getuid() == 0 && ::setuid(65534) != 0) _exit(3);
        bool refused = call_builtin_named("to_file", {"s:x", "s:" + locked}) == "NO";
        _exit(refused && read(locked) == "old" ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(FileBuiltinsTest, LoadFileNestingIsBounded) {
    write("self.kel", "self_runs = self_runs + 1\nload_file(\"self.kel\")\n");
    set_reference_path(folder.c_str());
    RunScriptText("self_runs = 0", 0);
    call_builtin_named("load_file", {"s:self.kel"});
    // The counter goes up before the nested load, so 100 loads ran and the next one was refused
    // with -785.
    EXPECT_EQ(lookup_symbol("self_runs")->value.integer, 100);
    EXPECT_NE(std::find(errors().begin(), errors().end(), -785), errors().end());
}

TEST_F(FileBuiltinsTest, LoadFileFindsFilesThroughTheReferenceFolder) {
    write("lf.kel", "lf_loaded = 7\n");
    EXPECT_EQ(call_builtin_named("load_file", {"s:lf.kel"}), "NO");
    EXPECT_EQ(errors(), std::vector<int>{-133});
    set_reference_path(folder.c_str());
    EXPECT_EQ(call_builtin_named("load_file", {"s:lf.kel"}), "YES");
    EXPECT_EQ(lookup_symbol("lf_loaded")->value.integer, 7);
    // The file can be found by now, so the refusal is due to the argument being a text value
    // instead of a string.
    EXPECT_EQ(call_builtin_named("load_file", {"t:lf.kel"}), "NO");
}

TEST_F(FileBuiltinsTest, EnvironmentValues) {
    EXPECT_EQ(call_builtin_named("putEnv", {"s:TESSARY_TEST_V=one"}), "YES");
    EXPECT_EQ(call_builtin_named("getEnv", {"s:TESSARY_TEST_V"}), "s:one");
    // An unset variable is an empty string and no error; only the integer argument below reports
    // one.
    EXPECT_EQ(call_builtin_named("get_environment_value", {"s:TESSARY_TEST_UNSET"}), "s:");
    EXPECT_EQ(call_builtin_named("get_environment_value", {"i:1"}), "s:");
    EXPECT_EQ(errors(), std::vector<int>{-36});
    EXPECT_EQ(call_builtin_named("get_env", {"i:1"}), "MU");
}

TEST_F(FileBuiltinsTest, XpipeRunsTheShellWithoutDeadlock) {
    // An answer with line breaks comes back as text (t:), one without as a string (s:).
    EXPECT_EQ(call_builtin_named("xpipe", {"s:sort", "s:b\na\n"}), "t:a\nb\n");
    EXPECT_EQ(call_builtin_named("xpipe", {"s:echo -n hi", "s:"}), "s:hi");
    // The command writes far more than a pipe holds before it reads its large input.
    std::string big(1 << 20, 'x');
    std::string answer =
        call_builtin_named("xpipe", {"s:head -c 300000 /dev/zero | tr '\\0' y; wc -c", "s:" + big});
    // Two characters of type prefix, 300000 y's, and the 8 characters of "1048576" with its
    // newline. That count shows that the whole input reached the command.
    EXPECT_EQ(answer.size(), 2 + 300000 + 8u) << answer.substr(answer.size() - 10);
    // The limit runs out long before the sleep does, which gives an empty answer and -783. It
    // holds for the whole process, so it is raised again afterwards.
    set_xpipe_time_limit(300);
    EXPECT_EQ(call_builtin_named("xpipe", {"s:sleep 5", "s:"}), "s:");
    EXPECT_EQ(errors(), std::vector<int>{-783});
    set_xpipe_time_limit(60000);
}

TEST_F(FileBuiltinsTest, XpipeEndsWithItsCommandAndReportsWhatGoesWrong) {
    // Something left running in the background holds the pipe; the answer comes when the
    // command itself exits.
    set_xpipe_time_limit(2000);
    // The background sleep keeps the pipe open for 3 seconds, beyond the limit, so waiting for the
    // end of the pipe would fail with a timeout.
    EXPECT_EQ(call_builtin_named("xpipe", {"s:sleep 3 & echo -n hi", "s:"}), "s:hi");
    EXPECT_TRUE(errors().empty());
    set_xpipe_time_limit(60000);
    std::string cut =
        call_builtin_named("xpipe", {"s:head -c 67108900 /dev/zero | tr '\\0' y", "s:"});
    // The answer is limited to 64 MiB, 67108864 bytes. The command writes 36 more, which are
    // dropped and reported as -784.
    EXPECT_EQ(cut.size(), 2 + (64u << 20));
    EXPECT_EQ(errors(), std::vector<int>{-784});
    errors().clear();
    const char *shell = std::getenv("SHELL");
    // A copy, because the pointer from getenv need not survive setenv. The null check on shell
    // below keeps an unset variable apart from an empty one.
    const std::string saved = shell ? shell : "";
    ::setenv("SHELL", (folder + "/no-such-shell").c_str(), 1);
    EXPECT_EQ(call_builtin_named("xpipe", {"s:echo x", "s:"}), "s:");
    if (shell)
        ::setenv("SHELL", saved.c_str(), 1);
    else
        ::unsetenv("SHELL");
    EXPECT_EQ(errors(), std::vector<int>{-782});
    // Each of the new codes must have a message of its own and not the fallback wording.
    for (int code : {782, 783, 784})
        EXPECT_EQ(std::string(message_text("err", code)).find("unavailable"), std::string::npos);
}

} // namespace
