/*
 * Creates the browser frame inside a host widget, supplies its panes and connects them to each
 * other. CreateBrowserWindow comes first; BrowserInitialUpdate then links the folder tree, the
 * thumbnail view and the address box through callbacks and inserts the tree's root. The callbacks
 * find the view through the frame each time they run and do nothing without it. Callers hold plain
 * QWidget pointers, so the entry points cast them and return quietly when the widget is not a
 * browser frame.
 */
#include "browser/frame/browser_startup.h"

#include "browser/document/browser_app_doc.h"
#include "browser/document/browser_settings.h"
#include "browser/favorites/tree_favorites_view.h"
#include "browser/favorites/tree_history_view.h"
#include "browser/frame/address_box.h"
#include "browser/frame/browser_window.h"
#include "browser/options/favorites_options_page.h"
#include "browser/options/options_dlg.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/tree/tree_computer_view.h"
#include "browser/tree/tree_items.h"
#include "platform/shell/shell_folder.h"

#include <QGuiApplication>

#include <memory>

namespace {

// The Desktop node lists folders and files, hidden ones too; the kinds keep only folders.
constexpr std::uint32_t ROOT_ENUM_FLAGS =
    SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN;

// Accepts a null window and also gives null when the pane is of another kind, so one check of the
// result covers both cases.
CBrowserAppView *thumbnail_view(CBrowserWindow *window) {
    return window ? dynamic_cast<CBrowserAppView *>(window->GetThumbnailView()) : nullptr;
}

// Describes how to build each pane without building it; the makers run when the frame calls them.
// Those for history and favorites keep the raw window pointer, so they must not be used after the
// frame is gone.
CBrowserWindow::PaneMakers browser_panes(CBrowserWindow *window) {
    CBrowserWindow::PaneMakers makers;
    makers.trees[CTreeFrame::FOLDERS].make = [](QWidget *parent) {
        return new CTreeComputerView(parent);
    };
    makers.trees[CTreeFrame::HISTORY] = CTreeFrame::HistoryMaker([window](QWidget *parent) {
        return new CTreeHistoryView(
            &window->History(),
            [window](const std::string &path) {
                CBrowserAppView *view = thumbnail_view(window);
                if (!view) return false;
                // True tells the history tree only that there was a view to load into; the outcome
                // of LoadFolder is not looked at.
                view->LoadFolder(path);
                return true;
            },
            parent);
    });
    makers.trees[CTreeFrame::FAVORITES] = CTreeFrame::FavoritesMaker(
        [window](QWidget *parent) { return new CTreeFavoritesView(window, parent); });
    makers.thumbnails = [](QWidget *parent) {
        return new CBrowserAppView(std::make_shared<CBrowserAppDoc>(), parent);
    };
    return makers;
}

} // namespace

QWidget *CreateBrowserWindow(QWidget *bar, const QString &title, const QRect &rect) {
    // Held by a unique_ptr so that either early return destroys the half-built frame; release()
    // ends that hold once everything has succeeded.
    auto window = std::make_unique<CBrowserWindow>(bar);
    window->setWindowTitle(title);
    window->setGeometry(rect);
    // The two steps report success differently: OnCreate with 0, OnCreateClient with true.
    if (window->OnCreate() != 0) return nullptr;
    if (!window->OnCreateClient(browser_panes(window.get()))) return nullptr;
    window->ActivateFrame(1);
    return window.release();
}

void BrowserInitialUpdate(QWidget *window) {
    auto *frame = dynamic_cast<CBrowserWindow *>(window);
    if (!frame) return;
    if (CBrowserAppView *view = thumbnail_view(frame)) view->OnInitialUpdate();
    if (auto *folders = dynamic_cast<CTreeComputerView *>(frame->GetFolderTreeView())) {
        folders->OnInitialUpdate();
        // The view changes folder first, because the visit recorded at the end takes its path from
        // the view. A null item is passed to the view and empties the address box, but is not
        // recorded as a visit.
        folders->SetFolderSelected([frame](CTreeCtlData *item) {
            if (CBrowserAppView *view = thumbnail_view(frame)) view->ChangeFolder(item);
            if (CAddressBox *address = frame->GetAddressBar()) address->ShowFolder(item);
            if (CBrowserAppView *view = thumbnail_view(frame); view && item)
                frame->OnFolderVisited(view->GetCurrentFolderPath());
        });
        // The shown folder's node going takes the view to its parent, which it then shows.
        folders->SetShownFolder(
            [frame]() -> CTreeCtlData * {
                CBrowserAppView *view = thumbnail_view(frame);
                return view ? view->GetCurrentFolder() : nullptr;
            },
            [frame](CTreeCtlData *parent) {
                if (CBrowserAppView *view = thumbnail_view(frame)) view->ChangeFolder(parent);
            });
        folders->SetViewRefresh([frame](std::uint32_t flags) {
            if (CBrowserAppView *view = thumbnail_view(frame)) view->RefreshView(int(flags), false);
        });
        // Inserted after the callbacks are set, so a selection made while the tree fills already
        // reaches the view and the address box. The check keeps a repeated call from adding a
        // second root.
        if (!folders->GetRoot()) folders->InsertRoot(ROOT_ENUM_FLAGS);
    }
    frame->LoadFavorites();
}

bool OpenBrowserDefaultFolder() {
    auto *frame = dynamic_cast<CBrowserWindow *>(theBrowserApp().m_browserWindow);
    CBrowserAppView *view = thumbnail_view(frame);
    // This check covers the frame too, since thumbnail_view gives null for a null frame; the use
    // of frame below relies on it.
    if (!view) return false;
    view->OpenDefaultFolder();
    // The box is given the path the view ended up with, read after the folder has been opened.
    if (CAddressBox *address = frame->GetAddressBar())
        address->ShowPath(QString::fromStdString(view->GetCurrentFolderPath()));
    return true;
}

// The window only decides whether the call counts; the code itself goes to the application object,
// and 0 is returned for any other widget.
int BrowserWindowAction(QWidget *window, int code) {
    if (!dynamic_cast<CBrowserWindow *>(window)) return 0;
    return theBrowserApp().SetDisplayToolTips(code);
}

bool BrowserShortcutKey(QWidget *window, int virtualKey, bool alt) {
    auto *frame = dynamic_cast<CBrowserWindow *>(window);
    if (!frame) return false;
    // Control and Shift are read from the keyboard's present state, while Alt comes from the
    // caller; other modifiers are dropped so that they cannot spoil a match.
    Qt::KeyboardModifiers modifiers =
        QGuiApplication::keyboardModifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    if (alt) modifiers |= Qt::AltModifier;
    return frame->HandleShortcutKey(virtualKey, modifiers);
}

void SetBrowserWindowOption(QWidget *window, int value) {
    if (auto *frame = dynamic_cast<CBrowserWindow *>(window)) frame->m_bMonitorDrives = value;
}

// Gives null while the application has no browser window, or one of another type.
FavoritesHost *BrowserFavoritesHost() {
    return dynamic_cast<CBrowserWindow *>(theBrowserApp().m_browserWindow);
}

void InstallFavoritesOptionsPage() {
    // Only stores a maker. The host is looked up when a page is built, so this may be called
    // before the browser window exists.
    OptionsFavoritesPageMaker() = [](COptionsDlg *) -> CSAPrefsSubDlg * {
        return new COptionsFavoritesPage(BrowserFavoritesHost());
    };
}
