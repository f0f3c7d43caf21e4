// Slot trees: balance and order under random changes, value chains, merging, removal.
#include "engine_fixture.h"

#include "contree.h"
#include "convert.h"
#include "kelgen.h"
#include "kelmem.h"
#include "memalc.h"
#include "symbol.h"
#include "value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Drives slot trees through add_slot and remove_slot_value and compares what they hold with a
// plain model or with expected values. A test takes a frame, changes its slots, then reads the
// packets directly: left and right link slots by name, next links the values of one slot.
// checked_height checks the shape, tree_contents the order and the values, and the random tests
// apply each step to a map as well. The chain tests at the end keep symbol pointers in their
// model, not texts, since the text of a stored value can change after it was added.
class SlotTree : public EngineTest {
protected:
    Symbol *frame(const char *name) {
        return define_symbol(name, KIND_VALUE, TYPE_INT, 0, nullptr);
    }
    // Gives a constant from find_or_make_constant, which the tests pass as a value or a pattern
    // and do not release.
    static Symbol *text(const char *t) {
        return find_or_make_constant(KIND_VALUE, TYPE_CHAR, 0, t);
    }
};

// The order the tree must keep: bytes compare as signed, and the end of a text counts as 0. So
// "\x80" (-128) sorts before "a" (97), and "m2" before "m20".
int signed_compare(const std::string &a, const std::string &b) {
    for (std::size_t i = 0;; ++i) {
        auto ca = static_cast<signed char>(i < a.size() ? a[i] : 0);
        auto cb = static_cast<signed char>(i < b.size() ? b[i] : 0);
        if (ca != cb || !ca) return ca - cb;
    }
}

// Height of the tree, checking on the way that every balance code tells the truth.
int checked_height(SlotPacket *p) {
    // The nil packet stands for a missing child, so it ends the recursion with height 0 and a leaf
    // gets height 1.
    if (p == nil_slot_packet()) return 0;
    int l = checked_height(p->left), r = checked_height(p->right);
    EXPECT_LE(std::abs(l - r), 1) << p->name;
    // The balance code names the taller side: with heights 2 and 1 it must be BALANCE_LEFT, with
    // equal heights BALANCE_EVEN.
    EXPECT_EQ(p->balance, l > r ? BALANCE_LEFT : l == r ? BALANCE_EVEN : BALANCE_RIGHT) << p->name;
    return 1 + std::max(l, r);
}

// The string from value_to_string belongs to the caller, so it is copied and freed here. A null
// result reads as empty text.
std::string text_of(Symbol *v) {
    char *t = value_to_string(v);
    std::string s = t ? t : "";
    kel_free(t);
    return s;
}

using Model = std::map<std::string, std::vector<std::string>>;

// Reads the tree into a model and checks its order on the way. The names need a list of their own
// because the map sorts them by unsigned bytes, which would hide a wrong order in the tree.
Model tree_contents(SlotPacket *root) {
    Model m;
    std::vector<std::string> order;
    walk_slot_tree(root, [&](SlotPacket *p) {
        // The values of one slot come one after another, so a visit of a, a, b lists a and b once
        // each. A name met again after another one is listed twice and fails the strict comparison
        // below.
        if (order.empty() || order.back() != p->name) order.push_back(p->name);
        m[p->name].push_back(text_of(p->value));
    });
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(signed_compare(order[i - 1], order[i]), 0) << order[i - 1] << " " << order[i];
    return m;
}

