// A block is little-endian: the record count, a number standing for the source window (never
// its address), 272-byte records (canvas/clipboard_image.h) and a NUL-ended definition name
// per record. Every length is checked before a record is read.
#include "canvas/editing/object_clipboard.h"

#include "app/mdi_frame.h"
#include "app/windows/cpr_win.h"
#include "app/windows/int_range.h"
#include "canvas/clipboard_image.h"
#include "canvas/definition_readers.h"
#include "canvas/definition_slots.h"
#include "canvas/editing/field_definitions.h"
#include "canvas/editing/focused_edit.h"
#include "canvas/editing/groups.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/object_edits.h"
#include "canvas/editing/page_geometry.h"
#include "canvas/editing/script_events.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_hooks.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/text_element.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "platform/gui/ansi_text.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPoint>
#include <QRandomGenerator>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// Travels beside the block and holds this process's token. Records carry definition and owner
// pointers, which mean something only in the process that wrote them, so a block without the
// matching token is not read.
const char *const PROCESS_TOKEN_MIME = "application/x-tessary-canvas-objects-process";

namespace {

// Two 32-bit numbers: the record count and the window number.
constexpr std::size_t CLIP_BLOCK_HEADER = 8;
constexpr int CLIP_FIELD_OPTION_COPY = 1 << 20;
constexpr int CLIP_DELETE_TOOL = 30;

// Made once, on first use, as 16 random bytes written as four 32-bit words; another run of the
// program gets its own.
QByteArray &clip_process_token() {
    static QByteArray token = [] {
        QByteArray t(16, '\0');
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(t.data()), 4);
        return t;
    }();
    return token;
}

// A number per window, so that a block can say which window wrote it without an address.
std::uint32_t clip_window_identity(const CPR_WIN *w) {
    // Numbers start at 1 and stay with the window: the first window asked about gets 1, the next
    // 2, and asking for the first again still gives 1.
    static std::map<const CPR_WIN *, std::uint32_t> numbers;
    static std::uint32_t next = 1;
    auto [at, added] = numbers.try_emplace(w, next);
    if (added) ++next;
    return at->second;
}

// Writes the low byte first whatever the machine's own order: 0x01020304 becomes 04 03 02 01.
void clip_put32(QByteArray &out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.append(char(v >> (8 * i)));
}

// Reads through unsigned bytes, since a plain char above 127 could be sign-extended and spoil the
// higher bytes.
std::uint32_t clip_get32(const char *at) {
    const auto *b = reinterpret_cast<const std::uint8_t *>(at);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}

bool clip_is_group_entry(const void *entry) {
    return *static_cast<const std::uint16_t *>(entry) == RECORD_GROUP;
}

bool clip_is_container(const GpkObject *o) {
    return shape_of(o->type) == G_FIELD && o->field_type == FIELD_CONTAINER;
}

// Without a usable name the block gets a lone NUL, which keeps the names in step with the records.
const char *clip_definition_name(const GpkObject *o) {
    return is_definition(o->definition) && o->definition->name ? o->definition->name : "";
}

// One record to write: the object and the group key it goes with.
struct clip_CopiedObject {
    GpkObject *object;
    // The number from clip_group_key, or -1 for an object that is not copied as part of a group.
    std::int32_t key;
    // Set for an object taken along only because its container is copied; its record is written
    // unlocked.
    bool owned;
};

// The key of each selected group: its place in the selection.
std::int32_t clip_group_key(CPR_WIN *w, GpkGroup *group) {
    // Counts groups only. In a selection of object, group A, object, group B, A has key 0 and B
    // has key 1. A group that is not selected gives -1.
    std::int32_t key = 0;
    for (void *s = w->gpkList->selection; s; s = NextSelectionEntry(s)) {
        if (s == group) return key;
        if (clip_is_group_entry(s)) ++key;
    }
    return -1;
}

