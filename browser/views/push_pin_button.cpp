/*
 * A checkable button drawn wholly from four bitmaps, plain and hot for each state. The mouse
 * handlers keep the hover flag and paintEvent picks the picture from it and the button's state.
 */
#include "browser/views/push_pin_button.h"

#include "platform/gui/resource_packs.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {
QImage pack_bitmap(int id) {
    return load_resource_image(PROGRAM_MODULE, ResourceKind::bitmap, std::uint32_t(id));
}
} // namespace

CPushPinButton::CPushPinButton(QWidget *parent)
    : QAbstractButton(parent), m_bmpPinned(pack_bitmap(kPinnedBitmap)),
      m_bmpUnpinned(pack_bitmap(kUnpinnedBitmap)), m_bmpPinnedHot(pack_bitmap(kPinnedHotBitmap)),
      m_bmpUnpinnedHot(pack_bitmap(kUnpinnedHotBitmap)) {
    setCheckable(true);
    // Without tracking, moves arrive only while a button is held, and hovering would go unnoticed.
    setMouseTracking(true);
    // The pinned picture sets the size; paintEvent draws each picture unscaled from the top left
    // corner.
    setFixedSize(m_bmpPinned.size());
}

void CPushPinButton::SetPinned(bool pinned) {
    setChecked(pinned);
    update(); // also when the state is the same
}

void CPushPinButton::paintEvent(QPaintEvent *) {
    // Hover outranks the pressed state, which is why a press has to clear it before the pinned
    // picture can show.
    const QImage &picture = m_bHover ? (isChecked() ? m_bmpPinnedHot : m_bmpUnpinnedHot)
                            : isChecked() || isDown() ? m_bmpPinned
                                                      : m_bmpUnpinned;
    QPainter(this).drawImage(0, 0, picture);
}

void CPushPinButton::mousePressEvent(QMouseEvent *event) {
    m_bHover = false;
    QAbstractButton::mousePressEvent(event);
}

void CPushPinButton::mouseReleaseEvent(QMouseEvent *event) {
    // The new state appears in its plain picture until the mouse next moves or enters.
    m_bHover = false;
    QAbstractButton::mouseReleaseEvent(event);
    update();
}

void CPushPinButton::mouseMoveEvent(QMouseEvent *event) {
    // While the left button is held, hover stays off and the pressed look is kept.
    if (!(event->buttons() & Qt::LeftButton)) {
        const bool inside = rect().contains(event->position().toPoint());
        if (inside != m_bHover) {
            m_bHover = inside;
            update();
        }
    }
    QAbstractButton::mouseMoveEvent(event);
}

void CPushPinButton::enterEvent(QEnterEvent *event) {
    if (!QGuiApplication::mouseButtons()) {
        m_bHover = true;
        update();
    }
    QAbstractButton::enterEvent(event);
}

void CPushPinButton::leaveEvent(QEvent *event) {
    if (m_bHover) {
        m_bHover = false;
        update();
    }
    QAbstractButton::leaveEvent(event);
}
