// The library's string table (the "zarnftp" pack) by number, as the engine's bytes or as text
// for the toolkit; a missing string is empty.
#pragma once

#include <QString>

#include <string>

constexpr const char *ftp_pack = "zarnftp";

enum FtpStringId : int {
    string_anonymous = 68,
    string_no_host = 70,
    string_no_user = 71,
    string_error_report = 87,
    string_bad_timeout = 91,
    string_server_reply = 92,
    string_delete_profile_tip = 93,
    string_select_local_folder = 127,
    string_library_title = 130,
    string_none = 132,
    string_connection_profile = 140,
    string_connect = 141,
    string_bad_port = 162,
    string_no_profile_name = 164,
    string_get_isp_profile = 165,
    string_delete_profile = 166,
    string_default_host_label = 180,
    string_default_user_label = 181,
    string_default_password_label = 182,
};

QString ftp_qstring(int id);
std::string ftp_string(int id);
// The string with "%1" and "%2" replaced by the texts.
QString ftp_format(int id, const QString &first = {}, const QString &second = {});
