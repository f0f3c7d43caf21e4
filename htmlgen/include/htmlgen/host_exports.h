// What the generator calls in the program that loaded it. The engine's exports are declared by
// the engine's headers; the canvas and image exports here, since their headers bring the
// toolkit with them. A test of the library defines the ones its program lacks.
#pragma once

#include "engine/kelgen.h"
#include "engine/slot_lookup.h"
#include "engine/symbol_types.h"

#include <cstdint>

struct CPR_WIN;
struct GpkObject;
class CPV2_Image;
class CTextureObject;

// The options of SaveWindowImage, fifteen words in this order.
struct SaveWindowImageOptions {
    std::int32_t color_depth = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t page = 0;
    std::int32_t transparent_mode = 0;
    std::int32_t interlaced = 0;
    std::int32_t palette = 0;
    std::int32_t quality = 0;
    std::int32_t png_filter = 0;
    std::int32_t clip_left = 0;
    std::int32_t clip_top = 0;
    std::int32_t clip_right = 0;
    std::int32_t clip_bottom = 0;
    std::int32_t key_color = 0;
    std::int32_t last_word = 0; // 1 where the generator exports element images
};

struct HostRect {
    std::int32_t left, top, right, bottom;
};

// The property bit of HtmlImageID for an image that is a media clip.
constexpr std::uint32_t IMAGE_PROPERTY_MEDIA_CLIP = 0x200000;
// The property bit of an image with transparent parts.
constexpr std::uint32_t IMAGE_PROPERTY_TRANSPARENT = 0x10000;

extern "C" {
void KelGetTextSize(const char *text, const char *spec, int *width, int *height);
Symbol *SaveWindowImage(CPR_WIN *window, const char *file, const SaveWindowImageOptions *options);
// Writes the image, or a built-in image by number, to the file in the format of its extension.
void HTMLSaveAs(const void *image_or_number, std::uint32_t background, const char *file);
std::uint32_t HtmlImageID(const CPV2_Image *image, int used_colours, std::uint32_t *key_colour);
HostRect HtmlGetImgRect(const CPV2_Image *image);
HostRect HtmlGetTranspImgRect(const CPV2_Image *image);
// The bounding rectangle of any graphic object, drop shadow included.
void GetGpktRect(const GpkObject *object, HostRect *rect);
// The client rectangle of the window's current view (left and top 0); false without a view.
bool HtmlGetViewClientRect(const CPR_WIN *window, HostRect *rect);
// A text object's justification (1 centred, 2 right) and vertical alignment (8 middle, 16
// bottom); 0 and 0 for an object without a text element.
void HtmlGetTextLayout(const GpkObject *text, int *justification, int *vertical);
// The window's background colour (red in the low byte).
std::uint32_t HtmlGetWindowBackground(const CPR_WIN *window);
// A fill's kind (2 gradient, 4 pattern, 8 tile, 0 nothing to paint) and a gradient's angle in
// degrees.
int HtmlTextureKind(const CTextureObject *fill);
int HtmlGradientAngle(const CTextureObject *fill);
// The name of the picture file the fill writes for the rectangle (empty rectangle: the whole
// fill) into the buffer; `page_specific` (in 1) is cleared when the file serves every page.
// False when the fill writes none or the name does not fit.
bool HtmlTextureExportName(const CTextureObject *fill, const HostRect *rect, int *page_specific,
                           char *name, int size);
// Writes the fill's picture for the rectangle into the file.
bool HtmlTextureExportImage(const CTextureObject *fill, const char *file, const HostRect *rect);
// The family the program draws the face name with, into the buffer; false when none is found
// or it does not fit.
bool HtmlDrawnFontFamily(const char *face, char *family, int size);
// A window command ("page bgc #FF0000", ...); 1 when carried out.
int KelCommandParser(CPR_WIN *window, const char *command);
}

// An object message ("text ...", "font ...", ...); 1 when applied.
int SendGpkMess(CPR_WIN *window, GpkObject *object, const char *text, int write_back);
