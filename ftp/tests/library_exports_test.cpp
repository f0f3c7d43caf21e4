#include "library_fixture.h"

#include "dialog_layout.h"
#include "ftp_dialog_ids.h"
#include "profile_dialog.h"
#include "zarnftp/zarn_ftp.h"

#include "platform/gui/window_handles.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <map>

TEST(ExportTable, EveryOrdinalNamesItsExport) {
    std::uint32_t count = 0;
    const OrdinalExport *table = zarnFtp_ordinal_table(&count);
    std::map<std::uint32_t, std::string> names;
    for (std::uint32_t i = 0; i < count; ++i) {
        names[table[i].ordinal] = table[i].name;
        EXPECT_NE(table[i].function, nullptr) << table[i].name;
        if (i > 0) {
            EXPECT_LT(table[i - 1].ordinal, table[i].ordinal);
        }
    }
    std::map<std::uint32_t, std::string> expected = {
        {700, "FTP_Connect"},
        {701, "FTP_Open"},
        {702, "FTP_Close"},
        {703, "FTP_List"},
        {704, "FTP_ChangeDir"},
        {705, "FTP_MakeDir"},
        {706, "FTP_RemoveDir"},
        {707, "FTP_RemoveFile"},
        {708, "FTP_GetFile"},
        {709, "FTP_PutFile"},
        {710, "FTP_Rename"},
        {711, "FTP_SendFile"},
        {712, "FTP_ReceiveFile"},
        {801, "FTP_ApplDlg"},
        {802, "FTP_ProfDlg"},
        {803, "FTP_InitDlg"},
        {804, "FTP_ApplDlg2"},
        {810, "IsInternetConnected"},
        {811, "InternetConnectDialog"},
        {812, "InternetDisconnect"},
        {813, "InternetAutoDisconnect"},
    };
    EXPECT_EQ(names, expected);
    EXPECT_EQ(table[0].function, reinterpret_cast<void *>(&FTP_Connect));
    EXPECT_EQ(ftp_library().PlatformCode, 8);
}

TEST(ConnectionFunctions, LinuxNeverDialsOrHangsUp) {
    std::int32_t dial_up = 7;
    IsInternetConnected(&dial_up);
    EXPECT_EQ(dial_up, 0);
    std::int32_t handle = -1;
    EXPECT_EQ(InternetConnectDialog(0, nullptr, &handle), 1);
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(InternetDisconnect(handle), 0);
    EXPECT_EQ(InternetAutoDisconnect(), 0);
}

// A listed name holding a backslash could stand for a path on the user's side: the listing skips
// it and reports it, while a folder the caller names is used as the server spells it.
TEST_F(LibraryTest, ListedNamesWithBackslashesAreSkippedAndServerFoldersKeepThem) {
    ::mkdir(server.root.c_str(), 0755);
    ::mkdir((server.root + "/a\\b").c_str(), 0755);
    ::mkdir((server.root + "/plain").c_str(), 0755);
    write_file(server.root + "/a\\b/inner.txt", "x");
    start_server();
    ASSERT_EQ(connect(), ftp_result::ok);
    std::vector<char> folders(16384), files(32767);
    EXPECT_EQ(FTP_List("subname", folders.data(), 16384, files.data(), 32767),
              ftp_result::bad_file_name);
    EXPECT_STREQ(folders.data(), "plain\r\n");
    EXPECT_STREQ(files.data(), "");
    char folder[256];
    ASSERT_EQ(FTP_ChangeDir("a\\b", folder, sizeof folder), ftp_result::ok);
    EXPECT_STREQ(folder, "/a\\b");
}

namespace {

class ProfileDialogExport : public testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_CONFIG_HOME", config.path().string().c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", config.path().string().c_str(), 1);
        parent.resize(200, 100);
        parent.show();
    }
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_CONFIG_DIRS");
    }
    TempFolder config;
    QWidget parent;
};

} // namespace

TEST_F(ProfileDialogExport, ChosenProfileIsStoredAndHandedBack) {
    char name[256] = "", host[256] = "given.example", user[256] = "ann", password[256] = "pw";
    char local[256] = "", remote[256] = "/www", address[256] = "", page[256] = "";
    char type[256] = "none", fw_host[256] = "", fw_user[256] = "", fw_password[256] = "";
    std::uint16_t port = 2121, timeout = 90, fw_port = 21;
    std::int32_t passive = 1;
    int pages = 0;
    QString title;
    when_modal([&](QWidget *modal) {
        auto *dialog = dynamic_cast<CFtpProfileDlg *>(modal);
        ASSERT_NE(dialog, nullptr);
        pages = dialog->sheet()->count();
        title = dialog->windowTitle();
        dialog->profile_combo()->setEditText("Mine");
        dialog->accept();
    });
    EXPECT_EQ(FTP_InitDlg(handle_for_widget(&parent), name, host, user, password, local, remote,
                          &port, &timeout, address, page, type, fw_host, &fw_port, fw_user,
                          fw_password, &passive),
              1);
    EXPECT_EQ(pages, 4);
    EXPECT_EQ(title, "Connection Profile");
    EXPECT_STREQ(name, "Mine");
    EXPECT_STREQ(host, "given.example");
    EXPECT_STREQ(user, "ann");
    // A new profile keeps the technical settings it starts from, not the caller's.
    EXPECT_EQ(port, 21);
    EXPECT_EQ(timeout, 60);
    CFtpProfileFile file;
    FtpProfile stored;
    ASSERT_EQ(file.ReadFtpProfile("mine", stored), 1);
    EXPECT_EQ(stored.host, "given.example");
    EXPECT_EQ(stored.password, "pw");

    // The shorter export shows no firewall page; Cancel writes nothing.
    std::strcpy(host, "untouched");
    when_modal([&](QWidget *modal) {
        auto *dialog = dynamic_cast<CFtpProfileDlg *>(modal);
        ASSERT_NE(dialog, nullptr);
        pages = dialog->sheet()->count();
        dialog->reject();
    });
    EXPECT_EQ(FTP_ProfDlg(handle_for_widget(&parent), name, host, user, password, local, remote,
                          &port, &timeout, address, page),
              0);
    EXPECT_EQ(pages, 3);
    EXPECT_STREQ(host, "untouched");
}
