// The favorites toolbar's chevron: when the band is too narrow for its buttons, the chevron at
// its right end drops a menu of the buttons from the first one not wholly shown, each labelled
// button with a picture of its own.
#include "browser/frame/browser_window.h"
#include "browser/frame/rebar_toolbar.h"

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <QToolButton>

#include <algorithm>

QToolButton *CBrowserWindow::GetChevron() const {
    // The toolbar's own extension button, which otherwise unfolds the hidden buttons in rows.
    return m_pFavoritesBar ? m_pFavoritesBar->findChild<QToolButton *>("qt_toolbar_ext_button")
                           : nullptr;
}

void CBrowserWindow::MakeChevronOurs() {
    QToolButton *chevron = GetChevron();
    if (!chevron) return;
    disconnect(chevron, &QAbstractButton::clicked, nullptr, nullptr);
    disconnect(chevron, &QAbstractButton::toggled, nullptr, nullptr);
    chevron->setCheckable(false);
    connect(chevron, &QAbstractButton::clicked, this, [this] { OnChevronPushed(); });
}

int CBrowserWindow::FindFirstHiddenBarButton() const {
    if (!m_pFavoritesBar) return -1;
    const QRect band = m_pFavoritesBar->contentsRect();
    const QList<QAction *> actions = m_pFavoritesBar->actions();
    for (int index = 0; index < actions.size(); ++index) {
        const QWidget *button = m_pFavoritesBar->widgetForAction(actions[index]);
        if (!button || button->isHidden() || !band.contains(button->geometry())) return index;
    }
    return -1;
}

int CBrowserWindow::FindBarImageByCommand(int command) const {
    for (const BarButton &button : m_favoriteMenuItems)
        if (button.command == command && button.image >= 0) return button.image;
    return -1;
}

void CBrowserWindow::FillChevronMenu(QMenu &menu) const {
    if (!m_pFavoritesBar) return;
    const QList<QAction *> actions = m_pFavoritesBar->actions();
    for (int index = std::max(0, FindFirstHiddenBarButton()); index < actions.size(); ++index) {
        const QAction *button = actions[index];
        const int command = button->data().toInt();
        if (button->isSeparator() || button->text().isEmpty() || FindBarImageByCommand(command) < 0)
            continue;
        menu.addAction(button->icon(), button->text())->setData(command);
    }
}

void CBrowserWindow::OnChevronPushed() {
    QToolButton *chevron = GetChevron();
    if (!chevron) return;
    QMenu menu(this);
    FillChevronMenu(menu);
    const QAction *chosen =
        menu.isEmpty() ? nullptr : menu.exec(chevron->mapToGlobal(chevron->rect().bottomLeft()));
    if (chosen) OnCommand(chosen->data().toInt());
}
