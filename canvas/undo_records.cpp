#include "canvas/undo_records.h"

#include "app/windows/cpr_win.h"
#include "canvas/gpk_objects.h"
#include "records/gpk_records.h"

#include <new>

void AddUndoRecord(CPR_WIN *window, GpkObject *object, int kind) {
    GpkList *list = window->gpkList;
    if (!list || !list->undo_enabled || window->undoReplaying) return;
    auto *record =
        new (std::nothrow) UndoRecord{kind, list->undo_group, object, nullptr, list->undo_list};
    if (!record) return;
    if (kind == UNDO_MOVED) {
        record->saved = NewGpkObject(window, object->type);
        if (record->saved) CopyObjectRecord(window, object, record->saved);
    }
    list->undo_list = record;
    if (list->undo_group >= 0) ++list->undo_group;
}

void ClearUndoList(CPR_WIN *window) {
    GpkList *list = window->gpkList;
    if (!list) return;
    UndoRecord **link = &list->undo_list;
    while (UndoRecord *record = *link) {
        if (record->kind == UNDO_PAINT && window->paintMode) {
            link = &record->next;
            continue;
        }
        *link = record->next;
        FreeGpkObject(record->saved);
        delete record;
    }
}
