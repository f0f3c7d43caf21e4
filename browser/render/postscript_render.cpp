// The PostScript interpreter's pages, the module libzarnKitPostScript.so. Built with hidden
// symbols, so that its RenderPostscriptPage is its own, not the kit's call of the same name.
#include "browser/render/postscript_render.h"
#include "outside_coders.h"

#include <ghostscript/gdevdsp.h>
#include <ghostscript/iapi.h>
#include <ghostscript/ierrors.h>

#include <QFileInfo>

#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Three bytes a pixel in the order red, green, blue, with the top row first. on_page copies rows
// straight into Format_RGB888 on the strength of this, so the two must change together.
constexpr unsigned kFormat = unsigned(DISPLAY_COLORS_RGB) | unsigned(DISPLAY_ALPHA_NONE) |
                             unsigned(DISPLAY_DEPTH_8) | unsigned(DISPLAY_BIGENDIAN) |
                             unsigned(DISPLAY_TOPFIRST);

// One interpreter at a time in the process.
std::mutex &InterpreterTurn() {
    // Made at the first call, which the language guards against two threads arriving at once.
    static std::mutex turn;
    return turn;
}

// What the display callbacks learn during one run. The pixels stay the interpreter's property and
// are only borrowed, whereas the page is a copy that outlives the instance.
struct Render {
    int width = 0, height = 0, raster = 0;
    unsigned char *pixels = nullptr;
    QImage page;
};

// The handle is the address RenderPostscriptPage registers with the callout, so the cast needs
// that to stay a Render.
Render &Of(void *handle) {
    return *static_cast<Render *>(handle);
}

int on_open(void *, void *) {
    return 0;
}
int on_preclose(void *, void *) {
    return 0;
}
int on_close(void *, void *) {
    return 0;
}
// Refusing another layout here stops the run before on_page could read rows of the wrong shape.
int on_presize(void *, void *, int, int, int, unsigned int format) {
    return format == kFormat ? 0 : gs_error_rangecheck;
}
// Nothing is drawn yet at this point. Only the buffer's place and shape are noted, for on_page to
// read once the page is complete.
int on_size(void *handle, void *, int width, int height, int raster, unsigned int,
            unsigned char *pixels) {
    Render &render = Of(handle);
    render.width = width;
    render.height = height;
    render.raster = raster;
    render.pixels = pixels;
    return 0;
}
int on_sync(void *, void *) {
    return 0;
}
// The first page shown is the one asked for; later ones are not kept.
int on_page(void *handle, void *, int, int) {
    Render &render = Of(handle);
    // Returning 0 lets the interpreter go on, so a page that is not kept is no error.
    if (!render.page.isNull() || !render.pixels || render.width < 1 || render.height < 1) return 0;
    QImage page(render.width, render.height, QImage::Format_RGB888);
    if (page.isNull()) return gs_error_VMerror;
    // Rows are copied one by one because both sides may pad them differently: a row 5 pixels wide
    // has 15 bytes of colour, but takes 16 in the QImage and raster bytes in the source.
    for (int row = 0; row < render.height; ++row)
        std::memcpy(page.scanLine(row), render.pixels + std::size_t(row) * render.raster,
                    std::size_t(render.width) * 3);
    render.page = page;
    return 0;
}
int on_update(void *, void *, int, int, int, int) {
    return 0;
}

display_callback Callbacks() {
    display_callback callbacks{};
    // The interpreter checks the size and version to know which members the structure has.
    // Optional callbacks not set below stay null from the braces.
    callbacks.size = sizeof(callbacks);
    callbacks.version_major = DISPLAY_VERSION_MAJOR;
    callbacks.version_minor = DISPLAY_VERSION_MINOR;
    callbacks.display_open = on_open;
    callbacks.display_preclose = on_preclose;
    callbacks.display_close = on_close;
    callbacks.display_presize = on_presize;
    callbacks.display_size = on_size;
    callbacks.display_sync = on_sync;
    callbacks.display_page = on_page;
    callbacks.display_update = on_update;
    return callbacks;
}

int on_callout(void *, void *handle, const char *device, int id, int size, void *data) {
    // Any other device, request or too small a block is answered with -1, which tells the
    // interpreter that this handler did not take the call.
    if (!device || std::strcmp(device, "display") != 0 || id != DISPLAY_CALLOUT_GET_CALLBACK ||
        size < int(sizeof(gs_display_get_callback_t)))
        return -1;
    // Static, since the interpreter is given its address and goes on using it after this function
    // has returned.
    static display_callback callbacks = Callbacks();
    auto *answer = static_cast<gs_display_get_callback_t *>(data);
    answer->callback = &callbacks;
    // This handle comes back as the first argument of the display callbacks, which is how they
    // reach their Render.
    answer->caller_handle = handle;
    return 0;
}

// Zero bytes read means end of input, so a document that reads standard input does not wait for
// it.
int swallow_in(void *, char *, int) {
    return 0;
}
// Claiming the full length makes the interpreter believe its text was written, so it does not
// treat the output as failed.
int swallow_out(void *, const char *, int length) {
    return length;
}

} // namespace

// Takes a page counted from 0, while the interpreter counts from 1: page 0 becomes -dFirstPage=1
// and -dLastPage=1. Any failure gives a null image.
QImage RenderPostscriptPage(const std::string &path, int page, int dpi) {
    if (page < 0 || dpi < 1 || path.empty()) return QImage();
    // An absolute path never reads as one of the interpreter's switches.
    const std::string file =
        QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
    const std::lock_guard<std::mutex> turn(InterpreterTurn());
    Render render;
    void *instance = nullptr;
    if (gsapi_new_instance(&instance, &render) < 0) return QImage();
    gsapi_set_stdio(instance, swallow_in, swallow_out, swallow_out);
    // Must come before gsapi_init_with_args, because the display device is opened during that call
    // and asks for its callbacks then.
    gsapi_register_callout(instance, on_callout, &render);
    const std::string format = "-dDisplayFormat=" + std::to_string(kFormat);
    const std::string resolution = "-r" + std::to_string(dpi);
    const std::string first = "-dFirstPage=" + std::to_string(page + 1);
    const std::string last = "-dLastPage=" + std::to_string(page + 1);
    std::vector<std::string> args = {
        "tessary", "-dSAFER",  "-dBATCH", "-dNOPAUSE", "-dQUIET",           "-sDEVICE=display",
        format,    resolution, first,     last,        "-dTextAlphaBits=4", "-dGraphicsAlphaBits=4",
        file};
    // These pointers lead into the strings of args, which therefore must not change or go away
    // until the interpreter has started.
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    const int code = gsapi_init_with_args(instance, int(argv.size()), argv.data());
    // Called after a failed start too, and before the instance is deleted, since closing the
    // device can still call back into render.
    const int exit_code = gsapi_exit(instance);
    gsapi_deregister_callout(instance, on_callout, &render);
    gsapi_delete_instance(instance);
    // gs_error_Quit is the ordinary end of a run that executed quit, so it counts as success.
    const bool ok = (code == 0 || code == gs_error_Quit) && exit_code == 0;
    // Still null after a clean run that showed no page, as when the document has fewer pages than
    // asked.
    return ok ? render.page : QImage();
}

namespace {

const PostScriptCoder postscript_coder = {RenderPostscriptPage};

} // namespace

// The loader takes every facility's table untyped.
extern "C" __attribute__((visibility("default"))) const void *tessary_postscript_coder() {
    return &postscript_coder;
}