// Walks the object list and not the selection, so records come out in z order. A container is
// followed directly by the objects it owns, and pasting relies on finding such a container in
// record 0.
std::vector<clip_CopiedObject> clip_objects_to_copy(CPR_WIN *w) {
    std::vector<clip_CopiedObject> out;
    GpkList *list = w->gpkList;
    for (GpkObject *o = list->first; o; o = o->z_next) {
        if (o->state != OBJECT_LIVE) continue;
        std::int32_t key = -1;
        // An object selected by itself keeps key -1; one that is not must belong to a selected
        // group to be copied.
        if (!IsObjectSelected(w, o)) {
            GpkGroup *group = FindGroupOfObject(w, o);
            if (!group || !IsObjectSelected(w, group)) continue;
            key = clip_group_key(w, group);
        }
        out.push_back({o, key, false});
        if (!clip_is_container(o)) continue;
        // Owned objects that are themselves selected are left to their own turn in the outer loop,
        // otherwise they would be written twice.
        for (GpkObject *owned = list->first; owned; owned = owned->z_next)
            if (owned->owner == o && owned->state == OBJECT_LIVE && owned->lock != LOCK_FAKE &&
                !IsObjectSelected(w, owned))
                out.push_back({owned, -1, true});
    }
    return out;
}

void clip_append_record(QByteArray &block, const clip_CopiedObject &c) {
    // Works on a copy, so the state, group key and lock set here do not touch the object on the
    // canvas.
    GpkObject record = *c.object;
    record.state = OBJECT_LIVE;
    record.clip_group = c.key;
    if (c.owned) record.lock = LOCK_NONE;
    std::uint8_t image[CLIPBOARD_IMAGE_SIZE];
    WriteClipboardImage(record, image);
    block.append(reinterpret_cast<const char *>(image), int(sizeof image));
}

// Other programs get plain text only when the selection is exactly one text object with some text
// in it.
void clip_set_single_object_text(CPR_WIN *w, QMimeData *data) {
    void *head = w->gpkList->selection;
    if (!head || clip_is_group_entry(head) || NextSelectionEntry(head)) return;
    auto *o = static_cast<GpkObject *>(head);
    if (o->type == G_TEXT && o->text && o->text->text && *o->text->text)
        data->setText(ansi_to_qstring(o->text->text));
}

// The imaging library puts the picture on the clipboard by itself; its image is taken from
// there into the entry that also holds the block.
void clip_set_single_object_picture(CPR_WIN *w, QMimeData *data) {
    void *head = w->gpkList->selection;
    if (!head || clip_is_group_entry(head) || NextSelectionEntry(head)) return;
    auto *o = static_cast<GpkObject *>(head);
    if (o->type != G_IMAGE || !o->image) return;
    // This overwrites the clipboard, so it has to run before CopyObjectsToClipboard stores the
    // combined entry, which then replaces the lone picture.
    if (!ImagingHooks().copyPictureToClipboard(o->image)) return;
    const QImage picture = QGuiApplication::clipboard()->image();
    if (!picture.isNull()) data->setImageData(picture);
}

// Objects removed by an earlier cut can no longer come back once something else is cut or
// copied.
void clip_retire_cut_objects(CPR_WIN *w) {
    // DeleteSelectedObjects puts cut objects in the deleted state; the removed state set here ends
    // that. Live objects are not touched.
    for (GpkObject *o = w->gpkList->first; o; o = o->z_next)
        if (o->state == OBJECT_DELETED) o->state = OBJECT_REMOVED;
}

bool clip_has_canvas(const CPR_WIN *w) {
    return w && w->view && w->gpkList;
}

// A parsed block: its records and names, and whether this window wrote it.
struct clip_ObjectBlock {
    // The two lists run in parallel: `names[i]` is the definition name for `records[i]`.
    std::vector<GpkObject> records;
    std::vector<std::string> names;
    bool from_this_window = false;
};

