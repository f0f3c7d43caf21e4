/*
 * Shows the shell's own context menu for the selected items through the caller's track function
 * and runs the chosen command. It returns true only once a command has been invoked.
 */
#include "browser/views/selection_shell_menu.h"

#include "browser/items/image_file_data.h"
#include "browser/items/vt_image.h"
#include "browser/views/thumbnail_view_access.h"

#include "platform/shell/shell_context_menu.h"

#include <QMenu>

#include <memory>
#include <utility>
#include <vector>

bool RunSelectionShellMenu(ThumbnailViewAccess &view, QWidget *owner, QPoint screen,
                           const std::function<int(QMenu &menu, QPoint screen)> &track) {
    std::vector<ItemIdList> ids = view.GetSelectedItemIdLists();
    if (ids.empty()) return false;
    // The parent folder comes from the view's first item, whether selected or not, and serves for
    // the whole selection.
    auto *data = dynamic_cast<CImageFileData *>(view.GetItem(0));
    std::shared_ptr<ShellFolder> folder = data ? data->GetParentFolder() : nullptr;
    if (!folder) return false;
    ShellContextMenu shell_menu(folder, std::move(ids), owner);
    QMenu menu(owner);
    shell_menu.QueryContextMenu(&menu, FIRST_SHELL_COMMAND, LAST_SHELL_COMMAND);
    const int command = track(menu, screen);
    if (command < FIRST_SHELL_COMMAND || command > LAST_SHELL_COMMAND) return false;
    // The shell counts its commands from zero, so FIRST_SHELL_COMMAND becomes 0.
    shell_menu.InvokeCommand(command - FIRST_SHELL_COMMAND);
    view.StartRefreshTimer();
    return true;
}
