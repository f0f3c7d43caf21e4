// The application profile and the registry in a fixture configuration folder, the drives,
// the special folders, the update settings and the media browser bar.
#include "builtins_test_support.h"

#include "builtins/profile/drive_list.h"
#include "builtins/profile/profile_builtins.h"

#include "app/mdi_frame.h"
#include "app/merownd_app.h"
#include "app/windows/cpr_win.h"
#include "platform/base/registry.h"
#include "platform/gui/input_state.h"
#include "testing/temp_folder.h"

#include <QStorageInfo>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Runs the profile built-ins against a registry kept in a temporary configuration folder. The
// folder and the application object are shared by the whole suite, so an entry written by one test
// is still there for the next, and a changed registry key must be put back.
class ProfileBuiltins : public BuiltinsTest {
protected:
    // The environment variable is set before the first registry call of the suite, so that the
    // entries land in the temporary folder and not in the user's own configuration. The two keys
    // then form the path below Software under which the profile entries are looked up.
    static void SetUpTestSuite() {
        BuiltinsTest::SetUpTestSuite();
        config_ = std::make_unique<testing_support::TempFolder>("profile_builtins");
        setenv("XDG_CONFIG_HOME", config_->path().c_str(), 1);
        app_ = &TestApplicationObject();
        app_->SetRegistryKeys("Kolbrecht", "Tessary");
    }
    // The folder object goes last, after the registry setting and the environment variable that
    // refer to it have been reset, so neither points to a folder that is gone.
    static void TearDownTestSuite() {
        platform_set_registry_folder("");
        unsetenv("XDG_CONFIG_HOME");
        config_.reset();
    }
    // The answer passes through the variable pb_r, so logical answers are compared as the words
    // yes, no and unknown too.
    std::string answer(const std::string &call) {
        script("pb_r = " + call);
        return text_of("pb_r");
    }

    // Static because the suite's setup and teardown are static. The folder is owned here and
    // released in the teardown, while the application pointer is borrowed and never deleted.
    static std::unique_ptr<testing_support::TempFolder> config_;
    static CMerowndApp *app_;
};
std::unique_ptr<testing_support::TempFolder> ProfileBuiltins::config_;
CMerowndApp *ProfileBuiltins::app_ = nullptr;

TEST_F(ProfileBuiltins, ProfileEntriesKeepTheirType) {
    EXPECT_EQ(answer("meroSetRegVal \"Options\", \"count\", 12"), "yes");
    EXPECT_EQ(answer("meroSetRegVal \"Options\", \"title\", \"My site\""), "yes");
    // Read back past the built-ins, to show that the integer was stored as a number and that the
    // section became a key below the profile's path.
    std::uint32_t count = 0;
    EXPECT_TRUE(registry_read_dword(RegistryRoot::current_user,
                                    "Software\\Kolbrecht\\Tessary\\Options", "count", count));
    EXPECT_EQ(count, 12u);
    // The third argument is both the fallback and the type asked for. An integer fallback of 7 for
    // the text entry "title" gives 7, because no number is stored there, and an absent entry gives
    // its fallback as well.
    script("pb_count = meroGetRegVal \"Options\", \"count\", 0\n"
           "pb_title = meroGetRegVal \"Options\", \"title\", \"none\"\n"
           "pb_title_as_number = meroGetRegVal \"Options\", \"title\", 7\n"
           "pb_absent = meroGetRegVal \"Options\", \"absent\", \"fallback\"");
    EXPECT_EQ(int_of("pb_count"), 12);
    EXPECT_EQ(text_of("pb_title"), "My site");
    EXPECT_EQ(int_of("pb_title_as_number"), 7);
    EXPECT_EQ(text_of("pb_absent"), "fallback");
    // A wrong type gives unknown: a section or an entry name that is not text, or a value that is
    // neither integer nor text.
    EXPECT_EQ(answer("meroSetRegVal 3, \"count\", 1"), "unknown");
    EXPECT_EQ(answer("meroSetRegVal \"Options\", \"count\", 1.5"), "unknown");
    EXPECT_EQ(answer("meroGetRegVal \"Options\", 4, 1"), "unknown");
}

