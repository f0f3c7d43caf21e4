// Slot trees: balance and order under random changes, value chains, merging, removal.
#include "engine_fixture.h"

#include "contree.h"
#include "convert.h"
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

class SlotTree : public EngineTest {
protected:
    Symbol *frame(const char *name) {
        return define_symbol(name, KIND_VALUE, TYPE_INT, 0, nullptr);
    }
    static Symbol *text(const char *t) {
        return find_or_make_constant(KIND_VALUE, TYPE_CHAR, 0, t);
    }
};

int signed_compare(const std::string &a, const std::string &b) {
    for (std::size_t i = 0;; ++i) {
        auto ca = static_cast<signed char>(i < a.size() ? a[i] : 0);
        auto cb = static_cast<signed char>(i < b.size() ? b[i] : 0);
        if (ca != cb || !ca) return ca - cb;
    }
}

// Height of the tree, checking on the way that every balance code tells the truth.
int checked_height(SlotPacket *p) {
    if (p == nil_slot_packet()) return 0;
    int l = checked_height(p->left), r = checked_height(p->right);
    EXPECT_LE(std::abs(l - r), 1) << p->name;
    EXPECT_EQ(p->balance, l > r ? BALANCE_LEFT : l == r ? BALANCE_EVEN : BALANCE_RIGHT) << p->name;
    return 1 + std::max(l, r);
}

std::string value_text(Symbol *v) {
    char *t = value_to_string(v);
    std::string s = t ? t : "";
    kel_free(t);
    return s;
}

using Model = std::map<std::string, std::vector<std::string>>;

Model tree_contents(SlotPacket *root) {
    Model m;
    std::vector<std::string> order;
    walk_slot_tree(root, [&](SlotPacket *p) {
        if (order.empty() || order.back() != p->name) order.push_back(p->name);
        m[p->name].push_back(value_text(p->value));
    });
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(signed_compare(order[i - 1], order[i]), 0) << order[i - 1] << " " << order[i];
    return m;
}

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
        if (random() % 3) {
            ASSERT_EQ(add_slot(f, name.c_str(), text(value.c_str()), nullptr, nullptr, nullptr), 1);
            auto &values = model[name];
            if (std::find(values.begin(), values.end(), value) == values.end())
                values.push_back(value);
        } else {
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
    EXPECT_LE(height, 1.45 * std::log2(model.size() + 2));
    EXPECT_EQ(search_slot_tree("absent", f->slots), nil_slot_packet());
}

TEST_F(SlotTree, AscendingNamesKeepTheHeightLogarithmic) {
    Symbol *f = frame("ascending");
    char name[16];
    for (int i = 0; i < 1024; ++i) {
        std::snprintf(name, sizeof name, "s%05d", i);
        add_slot(f, name, text("1"), nullptr, nullptr, nullptr);
    }
    EXPECT_EQ(checked_height(f->slots), 11);
}

TEST_F(SlotTree, FirstSlotBecomesTheRootAndSetsTheFlag) {
    Symbol *f = frame("fresh");
    EXPECT_FALSE(f->flags & FLAG_SLOTS);
    add_slot(f, "color", text("red"), nullptr, nullptr, nullptr);
    ASSERT_TRUE(f->flags & FLAG_SLOTS);
    EXPECT_STREQ(f->slots->name, "color");
    EXPECT_EQ(f->slots->owner, f);
    EXPECT_EQ(f->slots->demon, MUSYM);
    EXPECT_EQ(f->slots->certification, MUSYM);
    EXPECT_EQ(f->slots->justification, MUSYM);
    EXPECT_EQ(find_slot_packet(f, "color"), f->slots);
}

