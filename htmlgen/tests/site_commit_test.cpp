// Committing site files: unchanged files keep their dates, changed ones are replaced whole,
// and the site log lists every file; linked files are copied in once.
#include "htmlgen/media_kinds.h"
#include "htmlgen/site_files.h"
#include "htmlgen/tests/htmlgen_fixture.h"

#include <ctime>
#include <utime.h>
#include <vector>

namespace {

using SiteCommitTest = HtmlgenTest;

// A local time long ago, as the log shows it.
std::time_t long_ago() {
    std::tm when{};
    when.tm_year = 2001 - 1900;
    // Months count from 0 and years from 1900, so these fields give 2001/02/03 04:05, the text
    // expected in the log.
    when.tm_mon = 1;
    when.tm_mday = 3;
    when.tm_hour = 4;
    when.tm_min = 5;
    // A negative value lets mktime work out whether daylight saving time applies, so the hour
    // stays 4 in local time.
    when.tm_isdst = -1;
    return std::mktime(&when);
}

void set_mtime(const std::string &path, std::time_t when) {
    // Sets the access and the modification time alike; the tests read back only the latter.
    utimbuf times{when, when};
    ASSERT_EQ(utime(path.c_str(), &times), 0) << path;
}

std::time_t mtime(const std::string &path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mtime;
}

std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    // A newline at the end adds no empty line: "a\nb\n" gives two lines, so the count equals the
    // number of files logged.
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(SiteCommitTest, AnUnchangedSaveKeepsEveryFileAndItsDate) {
    SiteBuilder site("commit_same", 3);
    // The main page takes the plain name, so page 2 becomes "site.htm" while pages 1 and 3 keep
    // their numbers.
    site.set_window("main_page", SiteBuilder::integer(2));
    run(site, 3);
    const char *pages[] = {"site_001.htm", "site.htm", "site_003.htm"};
    // The files are dated back between the runs. Two runs within one second could otherwise leave
    // equal dates even if a file was rewritten.
    for (const char *page : pages)
        set_mtime(out(page), long_ago());
    test_page_texts()[3] = "<html><body>page 3, changed</body></html>";
    run(site, 3);
    EXPECT_EQ(mtime(out("site_001.htm")), long_ago());
    EXPECT_EQ(mtime(out("site.htm")), long_ago());
    EXPECT_NE(mtime(out("site_003.htm")), long_ago());
    EXPECT_EQ(read_text_file(out("site_003.htm")), test_page_texts()[3]);

    std::vector<std::string> log = lines_of(read_text_file(out("site.txt")));
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "2001/02/03 04:05 site.htm") << "the main page comes first";
    EXPECT_EQ(log[1], "2001/02/03 04:05 site_001.htm");
    // The date text already ends in a space, so the file name follows directly.
    EXPECT_EQ(log[2], site_log_date(mtime(out("site_003.htm"))) + "site_003.htm");
    // The date fills positions 0 to 9 and the time 11 to 15. Searching from 11 skips the space
    // between them and finds the one before the name at 16.
    for (const std::string &line : log)
        EXPECT_EQ(line.find(' ', 11), 16u) << line;
}

TEST_F(SiteCommitTest, ARunWithoutPagesWritesAnEmptyLogNamedOnlyByItsSuffix) {
    SiteBuilder site("commit_empty");
    ASSERT_EQ(start(site), 0u);
    // The site name is handed over with each saved page. With none saved, it is still empty and
    // the log is called just ".txt".
    ASSERT_EQ(End_HTML(), 0u);
    EXPECT_TRUE(file_exists(out(".txt")));
    EXPECT_EQ(read_text_file(out(".txt")), "");
    EXPECT_FALSE(file_exists(out("_g.css")));
}

TEST_F(SiteCommitTest, AFailedReplaceKeepsTheOldPageAndAnswers6) {
    SiteBuilder site("commit_fail", 2);
    // A folder in the page's place cannot be replaced by a file.
    std::filesystem::create_directories(out("site_002.htm/kept"));
    ASSERT_EQ(start(site), 0u);
    EXPECT_EQ(save(site, 1), 0u);
    EXPECT_EQ(save(site, 2), 6u);
    EXPECT_TRUE(std::filesystem::is_directory(out("site_002.htm/kept")));
    // The temporary file must not stay behind after the failed replacement.
    EXPECT_FALSE(file_exists(out("tmp.htm")));
    End_HTML();
    EXPECT_EQ(read_text_file(out("site.txt")).find("site_002.htm"), std::string::npos)
        << "a page not written is not logged";
}

TEST_F(SiteCommitTest, APageThatCannotBeWrittenAnswers6) {
    SiteBuilder site("commit_unwritable");
    // Starting succeeds even though the folder does not exist; the error comes up when the first
    // page is saved.
    ASSERT_EQ(Start_HTML(site.window(), site.site(), out("missing/folder").c_str(), ""), 0u);
    EXPECT_EQ(save(site, 1), 6u);
}

