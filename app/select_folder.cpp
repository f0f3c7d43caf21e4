/*
 * Asks for a folder during construction and sets path_ only when the choice succeeds.
 */
#include "app/select_folder.h"

#include "platform/gui/common_dialogs.h"
#include "platform/gui/window_handles.h"

CSelectFolder::CSelectFolder(QWidget *owner, const QString &initial_folder, const QString &title) {
    QString folder = initial_folder;
    if (choose_folder(handle_of(owner), title, folder)) path_ = folder;
}
