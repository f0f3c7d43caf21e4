/*
 * Answers the generator's calls into the program during tests. One shared TestHost holds both the
 * answers a test sets up beforehand, keyed by the record's pointer, and the logs a test reads
 * afterwards. Calling reset() empties that state and installs two recorders, which log window
 * commands and object messages before passing them on to the canvas. Picture requests are really
 * carried out: the page is painted into a memory bitmap, clipped and scaled as the options ask,
 * and written in the format its file extension names.
 */
#include "htmlgen/tests/test_host.h"

#include "app/canvas_view_services.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_commands.h"
#include "canvas/definition_attributes.h"
#include "canvas/page_commands.h"
#include "canvas/text_element.h"
#include "fields/page_painting.h"
#include "filters/host/image_writer.h"
#include "filters/host/plugin_module.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstring>
#include <memory>

// The host is built on the first call and lives until the process ends, so answers and logs carry
// over from one test to the next until reset() is called.
TestHost &test_host() {
    static TestHost host;
    return host;
}

namespace {

// The position is logged before the message runs, so a message that moves the object is listed
// under its old place. The object is read without a check and must not be null.
int record_object_message(CPR_WIN *window, GpkObject *object, const char *text, int write_back) {
    test_host().scene_messages.push_back(std::to_string(object->x) + "," +
                                         std::to_string(object->y) + " " + text);
    // The recorder takes itself out while the message is carried out, because a handler still in
    // place could be entered again by the same message. It has to be put back afterwards, or later
    // messages would go unlogged.
    SetObjectMessageHandler(nullptr);
    const int done = SendGpkMess(window, object, text, write_back);
    SetObjectMessageHandler(record_object_message);
    return done;
}

// The verb's text is logged whatever it is, but not its argument. Just the page's colour,
// background, gradient and tile verbs go on to the canvas; another verb leaves the window alone
// and answers 0.
int record_page_command(CPR_WIN *window, LayerVerb verb, const char *text, const char *argument) {
    test_host().scene_messages.push_back(std::string("window ") + text);
    switch (verb) {
    case LayerVerb::PageFgc:
    case LayerVerb::PageBgc:
    case LayerVerb::PageBackground:
    case LayerVerb::PageGradient:
    case LayerVerb::PageTile:
        return PageLayerCommand(window, verb, argument);
    default:
        return 0;
    }
}

} // namespace

// The hooks are set on each call, so a test that replaced them does not affect the next one. The
// answer tables are emptied too: their keys are bare addresses, and a later record at the same
// address would otherwise find an old answer. The plain settings return to the defaults of the
// header.
void TestHost::reset() {
    SetObjectMessageHandler(record_object_message);
    CommandHooks().layerVerb = record_page_command;
    scene_messages.clear();
    calls.clear();
    images.clear();
    fills.clear();
    renders.clear();
    renders_succeed = true;
    view_width = 800;
    view_height = 600;
}

// The program exports these from the engine; the table makes the linker take them in for the
// library even though the test itself does not call them.
[[gnu::used]] const void *const test_host_engine_exports[] = {
    reinterpret_cast<const void *>(&KelGetAttr),
    reinterpret_cast<const void *>(&KelGetStyle),
    reinterpret_cast<const void *>(&KelGetSlotPkt),
    reinterpret_cast<const void *>(&KelOUT),
    reinterpret_cast<const void *>(&KelGetTextSize),
    reinterpret_cast<const void *>(&HtmlDrawnFontFamily),
    reinterpret_cast<const void *>(&KelCommandParser),
    reinterpret_cast<const void *>(&SendGpkMess),
    &YESSYM,
    &NOSYM,
    &MUSYM,
};