// On false the output may be partly filled, so callers must drop it. Bytes after the last name are
// ignored.
bool clip_parse_block(CPR_WIN *w, const QByteArray &block, clip_ObjectBlock *out) {
    const std::size_t size = std::size_t(block.size());
    if (size < CLIP_BLOCK_HEADER) return false;
    // Held in 64 bits so that a huge count cannot wrap in the size test. Two records need 2 * 272
    // + 8 = 552 bytes before any names.
    const std::uint64_t count = clip_get32(block.constData());
    if (count * CLIPBOARD_IMAGE_SIZE + CLIP_BLOCK_HEADER > size) return false;
    out->from_this_window = clip_get32(block.constData() + 4) == clip_window_identity(w);
    const char *records = block.constData() + CLIP_BLOCK_HEADER;
    const char *names = records + count * CLIPBOARD_IMAGE_SIZE;
    const char *end = block.constData() + size;
    for (std::uint64_t i = 0; i < count; ++i) {
        // The search stops at the end of the block, so a name without its NUL rejects the block
        // and is never read past the end.
        const void *nul = names < end ? std::memchr(names, 0, std::size_t(end - names)) : nullptr;
        if (!nul) return false;
        GpkObject record;
        if (!ReadClipboardImage(reinterpret_cast<const std::uint8_t *>(records) +
                                    i * CLIPBOARD_IMAGE_SIZE,
                                CLIPBOARD_IMAGE_SIZE, &record))
            return false;
        out->records.push_back(record);
        out->names.emplace_back(names);
        names = static_cast<const char *>(nul) + 1;
    }
    return true;
}

// The source a paste copies from: the record with the geometry and text its definition
// keeps. Owns its point arrays, name and element.
class clip_PasteSource {
public:
    // The record's own point pointers are dropped first, because the arrays they name belong to
    // the copied object. Points are then read back from the definition and given fresh arrays.
    explicit clip_PasteSource(const GpkObject &record) : o_(record) {
        o_.points = o_.dev_points = nullptr;
        o_.count = 0;
        Symbol *d = o_.definition;
        const int wanted = std::clamp(record.count, 0, DEFINITION_POINT_LIMIT);
        std::vector<std::int32_t> read;
        char slot[16];
        for (int i = 0; i < wanted; ++i) {
            // Slots are numbered from 1 and hold a whole point: x is the value and y the
            // certification. The first call fills `slot`, which the next line uses, so their order
            // matters.
            auto x = int_of(slot_value(d, point_slot_name(i + 1, slot)));
            auto y = int_of(slot_certification(d, slot));
            // Reading ends at the first incomplete point, and the points before it are kept.
            if (!x || !y) break;
            read.push_back(*x), read.push_back(*y);
        }
        // Without stored points the two opposite corners serve. They are inclusive: x = 10 and w =
        // 5 give 10 and 14.
        if (read.empty()) read = {o_.x, o_.y, o_.x + o_.w - 1, o_.y + o_.h - 1};
        o_.count = int(read.size() / 2);
        o_.points = NewPointArray(o_.count);
        o_.dev_points = NewPointArray(o_.count);
        // If either array could not be allocated, a count of 0 keeps the later loops from touching
        // null.
        if (!o_.points || !o_.dev_points) o_.count = 0;
        for (int i = 0; i < 2 * o_.count; ++i)
            o_.points[i] = o_.dev_points[i] = read[std::size_t(i)];
        // Images keep the text as their name and text shapes keep it in an element; each gets its
        // own copy, so the definition's string is not shared.
        const char *text = value_text(slot_value(d, "name"));
        if (o_.type == G_IMAGE && text) o_.name = engine_text_copy(text);
        if (shape_of(o_.type) == G_TEXT)
            o_.text = MakeTextElement(&o_, text ? engine_text_copy(text) : nullptr, o_.text_kind);
    }
    // The arrays and the name come from the engine's allocator and go back through engine_free,
    // while the text element is a C++ object and needs delete.
    ~clip_PasteSource() {
        delete o_.text;
        for (void *block : {static_cast<void *>(o_.points), static_cast<void *>(o_.dev_points),
                            static_cast<void *>(o_.name)})
            if (block) engine_free(block);
    }
    // A copy would hold the same pointers, and both destructors would free them.
    clip_PasteSource(const clip_PasteSource &) = delete;
    clip_PasteSource &operator=(const clip_PasteSource &) = delete;

