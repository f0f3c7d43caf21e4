/*
 * Turns system ids, names, pack images and cursor files into Qt cursors, which callers handle as
 * plain int ids. Ids in the fixed table stand for Qt shapes; other cursors are stored in two
 * shared maps, one from source key to id and one from id to cursor, so a source keeps its id once
 * loaded. The loaders return 0 on failure, and cursor_of_id turns an id back into a cursor.
 * WaitCursor stands apart and shows the wait shape for as long as the object lives.
 */
#include "platform/gui/cursors.h"

#include "platform/gui/input_state.h"
#include "platform/gui/resource_packs.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QStringList>

#include <cstdint>

#include <map>
#include <string>

namespace {

struct CursorShape {
    int id;
    Qt::CursorShape shape;
};
constexpr CursorShape cursor_shapes[] = {
    {IDC_ARROW, Qt::ArrowCursor},        {IDC_IBEAM, Qt::IBeamCursor},
    {IDC_WAIT, Qt::WaitCursor},          {IDC_CROSS, Qt::CrossCursor},
    {IDC_UPARROW, Qt::UpArrowCursor},    {IDC_SIZE, Qt::SizeAllCursor},
    {IDC_ICON, Qt::ArrowCursor},         {IDC_SIZENWSE, Qt::SizeFDiagCursor},
    {IDC_SIZENESW, Qt::SizeBDiagCursor}, {IDC_SIZEWE, Qt::SizeHorCursor},
    {IDC_SIZENS, Qt::SizeVerCursor},     {IDC_SIZEALL, Qt::SizeAllCursor},
    {IDC_NO, Qt::ForbiddenCursor},       {IDC_HAND, Qt::PointingHandCursor},
    {IDC_APPSTARTING, Qt::BusyCursor},   {IDC_HELP, Qt::WhatsThisCursor},
};

struct SystemCursorName {
    const char *name;
    int id;
};
constexpr SystemCursorName system_cursor_names[] = {
    {"arrow", IDC_ARROW},   {"wait", IDC_WAIT},         {"ibeam", IDC_IBEAM},
    {"cross", IDC_CROSS},   {"uparrow", IDC_UPARROW},   {"size", IDC_SIZE},
    {"icon", IDC_ICON},     {"sizenwse", IDC_SIZENWSE}, {"sizenesw", IDC_SIZENESW},
    {"sizewe", IDC_SIZEWE}, {"sizens", IDC_SIZENS},
};

// Cursors made here, by id, and the ids of what they were made from.
constexpr int FIRST_OWN_CURSOR = 0x10000;
// Entries are never erased: the map's size gives the next free id, and ids already handed out stay
// valid.
std::map<int, QCursor> own_cursors;
std::map<std::string, int> own_cursor_ids;

// A known source returns its first id and the cursor passed in is dropped, so a file that changes
// on disk keeps the cursor first loaded from its path. The first new source gets 0x10000, the next
// 0x10001.
int own_cursor(const std::string &source, const QCursor &cursor) {
    auto found = own_cursor_ids.find(source);
    if (found != own_cursor_ids.end()) return found->second;
    int id = FIRST_OWN_CURSOR + int(own_cursors.size());
    own_cursors.emplace(id, cursor);
    own_cursor_ids.emplace(source, id);
    return id;
}

} // namespace