// The 18 names with suffixes 0 to 11 give 216 slots, few enough that adds and removes keep meeting
// the same ones. Bytes above 127 test the signed order, and pairs such as "m2" and "m20" test
// names that begin alike. The fixed seed makes each run the same.
TEST_F(SlotTree, RandomInsertsAndRemovesStayBalancedAndOrdered) {
    Symbol *f = frame("churn");
    std::mt19937 random(7);
    Model model;
    const std::vector<std::string> names = {"a",  "b",    "\xE9t\xE9", "Zed", "m", "m2",
                                            "_x", "\x80", "q",         "r",   "s", "t",
                                            "u",  "v",    "w",         "x",   "y", "z"};
    for (int step = 0; step < 4000; ++step) {
        std::string name = names[random() % names.size()] + std::to_string(random() % 12);
        std::string value = "v" + std::to_string(random() % 3);
        // Two steps in three add, so the tree grows while removals still reshape it.
        if (random() % 3) {
            // Adding a value the slot already has also returns 1, but the model must not list it
            // twice.
            ASSERT_EQ(add_slot(f, name.c_str(), text(value.c_str()), nullptr, nullptr, nullptr), 1);
            auto &values = model[name];
            if (std::find(values.begin(), values.end(), value) == values.end())
                values.push_back(value);
        } else {
            // Looking up an unknown name creates an empty entry, which the last line of this
            // branch erases again. Without that the model would list slots the tree does not have.
            auto &values = model[name];
            auto at = std::find(values.begin(), values.end(), value);
            EXPECT_EQ(remove_slot_value(f, name.c_str(), text(value.c_str())), at != values.end());
            if (at != values.end()) values.erase(at);
            if (values.empty()) model.erase(name);
        }
        if (step % 50 == 0) checked_height(f->slots);
    }
    int height = checked_height(f->slots);
    EXPECT_EQ(tree_contents(f->slots), model);
    // The height limit of a balanced tree, about 1.44 times the logarithm of its size. With all
    // 216 slots present it is 1.45 * 7.77 = 11.26, so at most 11 levels.
    EXPECT_LE(height, 1.45 * std::log2(model.size() + 2));
    EXPECT_EQ(search_slot_tree("absent", f->slots), nil_slot_packet());
}

TEST_F(SlotTree, AscendingNamesKeepTheHeightLogarithmic) {
    Symbol *f = frame("ascending");
    // One buffer serves for all the names, so the tree has to keep its own copy of each.
    char name[16];
    for (int i = 0; i < 1024; ++i) {
        // Padding with zeros makes text order equal number order, so each new name goes to the far
        // right, the case that would give a list 1024 deep without rebalancing.
        std::snprintf(name, sizeof name, "s%05d", i);
        add_slot(f, name, text("1"), nullptr, nullptr, nullptr);
    }
    // 1023 slots fill 10 levels exactly; the 1024th opens the eleventh.
    EXPECT_EQ(checked_height(f->slots), 11);
}

TEST_F(SlotTree, FirstSlotBecomesTheRootAndSetsTheFlag) {
    Symbol *f = frame("fresh");
    EXPECT_FALSE(f->flags & FLAG_SLOTS);
    add_slot(f, "color", text("red"), nullptr, nullptr, nullptr);
    ASSERT_TRUE(f->flags & FLAG_SLOTS);
    EXPECT_STREQ(f->slots->name, "color");
    EXPECT_EQ(f->slots->owner, f);
    // The three arguments passed as null are stored as MUSYM, not as null pointers.
    EXPECT_EQ(f->slots->demon, MUSYM);
    EXPECT_EQ(f->slots->certification, MUSYM);
    EXPECT_EQ(f->slots->justification, MUSYM);
    EXPECT_EQ(find_slot_packet(f, "color"), f->slots);
}