    // The pointer is good only while this source lives, so a duplicate has to be made before it
    // goes out of scope.
    GpkObject *get() { return &o_; }
    // Logical moves; the device geometry follows the window's zoom.
    void move(CPR_WIN *w, int dx, int dy) {
        // The sum is made in 64 bits and then held to the coordinate range, so a large shift
        // cannot overflow.
        auto moved = [](std::int32_t &v, int by) { v = held_to_coordinate(std::int64_t(v) + by); };
        moved(o_.x, dx), moved(o_.y, dy);
        for (int i = 0; i < o_.count; ++i)
            moved(o_.points[2 * i], dx), moved(o_.points[2 * i + 1], dy);
        // Device values are worked out again from the logical ones and not shifted by themselves,
        // so scaling errors do not add up over moves.
        o_.dev_x = w->ScaleX(o_.x), o_.dev_y = w->ScaleY(o_.y);
        for (int i = 0; i < o_.count; ++i) {
            o_.dev_points[2 * i] = w->ScaleX(o_.points[2 * i]);
            o_.dev_points[2 * i + 1] = w->ScaleY(o_.points[2 * i + 1]);
        }
    }

private:
    GpkObject o_;
};

// Searches from the end of the z order, so the last raised and visible container wins. Null means
// that pasted objects go on the page itself.
GpkObject *clip_active_container(CPR_WIN *w) {
    for (GpkObject *o = w->gpkList->last; o; o = o->z_prev)
        if (o->state == OBJECT_LIVE && !o->hidden && clip_is_container(o) && o->raised) return o;
    return nullptr;
}

// Compares place, size and type only; the text or definition may differ.
bool clip_identical_object_at(CPR_WIN *w, const GpkObject &r) {
    for (GpkObject *o = w->gpkList->first; o; o = o->z_next)
        if (o->state == OBJECT_LIVE && o->x == r.x && o->y == r.y && o->w == r.w && o->h == r.h &&
            o->type == r.type)
            return true;
    return false;
}

// The definition a record names must still be the one of that name.
bool clip_definition_still_there(const GpkObject &r, const std::string &name) {
    // The pointer is checked before it is followed. A name that no longer matches means the
    // definition there is a different one, and the record is skipped.
    return is_definition(r.definition) && r.definition->name && name == r.definition->name;
}

GpkObject *clip_duplicate_record(CPR_WIN *w, clip_PasteSource &source, bool inherit, int dx,
                                 int dy) {
    if (IsFieldType(source.get()->type)) w->gpkList->field_tool |= FIELD_DESIGN_STATE;
    GpkObject *copy = DuplicateObject(w, source.get(), dx, dy, inherit ? 1 : 0);
    // A copy made without inheritance loses its superclass value, so its definition no longer
    // names the one it was copied from.
    if (copy && !inherit && is_definition(copy->definition))
        remove_first_value(copy->definition, "superclass");
    return copy;
}

// Undoes one raise of the undo number per object, and the caller raises it once after its loop, so
// a command on many objects forms one step. The number never drops below 0.
void clip_give_back_undo_step(GpkList *list) {
    if (list->undo_group > 0) --list->undo_group;
}

// Step x and y of the identical-object search: at least 1, so that it always ends.
QPoint clip_paste_steps(const CPR_WIN *w) {
    return {std::max(1, w->gridStepX), std::max(1, w->gridStepY)};
}

