#include "platform/shell/shell_context_menu.h"

#include "platform/shell/file_clipboard.h"
#include "platform/shell/file_operation_dialog.h"
#include "platform/shell/shell_properties_dialog.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>

#include <utility>

namespace {

struct Verb {
    int offset;
    const char *text;
    std::uint32_t needs; // attributes every item must have
    bool one_item;
    bool separator_before;
};

const Verb VERBS[] = {
    {SHELL_VERB_OPEN, "Open", 0, false, false},
    {SHELL_VERB_CUT, "Cut", SFGAO_CANMOVE, false, true},
    {SHELL_VERB_COPY, "Copy", SFGAO_CANCOPY, false, false},
    {SHELL_VERB_DELETE, "Move to Trash", SFGAO_CANDELETE, false, true},
    {SHELL_VERB_RENAME, "Rename", SFGAO_CANRENAME, true, false},
    {SHELL_VERB_PROPERTIES, "Properties", SFGAO_HASPROPSHEET, true, true},
};

} // namespace

ShellContextMenu::ShellContextMenu(std::shared_ptr<ShellFolder> folder,
                                   std::vector<ItemIdList> items, QWidget *owner)
    : folder_(std::move(folder)), items_(std::move(items)), owner_(owner) {}

std::vector<std::string> ShellContextMenu::paths() const {
    std::vector<std::string> paths;
    for (const ItemIdList &item : items_) {
        QString path;
        if (SUCCEEDED(folder_->GetDisplayNameOf(item, SHGDN_FORPARSING, path)) &&
            path.startsWith(QLatin1Char('/')))
            paths.push_back(path.toStdString());
    }
    return paths;
}

std::uint32_t ShellContextMenu::common_attributes(std::uint32_t asked) const {
    std::uint32_t common = asked;
    for (const ItemIdList &item : items_) {
        std::uint32_t attributes = asked;
        if (FAILED(folder_->GetAttributesOf(item, attributes))) return 0;
        common &= attributes;
    }
    return common;
}

int ShellContextMenu::QueryContextMenu(QMenu *menu, int first, int last) {
    if (items_.empty()) return 0;
    const std::uint32_t attributes = common_attributes(
        SFGAO_CANMOVE | SFGAO_CANCOPY | SFGAO_CANDELETE | SFGAO_CANRENAME | SFGAO_HASPROPSHEET);
    int added = 0;
    for (const Verb &verb : VERBS) {
        if (first + verb.offset > last) continue;
        if (verb.separator_before && added > 0) menu->addSeparator();
        QAction *action = menu->addAction(QString::fromLatin1(verb.text));
        action->setData(first + verb.offset);
        action->setEnabled((attributes & verb.needs) == verb.needs &&
                           (!verb.one_item || items_.size() == 1));
        ++added;
    }
    return added;
}

bool ShellContextMenu::InvokeCommand(int offset) {
    switch (offset) {
    case SHELL_VERB_OPEN:
        return open();
    case SHELL_VERB_CUT:
        return put_on_clipboard(true);
    case SHELL_VERB_COPY:
        return put_on_clipboard(false);
    case SHELL_VERB_DELETE:
        return move_to_trash();
    case SHELL_VERB_RENAME:
        return rename();
    case SHELL_VERB_PROPERTIES:
        return show_properties();
    default:
        return false;
    }
}

bool ShellContextMenu::open() {
    bool opened = !items_.empty();
    for (const std::string &path : paths())
        opened = OpenWithDesktop(path) && opened;
    return opened;
}

bool ShellContextMenu::put_on_clipboard(bool cut) {
    const std::vector<std::string> files = paths();
    if (files.empty()) return false;
    QGuiApplication::clipboard()->setMimeData(MakeFileClipboardData(files, cut));
    return true;
}

bool ShellContextMenu::move_to_trash() {
    FileOperationRequest request;
    request.function = FO_DELETE;
    request.from = paths();
    // The trash gives the items back: no question first, as desktop file managers do.
    request.flags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION;
    if (request.from.empty()) return false;
    return ShellFileOperation(request, owner_) == 0;
}

bool ShellContextMenu::rename() {
    if (items_.size() != 1) return false;
    QString current;
    folder_->GetDisplayNameOf(items_[0], SHGDN_INFOLDER | SHGDN_FOREDITING, current);
    bool given = false;
    const QString name =
        QInputDialog::getText(owner_, QStringLiteral("Rename"), QStringLiteral("New name:"),
                              QLineEdit::Normal, current, &given);
    if (!given || name.isEmpty() || name == current) return false;
    ItemIdList renamed;
    if (SUCCEEDED(folder_->SetNameOf(items_[0], name, SHGDN_INFOLDER, &renamed))) {
        items_[0] = renamed;
        return true;
    }
    QMessageBox::warning(owner_, QStringLiteral("Rename"),
                         QStringLiteral("'%1' cannot be renamed to '%2': the name is taken or "
                                        "not allowed.")
                             .arg(current, name));
    return false;
}

bool ShellContextMenu::show_properties() {
    if (items_.size() != 1) return false;
    ShellPropertiesDialog dialog(*folder_, items_[0], owner_);
    dialog.exec();
    return true;
}
