// The media engine as a library of its own. Built with hidden symbols: the engine's
// ProbeMedia, RemuxMediaFile and DecodeStillFrame must bind to its own definitions, not to
// the program's calls of the same names that forward here.
#include "platform/media/media_engine.h"
#include "platform/media/media_remux.h"
#include "platform/media/qt_media_backend.h"
#include "platform/media/still_frame.h"

namespace {

const MediaEngine engine = {QtMediaBackend, ProbeMedia, RemuxMediaFile, DecodeStillFrame};

} // namespace

// The loader takes every facility's table untyped.
extern "C" __attribute__((visibility("default"))) const void *tessary_media_engine() {
    return &engine;
}
