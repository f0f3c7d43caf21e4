/*
 * Lets the user choose between all files and a ticked set of file types, kept as a tree of groups
 * and types. The dialog fills the public fields, OnInitDialog turns them into widget states, and
 * ValidatePage reads the widgets back before the dialog saves. Ticks in the tree are not tracked
 * in a field as they change; their text is gathered once, in ValidatePage. Changes made by code
 * must be kept away from OnItemChanged, by a signal blocker or by m_syncing.
 */
#include "browser/options/options_file_type.h"

#include "browser/options/options_dlg.h"
#include "browser/options/options_page_text.h"
#include "browser/options/options_target.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kFileBrowsingHelp = 6;
constexpr std::uint32_t kOwnDocumentsGroupString = 60306;

} // namespace

COptionsFileType::COptionsFileType(COptionsDlg *owner) : m_pOwner(owner) {}

void COptionsFileType::OnInitDialog() {
    m_btnAll = new QRadioButton(tr("A&ll files on your Computer"));
    m_btnOnly = new QRadioButton(tr("&Only these file types:"));
    m_btnHidden = new QCheckBox(tr("&Hidden files and folders"));
    m_tree = new QTreeWidget;
    m_tree->setHeaderHidden(true);
    m_btnSelectAll = new QPushButton(tr("&Select All"));
    m_btnClearAll = new QPushButton(tr("&Clear All"));
    auto *defaults = new QPushButton(tr("&Default Settings"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btnSelectAll);
    buttons->addWidget(m_btnClearAll);
    buttons->addStretch(1);
    buttons->addWidget(defaults);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    AddPageText(layout, tr("Tessary displays thumbnails of files that it has found on your "
                           "computer.  You can select which file types to display so that only "
                           "files of interest are displayed."));
    layout->addWidget(new QLabel(tr("Show:")));
    layout->addWidget(m_btnAll);
    layout->addWidget(m_btnHidden);
    layout->addWidget(m_btnOnly);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);

    UpdateData(false);
    // The tree is filled from the page's own list, and the target's live filter supplies the
    // ticks. The tree must be filled before there is anything to tick.
    m_fileTypes.LoadAllTypes();
    m_fileTypes.FillTypeTree(m_tree);
    m_pOwner->Target().FileTypeFilter().CheckTypesInTree(m_tree);
    EnableTree(m_nShow == 1);
    CFileTypeList::SortTypeTree(m_tree);

    connect(m_btnAll, &QRadioButton::clicked, this, [this] { EnableTree(false); });
    connect(m_btnOnly, &QRadioButton::clicked, this, [this] {
        UpdateData(true);
        EnableTree(true);
    });
    connect(m_btnSelectAll, &QPushButton::clicked, this, [this] {
        const QSignalBlocker quiet(m_tree);
        CFileTypeList::CheckAllTypes(m_tree, true);
    });
    connect(m_btnClearAll, &QPushButton::clicked, this, [this] {
        const QSignalBlocker quiet(m_tree);
        CFileTypeList::CheckAllTypes(m_tree, false);
    });
    connect(defaults, &QPushButton::clicked, this, &COptionsFileType::OnDefaultSettings);
    // Connected last, so that filling, ticking and sorting the tree above do not run
    // OnItemChanged.
    connect(m_tree, &QTreeWidget::itemChanged, this, &COptionsFileType::OnItemChanged);
}

bool COptionsFileType::UpdateData(bool save) {
    // Before the page is created the button pointers are still null, so there is nothing to move
    // either way.
    if (!IsCreated()) return true;
    if (save) {
        m_nShow = m_btnOnly->isChecked() ? 1 : 0;
        m_bShowHidden = m_btnHidden->isChecked() ? 1 : 0;
    } else {
        (m_nShow == 1 ? m_btnOnly : m_btnAll)->setChecked(true);
        m_btnHidden->setChecked(m_bShowHidden != 0);
    }
    return true;
}

void COptionsFileType::EnableTree(bool enable) {
    m_tree->setEnabled(enable);
    m_btnSelectAll->setEnabled(enable);
    m_btnClearAll->setEnabled(enable);
}

// The tree has toggled the box already; the groups are brought in step as if before it.
void COptionsFileType::OnItemChanged(QTreeWidgetItem *item) {
    // Each setCheckState below emits itemChanged again; the flag stops those calls from recursing.
    if (m_syncing) return;
    m_syncing = true;
    const Qt::CheckState now = item->checkState(0);
    item->setCheckState(0, now == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    CFileTypeList::SyncGroupChecks(m_tree, item);
    item->setCheckState(0, now);
    m_syncing = false;
}

void COptionsFileType::OnDefaultSettings() {
    m_btnHidden->setChecked(false);
    m_btnOnly->setChecked(true);
    // Setting the buttons from code does not emit clicked, so the fields and the tree's enabled
    // state are updated by hand.
    UpdateData(true);
    EnableTree(true);
    const QSignalBlocker quiet(m_tree);
    CFileTypeList::CheckAllTypes(m_tree, true);
    const QString group = CBrowserApp::LoadBrowserString(kOwnDocumentsGroupString);
    // Everything was ticked just above, and this group is then cleared; the order matters, as the
    // reverse would tick it again. The group is found by its text from the string table.
    CFileTypeList::CheckGroup(m_tree, group.toStdString(), false);
}

int COptionsFileType::ValidatePage() {
    UpdateData(true);
    // The ticks are collected even when all files are shown, so the selection survives until the
    // user returns to it.
    m_strFileTypes = CFileTypeList::GetCheckedText(m_tree);
    return 1;
}

int COptionsFileType::ShowPageHelp() {
    m_pOwner->Target().ShowHelp(kFileBrowsingHelp);
    return 1;
}
