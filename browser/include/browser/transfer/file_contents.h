// "FileContents" between our own windows: the drop side asks the dragged data, when it is one
// of the browser's own data sources, for an entry's contents in one medium at a time. There is
// no Linux protocol for virtual files, so data from other programs never offers this.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <string>

class QIODevice;
class QMimeData;

// One rendering of an entry's contents: a file name (TYMED_FILE), a stream read in pieces
// (TYMED_ISTREAM) or the bytes themselves (TYMED_HGLOBAL).
struct ContentsMedium {
    std::uint32_t tymed = 0;
    std::string fileName;
    std::unique_ptr<QIODevice> stream;
    QByteArray global;
};

class FileContentsSource {
public:
    virtual ~FileContentsSource() = default;
    virtual bool IsContentsAvailable(int index, std::uint32_t tymed) const = 0;
    // False when the entry cannot be rendered in that medium; the reason is not told.
    virtual bool GetContents(int index, std::uint32_t tymed, ContentsMedium &medium) = 0;
};

// The data's contents source when the data is one of ours, else null.
FileContentsSource *FileContentsSourceOf(const QMimeData *data);
