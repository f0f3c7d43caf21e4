// Files dropped on the main frame: the names become one text of quoted names, each followed
// by a blank, delivered to the frame window's message procedure with the event "drag". A
// drop may also carry a text drop record of the program's own, in a private form: the drop
// point and a text whose first word is skipped.
#pragma once

#include <QPoint>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class QMimeData;
class CMeroMDIFrame;

// The private form of a text drop record.
extern const char *const DROP_RECORD_MIME;
// The record's layout: x and y as little-endian int32 at offsets 4 and 8, the text from
// offset 20 to its terminator or the end of the block.
constexpr std::size_t DROP_RECORD_TEXT_OFFSET = 20;
constexpr std::size_t DROP_VALUE_LIMIT = 1023;

struct DropValue {
    std::string text; // in the engine's code page
    QPoint point;
    bool from_record = false;
};

// The value of a drop, or none when the data holds no files and no valid record: a record
// shorter than its fixed part, a drop without a local file, or a file name holding a double
// quote (which could not be told apart from the list's own quotes).
std::optional<DropValue> ReadDropValue(const QMimeData &data, QPoint drop_point);
// The record's bytes for the private form.
QByteArray MakeDropRecord(QPoint point, const std::string &text);

class CFrameDropTarget {
public:
    void Register(CMeroMDIFrame *frame);
    // Whether a copy may be dropped: only on an enabled frame, and only data it can read.
    bool OnDragEnter(const QMimeData &data) const;
    bool OnDragOver(const QMimeData &data) const { return OnDragEnter(data); }
    void OnDragLeave() {}
    // True when the drop was taken, false when the script refused it or nothing was
    // readable.
    bool OnDrop(const QMimeData &data, QPoint point);

private:
    CMeroMDIFrame *frame_ = nullptr;
};