// Turns each usable record into a new object and returns how many were made. Records are handled
// in block order, because a container in record 0 must exist before it can own the others.
int clip_paste_block(CPR_WIN *w, const clip_ObjectBlock &block) {
    GpkList *list = w->gpkList;
    GpkObject *container = clip_active_container(w);
    const bool first_is_container = !block.records.empty() && clip_is_container(&block.records[0]);
    // Coordinates are kept when the block comes from this window and there is no active container,
    // or the first record already belonged to that container.
    const bool keeps_place =
        block.from_this_window &&
        (!container || (!block.records.empty() && block.records[0].owner == container));
    int offset_x = 0, offset_y = 0;
    if (!keeps_place) {
        // The smallest x and y of the block are brought to the page origin or to the container's
        // corner. With records at x = 50 and 80 and a container at 200, the offset is 50 - 200 =
        // -150, and subtracting it puts them at 200 and 230.
        offset_x = offset_y = INT_MAX;
        for (const GpkObject &r : block.records)
            offset_x = std::min(offset_x, r.x), offset_y = std::min(offset_y, r.y);
        // With no records the minimum would still be INT_MAX, and subtracting a negative container
        // position from it would overflow.
        if (block.records.empty()) offset_x = offset_y = 0;
        if (container) offset_x -= container->x, offset_y -= container->y;
    }
    const QPoint step = clip_paste_steps(w);
    const bool inherit = FieldInheritance() && block.from_this_window;
    std::map<std::int32_t, GpkGroup *> groups;
    GpkObject *new_container = nullptr;
    int made = 0;
    for (std::size_t i = 0; i < block.records.size(); ++i) {
        GpkObject record = block.records[i];
        if (!clip_definition_still_there(record, block.names[i])) continue;
        // An object goes into the active container only if the container is larger than it by more
        // than one grid step both ways. A block led by a container is not measured against it.
        if (container && !first_is_container &&
            (container->w <= record.w + w->gridStepX || container->h <= record.h + w->gridStepY))
            continue;
        clip_PasteSource source(record);
        int shift_x = 0, shift_y = 0;
        // Steps the probe diagonally until no live object matches it. With a step of 8, an
        // original at 40,40 and an earlier paste at 48,48 give a shift of 16 each way. Only the
        // probe moves; the record keeps its values.
        for (GpkObject probe = record; clip_identical_object_at(w, probe);) {
            probe.x += step.x(), probe.y += step.y();
            shift_x += step.x(), shift_y += step.y();
        }
        // An object that already belonged to the active container stays at its own coordinates,
        // apart from the duplicate shift, even when the rest of the block is offset.
        const bool owned_by_active = block.from_this_window && record.owner == container;
        source.move(w, shift_x - (owned_by_active ? 0 : offset_x),
                    shift_y - (owned_by_active ? 0 : offset_y));
        GpkObject *o = clip_duplicate_record(w, source, inherit, 0, 0);
        if (!o) continue;
        ++made;
        if (record.clip_group >= 0) {
            // The first record with a given key creates the group and later ones join it, so the
            // copied grouping is rebuilt with new groups.
            GpkGroup *&group = groups[record.clip_group];
            if (!group) group = NewGroup(w);
            if (group) AddEntryToGroup(w, group, o);
        }
        // If record 0 is a container but could not be pasted, the objects after it get no owner
        // here.
        if (first_is_container && i == 0) new_container = o;
        if (new_container && i > 0)
            o->owner = new_container;
        else if (!first_is_container && container && !clip_is_container(o))
            o->owner = container;
        clip_give_back_undo_step(list);
        // Grouped objects are not selected one by one; their group is selected as a whole after
        // the loop, when its members are complete.
        if (record.clip_group < 0) AddToSelection(w, o, SELECT_EXTEND_SHIFT);
    }
    for (auto &[key, group] : groups) {
        SelectGroup(w, group, false, true);
        InvalidateGroup(w, group);
    }
    ++list->undo_group;
    // Pasting a container leaves nothing selected, unlike other pastes.
    if (first_is_container) ClearSelection(w);
    return made;
}