// The arguments have the right types, so the answer is not unknown. The store refuses the write,
// and the script has to learn of it by a no.
TEST_F(ProfileBuiltins, AFailedWriteAnswersNo) {
    // A key name the store cannot hold.
    EXPECT_EQ(answer("meroSetRegVal \"bad]section\", \"count\", 12"), "no");
}

// After the call, new entries go under the other pair of keys, as the direct read shows. Unsetting
// brings back the first pair, which later tests rely on because they share the application object.
TEST_F(ProfileBuiltins, SetRegKeyMovesTheProfileUntilUnset) {
    EXPECT_EQ(answer("meroSetRegKey \"Other\", \"Tool\""), "yes");
    EXPECT_EQ(app_->registry_key, "Other");
    EXPECT_EQ(app_->profile_name, "Tool");
    EXPECT_EQ(answer("meroSetRegVal \"S\", \"e\", 5"), "yes");
    std::uint32_t e = 0;
    EXPECT_TRUE(
        registry_read_dword(RegistryRoot::current_user, "Software\\Other\\Tool\\S", "e", e));
    EXPECT_EQ(answer("meroUnsetRegKey"), "yes");
    EXPECT_EQ(app_->registry_key, "Kolbrecht");
    EXPECT_EQ(app_->profile_name, "Tessary");
    EXPECT_EQ(answer("meroSetRegKey 1, \"Tool\""), "unknown");
}

