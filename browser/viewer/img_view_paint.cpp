// Painting the view: the picture zoomed from a cached pixmap inside its black frame, the
// checkerboard or window colour under its transparent parts, the loading text, and reading
// back the pixel under a point.
#include "browser/viewer/img_view.h"

#include "browser/document/browser_settings.h"
#include "platform/base/system_colours.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

enum : std::uint32_t { kLoadingText = 42178, kLoadingPercentFormat = 32782 };
enum : int { TRANSPARENCY_NONE = 0, TRANSPARENCY_CHECKERBOARD = 1, TRANSPARENCY_WINDOW = 2 };
constexpr int kSquare = 10; // screen pixels at any zoom
const QColor kSquareGrey(203, 203, 203);

QColor system_colour(int index) {
    const ColorRef c = GetSysColor(index);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Two squares by two, white at the top left.
QPixmap checker_tile() {
    QPixmap tile(2 * kSquare, 2 * kSquare);
    tile.fill(Qt::white);
    QPainter painter(&tile);
    painter.fillRect(kSquare, 0, kSquare, kSquare, kSquareGrey);
    painter.fillRect(0, kSquare, kSquare, kSquare, kSquareGrey);
    return tile;
}

// The stored pixels as shown, with alpha 0 where the painting region leaves them out.
QImage shown_picture(const KitBitmap &bitmap, bool transparent) {
    QImage image =
        bitmap.image.convertToFormat(transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (transparent && !bitmap.paint_region.isNull()) {
        for (int y = 0; y < image.height(); ++y) {
            QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (bitmap.paint_region.pixelIndex(x, y) != 1) row[x] = 0;
        }
    }
    return ImagingKit::ShownImage(image, bitmap.view_perspective);
}

} // namespace

void CImgView::ForgetPixmaps() {
    m_shown = QImage();
    m_pixmap = m_scaled = QPixmap();
    m_shownTransparency = -1;
}

const QPixmap &CImgView::PictureAtDisplaySize(int transparency) {
    const bool transparent = transparency != TRANSPARENCY_NONE;
    if (m_shownTransparency != int(transparent)) {
        m_shown = shown_picture(*m_bitmap, transparent);
        m_pixmap = m_scaled = QPixmap();
        m_shownTransparency = int(transparent);
    }
    // Below actual size the picture is shrunk once per zoom, smoothly; above it each pixel
    // is a block, painted straight from the full pixmap.
    if (m_display.width() >= m_image.width()) {
        if (m_pixmap.isNull()) m_pixmap = QPixmap::fromImage(m_shown);
        return m_pixmap;
    }
    if (m_scaled.size() != m_display.size())
        m_scaled = QPixmap::fromImage(
            m_shown.scaled(m_display.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return m_scaled;
}

void CImgView::PaintBackground(QPainter &painter, const QRect &area, int transparency) const {
    if (transparency == TRANSPARENCY_WINDOW) {
        painter.fillRect(area, system_colour(COLOR_WINDOW));
        return;
    }
    static const QPixmap tile = checker_tile();
    // A square is white when its column and row, counted in squares from the content's
    // origin, are both even or both odd; the squares start at the display's origin.
    const int column = m_display.left() / kSquare, row = m_display.top() / kSquare;
    QPoint origin = m_display.topLeft();
    if ((column + row) % 2 != 0) origin.rx() -= kSquare;
    painter.save();
    painter.setBrushOrigin(origin);
    painter.fillRect(area, QBrush(tile));
    painter.restore();
}

void CImgView::PaintPicture(QPainter &painter, const QRect &update) {
    if (m_pendingFit) {
        if (m_fitChecked) FitToWindow();
        UpdateScrollSizes();
        m_pendingFit = false;
    }
    m_frame = m_display.adjusted(-1, -1, 1, 1);
    painter.fillRect(m_frame & update, Qt::black);
    const QRect area = m_display & update;
    if (area.isEmpty()) return;
    const int transparency = theBrowserApp().m_viewerTransparency;
    const bool see_through = transparency != TRANSPARENCY_NONE && m_bitmap->IsAllocated() &&
                             ImagingKit::HasPaintRegion(*m_bitmap);
    const QPixmap &picture = PictureAtDisplaySize(see_through ? transparency : 0);
    if (see_through) PaintBackground(painter, area, transparency);
    painter.save();
    painter.setClipRect(area);
    if (picture.size() == m_display.size()) {
        painter.drawPixmap(m_display.topLeft(), picture);
    } else {
        // Only the picture's pixels under the area, so that a large zoom never scales more.
        const double sx = double(m_display.width()) / picture.width();
        const double sy = double(m_display.height()) / picture.height();
        const QPoint from = area.topLeft() - m_display.topLeft();
        const QPoint to = area.bottomRight() - m_display.topLeft();
        const QRect source = QRect(QPoint(int(from.x() / sx), int(from.y() / sy)),
                                   QPoint(int(to.x() / sx), int(to.y() / sy))) &
                             picture.rect();
        const QRectF target(m_display.left() + source.left() * sx,
                            m_display.top() + source.top() * sy, source.width() * sx,
                            source.height() * sy);
        painter.drawPixmap(target, picture, QRectF(source));
    }
    painter.restore();
}

void CImgView::PaintLoadingText(QPainter &painter) {
    const int progress = m_progress;
    const QString text =
        progress < 0 || progress > 100
            ? CBrowserApp::LoadBrowserString(kLoadingText)
            : QString::asprintf(qPrintable(CBrowserApp::LoadBrowserString(kLoadingPercentFormat)),
                                progress);
    const QRect client = viewport()->rect();
    const QRect box = painter.fontMetrics().boundingRect(client, Qt::AlignCenter, text);
    painter.fillRect(box, system_colour(COLOR_APPWORKSPACE));
    painter.setPen(system_colour(COLOR_BTNTEXT));
    painter.drawText(client, Qt::AlignCenter | Qt::TextSingleLine, text);
}

void CImgView::paintEvent(QPaintEvent *event) {
    QPainter painter(viewport());
    const QPoint scroll = ScrollPosition();
    const QRect update = event->rect().translated(scroll);
    painter.translate(-scroll);
    painter.fillRect(update, system_colour(COLOR_APPWORKSPACE));
    if (m_idle && m_bitmap) PaintPicture(painter, update);
    painter.resetTransform();
    if (IsLoadingTextShown()) PaintLoadingText(painter);
}

SampledColour CImgView::SampleColor(int x, int y) const {
    SampledColour sample;
    if (!m_bitmap || !m_idle || x < 0 || y < 0 || x >= m_bitmap->ShownWidth() ||
        y >= m_bitmap->ShownHeight())
        return sample;
    QPoint stored;
    QRgb colour = 0;
    if (ImagingKit::MapShownPoint(*m_bitmap, {x, y}, stored) < 1 ||
        ImagingKit::ReadPixel(*m_bitmap, stored.x(), stored.y(), colour) < 1)
        return sample;
    sample.red = qRed(colour);
    sample.green = qGreen(colour);
    sample.blue = qBlue(colour);
    const std::vector<QRgb> &palette = m_bitmap->palette;
    if (m_bitmap->source_bits <= 8) {
        const auto found = std::find_if(palette.begin(), palette.end(), [colour](QRgb entry) {
            return (entry & 0xFFFFFFu) == (colour & 0xFFFFFFu);
        });
        if (found != palette.end()) sample.index = int(found - palette.begin());
    }
    return sample;
}
