// The thumbnails that handlers make (web pages, video, fonts, Flash movies, camera raw files,
// PostScript and PDF documents, office documents), one entry per handler code of the file
// types; codes without a renderer answer "no picture".
#pragma once

#include "browser/render/thumbnail_making.h"

// The handler codes of the file types (CFileType::HANDLER_...) index the table.
constexpr int HANDLER_CODES = 10;

// Makes the picture of `job.path` into `picture` as the creators of the image route do
// (recorded in the cache, fitted to the display size); 1 made, 0 not.
using ThumbnailHandler = int (*)(const ThumbnailBuildSettings &settings, const ThumbnailJob &job,
                                 ThumbnailPicture &picture);

struct ThumbnailHandlerTable {
    ThumbnailHandler byCode[HANDLER_CODES];
};
// Filled before any builder runs; read by builders.
ThumbnailHandlerTable &ThumbnailHandlers();

namespace ThumbnailMaking {
// The handler of `code` (0 for codes outside the table).
int CreateByHandler(const ThumbnailBuildSettings &settings, int code, const ThumbnailJob &job,
                    ThumbnailPicture &picture);
} // namespace ThumbnailMaking
