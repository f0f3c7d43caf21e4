// The edit laid over an item's caption while the user renames it. It remembers the starting
// name, ends on Enter, Escape (the starting name restored first) or a loss of focus, and then
// signals once; the view checks and applies the text. Releasing Shift or Control reaches the
// parent view.
#pragma once

#include <QLineEdit>

class CEditName : public QLineEdit {
    Q_OBJECT
public:
    // The view's control id of the editor.
    static constexpr int kControlId = 1224;

    explicit CEditName(QWidget *parent = nullptr);
    // Starts an edit of the name.
    void SetName(const QString &name);
    // The starting name back, and the edit ends.
    void CancelEdit();
    const QString &StartName() const { return m_strStartName; }

Q_SIGNALS:
    // The edit ended; what stands in the text is the new name.
    void lostFocus();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void EndEdit();

    QString m_strStartName;
    bool m_bSignalled = false;
};
