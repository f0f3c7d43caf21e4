/*
 * Checks reading and editing of INI-style settings files through real files in a temporary folder.
 * Most tests put exact bytes on disk, call the profile functions, and then compare either the
 * values read back or the whole file byte for byte, since edits must leave comments, blank lines,
 * spelling and line ends alone. Names match without regard to case, and the first of several equal
 * names hides the later ones, which shapes both reads and deletes. The last tests turn to the file
 * itself: links, modes, leftovers and a file that cannot be read.
 */
#include "platform/base/profile_file.h"
#include "platform/base/whole_file.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ProfileFile : public ::testing::Test {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it. The reader below uses
    // EXPECT because gtest's ASSERT macros need a function that returns void.
    void put(const std::string &bytes) { ASSERT_TRUE(write_file_whole(file, bytes)); }
    std::string contents() {
        std::string bytes;
        EXPECT_TRUE(read_file_whole(file, bytes));
        return bytes;
    }
    // Must stay declared before folder and file, whose initializers use it; members are built in
    // order of declaration.
    testing_support::TempFolder temp{"profile-test"};
    const std::string folder = temp.path().string();
    const std::string file = temp.file("settings.ini");
};

TEST_F(ProfileFile, ReadsValuesAsTheSettingsCodeExpects) {
    put("top=ignored\r\n; comment\r\n[Models]\r\n Name = \"  quoted  \" \r\nnumber= -42x\r\n"
        "empty=\r\nword=abc\r\nname=second\r\n[ models ]\r\nlater=1\r\n[Other]\r\nkey='x'\r\n");
    struct Case {
        const char *section, *key, *expected;
    } cases[] = {
        {"models", "NAME", "  quoted  "}, // case-free names, one pair of quotes removed
        {"Models", "name", "  quoted  "}, // the first of duplicated keys wins
        {"Models", "number", "-42x"},
        {"Models", "top", "fallback"},   // keys before any section belong to none
        {"Models", "later", "fallback"}, // the first of duplicated sections wins
        {"Other", "key", "x"},
        {"Missing", "key", "fallback"},
        {"Models", "empty", ""},
    };
    // The default is passed with two trailing spaces and expected without them: a default is
    // trimmed at its end just as it is handed back.
    for (const Case &c : cases)
        EXPECT_EQ(profile_get_string(file, c.section, c.key, "fallback  "), c.expected)
            << c.section << "/" << c.key;
    // Number parsing takes the leading part and stops at the first foreign character, so "-42x"
    // gives -42.
    EXPECT_EQ(profile_get_int(file, "Models", "number", 7), -42);
    // A value that is present but has no digits counts as 0; the default is kept for a missing or
    // empty value, as the next two lines show.
    EXPECT_EQ(profile_get_int(file, "Models", "word", 7), 0);
    EXPECT_EQ(profile_get_int(file, "Models", "empty", 7), 7);
    EXPECT_EQ(profile_get_int(file, "Models", "none", 7), 7);
    // Duplicates are listed once, in the spelling and place of the first: "[ models ]" and the
    // second "name" do not appear.
    EXPECT_EQ(profile_section_names(file), (std::vector<std::string>{"Models", "Other"}));
    EXPECT_EQ(profile_key_names(file, "MODELS"),
              (std::vector<std::string>{"Name", "number", "empty", "word"}));
    EXPECT_EQ(profile_get_string(folder + "/none.ini", "a", "b", "d"), "d");
    // The written form keeps the quotes, trimmed as the value is.
    EXPECT_EQ(profile_get_written_string(file, "Models", "Name", "d"), "\"  quoted  \"");
    EXPECT_EQ(profile_get_written_string(file, "Other", "key", "d"), "'x'");
    EXPECT_EQ(profile_get_written_string(file, "Models", "word", "d"), "abc");
    EXPECT_EQ(profile_get_written_string(file, "Models", "none", "d  "), "d");
}

TEST_F(ProfileFile, WritesKeepTheRestOfTheFile) {
    put("; settings\r\n[Monitor]\r\nLastSelection=1 2\r\n\r\n[Profile0]\r\nName=home\r\n");
    // The line is found despite the different case, and the file keeps its own spelling of the
    // section and the key.
    EXPECT_TRUE(profile_write_string(file, "monitor", "lastselection", "3 4"));
    // A new key goes after the section's last entry, before the blank line that separates it from
    // [Profile0].
    EXPECT_TRUE(profile_write_string(file, "Monitor", "Models", "5"));
    // A section that does not exist yet is added at the end of the file, with the CRLF line ends
    // the file already uses.
    EXPECT_TRUE(profile_write_string(file, "Defaults", "Port", "21"));
    EXPECT_EQ(contents(), "; settings\r\n[Monitor]\r\nLastSelection=3 4\r\nModels=5\r\n\r\n"
                          "[Profile0]\r\nName=home\r\n[Defaults]\r\nPort=21\r\n");
    EXPECT_TRUE(profile_delete_key(file, "Monitor", "Models"));
    EXPECT_TRUE(profile_delete_section(file, "profile0"));
    // Deleting what is not there counts as success and changes nothing.
    EXPECT_TRUE(profile_delete_key(file, "Nothing", "here"));
    EXPECT_EQ(contents(), "; settings\r\n[Monitor]\r\nLastSelection=3 4\r\n\r\n"
                          "[Defaults]\r\nPort=21\r\n");
}

