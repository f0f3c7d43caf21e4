// The two-state push pin of the item properties dialog: pinned keeps the dialog open as the
// user moves through the items. A click toggles it; the cursor over it shows the hot picture of
// its state; pressing and leaving the button before releasing changes nothing. The button is
// always the size of its pictures.
#pragma once

#include <QAbstractButton>
#include <QImage>

class CPushPinButton : public QAbstractButton {
    Q_OBJECT
public:
    // Bitmaps of the program's pack.
    static constexpr int kPinnedBitmap = 402;
    static constexpr int kPinnedHotBitmap = 403;
    static constexpr int kUnpinnedBitmap = 420;
    static constexpr int kUnpinnedHotBitmap = 422;

    explicit CPushPinButton(QWidget *parent = nullptr);
    void SetPinned(bool pinned);
    bool IsPinned() const { return isChecked(); }
    QSize sizeHint() const override { return m_bmpPinned.size(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QImage m_bmpPinned, m_bmpUnpinned, m_bmpPinnedHot, m_bmpUnpinnedHot;
    bool m_bHover = false; // the cursor is over the button, no mouse button held
};
