/*
 * Checks where the special folders lie, what the trash lists and how trash descriptions are
 * parsed. The fixture tests write files and descriptions under a home folder of their own, then
 * ask the shell by folder constant, by item id and by path, and expect the answers to agree.
 * Deleting goes through the file operation with a monitor that needs no user. The parser is also
 * fed texts directly, which reaches broken escapes and section mix-ups without any files.
 */
#include "platform/shell/tests/shell_fixture.h"

#include "platform/shell/file_operation.h"
#include "platform/shell/special_folders.h"
#include "platform/shell/trash.h"

#include <filesystem>
#include <set>
#include <string>

namespace {

// Stands in for the user: lets the work go on, agrees to deletions, refuses overwriting, and
// strings the error messages together so a failed assertion can print them.
class QuietMonitor : public FileOperationMonitor {
public:
    void Begin(const FileOperationRequest &, std::int64_t, int) override {}
    bool Progress(const std::string &, std::int64_t) override { return true; }
    int AskOverwrite(const std::string &, const std::string &) override { return OVERWRITE_NO; }
    bool ConfirmDelete(const std::vector<std::string> &, bool) override { return true; }
    void Error(const std::string &, const std::string &message) override { errors += message; }
    void End() override {}
    std::string errors;
};

} // namespace

class SpecialFolders : public ShellHome {
protected:
    // Lists the trash by the route a window would take: location, binding, enumeration, display
    // names. The result is a set because the folder is read in no fixed order; two entries shown
    // under one name would count once.
    std::set<std::string> trash_names() {
        auto desktop = ShellDesktopFolder();
        ItemIdList trash;
        std::shared_ptr<ShellFolder> folder;
        EXPECT_EQ(SpecialFolderLocation(CSIDL_BITBUCKET, trash), S_OK);
        EXPECT_EQ(desktop->BindToObject(trash, folder), S_OK);
        std::vector<ItemIdList> ids;
        folder->EnumObjects(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, ids);
        std::set<std::string> names;
        for (const ItemIdList &id : ids) {
            QString name, where;
            folder->GetDisplayNameOf(id, SHGDN_NORMAL, name);
            folder->GetDisplayNameOf(id, SHGDN_FORPARSING, where);
            // The listing can include trashes on other drives, so entries outside the test's home
            // are dropped. The slash in the prefix keeps a home of /tmp/h1 from matching /tmp/h10.
            if (where.toStdString().compare(0, home().size() + 1, home() + "/") == 0)
                names.insert(name.toStdString());
        }
        return names;
    }
};

