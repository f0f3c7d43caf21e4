// The edit part of a simple or drop-down combo box: Tab closes the list and moves through the
// form, Enter is the owner field's, and a right press is the owner field's context event.
#pragma once

#include <QObject>

class CCombBox;
class QLineEdit;

class CComboEdit : public QObject {
public:
    // Watches the edit on behalf of the owner, whose child it becomes.
    CComboEdit(CCombBox *owner, QLineEdit *edit);
    CCombBox *owner() const { return owner_; }
    QLineEdit *edit() const { return edit_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CCombBox *owner_;
    QLineEdit *edit_;
};
