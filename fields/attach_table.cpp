// The table keeps one bucket node per bound key, pushed at the head of its bucket; bindings
// and cells are pushed at the head of their lists, so the newest binding is served first.
#include "fields/attach_table.h"

#include "fields/field_messages.h"
#include "fields/field_types.h"
#include "records/cpr_field.h"

#include "app/windows/cpr_win.h"
#include "engine/script_values.h"
#include "platform/base/hook_defaults.h"

#include "engine/kelgen.h"

AttachBucketNode *AttachTable[attach_buckets] = {};

namespace {
FieldDocumentHooks document_hooks = Completed(FieldDocumentHooks{}, CompleteFieldDocumentHooks);
// Counts the changes of the table's lists, so that a push looks its entry up again only when
// a script it ran bound or unbound something.
std::uint64_t table_changes = 0;

template <typename Record> Record *allocate_record() {
    return static_cast<Record *>(engine_alloc(sizeof(Record)));
}

AttachBucketNode *&bucket_of(AttachKey key) {
    return AttachTable[key % attach_buckets];
}

void free_cells(AttachCell *cell) {
    while (cell) {
        AttachCell *next = cell->next;
        engine_free(cell);
        cell = next;
    }
}

bool push_cell(AttachBinding *binding, int column, int row) {
    auto *cell = allocate_record<AttachCell>();
    if (!cell) return false;
    *cell = {column, row, binding->cells};
    binding->cells = cell;
    ++table_changes;
    return true;
}

bool add_binding(AttachEntry *entry, CPR_FIELD *field, int kind, int column, int row) {
    for (AttachBinding *b = entry->bindings; b; b = b->next)
        if (b->field == field) return kind != ATTACH_CELLS || push_cell(b, column, row);
    auto *binding = allocate_record<AttachBinding>();
    if (!binding) return false;
    *binding = {0, field, kind, nullptr, entry->bindings};
    if (kind == ATTACH_CELLS && !push_cell(binding, column, row)) {
        engine_free(binding);
        return false;
    }
    entry->bindings = binding;
    ++table_changes;
    return true;
}

// Unlinks and frees the node and its entries' records.
void free_node(AttachBucketNode **link) {
    ++table_changes;
    AttachBucketNode *node = *link;
    *link = node->next;
    engine_free(node);
}

bool is_own_value(const CPR_FIELD *field, AttachKey key) {
    return key == field->boundNumber || key == field->objectNumber;
}
} // namespace

AttachKey AttachKeyOf(const Symbol *value) {
    return is_no_value(value) ? 0 : value->number;
}

void CompleteFieldDocumentHooks(FieldDocumentHooks &hooks) {
    FillMissingHook<"FieldDocumentHooks.setCellValue">(hooks.setCellValue);
    FillMissingHook<"FieldDocumentHooks.chartValueChanged">(hooks.chartValueChanged);
}

void SetFieldDocumentHooks(FieldDocumentHooks hooks) {
    document_hooks = Completed(hooks, CompleteFieldDocumentHooks);
}

AttachEntry *FindAttachment(AttachKey key) {
    for (AttachBucketNode *node = bucket_of(key); node; node = node->next)
        for (AttachEntry *entry = node->entries; entry; entry = entry->next)
            if (entry->key == key) return entry;
    return nullptr;
}

int AttachToObject(CPR_FIELD *field, AttachKey key, int kind, int column, int row) {
    if (key == 0) return 0;
    if (AttachEntry *entry = FindAttachment(key))
        return add_binding(entry, field, kind, column, row) ? 1 : 0;
    auto *entry = allocate_record<AttachEntry>();
    auto *node = allocate_record<AttachBucketNode>();
    if (!entry || !node) {
        engine_free(entry);
        engine_free(node);
        return 0;
    }
    *entry = {kind, key, nullptr, nullptr};
    if (!add_binding(entry, field, kind, column, row)) {
        engine_free(entry);
        engine_free(node);
        return 0;
    }
    AttachBucketNode *&head = bucket_of(key);
    *node = {entry, head};
    head = node;
    return 1;
}

int AttachFieldToObject(CPR_FIELD *field, AttachKey key) {
    return AttachToObject(field, key, ATTACH_PLAIN, 0, 0);
}

int AttachCellToObject(CPR_FIELD *field, AttachKey key, int column, int row) {
    return AttachToObject(field, key, ATTACH_CELLS, column, row);
}

