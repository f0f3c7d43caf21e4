// The per-user profile file of the FTP library: connection profiles in slots, folder
// histories as rings, and a few settings. Every operation goes to the file at once; the object
// keeps only the path and the two limits.
#pragma once

#include <cstdint>
#include <string>

// The nineteen texts of one connection profile, in the order they travel.
struct FtpProfile {
    std::string name, host, user, password, remote, local, port, timeout, www_address, www_page,
        fw_type, fw_host, fw_port, fw_user, fw_password, fw_passive, host_label, user_label,
        password_label;
};

constexpr const char *profile_file_name = "zarnFtp.ini";
constexpr const char *maker_folder = "Kolbrecht";

// Reversible, length-keeping and position-dependent, so the file holds no clear password.
std::string ScrambleText(const std::string &clear);
std::string UnscrambleText(const std::string &scrambled);

class CFtpProfileFile {
public:
    // Locates the file (user folder, else the common folders, else the program's folder) and
    // reads the limits.
    explicit CFtpProfileFile(const char *file_name = profile_file_name);

    const std::string &path() const { return path_; }
    int history_limit() const { return history_limit_; }
    int profile_limit() const { return profile_limit_; }

    // 1 and the profile when a slot has the name; 0 with the defaults otherwise.
    int ReadFtpProfile(const std::string &name, FtpProfile &profile) const;
    void WriteFtpProfile(const FtpProfile &profile);
    int DeleteFtpProfile(const std::string &name);
    int GetProfileValue(int slot, const char *key, std::string &value) const;
    std::string GetLastProfileName() const;
    int GetPathHistory(const char *section, int entry, std::string &folder) const;
    void AddPathHistory(const char *section, const std::string &folder);
    int GetDefaultInt(const char *key) const;
    void SetDefaultInt(const char *key, int value);
    // Writes go through at once, so there is nothing to flush but the path's check.
    void FlushProfileFile() const;

    // The defaults a profile missing from the file reads as.
    static FtpProfile defaults();

private:
    int find_slot(const std::string &name) const;
    std::string get(const std::string &section, const char *key, const char *fallback) const;
    bool put(const std::string &section, const char *key, const std::string &value) const;

    std::string path_;
    int history_limit_ = 15;
    int profile_limit_ = 31;
};

// Whether the path names a regular file (a link is followed).
bool is_regular_file(const std::string &path);