QByteArray clip_block_of_clipboard() {
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasFormat(QString::fromLatin1(PRIVATE_CLIPBOARD_MIME))) return {};
    // A missing token reads as empty data, which never equals the 16 bytes kept here, so it is
    // refused like a wrong one.
    if (data->data(QString::fromLatin1(PROCESS_TOKEN_MIME)) != clip_process_token()) return {};
    return data->data(QString::fromLatin1(PRIVATE_CLIPBOARD_MIME));
}

// The focused edit when it is the canvas's own (its in-place editor or one of its fields):
// an edit elsewhere, the console's say, leaves a command named for the canvas to the canvas.
QWidget *canvas_text_edit(const CPR_WIN *w) {
    // With no window given, whichever edit has the focus is returned.
    QWidget *edit = FocusedTextEdit();
    if (!edit || !w) return edit;
    for (const QWidget *view : {w->view, w->activeView})
        if (view && view->isAncestorOf(edit)) return edit;
    return nullptr;
}

} // namespace

QByteArray WriteObjectBlock(CPR_WIN *w) {
    QByteArray block;
    // The empty result is shorter than a block header, so parsing it fails and nothing is pasted.
    if (!w->gpkList) return block;
    std::vector<clip_CopiedObject> objects = clip_objects_to_copy(w);
    clip_put32(block, std::uint32_t(objects.size()));
    clip_put32(block, clip_window_identity(w));
    for (const clip_CopiedObject &c : objects) {
        // Fields write their current state into the definition first, because a paste reads points
        // and text from there and not from the record.
        if (IsFieldType(c.object->type))
            WriteFieldObjectDefinition(w, c.object, c.object, CLIP_FIELD_OPTION_COPY);
        clip_append_record(block, c);
    }
    // Names need a second pass: the reader finds the first one at header plus count * 272, so no
    // name may stand between records. The added 1 takes in the NUL.
    for (const clip_CopiedObject &c : objects)
        block.append(clip_definition_name(c.object),
                     int(std::strlen(clip_definition_name(c.object))) + 1);
    return block;
}

void CopyObjectsToClipboard(CPR_WIN *w) {
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!w->gpkList || !w->gpkList->selection || !clipboard) return;
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(PRIVATE_CLIPBOARD_MIME), WriteObjectBlock(w));
    data->setData(QString::fromLatin1(PROCESS_TOKEN_MIME), clip_process_token());
    clip_set_single_object_text(w, data);
    clip_set_single_object_picture(w, data);
    // The clipboard takes ownership of the data object, so it is not deleted here, and nothing may
    // be added to it after this.
    clipboard->setMimeData(data);
}

QByteArray OwnClipboardBlock() {
    return clip_block_of_clipboard();
}

int PasteObjectBlock(CPR_WIN *w, const QByteArray &bytes) {
    // A window without an object list gets one here, so a paste can be the first thing that puts
    // objects on it.
    if (!w->gpkList) InitGpkList(w);
    clip_ObjectBlock block;
    if (!clip_parse_block(w, bytes, &block)) return 0;
    // Comes after the parse, so a block that cannot be read leaves the selection as it was.
    ClearSelection(w);
    return clip_paste_block(w, block);
}

void PasteObjectsFromClipboard(CPR_WIN *w) {
    const QByteArray block = clip_block_of_clipboard();
    if (!block.isEmpty()) PasteObjectBlock(w, block);
}

