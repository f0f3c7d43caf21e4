// What the painters of the field types share: the placeholder texts and pictures loaded at
// start, the caption fallback, the zoomed font and border width, the object's font and text
// height, and drawing a picture into a context.
#pragma once

#include "platform/gui/draw_types.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <string>

struct CPR_WIN;
struct GpkObject;
struct Font;
class DrawContext;

// Placeholder ids of the field types' display names.
enum : std::uint32_t {
    NAME_IMAGE_BUTTON = 41509,
    NAME_BUTTON = 41510,
    NAME_CHECK_BOX = 41512,
    NAME_GROUP_BOX = 41515,
    NAME_HOT_BOX = 41516,
    NAME_IMAGE = 41517,
    NAME_LABEL = 41518,
    NAME_MOVIE = 41521,
    NAME_NUMERIC = 41522,
    NAME_RADIO_BUTTON = 41523,
    NAME_TEXT = 41525,
    NAME_TREE = 41527,
    NAME_LISTVIEW = 41528,
};
// The check box and radio button pictures, 14 x 14.
enum : std::uint32_t {
    PICTURE_CHECK_OFF = 128,
    PICTURE_RADIO_OFF = 129,
    PICTURE_CHECK_ON = 264,
    PICTURE_RADIO_ON = 266,
};

// The display name of a field type as loaded at start, in the engine's code page.
QString FieldTypeDisplayName(std::uint32_t id);
// A shared picture loaded at start; a null image when it is missing.
const QImage &SharedPicture(std::uint32_t id);

bool IsPrinting(const DrawContext *dc);
// An engine text converted for output, for drawing.
QString OutputText(const char *text);
// The object's name, else its field's caption, else (not printing) the placeholder, else "".
QString FieldCaption(const DrawContext *dc, const GpkObject *object, std::uint32_t placeholder);

// (zoom / 100.0) x line width, truncated toward zero; never below 0.
unsigned ZoomedBorderWidth(int zoom, int line_width);
// While alive, the object's font and spec are those of its spec at the window's zoom (or print
// scale); put back on leaving.
class ZoomedFontScope {
public:
    ZoomedFontScope(CPR_WIN *window, GpkObject *object);
    ~ZoomedFontScope();
    ZoomedFontScope(const ZoomedFontScope &) = delete;
    ZoomedFontScope &operator=(const ZoomedFontScope &) = delete;

private:
    GpkObject *object_;
    bool active_ = false;
    const Font *font_ = nullptr;
    char *spec_ = nullptr;
    std::string scaled_;
};

// Selects the object's font when it has one.
void SelectObjectFont(DrawContext *dc, const GpkObject *object);
// The cell height of the context's font.
int FontTextHeight(const DrawContext *dc);
int FontAverageWidth(const DrawContext *dc);
// The picture at its size (or stretched to width x height) with the raster operation.
void DrawPicture(DrawContext *dc, const QImage &picture, int x, int y, int width, int height,
                 std::uint32_t rop);
