// A favorites folder of the test's own, the files written as the user's favorites are, and a
// frame that records what the store asks of it.
#pragma once

#include "browser/favorites/favorites.h"
#include "browser/favorites/favorites_host.h"

#include "testing/temp_folder.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

struct RecordedButton {
    int command;
    std::string path;
    QString text;
    int index;
    QString tip;
};

class FakeFavoritesHost : public FavoritesHost {
public:
    QWidget *Window() override { return window; }
    CFavorites *GetFavorites() override { return store.get(); }
    int AddFavoritesBarButton(int command, const std::string &path, const QString &text,
                              const std::string &, int index, const QString &tip) override {
        buttons.push_back({command, path, text, index, tip});
        return 1;
    }
    void ClearFavoriteMenuItems() override { ++clears; }
    void ReloadFavorites() override { ++reloads; }
    bool OpenFolderPath(const std::string &path) override {
        opened.push_back(path);
        return true;
    }
    bool FolderIconIndices(const std::string &, int &, int &) override { return false; }

    QWidget *window = nullptr;
    std::unique_ptr<CFavorites> store;
    std::vector<RecordedButton> buttons;
    std::vector<std::string> opened;
    int clears = 0, reloads = 0;
};

class FavoritesFolder {
public:
    FavoritesFolder();
    FavoritesPlaces places() const;
    const std::string &folder() const { return folder_; }
    // A favorite file below the favorites folder ("Trips/Paris.cff"), its sub-folders made.
    void favorite(const std::string &relative, const std::string &path,
                  const std::string &displayName = {}, const std::string &toolbar = {},
                  const std::string &systemItem = {}) const;
    void file(const std::string &relative, const std::string &bytes) const;
    void subfolder(const std::string &relative) const;
    // The store over this folder, kept in the host.
    CFavorites &open(FakeFavoritesHost &host) const;

    testing_support::TempFolder temp{"favorites-test"};

private:
    std::string folder_;
};
