// Deleting the thumbnail view's selected items: one file operation for all their paths, into
// the trash or, with Shift held, for good; the operation's monitor asks first and reports what
// failed. The view reads its folder again when anything went, and the frame forgets favorites
// of deleted folders. What the trash view shows is deleted for good and the trash read again
// 5 seconds later.
#include "browser/thumbview/browser_app_view.h"

#include "browser/document/browser_settings.h"
#include "browser/frame/browser_window.h"
#include "browser/items/image_file_data.h"
#include "browser/items/vt_image.h"

#include "platform/shell/file_operation.h"
#include "platform/shell/shell_folder.h"

#include <QString>

#include <sys/stat.h>

#include <cstdint>

#include <string>
#include <vector>

namespace {

bool path_exists(const std::string &path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool trash_entry_path(CVTImage &item, std::string &path) {
    auto *data = dynamic_cast<CImageFileData *>(&item);
    if (!data || !data->GetParentFolder() || !data->GetItemId()) return false;
    QString parsing;
    if (FAILED(data->GetParentFolder()->GetDisplayNameOf(*data->GetItemId(), SHGDN_FORPARSING,
                                                         parsing)) ||
        !parsing.startsWith(QLatin1Char('/')))
        return false;
    path = parsing.toStdString();
    return true;
}

} // namespace

void CBrowserAppView::DeleteSelection(bool permanently, FileOperationMonitor &monitor) {
    FileOperationRequest request;
    request.function = FO_DELETE;
    // What the trash shows goes for good, after the question.
    const bool trash = IsRecycleBinFolder();
    request.flags = permanently || trash ? std::uint32_t(0) : std::uint32_t(FOF_ALLOWUNDO);
    const int last = m_pItems->GetUpperBound();
    for (int position : m_selection.Indices()) {
        if (position < 0) continue;
        if (position > last) break;
        CVTImage *item = GetItem(position);
        if (!item) continue;
        if (!trash) {
            request.from.push_back(GetItemFullPath(*item));
            continue;
        }
        // An item of the trash names its entry only through its id.
        std::string entry;
        if (trash_entry_path(*item, entry)) request.from.push_back(entry);
    }
    if (request.from.empty()) return;
    const bool done = ShellFileOperation(request, monitor) == 0;
    if (trash) {
        // The trash is read again once it settled.
        m_timers.StartTrashReload();
        return;
    }
    if (done) {
        m_selection.Clear();
        RefreshView(0x11, false);
        // Favorites of a deleted folder go with it.
        if (auto *frame = dynamic_cast<CBrowserWindow *>(theBrowserApp().m_browserWindow))
            for (const std::string &path : request.from)
                frame->RemoveFavoritesForPath(path);
    } else if (!path_exists(request.from.front())) {
        // A partial failure may still have taken the first file.
        RefreshView(0x11, false);
    }
    RecalcLayout();
    invalidate();
}
