// The layer's calls into the media engine module.
#include "platform/media/media_engine.h"
#include "platform/media/media_remux.h"
#include "platform/media/still_frame.h"

#include "platform/base/program_module.h"

// The module's entry returns its table as an untyped pointer; the cast holds only while program
// and module are built with the same MediaEngine layout.
const MediaEngine *LoadedMediaEngine() {
    return static_cast<const MediaEngine *>(
        ProgramModuleFacility(MEDIA_ENGINE_MODULE, MEDIA_ENGINE_ENTRY));
}

MediaInfo ProbeMedia(const std::string &path) {
    if (const MediaEngine *engine = LoadedMediaEngine()) return engine->probe(path);
    // ok is false by default, so only the reason needs filling in.
    MediaInfo info;
    info.error = MEDIA_ENGINE_MISSING;
    return info;
}

bool RemuxMediaFile(const std::string &from, const std::string &to, std::string *error) {
    if (const MediaEngine *engine = LoadedMediaEngine()) return engine->remux(from, to, error);
    if (error) *error = MEDIA_ENGINE_MISSING;
    return false;
}

QImage DecodeStillFrame(const std::string &path, std::int64_t frame, double frame_rate) {
    const MediaEngine *engine = LoadedMediaEngine();
    // A null picture here looks to the caller just like a frame that could not be decoded.
    return engine ? engine->still_frame(path, frame, frame_rate) : QImage();
}
