// The operations on a pane's selected rows: rename, delete, new folder, open, go to the parent
// and transfer to the other pane, with the check of new names and the progress panel.
#include "file_list.h"

#include "error_report.h"
#include "file_model.h"
#include "ftp_library.h"
#include "ftp_strings.h"
#include "pane_hooks.h"
#include "pane_owner.h"

#include "zarnftp/zarn_ftp.h"

#include <QApplication>
#include <QFile>

#include <climits>

namespace {

enum RowStringId : int {
    string_invalid_name = 19,
    string_need_a_letter = 20,
    string_short_names = 21,
    string_forbidden_characters = 22,
    string_name_in_use = 25,
    string_cannot_rename = 26,
    string_rename_folder = 27,
    string_rename_file = 28,
    string_new_file_name = 29,
    string_new_folder_name = 30,
    string_new_folder = 31,
    string_new_folder_prompt = 32,
    string_delete_question = 33,
    string_cannot_delete_file = 34,
    string_cannot_delete_folder = 35,
    string_transfer_question = 47,
    string_bad_special_name = 51,
    string_parent_is_special = 52,
    string_cannot_transfer = 53,
    string_cannot_make_folder = 131,
    string_cannot_view = 142,
    string_file_label = 154,
    string_size_label = 155,
    string_bytes = 156,
    string_deleting = 157,
    string_renaming = 158,
    string_viewing = 159,
};

constexpr int longest_shown_name = 16;
constexpr int shown_name_start = 12;
constexpr int progress_bytes_per_step = 256;
const QString forbidden_name_characters = QStringLiteral("\\/:*?\"<>|");

bool short_name_rule_applies(int platform_code) {
    return platform_code == 1 || platform_code == 2;
}

bool fits_short_name(const QString &name) {
    if (name.contains(u' ')) return false;
    qsizetype dot = name.lastIndexOf(u'.');
    QString base = dot < 0 ? name : name.left(dot);
    QString extension = dot < 0 ? QString() : name.mid(dot + 1);
    return base.size() <= 8 && extension.size() <= 3;
}

// The number of the digits of a size text.
std::int64_t size_text_value(const QString &text) {
    std::int64_t value = 0;
    for (QChar c : text)
        if (c.isDigit()) value = value * 10 + c.digitValue();
    return value;
}

int progress_steps(std::int64_t bytes) {
    std::int64_t steps = bytes / progress_bytes_per_step;
    return steps > INT_MAX ? INT_MAX : static_cast<int>(steps);
}

} // namespace

bool CFtpFileList::ValidateName(const QString &name) {
    std::uint32_t owner = OwnerHandle();
    if (name.isEmpty())
        return FtpErrorBox(owner, string_invalid_name, ftp_qstring(string_need_a_letter)), false;
    if (!m_bRemote && short_name_rule_applies(ftp_library().PlatformCode) && !fits_short_name(name))
        return FtpErrorBox(owner, string_invalid_name, ftp_qstring(string_short_names)), false;
    for (QChar c : name)
        if (forbidden_name_characters.contains(c))
            return FtpErrorBox(owner, string_invalid_name,
                               ftp_qstring(string_forbidden_characters)),
                   false;
    if (name == u"." || name == u"..")
        return FtpErrorBox(owner, string_invalid_name, ftp_qstring(string_bad_special_name)), false;
    for (const auto &item : m_items)
        if (item->name.compare(name, Qt::CaseInsensitive) == 0)
            return FtpErrorBox(owner, string_name_in_use), false;
    return true;
}

FtpFileItem *CFtpFileList::OperableItem(int row) {
    FtpFileItem *item = ItemAt(row);
    if (!item || item->kind == KIND_NONE) return nullptr;
    if (item->kind == KIND_PARENT) {
        FtpErrorBox(OwnerHandle(), string_parent_is_special);
        return nullptr;
    }
    return item;
}

bool CFtpFileList::RenameItem(int row, const QString &newName) {
    if (!ValidateName(newName)) return false;
    FtpFileItem *item = OperableItem(row);
    if (!item) return true;
    QString oldPath = MakePath(m_strFolder, item->name);
    int result = RenamePath(oldPath, MakePath(m_strFolder, newName));
    if (result == pane_ok) {
        item->name = newName;
        m_model->rowChanged(row);
        return true;
    }
    if (result != pane_failure_shown) FtpErrorBox(OwnerHandle(), string_cannot_rename, oldPath);
    return false;
}

bool CFtpFileList::AskValidName(const QString &title, const QString &prompt, QString &text) {
    QWidget *owner = m_pOwner ? m_pOwner->OwnerWindow() : parentWidget();
    while (ask_for_name(owner, title, prompt, text))
        if (ValidateName(text)) return true;
    return false;
}

