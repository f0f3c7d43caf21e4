// Links between items of two list fields: stored as "link%03d" slots of the source field's
// object, kept as a record in each list, and drawn as a four-point line on the window's
// canvas that leaves one list's side, runs 20 pixels out and enters the other list's item row.
#include "fields/list_box.h"

#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include "app/windows/cpr_win.h"
#include "canvas/editing/hit_tests.h"
#include "canvas/editing/page_geometry.h"
#include "canvas/editing_seams.h"
#include "canvas/object_creators.h"
#include "canvas/object_geometry.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "fields/page_painting.h"
#include "platform/gui/controls.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/scroll_view.h"

#include <QListWidget>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Keeps a link as a slot of the source object, an outgoing record in the source list and an
// incoming record in the target list, with both records pointing to one line object on the canvas.
// AddLink creates them in that order, and DeleteLink removes them again. DropAllLinks clears the
// records and lines but leaves the slots, so links can be made anew from them. Records point to
// their lists directly, so a list that goes away must first be taken out of its partners' records.
constexpr int LINK_STUB = 20;
constexpr int LINK_POINTS = 4;

bool link_same_text(Symbol *value, const char *text) {
    const char *own = char_or_text_of(value);
    return own && std::strcmp(own, text) == 0;
}

// Objects are matched by name, not by address, and an object without a name matches nothing.
bool link_names_object(Symbol *value, const Symbol *object) {
    return !is_no_value(value) && value->name && object && object->name &&
           std::strcmp(value->name, object->name) == 0;
}

Symbol *link_list_object(const CList_Box *list) {
    CPR_FIELD *field = list ? list->field() : nullptr;
    return field && !is_no_value(field->object) ? field->object : nullptr;
}

// Whether the slot stores the link.
bool link_slot_holds(SlotPacket *slot, const char *item, const Symbol *target,
                     const char *target_item) {
    return link_same_text(slot->value, item) && link_names_object(slot->certification, target) &&
           link_same_text(slot->justification, target_item);
}

// Gives the position from 0, or a negative number if no item has exactly this text.
int link_find_item(const CList_Box *list, const char *text) {
    QByteArray out(KelOUT(text));
    return int(
        SendMessage(list->handle(), LB_FINDSTRINGEXACT, WParam(-1), LParam(out.constData())));
}

// The view that holds the list: the frame's parent when the list floats.
QWidget *link_holding_view(const CList_Box *list) {
    QWidget *w = list->frame() ? list->frame()->widget() : list->widget();
    return w ? w->parentWidget() : nullptr;
}

QRect link_screen_rect(const QWidget *w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The line object is only marked, not freed. Its area is invalidated while it is still live, and a
// second call for the same line does nothing, which matters as two records share it.
void link_mark_removed(CPR_WIN *window, GpkObject *line) {
    if (!line || line->state != OBJECT_LIVE) return;
    if (window && !window->closed) InvalidateObject(window, line);
    line->state = OBJECT_REMOVED;
}

// Drops the first record of the list that matches, keeping the others.
void link_erase_record(std::vector<std::unique_ptr<CLinkItem>> &records, const CList_Box *partner,
                       const std::string &item, const std::string &target_item, bool incoming) {
    auto found = std::find_if(records.begin(), records.end(), [&](const auto &r) {
        // An incoming record names its partner as the source, an outgoing one as the target.
        const CList_Box *other = incoming ? r->source : r->target;
        return other == partner && r->itemText == item && r->targetText == target_item;
    });
    if (found != records.end()) records.erase(found);
}
} // namespace

int CList_Box::GetItemAnchorPoint(const CList_Box *list, int position, QPoint &point) {
    auto *w = list ? qobject_cast<QListWidget *>(list->widget()) : nullptr;
    if (!w || !list->handle()) return 0;
    const int top = int(SendMessage(list->handle(), LB_GETTOPINDEX, 0, 0));
    const int height = int(SendMessage(list->handle(), LB_GETITEMHEIGHT, 0, 0));
    const QRect client = w->viewport()->geometry();
    int y = 0;
    // With top item 5 and rows 16 high, position 7 gives 2 * 16 + 8 = 40, the middle of its row.
    // An item scrolled off above gives -8, just over the upper edge, and the limit below holds
    // items further down at the lower edge.
    if (position >= top)
        y = (position - top) * height + height / 2;
    else
        y = -height / 2;
    y = std::min(y, client.height());
    point = w->viewport()->mapToGlobal(QPoint(0, y));
    return 1;
}

