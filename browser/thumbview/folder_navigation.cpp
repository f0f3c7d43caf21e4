// The thumbnail view goes to folders by path through the folder tree: the tree's selection then
// brings the folder in through ChangeFolder.
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/frame/browser_window.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/tree/physical_tree_item.h"
#include "browser/tree/tree_computer_view.h"
#include "browser/tree/tree_items.h"
#include "browser/tree/tree_root.h"

#include "platform/gui/input_state.h"
#include "platform/shell/shell_folder.h"
#include "platform/shell/special_folders.h"

#include <QDir>
#include <QString>

#include <string>

// Brings a path into the form the tree is searched with, absolute and without a closing slash:
// "/a/b/" gives "/a/b". A relative or empty path gives an empty text, which GoToFolder refuses.
std::string FolderLookupPath(const std::string &path) {
    if (path.empty() || path.front() != '/') return std::string();
    // The size test keeps the root "/" from being cut down to nothing.
    if (path.size() > 1 && path.back() == '/') return path.substr(0, path.size() - 1);
    return path;
}

CTreeComputerView *CBrowserAppView::GetFolderTreeView() const {
    auto *frame = dynamic_cast<CBrowserWindow *>(theBrowserApp().m_browserWindow);
    // Either cast may come out null, so callers have to test the result.
    return frame ? dynamic_cast<CTreeComputerView *>(frame->GetFolderTreeView()) : nullptr;
}

// True means that the tree had the folder and it was selected; OpenDefaultFolder moves on to its
// next choice on false.
bool CBrowserAppView::GoToFolder(const std::string &path) {
    // This comes ahead of the checks, so the build thread is stopped even when the call then
    // fails.
    theBrowserApp().StopBuildThread();
    const std::string wanted = FolderLookupPath(path);
    if (wanted.empty()) return false;
    CTreeComputerView *tree = GetFolderTreeView();
    if (!tree) return false;
    const WaitCursor wait;
    CTreeCtlData *target = tree->FindItemByPath(QString::fromStdString(wanted));
    if (!target) return false;
    target->Expand();
    target->Select();
    return true;
}

// The documents path only tells whether there is such a folder; the item is found by comparing the
// Desktop's children with the parsed id.
bool CBrowserAppView::GoToDesktopDocuments(const std::string &documents) {
    CTreeComputerView *tree = GetFolderTreeView();
    CTreeCtlData *root = tree ? tree->GetRoot() : nullptr;
    ItemIdList place;
    if (!root || documents.empty() ||
        FAILED(ShellDesktopFolder()->ParseDisplayName(QString::fromLatin1(DOCUMENTS_PARSING_NAME),
                                                      place)))
        return false;
    // Documents is one of the Desktop's own places, not the folder deep below the Computer.
    for (CTreeCtlData *child = root->GetFirstChild(); child; child = child->GetNextSibling()) {
        CPhysicalTreeCtlItem *item = CTreeComputerView::CastToPhysicalTreeCtlItem(child);
        if (!item || !item->IsSameItem(place)) continue;
        child->Select();
        return true;
    }
    return false;
}

// Tries one place after another until one opens: the current folder or else the DefaultFolder
// setting, then the setting by itself, Documents, the home folder and last the root.
void CBrowserAppView::OpenDefaultFolder() {
    const CBrowserApp &app = theBrowserApp();
    std::string documents;
    // The folder is created if it is not there. When it cannot be found or made, documents stays
    // empty and both GoTo methods refuse it.
    if (FAILED(SpecialFolderPath(CSIDL_PERSONAL, documents)) ||
        !QDir().mkpath(QString::fromStdString(documents)))
        documents.clear();
    std::string candidate = app.m_currentFolder;
    if (candidate.empty()) candidate = ReadBrowserText("General", "DefaultFolder", "");
    candidate = app.TranslateMyDocumentsPath(candidate, true);
    if (candidate.empty() || candidate == documents) {
        if (GoToDesktopDocuments(documents)) return;
    } else if (GoToFolder(candidate)) {
        return;
    }
    const std::string fallback = ReadBrowserText("General", "DefaultFolder", "");
    if (!fallback.empty() && GoToFolder(fallback)) return;
    if (GoToDesktopDocuments(documents) || GoToFolder(documents)) return;
    if (GoToFolder(QDir::homePath().toStdString())) return;
    GoToFolder("/");
}
