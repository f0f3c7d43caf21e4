// The folder history of a pane: an editable combo box whose items are folders, the most
// recent first. Its edit field takes Tab, Enter and Escape itself: Tab moves the focus, Enter
// chooses the typed folder, Escape undoes the last change of the text.
#pragma once

#include <QComboBox>
#include <QLineEdit>

#include <functional>

class CFtpHistoryEdit : public QLineEdit {
public:
    explicit CFtpHistoryEdit(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

class CFtpHistoryCombo : public QComboBox {
public:
    static constexpr int most_items = 25;

    explicit CFtpHistoryCombo(QWidget *parent = nullptr);

    QString GetEditText() const;
    void SetEditText(const QString &text);
    // The index of the item equal to the folder ignoring case, -1 when none.
    int FindExact(const QString &folder) const;

    // Called when the user chooses a folder: an item of the list, or Enter in the edit field.
    std::function<void()> on_chosen;
};
