#include "browser/viewer/viewer_decoders.h"

#include "browser/render/postscript_image.h"

ViewerDecoderHooks &ViewerDecoders() {
    static ViewerDecoderHooks hooks{
        [](const std::string &) { return std::string(); },
        [](const std::string &) { return QSize(); },
        [](const std::string &, KitBitmap &, const ViewerDecoderHooks::Progress &) {
            return false;
        },
        [](const std::string &path, KitBitmap &bitmap) {
            QSize rendered;
            return LoadPostscriptImage(bitmap, PostscriptRequest(path, 0, true), rendered);
        },
    };
    return hooks;
}
