/*
 * Turns files dropped from the desktop into a memory block, and a dropped block into the text of a
 * message. Both the test for a drag and the making of the block go through the same list of local
 * files, so they agree on what counts. DropMessageOfBlock reads the block, quotes what it holds
 * and then releases it, so a block can be turned into a message only once.
 */
#include "imaging/controls/field_drops.h"

#include "fields/field_drop_block.h"

#include "platform/gui/ansi_text.h"
#include "platform/gui/dropped_files.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <optional>
#include <vector>

namespace {
// The most of one path a drop message carries.
constexpr std::size_t DROPPED_PATH_LENGTH = 260;

std::vector<std::string> local_files_of(const QMimeData *data) {
    std::vector<std::string> paths;
    if (!data || !data->hasUrls()) return paths;
    // Web addresses and other non-file URLs are passed over; a drag with nothing else counts as
    // empty.
    for (const QUrl &url : data->urls())
        if (url.isLocalFile()) paths.push_back(qstring_to_ansi(url.toLocalFile()));
    return paths;
}
} // namespace

bool AcceptsFileDrag(const QDropEvent &event) {
    return !local_files_of(event.mimeData()).empty();
}

MemHandle DropBlockOf(const QDropEvent &event) {
    return DropBlockOf(event.mimeData(), event.position().toPoint());
}

MemHandle DropBlockOf(const QMimeData *data, QPoint point) {
    const std::vector<std::string> paths = local_files_of(data);
    return paths.empty() ? 0 : MakeDroppedFilesBlock(paths, point);
}

std::string QuoteDropText(const std::string &text) {
    std::string quoted = "\"";
    for (char c : text) {
        // The text a"b comes out as "a\"b".
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string DropMessageOfBlock(MemHandle block) {
    std::string message;
    if (std::optional<FieldDrop> drop = ReadFieldDropBlock(block)) {
        message = "field_drop " + QuoteDropText(drop->text);
    } else if (const int count = DragQueryFileCount(block); count > 0) {
        message = "drop ";
        // Each path is cut before it is quoted, so the cut cannot lose the closing quote or split
        // an escape.
        for (int i = 0; i < count; ++i)
            message += QuoteDropText(DragQueryFile(block, i).substr(0, DROPPED_PATH_LENGTH)) + " ";
    }
    DragFinish(block);
    return message;
}
