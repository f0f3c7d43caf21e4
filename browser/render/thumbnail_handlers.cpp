#include "browser/render/thumbnail_handlers.h"

#include <atomic>
#include <cstdio>

namespace {

// Said once per handler code: the item then shows its icon.
int no_handler_yet(const ThumbnailBuildSettings &, const ThumbnailJob &job, ThumbnailPicture &) {
    static std::atomic<unsigned> said{0};
    const unsigned bit = 1u << (job.handler >= 0 && job.handler < HANDLER_CODES ? job.handler : 0);
    if (!(said.fetch_or(bit) & bit))
        std::fprintf(stderr, "tessary: thumbnails by handler %d are not part of this build\n",
                     job.handler);
    return 0;
}

} // namespace

ThumbnailHandlerTable &ThumbnailHandlers() {
    static ThumbnailHandlerTable table{
        {no_handler_yet, no_handler_yet, no_handler_yet, no_handler_yet, no_handler_yet,
         no_handler_yet, no_handler_yet, no_handler_yet, no_handler_yet, no_handler_yet}};
    return table;
}

namespace ThumbnailMaking {

int CreateByHandler(const ThumbnailBuildSettings &settings, int code, const ThumbnailJob &job,
                    ThumbnailPicture &picture) {
    if (code < 0 || code >= HANDLER_CODES) return 0;
    picture.Free();
    ThumbnailJob asked = job;
    asked.handler = code;
    return ThumbnailHandlers().byCode[code](settings, asked, picture) >= 1 ? 1 : 0;
}

} // namespace ThumbnailMaking