void CFtpFileList::RenameSelected(int first, int last) {
    if (first < 0 || last >= RowCount() || first > last || !m_pOwner) return;
    m_bCancel = 0;
    m_pOwner->SetBusy(true);
    m_pOwner->SetProgressRange(0, SelectedCount(), 1);
    bool changed = false;
    int done = 0;
    for (int row = first; row <= last && !m_bCancel; ++row) {
        m_pOwner->SetProgressPosition(done);
        FtpFileItem *item = ItemAt(row);
        if (!IsRowSelected(row) || item->kind == KIND_NONE || item->kind == KIND_PARENT) continue;
        scrollTo(m_model->index(row, 0));
        ShowItemInfo(*item);
        m_pOwner->SetStatusText(ftp_qstring(string_renaming));
        bool folder = item->kind == KIND_FOLDER || item->kind == KIND_LINK;
        QString text = item->name;
        bool renamed =
            AskValidName(ftp_qstring(folder ? string_rename_folder : string_rename_file),
                         ftp_qstring(folder ? string_new_folder_name : string_new_file_name),
                         text) &&
            RenameItem(row, text);
        ++done;
        if (!renamed) break;
        changed = true;
        m_bCancel = m_pOwner->PumpMessages();
    }
    m_pOwner->SetBusy(false);
    if (changed) m_pOwner->RefreshTwinPane();
    setFocus();
}

bool CFtpFileList::DeleteItem(int row) {
    FtpFileItem *item = OperableItem(row);
    if (!item) return true;
    QString path = MakePath(m_strFolder, item->name);
    bool folder = item->kind == KIND_FOLDER || item->kind == KIND_LINK;
    // A link is removed itself, never the tree it points at.
    int result = item->kind == KIND_FOLDER ? RemoveFolder(path) : RemoveFile(path);
    if (result == pane_failure_shown) return false;
    if (result != pane_ok) {
        FtpErrorBox(OwnerHandle(), folder ? string_cannot_delete_folder : string_cannot_delete_file,
                    path);
        return false;
    }
    RemoveRow(row);
    return true;
}

void CFtpFileList::DeleteSelected(int first, int last) {
    if (first < 0 || last >= RowCount() || first > last || !m_pOwner) return;
    int count = SelectedCount();
    if (FtpQuestionBox(OwnerHandle(), string_delete_question, QString::number(count), {},
                       question_ok_cancel) != answer_ok) {
        setFocus();
        return;
    }
    m_bCancel = 0;
    m_pOwner->SetBusy(true);
    m_pOwner->SetProgressRange(1, count, 1);
    bool changed = DeleteSelectedRows(first, last);
    m_pOwner->SetBusy(false);
    if (changed) m_pOwner->RefreshTwinPane();
    setFocus();
}

bool CFtpFileList::DeleteSelectedRows(int first, int last) {
    bool changed = false;
    int counter = 1;
    // From the bottom up, so deleted rows never shift the rows still to be visited.
    for (int row = last; row >= first && !m_bCancel; --row) {
        m_pOwner->SetProgressPosition(counter);
        if (!IsRowSelected(row)) continue;
        scrollTo(m_model->index(row, 0));
        ShowItemInfo(*ItemAt(row));
        m_pOwner->SetStatusText(ftp_qstring(string_deleting));
        if (!DeleteItem(row)) break;
        changed = true;
        ++counter;
        m_bCancel = m_pOwner->PumpMessages();
    }
    return changed;
}

void CFtpFileList::NewFolder() {
    QWidget *owner = m_pOwner ? m_pOwner->OwnerWindow() : parentWidget();
    QString name;
    while (true) {
        if (!ask_for_name(owner, ftp_qstring(string_new_folder),
                          ftp_qstring(string_new_folder_prompt), name))
            return;
        if (ValidateName(name)) break;
    }
    int result = MakeFolder(MakePath(m_strFolder, name));
    if (result == pane_ok) {
        AddOrUpdateItem(this, KIND_FOLDER, name, folder_size_text());
        if (m_pOwner) m_pOwner->RefreshTwinPane();
    } else if (result != pane_failure_shown) {
        FtpErrorBox(OwnerHandle(), string_cannot_make_folder);
    }
}

void CFtpFileList::GoToParent() {
    QString parent = m_strFolder;
    if (GetParentFolder(parent) == 1) {
        QString left =
            m_strFolder.mid(parent.size()).section(u'/', -1, -1, QString::SectionSkipEmpty);
        ChangeFolder(parent);
        for (int row = 0; !left.isEmpty() && row < RowCount(); ++row)
            if (ItemAt(row)->name == left) {
                scrollTo(m_model->index(row, 0));
                break;
            }
        return;
    }
    if (m_pOwner) {
        m_pOwner->Beep();
        m_pOwner->SetActivePane(this);
    }
}

