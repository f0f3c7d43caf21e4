/*
 * Hands out one table of four callbacks that read a raw file's camera maker and size, decode it
 * for the viewer and render PostScript. The table is built on the first call and returned by
 * reference, so an entry replaced by one caller is seen by later ones.
 */
#include "browser/viewer/viewer_decoders.h"

#include "browser/render/postscript_image.h"
#include "browser/render/raw_decoder.h"

ViewerDecoderHooks &ViewerDecoders() {
    static ViewerDecoderHooks hooks{
        [](const std::string &path) { return RawDecoder().GetCameraMaker(path); },
        [](const std::string &path) {
            RawDecoder decoder;
            return QSize(decoder.GetWidth(path), decoder.GetHeight(path));
        },
        [](const std::string &path, KitBitmap &bitmap, const ViewerDecoderHooks::Progress &go_on) {
            QSize unused;
            const std::unique_ptr<KitBitmap> decoded =
                RawDecoder().Decode(path, RawDecoder::VIEWER, false, go_on, unused);
            // Written only when a bitmap came back; otherwise the caller's picture stays as it
            // was.
            if (decoded) bitmap = *decoded;
            return decoded != nullptr;
        },
        [](const std::string &path, KitBitmap &bitmap) {
            QSize rendered;
            return LoadPostscriptImage(bitmap, PostscriptRequest(path, 0, true), rendered);
        },
    };
    return hooks;
}
