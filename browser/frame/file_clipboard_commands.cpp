/*
 * Moves files between the thumbnail view's selection and the clipboard, and opens the first
 * selected item. For copy and cut, PutSelectionOnClipboard checks the selection, turns the items
 * into full paths and publishes them with the cut flag. For paste, PasteCopies decides between
 * copying and moving, and PasteFiles wraps the paths as dropped files and gives them to the view.
 * The frame keeps the copy-or-move flag between the two steps.
 */
#include "browser/frame/file_clipboard_commands.h"

#include "browser/document/browser_settings.h"
#include "browser/frame/frame_message.h"
#include "browser/items/image_file_data.h"
#include "browser/items/vt_image.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/thumbview/selection_list.h"
#include "browser/transfer/target_info.h"
#include "browser/tree/physical_tree_item.h"
#include "browser/views/thumbnail_view_access.h"

#include "platform/base/movable_memory.h"
#include "platform/base/result_codes.h"
#include "platform/gui/dropped_files.h"
#include "platform/shell/file_clipboard.h"
#include "platform/shell/file_operation.h"
#include "platform/shell/shell_folder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kDeletedOrMovedText = 41127; // " has been deleted or moved."
constexpr std::uint32_t kNotOnClipboardText = 41128; // "could not be inserted into the Clipboard."

void ShowCutBefore(QWidget *owner, CVTImage &item) {
    const QString text = QString::fromStdString(item.GetPath()) +
                         CBrowserApp::LoadBrowserString(kDeletedOrMovedText) + "\n" +
                         CBrowserApp::LoadBrowserString(kNotOnClipboardText);
    ShowFrameStop(owner, text);
}

} // namespace

// Any slash in the item's path marks it as complete, and the folder is ignored. Otherwise exactly
// one slash joins them: "a.png" in "/pics" or in "/pics/" gives "/pics/a.png".
std::string ItemFilePath(CVTImage &item, const std::string &folder) {
    const std::string &path = item.GetPath();
    if (path.find('/') != std::string::npos) return path;
    if (!folder.empty() && folder.back() == '/') return folder + path;
    return folder + "/" + path;
}

bool CanCopySelection(ThumbnailViewAccess &view) {
    if (view.GetSelection().IsEmpty()) return false;
    auto *folder = dynamic_cast<CPhysicalTreeCtlItem *>(view.GetCurrentFolderItem());
    // A current folder that is not a CPhysicalTreeCtlItem is no obstacle; one that is must itself
    // be deletable, for a copy as well as for a cut.
    return !folder || folder->CanDelete() != 0;
}

// Judges by one item only, not by the whole selection. An item that is no CImageFileData, or that
// lacks a parent folder or an id, counts as not deletable.
bool CanDeleteFirstSelected(ThumbnailViewAccess &view) {
    auto *data =
        dynamic_cast<CImageFileData *>(view.GetItem(view.GetSelection().GetSelectionAt(-1, false)));
    ShellFolder *folder = data ? data->GetParentFolder().get() : nullptr;
    if (!folder || !data->GetItemId()) return false;
    // The variable carries the question in and the answer out, so the bit is tested again after
    // the call succeeds.
    std::uint32_t attributes = SFGAO_CANDELETE;
    return SUCCEEDED(folder->GetAttributesOf(*data->GetItemId(), attributes)) &&
           (attributes & SFGAO_CANDELETE);
}

bool PutSelectionOnClipboard(ThumbnailViewAccess &view, bool cut) {
    if (!CanCopySelection(view)) return false;
    const std::vector<int> selected = view.GetSelection().Indices();
    const std::string folder = view.GetTargetView()->GetCurrentFolderPath();
    std::vector<std::string> paths;
    for (int index : selected) {
        CVTImage *item = index >= 0 ? view.GetItem(index) : nullptr;
        if (!item) continue;
        // An item already marked by an earlier cut is reported and left out, while the rest goes
        // on. With three selected and one marked, two paths reach the clipboard.
        if (item->IsCutMarked()) {
            ShowCutBefore(view.GetWindow(), *item);
            continue;
        }
        if (cut) item->SetCutMarked();
        paths.push_back(ItemFilePath(*item, folder));
    }
    // Leaves the clipboard as it was, and the false result keeps the frame from changing its paste
    // flag.
    if (paths.empty()) return false;
    QGuiApplication::clipboard()->setMimeData(MakeFileClipboardData(paths, cut));
    if (cut && view.GetWindow()) view.GetWindow()->update();
    return true;
}

// While the frame still owns the clipboard its own flag decides; otherwise the mark that came with
// the files does. Foreign files marked for moving give false.
bool PasteCopies(const ClipboardFiles &files, bool frameOwnsClipboard, bool frameCopies) {
    return frameOwnsClipboard ? frameCopies : !files.move;
}

// True means the files were handed to the view's drop, not that they were copied or moved.
bool PasteFiles(CBrowserAppView &view, const ClipboardFiles &files) {
    if (files.paths.empty()) return false;
    const MemHandle block = MakeDroppedFilesBlock(files.paths, QPoint());
    if (!block) return false;
    // The drop refreshes the view, and its tree when folders came.
    view.DropFiles(block, view.GetCurrentFolderPath());
    return true;
}

bool OpenFirstSelectedItem(ThumbnailViewAccess &view) {
    CVTImage *item = view.GetItem(view.GetSelection().GetSelectionAt(-1, false));
    if (!item) return false;
    const std::string path = ItemFilePath(*item, item->GetFolder());
    if (BrowserApplicationHooks().openDocument(path)) return true;
    ShowFrameStop(view.GetWindow(),
                  QStringLiteral("Cannot open %1.").arg(QString::fromStdString(path)));
    return false;
}
