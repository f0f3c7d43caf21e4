// grisant DPI SMOOTHING PAGE FILE: draws page PAGE (from 0) of a PostScript, EPS or PDF file at
// DPI dots per inch (an EPS file cropped to its bounding box) and writes it to standard output as
// a binary PPM picture; SMOOTHING is "smooth", or "rough" for a picture its caller shrinks (the
// shrink smooths it). grisant --serve: one interpreter, started once, draws PDF pages asked for
// one a line ("DPI SMOOTHING PAGE FILE") on standard input, each answered by its PPM picture or by
// "X" and a line end; the interpreter may read only the file of the request at hand. The browser
// runs it as a child process, in a temporary folder of its own, so that a file that never ends can
// be stopped. A page at a thumbnail's resolution is drawn at four times it without the
// interpreter's smoothing and each four by four block averaged: the same smoothing, and several
// times faster than the interpreter's own smoothing of text. The interpreter's headers use size_t
// without including its header.
#include <cstddef>

#include <ghostscript/gdevdsp.h>
#include <ghostscript/iapi.h>
#include <ghostscript/ierrors.h>

#include <unistd.h>

#include <algorithm>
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
// Pages asked for at this resolution or less are drawn at kOversample times it and shrunk; larger
// ones are smoothed by the interpreter, so a large page at natural size stays within kMostPixels.
constexpr double kMostOversampledDpi = 36;
constexpr int kOversample = 4;
constexpr int kSmoothingBits = 4;

// The device's resolution and smoothing for a picture at `dpi`.
struct Sampling {
    Sampling(double dpi, bool smooth)
        : shrink(smooth && dpi <= kMostOversampledDpi ? kOversample : 1),
          alphaBits(smooth && shrink == 1 ? kSmoothingBits : 1) {
        char text[32];
        std::snprintf(text, sizeof text, "%.4f", dpi * shrink);
        resolution = text;
    }
    int shrink;
    int alphaBits;
    std::string resolution;
};

struct Render {
    // Each block of shrink by shrink device pixels is one pixel of the picture.
    int shrink = 1;
    int width = 0, height = 0, raster = 0;
    unsigned char *pixels = nullptr;
    // Packed rows of the first page shown, shrunk, and its size (the device may be resized after
    // it).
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
// The device's pixels into `render.page`, each block averaged; blocks at the right and bottom
// edges may be cut short.
void KeepShrunk(Render &render) {
    const int block = render.shrink;
    const int width = (render.width + block - 1) / block;
    const int height = (render.height + block - 1) / block;
    render.page.assign(std::size_t(width) * std::size_t(height) * 3, 0);
    render.page_width = width;
    render.page_height = height;
    std::vector<unsigned> sums(std::size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0u);
        const int top = y * block, rows = std::min(block, render.height - top);
        for (int row = top; row < top + rows; ++row) {
            const unsigned char *line = render.pixels + std::size_t(row) * render.raster;
            for (int x = 0; x < render.width; ++x)
                for (int c = 0; c < 3; ++c)
                    sums[std::size_t(x / block) * 3 + c] += line[std::size_t(x) * 3 + c];
        }
        unsigned char *out = render.page.data() + std::size_t(y) * std::size_t(width) * 3;
        for (int x = 0; x < width; ++x) {
            const unsigned count = unsigned(rows * std::min(block, render.width - x * block));
            for (int c = 0; c < 3; ++c)
                out[x * 3 + c] =
                    (unsigned char)((sums[std::size_t(x) * 3 + c] + count / 2) / count);
        }
    }
}

