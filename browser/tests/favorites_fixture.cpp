#include "favorites_fixture.h"

#include "platform/base/whole_file.h"

#include <filesystem>

FavoritesFolder::FavoritesFolder() : folder_(temp.file("Favorites")) {
    std::filesystem::create_directories(folder_);
    std::filesystem::create_directories(temp.file("program"));
}

FavoritesPlaces FavoritesFolder::places() const {
    return {folder_, temp.file("program/Favorites"), temp.file("program")};
}

void FavoritesFolder::file(const std::string &relative, const std::string &bytes) const {
    const std::filesystem::path path = folder_ + "/" + relative;
    std::filesystem::create_directories(path.parent_path());
    write_file_whole(path.string(), bytes);
}

void FavoritesFolder::favorite(const std::string &relative, const std::string &path,
                               const std::string &displayName, const std::string &toolbar,
                               const std::string &systemItem) const {
    std::string bytes = "[Favorite]\r\nPath=" + path + "\r\n";
    if (!displayName.empty()) bytes += "DisplayName=" + displayName + "\r\n";
    if (!toolbar.empty()) bytes += "Display in Toolbar=" + toolbar + "\r\n";
    if (!systemItem.empty()) bytes += "SystemItem=" + systemItem + "\r\n";
    file(relative, bytes);
}

void FavoritesFolder::subfolder(const std::string &relative) const {
    std::filesystem::create_directories(folder_ + "/" + relative);
}

CFavorites &FavoritesFolder::open(FakeFavoritesHost &host) const {
    host.store = std::make_unique<CFavorites>(&host, places());
    return *host.store;
}
