// The options dialog's "Organize Favorites" page over the favorites of a frame: the organizer
// panel built when the page is first shown; OK reloads the frame's favorites.
#pragma once

#include "browser/options/prefs_dialog.h"

class COptionsOrganizeFavorites;
class FavoritesHost;

class COptionsFavoritesPage : public CSAPrefsSubDlg {
public:
    // Without a host the page shows an empty organizer and OK reloads nothing.
    explicit COptionsFavoritesPage(FavoritesHost *host) : m_host(host) {}

    int ValidatePage() override;
    int ShowPageHelp() override;
    void OnOK() override;
    // Null until the page was first shown.
    COptionsOrganizeFavorites *Organizer() const { return m_pOrganizer; }

protected:
    void OnInitDialog() override;

private:
    FavoritesHost *m_host;
    COptionsOrganizeFavorites *m_pOrganizer = nullptr;
};
