/*
 * Turns data dropped on the frame into a call of the window's script procedure. A drop is either a
 * private record, built by MakeDropRecord, or a list of local files; ReadDropValue brings both to
 * one DropValue of text and point. OnDrop then passes these to the procedure, whose answer decides
 * whether the drop is accepted.
 */
#include "app/frame_drop_target.h"

#include "app/mdi_frame.h"
#include "app/windows/cpr_win.h"
#include "engine/script_values.h"

#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "platform/gui/ansi_text.h"

#include <QMimeData>
#include <QUrl>

#include <cstring>

const char *const DROP_RECORD_MIME = "application/x-tessary-drop-record";

namespace {

// Reads the lowest byte first on any host: 2C 01 00 00 gives 300. write_int32 is its inverse.
std::int32_t read_int32(const char *bytes) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[i]);
    return std::int32_t(v);
}

void write_int32(char *bytes, std::int32_t value) {
    auto v = std::uint32_t(value);
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((v >> (8 * i)) & 0xFF);
}

std::optional<DropValue> read_drop_record(const QByteArray &block) {
    // The fixed part is checked before any field of it is read.
    if (std::size_t(block.size()) < DROP_RECORD_TEXT_OFFSET) return std::nullopt;
    DropValue value;
    value.from_record = true;
    value.point = QPoint(read_int32(block.constData() + 4), read_int32(block.constData() + 8));
    const char *text = block.constData() + DROP_RECORD_TEXT_OFFSET;
    std::size_t room = std::size_t(block.size()) - DROP_RECORD_TEXT_OFFSET;
    // The text ends at the first zero byte or at the end of the block, so a missing terminator
    // doesn't lead past the data.
    std::string whole(text, strnlen(text, room));
    // The first word is cut off: "item 42 apples" yields "42 apples", and text without a blank
    // yields an empty value.
    std::size_t blank = whole.find(' ');
    std::string rest = blank == std::string::npos ? std::string() : whole.substr(blank + 1);
    value.text = rest.substr(0, DROP_VALUE_LIMIT);
    return value;
}

std::optional<DropValue> read_file_list(const QMimeData &data, QPoint drop_point) {
    DropValue value;
    value.point = drop_point;
    bool any = false;
    for (const QUrl &url : data.urls()) {
        if (!url.isLocalFile()) continue;
        QString name = url.toLocalFile();
        // Names are wrapped in quotes below, so a name holding a quote would break the list; the
        // whole drop is refused.
        if (name.contains(QLatin1Char('"'))) return std::nullopt;
        value.text += '"' + qstring_to_ansi(name) + "\" ";
        any = true;
    }
    if (!any) return std::nullopt;
    return value;
}

} // namespace

std::optional<DropValue> ReadDropValue(const QMimeData &data, QPoint drop_point) {
    // The private record wins over file links. If it is too short, the drop fails without trying
    // the links.
    if (data.hasFormat(QString::fromLatin1(DROP_RECORD_MIME)))
        return read_drop_record(data.data(QString::fromLatin1(DROP_RECORD_MIME)));
    if (data.hasUrls()) return read_file_list(data, drop_point);
    return std::nullopt;
}

QByteArray MakeDropRecord(QPoint point, const std::string &text) {
    QByteArray block(int(DROP_RECORD_TEXT_OFFSET), '\0');
    write_int32(block.data() + 4, point.x());
    write_int32(block.data() + 8, point.y());
    block.append(text.data(), qsizetype(text.size()));
    block.append('\0');
    return block;
}

void CFrameDropTarget::Register(CMeroMDIFrame *frame) {
    frame_ = frame;
    frame->setAcceptDrops(true);
}

bool CFrameDropTarget::OnDragEnter(const QMimeData &data) const {
    if (!frame_ || !frame_->isEnabled()) return false;
    return data.hasUrls() || data.hasFormat(QString::fromLatin1(DROP_RECORD_MIME));
}

// True also covers drops that have no effect, as when the frame has no record or no function to
// call; false means unreadable data, no frame or a refusal by the procedure.
bool CFrameDropTarget::OnDrop(const QMimeData &data, QPoint point) {
    if (!frame_) return false;
    std::optional<DropValue> drop = ReadDropValue(data, point);
    if (!drop) return false;
    CPR_WIN *record = frame_->Record();
    if (!record) return true;
    record->view = frame_;
    Symbol *procedure = record->messageProc ? find_variable(record->messageProc) : nil_symbol();
    if (value_type(procedure) != KIND_FUNCTION) return true;
    Symbol *object = record->scriptObject ? record->scriptObject : MUSYM;
    Symbol *answer = CallScriptProcedure(10, procedure, object, make_char(drop->text.c_str()),
                                         make_int(drop->point.x()), make_int(drop->point.y()),
                                         make_char("drag"), MUSYM, MUSYM, MUSYM, MUSYM, MUSYM);
    if (answer == nil_symbol()) return true; // the procedure's body could not be loaded
    // The answer is examined before it is freed.
    bool refused = is_no_answer(answer);
    free_value(answer);
    return !refused;
}