// The first page shown is the one asked for; later ones are not kept.
int on_page(void *handle, void *, int, int) {
    Render &render = Of(handle);
    if (!render.page.empty() || !render.pixels || render.width < 1 || render.height < 1) return 0;
    KeepShrunk(render);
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

// The interpreter's switches, safe mode first, and then `more`.
std::vector<std::string> Switches(int alphaBits, std::vector<std::string> more) {
    std::vector<std::string> args = {"grisant",
                                     "-dSAFER",
                                     "-dNOPAUSE",
                                     "-dQUIET",
                                     "-sDEVICE=display",
                                     "-dDisplayFormat=" + std::to_string(kFormat),
                                     "-dTextAlphaBits=" + std::to_string(alphaBits),
                                     "-dGraphicsAlphaBits=" + std::to_string(alphaBits)};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

int Start(void *instance, Render &render, std::vector<std::string> args) {
    gsapi_set_stdio(instance, swallow_in, swallow_out, swallow_out);
    gsapi_register_callout(instance, on_callout, &render);
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    return gsapi_init_with_args(instance, int(argv.size()), argv.data());
}

// The interpreter's exit code.
int Finish(void *instance, Render &render) {
    const int code = gsapi_exit(instance);
    gsapi_deregister_callout(instance, on_callout, &render);
    gsapi_delete_instance(instance);
    return code;
}

bool DrawPage(const char *path, const Sampling &sampling, int page, Render &render) {
    void *instance = nullptr;
    if (gsapi_new_instance(&instance, &render) < 0) return false;
    render.shrink = sampling.shrink;
    const int code =
        Start(instance, render,
              Switches(sampling.alphaBits, {"-dBATCH", "-dFirstPage=" + std::to_string(page + 1),
                                            "-dLastPage=" + std::to_string(page + 1),
                                            "-r" + sampling.resolution, "-dEPSCrop", path}));
    const int exit_code = Finish(instance, render);
    return (code == 0 || code == gs_error_Quit) && exit_code == 0 && !render.page.empty();
}

bool WritePicture(const Render &render) {
    const std::string header = "P6\n" + std::to_string(render.page_width) + " " +
                               std::to_string(render.page_height) + "\n255\n";
    return WriteAll(header.data(), header.size()) &&
           WriteAll(render.page.data(), render.page.size());
}

// The path as a PostScript string in hexadecimal: no character of it reads as code.
std::string HexString(const std::string &text) {
    static const char digits[] = "0123456789abcdef";
    std::string out = "<";
    for (unsigned char c : text)
        out += {digits[c >> 4], digits[c & 15]};
    return out + ">";
}

// The request in `fields` (DPI, SMOOTHING, PAGE, FILE), checked as the command line's are.
bool ReadRequest(char *const *fields, Sampling &sampling, int &page);

// One PDF page of a running interpreter; a failing file leaves it as it was.
bool DrawPdfPage(void *instance, const std::string &path, const Sampling &sampling, int page,
                 Render &render) {
    render.page.clear();
    render.shrink = sampling.shrink;
    if (gsapi_add_control_path(instance, GS_PERMIT_FILE_READING, path.c_str()) < 0) return false;
    const std::string bits = std::to_string(sampling.alphaBits);
    const std::string program =
        "{ << /HWResolution [" + sampling.resolution + " " + sampling.resolution +
        "] /TextAlphaBits " + bits + " /GraphicsAlphaBits " + bits + " >> setpagedevice " +
        HexString(path) + " (r) file runpdfbegin " + std::to_string(page + 1) +
        " pdfgetpage pdfshowpage runpdfend } stopped { clear } if\n";
    int exit_code = 0;
    const int code = gsapi_run_string(instance, program.c_str(), 0, &exit_code);
    gsapi_remove_control_path(instance, GS_PERMIT_FILE_READING, path.c_str());
    return code == 0 && !render.page.empty();
}

int Serve() {
    Render render;
    void *instance = nullptr;
    if (gsapi_new_instance(&instance, &render) < 0) return 1;
    if (Start(instance, render, Switches(kSmoothingBits, {})) < 0) {
        Finish(instance, render);
        return 1;
    }
    char line[4200];
    while (std::fgets(line, sizeof line, stdin)) {
        const std::size_t length = std::strlen(line);
        if (length == 0 || line[length - 1] != '\n') break;
        line[length - 1] = 0;
        // "DPI SMOOTHING PAGE FILE": the path is the rest of the line, spaces and all.
        char *fields[4] = {line, nullptr, nullptr, nullptr};
        for (int i = 1; i < 4 && fields[i - 1]; ++i) {
            fields[i] = std::strchr(fields[i - 1], ' ');
            if (fields[i]) *fields[i]++ = 0;
        }
        Sampling sampling(0, false);
        int page = 0;
        const bool drawn = fields[3] && ReadRequest(fields, sampling, page) &&
                           DrawPdfPage(instance, fields[3], sampling, page, render);
        if (!(drawn ? WritePicture(render) : WriteAll("X\n", 2))) break;
    }
    Finish(instance, render);
    return 0;
}

bool ReadRequest(char *const *fields, Sampling &sampling, int &page) {
    char *end = nullptr;
    const double dpi = std::strtod(fields[0], &end);
    const bool smooth = std::strcmp(fields[1], "smooth") == 0;
    page = ReadCount(fields[2]);
    // Only absolute paths: a file's name never reads as one of the interpreter's switches.
    if (end == fields[0] || *end != 0 || !(dpi >= 1 && dpi <= 2400) || page < 0 ||
        fields[3][0] != '/' || (!smooth && std::strcmp(fields[1], "rough") != 0))
        return false;
    sampling = Sampling(dpi, smooth);
    return true;
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 2 && std::strcmp(argv[1], "--serve") == 0) return Serve();
    if (argc != 5) {
        std::fprintf(stderr, "usage: grisant DPI SMOOTHING PAGE FILE | grisant --serve\n");
        return 2;
    }
    Sampling sampling(0, false);
    int page = 0;
    if (!ReadRequest(argv + 1, sampling, page)) return 2;
    Render render;
    if (!DrawPage(argv[4], sampling, page, render)) return 1;
    return WritePicture(render) ? 0 : 1;
}
