/*
 * A frameless dialog with a single "None" entry in a disabled list. Accepting stores the current
 * entry's text before the dialog closes, so the caller can read it afterwards; cancelling leaves
 * the stored text alone.
 */
#include "browser/views/quick_select.h"

#include "platform/gui/resource_packs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
constexpr std::uint32_t kNoneString = 41089;
}

CQuickSelect::CQuickSelect(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_list(new QListWidget(this)) {
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("File Type Profiles for:"), this));
    layout->addWidget(m_list);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CQuickSelect::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CQuickSelect::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CQuickSelect::accept);
    // The literal stands in when the resource string cannot be loaded.
    m_list->addItem(
        load_resource_string(PROGRAM_MODULE, kNoneString).value_or(QStringLiteral("None")));
    m_list->setEnabled(false);
}

void CQuickSelect::accept() {
    const QListWidgetItem *current = m_list->currentItem();
    // With no current entry the selection is an empty string.
    m_strSelection = current ? current->text() : QString();
    QDialog::accept();
}