// The first of duplicated names hides the others: a delete that left one would bring it back.
TEST_F(ProfileFile, ReadsAndReplacesWholeSections) {
    put("[a]\nx=1\n[Fav]\n; note\nPath = \"/p\" \nNAME=n\nname=hidden\n[b]\ny=2");
    const ProfileEntries entries = profile_section_entries(file, "fav");
    // The comment line is no entry, and "name=hidden" is dropped because "NAME" came first, which
    // leaves two.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], (std::pair<std::string, std::string>("Path", "/p")));
    EXPECT_EQ(entries[1], (std::pair<std::string, std::string>("NAME", "n")));
    EXPECT_TRUE(profile_section_entries(file, "none").empty());
    // The section's old entries go, the hidden duplicate included. The header keeps its spelling,
    // and the comment stays but now follows the new entries.
    ASSERT_TRUE(profile_write_section(file, "FAV", {{"k", "v"}, {"j", "w"}}));
    EXPECT_EQ(contents(), "[a]\nx=1\n[Fav]\nk=v\nj=w\n; note\n[b]\ny=2");
    // The last line, "y=2", has no line end, so the new header must not be glued to it; reading
    // both values back shows that it was not.
    ASSERT_TRUE(profile_write_section(file, "new", {{"z", "3"}}));
    EXPECT_EQ(profile_get_string(file, "new", "z", ""), "3");
    EXPECT_EQ(profile_get_string(file, "b", "y", ""), "2");
}

TEST_F(ProfileFile, DeletesTakeDuplicatedKeysAndSectionsWithThem) {
    put("[A]\nk=first\nj=1\nK=second\n[B]\nx=1\n[a]\nk=hidden\n[b]\nx=2\n");
    // Removes both "k" and "K" from the first [A]. The later [a] keeps its "k=hidden", which stays
    // invisible while the first section exists.
    EXPECT_TRUE(profile_delete_key(file, "A", "k"));
    EXPECT_EQ(profile_get_string(file, "A", "k", "gone"), "gone");
    // Takes [B] and [b] together, since removing only the first would uncover x=2.
    EXPECT_TRUE(profile_delete_section(file, "b"));
    EXPECT_EQ(profile_get_string(file, "B", "x", "gone"), "gone");
    EXPECT_EQ(profile_section_names(file), (std::vector<std::string>{"A"}));
    EXPECT_EQ(contents(), "[A]\nj=1\n[a]\nk=hidden\n");
}

TEST_F(ProfileFile, NewFilesAndFilesWithoutFinalLineEnd) {
    EXPECT_TRUE(profile_write_string(file, "A", "k", "v"));
    EXPECT_EQ(contents(), "[A]\nk=v\n");
    put("[A]\nk=v");
    // The unterminated "k=v" has to get its line end first, or the result would be "k=vj=w".
    EXPECT_TRUE(profile_write_string(file, "A", "j", "w"));
    EXPECT_EQ(contents(), "[A]\nk=v\nj=w\n");
}

TEST_F(ProfileFile, WritesFollowLinksKeepModesAndLeaveNoTemporaries) {
    put("[A]\nk=v\n");
    chmod(file.c_str(), 0640);
    std::string link = folder + "/link.ini";
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    EXPECT_TRUE(profile_write_string(link, "A", "k", "w"));
    struct stat info;
    // Looks at the link itself, where stat below follows it to the file; a write that replaced the
    // link by a plain file would fail here.
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(profile_get_string(file, "A", "k", ""), "w");

    // The parent folder is not created for the caller, so this write fails.
    EXPECT_FALSE(profile_write_string(folder + "/missing/x.ini", "A", "k", "v"));
    // ".tmp-" is the part of the name that the whole-file writer gives its temporaries; neither
    // the successful nor the failed write may leave one.
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
}

// Root reads any file, so a root run writes as an ordinary user for the while.
class AsUnprivilegedUser {
public:
    explicit AsUnprivilegedUser(const std::string &folder, const std::string &file) {
        // For an ordinary user nothing is switched, and the destructor has nothing to undo.
        if (geteuid() != 0) return;
        // Opens the folder to the other user, so that a refused write is due to the file's mode
        // and not to the folder.
        EXPECT_EQ(chmod(folder.c_str(), 0777), 0);
        EXPECT_EQ(chown(file.c_str(), nobody, nobody), 0);
        // The group goes first: once the effective user is no longer root, the process may not
        // change to that group.
        switched_ = setegid(nobody) == 0 && seteuid(nobody) == 0;
        EXPECT_TRUE(switched_);
    }
    ~AsUnprivilegedUser() {
        if (!switched_) return;
        // The reverse order: root rights come back first and then allow the group to be restored.
        EXPECT_EQ(seteuid(0), 0);
        EXPECT_EQ(setegid(0), 0);
    }
    // A copy would run the destructor a second time and switch the ids back too early.
    AsUnprivilegedUser(const AsUnprivilegedUser &) = delete;
    AsUnprivilegedUser &operator=(const AsUnprivilegedUser &) = delete;

private:
    static constexpr uid_t nobody = 65534;
    bool switched_ = false;
};

TEST_F(ProfileFile, AFileThatCannotBeReadIsNotReplacedByAWrite) {
    const std::string kept = "[A]\nold=1\n[B]\nother=2\n";
    put(kept);
    // Write-only for its owner: a write would be permitted, but the old entries cannot be read.
    // Code that took an unreadable file for an empty one would wipe them.
    ASSERT_EQ(chmod(file.c_str(), 0200), 0);
    {
        AsUnprivilegedUser user(folder, file);
        std::string bytes;
        ASSERT_FALSE(read_file_whole(file, bytes));
        EXPECT_FALSE(profile_write_string(file, "A", "new", "3"));
        EXPECT_FALSE(profile_delete_key(file, "B", "other"));
        EXPECT_FALSE(profile_delete_section(file, "B"));
    }
    // Readable again only after the block above has ended and the ids are restored, so that the
    // content can be compared.
    ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    EXPECT_EQ(contents(), kept);
}

} // namespace
