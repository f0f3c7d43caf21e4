// The browser frame's bars: the main toolbar (Back ... Options) with the favorites toolbar
// beside it, and the address bar below with its box and Go. Every button is an action that
// runs the frame's command of its id.
#include "browser/frame/address_box.h"
#include "browser/frame/browser_window.h"
#include "browser/frame/rebar_toolbar.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/tree/tree_computer_view.h"

#include "browser/document/browser_settings.h"

#include "platform/gui/image_lists.h"
#include "platform/gui/menus.h"
#include "platform/gui/resource_packs.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::uint32_t kMainImages = 16665, kMainDisabledImages = 16666, kAddressImages = 630;
constexpr QRgb kMainMask = qRgb(255, 0, 255), kAddressMask = qRgb(192, 192, 192);
constexpr int kBarHeight = 24;

// A button without text shows its picture alone and depends on the tip to be understood.
struct MainButton {
    int id;
    std::uint32_t text; // 0: none
    std::uint32_t tip;
};

// The main toolbar's buttons after their images; a zero id is a separator.
const MainButton kMainButtons[] = {
    {CBrowserWindow::ID_BACK, 42225, 42137},     {CBrowserWindow::ID_FORWARD, 0, 42138},
    {CBrowserWindow::ID_UP_ONE_LEVEL, 0, 41534}, {0, 0, 0},
    {CTreeFrame::ID_VIEW_FOLDERS, 42226, 59556}, {CTreeFrame::ID_VIEW_FAVORITES, 42227, 41535},
    {CTreeFrame::ID_VIEW_HISTORY, 42228, 42175}, {0, 0, 0},
    {CBrowserWindow::ID_PROPERTIES, 0, 16667},   {CBrowserWindow::ID_CHANGE_VIEW, 0, 16668},
    {CBrowserWindow::ID_OPTIONS, 0, 16669},
};

// The 16-pixel pictures of a strip in the program's pack, the mask colour transparent.
ImageList LoadStrip(std::uint32_t id, QRgb mask) {
    // Cuts the strip into whole tiles from the left and ignores a remainder: a 40-pixel strip
    // gives tiles at 0 and 16. An image of zero width gives an empty list.
    ImageList list(QSize(16, 16));
    const QImage strip = load_resource_image("tessary", ResourceKind::bitmap, id);
    for (int x = 0; x + 16 <= strip.width(); x += 16)
        list.AddMasked(strip.copy(x, 0, 16, 16), mask);
    return list;
}

// Id 0 gives an empty string without asking for a resource, which is how the table's "none"
// reaches AddBarButton.
QString Text(std::uint32_t id) {
    return id ? CBrowserApp::LoadBrowserString(id) : QString();
}

// Only builds the bar; the caller adds it to the frame, which lets CreateBars decide the order and
// the row break.
CRebarToolbar *MakeBar(QWidget *parent, const QString &name) {
    auto *bar = new CRebarToolbar(parent);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setFixedHeight(kBarHeight + 4);
    return bar;
}

} // namespace

QAction *CBrowserWindow::AddBarButton(CRebarToolbar *bar, int id, const QIcon &icon,
                                      const QString &text, const QString &tip) {
    QAction *action = bar->addAction(icon, text);
    // The id in the action's data is what BarAction and UpdateAction go by; an action without it
    // is never updated.
    action->setData(id);
    action->setToolTip(tip.isEmpty() ? text : tip);
    // A command can change what other buttons should show, so all bars are updated after it and
    // not just this button.
    connect(action, &QAction::triggered, this, [this, id] {
        OnCommand(id);
        UpdateBars();
    });
    return action;
}

// The view-mode pop-up of menu 131 drops from Change View; its entries carry their command
// ids as the bars' buttons do, so the bars' updates check the mode shown.
void CBrowserWindow::AttachViewModes(QAction *changeView) {
    Menu *modes = m_menu->sub_menu(VIEW_MODES_POPUP);
    // Without the pop-up, Change View stays a plain button that runs its own command.
    if (!modes) return;
    for (int i = 0; i < modes->item_count(); ++i) {
        const int id = modes->command_at(i);
        QAction *entry = modes->action_at(i);
        // A skipped entry gets no data, so its id reads as 0 and UpdateAction leaves it alone.
        if (id < 0) continue;
        entry->setData(id);
        entry->setCheckable(true);
        connect(entry, &QAction::triggered, this, [this, id] {
            OnCommand(id);
            UpdateBars();
        });
    }
    // The mode may have changed by other means since the last update, so the check marks are set
    // again just before the menu appears.
    connect(modes->popup(), &QMenu::aboutToShow, this, &CBrowserWindow::UpdateBars);
    changeView->setMenu(modes->popup());
    // The tool button exists only once the action is on the toolbar, so AddBarButton has to run
    // before this. With InstantPopup a click opens the menu and does not trigger the button's own
    // command.
    if (auto *tool = qobject_cast<QToolButton *>(m_wndToolBar->widgetForAction(changeView)))
        tool->setPopupMode(QToolButton::InstantPopup);
}