void CList_Box::ComputeLinkLine(const CLinkItem &link, std::int32_t points[8]) const {
    QPoint a, b;
    GetItemAnchorPoint(link.source, link.itemPosition, a);
    GetItemAnchorPoint(link.target, link.targetPosition, b);
    const QRect s =
        link.source && link.source->widget() ? link_screen_rect(link.source->widget()) : QRect();
    const QRect t =
        link.target && link.target->widget() ? link_screen_rect(link.target->widget()) : QRect();
    // QRect::right() is one less than left plus width, so the edges are worked out by hand.
    const int s_right = s.left() + s.width(), t_right = t.left() + t.width();
    int a_stub = LINK_STUB, b_stub = -LINK_STUB;
    // The sides depend on how the lists lie: source clear to the left, right side to left side;
    // source starting further left but overlapping, both right sides; source clear to the right,
    // left side to right side; otherwise both left sides. With the source at 0 to 100 and the
    // target at 150 to 250, the stubs end at 120 and 130.
    if (s_right < t.left()) {
        a.setX(s_right), b.setX(t.left());
    } else if (s.left() < t.left()) {
        a.setX(s_right), b.setX(t_right), b_stub = LINK_STUB;
    } else if (s.left() >= t_right) {
        a.setX(s.left()), a_stub = -LINK_STUB, b.setX(t_right), b_stub = LINK_STUB;
    } else {
        a.setX(s.left()), a_stub = -LINK_STUB, b.setX(t.left());
    }
    if (QWidget *view = link_holding_view(link.source)) {
        QPoint scrolled;
        if (auto *scroll = dynamic_cast<ScrollView *>(view)) scrolled = scroll->scrollPosition();
        // The scroll position is added so that the points refer to the scrolled content and not to
        // the visible part. Both ends use the source's view.
        a = view->mapFromGlobal(a) + scrolled;
        b = view->mapFromGlobal(b) + scrolled;
    }
    const std::int32_t out[8] = {a.x(),          a.y(), a.x() + a_stub, a.y(),
                                 b.x() + b_stub, b.y(), b.x(),          b.y()};
    std::copy(out, out + 8, points);
}

int CList_Box::AddLink(const char *item, CList_Box *target, const char *target_item) {
    CPR_FIELD *f = field();
    Symbol *source_object = link_list_object(this), *target_object = link_list_object(target);
    if (!item || !target || !target_item || !f || !source_object || !target_object) return 0;
    bool stored = false;
    long last_number = 0;
    // The loop goes on after a match because it also needs the number of the last slot: after
    // link007 the next name is link008.
    for (long n = 1;; ++n) {
        SlotPacket *slot = get_nth_slot_packet(source_object, "link*", n);
        if (!slot || slot == nil_slot_packet()) break;
        if (link_slot_holds(slot, item, target_object, target_item)) stored = true;
        if (slot->name && std::strlen(slot->name) > 4) last_number = std::atol(slot->name + 4);
    }
    const int item_position = link_find_item(this, item);
    const int target_position = link_find_item(target, target_item);
    // The slot waits until both items are there, so a later load does not meet a stale one.
    if (item_position < 0 || target_position < 0) return 0;
    if (!stored) {
        char name[32];
        std::snprintf(name, sizeof name, "link%03ld", last_number + 1);
        def_slot(source_object, name, make_constant(TYPE_CHAR, 0, 0, item), target_object,
                 make_constant(TYPE_CHAR, 0, 0, target_item));
    }
    // A link that is already recorded counts as success, so a repeated call adds no second line.
    for (const auto &r : outgoing_)
        if (r->itemText == item && r->itemPosition == item_position &&
            r->targetText == target_item && r->target == target)
            return 1;
    CPR_WIN *window = f->window;
    // From here on 0 means that no line was drawn; the slot written above remains.
    if (!window || !window->gpkList) return 0;
    auto record = std::make_unique<CLinkItem>();
    record->source = this;
    record->itemText = item;
    record->itemPosition = item_position;
    record->target = target;
    record->targetText = target_item;
    record->targetPosition = target_position;
    auto *points =
        static_cast<std::int32_t *>(engine_alloc(sizeof(std::int32_t) * 2 * LINK_POINTS));
    if (!points) return 0;
    ComputeLinkLine(*record, points);
    // The new object is recognised by the list's last entry having changed. If it is the same as
    // before, nothing was created and no record is kept.
    GpkObject *before = window->gpkList->last;
    NewPolylineObject(window, 0, points, LINK_POINTS, nullptr);
    GpkObject *line = window->gpkList->last;
    if (!line || line == before) return 0;
    line->subtype = SUBTYPE_LINK_LINE;
    record->line = line;
    // Must be set before AddIncomingLink, which copies it from the source list.
    linkWindow_ = window;
    UpdatePageRect(window);
    PaintWindowObjects(2, window);
    outgoing_.push_back(std::move(record));
    // The target gets its own record with the same line. `record` has been moved away by now, so
    // only the plain arguments may be used.
    target->AddIncomingLink(this, item, target_item, line);
    return 1;
}