// Paints the whole page at the origin, whatever part the window shows, by putting a full page
// rectangle into the window for the time of painting. A page width or height below 1 counts as 1,
// so there is a bitmap even for an empty page.
QImage paint_test_page(CPR_WIN *window) {
    int width = std::max(1, window->pageWidth), height = std::max(1, window->pageHeight);
    std::int32_t saved_rect[4], saved_extent[4];
    std::memcpy(saved_rect, window->pageRect, sizeof saved_rect);
    std::memcpy(saved_extent, window->pageExtent, sizeof saved_extent);
    const std::int32_t page[4] = {0, 0, width, height};
    std::memcpy(window->pageRect, page, sizeof page);
    std::memcpy(window->pageExtent, page, sizeof page);
    auto dc = create_memory_context();
    auto bitmap = create_compatible_bitmap(*dc, width, height);
    dc->selectBitmap(bitmap);
    // The window draws into the memory context from here until ReturnOutsideDC. The page area is
    // painted first, as it would otherwise cover the objects.
    window->UseOutsideDC(dc.get(), window->view);
    PaintPageArea(window, dc.get());
    PaintWindowObjects(PAINT_ALL_OBJECTS, window);
    window->ReturnOutsideDC(window->view);
    // The flush comes before the image is read, so that drawing still held back by the context is
    // in the picture.
    dc->flush();
    QImage picture = bitmap->image().convertToFormat(QImage::Format_RGB32);
    // The saved values go back before the return, so the caller finds the window's rectangles as
    // they were.
    std::memcpy(window->pageRect, saved_rect, sizeof saved_rect);
    std::memcpy(window->pageExtent, saved_extent, sizeof saved_extent);
    return picture;
}

