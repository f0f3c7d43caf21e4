#include "browser/options/prefs_dialog.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kTreeWidth = 150;

} // namespace

CSAPrefsSubDlg::CSAPrefsSubDlg() = default;

void CSAPrefsSubDlg::Create(QWidget *parent) {
    if (m_created) return;
    setParent(parent);
    m_created = true;
    OnInitDialog();
}

bool CSAPrefsSubDlg::UpdateData(bool) {
    return true;
}

CSAPrefsDialog::CSAPrefsDialog(QWidget *parent)
    : QDialog(parent), m_tree(new QTreeWidget), m_caption(new QLabel), m_stack(new QStackedWidget) {
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setFixedWidth(kTreeWidth);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    m_caption->setFrameShape(QFrame::StyledPanel);
    m_caption->setMargin(3);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("Category")));
    left->addWidget(m_tree);
    auto *right = new QVBoxLayout;
    right->addWidget(m_caption);
    right->addWidget(m_stack, 1);
    auto *panes = new QHBoxLayout;
    panes->addLayout(left);
    panes->addLayout(right, 1);

    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(QDialogButtonBox::Ok)->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    QPushButton *help = buttons->addButton(tr("&Help"), QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSAPrefsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSAPrefsDialog::reject);
    connect(help, &QPushButton::clicked, this, &CSAPrefsDialog::ShowHelp);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addWidget(line);
    layout->addWidget(buttons);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &CSAPrefsDialog::OnTreeSelection);
}

void CSAPrefsDialog::AddPage(CSAPrefsSubDlg *page, const QString &caption, CSAPrefsSubDlg *parent) {
    if (m_initialised || !page) return;
    const Page *above = FindPage(parent);
    auto *item = above ? new QTreeWidgetItem(above->item, {caption})
                       : new QTreeWidgetItem(m_tree, {caption});
    m_pages.push_back({page, caption, item});
    page->setParent(this);
    page->hide();
}

const CSAPrefsDialog::Page *CSAPrefsDialog::FindPage(const CSAPrefsSubDlg *page) const {
    for (const Page &entry : m_pages)
        if (entry.page == page) return &entry;
    return nullptr;
}

void CSAPrefsDialog::showEvent(QShowEvent *event) {
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

// F1 from anywhere in the dialog: keys a control leaves come up to it.
void CSAPrefsDialog::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CSAPrefsDialog::OnInitDialog() {
    m_tree->expandAll();
    CSAPrefsSubDlg *first = m_startPage ? m_startPage : m_pages.empty() ? nullptr : m_pages[0].page;
    if (first) ShowPage(first);
}

bool CSAPrefsDialog::ShowPage(CSAPrefsSubDlg *page) {
    const Page *entry = FindPage(page);
    if (!entry) return false;
    if (!page->IsCreated()) {
        page->Create(m_stack);
        m_stack->addWidget(page);
    }
    m_stack->setCurrentWidget(page);
    m_caption->setText(entry->caption);
    m_current = page;
    const QSignalBlocker quiet(m_tree);
    m_tree->setCurrentItem(entry->item);
    return true;
}

void CSAPrefsDialog::OnTreeSelection(QTreeWidgetItem *now, QTreeWidgetItem *) {
    CSAPrefsSubDlg *wanted = nullptr;
    for (const Page &entry : m_pages)
        if (entry.item == now) wanted = entry.page;
    if (!wanted || wanted == m_current) return;
    if (m_validate && m_current && (!m_current->UpdateData(true) || !m_current->ValidatePage())) {
        // The page that refused is shown again (it may have shown itself already).
        ShowPage(m_current);
        return;
    }
    ShowPage(wanted);
}

void CSAPrefsDialog::ShowHelp() {
    if (m_current) m_current->ShowPageHelp();
}

void CSAPrefsDialog::OnOK() {
    for (const Page &entry : m_pages)
        if (entry.page->IsCreated() && !entry.page->UpdateData(true)) {
            ShowPage(entry.page);
            return;
        }
    for (const Page &entry : m_pages)
        if (entry.page->IsCreated()) entry.page->OnOK();
    QDialog::accept();
}

void CSAPrefsDialog::OnCancel() {
    for (const Page &entry : m_pages)
        if (entry.page->IsCreated()) entry.page->OnCancel();
    QDialog::reject();
}