int RemoveAttachment(AttachKey key) {
    for (AttachBucketNode **link = &bucket_of(key); *link; link = &(*link)->next) {
        AttachBucketNode *node = *link;
        for (AttachEntry **e = &node->entries; *e; e = &(*e)->next) {
            if ((*e)->key != key) continue;
            if ((*e)->bindings) return 0;
            AttachEntry *entry = *e;
            *e = entry->next;
            engine_free(entry);
            ++table_changes;
            if (!node->entries) free_node(link);
            return 1;
        }
    }
    return 0;
}

void DetachField(CPR_FIELD *field, AttachKey key) {
    for (AttachBucketNode **link = &bucket_of(key); *link; link = &(*link)->next) {
        AttachBucketNode *node = *link;
        for (AttachEntry **e = &node->entries; *e;) {
            AttachEntry *entry = *e;
            if (entry->key != key) {
                e = &entry->next;
                continue;
            }
            for (AttachBinding **b = &entry->bindings; *b;) {
                AttachBinding *binding = *b;
                if (binding->field != field) {
                    b = &binding->next;
                    continue;
                }
                *b = binding->next;
                free_cells(binding->cells);
                engine_free(binding);
                ++table_changes;
            }
            if (entry->bindings) {
                e = &entry->next;
            } else {
                *e = entry->next;
                engine_free(entry);
            }
        }
        if (!node->entries) {
            free_node(link);
            return;
        }
    }
}

void DetachFieldFromAll(CPR_FIELD *field) {
    DetachField(field, field->objectNumber);
    if (field->boundNumber != field->objectNumber) DetachField(field, field->boundNumber);
}

CPR_FIELD *FindFieldInList(CPR_FIELD *first, const Symbol *value) {
    AttachKey key = AttachKeyOf(value);
    if (key == 0) return nullptr;
    for (CPR_FIELD *field = first; field; field = field->next)
        if (field->boundNumber == key || field->objectNumber == key) return field;
    return nullptr;
}

Symbol *GetAttachedFieldValue(AttachKey key) {
    AttachEntry *entry = FindAttachment(key);
    if (!entry || !entry->bindings || !entry->bindings->field) return MUSYM;
    return entry->bindings->field->GetValue();
}

CPR_FIELD *FindAttachedCalcField(AttachKey key) {
    AttachEntry *entry = FindAttachment(key);
    for (AttachBinding *b = entry ? entry->bindings : nullptr; b; b = b->next)
        if (b->field && b->field->type == FIELD_CALC) return b->field;
    return nullptr;
}

Symbol *UpdateAttachedFields(AttachKey key, Symbol *value) {
    AttachEntry *entry = FindAttachment(key);
    if (!entry) return MUSYM;
    for (AttachBinding *b = entry->bindings; b; b = b->next)
        b->done = 0;
    bool served = false;
    int result = 0;
    // A message function may bind or unbind fields of this key: nothing is kept across a
    // push but the done flags.
    for (std::uint64_t seen = table_changes;;) {
        if (seen != table_changes) {
            entry = FindAttachment(key);
            if (!entry) return MUSYM;
            seen = table_changes;
        }
        AttachBinding *binding = entry->bindings;
        while (binding && binding->done)
            binding = binding->next;
        if (!binding) break;
        result = UpdateAttachedField(entry, binding, key, value);
        served = true;
    }
    if (!served) return MUSYM;
    return result ? YESSYM : NOSYM;
}

int UpdateAttachedField(AttachEntry *entry, AttachBinding *binding, AttachKey key, Symbol *value) {
    if (!binding) return 0;
    CPR_FIELD *field = binding->field;
    if (!field || !field->window || !field->window->valid || field->window->fieldLock) {
        binding->done = 1;
        return 1;
    }
    // The script may free the binding; only the field (kept by the window) stays safe.
    std::uint64_t before = table_changes;
    auto mark_done = [&] {
        if (table_changes == before) {
            binding->done = 1;
            return;
        }
        if (AttachEntry *now = FindAttachment(key))
            for (AttachBinding *b = now->bindings; b; b = b->next)
                if (b->field == field) b->done = 1;
    };
    if (field->type == FIELD_CALC && !is_own_value(field, key)) {
        for (AttachCell *cell = binding->cells; cell; cell = cell->next)
            document_hooks.setCellValue(field->calcDocument, key, value, cell->column, cell->row);
        binding->done = 1;
        return 0;
    }
    if (field->type == FIELD_CHART && !is_own_value(field, key)) {
        document_hooks.chartValueChanged(field, key);
        binding->done = 1;
        return 0;
    }
    int result = RunFieldMessageFunction(field, value);
    bool document = field->type == FIELD_CALC || field->type == FIELD_CHART;
    if (document) result = result ? 1 : 0;
    if (field->type == FIELD_CHART && table_changes != before && !FindAttachment(key)) return 0;
    mark_done();
    return result;
}
