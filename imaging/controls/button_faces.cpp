/*
 * Paints button faces into new bitmaps and offers the gradient, frame and overlay drawing that
 * goes with them. BuildFace drives the work: it picks the picture area, prepares a stretched
 * picture, then paints background, border, picture or caption, label and the latched checkerboard,
 * each over the one before, so the order matters. The helpers take their size, colours and look
 * from one FaceSpec and draw into the context BuildFace made. Helpers that select a pen or brush
 * put the previous one back. The two overlay functions at the end need no FaceSpec and draw
 * straight onto the context they are given.
 */
#include "imaging/controls/button_faces.h"

#include "fields/field_commands.h"
#include "image/cpv2_image.h"
#include "image/preloaded_images.h"

#include "engine/kelgen.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_text.h"
#include "platform/gui/fonts.h"
#include "platform/gui/system_tables.h"
#include "platform/gui/toolkit_colors.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int GRADIENT_STEPS = 64;
constexpr std::uint32_t ROP_PATTERN_OR_DEST = 0x00FA0089;
constexpr ColorRef SILVER = RGB(192, 192, 192);

bool is_pressed(ButtonFace face) {
    return face == FACE_PRESSED;
}

// An EdgeRect's right and bottom lie one past the last pixel, while a QRect made of two points
// includes both. Edges 0 and 10 become pixels 0 to 9.
QRect qrect_of(const EdgeRect &r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// The edges are copied unchanged. Where the right and bottom must be inclusive, the caller takes
// the one off first, as BuildFace does.
ImgRect img_rect_of(const EdgeRect &r) {
    return {r.left, r.top, r.right, r.bottom};
}

void polyline(DrawContext &dc, ColorRef colour, std::initializer_list<QPoint> points) {
    const Pen previous = dc.selectPen(make_pen(PS_SOLID, 1, colour));
    const std::vector<QPoint> list(points);
    dc.polyline(list.data(), int(list.size()));
    dc.selectPen(previous);
}

// Draws the edge that tells the faces apart. The flat styles get none when up, and BUTTON_FLAT_XP
// gets none here on hover, because draw_background has drawn its hot frame when there is no
// background picture.
void draw_border(DrawContext &dc, const FaceSpec &s) {
    const int w = s.width, h = s.height;
    const FaceColors &c = s.colors;
    const EdgeRect inner{1, 1, w - 2, h - 2};
    switch (s.face) {
    case FACE_UP:
        if (s.style == BUTTON_RAISED) {
            polyline(dc, c.highlight, {{0, h - 1}, {0, 0}, {w - 1, 0}});
            // The end at x = -1 lies just outside the bitmap, so the bottom line reaches column 0
            // even if a line's last point is not drawn.
            polyline(dc, c.frame, {{w - 1, 0}, {w - 1, h - 1}, {-1, h - 1}});
            polyline(dc, c.innerShadow, {{w - 2, 1}, {w - 2, h - 2}, {0, h - 2}});
        } else if (s.style == BUTTON_LIGHT_XP) {
            FillXPGradient(dc, inner, XP_UP);
        }
        break;
    case FACE_PRESSED:
        if (s.style == BUTTON_RAISED || s.style == BUTTON_FLAT_XP) {
            // The light is turned round against the raised face: dark lines at the top and left,
            // the highlight at the bottom and right, which makes the button look sunk.
            polyline(dc, c.frame, {{0, h - 1}, {0, 0}, {w - 1, 0}});
            polyline(dc, c.innerShadow, {{1, h - 3}, {1, 1}, {w - 2, 1}});
            polyline(dc, c.highlight, {{w - 1, 0}, {w - 1, h - 1}, {0, h - 1}});
        } else if (s.style == BUTTON_FLAT) {
            polyline(dc, c.shadow, {{0, h - 1}, {0, 0}, {w - 1, 0}});
            polyline(dc, c.highlight, {{w - 1, 0}, {w - 1, h - 1}, {-1, h - 1}});
        } else {
            FillXPGradient(dc, inner, XP_PRESSED);
        }
        break;
    case FACE_HOVER:
        if (s.style == BUTTON_RAISED || s.style == BUTTON_FLAT) {
            polyline(dc, c.highlight, {{0, h - 1}, {0, 0}, {w - 1, 0}});
            polyline(dc, c.shadow, {{w - 1, 0}, {w - 1, h - 1}, {-1, h - 1}});
        } else if (s.style == BUTTON_LIGHT_XP) {
            FillXPGradient(dc, inner, XP_HOT);
        }
        break;
    }
    if (s.style != BUTTON_LIGHT_XP) return;
    // The hollow brush keeps the rounded outline from painting over the gradient filled above, so
    // the gradient has to come first.
    const Brush brush = dc.selectBrush(hollow_brush());
    const Pen pen = dc.selectPen(make_pen(PS_INSIDEFRAME, 1, c.foreground));
    dc.roundRect(0, 0, w, h, 5, 5);
    dc.selectPen(pen);
    dc.selectBrush(brush);
    if (s.face == FACE_PRESSED) DrawXPFrame(dc, inner, XP_PRESSED);
    if (s.face == FACE_HOVER) DrawXPFrame(dc, inner, XP_HOT);
}

// Lays down one of three grounds: the plain face colour when no background picture is loaded, the
// picture fitted to the face, or the picture repeated as tiles.
void draw_background(DrawContext &dc, const FaceSpec &s) {
    const int w = s.width, h = s.height;
    if (!s.background || !s.background->IsLoaded()) {
        // The outline pen has the same colour as the fill, so the rectangle shows no edge of its
        // own.
        const Brush brush = dc.selectBrush(solid_brush(s.colors.face));
        const Pen pen = dc.selectPen(
            s.style == BUTTON_RAISED ? null_pen() : make_pen(PS_SOLID, 1, s.colors.face));
        dc.rectangle(0, 0, w, h);
        dc.selectPen(pen);
        dc.selectBrush(brush);
        if (s.face == FACE_HOVER && s.style == BUTTON_FLAT_XP) DrawHotFrame(dc, {0, 0, w, h});
        return;
    }
    if (s.fitBackground) {
        const ImgRect r{1, 1, w - 3, h - 3};
        const ImgRect crop = s.background->GetCropRect();
        s.background->PrepareRendering(&r, &crop);
        s.background->Draw(&dc, &r, nullptr, 0);
        return;
    }
    const int tw = s.background->GetWidth(), th = s.background->GetHeight();
    // A tile without width or height would never move the loops below forward.
    if (tw <= 0 || th <= 0) return;
    // Tiles start one pixel further in on a pressed face, so the pattern moves with the button.
    // Tiles may run past the far edge; the border is drawn later and covers them there.
    const int first = is_pressed(s.face) ? 2 : 1;
    for (int y = first; y < h - first; y += th)
        for (int x = first; x < w - first; x += tw) {
            const ImgRect tile{x, y, x + tw - 1, y + th - 1};
            s.background->Draw(&dc, &tile, nullptr, 0);
        }
}

// Text in the rectangle in the colour, through the painter of the face's pixels.
void face_text(DrawContext &dc, const QFont &font, const std::string &text, const EdgeRect &r,
               std::uint32_t format, ColorRef colour) {
    // Without writable pixels the text is left out and the rest of the face still appears.
    QImage *pixels = dc.surfaceForWriting();
    if (!pixels) return;
    QPainter painter(pixels);
    painter.setPen(color_to_qcolor(colour));
    QRect box = qrect_of(r);
    DrawText(painter, font, ansi_to_qstring(KelOUT(text.c_str())), box, format);
}

// The text once, or embossed: in the highlight, then one pixel up and left in the shadow.
void face_text_in_look(DrawContext &dc, const FaceSpec &s, const QFont &font,
                       const std::string &text, EdgeRect r, std::uint32_t format) {
    // Pressed and hover faces get plain text even when embossing is asked for.
    if (!s.emboss || s.face != FACE_UP) {
        face_text(dc, font, text, r, format, s.colors.text);
        return;
    }
    face_text(dc, font, text, r, format, s.colors.highlight);
    r = {r.left - 1, r.top - 1, r.right - 1, r.bottom - 1};
    face_text(dc, font, text, r, format, s.colors.shadow);
}

void draw_label(DrawContext &dc, const FaceSpec &s, const EdgeRect &p) {
    // The offset moves only the left and top edges, so it also shrinks the room for the label. An
    // offset that passes the far edge leaves nothing to draw.
    const EdgeRect l{p.left + s.labelOffset.x(), p.top + s.labelOffset.y(), p.right, p.bottom};
    if (l.left > p.right || l.top > p.bottom) return;
    const QFont font = s.hasLabelFont ? s.labelFont : QFont();
    int *justification = s.justification;
    // A centred label wider than its room falls back to left. The change is written through the
    // pointer, so it also holds for faces built later from the same value. With 60 pixels of room,
    // an 80-pixel label turns 1 into 0. The value then serves directly as the text format: 0 left,
    // 1 centre, 2 right.
    if (s.face == FACE_UP && justification && *justification == 1) {
        const TextLayout measured =
            layout_text(font, ansi_to_qstring(KelOUT(s.label.c_str())), qrect_of(l), DT_CALCRECT);
        if (measured.bounds.width() > l.right - l.left) *justification = 0;
    }
    face_text_in_look(dc, s, font, s.label, l, std::uint32_t(justification ? *justification : 0));
}

void draw_caption(DrawContext &dc, const FaceSpec &s, const EdgeRect &p) {
    char *expanded = ExpandLineBreakEscapes(s.caption.c_str());
    // When the expansion gives null, the caption is used as it was written.
    const std::string text = expanded ? expanded : s.caption;
    engine_free(expanded);
    const int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
    const std::uint32_t format = s.align == BUTTON_ALIGN_LEFT    ? DT_LEFT
                                 : s.align == BUTTON_ALIGN_RIGHT ? DT_RIGHT
                                                                 : DT_CENTER;
    // The lines are centred as one block and clipped to the area. In an area from 1 to 29 the
    // middle is 15; two lines of 13 pixels make half 13, so the text runs from 2 to 28.
    const float middle = float(p.top + p.bottom) / 2.0f;
    const float half = float(text_metrics(s.captionFont).tmHeight * lines) / 2.0f;
    EdgeRect t{p.left + 1, std::max(p.top, int(middle - half)), p.right,
               std::min(p.bottom, int(middle + half))};
    // The side margin of 4 is taken only where something remains: 9 pixels shrink to 1, while 8
    // stay 8.
    if (t.right - t.left > 8) t = {t.left + 4, t.top, t.right - 4, t.bottom};
    face_text_in_look(dc, s, s.captionFont, text, t, format);
}

// Shrinks a picture that is too large and centres one that fits at its own size; it never
// enlarges.
void draw_scaled_picture(DrawContext &dc, const FaceSpec &s, const EdgeRect &p) {
    CPV2_Image &picture = *s.picture;
    const int sw = picture.GetSourceWidth(), sh = picture.GetSourceHeight();
    const ImgRect source{0, 0, sw - 1, sh - 1};
    const bool pressed = is_pressed(s.face);
    // A picture one pixel wide or high is never scaled.
    const double ry = sh > 1 ? double(p.bottom - p.top) / (sh - 1) : 1.0;
    const double rx = sw > 1 ? double(p.right - p.left) / (sw - 1) : 1.0;
    ImgRect d;
    if (ry < 1.0 || rx < 1.0) {
        // The smaller ratio serves both directions and so keeps the proportions. For a 65 by 33
        // picture in the area 1, 1, 30, 30, rx is 29/64 and ry is 29/32, so r is 0.453 and d
        // becomes 2, 8, 29, 22.
        const double r = std::min(ry, rx);
        const double hw = (sw - 3) / 2.0, hh = (sh - 3) / 2.0;
        const double cx = (p.right - p.left - 2) / 2.0, cy = (p.bottom - p.top - 2) / 2.0;
        const int k = pressed ? 3 : 2;
        d = {int(cx - hw * r) + k, int(cy - hh * r) + k, int(cx + hw * r) + k,
             int(cy + hh * r) + k};
    } else {
        const int k = pressed ? 1 : 0;
        // Centres by the area's far edge, with inclusive results: right 30 and a width of 16 give
        // 7 to 22, or 8 to 23 when pressed.
        d.left = (p.right - sw + 1) / 2 + k;
        d.right = d.left + sw - 1;
        d.top = (p.bottom - sh + 1) / 2 + k;
        d.bottom = d.top + sh - 1;
    }
    const int moved = pressed ? 3 : 2;
    // The new rectangle is built in full from the old edges before it is assigned, so the size
    // survives the move.
    if (s.align == BUTTON_ALIGN_LEFT) d = {moved, d.top, moved + d.right - d.left, d.bottom};
    if (s.align == BUTTON_ALIGN_TOP) d = {d.left, moved, d.right, moved + d.bottom - d.top};
    picture.Draw(&dc, &d, s.face == FACE_UP ? &source : nullptr, 0);
}

void draw_picture(DrawContext &dc, const FaceSpec &s, const EdgeRect &p) {
    CPV2_Image &picture = *s.picture;
    // Subtype 3 keeps the picture's size and crops what does not fit, and subtype 4 shrinks it.
    // Other subtypes fill the area, which must be the rectangle BuildFace prepared the picture
    // for.
    if (s.subtype == 3) {
        const bool hover = s.face == FACE_HOVER;
        ImgRect d, source;
        PlaceFixPicture(p, hover ? picture.GetWidth() : picture.GetSourceWidth(),
                        hover ? picture.GetHeight() : picture.GetSourceHeight(), s.align,
                        is_pressed(s.face), d, source);
        picture.Draw(&dc, &d, &source, 0);
    } else if (s.subtype == 4) {
        draw_scaled_picture(dc, s, p);
    } else {
        const ImgRect whole = img_rect_of(p);
        picture.Draw(&dc, &whole, nullptr, 0);
    }
}

// The latched look: face-coloured pixels lightened in a checkerboard.
void lighten_checkerwise(DrawContext &dc, const FaceSpec &s) {
    QImage *pixels = dc.surfaceForWriting();
    if (!pixels) return;
    // Alpha is masked off so that only the colour decides. Picture and text pixels of another
    // colour stay as they are.
    const QRgb face = color_to_qcolor(s.colors.face).rgb() & 0xFFFFFFu;
    const QRgb light = color_to_qcolor(s.colors.highlight).rgb();
    // Stays two pixels inside the face to spare the border. The start column alternates with the
    // row: 3 for y = 2, 2 for y = 3.
    for (int y = 2; y <= s.height - 3; ++y)
        for (int x = 2 + (y + 1) % 2; x <= s.width - 3; x += 2)
            if ((pixels->pixel(x, y) & 0xFFFFFFu) == face) pixels->setPixel(x, y, light);
}

// The bitmap is made on the first call and shared by later ones, so callers must not draw on it.
std::shared_ptr<Bitmap> checkerboard_pattern() {
    static const std::uint8_t rows[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0,
                                          0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
    static const std::shared_ptr<Bitmap> pattern = create_mono_bitmap(8, 8, rows);
    return pattern;
}

std::shared_ptr<Bitmap> halftone_pattern() {
    // Built once and shared like the checkerboard. Pixels with an odd x + y are silver and the
    // others black, so (0, 0) is black and (1, 0) silver.
    static const std::shared_ptr<Bitmap> pattern = [] {
        std::shared_ptr<Bitmap> b = create_color_bitmap(8, 8);
        const QRgb silver = color_to_qcolor(SILVER).rgb();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                b->image().setPixel(x, y, (x + y) % 2 ? silver : 0xFF000000u);
        return b;
    }();
    return pattern;
}
} // namespace

FaceColors FaceColorsOf(ColorRef background, ColorRef foreground, ColorRef text,
                        bool shadow_border) {
    FaceColors c;
    c.background = background;
    c.face = ShadeColor(COLOR_BTNFACE, background);
    c.highlight = ShadeColor(COLOR_BTNHIGHLIGHT, background);
    c.shadow = ShadeColor(COLOR_BTNSHADOW, background);
    // With a shadow border the outer line softens to the shadow colour and the inner one takes the
    // face colour, where it no longer stands out.
    c.frame = shadow_border ? c.shadow : GetSysColor(COLOR_WINDOWFRAME);
    c.innerShadow = shadow_border ? c.face : c.shadow;
    c.foreground = foreground;
    c.text = text;
    return c;
}

// The pressed area has the size of the raised one but sits one pixel down and right: a 40 by 20
// button gives 1, 1, 38, 18 and then 2, 2, 39, 19. The light XP area is the same for every face.
EdgeRect FacePictureArea(ButtonFace face, int style, int width, int height) {
    if (style == BUTTON_LIGHT_XP) return {3, 3, width - 3, height - 3};
    if (face == FACE_PRESSED) return {2, 2, width - 1, height - 1};
    return {1, 1, width - 2, height - 2};
}

// Places a picture without scaling, handling width and height separately. Along each axis a
// smaller picture is centred and a larger one loses equal parts on both sides. Both results have
// inclusive edges, so a 16-pixel picture counts as a span of 15.
void PlaceFixPicture(const EdgeRect &area, int picture_width, int picture_height, int align,
                     bool pressed, ImgRect &d, ImgRect &s) {
    s = {0, 0, picture_width - 1, picture_height - 1};
    d = img_rect_of(area);
    const int sw = s.right - s.left, sh = s.bottom - s.top;
    // In an area from 1 to 38, a 61-pixel picture has sw 60 against 37, so d ends at 37 and the
    // source runs from 12 to 48. A 16-pixel picture instead lands at 12 to 27.
    if (area.right - area.left < sw) {
        d.right -= 1;
        s.left = (sw - (d.right - d.left)) / 2;
        s.right = s.left + (d.right - d.left);
    } else {
        d.left += (area.right - area.left - sw) / 2;
        d.right = d.left + sw;
    }
    if (area.bottom - area.top < sh) {
        d.bottom -= 1;
        s.top = (sh - (d.bottom - d.top)) / 2;
        s.bottom = s.top + (d.bottom - d.top);
    } else {
        d.top += (area.bottom - area.top - sh) / 2;
        d.bottom = d.top + sh;
    }
    // Alignment overrides the centring on one axis only. The offset counts from the face's edge,
    // not from the area, so the pressed shift of one pixel has to be added here.
    if (align == BUTTON_ALIGN_LEFT) {
        const int x = pressed ? 6 : 5;
        d = {x, d.top, x + d.right - d.left, d.bottom};
    } else if (align == BUTTON_ALIGN_TOP) {
        const int y = pressed ? 4 : 3;
        d = {d.left, y, d.right, y + d.bottom - d.top};
    }
}

std::shared_ptr<Bitmap> BuildFace(const FaceSpec &s) {
    std::unique_ptr<DrawContext> dc = create_memory_context();
    std::shared_ptr<Bitmap> bitmap =
        dc ? create_compatible_bitmap(*dc, s.width, s.height) : nullptr;
    // Null tells the caller that the context or the bitmap could not be had.
    if (!bitmap || !dc->selectBitmap(bitmap)) return nullptr;
    EdgeRect area = FacePictureArea(s.face, s.style, s.width, s.height);
    const bool loaded = s.picture && s.picture->IsLoaded();
    // A stretched picture must be rendered to its final rectangle before it is drawn. One pixel
    // comes off the far edges because the picture's rectangle includes them, and the smaller area
    // then also bounds the label.
    if (loaded && s.subtype != 3 && s.subtype != 4) {
        area = {area.left, area.top, area.right - 1, area.bottom - 1};
        const ImgRect target = img_rect_of(area);
        const ImgRect crop = s.picture->GetCropRect();
        s.picture->PrepareRendering(&target, &crop);
    }
    draw_background(*dc, s);
    draw_border(*dc, s);
    // The caption stands in for a picture that is not loaded, while the label appears only
    // together with a loaded one.
    if (!loaded) {
        if (!s.caption.empty()) draw_caption(*dc, s, area);
    } else {
        draw_picture(*dc, s, area);
        if (!s.label.empty()) draw_label(*dc, s, area);
    }
    // Runs after all other painting, because it picks its pixels by the colour they ended up with.
    if (s.face == FACE_PRESSED && s.dither) lighten_checkerwise(*dc, s);
    dc->flush();
    return bitmap;
}

void FillXPGradient(DrawContext &dc, const EdgeRect &r, int mode) {
    const int h = r.bottom - r.top, w = r.right - r.left;
    // Also keeps the division by h below from meeting zero.
    if (h <= 0) return;
    const int base = mode == XP_PRESSED ? 221 : 246;
    Brush steps[GRADIENT_STEPS];
    for (int i = 0; i < GRADIENT_STEPS; ++i) {
        // Red and green fall faster than blue, so the shade turns slightly bluish towards the
        // bottom. From 246 the last step is 225, 225, 234, or 231, 231, 234 for the hot mode.
        const int grey = base - ((mode & XP_HOT) ? i / 4 : i / 3);
        steps[i] = solid_brush(RGB(grey, grey, base - i / 5));
    }
    // The limits come from the size plus 2, which suits the inner rectangle of draw_border that
    // starts at 1. For an h of 20, y runs from 1 to 21, and y = 21 would give step 66, so the
    // index is held at 63.
    for (int y = r.top; y < h + 2; ++y)
        dc.fillRect({r.left, y, w + 2, y + 1}, steps[std::min(63, y * 63 / h)]);
}

void DrawXPFrame(DrawContext &dc, const EdgeRect &r, int mode) {
    struct Edges {
        ColorRef left, top, right, bottom;
    };
    Edges e;
    // The order of the tests settles combined modes: pressed wins over hot unless default is set
    // too, and hot wins over default. A mode with none of the three draws nothing.
    if ((mode & XP_PRESSED) && !(mode & XP_DEFAULT))
        e = {RGB(220, 216, 207), RGB(220, 216, 207), RGB(226, 225, 219), RGB(226, 225, 219)};
    else if ((mode & XP_DEFAULT) && !(mode & XP_HOT))
        e = {RGB(153, 198, 252), RGB(162, 201, 255), RGB(162, 189, 252), RGB(162, 201, 255)};
    else if (mode & XP_HOT)
        e = {RGB(250, 196, 88), RGB(252, 210, 121), RGB(251, 202, 106), RGB(229, 151, 0)};
    else
        return;
    const Pen previous = dc.selectPen(make_pen(PS_INSIDEFRAME, 2, e.left));
    // The lines below move the context's current position, so it is kept and put back like the
    // pen.
    const QPoint position = dc.currentPosition();
    const int l = r.left + 1, t = r.top + 1;
    dc.moveTo(l, r.bottom - 1);
    dc.lineTo(l, t);
    dc.selectPen(make_pen(PS_INSIDEFRAME, 2, e.right));
    dc.moveTo(r.right, r.bottom - 1);
    dc.lineTo(r.right, t + 1);
    dc.selectPen(make_pen(PS_INSIDEFRAME, 2, e.top));
    dc.moveTo(l, t);
    dc.lineTo(r.right - 1, t);
    dc.selectPen(make_pen(PS_INSIDEFRAME, 2, e.bottom));
    dc.moveTo(l, r.bottom);
    dc.lineTo(r.right - 1, r.bottom);
    dc.selectPen(previous);
    dc.moveTo(position.x(), position.y());
}

void DrawHotFrame(DrawContext &dc, const EdgeRect &r) {
    const Pen previous = dc.selectPen(make_pen(PS_INSIDEFRAME, 1, RGB(4, 2, 132)));
    // The rectangle gives the dark outline; whatever the selected brush puts inside is covered by
    // the rows below.
    dc.rectangle(r.left, r.top, r.right, r.bottom);
    dc.selectPen(previous);
    const int top = r.top + 1, rows = r.bottom - 1 - top;
    for (int y = 0; y < rows; ++y) {
        const auto mix = [&](int from, int to) {
            // Blends from the first colour in the top row to the second in the last. With 24 rows,
            // y = 0 gives 250, 239, 219 and y = 23 gives 255, 212, 151. The max avoids a division
            // by zero for a single row.
            return from + (to - from) * y / std::max(1, rows - 1);
        };
        dc.fillRect({r.left + 1, top + y, r.right - 1, top + y + 1},
                    solid_brush(RGB(mix(250, 255), mix(239, 212), mix(219, 151))));
    }
}

void DrawDisabledOverlay(DrawContext &dc, int width, int height, int state, ColorRef background) {
    const EdgeRect r =
        state == 0 ? EdgeRect{2, 2, width - 2, height - 2} : EdgeRect{2, 2, width - 1, height - 1};
    // A monochrome pattern has no colours of its own, so the background colour must be set before
    // the first pass.
    const ColorRef bk = dc.setBkColor(background);
    const Brush previous = dc.selectBrush(pattern_brush(checkerboard_pattern()));
    // The AND pass must come before the OR pass; the other way round it would darken the silver
    // dots just added.
    dc.patBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, ROP_PATTERN_AND_DEST);
    dc.selectBrush(pattern_brush(halftone_pattern()));
    dc.patBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, ROP_PATTERN_OR_DEST);
    dc.selectBrush(previous);
    dc.setBkColor(bk);
}

void DrawTransparentBitmap(DrawContext &dc, const Bitmap &bitmap, int x, int y, ColorRef key) {
    QImage *pixels = dc.surfaceForWriting();
    if (!pixels) return;
    const QImage &face = bitmap.image();
    const QRgb keyed = color_to_qcolor(key).rgb() & 0xFFFFFFu;
    for (int row = 0; row < face.height(); ++row)
        for (int column = 0; column < face.width(); ++column) {
            const QRgb p = face.pixel(column, row);
            // Alpha is left out of the comparison, so a pixel counts as transparent by its colour
            // alone.
            if ((p & 0xFFFFFFu) == keyed) continue;
            const QPoint at(x + column, y + row);
            // Each pixel is tested, so the bitmap may hang over any side of the surface, even with
            // a negative x or y.
            if (pixels->rect().contains(at)) pixels->setPixel(at, p | 0xFF000000u);
        }
}