namespace {

// The clip (inclusive edges) of the page, at the size the options ask when they give one.
QImage picture_for(CPR_WIN *window, const SaveWindowImageOptions &o) {
    QImage page = paint_test_page(window);
    QImage picture = page;
    // Both edges belong to the clip, hence the added 1: left 10 and right 19 give 10 columns.
    // Equal or reversed edges count as no clip, and the whole page is kept.
    if (o.clip_right > o.clip_left && o.clip_bottom > o.clip_top)
        picture = page.copy(o.clip_left, o.clip_top, o.clip_right - o.clip_left + 1,
                            o.clip_bottom - o.clip_top + 1);
    // The proportions are not kept, so the result has exactly the size asked for. If either number
    // is zero or less, the clip keeps its own size.
    if (o.width > 0 && o.height > 0 && picture.size() != QSize(o.width, o.height))
        picture =
            picture.scaled(o.width, o.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture;
}

// An 8-bit picture with its colour table, rows bottom-up, for the output plug-ins.
filter_host::Bitmap palette_bitmap(const QImage &picture) {
    // Threshold dithering takes the closest colour for each pixel and spreads no error to its
    // neighbours, so flat areas stay flat.
    QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    filter_host::Bitmap b;
    b.width = indexed.width();
    b.height = indexed.height();
    b.bits = 8;
    // Rows are padded to a multiple of four bytes, as Windows bitmaps require: a width of 5 gives
    // (5 + 3) & ~3 = 8.
    b.stride = static_cast<std::uint32_t>((b.width + 3) & ~3);
    const std::uint32_t colours = 256, size = 40;
    const std::uint16_t planes = 1, bits = 8;
    // The head is a 40-byte BITMAPINFOHEADER followed by 256 colour entries of 4 bytes, 1064 bytes
    // in all. Fields not written below stay zero, which for the compression field means
    // uncompressed. The positive height tells a reader that the rows run bottom-up.
    b.head.assign(40 + 4 * colours, 0);
    std::memcpy(b.head.data(), &size, 4);
    std::memcpy(b.head.data() + 4, &b.width, 4);
    std::memcpy(b.head.data() + 8, &b.height, 4);
    std::memcpy(b.head.data() + 12, &planes, 2);
    std::memcpy(b.head.data() + 14, &bits, 2);
    std::memcpy(b.head.data() + 32, &colours, 4);
    const QList<QRgb> table = indexed.colorTable();
    // Entries are stored as blue, green, red and a zero byte. A table with fewer than 256 colours
    // leaves the remaining entries black.
    for (int i = 0; i < table.size() && i < 256; ++i) {
        b.head[40 + 4 * i] = static_cast<std::uint8_t>(qBlue(table[i]));
        b.head[41 + 4 * i] = static_cast<std::uint8_t>(qGreen(table[i]));
        b.head[42 + 4 * i] = static_cast<std::uint8_t>(qRed(table[i]));
    }
    b.rows.assign(std::size_t(b.stride) * b.height, 0);
    // With a height of 3, picture row 0 goes to stored row 2. Copying only the width leaves the
    // padding bytes zero.
    for (int y = 0; y < b.height; ++y)
        std::memcpy(b.rows.data() + std::size_t(b.height - 1 - y) * b.stride,
                    indexed.constScanLine(y), static_cast<std::size_t>(b.width));
    return b;
}

// The plug-in is loaded at the first GIF and kept. A failed load is kept as well, so each later
// GIF in the same process also answers false without another try.
bool write_gif(const QImage &picture, const std::string &path) {
    static std::unique_ptr<filter_host::PluginModule> module =
        filter_host::PluginModule::load("zarnGif.out", nullptr);
    if (!module) return false;
    filter_host::ImageWriter writer(*module);
    return writer.write(path, palette_bitmap(picture), {});
}

// The last four characters choose the format and must match in lower case: "a.GIF" and "a.jpeg"
// are both written as PNG. The quality matters for JPEG alone.
bool write_picture(const QImage &picture, const std::string &path, int quality) {
    std::string extension = path.size() >= 4 ? path.substr(path.size() - 4) : "";
    if (extension == ".gif") return write_gif(picture, path);
    if (extension == ".jpg") return picture.save(QString::fromUtf8(path), "JPEG", quality);
    return picture.save(QString::fromUtf8(path), "PNG");
}

} // namespace

// Each call is logged. Once file and options are present, a TestRender is added even if nothing
// gets painted; a refused render keeps a width and height of 0, which tells it from a painted one.
extern "C" Symbol *SaveWindowImage(CPR_WIN *window, const char *file,
                                   const SaveWindowImageOptions *options) {
    TestHost &host = test_host();
    host.calls.push_back(std::string("SaveWindowImage ") + (file ? file : "-") + " page " +
                         std::to_string(options ? options->page : -1));
    if (!file || !options) return YESSYM; // the page drivers' call renders nothing
    TestRender render;
    render.file = file;
    render.options = *options;
    render.objects_shown = window && window->gpkList && window->gpkList->first;
    if (!host.renders_succeed || !window) {
        host.renders.push_back(render);
        return NOSYM;
    }
    QImage picture = picture_for(window, *options);
    // When the variable is set, its value is the folder that gets a PNG copy of each painted
    // picture. The counter lasts for the whole process, so the copies of several tests do not
    // overwrite each other.
    static int saved_pictures = 0;
    if (qEnvironmentVariableIsSet("TESSARY_TEST_PICTURES"))
        picture.save(qEnvironmentVariable("TESSARY_TEST_PICTURES") +
                     QString("/htmlgen_render%1.png").arg(++saved_pictures));
    render.width = picture.width();
    render.height = picture.height();
    // The record is added before writing, so a file that cannot be written still leaves its render
    // in the list while the answer is NOSYM.
    host.renders.push_back(render);
    return write_picture(picture, file, options->quality) ? YESSYM : NOSYM;
}

// A small picture per clip, in the format of the file's extension.
extern "C" void HTMLSaveAs(const void *, std::uint32_t, const char *file) {
    test_host().calls.push_back(std::string("HTMLSaveAs ") + (file ? file : "-"));
    if (!file) return;
    // Neither the data nor the size passed in affects the picture: it is 4 by 4 pixels of one
    // colour.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(QColor(0x20, 0x60, 0xA0));
    write_picture(picture, file, 85);
}

// An image without an entry answers 0 and leaves *key_colour as the caller set it.
extern "C" std::uint32_t HtmlImageID(const CPV2_Image *image, int used_colours,
                                     std::uint32_t *key_colour) {
    test_host().calls.push_back("HtmlImageID " + std::to_string(used_colours));
    auto found = test_host().images.find(image);
    if (found == test_host().images.end()) return 0;
    if (key_colour) *key_colour = found->second.key_colour;
    return found->second.property;
}

// An image without an entry gets an all-zero rectangle, the same as an entry whose rectangle was
// not set.
extern "C" HostRect HtmlGetImgRect(const CPV2_Image *image) {
    test_host().calls.emplace_back("HtmlGetImgRect");
    auto found = test_host().images.find(image);
    return found == test_host().images.end() ? HostRect{} : found->second.shown;
}

extern "C" HostRect HtmlGetTranspImgRect(const CPV2_Image *image) {
    test_host().calls.emplace_back("HtmlGetTranspImgRect");
    auto found = test_host().images.find(image);
    return found == test_host().images.end() ? HostRect{} : found->second.opaque;
}

// The right and bottom edges are position plus size: x 10 and w 300 give 310. A null argument is
// logged but leaves the rectangle unwritten.
extern "C" void GetGpktRect(const GpkObject *object, HostRect *rect) {
    test_host().calls.emplace_back("GetGpktRect");
    if (!object || !rect) return;
    *rect = {object->x, object->y, object->x + object->w, object->y + object->h};
}

// The size comes from the host's settings and not from the window's view, so a test changes it
// through view_width and view_height. When the answer is false, the rectangle is unwritten.
extern "C" bool HtmlGetViewClientRect(const CPR_WIN *window, HostRect *rect) {
    test_host().calls.emplace_back("HtmlGetViewClientRect");
    if (!window || !window->view || !rect) return false;
    *rect = {0, 0, test_host().view_width, test_host().view_height};
    return true;
}

// Both results are written on every call, so neither pointer may be null. A null text, or one
// without layout words, reads as 0 and 0.
extern "C" void HtmlGetTextLayout(const GpkObject *text, int *justification, int *vertical) {
    const TextLayoutWords *words = text ? LayoutWordsOf(text->text) : nullptr;
    *justification = words ? words->justification : 0;
    *vertical = words ? words->vertical : 0;
}

// A window without a layout box counts as white.
extern "C" std::uint32_t HtmlGetWindowBackground(const CPR_WIN *window) {
    test_host().calls.emplace_back("HtmlGetWindowBackground");
    return window && window->layoutBox ? window->layoutBox->background : 0xFFFFFF;
}

// This and the next two exports leave no line in the call log. An unknown fill gives 0, as does an
// entry left at its defaults.
extern "C" int HtmlTextureKind(const CTextureObject *fill) {
    auto found = test_host().fills.find(fill);
    return found == test_host().fills.end() ? 0 : found->second.kind;
}

extern "C" int HtmlGradientAngle(const CTextureObject *fill) {
    auto found = test_host().fills.find(fill);
    return found == test_host().fills.end() ? 0 : found->second.angle;
}

extern "C" bool HtmlTextureExportName(const CTextureObject *fill, const HostRect *,
                                      int *page_specific, char *name, int size) {
    auto found = test_host().fills.find(fill);
    if (found == test_host().fills.end() || found->second.export_name.empty() || size <= 0)
        return false;
    const std::string &export_name = found->second.export_name;
    // The name needs room for its closing zero: a size of 8 takes at most 7 characters. A longer
    // name is refused, not cut, and the buffer stays untouched.
    if (export_name.size() >= static_cast<std::size_t>(size)) return false;
    std::memcpy(name, export_name.c_str(), export_name.size() + 1);
    // The flag is only ever lowered to 0, so the caller has to set it to 1 first if it wants to
    // learn that a fill is page specific.
    if (page_specific && !found->second.page_specific) *page_specific = 0;
    return true;
}

extern "C" bool HtmlTextureExportImage(const CTextureObject *fill, const char *file,
                                       const HostRect *) {
    test_host().calls.push_back(std::string("HtmlTextureExportImage ") + (file ? file : "-"));
    if (!file || test_host().fills.find(fill) == test_host().fills.end()) return false;
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(QColor(0x80, 0x40, 0x20));
    return write_picture(tile, file, 85);
}