TEST_F(SlotTree, ValuesKeepTheirOrderAndTheFirstRemovalKeepsTheShape) {
    Symbol *f = frame("three");
    // Added in this order the names form a full tree without any rotation: d at the root, b and f
    // below it, the others as leaves. So b has both a parent and two children whose links the
    // removal must keep.
    for (const char *n : {"d", "b", "f", "a", "c", "e", "g"})
        add_slot(f, n, text("x"), nullptr, nullptr, nullptr);
    for (const char *v : {"one", "two", "three"})
        add_slot(f, "b", text(v), nullptr, nullptr, nullptr);
    SlotPacket *b = find_slot_packet(f, "b");
    ASSERT_EQ(tree_contents(f->slots)["b"], (std::vector<std::string>{"x", "one", "two", "three"}));
    SlotPacket *left = b->left, *right = b->right;
    std::int32_t balance = b->balance;
    // Removing the first value takes away the packet that sits in the tree. The packet of "one"
    // must take over its children, its balance and the link from the root.
    ASSERT_EQ(remove_slot_value(f, "b", text("x")), 1);
    SlotPacket *now = find_slot_packet(f, "b");
    EXPECT_EQ(text_of(now->value), "one");
    EXPECT_EQ(now->left, left);
    EXPECT_EQ(now->right, right);
    EXPECT_EQ(now->balance, balance);
    EXPECT_EQ(f->slots->left, now);
    // The pattern "*" matches any value, yet one call removes just the first match, here "one".
    ASSERT_EQ(remove_slot_value(f, "b", text("*")), 1);
    EXPECT_EQ(tree_contents(f->slots)["b"], (std::vector<std::string>{"two", "three"}));
    checked_height(f->slots);
}

TEST_F(SlotTree, EqualTextMergesAndTakesTheNewCertaintyAndJustification) {
    Symbol *f = frame("merge");
    Symbol *why = frame("because");
    // An integer 10 and the text "10" read the same, so the second add merges with the first. The
    // integer stays the stored value, and only its certification and justification are replaced.
    add_slot(f, "size", new_int_value(nullptr, 10), nullptr, nullptr, NOSYM);
    add_slot(f, "size", text("10"), why, nullptr, YESSYM);
    SlotPacket *p = find_slot_packet(f, "size");
    EXPECT_EQ(p->next, nil_slot_packet());
    EXPECT_EQ(p->value->type, TYPE_INT);
    // new_int_value makes a temporary; being stored in the slot has turned it into a named one.
    EXPECT_EQ(p->value->storage, STORAGE_NAMED);
    EXPECT_EQ(p->certification, YESSYM);
    EXPECT_EQ(p->justification, why);
}

TEST_F(SlotTree, RemovingTheLastValueRemovesTheSlot) {
    Symbol *f = frame("last");
    add_slot(f, "only", text("v"), nullptr, nullptr, nullptr);
    // A removal that finds nothing returns 0, whether the value, the slot, all slots of the frame
    // or the frame itself is missing.
    EXPECT_EQ(remove_slot_value(f, "only", text("w")), 0);
    EXPECT_EQ(remove_slot_value(f, "other", text("v")), 0);
    EXPECT_EQ(remove_slot_value(f, "only", text("v")), 1);
    // With its last slot gone the frame must look as it did before the first: nil tree and flag
    // cleared.
    EXPECT_EQ(f->slots, nil_slot_packet());
    EXPECT_FALSE(f->flags & FLAG_SLOTS);
    EXPECT_EQ(remove_slot_value(f, "only", text("v")), 0);
    EXPECT_EQ(remove_slot_value(nil_symbol(), "only", text("v")), 0);
}

TEST_F(SlotTree, AllowListRefusesAValue) {
    Symbol *f = frame("picky");
    // The list is built by hand: one cell, closed by the nil cell. List, mode and flag are all set
    // before the first add.
    ListCell *cell = list_cell_alloc_or_free(nil_list_cell());
    cell->value = text("blue");
    cell->next = nil_list_cell();
    f->allow_list = cell;
    f->allow_mode = ALLOW_ONLY;
    f->flags |= FLAG_ALLOW_LIST;
    EXPECT_EQ(add_slot(f, "color", text("red"), nullptr, nullptr, nullptr), 0);
    // A refused value must not leave an empty slot or a set flag behind.
    EXPECT_FALSE(f->flags & FLAG_SLOTS);
    EXPECT_EQ(add_slot(f, "color", text("blue"), nullptr, nullptr, nullptr), 1);
}

