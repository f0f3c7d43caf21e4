// The context menu of items of one shell folder: "Open", "Cut", "Copy", "Move to Trash",
// "Rename" and "Properties", each a command id of the caller's range (first plus the verb's
// offset) kept in the action's data, run through InvokeCommand
// (id - first) by the caller. Items are opened by the desktop's opener.
#pragma once

#include "platform/shell/shell_folder.h"

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class QMenu;
class QWidget;

// The verbs' offsets from the first command id.
enum : int {
    SHELL_VERB_OPEN = 0,
    SHELL_VERB_DELETE = 0x11,
    SHELL_VERB_RENAME = 0x12,
    SHELL_VERB_PROPERTIES = 0x13,
    SHELL_VERB_CUT = 0x18,
    SHELL_VERB_COPY = 0x19,
};

class ShellContextMenu {
public:
    ShellContextMenu(std::shared_ptr<ShellFolder> folder, std::vector<ItemIdList> items,
                     QWidget *owner);

    // Adds the verbs the items allow to the menu, with the ids first + offset that do not pass
    // last; answers how many were added.
    int QueryContextMenu(QMenu *menu, int first, int last);
    // Runs the verb of that offset; false when it was not done.
    bool InvokeCommand(int offset);

private:
    std::vector<std::string> paths() const;
    std::uint32_t common_attributes(std::uint32_t asked) const;
    bool open();
    bool put_on_clipboard(bool cut);
    bool move_to_trash();
    bool rename();
    bool show_properties();

    std::shared_ptr<ShellFolder> folder_;
    std::vector<ItemIdList> items_;
    QPointer<QWidget> owner_;
};

// Hands the document to the desktop's opener whatever it holds (a program is not run); false
// when the opener is missing or does not start.
bool OpenWithDesktop(const std::string &document);
