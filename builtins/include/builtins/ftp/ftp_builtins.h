// The FTP built-ins: one connection at a time through the FTP library, its client dialog and
// its profile dialog. Natives take their arguments last script argument first.
#pragma once

struct Symbol;

Symbol *bi_ftp_open(Symbol *options, Symbol *user, Symbol *host, Symbol *window);
Symbol *bi_ftp_close();
Symbol *bi_ftp_change_dir(Symbol *variable, Symbol *path);
Symbol *bi_ftp_list(Symbol *files, Symbol *folders, Symbol *line_template);
Symbol *bi_ftp_make_dir(Symbol *folder);
Symbol *bi_ftp_remove_dir(Symbol *folder);
Symbol *bi_ftp_remove_file(Symbol *file);
Symbol *bi_ftp_get(Symbol *local_file, Symbol *remote_file);
Symbol *bi_ftp_put(Symbol *remote_file, Symbol *local_file);
Symbol *bi_ftp_rename(Symbol *new_name, Symbol *old_name);
Symbol *bi_ftp_dialog(Symbol *window);
Symbol *bi_ftp_profile(Symbol *profile, Symbol *window);
