// Inherited slot lookup, if-needed demons, style classes, demons attached to frames and
// loading a frame with what it refers to.
#include "script_fixture.h"

#include "context.h"
#include "contree.h"
#include "runscript.h"
#include "slot_lookup.h"
#include "symbol.h"
#include "value.h"
#include "xtmain.h"

#include <string>

namespace {

class SlotLookup : public ScriptTest {
protected:
    // Looks before it defines, because defining a name twice would make a second symbol that hides
    // the first together with its slots. A frame can thus be referred to before it has slots.
    static Symbol *frame(const char *name) {
        Symbol *s = lookup_symbol(name);
        return s != nil_symbol() ? s : define_symbol(name, KIND_VALUE, TYPE_INT, 0, nullptr);
    }
    // Equal texts give the same shared constant, so the tests can compare slot values by pointer.
    static Symbol *text(const char *t) {
        return find_or_make_constant(KIND_VALUE, TYPE_CHAR, 0, t);
    }
    // After the value, add_slot takes the justification, the demon and the certification, in that
    // order; this helper leaves the first and last null.
    static void slot(const char *f, const char *name, Symbol *value, Symbol *demon = nullptr) {
        add_slot(frame(f), name, value, nullptr, demon, nullptr);
    }
};

// Written by seven_demon and read by the tests. The text is replaced on each call, but the count
// only grows, so a test sets it to 0 first.
std::string demon_args;
int demon_calls = 0;

// Records each argument as its name, else its text, else a question mark, with a semicolon after
// each. Arguments are numbered from 1. The result is a new value, which whoever did the lookup has
// to release.
Symbol *seven_demon() {
    ++demon_calls;
    demon_args.clear();
    for (int i = 1; i <= current_call_argument_count(); ++i) {
        Symbol *a = current_call_argument(i);
        demon_args += a->name
                          ? a->name
                          : (is_string_type(a->type) && a->value.string ? a->value.string : "?");
        demon_args += ";";
    }
    return new_int_value(nullptr, 7);
}

// A demon that itself looks a slot up through a superclass cycle.
Symbol *nested_lookup_demon() {
    // The cycle has no such slot, so the lookup should end in unknown and the demon return 11; 12
    // means that it found something else.
    Symbol *inner = KelGetAttr(lookup_symbol("cycle_a"), "nowhere");
    return new_int_value(nullptr, inner == MUSYM ? 11 : 12);
}

TEST_F(SlotLookup, OwnSlotBeatsTheSuperclassAndGrandSuperclassesAreSearched) {
    slot("grand", "size", text("big"));
    slot("grand", "depth", text("deep"));
    slot("parent1", "superclass", frame("grand"));
    slot("parent1", "size", text("medium"));
    slot("child", "superclass", frame("parent1"));
    slot("child", "size", text("small"));
    EXPECT_EQ(KelGetAttr(frame("child"), "size"), text("small"));
    EXPECT_EQ(KelGetAttr(frame("parent1"), "size"), text("medium"));
    // depth exists only two levels up, so the walk goes from child through parent1 to grand.
    EXPECT_EQ(KelGetAttr(frame("child"), "depth"), text("deep"));
    EXPECT_EQ(KelGetAttr(frame("child"), "width"), MUSYM);
    // No frame at all and a frame without slots both answer unknown, just like a missing slot.
    EXPECT_EQ(KelGetAttr(nullptr, "size"), MUSYM);
    EXPECT_EQ(KelGetAttr(frame("no_slots_at_all"), "size"), MUSYM);
}

TEST_F(SlotLookup, SuperclassCyclesEndInUnknown) {
    slot("loop_a", "superclass", frame("loop_b"));
    slot("loop_b", "superclass", frame("loop_a"));
    // The shortest cycle: a frame that is its own superclass.
    slot("loop_self", "superclass", frame("loop_self"));
    EXPECT_EQ(KelGetAttr(frame("loop_a"), "missing"), MUSYM);
    EXPECT_EQ(KelGetAttr(frame("loop_self"), "missing"), MUSYM);
    EXPECT_EQ(KelGetStyle(frame("loop_a"), "missing", 1), MUSYM);
}

TEST_F(SlotLookup, ChainsLongerThanTheInlineSetStillEnd) {
    char name[32], next[32];
    for (int i = 0; i < 250; ++i) {
        std::snprintf(name, sizeof name, "chain%d", i);
        // The remainder closes the ring: chain249 has chain0 as its superclass. far sits in the
        // last frame before the ring closes, so stopping too early would miss it, while nowhere
        // has to end after one round.
        std::snprintf(next, sizeof next, "chain%d", (i + 1) % 250);
        slot(name, "superclass", frame(next));
    }
    slot("chain249", "far", text("found"));
    EXPECT_EQ(KelGetAttr(frame("chain0"), "far"), text("found"));
    EXPECT_EQ(KelGetAttr(frame("chain0"), "nowhere"), MUSYM);
}

TEST_F(SlotLookup, AChainOfAHundredThousandFramesIsWalkedWithoutRecursion) {
    std::vector<Symbol *> chain;
    char name[32];
    for (int i = 0; i <= 100000; ++i) {
        std::snprintf(name, sizeof name, "long%d", i);
        chain.push_back(define_symbol(name, KIND_VALUE, TYPE_INT, 0, nullptr));
    }
    // The last frame gets no superclass, so the chain ends there. With one call per frame, a walk
    // this long could overflow the stack.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        add_slot(chain[i], "superclass", chain[i + 1], nullptr, nullptr, nullptr);
    add_slot(chain.back(), "far", text("found"), nullptr, nullptr, nullptr);
    EXPECT_EQ(KelGetAttr(chain.front(), "far"), text("found"));
    EXPECT_EQ(KelGetAttr(chain.front(), "nowhere"), MUSYM);
}

TEST_F(SlotLookup, IfNeededDemonComputesAnUnknownValue) {
    Symbol *demon = define_native_function("seven_demon", seven_demon);
    slot("computed", "area", MUSYM, demon);
    demon_calls = 0;
    Symbol *r = KelGetAttr(frame("computed"), "area");
    ASSERT_EQ(r->type, TYPE_INT);
    EXPECT_EQ(r->value.integer, 7);
    EXPECT_EQ(demon_calls, 1);
    // The demon is told the slot, the frame and the unknown value, in this order.
    EXPECT_EQ(demon_args, "area;computed;unknown;");
    // The slot was given neither certification nor justification, yet the computed value carries
    // both marks, each set to unknown.
    EXPECT_TRUE(r->flags & FLAG_CERTIFICATION);
    EXPECT_TRUE(r->flags & FLAG_JUSTIFICATION);
    EXPECT_EQ(r->certification, MUSYM);
    EXPECT_EQ(r->justification, MUSYM);
    release_value(r);

    Symbol *why = frame("reason");
    // Here the slot has its own justification and certification, and the demon's result must take
    // them over in place of unknown.
    add_slot(frame("certain"), "area", MUSYM, why, demon, YESSYM);
    r = KelGetAttr(frame("certain"), "area");
    EXPECT_EQ(r->certification, YESSYM);
    EXPECT_EQ(r->justification, why);
    release_value(r);

    // A slot that already has a value answers with it, and its demon is not run.
    slot("known", "area", text("3"), demon);
    demon_calls = 0;
    EXPECT_EQ(KelGetAttr(frame("known"), "area"), text("3"));
    EXPECT_EQ(demon_calls, 0);
}

// outer inherits the demon from outer_base, so the inner lookup starts while the outer one is
// still on its way up. Any record of visited frames shared between the two would be spoiled by the
// cycle inside.
TEST_F(SlotLookup, ADemonThatLooksUpItselfKeepsTheOuterLookupWhole) {
    slot("cycle_a", "superclass", frame("cycle_b"));
    slot("cycle_b", "superclass", frame("cycle_a"));
    Symbol *demon = define_native_function("nested_lookup_demon", nested_lookup_demon);
    slot("outer_base", "deep", MUSYM, demon);
    slot("outer", "superclass", frame("outer_base"));
    Symbol *r = KelGetAttr(frame("outer"), "deep");
    EXPECT_EQ(r->value.integer, 11);
    release_value(r);
    // A later plain lookup on the same frame still finds its own link.
    EXPECT_EQ(KelGetAttr(frame("outer"), "superclass"), frame("outer_base"));
}

TEST_F(SlotLookup, StyleClassFallsBackUnderTheShortPageName) {
    slot("style_base", "bgc", text("#ff0000"));
    slot("style", "superclass", frame("style_base"));
    slot("style", "border", text("2"));
    slot("page_window", "styleclass", frame("style"));
    Symbol *w = frame("page_window");
    // The window has no slot of this name. With a last argument of 1 the search goes on in its
    // style class as bgc, and finds it in the superclass of style; with 0 the style class is not
    // used.
    EXPECT_EQ(KelGetStyle(w, "page bgc", 1), text("#ff0000"));
    EXPECT_EQ(KelGetStyle(w, "page bgc", 0), MUSYM);
    EXPECT_EQ(KelGetStyle(w, "border", 1), text("2"));
    // The shortening does not cover all names that begin with page: style does have a border, yet
    // page border stays unknown.
    EXPECT_EQ(KelGetStyle(w, "page border", 1), MUSYM);
    // A frame without a style class still answers through its superclass.
    EXPECT_EQ(KelGetStyle(frame("style"), "bgc", 1), text("#ff0000"));
    EXPECT_EQ(KelGetStyle(frame("style_base"), "missing", 1), MUSYM);
    // KelGetAttr does not follow the styleclass link, so it finds nothing where KelGetStyle did.
    EXPECT_EQ(KelGetAttr(w, "page bgc"), MUSYM);
}

// A frame reader answers as KelGetAttr and KelGetStyle do: for a plain frame, one with links,
// one larger than it sums up, and after the frame gains a slot or a superclass.
TEST_F(SlotLookup, AFrameReaderAnswersAsTheLookupsDo) {
    slot("fr_base", "bgc", text("#00ff00"));
    slot("fr_style", "fgc", text("#0000ff"));
    slot("fr_plain", "col", text("1"));
    slot("fr_plain", "row", text("2"));
    slot("fr_linked", "superclass", frame("fr_base"));
    slot("fr_linked", "styleclass", frame("fr_style"));
    for (int i = 0; i < 40; ++i)
        slot("fr_large", ("s" + std::to_string(i)).c_str(), text("x"));
    // Besides slots that exist, this asks for a prefix of one (co for col), the empty name, slots
    // far into the large frame and the link slot itself.
    const char *names[] = {"col", "row", "bgc", "fgc", "width",
                           "s7",  "s39", "co",  "",    "superclass"};
    for (const char *f : {"fr_plain", "fr_linked", "fr_large", "fr_none"}) {
        // One reader serves all the names, so an answer kept from one question must not leak into
        // the next.
        FrameReader reader(frame(f));
        for (const char *name : names) {
            EXPECT_EQ(reader.attr(name), KelGetAttr(frame(f), name)) << f << " " << name;
            EXPECT_EQ(reader.style(name, 1), KelGetStyle(frame(f), name, 1)) << f << " " << name;
            EXPECT_EQ(reader.style(name, 0), KelGetStyle(frame(f), name, 0)) << f << " " << name;
        }
    }
    FrameReader reader(frame("fr_plain"));
    // Asked once before the slot exists, so that a remembered miss would show as a stale answer
    // after the slot is added.
    EXPECT_EQ(reader.attr("width"), MUSYM);
    slot("fr_plain", "width", text("3"));
    EXPECT_EQ(reader.attr("width"), text("3"));
    EXPECT_EQ(reader.style("bgc", 1), MUSYM);
    // Adding a link also has to reach the living reader: bgc was unknown a line earlier and now
    // comes from fr_base.
    slot("fr_plain", "superclass", frame("fr_base"));
    EXPECT_EQ(reader.style("bgc", 1), text("#00ff00"));
    EXPECT_EQ(reader.attr(nullptr), KelGetAttr(frame("fr_plain"), nullptr));
}

TEST_F(SlotLookup, DemonsAttachOnlyWhenTheNameIsAFunction) {
    define_native_function("watcher", seven_demon);
    Symbol *f = frame("watched");
    EXPECT_EQ(attach_demon(f, "watcher", "rhs"), 1);
    EXPECT_EQ(f->rhs_demon, lookup_symbol("watcher"));
    EXPECT_TRUE(f->flags & FLAG_RHS_DEMON);
    EXPECT_EQ(attach_demon(f, "watcher", "lhs"), 1);
    EXPECT_TRUE(f->flags & FLAG_LHS_DEMON);
    EXPECT_EQ(attach_demon(f, "no_such_function", "lhs"), 0);
    // watched exists but is a frame, not a function, so it is refused with 0 like a name that does
    // not exist.
    EXPECT_EQ(attach_demon(f, "watched", "lhs"), 0);
    EXPECT_EQ(detach_demon(f, "rhs"), 1);
    EXPECT_EQ(f->rhs_demon, nil_symbol());
    EXPECT_FALSE(f->flags & FLAG_RHS_DEMON);
    // The two sides are independent: neither the refused attachments nor detaching the right-hand
    // demon clears the left-hand one.
    EXPECT_TRUE(f->flags & FLAG_LHS_DEMON);
}

TEST_F(SlotLookup, LoadFrameCountsReferredFramesButNotTheSuperclass) {
    slot("lf_x", "inner", frame("lf_z"));
    // Closes a ring back to the root, which must neither be counted again nor keep the walk going.
    slot("lf_z", "back", frame("lf_root"));
    slot("lf_y", "size", text("1"));
    slot("lf_root", "color", frame("lf_x"));
    slot("lf_root", "superclass", frame("lf_y"));
    Symbol *n = bi_load_frame(frame("lf_root"));
    ASSERT_EQ(n->type, TYPE_INT);
    // The two are lf_x, reached through color, and lf_z, reached through inner. lf_y is only a
    // superclass and is left out.
    EXPECT_EQ(n->value.integer, 2);
    release_value(n);
    // A frame without slots answers NOSYM, not an integer 0, so callers must check the type before
    // reading a count.
    EXPECT_EQ(bi_load_frame(frame("lf_empty")), NOSYM);
    ASSERT_EQ(RunScriptText("lf_count = load_frame(lf_root)", 0), 1);
    EXPECT_EQ(lookup_symbol("lf_count")->value.integer, 2);
}

TEST_F(SlotLookup, ReferencePathLosesOneTrailingSeparator) {
    Symbol *path = new_char_value(nullptr, "/srv/site/");
    EXPECT_EQ(bi_set_reference_path(path), YESSYM);
    EXPECT_STREQ(get_reference_path(), "/srv/site");
    release_value(path);
    path = new_char_value(nullptr, "C:\\pages\\");
    bi_set_reference_path(path);
    EXPECT_STREQ(get_reference_path(), "C:\\pages");
    release_value(path);
    // A value that is not a string is refused with unknown, and the path set before stays in
    // force.
    Symbol *number = new_int_value(nullptr, 3);
    EXPECT_EQ(bi_set_reference_path(number), MUSYM);
    // The symbol that gave this path has been released by now, so the engine must hold its own
    // copy of the text.
    EXPECT_STREQ(get_reference_path(), "C:\\pages");
    release_value(number);
}

} // namespace
