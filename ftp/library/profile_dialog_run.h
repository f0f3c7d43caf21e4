// Runs the connection profile dialog for FTP_InitDlg: the values handed in form a new profile.
#pragma once

#include "profile_store.h"

#include <cstdint>

struct ProfileDialogSetup {
    FtpProfile given; // the profile to select (name) and the values of a new profile
    bool show_firewall = true;
};

// True when the dialog ended with OK; the chosen profile (Name empty for an unnamed one).
bool run_profile_dialog(std::uint32_t parent, const ProfileDialogSetup &setup, FtpProfile &chosen);