void CList_Box::AddIncomingLink(CList_Box *source, const char *item, const char *target_item,
                                GpkObject *line) {
    auto record = std::make_unique<CLinkItem>();
    record->source = source;
    record->itemText = item;
    record->itemPosition = link_find_item(source, item);
    record->target = this;
    record->targetText = target_item;
    record->targetPosition = link_find_item(this, target_item);
    record->line = line;
    linkWindow_ = source->linkWindow_;
    incoming_.push_back(std::move(record));
}

// Slots are removed even if the link was never drawn, but the result is 1 only when a record was
// found.
int CList_Box::DeleteLink(const char *item, CList_Box *target, const char *target_item) {
    Symbol *source_object = link_list_object(this), *target_object = link_list_object(target);
    if (!item || !target || !target_item) return 0;
    if (source_object && target_object) {
        for (const SlotPacket *slot : matching_slot_packets(source_object, "link*")) {
            if (!link_slot_holds(const_cast<SlotPacket *>(slot), item, target_object, target_item))
                continue;
            // The name is copied first, because the deletion may release the packet it is read
            // from. The loop goes on, so every slot with the same link is removed.
            const std::string name = slot->name;
            delete_slot_value(source_object, name.c_str(), slot->value);
        }
    }
    auto found = std::find_if(outgoing_.begin(), outgoing_.end(), [&](const auto &r) {
        return r->itemText == item && r->targetText == target_item && r->target == target;
    });
    if (found == outgoing_.end()) return 0;
    // The record is taken out before the erase, as its texts and line are still needed for the
    // partner list and the canvas.
    std::unique_ptr<CLinkItem> record = std::move(*found);
    outgoing_.erase(found);
    link_erase_record(target->incoming_, this, record->itemText, record->targetText, true);
    link_mark_removed(linkWindow_, record->line);
    return 1;
}

int CList_Box::DeleteLinkOfItem(GpkObject *line) {
    for (const auto &r : outgoing_)
        if (r->line == line) {
            // Copies are needed because DeleteLink destroys the record that holds these strings.
            const std::string item = r->itemText, target_item = r->targetText;
            return DeleteLink(item.c_str(), r->target, target_item.c_str());
        }
    return 0;
}

void CList_Box::UpdateLinkLines() {
    CPR_WIN *window = linkWindow_;
    if (!window) return;
    // Both sets are walked, since either end of a link may have moved. The stored item positions
    // are used as they are, not looked up again.
    for (auto *records : {&outgoing_, &incoming_})
        for (const auto &r : *records) {
            GpkObject *line = r->line;
            // ComputeLinkLine writes eight numbers, so the line must have room for four points.
            if (!line || line->state != OBJECT_LIVE || !line->points || line->count < LINK_POINTS)
                continue;
            // Invalidated before and after the change, so that both the old and the new place are
            // repainted.
            InvalidateObject(window, line);
            ComputeLinkLine(*r, line->points);
            UpdateObjectDeviceGeometry(window, line);
            InvalidateObject(window, line);
        }
}

// The partner lists forget this one, so that none of their records names it later.
void CList_Box::DropAllLinks() {
    for (const auto &r : outgoing_) {
        // For a link within this same list there is no partner to inform; its records go with the
        // clearing at the end.
        if (r->target && r->target != this)
            link_erase_record(r->target->incoming_, this, r->itemText, r->targetText, true);
        link_mark_removed(linkWindow_, r->line);
    }
    for (const auto &r : incoming_) {
        if (r->source && r->source != this)
            link_erase_record(r->source->outgoing_, this, r->itemText, r->targetText, false);
        link_mark_removed(linkWindow_, r->line);
    }
    outgoing_.clear();
    incoming_.clear();
}
