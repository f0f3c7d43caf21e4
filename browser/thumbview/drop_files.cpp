// Files dropped or pasted into a folder: one shell file operation copies them in, or moves
// them after the frame's Cut, with the wait dialog, the shell's error boxes and a new name for
// a copy whose name is taken. The trash has no restore under chosen names here: files given
// to the trash view go to the trash.
#include "browser/thumbview/browser_app_view.h"

#include "browser/document/browser_settings.h"
#include "browser/frame/browser_window.h"
#include "browser/transfer/file_transfer.h"

#include "platform/gui/dropped_files.h"
#include "platform/shell/file_operation.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int REFRESH_FILES = 0x11, REFRESH_FILES_AND_TREE = 0x15;

} // namespace

void CBrowserAppView::DropFiles(MemHandle block, std::string folder) {
    const int count = DragQueryFileCount(block);
    if (count == 0) {
        DragFinish(block);
        return;
    }
    auto *frame = dynamic_cast<CBrowserWindow *>(theBrowserApp().m_browserWindow);
    // Without a frame there was no Cut: the files are copied.
    const bool copies = !frame || frame->m_bPasteCopies != 0;
    std::vector<std::string> paths;
    bool folders = false;
    for (int index = 0; index < count; ++index) {
        paths.push_back(DragQueryFile(block, index));
        std::error_code error;
        folders = folders || std::filesystem::is_directory(paths.back(), error);
    }
    if (const MemHandle list = MakeFileList(paths)) {
        if (IsRecycleBinFolder())
            ShellFileOperation(list, std::string(), FO_DELETE, FOF_NOCONFIRMATION);
        else
            ShellFileOperation(list, folder, copies ? FO_COPY : FO_MOVE, FOF_RENAMEONCOLLISION);
        mem_free(list);
    }
    // Copies show up as well as moves take files away: no change notice brings them in.
    RefreshView(folders ? REFRESH_FILES_AND_TREE : REFRESH_FILES, false);
    if (frame) frame->m_bPasteCopies = frame->m_bPasteCopiesSaved;
    DragFinish(block);
}