// Lays out up to `copies` copies of each record in a row or, with `horizontal` zero, in a column.
// Positions are device units throughout, unlike an ordinary paste, which works in logical ones.
void PasteObjectCopies(CPR_WIN *w, int copies, int gap, int horizontal, int add_size) {
    if (!w->gpkList) return;
    clip_ObjectBlock block;
    if (!clip_parse_block(w, clip_block_of_clipboard(), &block) || block.records.empty()) return;
    GpkList *list = w->gpkList;
    GpkObject *container = clip_active_container(w);
    const GpkObject &first = block.records[0];
    const bool first_is_container = clip_is_container(&first);
    const bool keeps_place = block.from_this_window && container && first.owner == container;
    int offset_x = 0, offset_y = 0;
    if (!keeps_place) {
        offset_x = offset_y = INT_MAX;
        for (const GpkObject &r : block.records)
            offset_x = std::min(offset_x, r.dev_x), offset_y = std::min(offset_y, r.dev_y);
        if (container) offset_x -= container->dev_x, offset_y -= container->dev_y;
    }
    // The copies of a block from this window are made without inheritance, as those made
    // where the area was last marked.
    const bool inherit = FieldInheritance() && AreaWindow() != w;
    for (std::size_t i = 0; i < block.records.size(); ++i) {
        const GpkObject &record = block.records[i];
        if (!clip_definition_still_there(record, block.names[i])) continue;
        const bool in_place = block.from_this_window && record.owner == container;
        // Wide, so that a huge gap ends the copies at the coordinate limit instead of
        // overflowing.
        std::int64_t at_x = std::int64_t(record.dev_x) - (in_place ? 0 : offset_x);
        std::int64_t at_y = std::int64_t(record.dev_y) - (in_place ? 0 : offset_y);
        // Moves the position along one axis only. For a single object 20 wide at x = 100 with a
        // gap of 5, adding the size gives 125, 150, 175; without it, 105, 110, 115.
        auto advance = [&] {
            const GpkObject &by = first_is_container && i > 0 ? first : record;
            const std::int64_t size = horizontal ? by.dev_w : by.dev_h;
            const std::int64_t step =
                first_is_container && i > 0 ? size : (add_size ? size : 0) + gap;
            (horizontal ? at_x : at_y) += step;
        };
        // One step is taken before the loop, so the first copy does not lie on the starting
        // position.
        advance();
        clip_PasteSource source(record);
        // The step is part of the loop header, so a copy that is skipped still uses up its place
        // and the spacing holds.
        for (int n = 0; n < copies; ++n, advance()) {
            // Tested before the values are narrowed to int, which could otherwise lose their upper
            // bits.
            if (std::max(std::abs(at_x), std::abs(at_y)) > COORDINATE_LIMIT) break;
            int x = int(at_x), y = int(at_y);
            // Only x and y are snapped, not the running position, so rounding does not build up
            // from one copy to the next.
            SnapToGrid(w, x, y, &x, &y);
            // A copy that would reach or cross the container's right or bottom edge is left out,
            // and the loop goes on with the next.
            if (container && !first_is_container &&
                (container->dev_x + container->dev_w <= x + record.dev_w ||
                 container->dev_y + container->dev_h <= y + record.dev_h))
                continue;
            GpkObject *o =
                clip_duplicate_record(w, source, inherit, x - record.dev_x, y - record.dev_y);
            if (!o) continue;
            if (container && !first_is_container) o->owner = container;
            AddToSelection(w, o, SELECT_EXTEND_SHIFT);
            clip_give_back_undo_step(list);
            // Sent once the owner and the selection are set, with `n` counting from 0 and
            // including skipped places.
            NotifyPasteChange(w, o, x, y, n);
        }
    }
    ++list->undo_group;
}

// Clears the mark only if this window holds it, so another window's mark stays.
void ForgetAreaWindow(CPR_WIN *w) {
    if (AreaWindow() == w) AreaWindow() = nullptr;
}

void CopySelectionOrEdit(CPR_WIN *w) {
    // An edit with the focus inside the canvas takes the command, and the selected objects are
    // left alone.
    if (QWidget *edit = canvas_text_edit(w)) return EditCommand(edit, EDIT_COMMAND_COPY);
    if (!clip_has_canvas(w)) return;
    CopyObjectsToClipboard(w);
    if (void *head = w->gpkList->selection;
        head && !clip_is_group_entry(head) && w->gpkList->area) {
        // The area band takes the rectangle of the first selected object, in logical and device
        // units alike, so the two stay in step.
        auto *o = static_cast<GpkObject *>(head);
        GpkObject *band = w->gpkList->area;
        band->dev_x = o->dev_x, band->dev_y = o->dev_y, band->dev_w = o->dev_w,
        band->dev_h = o->dev_h;
        band->x = o->x, band->y = o->y, band->w = o->w, band->h = o->h;
    }
    clip_retire_cut_objects(w);
    // PasteObjectCopies reads this mark when it decides whether its copies inherit.
    AreaWindow() = w;
}

