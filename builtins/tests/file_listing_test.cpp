/*
 * Tests the file listing and file search built-ins at two levels: some tests call the C++ helpers
 * directly with text, the others run scripts and read the variables those leave behind. Each
 * fixture fills a temporary tree of its own before a test, and scripts reach it by absolute paths.
 * Listings come back as one string with CR LF after each entry, split into a vector where order
 * matters and a set where it does not. The search instead reports file by file to a script
 * procedure, which gathers the paths in a variable. The current folder belongs to the whole
 * process, so tests that move it put it back before checking results.
 */
#include "builtins_test_support.h"

#include "builtins/files/file_listing.h"

#include "engine/kelgen.h"
#include "platform/base/program_folder.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"
#include "testing/temp_folder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folder must already exist, as a stream does not create it. The stream is a temporary, so the
// file is flushed and closed when the statement ends. The default of 3 bytes is the size the
// listing of plain.txt expects.
void write_file(const fs::path &path, std::size_t size = 3) {
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

// "a\r\nb\r\n" gives a and b, and an empty listing gives no lines. Text after the last CR LF fails
// the test and is left out.
std::vector<std::string> lines_of(const std::string &listing) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < listing.size()) {
        std::size_t end = listing.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF: " << listing;
        // npos + 2 wraps round to 1, so going on would scan the listing again from its second
        // character, possibly without end.
        if (end == std::string::npos) break;
        lines.push_back(listing.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// For listings whose order the file system decides; an entry listed twice counts once.
std::set<std::string> set_of(const std::string &listing) {
    std::vector<std::string> lines = lines_of(listing);
    return {lines.begin(), lines.end()};
}

// Names with a leading dot are the hidden entries here, one file and one folder, so each kind of
// listing can be checked for keeping or leaving them out.
class FileListing : public BuiltinsTest {
protected:
    void SetUp() override {
        BuiltinsTest::SetUp();
        write_file(folder.path() / "plain.txt");
        write_file(folder.path() / "noext");
        write_file(folder.path() / ".hidden");
        fs::create_directory(folder.path() / "sub");
        fs::create_directory(folder.path() / ".secret");
    }
    std::string pattern(const std::string &name) const { return folder.file(name); }
    testing_support::TempFolder folder{"listing"};
};

TEST(ListingTemplates, KeywordsAreTriedInTheirOrderAndTheRestIsCopied) {
    ListingEntry file;
    file.name = "report.txt";
    file.read_only = true;
    file.size = 1234567;
    file.written = 0;
    file.created = 0;
    // The size fills 11 columns, so the nine characters of 1,234,567 get two blanks before them.
    // The attributes fill four, with r in the first and h in the second.
    EXPECT_EQ(ListingLine("size attr name", file, file.name), "  1,234,567 r    report.txt");
    ListingEntry folder;
    folder.name = "sub";
    folder.folder = true;
    folder.hidden = true;
    // A folder shows 11 blanks for its size, which keeps the later columns in line with those of
    // files.
    EXPECT_EQ(ListingLine("size attr name", folder, folder.name),
              std::string(11, ' ') + "  h   sub");

    // Eleven columns are a minimum: 1,234,567,890 takes 13 and is not cut. 5368709120 is above
    // 4294967295, so it would come out wrong if the size passed through 32 bits.
    struct SizeCase {
        std::uint64_t size;
        const char *shown;
    } sizes[] = {{0, "          0"},
                 {999, "        999"},
                 {1000, "      1,000"},
                 {1234567890, "1,234,567,890"},
                 {5368709120ull, "5,368,709,120"}};
    for (const SizeCase &c : sizes) {
        file.size = c.size;
        EXPECT_EQ(ListingSize(file), c.shown) << c.size;
    }

    // 1 March 2021, 13:05:09 local time.
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so 121 and 2 mean March 2021.
    tm.tm_year = 121;
    tm.tm_mon = 2;
    tm.tm_mday = 1;
    tm.tm_hour = 13;
    tm.tm_min = 5;
    tm.tm_sec = 9;
    // -1 lets mktime work out daylight saving itself, so the hour reads back as 13 in the local
    // zone.
    tm.tm_isdst = -1;
    file.written = std::mktime(&tm);
    tm.tm_mday = 2;
    tm.tm_hour = 7;
    file.created = std::mktime(&tm);
    // timesec has to be tried before time, or the second half would read "13:05sec". In the same
    // way createdate must come before date.
    EXPECT_EQ(ListingLine("date time|timesec", file, "n"), "2021/03/01 13:05|13:05:09");
    EXPECT_EQ(ListingLine("createdate createtime", file, "n"), "2021/03/02 07:05:09");
    // The keyword is replaced even inside a longer word: names becomes x followed by the copied s,
    // while nam is no keyword and stays. The name shown is the third argument, not the entry's
    // own.
    EXPECT_EQ(ListingLine("[nam] names", file, "x"), "[nam] xs");
}

// A final ".*" also accepts a name with no extension, so "x.*" matches x but not xy. Case counts,
// and an empty pattern does not match a.
TEST(ListingPatterns, StarsQuestionMarksAndTheEmptyExtension) {
    struct Case {
        const char *pattern, *name;
        bool matches;
    } cases[] = {{"*.*", "noext", true},     {"*.*", ".", true},   {"*.txt", "a.txt", true},
                 {"*.txt", "a.txt2", false}, {"a?c", "abc", true}, {"a?c", "ac", false},
                 {"x.*", "x", true},         {"x.*", "xy", false}, {"*", "", true},
                 {"", "a", false},           {"*b*", "abc", true}, {"A*", "abc", false}};
    for (const Case &c : cases)
        EXPECT_EQ(NameMatchesPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
    // Many stars against a long name that fails at its end: quick, not exponential.
    EXPECT_FALSE(NameMatchesPattern(std::string(40, '*') + "b", std::string(4000, 'a')));
}

// A folder part ends at a slash, a backslash or a colon. The extension starts at the last dot of
// the line, so two.tar.gz keeps two.tar, and with folders kept "/a.b/plain" is cut to "/a". Line
// ends stay as given, and none is added to a last line without one.
TEST(ListingPaths, StrippingFoldersAndExtensionsLineByLine) {
    struct Case {
        const char *text;
        bool folders, extensions;
        const char *stripped;
    } cases[] = {
        {"/a/b/one.txt\r\n/c/two.tar.gz", true, true, "one\r\ntwo.tar"},
        {"/a/b/one.txt\r\nc:three", true, false, "one.txt\r\nthree"},
        {"dir\\name.x\r\nplain\r\n", true, true, "name\r\nplain\r\n"},
        {"/a.b/plain\r\nx.y", false, true, "/a\r\nx"},
        {".profile", false, true, ".profile"},
        {"a\r\n.profile", false, true, "a\r\n"},
        {"/folder/", true, true, ""},
        {"", true, true, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StripListingPaths(c.text, c.folders, c.extensions), c.stripped) << c.text;
}

TEST_F(FileListing, KindsOfEntriesAndFullPaths) {
    script("listed_all = mr_ls \"" + pattern("*.*") + "\"\n" +         //
           "files = mr_ls_filelist \"" + pattern("*") + "\"\n" +       //
           "folders = mr_ls_folderlist \"" + pattern("*.*") + "\"\n" + //
           "sized = mr_filelist \"" + pattern("*.txt") + "\", \"size|name\"\n" + "none = mr_ls \"" +
           pattern("*.none") + "\"\n" + //
           "gone = mr_ls \"" + folder.file("missing/*") + "\"");
    EXPECT_EQ(set_of(text_of("listed_all")), (std::set<std::string>{".", "..", "plain.txt", "noext",
                                                                    ".hidden", "sub", ".secret"}));
    // The set has lost the order, so the lines are split again to check that the two dot entries
    // come first.
    std::vector<std::string> all = lines_of(text_of("listed_all"));
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0], ".");
    EXPECT_EQ(all[1], "..");
    // Full paths are compared as text, so the expected base is put into normal form first.
    const std::string base = folder.path().lexically_normal().string() + "/";
    EXPECT_EQ(set_of(text_of("files")),
              (std::set<std::string>{base + "plain.txt", base + "noext"}));
    EXPECT_EQ(text_of("folders"), "sub\r\n");
    EXPECT_EQ(text_of("sized"), "          3|" + base + "plain.txt\r\n");
    EXPECT_EQ(text_of("none"), "");
    EXPECT_EQ(text_of("gone"), "");
    // An empty template or a number for the pattern is a wrong argument and gives unknown, unlike
    // a pattern without matches or a missing folder, which give an empty listing.
    script("bad = mr_filelist \"" + pattern("*") + "\", \"\"\nnumber = mr_ls 5");
    EXPECT_EQ(text_of("bad"), "unknown");
    EXPECT_EQ(text_of("number"), "unknown");
}

TEST_F(FileListing, ReadOnlyFilesAndTrueSizesOfLargeFiles) {
    const fs::path big = folder.path() / "big.bin";
    {
        // The inner block closes the stream, so the file has its full size before its rights
        // change and it is listed.
        std::ofstream out(big, std::ios::binary);
        // Seeking to the last byte and writing just that one gives the file its 5,368,709,120
        // bytes without writing the rest.
        out.seekp(5368709120ll - 1);
        out.put('x');
    }
    // Root may write to a file even with no write bit set, so r appears for root only if the
    // listing goes by the permission bits.
    fs::permissions(big, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    script("sized = mr_filelist \"" + pattern("big.*") + "\", \"size attr|\"");
    EXPECT_EQ(text_of("sized"), "5,368,709,120 r   |\r\n") << "read-only for root too";
}

TEST_F(FileListing, ARelativePatternListsTheProgramsFolderWhateverTheCurrentOne) {
    // The process id keeps test programs running at the same time from using the same name in the
    // shared program folder.
    const std::string name = "listing_relative_" + std::to_string(::getpid());
    const fs::path under_program = fs::path(program_folder()) / name;
    fs::create_directory(under_program);
    write_file(under_program / "beside.txt");
    fs::path saved = fs::current_path();
    // The current folder becomes the one holding sub, so a listing that wrongly followed it would
    // show sub and lack the new name.
    fs::current_path(folder.path());
    script("relative = mr_ls_folderlist \"*\"\nfound = mr_ls \"" + name + "/*.txt\"");
    fs::current_path(saved);
    fs::remove_all(under_program);
    EXPECT_EQ(text_of("found"), "beside.txt\r\n");
    EXPECT_EQ(set_of(text_of("relative")).count(name), 1u) << text_of("relative");
    EXPECT_EQ(set_of(text_of("relative")).count("sub"), 0u) << "not the current folder";
}

TEST_F(FileListing, TestsOfPathsAndFolders) {
    fs::path saved = fs::current_path();
    script("file_there = file_exists \"" + folder.file("plain.txt") + "\"\n" + //
           "missing = file_exists \"" + folder.file("nothing") + "\"\n" +      //
           "empty = file_exists \"\"\n" +                                      //
           "is_sub = is_folder \"" + folder.file("sub") + "\"\n" +             //
           "is_secret = is_folder \"" + folder.file(".secret") + "\"\n" +      //
           "is_file = is_folder \"" + folder.file("plain.txt") + "\"\n" +      //
           "moved = set_path \"" + folder.file("sub") + "\"\n" +               //
           "here = mr_cur_path\n" +                                            //
           "refused = set_path \"" + folder.file("nothing") + "\"\n" +         //
           "own = mr_own_path\n" +                                             //
           "is_date = test_date \"28/02/2000\"\n" +                            //
           "not_date = test_date \"soon\"\n" +                                 //
           "empty_date = test_date \"\"");
    // Read before the folder is put back. It also shows that the refused set_path, which ran after
    // the good one, left the current folder alone.
    std::string here = fs::current_path().string();
    fs::current_path(saved);
    EXPECT_EQ(text_of("file_there"), "yes");
    EXPECT_EQ(text_of("missing"), "no");
    EXPECT_EQ(text_of("empty"), "no");
    EXPECT_EQ(text_of("is_sub"), "yes");
    EXPECT_EQ(text_of("is_secret"), "no") << "hidden";
    EXPECT_EQ(text_of("is_file"), "no");
    EXPECT_EQ(text_of("moved"), "yes");
    EXPECT_EQ(here, folder.file("sub"));
    EXPECT_EQ(text_of("here"), folder.file("sub") + "/");
    EXPECT_EQ(text_of("refused"), "no");
    EXPECT_EQ(text_of("own"), program_folder() + "/");
    EXPECT_EQ(text_of("is_date"), "yes");
    EXPECT_EQ(text_of("not_date"), "no");
    EXPECT_EQ(text_of("empty_date"), "no");
}

class FileSearch : public BuiltinsTest {
protected:
    void SetUp() override {
        BuiltinsTest::SetUp();
        for (const char *f : {"a/a1.txt", "a/a2.txt", "a/deep/a3.txt", "b/b1.txt", "b/b.log",
                              "top.txt", ".dot/d.txt"}) {
            fs::create_directories((root.path() / f).parent_path());
            write_file(root.path() / f);
        }
        script("ft_list = \"\"\nft_answer = yes\nft_when = \"\"");
        // The file is added to the list before the answer is chosen, so the one that ends a search
        // is in the list too. Files that do not match ft_when get yes, which lets the search go
        // on.
        define_procedure("ft_seen", "begin\nft_list = ft_list + w + \";\"\n"
                                    "if (s_match ft_when, w) return ft_answer\nreturn yes\nend");
    }
    // Each path ends with a semicolon, so nothing is left after the last one. Paths are made
    // relative to the root: the entry for the first file becomes "a/a1.txt".
    std::set<std::string> seen() {
        std::set<std::string> files;
        std::string list = text_of("ft_list");
        for (std::size_t start = 0, end; (end = list.find(';', start)) != std::string::npos;
             start = end + 1)
            files.insert(fs::path(list.substr(start, end - start)).lexically_relative(root.path()));
        return files;
    }
    // find_file answers yes even when the procedure or Escape ended the search early, so this
    // check holds for every caller.
    void search(const std::string &pattern = "*.txt") {
        script("found = find_file \"" + root.path().string() + "\", \"" + pattern +
               "\", \"ft_seen\"");
        EXPECT_EQ(text_of("found"), "yes");
    }
    testing_support::TempFolder root{"search"};
};

TEST_F(FileSearch, EveryMatchingFileOfTheTreeButHiddenOnes) {
    fs::path saved = fs::current_path();
    search();
    EXPECT_EQ(seen(), (std::set<std::string>{"a/a1.txt", "a/a2.txt", "a/deep/a3.txt", "b/b1.txt",
                                             "top.txt"}));
    EXPECT_EQ(fs::current_path(), saved) << "the current folder is put back";
}

TEST_F(FileSearch, UnknownLeavesTheRestOfItsFolderAndNoEndsTheSearch) {
    // The pattern is held against the full path and fits a/a1.txt and a/a2.txt, but not
    // a/deep/a3.txt. That file is therefore missing because its parent folder was left, which also
    // means a folder's files are offered before its subfolders.
    script("ft_answer = unknown\nft_when = \"*/a/a*\"");
    search();
    std::set<std::string> files = seen();
    EXPECT_EQ(files.count("a/deep/a3.txt"), 0u) << "the subfolders of that folder too";
    // Either file may be offered first; the unknown it gets skips the other, so the two counts add
    // up to 1.
    EXPECT_EQ(files.count("a/a1.txt") + files.count("a/a2.txt"), 1u);
    EXPECT_EQ(files.count("b/b1.txt"), 1u) << "its sibling folders are searched";
    EXPECT_EQ(files.count("top.txt"), 1u);

    script("ft_list = \"\"\nft_answer = no\nft_when = \"*\"");
    search();
    EXPECT_EQ(seen().size(), 1u);
}

TEST_F(FileSearch, EscapeStopsTheSearchAndOtherKeysStillArrive) {
    QLineEdit edit;
    edit.show();
    // Posted events wait in the queue, which owns them, until the search itself handles input. No
    // event loop runs in between, so the q in the edit line was delivered during the search.
    QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_Q, {}, "q"));
    QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
    search();
    EXPECT_TRUE(seen().empty()) << "Escape was waiting before the first folder";
    EXPECT_EQ(edit.text(), "q");
}

// A name that is not a procedure, or a number in its place, gives unknown. A start folder that
// does not exist is no error: the answer is yes and no file is offered.
TEST_F(FileSearch, BadArgumentsAndAFunctionThatIsNone) {
    script("ft_plain = 5\n"
           "not_function = find_file \"/\", \"*\", \"ft_plain\"\n"
           "no_name = find_file \"/\", \"*\", 7\n"
           "no_start = find_file \"" +
           root.file("nothing") + "\", \"*\", \"ft_seen\"");
    EXPECT_EQ(text_of("not_function"), "unknown");
    EXPECT_EQ(text_of("no_name"), "unknown");
    EXPECT_EQ(text_of("no_start"), "yes");
    EXPECT_TRUE(seen().empty());
}

} // namespace
