// Cursors by id: the standard cursors (the IDC_ ids of input_state.h), the toolkit's own
// shapes and the cursor images of the shipped packs; the last two get ids of their own.
#pragma once

#include <QCursor>
#include <QImage>
#include <QPoint>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

std::optional<QCursor> cursor_of_id(int id);
// The standard cursor of a system cursor name ("arrow", "wait", ...; exact case); 0 for
// any other name.
int system_cursor_by_name(std::string_view name);
// The toolkit's shape under an id of its own, the same id for the same shape.
int shape_cursor(Qt::CursorShape shape);
// The cursor image of a shipped pack by id or by name, with the hot spot its image's
// "HotSpot" text gives ("x,y"), else in the middle; 0 when the pack holds none.
QPoint pack_cursor_hot_spot(const QImage &image);
int load_pack_cursor(std::string_view module, std::uint32_t id);
int load_pack_cursor(std::string_view module, std::string_view name);
// The cursor of a static cursor or icon file (its first image, the hot spot a cursor file
// names); 0 for a file that cannot be read, an animated cursor or anything else.
int load_cursor_file(const std::string &path);

// The application's wait cursor while the object lives (none without a widget application).
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool shown_;
};
