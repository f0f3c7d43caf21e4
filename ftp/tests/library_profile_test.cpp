#include "engine_fixture.h"

#include "profile_store.h"
#include "zarnftp/zarn_ftp.h"

#include "platform/base/profile_file.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

namespace {

class Profiles : public testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_CONFIG_HOME", config.path().string().c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", common.path().string().c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_CONFIG_DIRS");
    }
    std::string user_file() const { return config.path().string() + "/Kolbrecht/zarnFtp.ini"; }

    static FtpProfile profile(const std::string &name, const std::string &host = "h") {
        FtpProfile p = CFtpProfileFile::defaults();
        p.name = name;
        p.host = host;
        return p;
    }

    TempFolder config, common;
};

} // namespace

TEST_F(Profiles, FileIsTheUsersOwnAndCommonDefaultsAreCopiedIn) {
    ::mkdir((common.path().string() + "/Kolbrecht").c_str(), 0755);
    write_file(common.path().string() + "/Kolbrecht/zarnFtp.ini",
               "[Profile0]\nName=shared\nHost=s\n");
    CFtpProfileFile file;
    EXPECT_EQ(file.path(), user_file());
    struct stat info;
    ASSERT_EQ(::stat(user_file().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    FtpProfile read;
    EXPECT_EQ(file.ReadFtpProfile("SHARED", read), 1);
    EXPECT_EQ(read.host, "s");
    file.WriteFtpProfile(profile("mine"));
    ASSERT_EQ(::stat(user_file().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(Profiles, ProfileLimitIsReadOnlyWhenSensible) {
    {
        ::mkdir((config.path().string() + "/Kolbrecht").c_str(), 0700);
        write_file(user_file(), "[Defaults]\nMax.Profile=1\nMax.History=600\n");
        CFtpProfileFile file;
        EXPECT_EQ(file.profile_limit(), 31);
        EXPECT_EQ(file.history_limit(), 15);
    }
    write_file(user_file(), "[Defaults]\nMax.Profile=3\n");
    CFtpProfileFile file;
    EXPECT_EQ(file.profile_limit(), 3);
    for (const char *name : {"p0", "p1", "p2", "p3", "p4"})
        file.WriteFtpProfile(profile(name));
    // Four slots; the fifth profile replaces the slot after the one written last.
    std::string value;
    EXPECT_EQ(file.GetProfileValue(0, "Name", value), 1);
    EXPECT_EQ(value, "p4");
    EXPECT_EQ(file.GetProfileValue(3, "Name", value), 1);
    EXPECT_EQ(value, "p3");
    EXPECT_EQ(file.GetProfileValue(4, "Name", value), 0);
    EXPECT_EQ(file.GetLastProfileName(), "p4");
}

TEST_F(Profiles, NamesMatchWithoutCaseAndHostsAreRemembered) {
    CFtpProfileFile file;
    file.WriteFtpProfile(profile("Site", "a"));
    file.WriteFtpProfile(profile("SITE", "b"));
    file.WriteFtpProfile(profile("site", "a"));
    std::string value;
    EXPECT_EQ(file.GetProfileValue(0, "Name", value), 1);
    EXPECT_EQ(value, "site");
    EXPECT_EQ(file.GetProfileValue(1, "Name", value), 0);
    EXPECT_EQ(profile_get_string(file.path(), "Profile0", "Host1", "-"), "a");
    EXPECT_EQ(profile_get_string(file.path(), "Profile0", "Host2", "-"), "b");
    EXPECT_EQ(profile_get_string(file.path(), "Profile0", "Host3", "-"), "-");

    EXPECT_EQ(file.DeleteFtpProfile("SiTe"), 1);
    EXPECT_EQ(file.DeleteFtpProfile("site"), 0);
    EXPECT_EQ(file.DeleteFtpProfile(""), 0);
}

TEST_F(Profiles, MissingKeysReadAsTheirDefaults) {
    ::mkdir((config.path().string() + "/Kolbrecht").c_str(), 0700);
    write_file(user_file(), "[Profile2]\nName=bare\nHost=h\n");
    CFtpProfileFile file;
    FtpProfile read;
    ASSERT_EQ(file.ReadFtpProfile("bare", read), 1);
    EXPECT_EQ(read.port, "21");
    EXPECT_EQ(read.timeout, "60");
    EXPECT_EQ(read.fw_type, "none");
    EXPECT_EQ(read.fw_port, "21");
    EXPECT_EQ(read.fw_passive, "0");
    EXPECT_EQ(read.host_label, "Host &name or IP address:");
    EXPECT_EQ(file.ReadFtpProfile("absent", read), 0);
    EXPECT_EQ(read.port, "21");
    EXPECT_EQ(read.host, "");
}

TEST_F(Profiles, PasswordsAreNeverStoredInClear) {
    CFtpProfileFile file;
    const std::string passwords[] = {"secret", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                                     "p w\"d'x", std::string(200, '~') + "!", "\xe9t\xe9"};
    for (const std::string &password : passwords) {
        FtpProfile p = profile("pw");
        p.password = password;
        p.fw_password = password + "2";
        file.WriteFtpProfile(p);
        std::string stored = profile_get_string(file.path(), "Profile0", "Password", "");
        EXPECT_EQ(stored.size(), password.size());
        EXPECT_EQ(read_file(file.path()).find(password), std::string::npos) << password;
        FtpProfile read;
        ASSERT_EQ(file.ReadFtpProfile("pw", read), 1);
        EXPECT_EQ(read.password, password);
        EXPECT_EQ(read.fw_password, password + "2");
    }
}

TEST_F(Profiles, EveryPasswordAndValueReadsBackAsWritten) {
    CFtpProfileFile file;
    const std::string passwords[] = {" lead",
                                     "trail ",
                                     "   ",
                                     "\"quoted\"",
                                     "'single'",
                                     "\"",
                                     "\xe4\xf6\xfc\xdf",
                                     "\xe9t\xe9 \x01\t",
                                     std::string(300, 'x'),
                                     "\" mixed 'all' \xe4 ",
                                     std::string(150, ' ') + "\xff" + std::string(149, '"')};
    for (const std::string &password : passwords) {
        FtpProfile p = profile("pw", " host with blanks ");
        p.password = password;
        p.fw_password = "\xfc" + password;
        p.user = "\"user\"";
        p.remote = "'/www' ";
        file.WriteFtpProfile(p);
        // Every character of the stored text differs from the clear one in its place.
        const std::string stored = profile_get_string(file.path(), "Profile0", "Password", "");
        ASSERT_EQ(stored.size(), password.size());
        for (std::size_t i = 0; i < stored.size(); ++i)
            EXPECT_NE(stored[i], password[i]) << password << " at " << i;
        const std::string written = read_file(file.path());
        if (password.size() > 2) {
            EXPECT_EQ(written.find(password), std::string::npos) << password;
        }
        EXPECT_EQ(written.find(p.fw_password), std::string::npos) << password;
        FtpProfile read;
        ASSERT_EQ(file.ReadFtpProfile("pw", read), 1);
        EXPECT_EQ(read.password, password);
        EXPECT_EQ(read.fw_password, p.fw_password);
        EXPECT_EQ(read.host, p.host);
        EXPECT_EQ(read.user, p.user);
        EXPECT_EQ(read.remote, p.remote);
    }
}

TEST_F(Profiles, ALineEndInAnyValueRefusesTheProfileAndFilesOfTheOldFormStillRead) {
    CFtpProfileFile file;
    FtpProfile kept = profile("lines");
    kept.password = "kept";
    file.WriteFtpProfile(kept);
    const std::string before = read_file(file.path());
    for (std::string FtpProfile::*field :
         {&FtpProfile::host, &FtpProfile::password, &FtpProfile::fw_password, &FtpProfile::local})
        for (const char *end : {"\n", "\r", "\r\nInjected=1"}) {
            FtpProfile p = kept;
            p.*field = std::string("a") + end + "b";
            file.WriteFtpProfile(p);
            EXPECT_EQ(read_file(file.path()), before) << end;
        }
    FtpProfile named = kept;
    named.name = "two\nlines";
    file.WriteFtpProfile(named);
    EXPECT_EQ(read_file(file.path()), before);

    // The old writer left blanks and letters beyond ASCII as they were and wrote no quotes.
    std::string old_form = ScrambleText("pxw");
    old_form[1] = ' ';
    write_file(file.path(), "[Profile0]\nName=old\nPassword=" + old_form +
                                "\nFW Password=" + ScrambleText("secret") + "\n");
    FtpProfile read;
    ASSERT_EQ(file.ReadFtpProfile("old", read), 1);
    EXPECT_EQ(read.password, "p w");
    EXPECT_EQ(read.fw_password, "secret");
}

TEST_F(Profiles, HistoryIsARingWithoutRepeats) {
    CFtpProfileFile file;
    for (int i = 0; i <= 15; ++i)
        file.AddPathHistory("Remote History", "/folder" + std::to_string(i));
    EXPECT_EQ(file.GetDefaultInt("Remote History"), 15);
    file.AddPathHistory("Remote History", "/FOLDER3");
    EXPECT_EQ(file.GetDefaultInt("Remote History"), 15);
    file.AddPathHistory("Remote History", "/newest");
    std::string folder;
    EXPECT_EQ(file.GetPathHistory("Remote History", 0, folder), 1);
    EXPECT_EQ(folder, "/newest");
    EXPECT_EQ(file.GetDefaultInt("Remote History"), 0);
    EXPECT_EQ(file.GetPathHistory("Remote History", 16, folder), 0);
}

TEST_F(Profiles, SilentInitReadsTheLastProfileAndChecksNumbers) {
    {
        CFtpProfileFile file;
        FtpProfile p = profile("first", "one.example");
        file.WriteFtpProfile(p);
        p = profile("second", "two.example");
        p.timeout = "5";
        p.port = "32001";
        p.fw_passive = "1";
        file.WriteFtpProfile(p);
    }
    char name[256] = "", host[256] = "", user[256], password[256], local[256], remote[256];
    char address[256], page[256], type[256], fw_host[256], fw_user[256], fw_password[256];
    std::uint16_t port = 7, timeout = 7, fw_port = 7;
    std::int32_t passive = 7;
    EXPECT_EQ(FTP_InitDlg(0, name, host, user, password, local, remote, &port, &timeout, address,
                          page, type, fw_host, &fw_port, fw_user, fw_password, &passive),
              1);
    EXPECT_STREQ(name, "second");
    EXPECT_STREQ(host, "two.example");
    EXPECT_EQ(port, 7);    // out of range, not written
    EXPECT_EQ(timeout, 7); // 5 is not written
    EXPECT_EQ(fw_port, 21);
    EXPECT_EQ(passive, 1);

    {
        CFtpProfileFile file;
        FtpProfile p = profile("second", "two.example");
        p.timeout = "6";
        file.WriteFtpProfile(p);
    }
    std::strcpy(name, "second");
    EXPECT_EQ(
        FTP_ProfDlg(0, name, host, user, password, local, remote, &port, &timeout, address, page),
        1);
    EXPECT_EQ(timeout, 6);
    EXPECT_EQ(port, 21);

    std::strcpy(name, "absent");
    EXPECT_EQ(FTP_InitDlg(0, name, host, user, password, local, remote, nullptr, nullptr, address,
                          page, type, nullptr, nullptr, nullptr, nullptr, nullptr),
              0);
    EXPECT_STREQ(host, "");
    EXPECT_STREQ(type, "none");
}
