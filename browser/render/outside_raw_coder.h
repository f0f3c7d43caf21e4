// The camera raw coder over LibRaw, a module of its own beside the program, loaded on first use,
// so that a start that reads no raw file does not load the library (see outside_coders.h).
#pragma once

#include "browser/render/raw_decoder.h"

#include <QByteArray>
#include <QImage>

#include <string>

struct RawDecodeRequest {
    std::string path;
    RawDecoder::Mode mode = RawDecoder::THUMBNAIL;
    bool useNativeThumbnails = false;
    const RawDecoder::GoOn *goOn = nullptr;
    double gamma = 0.8, brightness = 1.0;
};

struct RawCoder {
    // The file's facts; false when it is no raw file the library knows.
    bool (*identify)(const std::string &path, RawFacts &facts);
    // The picture as 32-bit colours and the file's facts; false when there is none or the
    // decode was stopped.
    bool (*decode)(const RawDecodeRequest &request, QImage &picture, RawFacts &facts);
    // The camera's embedded preview when it is a JPEG file (the one kind that carries the
    // camera's tags); false when the file has none or another kind.
    bool (*jpeg_preview)(const std::string &path, QByteArray &bytes);
};

constexpr const char *RAW_CODER_MODULE = "libzarnKitRaw.so";
constexpr const char *RAW_CODER_ENTRY = "tessary_raw_coder";