void CutSelectionOrEdit(CPR_WIN *w) {
    if (QWidget *edit = canvas_text_edit(w)) return EditCommand(edit, EDIT_COMMAND_CUT);
    if (!clip_has_canvas(w)) return;
    // Must come before the delete: run afterwards, it would retire the objects of this very cut.
    clip_retire_cut_objects(w);
    // The block is written from the selection, so copying has to come before the objects are
    // deleted.
    CopyObjectsToClipboard(w);
    DeleteSelectedObjects(w, true);
    ClearSelection(w);
    AreaWindow() = w;
}

void DeleteSelection(CPR_WIN *w) {
    if (QWidget *edit = canvas_text_edit(w)) return EditCommand(edit, EDIT_COMMAND_CLEAR);
    if (!w || !w->gpkList) return;
    clip_retire_cut_objects(w);
    // The mark is set even when nothing is selected and the function then stops.
    AreaWindow() = w;
    if (!w->gpkList->selection) return;
    DeleteSelectedObjects(w, false);
    // The delete tool's code is lent to the window for this one event. Tool and tracking are put
    // back whatever the script did, and by then the objects are already deleted.
    const int tool = w->tool, tracking = w->editState[EDIT_TRACKING];
    w->tool = CLIP_DELETE_TOOL;
    w->editState[EDIT_TRACKING] = TRACKING_IDLE;
    SendToolEvent(w, nullptr);
    w->tool = tool;
    w->editState[EDIT_TRACKING] = tracking;
    ClearSelection(w);
}

// The canvas comes first here, the reverse of copy and cut. A focused edit gets the paste only in
// input mode, while the in-place editor is open, or when there is no canvas to paste into.
void PasteSelectionOrEdit(CPR_WIN *w) {
    if (clip_has_canvas(w) && w->mode != MODE_INPUT && !w->gpkList->edit_control) {
        PasteObjectsFromClipboard(w);
        return;
    }
    if (QWidget *edit = canvas_text_edit(w)) EditCommand(edit, EDIT_COMMAND_PASTE);
}

int DeleteSelectedObjects(CPR_WIN *w, bool mark_cut) {
    GpkList *list = w->gpkList;
    // The objects are gathered before the first delete, so the walk does not depend on selection
    // or member links that deleting might change.
    std::vector<GpkObject *> doomed;
    for (void *s = list->selection; s; s = NextSelectionEntry(s)) {
        if (!clip_is_group_entry(s)) {
            doomed.push_back(static_cast<GpkObject *>(s));
            continue;
        }
        for (GpkMember *m = static_cast<GpkGroup *>(s)->members; m; m = m->next)
            doomed.push_back(m->object);
    }
    int deleted = 0;
    for (GpkObject *o : doomed) {
        // An object gathered twice, by itself and through a group, is passed over the second time
        // once it is no longer live.
        if (o->state != OBJECT_LIVE || !DeleteCanvasObject(w, o)) continue;
        // The mark goes on after a successful delete, so an object that could not be deleted keeps
        // its state.
        if (mark_cut) o->state = OBJECT_DELETED;
        clip_give_back_undo_step(list);
        ++deleted;
    }
    if (!doomed.empty()) ++list->undo_group;
    return deleted;
}

void InstallObjectClipboard() {
    CanvasEditingHooks &hooks = EditingHooks();
    hooks.copySelection = CopySelectionOrEdit;
    hooks.cutSelection = CutSelectionOrEdit;
    hooks.pasteSelection = PasteSelectionOrEdit;
}
