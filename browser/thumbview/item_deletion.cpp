// Deleting the thumbnail view's selected items: one file operation for all their paths, into
// the trash or, with Shift held, for good; the operation's monitor asks first and reports what
// failed. The view reads its folder again when anything went.
#include "browser/thumbview/browser_app_view.h"

#include "browser/items/vt_image.h"

#include "platform/shell/file_operation.h"

#include <sys/stat.h>

#include <cstdint>

#include <string>
#include <vector>

namespace {

bool path_exists(const std::string &path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

void CBrowserAppView::DeleteSelection(bool permanently, FileOperationMonitor &monitor) {
    FileOperationRequest request;
    request.function = FO_DELETE;
    request.flags = permanently ? std::uint32_t(0) : std::uint32_t(FOF_ALLOWUNDO);
    const int last = m_pItems->GetUpperBound();
    for (int position : m_selection.Indices()) {
        if (position < 0) continue;
        if (position > last) break;
        CVTImage *item = GetItem(position);
        if (!item) continue;
        request.from.push_back(GetItemFullPath(*item));
    }
    if (request.from.empty()) return;
    const bool done = ShellFileOperation(request, monitor) == 0;
    if (done) m_selection.Clear();
    // A partial failure may still have taken the first file.
    if (done || !path_exists(request.from.front())) RefreshView(0x11, false);
    RecalcLayout();
    invalidate();
}
