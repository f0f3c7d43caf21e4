// The media browser bar, the application profile and the registry, the wait cursor, the
// user's special folders, the drives and the automatic-update settings, as scripts ask for
// them. The arguments arrive last script argument first.
#pragma once

#include <string>

struct Symbol;

// A registry path "key\...\value": the key part and the value name after the last
// backslash; false when there is no backslash.
bool SplitRegistryPath(const std::string &path, std::string &key, std::string &value);

Symbol *bi_MeroExplorer(Symbol *command, Symbol *window);

Symbol *bi_meroSetRegKey(Symbol *product, Symbol *company);
Symbol *bi_meroUnsetRegKey();
Symbol *bi_meroSetRegVal(Symbol *value, Symbol *entry, Symbol *section);
Symbol *bi_meroGetRegVal(Symbol *fallback, Symbol *entry, Symbol *section);
Symbol *bi_meroReadRegistryString(Symbol *path, Symbol *root);

Symbol *bi_wait_cursor(Symbol *flag);
// The folder the system's own shared libraries are loaded from.
Symbol *bi_meroGetSystemFolder();
Symbol *bi_meroGetFavoritesFolder();
Symbol *bi_meroGetDrives();
Symbol *bi_meroGetDriveList(Symbol *format);
Symbol *bi_meroGetMyPicturePath();
Symbol *bi_meroGetMyMusicPath();
Symbol *bi_meroGetMyDocumentsPath();
Symbol *bi_meroGetAppDataPath();
Symbol *bi_meroGetCommonAppDataPath();
Symbol *bi_meroGetBrowserFavPath();

Symbol *bi_w_autoupdate(Symbol *value, Symbol *command);
