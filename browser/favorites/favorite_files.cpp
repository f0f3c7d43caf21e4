#include "browser/favorites/favorite_files.h"

#include "platform/base/ascii_case.h"
#include "platform/base/profile_file.h"
#include "platform/base/program_folder.h"
#include "platform/shell/special_folders.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char *kFavoriteSection = "Favorite";
constexpr const char *kOrderSection = "order";
constexpr std::string_view kCff = ".cff";

std::string product_folder() {
    std::string data = app_data_folder();
    if (data.empty() || data.back() != '/') data += '/';
    return data + "Kolbrecht/Tessary/";
}

// The leading decimal number, as the profile reads integers; 0 for none.
int leading_number(const std::string &value) {
    const long long number = std::strtoll(value.c_str(), nullptr, 10);
    return int(std::clamp<long long>(number, INT32_MIN, INT32_MAX));
}

} // namespace

const char *const INVALID_NAME_CHARACTERS = "/ \\ : * ? \" < > |";

FavoritesPlaces DefaultFavoritesPlaces() {
    const std::string program = program_folder();
    return {product_folder() + "Favorites", program + "/Favorites", program};
}

std::string HistoryFolderPath() {
    return product_folder() + "History";
}

std::string HistoryFilePath() {
    return HistoryFolderPath() + "/Default.hst";
}

FavoriteFile ReadFavoriteFile(const std::string &file) {
    FavoriteFile favorite;
    const ProfileEntries entries = profile_section_entries(file, kFavoriteSection);
    favorite.isFavorite = !entries.empty();
    for (const auto &[key, value] : entries) {
        if (same_name_ignoring_case(key, "Path")) {
            favorite.path = value;
        } else if (same_name_ignoring_case(key, "DisplayName")) {
            favorite.hasDisplayName = true;
            favorite.displayName = value;
        } else if (same_name_ignoring_case(key, "Display in Toolbar")) {
            favorite.displayInToolbar = leading_number(value);
        } else if (same_name_ignoring_case(key, "SystemItem")) {
            favorite.systemItem = value != "FALSE";
        }
    }
    return favorite;
}

std::string ResolveFavoritePath(const std::string &path, const std::string &programFolder) {
    if (!path.empty() && path.front() == '.') return programFolder + path.substr(1);
    return path;
}

std::string WithoutCffExtension(const std::string &name) {
    if (name.size() >= kCff.size() &&
        name.compare(name.size() - kCff.size(), kCff.size(), kCff) == 0)
        return name.substr(0, name.size() - kCff.size());
    return name;
}

void SanitizeFavoriteName(std::string &name) {
    static const char replaced[] = "\\/:;*?\"'<>|.,{}()[]&";
    for (char &c : name)
        if (c != '\0' && std::strchr(replaced, c)) c = '-';
}

bool IsValidFolderName(std::string_view name) {
    return name.find_first_of("/\\:*?\"<>|") == std::string_view::npos;
}

std::map<std::string, int> ReadToolbarOrder(const std::string &orderFile) {
    std::map<std::string, int> order;
    for (auto [key, value] : profile_section_entries(orderFile, kOrderSection)) {
        std::replace(key.begin(), key.end(), '\\', '/');
        const int position = leading_number(value);
        if (position >= 1) order.emplace(key, position);
    }
    return order;
}

std::string ToolbarOrderFile(const std::string &favoritesFolder) {
    return favoritesFolder + "/order.cif";
}

std::string ToolbarOrderKey(const std::string &favoritesFolder, const std::string &file) {
    const std::string prefix = favoritesFolder + "/";
    if (file.compare(0, prefix.size(), prefix) == 0) return file.substr(prefix.size());
    return file;
}
