/*
 * Checks the table that ties script values to the fields showing them: binding, lookup, pushing a
 * value to the bound fields, and unbinding. Most tests bind fields to the fixture's key, push with
 * UpdateAttachedFields, and then compare both the answer symbol and what the fields hold, since
 * the two can differ. Message functions are defined as small script procedures that leave their
 * traces in script variables. Hooks for the document and the message box are process-wide, so the
 * tests that set them put them back.
 */
#include "field_test_support.h"

#include "fields/field_messages.h"
#include "fields/field_types.h"

#include "engine/script_values.h"

#include "builtin.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"

#include <string>

namespace {

// The key that the script built-in at_push pushes its argument to.
AttachKey push_key = 0;

// Lets a script procedure push again while a push is running, which the recursion test depends on.
Symbol *at_push(Symbol *value) {
    return UpdateAttachedFields(push_key, value);
}

int questions = 0;
// Answers No in place of the message box and counts the calls. The low four bits of the type hold
// the button set, so the mask drops icon and other flags before the comparison.
int answer_no(WindowHandle, const char *text, const char *, std::uint32_t type) {
    ++questions;
    EXPECT_STREQ(text, "Message function called from itself.Continue ?");
    EXPECT_EQ(type & 0xF, MB_YESNO);
    return IDNO;
}

class Attachment : public FieldWindowTest {
protected:
    static void SetUpTestSuite() {
        // Static, so that the entries stay in place after the set-up returns; a null pair ends the
        // list.
        static const BuiltinEntry run[] = {{"at_push", reinterpret_cast<void *>(at_push)},
                                           {nullptr, nullptr}};
        register_builtin_run(run, 1);
    }
    // The field gets its own copy of the function name, which its owning pointer holds. Null
    // leaves the field without a message function.
    CPR_FIELD *field_with(const char *message_function) {
        CPR_FIELD *field = add_field();
        if (message_function) field->messageFunction.reset(engine_text_copy(message_function));
        return field;
    }
    // The key must have an attachment, since the result of FindAttachment is used without a null
    // check.
    static int binding_count(AttachKey key) {
        int n = 0;
        for (AttachBinding *b = FindAttachment(key)->bindings; b; b = b->next)
            ++n;
        return n;
    }
    const AttachKey key = script_object("at_key")->number;
};

// Binding the same field twice succeeds both times but leaves one binding. A calc field likewise
// has one binding for all its cells, so the count of 2 is the plain field plus the calc field.
TEST_F(Attachment, BindingsAreUniquePerFieldAndCellsGather) {
    CPR_FIELD *field = add_field();
    ASSERT_EQ(AttachFieldToObject(field, key), 1);
    ASSERT_EQ(AttachFieldToObject(field, key), 1);
    EXPECT_EQ(binding_count(key), 1);
    EXPECT_EQ(AttachFieldToObject(field, 0), 0) << "no value is never bound";

    CPR_FIELD *calc = add_field();
    calc->type = FIELD_CALC;
    AttachCellToObject(calc, key, 1, 2);
    AttachCellToObject(calc, key, 3, 4);
    EXPECT_EQ(binding_count(key), 2);
    // New entries go to the front: the calc field heads the bindings although it was bound second,
    // and its cell 3,4 comes before 1,2.
    AttachBinding *cells = FindAttachment(key)->bindings;
    ASSERT_EQ(cells->field, calc);
    EXPECT_EQ(cells->cells->column, 3);
    EXPECT_EQ(cells->cells->row, 4);
    ASSERT_NE(cells->cells->next, nullptr);
    EXPECT_EQ(cells->cells->next->column, 1);
    EXPECT_EQ(cells->cells->next->next, nullptr);
    EXPECT_EQ(FindAttachedCalcField(key), calc);
}

TEST_F(Attachment, KeysSharingABucketStayApart) {
    // Symbol numbers 211 apart share a bucket; the highest ones must not turn negative.
    const AttachKey keys[] = {5, 5 + attach_buckets, 0xFFFFFFF0u, 0xFFFFFFF0u - attach_buckets};
    CPR_FIELD *field = add_field();
    for (AttachKey k : keys)
        ASSERT_EQ(AttachFieldToObject(field, k), 1);
    for (AttachKey k : keys) {
        ASSERT_NE(FindAttachment(k), nullptr) << k;
        EXPECT_EQ(FindAttachment(k)->key, k);
    }
    for (AttachKey k : keys)
        DetachField(field, k);
    for (AttachKey k : keys)
        EXPECT_EQ(FindAttachment(k), nullptr) << k;
    // Walks the whole table, not just the buckets of the four keys, so an entry left in the wrong
    // bucket shows up too.
    for (AttachBucketNode *node : AttachTable)
        for (; node; node = node->next)
            for (AttachEntry *e = node->entries; e; e = e->next)
                for (AttachKey k : keys)
                    EXPECT_NE(e->key, k) << "a freed entry is still listed";
}

// Each function writes its own letter to at_last, so the letter that remains shows which field was
// served last. The newer field writes "b" first and the older one overwrites it with "a".
TEST_F(Attachment, PushServesNewestFirstAndAnswersByTheLastField) {
    define_procedure("at_mark_a", "begin\nat_last = \"a\"\nreturn yes\nend");
    define_procedure("at_mark_b", "begin\nat_last = \"b\"\nreturn yes\nend");
    Symbol *value = make_char("new");
    EXPECT_EQ(UpdateAttachedFields(key, value), MUSYM) << "no bindings";

    CPR_FIELD *older = field_with("at_mark_a");
    CPR_FIELD *newer = field_with("at_mark_b");
    AttachFieldToObject(older, key);
    AttachFieldToObject(newer, key);
    EXPECT_EQ(UpdateAttachedFields(key, value), YESSYM);
    EXPECT_STREQ(value_text(find_variable("at_last")), "a") << "the older field is served last";
    EXPECT_STREQ(value_text(older->GetValue()), "new");
    EXPECT_STREQ(value_text(newer->GetValue()), "new");
    EXPECT_STREQ(value_text(GetAttachedFieldValue(key)), "new");
    free_value(value);
}

// Three outcomes of a message function: "no" keeps the field empty and makes the push answer
// NOSYM, a text is stored in place of the pushed value, and a name with no procedure behind it
// lets the pushed value through.
TEST_F(Attachment, MessageFunctionRefusesOrReplacesTheValue) {
    define_procedure("at_refuse", "return no");
    define_procedure("at_replace", "return \"abc\"");
    Symbol *value = make_char("pushed");
    CPR_FIELD *field = field_with("at_refuse");
    AttachFieldToObject(field, key);
    EXPECT_EQ(UpdateAttachedFields(key, value), NOSYM);
    EXPECT_EQ(field->GetValue(), MUSYM);

    field->messageFunction.reset(engine_text_copy("at_replace"));
    EXPECT_EQ(UpdateAttachedFields(key, value), YESSYM);
    EXPECT_STREQ(value_text(field->GetValue()), "abc");

    field->messageFunction.reset(engine_text_copy("at_no_such_function"));
    EXPECT_EQ(UpdateAttachedFields(key, value), YESSYM);
    EXPECT_STREQ(value_text(field->GetValue()), "pushed");
    free_value(value);
}

// The answer is YESSYM in all three pushes, although the first two store nothing. Callers can't
// tell from the answer whether a field took the value.
TEST_F(Attachment, LockedOrInvalidWindowsTakeNothing) {
    CPR_FIELD *field = add_field();
    AttachFieldToObject(field, key);
    Symbol *value = make_int(5);
    window->fieldLock = 1;
    EXPECT_EQ(UpdateAttachedFields(key, value), YESSYM);
    EXPECT_EQ(field->GetValue(), MUSYM);
    window->fieldLock = 0;
    window->valid = 0;
    EXPECT_EQ(UpdateAttachedFields(key, value), YESSYM);
    EXPECT_EQ(field->GetValue(), MUSYM);
    window->valid = 1;
    EXPECT_EQ(UpdateAttachedFields(key, value), YESSYM);
    EXPECT_EQ(value_int(field->GetValue()), 5);
    free_value(value);
}

TEST_F(Attachment, CalcCellsOfAnotherValueGoToTheDocument) {
    // Static because the hook below is a lambda without captures, which can reach no ordinary
    // local variable.
    static std::string cells_seen;
    SetFieldDocumentHooks({[](void *, AttachKey, Symbol *v, int column, int row) {
                               cells_seen += std::to_string(column) + "," + std::to_string(row) +
                                             "=" + std::to_string(value_int(v)) + ";";
                           },
                           nullptr});
    CPR_FIELD *calc = add_field();
    calc->type = FIELD_CALC;
    AttachCellToObject(calc, key, 1, 2);
    AttachCellToObject(calc, key, 3, 4);
    Symbol *value = make_int(9);
    // While the calc field's own variable is another one, the value goes to the document once for
    // each cell, newest cell first, and the field stays empty.
    EXPECT_EQ(UpdateAttachedFields(key, value), NOSYM);
    EXPECT_EQ(cells_seen, "3,4=9;1,2=9;");
    EXPECT_EQ(calc->GetValue(), MUSYM);
    // With the key as its bound number, the same push now reaches the field itself and the answer
    // turns to YESSYM.
    calc->boundNumber = key;
    EXPECT_EQ(UpdateAttachedFields(key, value), YESSYM) << "its own variable goes to the field";
    EXPECT_EQ(value_int(calc->GetValue()), 9);
    free_value(value);
    // Cleared so that pushes in later tests don't call this hook.
    SetFieldDocumentHooks({});
}

TEST_F(Attachment, UnbindingTheLastFieldFreesTheEntry) {
    CPR_FIELD *first = add_field();
    CPR_FIELD *second = add_field();
    AttachFieldToObject(first, key);
    AttachFieldToObject(second, key);
    // An entry that still has bindings is not removed; the answer is 0 and the entry stays. The
    // same 0 comes back at the end for a key that has no entry.
    EXPECT_EQ(RemoveAttachment(key), 0);
    ASSERT_NE(FindAttachment(key), nullptr);
    DetachField(first, key);
    EXPECT_EQ(binding_count(key), 1);
    DetachField(second, key);
    EXPECT_EQ(FindAttachment(key), nullptr);
    // The bucket's node must go along with its last entry, or empty nodes would pile up in the
    // chain.
    for (AttachBucketNode *node = AttachTable[key % attach_buckets]; node; node = node->next)
        EXPECT_NE(node->entries, nullptr) << "an empty node is left in the bucket";
    Symbol *value = make_int(1);
    EXPECT_EQ(UpdateAttachedFields(key, value), MUSYM);
    free_value(value);
    EXPECT_EQ(RemoveAttachment(key), 0);
}

// A field matches by its bound variable or by its object number. Once both fields match, the one
// nearer the front of the list is found.
TEST_F(Attachment, FieldsAreFoundByVariableOrObject) {
    CPR_FIELD *first = add_field();
    CPR_FIELD *second = add_field();
    Symbol *variable = script_object("at_found");
    second->boundNumber = variable->number;
    EXPECT_EQ(FindFieldInList(first, variable), second);
    first->objectNumber = variable->number;
    EXPECT_EQ(FindFieldInList(first, variable), first);
    EXPECT_EQ(FindFieldInList(first, MUSYM), nullptr);
}

TEST_F(Attachment, RecursionAsksAtTheEighteenthLevelAndRefusesOnlyThatLevel) {
    // The script procedure adds to this variable, so it has to exist as a number before the first
    // push.
    ASSERT_EQ(RunScriptText("at_levels = 0", 0), 1);
    define_procedure("at_recurse",
                     "begin\nat_levels = at_levels + 1\nat_inner = at_push(v)\nreturn yes\nend");
    CPR_FIELD *field = field_with("at_recurse");
    AttachFieldToObject(field, key);
    // Set before the outer push, because at_push reads it on each inner one.
    push_key = key;
    questions = 0;
    MessageBoxHook previous = set_message_box_hook(answer_no);
    Symbol *value = make_int(7);
    EXPECT_EQ(UpdateAttachedFields(key, value), YESSYM);
    set_message_box_hook(previous);
    // The procedure ran to the limit, and the next push raised the single question and was refused
    // by the No. Each outer level then returned yes, which is why the first push still answers
    // YESSYM and stores 7.
    EXPECT_EQ(value_int(find_variable("at_levels")), field_message_depth_limit);
    EXPECT_EQ(questions, 1);
    // Back at zero, so the refused level left no count behind that would bring the question up too
    // early next time.
    EXPECT_EQ(field->messageDepth, 0);
    EXPECT_EQ(value_int(field->GetValue()), 7) << "the outer levels finished";
    free_value(value);
}

} // namespace
