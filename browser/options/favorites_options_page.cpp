/*
 * Wraps the favorites organizer as one options page, building it when the page is set up and
 * passing validation, help and OK on to it.
 */
#include "browser/options/favorites_options_page.h"

#include "browser/favorites/organize_favorites.h"

#include <QVBoxLayout>

void COptionsFavoritesPage::OnInitDialog() {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pOrganizer = new COptionsOrganizeFavorites(m_host, this);
    layout->addWidget(m_pOrganizer);
}

int COptionsFavoritesPage::ValidatePage() {
    // Without an organizer there is nothing to check, so the page counts as valid.
    return m_pOrganizer ? m_pOrganizer->ValidatePage() : 1;
}

int COptionsFavoritesPage::ShowPageHelp() {
    if (m_pOrganizer) m_pOrganizer->ShowPageHelp();
    return 1;
}

void COptionsFavoritesPage::OnOK() {
    if (m_pOrganizer) m_pOrganizer->OnOK();
}
