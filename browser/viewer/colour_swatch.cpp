#include "browser/viewer/colour_swatch.h"

#include <QPainter>

CColorSwatch::CColorSwatch(QWidget *parent) : QWidget(parent) {
    // It paints all of itself; nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CColorSwatch::SetColor(const QColor &colour) {
    m_colour = colour;
    update();
}

void CColorSwatch::paintEvent(QPaintEvent *) {
    if (!m_colour.isValid()) return;
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
}