TEST_F(SlotTree, ValuesKeepTheirOrderAndTheFirstRemovalKeepsTheShape) {
    Symbol *f = frame("three");
    for (const char *n : {"d", "b", "f", "a", "c", "e", "g"})
        add_slot(f, n, text("x"), nullptr, nullptr, nullptr);
    for (const char *v : {"one", "two", "three"})
        add_slot(f, "b", text(v), nullptr, nullptr, nullptr);
    SlotPacket *b = find_slot_packet(f, "b");
    ASSERT_EQ(tree_contents(f->slots)["b"], (std::vector<std::string>{"x", "one", "two", "three"}));
    SlotPacket *left = b->left, *right = b->right;
    std::int32_t balance = b->balance;
    ASSERT_EQ(remove_slot_value(f, "b", text("x")), 1);
    SlotPacket *now = find_slot_packet(f, "b");
    EXPECT_EQ(value_text(now->value), "one");
    EXPECT_EQ(now->left, left);
    EXPECT_EQ(now->right, right);
    EXPECT_EQ(now->balance, balance);
    EXPECT_EQ(f->slots->left, now);
    ASSERT_EQ(remove_slot_value(f, "b", text("*")), 1);
    EXPECT_EQ(tree_contents(f->slots)["b"], (std::vector<std::string>{"two", "three"}));
    checked_height(f->slots);
}

TEST_F(SlotTree, EqualTextMergesAndTakesTheNewCertaintyAndJustification) {
    Symbol *f = frame("merge");
    Symbol *why = frame("because");
    add_slot(f, "size", new_int_value(nullptr, 10), nullptr, nullptr, NOSYM);
    add_slot(f, "size", text("10"), why, nullptr, YESSYM);
    SlotPacket *p = find_slot_packet(f, "size");
    EXPECT_EQ(p->next, nil_slot_packet());
    EXPECT_EQ(p->value->type, TYPE_INT);
    EXPECT_EQ(p->value->storage, STORAGE_NAMED);
    EXPECT_EQ(p->certification, YESSYM);
    EXPECT_EQ(p->justification, why);
}

TEST_F(SlotTree, RemovingTheLastValueRemovesTheSlot) {
    Symbol *f = frame("last");
    add_slot(f, "only", text("v"), nullptr, nullptr, nullptr);
    EXPECT_EQ(remove_slot_value(f, "only", text("w")), 0);
    EXPECT_EQ(remove_slot_value(f, "other", text("v")), 0);
    EXPECT_EQ(remove_slot_value(f, "only", text("v")), 1);
    EXPECT_EQ(f->slots, nil_slot_packet());
    EXPECT_FALSE(f->flags & FLAG_SLOTS);
    EXPECT_EQ(remove_slot_value(f, "only", text("v")), 0);
    EXPECT_EQ(remove_slot_value(nil_symbol(), "only", text("v")), 0);
}

TEST_F(SlotTree, AllowListRefusesAValue) {
    Symbol *f = frame("picky");
    ListCell *cell = list_cell_alloc_or_free(nil_list_cell());
    cell->value = text("blue");
    cell->next = nil_list_cell();
    f->allow_list = cell;
    f->allow_mode = ALLOW_ONLY;
    f->flags |= FLAG_ALLOW_LIST;
    EXPECT_EQ(add_slot(f, "color", text("red"), nullptr, nullptr, nullptr), 0);
    EXPECT_FALSE(f->flags & FLAG_SLOTS);
    EXPECT_EQ(add_slot(f, "color", text("blue"), nullptr, nullptr, nullptr), 1);
}

TEST_F(SlotTree, CopiesCarryEverySlotToTheirOwnFrame) {
    Symbol *source = new_int_value(nullptr, 1);
    add_slot(source, "a", text("1"), nullptr, nullptr, YESSYM);
    add_slot(source, "a", text("2"), nullptr, nullptr, nullptr);
    add_slot(source, "b", text("3"), nullptr, nullptr, nullptr);
    EXPECT_EQ(source->storage, STORAGE_TEMPORARY);
    Symbol *copy = copy_value_with_flags(source);
    ASSERT_NE(copy, source);
    EXPECT_EQ(tree_contents(copy->slots), tree_contents(source->slots));
    EXPECT_EQ(find_slot_packet(copy, "a")->owner, copy);
    EXPECT_EQ(find_slot_packet(copy, "a")->certification, YESSYM);
    release_value(copy);
    release_value(source);
}

} // namespace