TEST_F(SpecialFolders, UserFoldersComeFromTheUserDirectories) {
    write(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
    make_folder("Docs");
    std::string folder;
    ASSERT_EQ(SpecialFolderPath(CSIDL_PERSONAL, folder), S_OK);
    // The file names the folder through $HOME, so this also shows that the variable is expanded.
    EXPECT_EQ(folder, path("Docs"));
    ItemIdList documents;
    ASSERT_EQ(SpecialFolderLocation(CSIDL_PERSONAL, documents), S_OK);
    QString parsing;
    ASSERT_EQ(ShellDesktopFolder()->GetDisplayNameOf(documents, SHGDN_FORPARSING, parsing), S_OK);
    EXPECT_EQ(parsing.toStdString(), path("Docs"));
    // The desktop folder is the home until there is a Desktop folder.
    ASSERT_EQ(SpecialFolderPath(CSIDL_DESKTOPDIRECTORY, folder), S_OK);
    EXPECT_EQ(folder, home());
    make_folder("Desktop");
    ASSERT_EQ(SpecialFolderPath(CSIDL_DESKTOPDIRECTORY, folder), S_OK);
    EXPECT_EQ(folder, path("Desktop"));
    ASSERT_EQ(SpecialFolderPath(CSIDL_APPDATA, folder), S_OK);
    EXPECT_EQ(folder, path(".local/share"));
    ItemIdList app_data;
    ASSERT_EQ(SpecialFolderLocation(CSIDL_APPDATA, app_data), S_OK);
    EXPECT_EQ(app_data, parse(path(".local/share")));
}

TEST_F(SpecialFolders, PrintersAndControlPanelDoNotExist) {
    ItemIdList id;
    std::string folder;
    for (int csidl : {CSIDL_PRINTERS, CSIDL_CONTROLS, CSIDL_INTERNET}) {
        EXPECT_EQ(SpecialFolderLocation(csidl, id), E_FAIL) << csidl;
        EXPECT_EQ(SpecialFolderPath(csidl, folder), E_FAIL) << csidl;
    }
    EXPECT_EQ(SpecialFolderPath(CSIDL_DRIVES, folder), E_FAIL);
    ASSERT_EQ(SpecialFolderLocation(CSIDL_DESKTOP, id), S_OK);
    // The desktop is the root of the item ids: its list is empty on success, so an empty id alone
    // is no sign of failure.
    EXPECT_TRUE(id.empty());
}

TEST_F(SpecialFolders, ADeleteThatCanBeUndoneGoesToTheTrash) {
    write("T/a b.jpg", "picture");
    FileOperationRequest request;
    request.function = FO_DELETE;
    request.from = {path("T/a b.jpg")};
    // FOF_ALLOWUNDO is what asks for the trash; FOF_NOCONFIRMATION asks for no question first.
    request.flags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION;
    QuietMonitor monitor;
    ASSERT_EQ(ShellFileOperation(request, monitor), 0) << monitor.errors;
    EXPECT_FALSE(std::filesystem::exists(path("T/a b.jpg")));
    EXPECT_EQ(trash_names(), (std::set<std::string>{"a b.jpg"}));
    const std::vector<TrashEntry> entries = home_trash();
    ASSERT_EQ(entries.size(), 1u);
    // The blank in the name must survive the way through the description and its percent-decoding.
    EXPECT_EQ(entries[0].originalPath, path("T/a b.jpg"));
    EXPECT_TRUE(entries[0].deletionDate.isValid());
    EXPECT_TRUE(IsInTrash(entries[0].path));
}

TEST_F(SpecialFolders, BrokenDescriptionsListByFileName) {
    const std::string trash = ".local/share/Trash/";
    write(trash + "files/relative.jpg");
    write(trash + "info/relative.jpg.trashinfo", "[Trash Info]\nPath=pics/other.jpg\n");
    write(trash + "files/nosection.jpg");
    write(trash + "info/nosection.jpg.trashinfo", "Path=/home/u/other.jpg\n");
    write(trash + "files/junk.jpg");
    // The path here is well formed, but 36 bytes of text plus 65536 of filler exceed the 64 KB
    // limit, so the whole description is ignored.
    write(trash + "info/junk.jpg.trashinfo",
          "[Trash Info]\nPath=/home/u/other.jpg\n" + std::string(64 * 1024, '\x9c'));
    write(trash + "files/undescribed.jpg");
    write(trash + "files/renamed.2.jpg");
    // Carriage returns are dropped, %20 becomes a blank, and the last part of the path,
    // renamed.jpg, is shown in place of the stored name renamed.2.jpg.
    write(trash + "info/renamed.2.jpg.trashinfo",
          "[Trash Info]\r\nPath=/home/u/My%20Pictures/renamed.jpg\r\n"
          "DeletionDate=2024-02-03T04:05:06\r\n");
    EXPECT_EQ(trash_names(), (std::set<std::string>{"relative.jpg", "nosection.jpg", "junk.jpg",
                                                    "undescribed.jpg", "renamed.jpg"}));
}

TEST(TrashInfo, ReadsPathAndDateOfItsSectionOnly) {
    struct Case {
        const char *text;
        bool section;
        const char *path;
    };
    // A found section and a usable path are separate results: a relative path, a bad or cut-off
    // escape, or a path in another section still gives true with an empty path.
    const Case cases[] = {
        {"[Trash Info]\nPath=/a/b%20c.jpg\nDeletionDate=2024-01-02T03:04:05\n", true, "/a/b c.jpg"},
        {"[Trash Info]\nPath=/a/%zz.jpg\n", true, ""},
        {"[Trash Info]\nPath=/a/%00.jpg\n", true, ""},
        {"[Trash Info]\nPath=/a/\x01", true, "/a/\x01"},
        {"[Trash Info]\nPath=/a/%4", true, ""},
        {"[Trash Info]\nPath=relative.jpg\n", true, ""},
        {"[Other]\nPath=/x\n[Trash Info]\nDeletionDate=2024-01-02T03:04:05", true, ""},
        {"[Trash Info]\n[Other]\nPath=/x\n", true, ""},
        {"Path=/x\n", false, ""},
        {"", false, ""},
    };
    for (const Case &c : cases) {
        TrashInfo info;
        EXPECT_EQ(ParseTrashInfo(c.text, info), c.section) << c.text;
        EXPECT_EQ(info.originalPath, c.path) << c.text;
    }
    // A NUL in the text itself ends no path early: the path is refused.
    const std::string raw_nul("[Trash Info]\nPath=/a\0b\n", 23);
    TrashInfo with_nul;
    // The explicit length of 23 carries the text past its NUL; a plain literal would end after
    // "/a" and give a valid path.
    EXPECT_TRUE(ParseTrashInfo(raw_nul, with_nul));
    EXPECT_EQ(with_nul.originalPath, "");
    TrashInfo info;
    ParseTrashInfo(cases[0].text, info);
    // The text has no time zone, so it is read as local time, as this constructor does.
    EXPECT_EQ(info.deletionDate, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
}
