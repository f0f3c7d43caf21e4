// The ordinals the callers bind; they are fixed.
#include "zarnftp/zarn_ftp.h"

#include <iterator>

namespace {

// Name and address come from the one token, so they cannot drift apart.
#define FTP_EXPORT(ordinal, fn)                                                                    \
    { ordinal, #fn, reinterpret_cast<void *>(&fn) }

// Kept in ascending ordinal order, as the header promises. The numbers have gaps (712 to 801, 804
// to 810), so an index is not an ordinal.
const OrdinalExport ftp_exports[] = {
    FTP_EXPORT(700, FTP_Connect),
    FTP_EXPORT(701, FTP_Open),
    FTP_EXPORT(702, FTP_Close),
    FTP_EXPORT(703, FTP_List),
    FTP_EXPORT(704, FTP_ChangeDir),
    FTP_EXPORT(705, FTP_MakeDir),
    FTP_EXPORT(706, FTP_RemoveDir),
    FTP_EXPORT(707, FTP_RemoveFile),
    FTP_EXPORT(708, FTP_GetFile),
    FTP_EXPORT(709, FTP_PutFile),
    FTP_EXPORT(710, FTP_Rename),
    FTP_EXPORT(711, FTP_SendFile),
    FTP_EXPORT(712, FTP_ReceiveFile),
    FTP_EXPORT(801, FTP_ApplDlg),
    FTP_EXPORT(802, FTP_ProfDlg),
    FTP_EXPORT(803, FTP_InitDlg),
    FTP_EXPORT(804, FTP_ApplDlg2),
    FTP_EXPORT(810, IsInternetConnected),
    FTP_EXPORT(811, InternetConnectDialog),
    FTP_EXPORT(812, InternetDisconnect),
    FTP_EXPORT(813, InternetAutoDisconnect),
};

#undef FTP_EXPORT

} // namespace

// The table is static and stays the library's; callers must not free it. A null count is allowed.
extern "C" const OrdinalExport *zarnFtp_ordinal_table(std::uint32_t *count) {
    if (count) *count = static_cast<std::uint32_t>(std::size(ftp_exports));
    return ftp_exports;
}