TEST_F(ProfileBuiltins, ReadRegistryStringWalksTheKeyPath) {
    // The same key and value name are written to both roots with different texts, so the answer
    // shows which root was read: 1 is the current user, 2 the local machine.
    ASSERT_TRUE(registry_write_string(RegistryRoot::current_user, "A\\B", "v", "the value"));
    ASSERT_TRUE(registry_write_string(RegistryRoot::local_machine, "A\\B", "v", "machine"));
    // The last part of the path is the value name and what stands before it is the key, so "A\B\v"
    // reads the value v of the key A\B. A path without a key, a missing key or value and an
    // undefined root number answer no; an argument of the wrong type answers unknown.
    struct Case {
        std::string call, answer;
    } cases[] = {
        {"meroReadRegistryString 1, \"A\\B\\v\"", "the value"},
        {"meroReadRegistryString 2, \"A\\B\\v\"", "machine"},
        {"meroReadRegistryString 1, \"v\"", "no"},
        {"meroReadRegistryString 1, \"A\\C\\v\"", "no"},
        {"meroReadRegistryString 1, \"A\\B\\w\"", "no"},
        {"meroReadRegistryString 4, \"A\\B\\v\"", "no"},
        {"meroReadRegistryString \"1\", \"A\\B\\v\"", "unknown"},
        {"meroReadRegistryString 1, 5", "unknown"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(answer(c.call), c.answer) << c.call;
}

// Needs no fixture, since the functions work on a record made by hand and on plain arguments.
TEST(DriveLists, FormatsAndTypes) {
    const DriveRecord root{"/", "system", DRIVE_FIXED};
    EXPECT_EQ(ExpandDriveFormat("drive: type", root), "/: Fixed");
    EXPECT_EQ(ExpandDriveFormat("label", root), "system");
    // The words are matched by case and in full, so "Drive" and "driv" stay as they are. They need
    // no blank around them, though: "typetype" is replaced twice.
    EXPECT_EQ(ExpandDriveFormat("Drive driv typetype", root), "Drive driv FixedFixed");
    EXPECT_EQ(ExpandDriveFormat("", root), "");
    struct Case {
        const char *file_system;
        bool removable;
        // The file system decides before the removable flag does: a removable iso9660 is still a
        // CD-ROM, while a removable vfat counts as a removable drive. An unlisted or empty file
        // system is unknown.
        int type;
    } cases[] = {{"ext4", false, DRIVE_FIXED},    {"overlay", false, DRIVE_FIXED},
                 {"vfat", true, DRIVE_REMOVABLE}, {"nfs4", false, DRIVE_REMOTE},
                 {"iso9660", true, DRIVE_CDROM},  {"tmpfs", false, DRIVE_RAMDISK},
                 {"proc", false, DRIVE_UNKNOWN},  {"", false, DRIVE_UNKNOWN}};
    for (const Case &c : cases)
        EXPECT_EQ(DriveTypeOf(c.file_system, c.removable), c.type) << c.file_system;
    EXPECT_STREQ(DriveTypeName(DRIVE_REMOTE), "Remote");
    EXPECT_STREQ(DriveTypeName(DRIVE_RAMDISK), "RAM");
}

TEST_F(ProfileBuiltins, DriveListsHaveALinePerDrive) {
    // The mounts differ from machine to machine, so the expected lists are built from the same
    // source the built-ins report on. With no mounts at all the lists are empty and still agree.
    const std::vector<DriveRecord> drives = MountedDrives();
    script("pb_types = meroGetDriveList \"drive: type\"\npb_labels = meroGetDriveList \"label\"\n"
           "pb_text = meroGetDriveList \"drive\"\npb_fixed = meroGetDrives");
    std::string types, labels, fixed;
    for (const DriveRecord &d : drives) {
        types += d.root + ": " + DriveTypeName(d.type) + "\r\n";
        labels += d.label + "\r\n";
        // meroGetDrives lists just the fixed and the remote drives, so removable, CD-ROM, RAM and
        // unknown ones must not appear in its answer.
        if (d.type == DRIVE_FIXED || d.type == DRIVE_REMOTE) fixed += d.root + "\r\n";
    }
    EXPECT_EQ(text_of("pb_types"), types);
    EXPECT_EQ(text_of("pb_labels"), labels);
    EXPECT_EQ(text_of("pb_fixed"), fixed);
    // Sorted by mount path, so that the root file system, where it is mounted, comes first (a
    // machine's mounts are its own: a container may show none of them).
    EXPECT_TRUE(
        std::is_sorted(drives.begin(), drives.end(),
                       [](const DriveRecord &a, const DriveRecord &b) { return a.root < b.root; }));
    // A list answered by an earlier call is not accepted as a format, although it prints like a
    // string.
    script("pb_as_text = meroGetDriveList pb_text");
    EXPECT_EQ(text_of("pb_as_text"), "unknown");
}

TEST_F(ProfileBuiltins, UpdateInfoAndTheAskSetting) {
    // Mixed case on purpose: the folder comes back in lower case, with the application's first
    // registry key added as a subfolder.
    ASSERT_TRUE(registry_write_string(RegistryRoot::local_machine,
                                      "Software\\Microsoft\\Windows\\CurrentVersion",
                                      "CommonFilesDir", "/Opt/Common"));
    // Called directly because the answer carries its data in slots. The test frees both the
    // command it made and the symbol it got.
    Symbol *command = make_char("info");
    Symbol *info = bi_w_autoupdate(NOSYM, command);
    free_value(command);
    EXPECT_EQ(count_slots(info, "folder"), 1);
    EXPECT_EQ(count_slots(info, "name"), 1);
    EXPECT_EQ(std::string(value_text(slot_value(info, "common"))), "/opt/common/kolbrecht");
    free_value(info);
    EXPECT_EQ(answer("w_autoupdate \"ask\", \"never\""), "yes");
    std::string ask;
    // The setting is stored below the first registry key alone, beside the application's own
    // profile and not inside it.
    EXPECT_TRUE(registry_read_string(RegistryRoot::current_user,
                                     "Software\\Kolbrecht\\AutoUpdate\\Settings", "ask", ask));
    EXPECT_EQ(ask, "never");
    // Here a wrong type and an unknown command both answer no, unlike the profile calls, which
    // answer unknown to a wrong type.
    EXPECT_EQ(answer("w_autoupdate \"ask\", 3"), "no");
    EXPECT_EQ(answer("w_autoupdate \"other\", 3"), "no");
    EXPECT_EQ(answer("w_autoupdate 1, 3"), "no");
}

// The browser's favourites path is derived from the application data path and the two registry
// keys. meroGetFavoritesFolder reads a registry value instead, so it has to be asked before that
// value is written: the entry would stay for the rest of the suite.
TEST_F(ProfileBuiltins, SpecialFoldersComeFromTheDesktop) {
    script("pb_docs = meroGetMyDocumentsPath\npb_fav = meroGetBrowserFavPath\n"
           "pb_data = meroGetAppDataPath");
    EXPECT_FALSE(text_of("pb_docs").empty());
    EXPECT_EQ(text_of("pb_fav"), text_of("pb_data") + "/Kolbrecht/Tessary/Favorites/");
    EXPECT_EQ(answer("meroGetFavoritesFolder"), "unknown");
    ASSERT_TRUE(registry_write_string(
        RegistryRoot::current_user,
        "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Favorites",
        "/home/me/fav"));
    EXPECT_EQ(answer("meroGetFavoritesFolder"), "/home/me/fav");
}

// The C library is a file that a glibc system has in its library folder, so finding it proves that
// the folder is the real one. The answer has no slash at the end, and callers have to add their
// own.
TEST_F(ProfileBuiltins, TheSystemFolderHoldsTheSystemsLibraries) {
    const std::string folder = answer("meroGetSystemFolder");
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "libc.so.6")) << folder;
}

