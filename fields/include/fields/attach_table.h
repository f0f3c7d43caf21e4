// Which fields, and which cells of calc fields, show each bound script value, and the push of
// a new value into all of them through each field's message function.
#pragma once

#include <cstdint>

struct CPR_FIELD;
struct Symbol;

// A bound value is keyed by its symbol number, as fields name the values they show; 0 is no
// value and is never bound.
using AttachKey = std::uint32_t;

enum : std::int32_t { ATTACH_PLAIN = 0, ATTACH_CELLS = 2 };

constexpr int attach_buckets = 211;

struct AttachCell {
    std::int32_t column;
    std::int32_t row;
    AttachCell *next;
};

struct AttachBinding {
    std::int32_t done;
    CPR_FIELD *field;
    std::int32_t kind;
    AttachCell *cells;
    AttachBinding *next;
};

struct AttachEntry {
    std::int32_t kind;
    AttachKey key;
    AttachBinding *bindings;
    AttachEntry *next;
};

struct AttachBucketNode {
    AttachEntry *entries;
    AttachBucketNode *next;
};

extern AttachBucketNode *AttachTable[attach_buckets];

AttachKey AttachKeyOf(const Symbol *value);

AttachEntry *FindAttachment(AttachKey key);
// 1 when bound; 0 for key 0 or when memory runs out.
int AttachToObject(CPR_FIELD *field, AttachKey key, int kind, int column, int row);
int AttachFieldToObject(CPR_FIELD *field, AttachKey key);
int AttachCellToObject(CPR_FIELD *field, AttachKey key, int column, int row);
// 1 when the key's entry had no bindings and was removed.
int RemoveAttachment(AttachKey key);
void DetachField(CPR_FIELD *field, AttachKey key);
void DetachFieldFromAll(CPR_FIELD *field);

// From the given field on, the first whose bound variable or object is the value.
CPR_FIELD *FindFieldInList(CPR_FIELD *first, const Symbol *value);
Symbol *GetAttachedFieldValue(AttachKey key);
CPR_FIELD *FindAttachedCalcField(AttachKey key);

// YESSYM when the last field served took the value, NOSYM when it refused, MUSYM when the key
// has no bindings.
Symbol *UpdateAttachedFields(AttachKey key, Symbol *value);
int UpdateAttachedField(AttachEntry *entry, AttachBinding *binding, AttachKey key, Symbol *value);

// The calc and chart fields take their pushed values through these, installed by their own
// layer; without them such values are dropped (and reported once).
struct FieldDocumentHooks {
    void (*setCellValue)(void *calc_document, AttachKey key, Symbol *value, int column, int row);
    void (*chartValueChanged)(CPR_FIELD *chart_field, AttachKey key);
};
void SetFieldDocumentHooks(FieldDocumentHooks hooks);
void CompleteFieldDocumentHooks(FieldDocumentHooks &hooks);
