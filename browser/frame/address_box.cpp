/*
 * An editable combo box that names the current folder, takes typed paths and drops down a list
 * built from the folder tree. The tree is fetched through a hook at each use and may be absent, in
 * which case lookups fail quietly or the list stays empty. Opening the list refills it by walking
 * the selected item's ancestors, while m_nNextRow, m_nTrailing and m_nIndent carry the insertion
 * point from one insert to the next. Choosing an entry or pressing Enter looks the path up in the
 * tree, selects the item found and shows its path. Key presses pass through eventFilter to
 * OnEditKey, which also decides whether the coming edit may be completed.
 */
#include "browser/frame/address_box.h"

#include "browser/document/browser_settings.h"
#include "browser/frame/frame_message.h"
#include "browser/tree/tree_computer_view.h"
#include "browser/tree/tree_items.h"
#include "browser/tree/tree_root.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTreeWidgetItem>

#include <algorithm>
#include <utility>

namespace {

// insertItem() stores its user data under Qt::UserRole, so this role has to stay equal to it for
// the stored paths to be found.
constexpr int kPathRole = Qt::UserRole;
constexpr int kIndentRole = Qt::UserRole + 1;
// The drop-down's height in rows.
constexpr int kVisibleRows = 12;

// Draws an entry shifted right by its indentation.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        QStyleOptionViewItem shifted(option);
        // Moves just the left edge; the right edge stays, so a deep entry gets less room and does
        // not run past the row.
        shifted.rect.setLeft(option.rect.left() +
                             index.data(kIndentRole).toInt() * CAddressBox::INDENT_WIDTH);
        QStyledItemDelegate::paint(painter, shifted, index);
    }
};

// Kinds whose siblings the list leaves out: the folders below a drive and the network's.
bool ListsSiblings(CTreeCtlData *item) {
    return !CTreeComputerView::CastToPhysicalLocalCtlItem(item) &&
           !CTreeComputerView::CastToPhysicalRemoteCtlItem(item) &&
           !CTreeComputerView::CastToPhysicalRemoteDriveCtlItem(item) &&
           !CTreeComputerView::CastToRemoteComputerCtlItem(item);
}

QString PathText(CTreeCtlData *item) {
    return item->GetPath(TREE_PATH_SEPARATOR, 0);
}

} // namespace

CAddressBox::CAddressBox(Hooks hooks, QWidget *parent)
    : QComboBox(parent), m_hooks(std::move(hooks)) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The box completes from the folder tree itself.
    setCompleter(nullptr);
    setMaxVisibleItems(kVisibleRows);
    setItemDelegate(new IndentDelegate(this));
    setMinimumWidth(MIN_WIDTH);
    resize(MIN_DROP_WIDTH, sizeHint().height());
    lineEdit()->installEventFilter(this);
    installEventFilter(this);
    // textEdited comes only from the user's edits, not from setText(), so writing the completed
    // path does not start another completion. The exchange uses up the flag, which lets one key
    // press complete at most once.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (std::exchange(m_bComplete, false)) CompleteTypedText();
    });
    connect(this, &QComboBox::activated, this, [this](int index) {
        SelectAddressEntry(index);
        setCurrentIndex(-1);
    });
}

bool CAddressBox::InsertEntry(CTreeCtlData *item) {
    QTreeWidgetItem *node = item ? item->GetTreeItem() : nullptr;
    if (!node) return false;
    // Rows already placed below the insertion point are counted in m_nTrailing, so the new row
    // goes above them: with five rows counted and two trailing, it becomes row 3.
    const int row = std::clamp(m_nNextRow - m_nTrailing, 0, count());
    insertItem(row, node->icon(0), node->text(0), CTreeComputerView::GetItemPath(node));
    setItemData(row, m_nIndent, kIndentRole);
    ++m_nNextRow;
    return true;
}