// Reads the image's "HotSpot" text as "x,y". For a 32 by 32 image "5,7" gives (5, 7), while a
// missing text, "5" or "40,7" gives the middle, (16, 16).
QPoint pack_cursor_hot_spot(const QImage &image) {
    const QStringList parts = image.text(QStringLiteral("HotSpot")).split(u',');
    bool x_ok = false, y_ok = false;
    const int x = parts.size() == 2 ? parts[0].toInt(&x_ok) : 0;
    const int y = parts.size() == 2 ? parts[1].toInt(&y_ok) : 0;
    if (!x_ok || !y_ok || x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return QPoint(image.width() / 2, image.height() / 2);
    return QPoint(x, y);
}

namespace {

// A null image gives 0 and is not recorded, so a later call with the same source can still
// succeed.
int pack_cursor(const std::string &source, const QImage &image) {
    if (image.isNull()) return 0;
    const QPoint hot = pack_cursor_hot_spot(image);
    return own_cursor(source, QCursor(QPixmap::fromImage(image), hot.x(), hot.y()));
}

// Files past this size are no cursor.
constexpr qint64 MAX_CURSOR_FILE = 1 << 20;
// Three words (reserved, type and count) come first, then one entry per image; the first entry
// starts at offset 6.
constexpr int CURSOR_DIRECTORY_SIZE = 6;
constexpr int CURSOR_ENTRY_SIZE = 16;

// Each byte is made unsigned before the shift, or values from 0x80 up would extend their sign into
// the result. The bytes 0x34 0x12 give 0x1234. The caller ensures that at + 1 is in range.
std::uint16_t little_word(const QByteArray &bytes, int at) {
    return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
}

// The hot spot of a cursor file's first image; the middle for an icon file. False when the
// bytes are neither.
bool cursor_file_hot_spot(const QByteArray &bytes, const QImage &image, QPoint &hot) {
    // These 22 bytes cover every read below, the last of which ends at offset 13.
    if (bytes.size() < CURSOR_DIRECTORY_SIZE + CURSOR_ENTRY_SIZE) return false;
    const std::uint16_t reserved = little_word(bytes, 0), type = little_word(bytes, 2),
                        count = little_word(bytes, 4);
    if (reserved != 0 || count == 0 || (type != 1 && type != 2)) return false;
    if (type == 1) {
        hot = QPoint(image.width() / 2, image.height() / 2);
        return true;
    }
    hot = QPoint(little_word(bytes, CURSOR_DIRECTORY_SIZE + 4),
                 little_word(bytes, CURSOR_DIRECTORY_SIZE + 6));
    // A hot spot outside the image moves to its edge: 40 in a 32-wide image becomes 31. The caller
    // has already refused a null image, so the upper bounds are not negative.
    hot.setX(qBound(0, hot.x(), image.width() - 1));
    hot.setY(qBound(0, hot.y(), image.height() - 1));
    return true;
}

} // namespace

int load_cursor_file(const std::string &path) {
    QFile file(QString::fromStdString(path));
    // The size is tested before readAll, so a huge file is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MAX_CURSOR_FILE) return 0;
    const QByteArray bytes = file.readAll();
    // Animated cursors ("RIFF" files) are not shown.
    if (bytes.startsWith("RIFF")) return 0;
    // The decoded image supplies the pixels; the hot spot is taken from the raw bytes.
    const QImage image = QImage::fromData(bytes, "CUR");
    QPoint hot;
    if (image.isNull() || !cursor_file_hot_spot(bytes, image, hot)) return 0;
    return own_cursor("file:" + path, QCursor(QPixmap::fromImage(image), hot.x(), hot.y()));
}

// An id found neither in the table nor among the stored cursors gives nullopt, which leaves the
// fallback to the caller.
std::optional<QCursor> cursor_of_id(int id) {
    for (const CursorShape &c : cursor_shapes)
        if (c.id == id) return QCursor(c.shape);
    auto found = own_cursors.find(id);
    if (found != own_cursors.end()) return found->second;
    return std::nullopt;
}

// The comparison is exact, so "arrow" is found but "Arrow" gives 0.
int system_cursor_by_name(std::string_view name) {
    for (const SystemCursorName &c : system_cursor_names)
        if (name == c.name) return c.id;
    return 0;
}

// Gives a Qt shape an id of its own, so it can be used wherever a cursor id is expected.
int shape_cursor(Qt::CursorShape shape) {
    return own_cursor("shape:" + std::to_string(int(shape)), QCursor(shape));
}

// The key joins module and id with "#", the overload below uses "::", so id 12 and a resource
// named "12" stay separate cursors.
int load_pack_cursor(std::string_view module, std::uint32_t id) {
    return pack_cursor(std::string(module) + "#" + std::to_string(id),
                       load_resource_image(module, ResourceKind::cursor, id));
}

int load_pack_cursor(std::string_view module, std::string_view name) {
    return pack_cursor(std::string(module) + "::" + std::string(name),
                       load_resource_image(module, ResourceKind::cursor, name));
}

// Without a QApplication, as in a console program, the cast gives null and neither constructor nor
// destructor touches the override cursor.
WaitCursor::WaitCursor() : shown_(qobject_cast<QApplication *>(QCoreApplication::instance())) {
    if (shown_) QApplication::setOverrideCursor(Qt::WaitCursor);
}

// Qt keeps override cursors on a stack, so nested objects each take off the one they put on.
WaitCursor::~WaitCursor() {
    if (shown_) QApplication::restoreOverrideCursor();
}
