#include "browser/favorites/dlg_favorite_folder.h"

#include "browser/favorites/favorite_files.h"
#include "browser/favorites/favorites_dialog_kit.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/template_layout.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kFolderDlgNameEdit = 1295;

QString trimmed_of_spaces(const QString &text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

CDlgFavoriteFolder::CDlgFavoriteFolder(QWidget *parent) : QDialog(parent) {
    LayOutFavoritesDialog(this, DIALOG_ID);
    m_edit = template_control<QLineEdit>(this, kFolderDlgNameEdit);
    connect(template_control<QPushButton>(this, IDOK), &QPushButton::clicked, this,
            &CDlgFavoriteFolder::accept);
    connect(template_control<QPushButton>(this, IDCANCEL), &QPushButton::clicked, this,
            &CDlgFavoriteFolder::reject);
    ConnectFavoritesHelp(this, HELP_CONTEXT);
}

void CDlgFavoriteFolder::accept() {
    m_name = trimmed_of_spaces(m_edit->text());
    m_edit->setText(m_name);
    if (!m_name.isEmpty() && IsValidFolderName(m_name.toStdString())) {
        QDialog::accept();
        return;
    }
    ShowInvalidNameMessage(this);
}