// Lists the path from the root down to the item, which must not be null, with the siblings of
// those levels that ListsSiblings allows. The recursion inserts the ancestors first. For root R
// with children A, C, N and drives D1 to D3 under C, the branch of D2 first gives R, A, C, N with
// N trailing; D1, D2 and D3 then go in at rows 3, 4 and 5, before N.
void CAddressBox::InsertBranch(CTreeCtlData *item) {
    CTreeCtlData *parent = item->GetParent();
    if (parent) {
        InsertBranch(parent);
        CTreeCtlData *first = parent->GetFirstChild();
        if (first && ListsSiblings(first))
            for (CTreeCtlData *before = first; before && before != item;
                 before = before->GetNextSibling())
                InsertEntry(before);
    }
    InsertEntry(item);
    if (parent && ListsSiblings(item)) {
        // The count is taken before the loop because m_nTrailing grows inside it. With the live
        // value, each later sibling would land above the previous one and reverse their order.
        const int trailing = m_nTrailing;
        for (CTreeCtlData *after = item->GetNextSibling(); after; after = after->GetNextSibling()) {
            QTreeWidgetItem *node = after->GetTreeItem();
            if (!node) break;
            const int row = std::clamp(m_nNextRow - trailing, 0, count());
            insertItem(row, node->icon(0), node->text(0), CTreeComputerView::GetItemPath(node));
            setItemData(row, m_nIndent, kIndentRole);
            ++m_nNextRow;
            ++m_nTrailing;
        }
    }
    // The next level down is drawn one step further right; the root itself has indentation 0.
    ++m_nIndent;
}

// Adds the drives below the local computer's row in a list that already holds the root and its
// children.
void CAddressBox::InsertDrives() {
    CTreeComputerView *tree = m_hooks.tree ? m_hooks.tree() : nullptr;
    CPhysicalTreeRootCtl *root = tree ? tree->GetRoot() : nullptr;
    if (!root) return;
    m_nIndent = 2;
    // The root is row 0 and its first child row 1, so drives of a first child start at row 2. Each
    // sibling ahead of the computer moves that down by one: a computer in third place has its
    // drives from row 4.
    m_nNextRow = 2;
    CTreeCtlData *computer = root->GetFirstChild();
    for (; computer && !CTreeComputerView::CastToPhysicalLocalRootCtl(computer);
         computer = computer->GetNextSibling())
        ++m_nNextRow;
    if (!computer) return;
    // m_nNextRow is now the exact row, so a trailing count left by InsertBranch must not be
    // subtracted from it.
    m_nTrailing = 0;
    for (CTreeCtlData *drive = computer->GetFirstChild(); drive; drive = drive->GetNextSibling())
        if (!InsertEntry(drive)) break;
    --m_nIndent;
}

void CAddressBox::FillAddressList() {
    m_nNextRow = m_nIndent = m_nTrailing = 0;
    clear();
    CTreeComputerView *tree = m_hooks.tree ? m_hooks.tree() : nullptr;
    CPhysicalTreeRootCtl *root = tree ? tree->GetRoot() : nullptr;
    if (!root) return;
    QTreeWidgetItem *current = tree->currentItem();
    CTreeCtlData *selected = current ? TreeControl::Data(current) : nullptr;
    if (!selected || selected == root) {
        InsertEntry(root);
        m_nIndent = 1;
        for (CTreeCtlData *child = root->GetFirstChild(); child; child = child->GetNextSibling())
            InsertEntry(child);
        InsertDrives();
        return;
    }
    InsertBranch(selected);
    // For a drive or a local folder, InsertBranch has already listed the drives as siblings;
    // adding them here would show them twice.
    if (!CTreeComputerView::CastToDriveTreeCtlItem(selected) &&
        !CTreeComputerView::CastToPhysicalLocalCtlItem(selected))
        InsertDrives();
}

int CAddressBox::EntryIndent(int index) const {
    return itemData(index, kIndentRole).toInt();
}

int CAddressBox::GetAddressDropWidth() const {
    const QFontMetrics metrics(view()->font());
    int width = MIN_DROP_WIDTH;
    for (int i = 0; i < count(); ++i)
        width = std::max(width, EntryIndent(i) * INDENT_WIDTH + iconSize().width() +
                                    metrics.horizontalAdvance(itemText(i)));
    return width;
}

void CAddressBox::SelectInTree(CTreeCtlData *item) {
    CTreeComputerView *tree = m_hooks.tree ? m_hooks.tree() : nullptr;
    if (tree) tree->EnableRedraw(false);
    item->Select();
    if (tree) tree->EnableRedraw(true);
}

// Entries hold paths and not item pointers, so the item is looked up afresh; false means that the
// tree no longer finds it or there is no tree.
bool CAddressBox::SelectAddressEntry(int index) {
    const QString path = itemData(index, kPathRole).toString();
    CTreeComputerView *tree = m_hooks.tree ? m_hooks.tree() : nullptr;
    CTreeCtlData *item = tree && !path.isEmpty() ? tree->FindItemByPath(path) : nullptr;
    if (!item) return false;
    // An item that is already selected needs no new selection; its entry is given the full path
    // and the node's present icon instead.
    if (!item->IsSelected()) {
        SelectInTree(item);
    } else if (QTreeWidgetItem *node = item->GetTreeItem()) {
        setItemText(index, PathText(item));
        setItemIcon(index, node->icon(0));
    }
    ShowFolder(item);
    return true;
}