TEST_F(SlotTree, CopiesCarryEverySlotToTheirOwnFrame) {
    Symbol *source = new_int_value(nullptr, 1);
    add_slot(source, "a", text("1"), nullptr, nullptr, YESSYM);
    add_slot(source, "a", text("2"), nullptr, nullptr, nullptr);
    add_slot(source, "b", text("3"), nullptr, nullptr, nullptr);
    // Getting slots does not make the frame itself permanent, so the test still has to release it,
    // as it does the copy.
    EXPECT_EQ(source->storage, STORAGE_TEMPORARY);
    Symbol *copy = copy_value_with_flags(source);
    ASSERT_NE(copy, source);
    EXPECT_EQ(tree_contents(copy->slots), tree_contents(source->slots));
    // The packets must be the copy's own; an owner still pointing to the source would outlive it.
    EXPECT_EQ(find_slot_packet(copy, "a")->owner, copy);
    EXPECT_EQ(find_slot_packet(copy, "a")->certification, YESSYM);
    release_value(copy);
    release_value(source);
}

// Adding to a long slot chain goes through an index of its plain values' texts. Each row runs
// random changes of one kind beside the additions and checks after every step that both
// chains hold exactly what the plain rule gives: a value merges with the first value whose
// text is equal at that moment, else it goes last.
struct ChainChurn {
    // Becomes part of the test's name through the function at the end of the suite, so it may hold
    // only letters, digits and underscores and must differ from row to row.
    const char *what;
    unsigned seed;
    // A kind that is switched off leaves its share of the steps to plain additions.
    bool named_changes, in_place_changes, floats, removals;
};

class SlotChainIndex : public SlotTree, public ::testing::WithParamInterface<ChainChurn> {};

struct ModelValue {
    Symbol *value;
    Symbol *certification;
};
using ChainModel = std::map<std::string, std::vector<ModelValue>>;

// Applies the plain rule with the texts as they read now. Changes in place can leave two values
// with equal text; then only the first takes the new certification, and its pointer stays.
void model_add(ChainModel &model, const std::string &slot, Symbol *value, Symbol *certification) {
    std::string text = text_of(value);
    for (ModelValue &m : model[slot]) {
        if (text_of(m.value) != text) continue;
        m.certification = certification;
        return;
    }
    model[slot].push_back({value, certification});
}

// Compares pointers, not texts, so keeping the wrong one of two equal values is noticed. A slot
// whose values are all gone has an empty model entry and must give the nil packet.
void expect_chains(Symbol *frame, const ChainModel &model, int step) {
    for (const auto &[slot, values] : model) {
        std::vector<ModelValue> chain;
        for (SlotPacket *p = find_slot_packet(frame, slot.c_str()); p != nil_slot_packet();
             p = p->next)
            chain.push_back({p->value, p->certification});
        ASSERT_EQ(chain.size(), values.size()) << slot << " at step " << step;
        for (std::size_t i = 0; i < chain.size(); ++i) {
            ASSERT_EQ(chain[i].value, values[i].value) << slot << " " << i << " at step " << step;
            ASSERT_EQ(chain[i].certification, values[i].certification)
                << slot << " " << i << " at step " << step;
        }
    }
}