void CFtpFileList::OpenSelected(int first, int last) {
    if (first < 0 || last >= RowCount() || first > last || !m_pOwner) return;
    int count = SelectedCount();
    if (!m_bRemote) {
        m_pOwner->SetProgressRange(1, count, 1);
    } else {
        std::int64_t bytes = 0;
        for (int row = first; row <= last; ++row)
            if (IsRowSelected(row) && ItemAt(row)->kind < KIND_FOLDER)
                bytes += size_text_value(ItemAt(row)->sizeText);
        m_pOwner->SetProgressRange(1, progress_steps(bytes), 1);
    }
    m_pOwner->SetProgressPosition(0);
    m_bCancel = 0;
    for (int row = first; row <= last && !m_bCancel; ++row) {
        FtpFileItem *item = ItemAt(row);
        if (!item || !IsRowSelected(row) || item->kind == KIND_NONE) continue;
        if (item->kind == KIND_PARENT) {
            if (count == 1) return GoToParent();
            continue;
        }
        if (item->kind == KIND_FOLDER || item->kind == KIND_LINK) {
            if (count == 1) return ChangeFolder(MakePath(m_strFolder, item->name));
            continue;
        }
        m_pOwner->SetBusy(true);
        scrollTo(m_model->index(row, 0));
        ShowItemInfo(*item);
        if (m_bRemote)
            m_pOwner->OnTransferProgress(0, 0);
        else
            m_pOwner->SetStatusText(ftp_qstring(string_viewing));
        QString name = item->name;
        int result = ViewFile(name);
        m_pOwner->SetBusy(false);
        if (result == pane_failure_shown) break;
        if (result == 0) {
            FtpErrorBox(OwnerHandle(), string_cannot_view, name);
            break;
        }
    }
    setFocus();
}

void CFtpFileList::TransferSelected(int first, int last, CFtpFileList *target) {
    if (first < 0 || last >= RowCount() || first > last || !m_pOwner) return;
    if (SelectedCount() == 0 || !target || target == this) return;
    if (!m_bDragging &&
        FtpQuestionBox(OwnerHandle(), string_transfer_question, QString::number(SelectedCount()),
                       target->m_strFolder, question_ok_cancel) != answer_ok) {
        setFocus();
        return;
    }
    m_bCancel = 0;
    m_pOwner->SetBusy(true);
    std::int64_t total = 0;
    for (int row = first; row <= last; ++row) {
        FtpFileItem *item = ItemAt(row);
        if (!IsRowSelected(row)) continue;
        if (item->kind < KIND_FOLDER)
            total += size_text_value(item->sizeText);
        else if (item->kind == KIND_FOLDER)
            AddFolderSize(MakePath(m_strFolder, item->name), total);
    }
    m_pOwner->SetProgressRange(1, progress_steps(total), 1);
    m_pOwner->SetProgressPosition(0);
    TransferPass(first, last, target);
    QApplication::beep();
    m_pOwner->SetBusy(false);
    setFocus();
}

void CFtpFileList::TransferPass(int first, int last, CFtpFileList *target) {
    for (int row = first; row <= last && !m_bCancel; ++row) {
        FtpFileItem *item = ItemAt(row);
        if (!item || !IsRowSelected(row)) continue;
        bool file = item->kind < KIND_FOLDER;
        if (!file && item->kind != KIND_FOLDER) continue;
        scrollTo(m_model->index(row, 0));
        m_pOwner->OnTransferProgress(0, 0);
        ShowItemInfo(*item);
        if (file ? !TransferFileItem(row, target) : !TransferFolderItem(row, target)) break;
        m_bCancel = m_pOwner->PumpMessages();
    }
}

bool CFtpFileList::TransferFileItem(int row, CFtpFileList *target) {
    FtpFileItem *item = OperableItem(row);
    if (!item) return true;
    QString source = MakePath(m_strFolder, item->name);
    QString destination = MakePath(target->m_strFolder, item->name);
    int result = m_bRemote ? GetFile(destination, source) : target->PutFile(source, destination);
    if (result == pane_failure_shown) return false;
    if (result != pane_ok) {
        FtpErrorBox(OwnerHandle(), string_cannot_transfer, source);
        return false;
    }
    AddOrUpdateItem(target, item->kind, item->name, item->sizeText);
    return true;
}

bool CFtpFileList::TransferFolderItem(int row, CFtpFileList *target) {
    FtpFileItem *item = OperableItem(row);
    if (!item) return true;
    QString source = MakePath(m_strFolder, item->name);
    QString destination = target->MakePath(target->m_strFolder, item->name);
    target->MakeFolderQuietly(destination);
    if (!m_bRemote)
        UploadFolderTree(source, destination, target);
    else
        DownloadFolder(destination, source, target);
    AddOrUpdateItem(target, item->kind, item->name, item->sizeText);
    return true;
}

void CFtpFileList::ShowItemInfo(const FtpFileItem &record) {
    if (!m_pOwner) return;
    QString name = record.name.size() > longest_shown_name
                       ? record.name.left(shown_name_start) + QStringLiteral("...")
                       : record.name;
    m_pOwner->SetFileLine(ftp_qstring(string_file_label) + u' ' + name);
    if (record.kind == KIND_FOLDER)
        m_pOwner->SetSizeLine(ftp_qstring(string_size_label) + QStringLiteral(" - ") +
                              ftp_qstring(string_bytes));
    else
        m_pOwner->SetSizeLine(ftp_qstring(string_size_label) + u' ' + record.sizeText.trimmed() +
                              u' ' + ftp_qstring(string_bytes));
}
