// The reader of office documents over libgsf, a module of its own beside the program, loaded on
// first use, so that a start that shows no office document does not load the library and the
// object system under it (see outside_coders.h).
#pragma once

#include <QByteArray>

#include <string>

struct OfficeDocumentTexts {
    std::string title, author, subject, comments; // UTF-8
};

struct OfficeReader {
    // The document's stored thumbnail: the bytes of a picture file, or of a device-independent
    // bitmap (header, colours and pixels) when `dib`; false when it has none.
    bool (*read_thumbnail)(const std::string &path, QByteArray &bytes, bool &dib);
    // Its title, author, subject and comments; false when it cannot be read.
    bool (*read_texts)(const std::string &path, OfficeDocumentTexts &texts);
};

constexpr const char *OFFICE_READER_MODULE = "libzarnOfficeReader.so";
constexpr const char *OFFICE_READER_ENTRY = "tessary_office_reader";
