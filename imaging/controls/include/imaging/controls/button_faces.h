// The faces of image buttons: one bitmap per look (up, pressed, latched, hover), each drawn
// once at the button's size: background, the border of the style, the picture placed by the
// field's subtype and align, and the label or the caption. Painting is then one blit of a face,
// opaque or keyed, with the disabled overlay and the default-button ring added.
#pragma once

#include "imaging/zarn_img.h"

#include "platform/gui/draw_context.h"
#include "platform/gui/draw_types.h"

#include <QFont>
#include <QPoint>

#include <memory>
#include <string>

class Bitmap;
class CPV2_Image;

enum ButtonStyle : int {
    BUTTON_FLAT = 1,
    BUTTON_RAISED = 2,
    BUTTON_FLAT_XP = 4,
    BUTTON_LIGHT_XP = 8,
};

enum ButtonFace : int { FACE_UP, FACE_PRESSED, FACE_HOVER };

// Align words of image buttons.
enum : int {
    BUTTON_ALIGN_LEFT = 0,
    BUTTON_ALIGN_CENTER = 1,
    BUTTON_ALIGN_RIGHT = 2,
    BUTTON_ALIGN_TOP = 4
};

// Gradient modes: the up, hover and pressed faces of "light_xp" buttons, the default ring.
enum : int { XP_UP = 1, XP_HOT = 2, XP_DEFAULT = 4, XP_PRESSED = 8 };

struct FaceColors {
    ColorRef background, face, highlight, shadow, frame, innerShadow, foreground, text;
};
// The colours of a face drawn on the background; a "shadow" border darkens the frame line.
FaceColors FaceColorsOf(ColorRef background, ColorRef foreground, ColorRef text,
                        bool shadow_border);

// Everything a face is drawn from.
struct FaceSpec {
    ButtonFace face = FACE_UP;
    bool dither = false; // the latched face of "flat" buttons
    int style = BUTTON_RAISED;
    int width = 0, height = 0;
    FaceColors colors{};
    int subtype = 3; // "fix"
    int align = BUTTON_ALIGN_CENTER;
    CPV2_Image *picture = nullptr;
    CPV2_Image *background = nullptr;
    bool fitBackground = false;
    std::string caption; // shown when there is no picture
    bool emboss = false; // caption and label as disabled text
    std::string label;
    QPoint labelOffset;
    int *justification = nullptr; // the label's; a too wide centred label turns it left
    QFont labelFont;
    bool hasLabelFont = false;
    QFont captionFont;
};

// The rectangle the picture, label and caption are placed in.
EdgeRect FacePictureArea(ButtonFace face, int style, int width, int height);
// Where a "fix" picture of that size is drawn in the area (destination and source).
void PlaceFixPicture(const EdgeRect &area, int picture_width, int picture_height, int align,
                     bool pressed, ImgRect &destination, ImgRect &source);

// A new face, or null when no bitmap can be had.
std::shared_ptr<Bitmap> BuildFace(const FaceSpec &spec);

void FillXPGradient(DrawContext &dc, const EdgeRect &rect, int mode);
void DrawXPFrame(DrawContext &dc, const EdgeRect &rect, int mode);
void DrawHotFrame(DrawContext &dc, const EdgeRect &rect);
// The checkerboard dimming and the halftone of a disabled caption-only button, in the area of
// the state (0 up).
void DrawDisabledOverlay(DrawContext &dc, int width, int height, int state, ColorRef background);
// The bitmap at (x, y) with its pixels of the key colour left out.
void DrawTransparentBitmap(DrawContext &dc, const Bitmap &bitmap, int x, int y, ColorRef key);
