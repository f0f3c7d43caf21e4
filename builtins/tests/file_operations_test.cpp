#include "builtins_test_support.h"

#include "testing/temp_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string contents(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

mode_t mode_of(const fs::path &path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

class FileOperations : public BuiltinsTest {
protected:
    std::string q(const std::string &name) const { return "\"" + folder.file(name) + "\""; }
    void write(const std::string &name, const std::string &bytes) {
        std::ofstream(folder.path() / name, std::ios::binary) << bytes;
    }
    testing_support::TempFolder folder{"fileops"};
};

TEST_F(FileOperations, DeletingFilesAndEmptyFolders) {
    write("f", "x");
    write("g", "x");
    fs::create_directory(folder.path() / "empty");
    fs::create_directory(folder.path() / "full");
    write("full/inside", "x");
    fs::create_directory(folder.path() / "other");
    script("file = DeleteFile " + q("f") + "\nempty = DeleteFile " + q("empty") +
           "\nfull = DeleteFile " + q("full") + "\nmissing = DeleteFile " + q("f") +
           "\nfile2 = DeleteFile2 " + q("g") + "\nfolder2 = DeleteFile2 " + q("other") +
           "\nblank = DeleteFile \"\"\nnumber = DeleteFile2 3");
    EXPECT_EQ(text_of("file"), "yes");
    EXPECT_EQ(text_of("empty"), "yes");
    EXPECT_FALSE(fs::exists(folder.path() / "empty"));
    EXPECT_EQ(text_of("full"), "no");
    EXPECT_TRUE(fs::exists(folder.path() / "full/inside"));
    EXPECT_EQ(text_of("missing"), "no");
    EXPECT_EQ(text_of("file2"), "yes");
    EXPECT_EQ(text_of("folder2"), "no");
    EXPECT_TRUE(fs::exists(folder.path() / "other"));
    EXPECT_EQ(text_of("blank"), "no");
    EXPECT_EQ(text_of("number"), "no");
}

TEST_F(FileOperations, CopyingReplacesAWritableTargetWholeAndLeavesAReadOnlyOne) {
    write("source", "new bytes");
    write("target", "old");
    write("locked", "kept");
    ::chmod(folder.file("source").c_str(), 0444);
    ::chmod(folder.file("locked").c_str(), 0444);
    script("copied = CopyFile " + q("source") + ", " + q("target") + "\nfresh = CopyFile " +
           q("source") + ", " + q("fresh") + "\nlocked = CopyFile " + q("source") + ", " +
           q("locked") + "\nnone = CopyFile " + q("nothing") + ", " + q("other"));
    EXPECT_EQ(text_of("copied"), "yes");
    EXPECT_EQ(contents(folder.path() / "target"), "new bytes");
    EXPECT_TRUE(mode_of(folder.path() / "target") & S_IWUSR) << "the copy is writable";
    EXPECT_EQ(text_of("fresh"), "yes");
    EXPECT_EQ(contents(folder.path() / "fresh"), "new bytes");
    EXPECT_EQ(text_of("locked"), "no");
    EXPECT_EQ(contents(folder.path() / "locked"), "kept");
    EXPECT_EQ(mode_of(folder.path() / "locked"), 0444u) << "untouched, whoever copies";
    EXPECT_EQ(text_of("none"), "no");
    EXPECT_FALSE(fs::exists(folder.path() / "other"));
    for (const auto &entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".copy-"), std::string::npos)
            << "no temporary file stays";
}

TEST_F(FileOperations, RenamingRefusesAnExistingTargetAndClearsReadOnly) {
    write("old", "a");
    write("taken", "b");
    ::chmod(folder.file("old").c_str(), 0444);
    script("refused = RenameFile " + q("old") + ", " + q("taken") + "\nmoved = RenameFile " +
           q("old") + ", " + q("new"));
    EXPECT_EQ(text_of("refused"), "no");
    EXPECT_EQ(contents(folder.path() / "taken"), "b");
    EXPECT_EQ(text_of("moved"), "yes");
    EXPECT_EQ(contents(folder.path() / "new"), "a");
    EXPECT_TRUE(mode_of(folder.path() / "new") & S_IWUSR);
}

TEST_F(FileOperations, ChangingTheReadOnlyMode) {
    write("f", "a");
    ::chmod(folder.file("f").c_str(), 0640);
    script("upper = ChModeFile " + q("f") + ", \"R\"");
    EXPECT_EQ(text_of("upper"), "yes");
    EXPECT_EQ(mode_of(folder.path() / "f"), 0640u) << "an unknown mode changes nothing";
    script("locked = ChModeFile " + q("f") + ", \"r\"");
    EXPECT_EQ(text_of("locked"), "yes");
    EXPECT_EQ(mode_of(folder.path() / "f"), 0440u);
    script("opened = ChModeFile " + q("f") + ", \"rw\"");
    EXPECT_EQ(text_of("opened"), "yes");
    EXPECT_EQ(mode_of(folder.path() / "f"), 0640u);
    script("missing = ChModeFile " + q("nothing") + ", \"r\"\nno_mode = ChModeFile " + q("f") +
           ", \"\"\nno_path = ChModeFile 1, \"r\"");
    EXPECT_EQ(text_of("missing"), "no");
    EXPECT_EQ(text_of("no_mode"), "unknown");
    EXPECT_EQ(text_of("no_path"), "unknown");
}

} // namespace
