// grisant DPI PAGE FILE: draws page PAGE (from 0) of a PostScript, EPS or PDF file at DPI dots
// per inch (an EPS file cropped to its bounding box) and writes it to standard output as a binary
// PPM picture. The browser runs it as a child
// process, in a temporary folder of its own, so that a file that never ends can be stopped.
// The interpreter's headers use size_t without including its header.
#include <cstddef>

#include <ghostscript/gdevdsp.h>
#include <ghostscript/iapi.h>
#include <ghostscript/ierrors.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr unsigned kFormat = unsigned(DISPLAY_COLORS_RGB) | unsigned(DISPLAY_ALPHA_NONE) |
                             unsigned(DISPLAY_DEPTH_8) | unsigned(DISPLAY_BIGENDIAN) |
                             unsigned(DISPLAY_TOPFIRST);

// A page larger than this is refused, not drawn: the browser reads the whole picture at once.
constexpr long long kMostPixels = 64LL * 1024 * 1024;

struct Render {
    int width = 0, height = 0, raster = 0;
    unsigned char *pixels = nullptr;
    // Packed rows of the first page shown and its size (the device may be resized after it).
    std::vector<unsigned char> page;
    int page_width = 0, page_height = 0;
};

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
int on_presize(void *, void *, int width, int height, int, unsigned int format) {
    if (format != kFormat || (long long)width * height > kMostPixels) return gs_error_rangecheck;
    return 0;
}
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
    if (!render.page.empty() || !render.pixels || render.width < 1 || render.height < 1) return 0;
    const std::size_t line = std::size_t(render.width) * 3;
    render.page.resize(line * std::size_t(render.height));
    render.page_width = render.width;
    render.page_height = render.height;
    for (int row = 0; row < render.height; ++row)
        std::memcpy(render.page.data() + line * std::size_t(row),
                    render.pixels + std::size_t(row) * render.raster, line);
    return 0;
}
int on_update(void *, void *, int, int, int, int) {
    return 0;
}

display_callback Callbacks() {
    display_callback callbacks{};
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
    if (!device || std::strcmp(device, "display") != 0 || id != DISPLAY_CALLOUT_GET_CALLBACK ||
        size < int(sizeof(gs_display_get_callback_t)))
        return -1;
    static display_callback callbacks = Callbacks();
    auto *answer = static_cast<gs_display_get_callback_t *>(data);
    answer->callback = &callbacks;
    answer->caller_handle = handle;
    return 0;
}

int swallow_in(void *, char *, int) {
    return 0;
}
int swallow_out(void *, const char *, int length) {
    return length;
}

bool WriteAll(const void *data, std::size_t size) {
    const auto *at = static_cast<const unsigned char *>(data);
    while (size > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, at, size);
        if (written <= 0) return false;
        at += written;
        size -= std::size_t(written);
    }
    return true;
}

// A whole number of at most six digits; -1 otherwise.
int ReadCount(const char *text) {
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end != text && *end == 0 && value >= 0 && value < 1000000 ? int(value) : -1;
}

bool DrawPage(const char *path, const std::string &dpi, int page, Render &render) {
    void *instance = nullptr;
    if (gsapi_new_instance(&instance, &render) < 0) return false;
    gsapi_set_stdio(instance, swallow_in, swallow_out, swallow_out);
    gsapi_register_callout(instance, on_callout, &render);
    const std::string format = "-dDisplayFormat=" + std::to_string(kFormat);
    const std::string first = "-dFirstPage=" + std::to_string(page + 1);
    const std::string last = "-dLastPage=" + std::to_string(page + 1);
    std::vector<std::string> args = {"grisant",
                                     "-dSAFER",
                                     "-dBATCH",
                                     "-dNOPAUSE",
                                     "-dQUIET",
                                     "-sDEVICE=display",
                                     format,
                                     first,
                                     last,
                                     "-dTextAlphaBits=4",
                                     "-dGraphicsAlphaBits=4"};
    args.push_back("-r" + dpi);
    args.push_back("-dEPSCrop");
    args.push_back(path);
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    const int code = gsapi_init_with_args(instance, int(argv.size()), argv.data());
    const int exit_code = gsapi_exit(instance);
    gsapi_deregister_callout(instance, on_callout, &render);
    gsapi_delete_instance(instance);
    return (code == 0 || code == gs_error_Quit) && exit_code == 0 && !render.page.empty();
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: grisant DPI PAGE FILE\n");
        return 2;
    }
    char *end = nullptr;
    const double dpi = std::strtod(argv[1], &end);
    const int page = ReadCount(argv[2]);
    // Only absolute paths: a file's name never reads as one of the interpreter's switches.
    if (end == argv[1] || *end != 0 || !(dpi >= 1 && dpi <= 2400) || page < 0 || argv[3][0] != '/')
        return 2;
    char resolution[32];
    std::snprintf(resolution, sizeof resolution, "%.4f", dpi);
    Render render;
    if (!DrawPage(argv[3], resolution, page, render)) return 1;
    const std::string header = "P6\n" + std::to_string(render.page_width) + " " +
                               std::to_string(render.page_height) + "\n255\n";
    return WriteAll(header.data(), header.size()) &&
                   WriteAll(render.page.data(), render.page.size())
               ? 0
               : 1;
}
