// The files behind the favorites and the history, below the user's application data folder:
// Kolbrecht/Tessary/Favorites holds one ".cff" profile file a favorite (section [Favorite]),
// sub-folders as favorite folders and the toolbar order "order.cif" (section [order], keys the
// favorite files' paths relative to the favorites folder with "/"); Kolbrecht/Tessary/History
// holds Default.hst. Every byte of them may be anything: readers take what they can.
#pragma once

#include <map>
#include <string>
#include <string_view>

constexpr int FAVORITE_COMMAND_BASE = 55000;
constexpr std::size_t FAVORITE_MENU_TEXT_LIMIT = 50;

// Where the favorites live, where a new user's starter favorites come from, and the folder
// that "Path" values beginning with "." are relative to.
struct FavoritesPlaces {
    std::string folder;
    std::string starters;
    std::string programFolder;
};
// The user's places: the application data folder's and the program folder's "Favorites".
FavoritesPlaces DefaultFavoritesPlaces();
std::string HistoryFolderPath();
std::string HistoryFilePath();

// What a favorite file says. A file is a favorite when its [Favorite] section has an entry.
struct FavoriteFile {
    bool isFavorite = false;
    std::string path;
    bool hasDisplayName = false;
    std::string displayName;
    int displayInToolbar = 0; // the value's leading decimal number; "TRUE" and "yes" read 0
    bool systemItem = false;  // anything but exactly "FALSE"
};
FavoriteFile ReadFavoriteFile(const std::string &file);
// The favorite's target: a "Path" beginning with "." lies in the program folder.
std::string ResolveFavoritePath(const std::string &path, const std::string &programFolder);

// The name less a final ".cff" (with case).
std::string WithoutCffExtension(const std::string &name);
// The file name of a favorite's display name: each of \ / : ; * ? " ' < > | . , { } ( ) [ ] &
// becomes "-".
void SanitizeFavoriteName(std::string &name);
// True when the text holds none of the nine characters a folder name may not hold.
bool IsValidFolderName(std::string_view name);
extern const char *const INVALID_NAME_CHARACTERS; // the nine, as messages list them

// The toolbar order: the position of each favorite file key, "\" of old keys read as "/";
// values below 1 (or not numbers) are no position. Missing or unreadable files give none.
std::map<std::string, int> ReadToolbarOrder(const std::string &orderFile);
std::string ToolbarOrderFile(const std::string &favoritesFolder);
// The key of a favorite file: its path after the favorites folder and the slash.
std::string ToolbarOrderKey(const std::string &favoritesFolder, const std::string &file);
