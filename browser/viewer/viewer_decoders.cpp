#include "browser/viewer/viewer_decoders.h"

ViewerDecoderHooks &ViewerDecoders() {
    static ViewerDecoderHooks hooks{
        [](const std::string &) { return std::string(); },
        [](const std::string &) { return QSize(); },
        [](const std::string &, KitBitmap &, const ViewerDecoderHooks::Progress &) {
            return false;
        },
        [](const std::string &, KitBitmap &) { return false; },
    };
    return hooks;
}
