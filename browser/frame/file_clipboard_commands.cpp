#include "browser/frame/file_clipboard_commands.h"

#include "browser/document/browser_settings.h"
#include "browser/frame/frame_message.h"
#include "browser/items/image_file_data.h"
#include "browser/items/vt_image.h"
#include "browser/thumbview/selection_list.h"
#include "browser/transfer/file_transfer.h"
#include "browser/transfer/target_info.h"
#include "browser/tree/physical_tree_item.h"
#include "browser/views/thumbnail_view_access.h"

#include "platform/base/movable_memory.h"
#include "platform/base/result_codes.h"
#include "platform/shell/file_clipboard.h"
#include "platform/shell/file_operation.h"
#include "platform/shell/shell_folder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kDeletedOrMovedText = 41127; // " has been deleted or moved."
constexpr std::uint32_t kNotOnClipboardText = 41128; // "could not be inserted into the Clipboard."
// The refreshes after a paste: items and repaint, and the tree too when folders came.
constexpr int kRefreshFiles = 0x11, kRefreshFilesAndTree = 0x15;

void ShowCutBefore(QWidget *owner, CVTImage &item) {
    const QString text = QString::fromStdString(item.GetPath()) +
                         CBrowserApp::LoadBrowserString(kDeletedOrMovedText) + "\n" +
                         CBrowserApp::LoadBrowserString(kNotOnClipboardText);
    ShowFrameStop(owner, text);
}

} // namespace

std::string ItemFilePath(CVTImage &item, const std::string &folder) {
    const std::string &path = item.GetPath();
    if (path.find('/') != std::string::npos) return path;
    if (!folder.empty() && folder.back() == '/') return folder + path;
    return folder + "/" + path;
}

bool CanCopySelection(ThumbnailViewAccess &view) {
    if (view.GetSelection().IsEmpty()) return false;
    auto *folder = dynamic_cast<CPhysicalTreeCtlItem *>(view.GetCurrentFolderItem());
    return !folder || folder->CanDelete() != 0;
}

bool CanDeleteFirstSelected(ThumbnailViewAccess &view) {
    auto *data =
        dynamic_cast<CImageFileData *>(view.GetItem(view.GetSelection().GetSelectionAt(-1, false)));
    ShellFolder *folder = data ? data->GetParentFolder().get() : nullptr;
    if (!folder || !data->GetItemId()) return false;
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
        if (item->IsCutMarked()) {
            ShowCutBefore(view.GetWindow(), *item);
            continue;
        }
        if (cut) item->SetCutMarked();
        paths.push_back(ItemFilePath(*item, folder));
    }
    if (paths.empty()) return false;
    QGuiApplication::clipboard()->setMimeData(MakeFileClipboardData(paths, cut));
    if (cut && view.GetWindow()) view.GetWindow()->update();
    return true;
}

bool PasteCopies(const ClipboardFiles &files, bool frameOwnsClipboard, bool frameCopies) {
    return frameOwnsClipboard ? frameCopies : !files.move;
}

bool PasteFiles(ThumbnailViewAccess &view, const ClipboardFiles &files, bool copies) {
    if (files.paths.empty()) return false;
    bool folders = false;
    for (const std::string &path : files.paths) {
        std::error_code error;
        folders = folders || std::filesystem::is_directory(path, error);
    }
    const MemHandle list = MakeFileList(files.paths);
    if (!list) return false;
    ShellFileOperation(list, view.GetTargetView()->GetCurrentFolderPath(),
                       copies ? FO_COPY : FO_MOVE, 0);
    mem_free(list);
    view.RefreshView(folders ? kRefreshFilesAndTree : kRefreshFiles, false);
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
