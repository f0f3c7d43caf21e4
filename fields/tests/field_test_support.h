// Field objects built slot by slot, and a window whose field list the tests fill.
#pragma once

#include "window_test_support.h"

#include "fields/attach_table.h"
#include "records/cpr_field.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A script object holding exactly the given slots; the values are temporaries it takes over.
inline Symbol *field_object(const char *name,
                            std::initializer_list<std::pair<const char *, Symbol *>> slots) {
    Symbol *object = script_object(name);
    Symbol *any = make_char("*");
    while (count_slots(object, "*") > 0) {
        std::string slot = get_nth_slot_name(object, "*", 1);
        delete_slot_value(object, slot.c_str(), any);
    }
    free_value(any);
    for (const auto &[slot, value] : slots) {
        def_slot(object, slot, value, YESSYM, MUSYM);
        if (value->storage == STORAGE_TEMPORARY) free_value(value);
    }
    return object;
}

// Tests bind fields under keys of their own choosing; every binding goes with the field.
inline void detach_everywhere(CPR_FIELD *field) {
    std::vector<AttachKey> keys;
    for (AttachBucketNode *node : AttachTable)
        for (; node; node = node->next)
            for (AttachEntry *entry = node->entries; entry; entry = entry->next)
                for (AttachBinding *b = entry->bindings; b; b = b->next)
                    if (b->field == field) keys.push_back(entry->key);
    for (AttachKey key : keys)
        DetachField(field, key);
}

class FieldWindowTest : public WindowListTest {
protected:
    void SetUp() override { window = script_window("ft_window", WINDOW_CANVAS); }
    void TearDown() override {
        for (auto &field : fields)
            detach_everywhere(field.get());
        fields.clear();
        WindowListTest::TearDown();
    }
    // A new field listed last in the window.
    CPR_FIELD *add_field() {
        fields.push_back(std::make_unique<CPR_FIELD>());
        CPR_FIELD *field = fields.back().get();
        field->window = window;
        field->box = std::make_unique<LayoutBox>(window);
        CPR_FIELD **link = &window->firstField;
        while (*link) {
            field->previous = *link;
            link = &(*link)->next;
        }
        *link = field;
        return field;
    }

    CPR_WIN *window = nullptr;
    std::vector<std::unique_ptr<CPR_FIELD>> fields;
};
