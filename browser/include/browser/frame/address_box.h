// The browser frame's address box: an editable drop-down of folders. Its list is filled from
// the folder tree each time it drops down (the branch of the selected folder, the Desktop's
// children and the mounts, indented); a typed path is looked up exactly in the tree and
// completed while the user types.
#pragma once

#include <QComboBox>
#include <QString>

#include <functional>

class CTreeComputerView;
class CTreeCtlData;

class CAddressBox : public QComboBox {
public:
    static constexpr int ID_ADDRESS = 1068;
    static constexpr int MIN_WIDTH = 150, MIN_DROP_WIDTH = 250;
    // The pixels of one indentation level in the dropped list.
    static constexpr int INDENT_WIDTH = 10;
    static constexpr std::uint32_t NOT_FOUND_STRING = 41347;

    struct Hooks {
        // The folder tree; null while there is none.
        std::function<CTreeComputerView *()> tree;
        // F5: the thumbnail view reads its folder again.
        std::function<void()> refresh;
        // Tab: the focus goes to the thumbnail view.
        std::function<void()> focusView;
    };

    explicit CAddressBox(Hooks hooks, QWidget *parent = nullptr);

    // The list rebuilt from the folder tree.
    void FillAddressList();
    // The widest entry with its indentation, never below MIN_DROP_WIDTH.
    int GetAddressDropWidth() const;
    // The folder of the entry selected in the tree; false when the entry names none.
    bool SelectAddressEntry(int index);
    // The typed folder selected in the tree; a path the tree does not hold is told in a stop
    // message and changes nothing. False when nothing was selected.
    bool GoToTypedAddress();
    // The edit shows the folder's path.
    void ShowFolder(CTreeCtlData *item);
    // The indentation level of an entry.
    int EntryIndent(int index) const;

    void showPopup() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool OnEditKey(int key, Qt::KeyboardModifiers modifiers, const QString &text);
    void CompleteTypedText();
    bool InsertEntry(CTreeCtlData *item);
    void InsertBranch(CTreeCtlData *item);
    void InsertDrives();
    void SelectInTree(CTreeCtlData *item);

    Hooks m_hooks;
    // The fill's counters: the next row, the indentation and the entries kept below the rows
    // still to come.
    int m_nNextRow = 0;
    int m_nIndent = 0;
    int m_nTrailing = 0;
    // Set by a typed character that may be completed once the edit has taken it.
    bool m_bComplete = false;
};
