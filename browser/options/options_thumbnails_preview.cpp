/*
 * Draws a thumbnail cell at its real pixel size with a sample picture and a caption. SetSize
 * stores the size and asks for a repaint; paintEvent then gets the cell from CellRect and the
 * picture's place from PictureRect. Both are worked out anew from the control's current size, so
 * resizing needs no extra bookkeeping.
 */
#include "browser/options/options_thumbnails_preview.h"

#include "platform/gui/fonts.h"
#include "platform/gui/resource_packs.h"
#include "platform/gui/system_tables.h"
#include "platform/gui/toolkit_colors.h"

#include <QPainter>

namespace {

constexpr std::uint32_t kSampleBitmap = 436;
constexpr int kCaptionTop = 2, kCaptionBottom = 20;
constexpr const char *kIconTitleFont = "Tahoma#8#Normal#0#0#0";

QColor System(int index) {
    return color_to_qcolor(GetSysColor(index));
}

QFont IconTitleFont() {
    LogFont logfont;
    font_spec_to_logfont(kIconTitleFont, logfont);
    return create_font(logfont).qfont;
}

} // namespace

COptionsThumbnailsPreview::COptionsThumbnailsPreview(QWidget *parent)
    : QWidget(parent),
      m_sample(load_resource_image(PROGRAM_MODULE, ResourceKind::bitmap, kSampleBitmap)) {
    // Without a usable image the ratio stays 1, which avoids dividing by zero.
    if (!m_sample.isNull() && m_sample.height() > 0)
        m_fSampleAspect = float(m_sample.width()) / float(m_sample.height());
    // Qt no longer clears the background, so paintEvent has to fill the whole control itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void COptionsThumbnailsPreview::SetSize(int width, int height) {
    m_nWidth = width;
    m_nHeight = height;
    update();
}

// Centres each direction separately: in a control 200 wide, a cell of 144 starts at 28, while one
// of 320 stays at 0.
QRect COptionsThumbnailsPreview::CellRect() const {
    QRect cell(0, 0, m_nWidth, m_nHeight);
    if (m_nWidth < width()) cell.moveLeft((width() - m_nWidth) / 2);
    if (m_nHeight < height()) cell.moveTop((height() - m_nHeight) / 2);
    return cell;
}

// Fits the picture inside the cell. In a cell of 144 by 108, a ratio of 1.5 fills the width and
// gives a height of 96, starting 6 down; a ratio of 1 fills the height and leaves 18 on either
// side.
QRect COptionsThumbnailsPreview::PictureRect() const {
    const QRect cell = CellRect();
    if (cell.isEmpty()) return {};
    // The frame's ratio, one pixel larger on every side, decides which side is filled.
    const float frame = float(cell.width() + 2) / float(cell.height() + 2);
    if (frame >= m_fSampleAspect) {
        const int w = int(cell.height() * m_fSampleAspect);
        return QRect(cell.left() + (cell.width() - w) / 2, cell.top(), w, cell.height());
    }
    const int h = int(cell.width() / m_fSampleAspect);
    return QRect(cell.left(), cell.top() + (cell.height() - h) / 2, cell.width(), h);
}

void COptionsThumbnailsPreview::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QColor window = System(COLOR_WINDOW);
    painter.fillRect(rect(), window);
    const QRect cell = CellRect();
    const QRect frame = cell.adjusted(-1, -1, 1, 1);
    painter.setPen(System(COLOR_BTNSHADOW));
    painter.setBrush(window);
    // A one-pixel pen draws one pixel past the rectangle's width and height, so both are reduced
    // by 1 to keep the outline just around the cell.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));

    // QRect's bottom() is the last row inside, hence the + 1.
    const QRect caption(frame.left(), frame.bottom() + 1 + kCaptionTop, frame.width(),
                        kCaptionBottom - kCaptionTop);
    painter.setFont(IconTitleFont());
    painter.setPen(System(COLOR_WINDOWTEXT));
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(window);
    // Without TextDontClip the caption would be cut to the frame, which is only 34 pixels wide for
    // a cell of 32.
    painter.drawText(caption,
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                     QStringLiteral("Sample.jpg"));

    if (!m_sample.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(PictureRect(), m_sample);
    }
}