TEST_F(SiteCommitTest, SiteTextFilesAreFramedAndCommitted) {
    SiteBuilder site("commit_text", 2);
    ASSERT_EQ(start(site), 0u);
    ASSERT_EQ(save(site, 2), 0u);
    // The carriage return comes out as a space, so "a{}\r\nb{}" is written as "a{} \nb{}" between
    // the two framing comments.
    EXPECT_EQ(WriteSiteTextFile("Document Style", "a{}\r\nb{}", "_g.css"), "site_g.css");
    EXPECT_EQ(
        read_text_file(out("site_g.css")),
        "/*--- Kolbrecht Tessary Document Style ---*/\n\na{} \nb{}\n\n/*--- EndOfFile ---*/\n");
    // This suffix gives a name with the number of the page just saved, 2, and the text is written
    // without a frame, unlike the style sheet above.
    EXPECT_EQ(WriteSiteTextFile("RSS News Feed", "<rss/>", ".xml"), "site_002.xml");
    EXPECT_EQ(read_text_file(out("site_002.xml")), "<rss/>");
    EXPECT_FALSE(file_exists(out("tmp.tmp")));
}

TEST_F(SiteCommitTest, LinkedFilesAreCopiedOnceAndNeverOverwritten) {
    SiteBuilder site("commit_copy");
    // Pictures and other linked files go to separate folders. The calls below pass MEDIA_UNKNOWN,
    // so the folder is not chosen by the caller.
    site.set_window("htm_dir_img", SiteBuilder::chars("images"));
    site.set_window("htm_dir_lnk", SiteBuilder::chars("media"));
    std::ofstream(data.file("It's.PNG")) << "picture";
    std::ofstream(data.file("song.mp3")) << "sound";
    std::ofstream(data.file("other.png")) << "new";
    std::filesystem::create_directories(out("images"));
    // Already in place before the run, with other contents than its source, so an overwrite would
    // show.
    std::ofstream(out("images/other.png")) << "old";
    ASSERT_EQ(start(site), 0u);

    // The name is made fit for the site: lower case, and an underscore for the apostrophe.
    EXPECT_EQ(CopyFileToSite(data.file("It's.PNG"), MEDIA_UNKNOWN), "images/it_s.png");
    EXPECT_EQ(read_text_file(out("images/it_s.png")), "picture");
    EXPECT_EQ(CopyFileToSite("song.mp3", MEDIA_UNKNOWN), "media/song.mp3")
        << "found in the data folder";
    EXPECT_EQ(CopyFileToSite(data.file("other.png"), MEDIA_UNKNOWN), "images/other.png");
    EXPECT_EQ(read_text_file(out("images/other.png")), "old");

    // With the copy gone, a second request still answers the same name but does not make the file
    // again, so the run remembers what it has copied.
    std::filesystem::remove(out("images/it_s.png"));
    EXPECT_EQ(CopyFileToSite(data.file("It's.PNG"), MEDIA_UNKNOWN), "images/it_s.png");
    EXPECT_FALSE(file_exists(out("images/it_s.png"))) << "one source is copied once per run";
    // A source that does not exist and an empty name both answer an empty string.
    EXPECT_EQ(CopyFileToSite(data.file("none.png"), MEDIA_UNKNOWN), "");
    EXPECT_EQ(CopyFileToSite("", MEDIA_UNKNOWN), "");
    EXPECT_EQ(CopyFileToSite(data.file("It's.PNG"), MEDIA_UNKNOWN), "images/it_s.png");
    ASSERT_EQ(save(site, 1), 0u);
    End_HTML();
    std::string log = read_text_file(out("site.txt"));
    // The space and the newline around the name make it match a whole log entry, not part of a
    // longer path.
    EXPECT_NE(log.find(" images/it_s.png\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" media/song.mp3\n"), std::string::npos) << log;
}

TEST_F(SiteCommitTest, UsedScriptLibraryFilesAreTakenWhole) {
    SiteBuilder site("commit_scripts");
    std::filesystem::create_directories(data.file("Notes"));
    std::string big(40000, 'x');
    // The marker at the very end shows that a long file arrives complete, not cut off at some
    // buffer size.
    big += "END";
    std::ofstream(data.file("Notes/big.js")) << big;
    std::ofstream(data.file("Notes/unused.js")) << "unused();";
    std::ofstream(data.file("Notes/readme.txt")) << "not a script";
    ASSERT_EQ(start(site), 0u);
    // Two entries for three files: the text file is not taken for a script.
    ASSERT_EQ(save_state().script_library.size(), 2u);
    // Entries are keyed by file name without the extension. The start fills the list, so the mark
    // must come after it and before the end of the run.
    save_state().script_library["big"] = true;
    ASSERT_EQ(save(site, 1), 0u);
    ASSERT_EQ(End_HTML(), 0u);
    std::string external = read_text_file(out("site_e.js"));
    EXPECT_NE(external.find(big + "\n"), std::string::npos);
    // Scripts that are listed but not marked as used stay out of the combined file.
    EXPECT_EQ(external.find("unused"), std::string::npos);
}

} // namespace
