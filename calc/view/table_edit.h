// CTableEdit: the edit control over the current cell while the user types into it. It edits
// the text itself and hands Tab, Enter, Escape, Up and Down to the view's key processing, with
// the modifier 16 for Shift and 17 for Ctrl on the keys that move.
#pragma once

#include <QLineEdit>

#include <cstdint>

class CTableDoc;

class CTableEdit : public QLineEdit {
public:
    CTableEdit(CTableDoc *document, QWidget *parent);
    ~CTableEdit() override;

    std::uint16_t controlId() const { return id_; }

    // The character and key handlers, by their virtual key and character codes.
    void OnChar(int character, int repeat, int flags);
    // False for the keys the edit control handles itself.
    bool OnKeyDown(int key, int repeat, int flags);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    CTableDoc *document_;
    std::uint16_t id_;
};