bool CAddressBox::GoToTypedAddress() {
    const QString typed = lineEdit()->text();
    // The text is kept as typed for the message, while the lookup works on the trimmed copy:
    // "/home/" is searched as "/home" but reported as "/home/".
    QString path = typed;
    // "/" is the root folder; any other path is looked up without its closing separator.
    if (path.size() > 1 && path.endsWith(TREE_PATH_SEPARATOR)) path.chop(1);
    if (path.isEmpty()) return false;
    CTreeComputerView *tree = m_hooks.tree ? m_hooks.tree() : nullptr;
    CTreeCtlData *item = tree ? tree->FindItemByPath(path) : nullptr;
    if (!item) {
        ShowFrameStop(
            this,
            CBrowserApp::LoadBrowserString(NOT_FOUND_STRING).replace(QLatin1String("%s"), typed));
        return false;
    }
    SelectInTree(item);
    ShowFolder(item);
    return true;
}

void CAddressBox::ShowFolder(CTreeCtlData *item) {
    ShowPath(item ? PathText(item) : QString());
}

// Only changes the text: neither the tree's selection nor the folder shown is touched.
void CAddressBox::ShowPath(const QString &path) {
    lineEdit()->setText(path);
}

void CAddressBox::showPopup() {
    FillAddressList();
    // Measured after filling, since the width depends on the entries' text and indentation.
    view()->setMinimumWidth(GetAddressDropWidth());
    QComboBox::showPopup();
}

void CAddressBox::CompleteTypedText() {
    CTreeComputerView *tree = m_hooks.tree ? m_hooks.tree() : nullptr;
    const QString typed = lineEdit()->text();
    if (!tree || typed.isEmpty()) return;
    // The trailing star asks the tree for an item whose path begins with the typed text.
    CTreeCtlData *item = tree->FindItemByPath(typed + QLatin1Char('*'));
    if (!item) return;
    const QString path = PathText(item);
    // The comparison is case-sensitive, so a match that differs in case leaves the typed text
    // alone, as does a path with nothing to add.
    if (!path.startsWith(typed) || path.size() == typed.size()) return;
    lineEdit()->setText(path);
    // The added tail is selected so that the next typed character replaces it: "/ho" completed to
    // "/home" selects two characters from position 3.
    lineEdit()->setSelection(int(typed.size()), int(path.size() - typed.size()));
}

// Returns true when the key is used up here; false lets the edit handle it as ordinary input.
bool CAddressBox::OnEditKey(int key, Qt::KeyboardModifiers modifiers, const QString &text) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        GoToTypedAddress();
        return true;
    case Qt::Key_Tab:
        GoToTypedAddress();
        // The focus moves on even when the typed address was not found.
        if (m_hooks.focusView) m_hooks.focusView();
        return true;
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Down:
    case Qt::Key_F4:
        showPopup();
        return true;
    case Qt::Key_F5:
        if (m_hooks.refresh) m_hooks.refresh();
        return true;
    default:
        break;
    }
    // Backspace, Delete and the separator never complete.
    m_bComplete = !(modifiers & Qt::ControlModifier) && !text.isEmpty() && text[0].isPrint() &&
                  text != TREE_PATH_SEPARATOR;
    return false;
}

bool CAddressBox::eventFilter(QObject *watched, QEvent *event) {
    // Keys come to the box itself where the toolkit gives it the focus, which hands them to its
    // edit directly, past the edit's filters; tests send them to the edit.
    const bool typed_in = watched == lineEdit() || watched == this;
    if (event->type() == QEvent::ShortcutOverride && typed_in) {
        // The frame's shortcuts never take the keys the box acts on.
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Accepting a ShortcutOverride makes Qt send the key on as a normal KeyPress, which then
        // reaches OnEditKey.
        if (key == Qt::Key_F4 || key == Qt::Key_F5 || key == Qt::Key_Escape) event->accept();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QComboBox::eventFilter(watched, event);
    auto *keys = static_cast<QKeyEvent *>(event);
    if (typed_in) return OnEditKey(keys->key(), keys->modifiers(), keys->text());
    return QComboBox::eventFilter(watched, event);
}