TEST_P(SlotChainIndex, AdditionsGiveWhatComparingEveryValueGives) {
    const ChainChurn &row = GetParam();
    std::mt19937 random(row.seed);
    Symbol *f = frame("chain_churn");
    std::vector<Symbol *> variables;
    for (int i = 0; i < 6; ++i) {
        std::string name = "churn_var" + std::to_string(i);
        variables.push_back(define_symbol(name.c_str(), KIND_VALUE, TYPE_CHAR, 0, "v1"));
    }
    auto some_text = [&] { return "v" + std::to_string(random() % 150); };
    auto some_value = [&]() -> Symbol * {
        // Integers and digit texts share the range 0 to 149, so the integer 37 must merge with the
        // text "37". The fourth case, floats in steps of a quarter, is drawn only in rows that ask
        // for it.
        switch (random() % (row.floats ? 4 : 3)) {
        case 0:
            return new_char_value(nullptr, some_text().c_str());
        case 1:
            return new_int_value(nullptr, static_cast<std::int32_t>(random() % 150));
        case 2:
            return new_char_value(nullptr, std::to_string(random() % 150).c_str());
        default:
            return new_float_value(nullptr, (random() % 600) / 4.0);
        }
    };
    ChainModel model;
    const std::string slots[] = {"first", "second"};
    for (int step = 0; step < 2500; ++step) {
        // The comparison serves as index: one step in four goes to "second", the others to
        // "first", which grows long.
        const std::string &slot = slots[random() % 4 == 0];
        std::vector<ModelValue> &values = model[slot];
        // The step number makes each certification different, so a merge with the wrong value
        // shows.
        Symbol *certification = find_or_make_constant(KIND_VALUE, TYPE_INT, step, nullptr);
        unsigned pick = random() % 10;
        if (row.named_changes && pick == 0) {
            Symbol *stored = variables[random() % variables.size()];
            model_add(model, slot, stored, certification);
            // The variable itself is stored, not a copy, so a later assignment to it changes the
            // text inside the chain.
            add_slot(f, slot.c_str(), stored, nullptr, nullptr, certification);
        } else if (row.named_changes && pick == 1) {
            Symbol *changed = some_value();
            store_value(variables[random() % variables.size()], changed);
            release_value(changed);
        } else if (row.in_place_changes && pick == 2 && !values.empty()) {
            Symbol *target = values[random() % values.size()].value;
            // Named values are the variables, which the branch above changes. Nothing has changed
            // yet in this step, so its check can be skipped.
            if (target->name) continue;
            if (random() % 2) {
                set_char_value(target, some_text().c_str()); // as the host interface does
            } else {
                Symbol *changed = some_value(); // as an assignment to an argument does
                store_value(target, changed);
                release_value(changed);
            }
        } else if (row.floats && pick == 3) {
            // Takes a precision from 3 to 14, which can change the text of floats already stored.
            set_float_precision(3 + static_cast<int>(random() % 12));
        } else if (row.removals && pick == 4 && !values.empty()) {
            std::size_t at = random() % values.size();
            std::string removed = text_of(values[at].value);
            // Removal goes by text and takes the first match, which may stand before the value
            // picked. If values 2 and 7 both read "v5" and 7 was picked, value 2 goes.
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (text_of(values[i].value) != removed) continue;
                values.erase(values.begin() + static_cast<long>(i));
                break;
            }
            ASSERT_EQ(remove_slot_value(f, slot.c_str(), text(removed.c_str())), 1);
        } else {
            Symbol *added = some_value();
            model_add(model, slot, added, certification);
            add_slot(f, slot.c_str(), added, nullptr, nullptr, certification);
        }
        expect_chains(f, model, step);
        // A fatal failure inside expect_chains only leaves that function, so the loop has to stop
        // itself.
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(model["first"].size(), 40u) << "the chain grew long enough to be indexed";
    // The precision is shared by the whole program, so it is set to 14 again for the tests that
    // follow.
    set_float_precision(14);
}

// The first five rows try the kinds of change alone, so a failure points to its cause. The last
// two mix them all and differ only in seed.
INSTANTIATE_TEST_SUITE_P(
    Churn, SlotChainIndex,
    ::testing::Values(ChainChurn{"plain", 1, false, false, false, false},
                      ChainChurn{"named_variables_changed_after_storing", 2, true, false, false,
                                 false},
                      ChainChurn{"stored_values_changed_in_place", 3, false, true, false, false},
                      ChainChurn{"floats_that_follow_the_precision", 4, false, false, true, false},
                      ChainChurn{"removals", 5, false, false, false, true},
                      ChainChurn{"everything", 6, true, true, true, true},
                      ChainChurn{"everything_again", 7, true, true, true, true}),
    [](const ::testing::TestParamInfo<ChainChurn> &info) { return std::string(info.param.what); });

} // namespace