TEST_F(ProfileBuiltins, TheWaitCursorNests) {
    // The depth is counted for the whole process, so the test compares with the value it starts
    // from and not with zero.
    const int before = wait_cursor_depth();
    EXPECT_EQ(answer("wait_cursor yes"), "yes");
    EXPECT_EQ(wait_cursor_depth(), before + 1);
    EXPECT_EQ(answer("wait_cursor no"), "yes");
    EXPECT_EQ(wait_cursor_depth(), before);
    EXPECT_EQ(answer("wait_cursor 1"), "unknown");
}

TEST_F(ProfileBuiltins, TheMediaBrowserBarBeforeItExists) {
    // The frame is attached to the window record by hand, without a media browser bar. Hiding and
    // importing still answer yes, while settings and questions about the bar answer no.
    CPR_WIN *frame_window = script_window("pb_frame", WINDOW_FRAME);
    auto *frame = new CMeroMDIFrame(frame_window);
    frame_window->frame = frame;
    struct Case {
        std::string command, answer;
    } cases[] = {{"hide", "yes"},
                 {"tooltip yes", "no"},
                 {"monitor_drive no", "no"},
                 {"is_visible", "no"},
                 {"import", "yes"},
                 {"favorite", "unknown"},
                 {"tooltip  yes", "unknown"}};
    // The command text is matched exactly: "tooltip yes" is known, but with two blanks between the
    // words it answers unknown.
    for (const Case &c : cases)
        EXPECT_EQ(answer("MeroExplorer pb_frame, \"" + c.command + "\""), c.answer) << c.command;
    EXPECT_EQ(answer("MeroExplorer pb_frame, 3"), "unknown");
    // An object that belongs to no window answers unknown, whereas a window that is not a frame,
    // further down, answers no.
    Symbol *stray = fresh_object("pb_stray");
    EXPECT_EQ(answer(std::string("MeroExplorer ") + get_symbol_name(stray) + ", \"hide\""),
              "unknown");
    // The record must let go of the frame before it is deleted, or it would keep a pointer to
    // freed memory.
    frame_window->frame = nullptr;
    delete frame;
    script_window("pb_canvas", WINDOW_CANVAS);
    EXPECT_EQ(answer("MeroExplorer pb_canvas, \"hide\""), "no");
}

} // namespace