// Builds the bars in display order, main and favorites on the first row and the address bar on the
// second, then sets their first state. It returns 0 on success, as OnCreate does.
int CBrowserWindow::CreateBars() {
    m_wndToolBar = MakeBar(this, "main toolbar");
    const ImageList images = LoadStrip(kMainImages, kMainMask);
    const ImageList disabled = LoadStrip(kMainDisabledImages, kMainMask);
    // Counts pictures and not table rows, because separators have none: Properties is at table
    // index 8 but uses picture 6. Adding a button in the middle of the table therefore needs a
    // picture at the same place in both strips.
    int image = 0;
    for (const MainButton &button : kMainButtons) {
        if (!button.id) {
            m_wndToolBar->addSeparator();
            continue;
        }
        QIcon icon(images.At(image));
        icon.addPixmap(disabled.At(image), QIcon::Disabled);
        ++image;
        QAction *action =
            AddBarButton(m_wndToolBar, button.id, icon, Text(button.text), Text(button.tip));
        const bool tree_choice = button.id == CTreeFrame::ID_VIEW_FOLDERS ||
                                 button.id == CTreeFrame::ID_VIEW_FAVORITES ||
                                 button.id == CTreeFrame::ID_VIEW_HISTORY;
        // The three tree buttons show which tree is open; being checkable is what lets
        // UpdateAction set their mark.
        action->setCheckable(tree_choice);
        if (button.id == ID_CHANGE_VIEW) AttachViewModes(action);
    }
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);

    // Without a favorites toolbar the other bars are still built; every use checks for it.
    m_pFavoritesBar = MakeBar(this, "favorites toolbar");
    addToolBar(Qt::TopToolBarArea, m_pFavoritesBar);
    MakeChevronOurs();

    addToolBarBreak(Qt::TopToolBarArea);
    m_wndAddressBar = MakeBar(this, "address toolbar");
    m_wndAddressBar->setContentsMargins(2, 2, 2, 4);
    auto *label = new QLabel(Text(42230), m_wndAddressBar);
    label->setContentsMargins(2, 0, 4, 0);
    m_wndAddressBar->addWidget(label);
    CAddressBox::Hooks hooks;
    // The hooks look the panes up on each call, so the box follows a change of tree or view. The
    // cast gives null while the tree pane is of another kind, and the box then treats the tree as
    // absent.
    hooks.tree = [this] { return dynamic_cast<CTreeComputerView *>(GetFolderTreeView()); };
    hooks.refresh = [this] {
        if (auto *view = dynamic_cast<CBrowserAppView *>(m_pThumbnailView))
            view->RefreshView(0x15, false);
    };
    hooks.focusView = [this] {
        if (m_pThumbnailView) m_pThumbnailView->setFocus();
    };
    m_pAddressBox = new CAddressBox(hooks, m_wndAddressBar);
    // The box reaches to Go; it never gets below its minimum width.
    m_pAddressBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_wndAddressBar->addWidget(m_pAddressBox);
    const ImageList go = LoadStrip(kAddressImages, kAddressMask);
    AddBarButton(m_wndAddressBar, ID_GO, QIcon(go.At(0)), Text(42229), Text(42229));
    addToolBar(Qt::TopToolBarArea, m_wndAddressBar);
    UpdateBars();
    return 0;
}

// Finds the action of a command on the bars or in a menu attached directly to a button; deeper
// submenus are not searched. The first match wins, in the order main, favorites, address. The id
// must not be 0, since a separator's empty data also reads as 0.
QAction *CBrowserWindow::BarAction(int id) const {
    for (CRebarToolbar *bar : {m_wndToolBar, m_pFavoritesBar, m_wndAddressBar}) {
        if (!bar) continue;
        for (QAction *action : bar->actions()) {
            if (action->data().toInt() == id) return action;
            if (QMenu *menu = action->menu())
                for (QAction *entry : menu->actions())
                    if (entry->data().toInt() == id) return entry;
        }
    }
    return nullptr;
}

void CBrowserWindow::UpdateBars() {
    for (CRebarToolbar *bar : {m_wndToolBar, m_pFavoritesBar, m_wndAddressBar}) {
        if (!bar) continue;
        for (QAction *action : bar->actions()) {
            UpdateAction(*action);
            // A button with a menu is updated as a button and its entries as well, whereas
            // UpdateMenu does not update an entry that opens a submenu.
            if (QMenu *menu = action->menu()) UpdateMenu(*menu);
        }
    }
}

void CBrowserWindow::UpdateMenu(QMenu &menu) const {
    for (QAction *action : menu.actions()) {
        if (QMenu *sub = action->menu())
            UpdateMenu(*sub);
        else
            UpdateAction(*action);
    }
}

void CBrowserWindow::UpdateAction(QAction &action) const {
    const int id = action.data().toInt();
    CommandUpdate update;
    // Actions without an id, and commands that UpdateCommand does not answer for, keep their
    // present state.
    if (!id || !UpdateCommand(id, update)) return;
    action.setEnabled(update.enabled);
    // setChecked() does not emit triggered, so refreshing the marks cannot run a command.
    if (action.isCheckable()) action.setChecked(update.radio);
}

void CBrowserWindow::LayoutBars(int width) {
    if (QWidget *bar = parentWidget()) m_nWindowHeight = bar->height();
    // A rename in progress is cancelled before the bars get their new widths.
    if (auto *view = dynamic_cast<CBrowserAppView *>(m_pThumbnailView); view && view->IsRenaming())
        view->CancelRename();
    if (m_wndToolBar && m_pFavoritesBar) {
        // The toolbar's own width reaches to the Options button's right edge.
        const int options_right = m_wndToolBar->sizeHint().width();
        // The main bar takes its full width plus 5 pixels and the favorites bar the rest: with
        // buttons ending at 300, a width of 800 gives 305 and 495, and a width of 250 gives 250
        // and 0. At 302 the main bar is still 305, and the max() keeps the rest from becoming -3.
        const int main_width = width < options_right ? width : options_right + 5;
        m_wndToolBar->setFixedWidth(main_width);
        m_pFavoritesBar->setFixedWidth(std::max(0, width - main_width));
    }
}
