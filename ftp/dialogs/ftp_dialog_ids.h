// Control ids of the library's dialog templates.
#pragma once

// Numbers that DialogLayout gives to controls and that GetDlgItem looks up again, so a control
// must be placed and searched for with the same constant. The ids need to be unique only within
// one dialog, since a lookup starts from that dialog's handle.
constexpr int id_ok = 1;
// Also given to the Close button of the message dialog, which rejects just as Cancel does.
constexpr int id_cancel = 2;
constexpr int id_help = 9;

constexpr int id_password_edit = 1067;
constexpr int id_password_message = 1069;
constexpr int id_message_text = 1096;
constexpr int id_about_picture = 1000;

// The profile chooser (template 167).
constexpr int id_profile_combo = 1049;
constexpr int id_delete_profile = 1013;
constexpr int id_sheet_place = 1087;
constexpr int id_chooser_line = 1139;

// Remote Access.
constexpr int id_host_caption = 1045;
constexpr int id_user_caption = 1047;
constexpr int id_password_caption = 1068;
constexpr int id_host_combo = 1050;
constexpr int id_user_combo = 1051;
// The same number as id_password_edit; the two fields sit in different dialogs, so a lookup does
// not mix them up.
constexpr int id_page_password = 1067;
// General.
constexpr int id_remote_folder = 1063;
constexpr int id_local_folder = 1064;
constexpr int id_timeout = 1070;
constexpr int id_port_combo = 1055;
// WWW Site.
constexpr int id_www_address = 1083;
constexpr int id_www_caption = 1085;
constexpr int id_www_page = 1086;
// Firewall.
constexpr int id_fw_none = 1113;
constexpr int id_fw_site = 1114;
constexpr int id_fw_logon = 1115;
constexpr int id_fw_user = 1116;
constexpr int id_fw_open = 1117;
constexpr int id_fw_passive = 1118;
constexpr int id_fw_host = 1104;
constexpr int id_fw_port = 1107;
constexpr int id_fw_username = 1109;
constexpr int id_fw_password = 1111;

// The input dialog (template 163).
constexpr int id_input_edit = 1030;
constexpr int id_input_prompt = 1031;
