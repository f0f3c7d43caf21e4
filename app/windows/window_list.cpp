/*
 * Links script window records to the symbols they were made for and answers lookups by walking
 * that list from its head. Creation puts a node at the front. Removal takes two stages: a record's
 * closed flag is set elsewhere, and CloseMarkedWindows later destroys what was flagged. Each
 * clean-up walk fixes its set of records before it destroys the first, so one closed during the
 * walk waits for the next. The main window's record is known by a separate pointer, which the walk
 * checks first.
 */
#include "app/windows/window_list.h"

#include "app/windows/calc_grid_hooks.h"

#include "records/cpr_field.h"
#include "records/field_type_codes.h"

#include "engine/kelgen.h"

#include <algorithm>
#include <new>
#include <unordered_set>

WindowListNode *WindowListHead = nullptr;

namespace {
CPR_WIN *main_window_record = nullptr;

bool may_destroy(const CPR_WIN *record) {
    return !(record->frameRelation == FRAME_RELATION_MAIN_APP && record == main_window_record);
}

// A null previous means that the node is the head. Only the node is freed here; the caller has
// deleted its record by then.
void unlink_node(WindowListNode *node, WindowListNode *previous) {
    (previous ? previous->next : WindowListHead) = node->next;
    engine_free(node);
}

bool may_go(const CPR_WIN *record) {
    // A main record that never got its windows is no main window, and goes.
    return record->closed && (may_destroy(record) || record->kind == 0);
}

// Destroys or unlinks the closed records it may, in one walk; false when there was none.
// Redirections to them are forgotten first, as destroying one record's windows may draw.
bool close_marked_once() {
    std::unordered_set<const CPR_WIN *> going;
    for (WindowListNode *node = WindowListHead; node; node = node->next)
        if (may_go(node->record)) going.insert(node->record);
    if (going.empty()) return false;
    for (WindowListNode *node = WindowListHead; node; node = node->next)
        if (going.count(node->record->redirectWindow)) node->record->redirectWindow = nullptr;
    WindowListNode *previous = nullptr;
    for (WindowListNode *node = WindowListHead; node;) {
        CPR_WIN *record = node->record;
        if (!going.count(record)) {
            previous = node;
            node = node->next;
            continue;
        }
        // Within the chosen set this holds only for the main record with kind 0: it has no windows
        // to destroy, but the pointer to it must be cleared before the delete below.
        if (!may_destroy(record))
            main_window_record = nullptr;
        else if (record->kind != 0)
            record->DestroyWindows();
        // A record made while the windows went stands before this node.
        if (!previous && WindowListHead != node)
            for (previous = WindowListHead; previous->next != node; previous = previous->next) {
            }
        delete record;
        WindowListNode *next = node->next;
        unlink_node(node, previous);
        node = next;
    }
    return true;
}
} // namespace

void SetMainWindowRecord(CPR_WIN *record) {
    main_window_record = record;
}

CPR_WIN *MainWindowRecord() {
    return main_window_record;
}

CPR_WIN *CreateWindowRecord(Symbol *object) {
    // The node is allocated first, so a failure returns before a record exists. The memory is raw,
    // hence the placement new.
    auto *node = static_cast<WindowListNode *>(engine_alloc(sizeof(WindowListNode)));
    if (!node) return nullptr;
    auto *record = new CPR_WIN;
    new (node) WindowListNode{object, record, WindowListHead};
    WindowListHead = node;
    return record;
}

CPR_WIN *FindWindowRecord(Symbol *object) {
    if (!object) return nullptr;
    for (WindowListNode *node = WindowListHead; node; node = node->next)
        if (!node->record->closed && node->object && node->object->number == object->number)
            return node->record;
    return nullptr;
}

CPR_FIELD *FindFieldOfObject(Symbol *value) {
    if (!value) return nullptr;
    for (WindowListNode *node = WindowListHead; node; node = node->next)
        for (CPR_FIELD *field = node->record->firstField; field; field = field->next)
            if ((field->objectNumber && field->objectNumber == value->number) ||
                (field->boundNumber && field->boundNumber == value->number))
                return field;
    return nullptr;
}

// A calculation field is matched by the view of its grid, not by its control. Null is refused
// first, as it would match a field that has no control.
CPR_FIELD *FindFieldByControl(const QWidget *control) {
    if (!control) return nullptr;
    for (WindowListNode *node = WindowListHead; node; node = node->next)
        for (CPR_FIELD *field = node->record->firstField; field; field = field->next)
            if ((field->type == FIELD_CALC ? CalcGridViewOf(field) : field->control) == control)
                return field;
    return nullptr;
}

// With A redirected to B, B to C and C back to B, asking for A gives B, C: the second B is already
// in the chain and ends the walk. A closed record ends it too.
std::vector<CPR_WIN *> RedirectTargets(const CPR_WIN *window) {
    std::vector<CPR_WIN *> chain;
    for (CPR_WIN *next = window->redirectWindow; next && !next->closed && next != window;
         next = next->redirectWindow) {
        if (std::find(chain.begin(), chain.end(), next) != chain.end()) break;
        chain.push_back(next);
    }
    return chain;
}

int CloseMarkedWindows() {
    // Destroying windows can close others, which the next walk takes.
    while (close_marked_once()) {
    }
    return 1;
}
