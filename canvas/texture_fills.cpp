// Fills paint one picture of the rectangle and hand it to the context in one transfer, so a
// small pattern in a large shape costs one image, not one call per repeat.
#include "canvas/texture_fills.h"

#include "canvas/image_names.h"
#include "canvas/object_imaging_hooks.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_types.h"
#include "platform/gui/resource_packs.h"

#include <QBrush>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Radians in one degree, for the sine and cosine of the gradient angle.
constexpr double DEGREE = 0.017453292519943295;
// Below this a gradient counts as having no length. At 90 degrees in a rectangle one pixel wide,
// the computed cosine is about 6e-17 and not 0, so dividing by the length would give an enormous
// step.
constexpr double GRADIENT_NO_LENGTH = 1e-6;
// Pictures of a fill larger than this many pixels are not made.
constexpr long long FILL_PIXEL_LIMIT = 1LL << 26;

QRgb rgb_of(ColorRef c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Both edges belong to the rectangle: left 0 and right 9 make a width of 10. The sizes are set
// even when the answer is false. The product is taken in long long, since two large int sides
// would overflow before the comparison with the limit.
bool drawable(const EdgeRect &rect, int *width, int *height) {
    *width = rect.right - rect.left + 1;
    *height = rect.bottom - rect.top + 1;
    return *width > 0 && *height > 0 && (long long)*width * *height <= FILL_PIXEL_LIMIT;
}

// Takes only the top-left corner from the rectangle; the size is the picture's own, so callers may
// leave right and bottom at 0.
void put_picture(DrawContext *dc, const EdgeRect &rect, const QImage &picture) {
    dc->stretchImage(rect.left, rect.top, picture.width(), picture.height(), picture,
                     picture.rect(), SRCCOPY);
}

// The picture kept only inside the glyphs of the mask (black glyphs on white) and laid over
// what the context shows.
void blend_through_glyphs(DrawContext *dc, const EdgeRect &rect, QImage picture,
                          const QImage &mask) {
    // The mask is brought to the picture's size and to grey levels. Inverting then turns black
    // glyphs (0) into full opacity (255) and white paper into 0, with grey edges in between.
    QImage alpha = mask.scaled(picture.size()).convertToFormat(QImage::Format_Grayscale8);
    alpha.invertPixels();
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    picture.setAlphaChannel(alpha);
    QImage *surface = dc->surface();
    // With no surface to blend into, the picture is laid over white and sent as an opaque image,
    // so white also covers the area around the glyphs.
    if (!surface) {
        QImage over_white(picture.size(), QImage::Format_RGB32);
        over_white.fill(Qt::white);
        QPainter(&over_white).drawImage(0, 0, picture);
        put_picture(dc, rect, over_white);
        return;
    }
    // The painter below goes round the context, so the context is flushed before the surface is
    // painted on.
    dc->flush();
    QPainter p(surface);
    // A new painter on the surface knows nothing of the context's clip, which has to be set again.
    // The region is in device pixels, like the position from lpToDp.
    if (auto clip = dc->clipRegion()) p.setClipRegion(*clip);
    p.drawImage(dc->lpToDp(QPoint(rect.left, rect.top)), picture);
}

// Channel k counts bytes from the lowest: for 0x00FF8000, k = 0 gives 0, k = 1 gives 0x80 and k =
// 2 gives 0xFF. The gradient code passes these three on as red, green and blue.
int channel(ColorRef c, int k) {
    return int((c >> (8 * k)) & 0xFF);
}

// Loads a named resource if the name holds "::", otherwise a file. The depth reported is that of
// the source before conversion, because TileExportName picks the file type from it; after
// conversion it would be 32 for every tile. An empty name or a failed load gives a null image.
QImage load_tile(const std::string &file, int *depth) {
    *depth = 0;
    if (file.empty()) return {};
    if (file.find("::") != std::string::npos) {
        QImage image = load_resource_image(file, ResourceKind::bitmap);
        *depth = image.depth();
        return image.convertToFormat(QImage::Format_RGB32);
    }
    QImage image(QString::fromStdString(file));
    *depth = image.depth();
    // Unlike the resource branch, this format keeps the file's transparency, which the tile fills
    // later lay over a colour or leave clear.
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

std::string hex_colour(ColorRef c) {
    // Six hex digits and the closing zero need seven characters. Red comes first, so the ColorRef
    // 0x000000FF gives "ff0000".
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", unsigned(GetRValue(c)), unsigned(GetGValue(c)),
                  unsigned(GetBValue(c)));
    return text;
}

bool ends_with_no_case(const std::string &name, const std::string &end) {
    // Without this test the subtraction below would step in front of the start of a shorter name.
    if (name.size() < end.size()) return false;
    return std::equal(end.begin(), end.end(), name.end() - std::ptrdiff_t(end.size()),
                      [](char a, char b) {
                          // A plain char can be negative, and tolower is undefined for such
                          // values, hence the casts.
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

// An export goes only where its name says, never up out of the folder it names.
bool climbs_out(const std::string &file) {
    // Walks the name one component at a time, taking both slashes as separators. Only a component
    // that is exactly ".." counts: "a/../b" and "a/.." are refused, while "a..b/c" passes.
    std::size_t start = 0;
    while (start <= file.size()) {
        std::size_t end = file.find_first_of("/\\", start);
        if (end == std::string::npos) end = file.size();
        if (file.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

// The common way out for drawn pictures. An empty name, a null picture or a climbing path gives 0
// before the hook is called.
int write_fill_picture(const std::string &file, const QImage &picture, bool eight_bit) {
    if (file.empty() || picture.isNull() || climbs_out(file)) return 0;
    return ImagingHooks().writeFillPicture(file.c_str(), picture, eight_bit) ? 1 : 0;
}

// The tile's own web picture copied whole; an existing read-only file is kept.
int copy_tile_file(const std::string &from, const std::string &to) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path target(to);
    const fs::file_status status = fs::status(target, error);
    // The rename below could replace a read-only file, since on POSIX systems that depends on the
    // folder's permissions, so the file's own write bit is looked at first.
    if (fs::exists(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none)
        return 0;
    // The copy is made under a neighbouring name and then renamed, so a copy that fails halfway
    // never stands under the target's name.
    fs::path partial = target;
    partial += ".partial";
    if (!fs::copy_file(from, partial, fs::copy_options::overwrite_existing, error)) return 0;
    // On POSIX systems copy_file carries the source's permissions over. A read-only source would
    // yield a read-only export, which the check above would then refuse to replace next time. A
    // failure here is passed over, as rename sets the error anew.
    fs::permissions(partial, fs::perms::owner_write, fs::perm_options::add, error);
    fs::rename(partial, target, error);
    if (error) {
        fs::remove(partial, error);
        return 0;
    }
    return 1;
}

// The tile image repeated from the rectangle's top-left corner at the zoom.
QImage tiled(const QImage &tile, int width, int height, double sx, double sy, bool fill,
             ColorRef background) {
    // The scaled size is truncated: a tile 15 wide at a zoom of 0.5 becomes 7. A side that reaches
    // 0 gives a null picture, which the callers test for.
    int tw = int(std::trunc(tile.width() * sx)), th = int(std::trunc(tile.height() * sy));
    if (tw <= 0 || th <= 0) return {};
    QImage picture(width, height, QImage::Format_ARGB32);
    // This colour shows through the tile's transparent pixels; without a fill they stay clear.
    picture.fill(fill ? QColor(rgb_of(background)) : QColor(Qt::transparent));
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QBrush(tile.scaled(tw, th)));
    return picture;
}

// One entry for each colour channel, in units where 256 is one colour level, so whole-number
// additions carry the fractions from pixel to pixel.
struct GradientSteps {
    int dx[3], dy[3], start[3];
};

// The 8.8 fixed-point values of the gradient of a width x height rectangle at the part's
// top-left corner, and their steps per column and per row.
GradientSteps gradient_steps(int width, int height, const QRect &part, ColorRef c1, ColorRef c2,
                             int angle) {
    GradientSteps g;
    const double theta = angle * DEGREE;
    // The distance the gradient covers between opposite corners, measured along its own direction.
    // At angle 0 in a rectangle 256 high it is 255, so black to white climbs one level a row: dy
    // is 256 and dx is 0.
    const double along =
        std::fabs(std::sin(theta)) * (width - 1) + std::fabs(std::cos(theta)) * (height - 1);
    for (int k = 0; k < 3; ++k) {
        // A gradient with no length (up to the rounding of the sine and cosine) has only its
        // mean colour.
        double step = along > GRADIENT_NO_LENGTH ? (channel(c2, k) - channel(c1, k)) / along : 0.0;
        // Truncation also turns the tiny remainder of a sine or cosine that should be 0, as at 180
        // degrees, into an exact 0. The tests for plain rows and columns in fill_gradient depend
        // on that.
        g.dx[k] = int(std::trunc(std::sin(theta) * step * 256.0));
        g.dy[k] = int(std::trunc(std::cos(theta) * step * 256.0));
        // Worked back from the centre, which holds the mean of both colours. Black to white at
        // angle 0 and height 256 gives 32640 - 127.5 * 256 = 0 at the top, and 255 * 256 in the
        // last row.
        g.start[k] = int(std::trunc((channel(c1, k) * 256 + channel(c2, k) * 256) * 0.5 -
                                    ((width - 1) * 0.5 * g.dx[k] + (height - 1) * 0.5 * g.dy[k])));
        // Moves the start to the part's corner with the same whole-number steps, so a part has
        // exactly the colours the full picture has there and separately painted parts join without
        // a seam.
        g.start[k] += part.left() * g.dx[k] + part.top() * g.dy[k];
    }
    return g;
}

// Drops the fraction and sets full alpha. Values are masked, not clamped, so the part must lie
// inside the rectangle the steps were made for.
QRgb gradient_pixel(int r, int g, int b) {
    return 0xFF000000u | (unsigned(r >> 8 & 0xFF) << 16) | (unsigned(g >> 8 & 0xFF) << 8) |
           unsigned(b >> 8 & 0xFF);
}

// The part's rows into pixels `stride` bytes apart. Rows of a gradient running down are one
// colour each, and those of one running across are all alike.
void fill_gradient(QRgb *pixels, qsizetype stride, int width, int height, const QRect &part,
                   ColorRef c1, ColorRef c2, int angle) {
    const GradientSteps s = gradient_steps(width, height, part, c1, c2, angle);
    const int columns = part.width();
    auto row_at = [&](int y) {
        // The stride is in bytes and can be longer than the part's row, hence the step through
        // uchar.
        return reinterpret_cast<QRgb *>(reinterpret_cast<uchar *>(pixels) + stride * y);
    };
    const bool down = s.dx[0] == 0 && s.dx[1] == 0 && s.dx[2] == 0;
    const bool across = s.dy[0] == 0 && s.dy[1] == 0 && s.dy[2] == 0;
    for (int y = 0; y < part.height(); ++y) {
        QRgb *row = row_at(y);
        int r = s.start[0] + y * s.dy[0], g = s.start[1] + y * s.dy[1],
            b = s.start[2] + y * s.dy[2];
        if (down) {
            std::fill_n(row, columns, gradient_pixel(r, g, b));
        } else if (across && y > 0) {
            // Row 0 has to be computed in full first, as the later rows are copied from it.
            std::memcpy(row, row_at(0), std::size_t(columns) * sizeof(QRgb));
        } else {
            for (int x = 0; x < columns; ++x) {
                row[x] = gradient_pixel(r, g, b);
                r += s.dx[0], g += s.dx[1], b += s.dx[2];
            }
        }
    }
}

// The device pixels a fill may write straight into for the logical rectangle: the context's
// own pixels at one pixel a unit, inside a clip of one rectangle at most. False when anything
// else stands between, and the fill then draws through the context.
bool direct_target(DrawContext *dc, const QRect &logical, QImage **surface, QRect *device) {
    QImage *pixels = dc->surface();
    // Printing goes through the context even when there is a surface.
    if (!pixels || dc->isPrinting()) return false;
    const QImage::Format f = pixels->format();
    // In these formats a pixel with full alpha has the same 32-bit value, premultiplied or not, so
    // one pixel routine serves them all.
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 &&
        f != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QPoint a = dc->lpToDp(logical.topLeft());
    // A step of one unit each way must be one device pixel each way. Scaling or a flipped axis
    // fails this test.
    if (dc->lpToDp(logical.topLeft() + QPoint(1, 1)) != a + QPoint(1, 1)) return false;
    QRect d = QRect(a, logical.size()) & pixels->rect();
    if (const std::optional<QRegion> clip = dc->clipRegion()) {
        // A clip of several rectangles cannot be expressed by the single device rectangle
        // returned.
        if (clip->rectCount() > 1) return false;
        d &= clip->boundingRect();
    }
    *surface = dc->surfaceForWriting();
    *device = d;
    // The device rectangle may be empty even when the answer is true, for instance when the clip
    // misses the shape.
    return *surface != nullptr;
}

// A one-bit mask of the picture's size copies the glyphs' pixels straight over the context's;
// other masks blend.
void put_through_glyphs(DrawContext *dc, const EdgeRect &rect, const QImage &picture,
                        const QImage &mask) {
    QImage *surface = nullptr;
    QRect device;
    // The copy below takes whole pixels without blending, so the picture must be opaque. Gradients
    // are RGB32 and can qualify; pictures from tiled are ARGB32 and go to the blending path.
    const bool one_bit = mask.depth() == 1 && mask.size() == picture.size() &&
                         mask.colorCount() == 2 && picture.format() == QImage::Format_RGB32;
    if (!one_bit ||
        !direct_target(dc, QRect(QPoint(rect.left, rect.top), picture.size()), &surface, &device)) {
        blend_through_glyphs(dc, rect, picture, mask);
        return;
    }
    // Subtracting this corner from a device position gives the matching position in both mask and
    // picture, even when the clip cut off the first rows or columns.
    const QPoint origin = dc->lpToDp(QPoint(rect.left, rect.top));
    // The darker of the two table colours marks the glyphs, whichever index it has.
    const int glyph = qGray(mask.color(0)) < qGray(mask.color(1)) ? 0 : 1;
    const bool lsb = mask.format() == QImage::Format_MonoLSB;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        const uchar *bits = mask.constScanLine(y - origin.y());
        const QRgb *from = reinterpret_cast<const QRgb *>(picture.constScanLine(y - origin.y()));
        QRgb *to = reinterpret_cast<QRgb *>(surface->scanLine(y));
        for (int x = device.left(); x <= device.right(); ++x) {
            const int i = x - origin.x();
            // Pixel 10 is in byte 1. It is bit 2 there when the lowest bit comes first, and is
            // reached by a shift of 5 when the highest does.
            const int bit = lsb ? bits[i >> 3] >> (i & 7) & 1 : bits[i >> 3] >> (7 - (i & 7)) & 1;
            if (bit == glyph) to[x] = from[i];
        }
    }
}

} // namespace

bool IsWebImageName(const std::string &name) {
    return ends_with_no_case(name, ".jpg") || ends_with_no_case(name, ".gif") ||
           ends_with_no_case(name, ".png");
}

// Chooses the name a tile is exported under. A web image keeps its name and needs no writing;
// others get a new ending by colour depth. A loaded "art/brick.bmp" becomes "brick.gif" at depth 8
// and "brick.jpg" at depth 24.
std::optional<std::string> TileExportName(const std::string &file, bool loaded, int depth,
                                          bool *must_write) {
    *must_write = true;
    std::string name = file;
    const std::size_t separator = name.find_last_of("/\\");
    if (separator != std::string::npos && loaded) name = name.substr(separator + 1);
    if (IsWebImageName(name)) {
        *must_write = false;
        return name;
    }
    const std::size_t dot = name.rfind('.');
    // No name is given when there is no ending to replace, or nothing in front of it.
    if (dot == std::string::npos || dot == 0) return std::nullopt;
    return name.substr(0, dot) + (depth <= 8 ? ".gif" : ".jpg");
}

QImage GradientImage(int width, int height, ColorRef c1, ColorRef c2, int angle) {
    return GradientImagePart(width, height, QRect(0, 0, width, height), c1, c2, angle);
}

QImage GradientImagePart(int width, int height, const QRect &part, ColorRef c1, ColorRef c2,
                         int angle) {
    QImage picture(part.size(), QImage::Format_RGB32);
    // An empty part or a failed allocation ends here, before the pixels are touched.
    if (picture.isNull()) return picture;
    fill_gradient(reinterpret_cast<QRgb *>(picture.bits()), picture.bytesPerLine(), width, height,
                  part, c1, c2, angle);
    return picture;
}

// Moves the rectangle to the origin and shrinks it to a strip where the gradient allows it. At 0
// or 180 degrees the colour changes only downwards, so stripSize_ columns are enough and the
// answer is 1; at 90 or 270 stripSize_ rows are enough. Other angles keep the full size. Right and
// bottom are exclusive here, unlike in Paint.
int CTextureGradient::AdjustRectForAngle(EdgeRect *rect) const {
    *rect = EdgeRect{0, 0, rect->right - rect->left, rect->bottom - rect->top};
    if (angle_ % 180 == 0) {
        rect->right = rect->left + stripSize_;
        return 1;
    }
    if (angle_ % 90 == 0) rect->bottom = rect->top + stripSize_;
    return 0;
}

std::optional<std::string> CTextureGradient::GetExportName(const EdgeRect *rect,
                                                           bool *must_write) const {
    *must_write = true;
    if (!rect) return std::string();
    EdgeRect strip = *rect;
    AdjustRectForAngle(&strip);
    // Whatever shapes the picture is in the name, so different gradients do not share a file. Red
    // to blue at 45 degrees in 300 x 200 gives "Gradientff00000000ff45x300x200.jpg".
    return "Gradient" + hex_colour(start_) + hex_colour(end_) + std::to_string(angle_ % 360) + "x" +
           std::to_string(strip.right - strip.left) + "x" +
           std::to_string(strip.bottom - strip.top) + ".jpg";
}

int CTextureGradient::ExportImage(const std::string &file, const EdgeRect *rect) const {
    if (!rect) return 0;
    EdgeRect strip = *rect;
    // The same reduction as in GetExportName, so the size in the name is the size of the picture.
    AdjustRectForAngle(&strip);
    const int width = strip.right - strip.left, height = strip.bottom - strip.top;
    if (width <= 0 || height <= 0 || (long long)width * height > FILL_PIXEL_LIMIT) return 0;
    return write_fill_picture(file, GradientImage(width, height, start_, end_, angle_), false);
}

void CTextureGradient::Paint(DrawContext *dc, const EdgeRect &rect, double, double) const {
    // Only the part inside the context's clip is computed.
    const int width = rect.right - rect.left + 1, height = rect.bottom - rect.top + 1;
    if (width <= 0 || height <= 0) return;
    QRect part(0, 0, width, height);
    if (const std::optional<QRegion> clip = dc->clipRegion()) {
        const QRect box = clip->boundingRect();
        const QPoint a = dc->dpToLp(box.topLeft()), b = dc->dpToLp(box.bottomRight());
        // The clip is turned into logical units and then into offsets from the rectangle's corner.
        // It is normalized because a flipped axis would swap its corners.
        part &= QRect(a, b).normalized().translated(-rect.left, -rect.top);
    }
    // The limit applies to the visible part alone, so a huge shape under a small clip is still
    // painted.
    if (part.isEmpty() || (long long)part.width() * part.height() > FILL_PIXEL_LIMIT) return;
    QImage *surface = nullptr;
    QRect device;
    if (direct_target(dc, part.translated(rect.left, rect.top), &surface, &device)) {
        if (device.isEmpty()) return;
        const QPoint origin = dc->lpToDp(QPoint(rect.left, rect.top));
        // Width and height stay those of the whole rectangle, which fixes the colours; only the
        // part shrinks to the device rectangle, counted from the shape's corner.
        fill_gradient(reinterpret_cast<QRgb *>(surface->scanLine(device.top())) + device.left(),
                      surface->bytesPerLine(), width, height, device.translated(-origin), start_,
                      end_, angle_);
        return;
    }
    QImage picture = GradientImagePart(width, height, part, start_, end_, angle_);
    if (!picture.isNull())
        put_picture(dc, EdgeRect{rect.left + part.left(), rect.top + part.top(), 0, 0}, picture);
}

void CTextureGradientForText::Paint(DrawContext *dc, const EdgeRect &rect, double, double) const {
    int width, height;
    if (!mask_ || !drawable(rect, &width, &height)) return;
    // Made for the whole rectangle, not just the clipped part, because the mask is matched to the
    // full picture.
    QImage picture = GradientImage(width, height, start(), end(), angle());
    if (picture.isNull()) return;
    put_through_glyphs(dc, rect, picture, *mask_);
}

CTextureStipple::CTextureStipple(std::string name, const Bitmap *pattern, ColorRef background,
                                 ColorRef foreground, int width, int height)
    : name_(std::move(name)), background_(background), foreground_(foreground) {
    // The cut-out is a copy with its own pixels, so the fill does not depend on the bitmap
    // afterwards. Without a bitmap or a positive size the pattern stays null, and painting and
    // exporting do nothing.
    if (pattern && width > 0 && height > 0) pattern_ = pattern->image().copy(0, 0, width, height);
}

std::optional<std::string> CTextureStipple::GetExportName(const EdgeRect *,
                                                          bool *must_write) const {
    *must_write = true;
    const std::size_t colon = name_.find(':');
    // Only what follows the first colon is kept: "x:dots" with a white background and black
    // foreground gives "dotsffffff000000.gif".
    const std::string base = colon == std::string::npos ? name_ : name_.substr(colon + 1);
    return base + hex_colour(background_) + hex_colour(foreground_) + ".gif";
}

int CTextureStipple::ExportImage(const std::string &file, const EdgeRect *) const {
    if (pattern_.isNull()) return 0;
    // Whole repeats, at least a strip's side each way.
    int width = pattern_.width(), height = pattern_.height();
    // Both sides grow together by one pattern: if stripSize_ were 20, an 8 x 8 pattern would end
    // at 24 x 24. Whole repeats let the file itself be repeated without a break. A pattern that is
    // not null has positive sides, so the loop ends.
    while (width < stripSize_ || height < stripSize_)
        width += pattern_.width(), height += pattern_.height();
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull()) return 0;
    QPainter(&picture).fillRect(picture.rect(), QBrush(colouredPattern()));
    return write_fill_picture(file, picture, true);
}

// Recolours the pattern by replacing its two table entries, leaving the bits alone: index 0 shows
// the foreground and index 1 the background.
QImage CTextureStipple::colouredPattern() const {
    QImage mono = pattern_.convertToFormat(QImage::Format_Mono);
    mono.setColorCount(2);
    mono.setColor(0, rgb_of(foreground_));
    mono.setColor(1, rgb_of(background_));
    return mono.convertToFormat(QImage::Format_RGB32);
}

void CTextureStipple::Paint(DrawContext *dc, const EdgeRect &rect, double, double) const {
    int width, height;
    if (pattern_.isNull() || !drawable(rect, &width, &height)) return;
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull()) return;
    QPainter painter(&picture);
    // The pattern stays fixed to the page, wherever the shape lies.
    QBrush brush(colouredPattern());
    // Shifts the brush back by the shape's position. With an 8-pixel pattern and left at 10, the
    // first column painted is pattern column 2.
    brush.setTransform(QTransform::fromTranslate(-rect.left, -rect.top));
    painter.fillRect(picture.rect(), brush);
    painter.end();
    put_picture(dc, rect, picture);
}

void CTextureStippleForText::Paint(DrawContext *dc, const EdgeRect &rect, double sx,
                                   double sy) const {
    int width, height;
    if (!mask_ || pattern_.isNull() || !drawable(rect, &width, &height)) return;
    // Unlike the plain stipple, this one follows the zoom and starts at the rectangle's corner.
    // The pattern is opaque, so no colour is needed beneath it.
    QImage picture = tiled(colouredPattern(), width, height, sx, sy, false, 0);
    if (picture.isNull()) return;
    put_through_glyphs(dc, rect, picture, *mask_);
}

// Members are initialised in the order the class declares them, not in the order written here. The
// declarations must keep file_ and depth_ ahead of image_, since load_tile reads the first and
// writes the second.
CTextureTile::CTextureTile(std::string file, ColorRef background, bool transparent)
    : file_(std::move(file)), image_(load_tile(file_, &depth_)), transparent_(transparent),
      background_(background) {}

CTextureObject *CTextureTile::Clone() const {
    // The copy loads its picture again by name, so it can turn out unusable where this tile was
    // not; the cloneTexture hook checks for that.
    return new CTextureTile(file_, background_, transparent_);
}

CTextureObject *CTextureTileForText::Clone() const {
    return new CTextureTileForText(file_, background_, text_, transparent_);
}

std::optional<std::string> CTextureTile::GetExportName(const EdgeRect *, bool *must_write) const {
    return TileExportName(file_, !image_.isNull(), depth_, must_write);
}

int CTextureTile::ExportImage(const std::string &file, const EdgeRect *) const {
    std::error_code error;
    // The file is copied as it is only when the export has the same ending: "brick.png" to
    // "out.png" is copied, while "out.jpg" is encoded again. The length test comes first because
    // substr needs four characters.
    if (IsWebImageName(file_) && file.size() >= 4 &&
        ends_with_no_case(file_, file.substr(file.size() - 4)) &&
        std::filesystem::is_regular_file(file_, error)) {
        // The copy bypasses write_fill_picture, so the path is checked here as well.
        return climbs_out(file) ? 0 : copy_tile_file(file_, file);
    }
    if (image_.isNull()) return 0;
    return write_fill_picture(file, image_, false);
}

QSize CTextureTile::tileSize(double sx, double sy) const {
    if (image_.isNull()) return {};
    // Truncated in the same way as in tiled, so the size reported is the size painted.
    return QSize(int(std::trunc(image_.width() * sx)), int(std::trunc(image_.height() * sy)));
}

void CTextureTile::Paint(DrawContext *dc, const EdgeRect &rect, double sx, double sy) const {
    int width, height;
    if (image_.isNull() || !drawable(rect, &width, &height)) return;
    QImage picture = tiled(image_, width, height, sx, sy, !transparent_, background_);
    if (!picture.isNull()) put_picture(dc, rect, picture);
}

void CTextureTileForText::Paint(DrawContext *dc, const EdgeRect &rect, double sx, double sy) const {
    int width, height;
    if (!mask_ || image_.isNull() || !drawable(rect, &width, &height)) return;
    // The text colour lies under the tile, so glyphs stay solid where the tile is transparent.
    QImage picture = tiled(image_, width, height, sx, sy, true, text_);
    if (picture.isNull()) return;
    put_through_glyphs(dc, rect, picture, *mask_);
}

// Connects the hooks to the fills here. Fills that cloneTexture, makeGradient and makeTile return
// belong to the caller, who gives them up through releaseTexture.
void InstallTextureFillHooks(ObjectImagingHooks &hooks) {
    hooks.releaseTexture = [](CTextureObject *fill) {
        if (fill) fill->Release();
    };
    hooks.cloneTexture = [](const CTextureObject *fill) -> CTextureObject * {
        if (!fill) return nullptr;
        CTextureObject *copy = fill->Clone();
        // A copy that cannot be used is released here, so the caller gets either a working fill or
        // null.
        if (copy && copy->GetKind() == FILL_UNUSABLE) {
            copy->Release();
            return nullptr;
        }
        return copy;
    };
    hooks.tileImageName = [](const CTextureObject *fill) -> const char * {
        // The cast gives null for a null fill as well as for another kind, so both get the same
        // answer.
        auto *tile = dynamic_cast<const CTextureTile *>(fill);
        return tile ? tile->file().c_str() : nullptr;
    };
    hooks.gradientOf = [](const CTextureObject *fill, ColorRef *a, ColorRef *b, unsigned *n) {
        auto *gradient = dynamic_cast<const CTextureGradient *>(fill);
        // The three results are left unset when the fill is not a gradient.
        if (!gradient) return false;
        *a = gradient->start(), *b = gradient->end(), *n = unsigned(gradient->angle());
        return true;
    };
    hooks.paintTexture = [](CTextureObject *fill, DrawContext *dc, const EdgeRect &rect, double sx,
                            double sy) {
        if (fill && dc) fill->Paint(dc, rect, sx, sy);
    };
    hooks.makeGradient = [](ColorRef first, ColorRef second, unsigned size) -> CTextureObject * {
        return new CTextureGradient(first, second, int(size));
    };
    hooks.makeTile = [](const char *name, ColorRef background, ColorRef) -> CTextureObject * {
        auto *tile = new CTextureTile(ResolveImageFileName(name), background, false);
        // The kind is known only after the constructor has tried to load the picture, so the tile
        // is made first and released again if that failed.
        if (tile->GetKind() != FILL_UNUSABLE) return tile;
        tile->Release();
        return nullptr;
    };
}
