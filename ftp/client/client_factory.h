// The factory FTP_ApplDlg and FTP_ApplDlg2 make their client window with.
#pragma once

#include "ftp_library.h"

#include <cstdint>

FtpClientDialog *make_client_dialog(std::uint32_t parent, const char *local_folder);
