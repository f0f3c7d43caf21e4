// File, environment and shell built-ins over a temporary folder.
#include "builtins_test_support.h"

#include "builtin_file.h"
#include "lexer.h"
#include "symbol.h"
#include "xtmain.h"

#include "testing/temp_folder.h"
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class FileBuiltinsTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        reset_compiler();
    }
    void TearDown() override {
        set_reference_path(nullptr);
        ScriptTest::TearDown();
    }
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
    testing_support::TempFolder temp{"builtins"};
    std::string folder = temp.path().string();
};

TEST_F(FileBuiltinsTest, FromFileStopsAtCtrlZAndDecodesJis) {
    EXPECT_EQ(call_builtin_named("from_file", {"s:" + write("z.txt", "ab\x1A"
                                                                     "cd")}),
              "t:ab");
    EXPECT_EQ(call_builtin_named("from_file", {"s:" + write("j.txt", "\x1B$B0!\x1B(Bx")}),
              "t:\xB0\xA1x");
    EXPECT_EQ(call_builtin_named("from_file", {"s:" + write("e.txt", "\x1B"
                                                                     "ab")}),
              "t:\x1B"
              "ab");
    EXPECT_EQ(call_builtin_named("from_file", {"s:" + folder + "/missing"}), "NO");
    EXPECT_EQ(errors(), std::vector<int>{-133});
}

TEST_F(FileBuiltinsTest, ToFileWritesWholeFilesAndExpandsTheEnvironment) {
    std::string path = write("old.txt", "old");
    EXPECT_EQ(call_builtin_named("to_file", {"s:", "s:" + path}), "YES");
    EXPECT_EQ(read(path), "");
    ::setenv("TESSARY_TEST_TEMP", folder.c_str(), 1);
    EXPECT_EQ(call_builtin_named("to_file", {"s:abc", "s:$TESSARY_TEST_TEMP/out.txt"}), "YES");
    EXPECT_EQ(read(folder + "/out.txt"), "abc");
    EXPECT_EQ(expand_file_path(("$TESSARY_TEST_TEMP/" + std::string(2000, 'x')).c_str()),
              folder + "/" + std::string(2000, 'x'));
    EXPECT_EQ(call_builtin_named("to_file", {"s:abc", "s:" + folder + "/no/such/folder"}), "NO");
    EXPECT_EQ(errors(), std::vector<int>{-92});
}

TEST_F(FileBuiltinsTest, LoadFileFindsFilesThroughTheReferenceFolder) {
    write("lf.kel", "lf_loaded = 7\n");
    EXPECT_EQ(call_builtin_named("load_file", {"s:lf.kel"}), "NO");
    EXPECT_EQ(errors(), std::vector<int>{-133});
    set_reference_path(folder.c_str());
    EXPECT_EQ(call_builtin_named("load_file", {"s:lf.kel"}), "YES");
    EXPECT_EQ(lookup_symbol("lf_loaded")->value.integer, 7);
    EXPECT_EQ(call_builtin_named("load_file", {"t:lf.kel"}), "NO");
}

TEST_F(FileBuiltinsTest, EnvironmentValues) {
    EXPECT_EQ(call_builtin_named("putEnv", {"s:TESSARY_TEST_V=one"}), "YES");
    EXPECT_EQ(call_builtin_named("getEnv", {"s:TESSARY_TEST_V"}), "s:one");
    EXPECT_EQ(call_builtin_named("get_environment_value", {"s:TESSARY_TEST_UNSET"}), "s:");
    EXPECT_EQ(call_builtin_named("get_environment_value", {"i:1"}), "s:");
    EXPECT_EQ(errors(), std::vector<int>{-36});
    EXPECT_EQ(call_builtin_named("get_env", {"i:1"}), "MU");
}

TEST_F(FileBuiltinsTest, XpipeRunsTheShellWithoutDeadlock) {
    EXPECT_EQ(call_builtin_named("xpipe", {"s:sort", "s:b\na\n"}), "t:a\nb\n");
    EXPECT_EQ(call_builtin_named("xpipe", {"s:echo -n hi", "s:"}), "s:hi");
    // The command writes far more than a pipe holds before it reads its large input.
    std::string big(1 << 20, 'x');
    std::string answer =
        call_builtin_named("xpipe", {"s:head -c 300000 /dev/zero | tr '\\0' y; wc -c", "s:" + big});
    EXPECT_EQ(answer.size(), 2 + 300000 + 8u) << answer.substr(answer.size() - 10);
    set_xpipe_time_limit(300);
    EXPECT_EQ(call_builtin_named("xpipe", {"s:sleep 5", "s:"}), "s:");
    EXPECT_EQ(errors(), std::vector<int>{-92});
    set_xpipe_time_limit(60000);
}

} // namespace
