// Looking up pages and objects, and measuring text.
#include "htmlgen/measures.h"
#include "htmlgen/page_lookup.h"
#include "htmlgen/tests/htmlgen_fixture.h"

#include "engine/symbol_types.h"
#include "records/gpk_records.h"

namespace {

using PageLookupTest = HtmlgenTest;

// Numbers are looked up through the window's page slots and titles by their stored value; a miss
// gives a null pointer or page 0.
TEST_F(PageLookupTest, PagesAreFoundByNumberAndTitle) {
    SiteBuilder site("lookup_pages", 3);
    site.set_page(1, "title", SiteBuilder::chars("Home"));
    // Page 2 has the same title as page 3 but as another kind of value, so an answer of 2 would
    // mean the kind was ignored.
    site.set_page(2, "title", SiteBuilder::text("About"));
    site.set_page(3, "title", SiteBuilder::chars("About"));
    ASSERT_EQ(start(site), 0u);
    EXPECT_EQ(GetPageObject(site.window_object(), 2), site.page(2));
    EXPECT_EQ(GetPageObject(site.window_object(), 4), nullptr);
    EXPECT_EQ(GetPageObject(nullptr, 1), nullptr);
    EXPECT_EQ(FindPageByTitle("Home"), 1);
    EXPECT_EQ(FindPageByTitle("About"), 3) << "only char values count";
    EXPECT_EQ(FindPageByTitle("home"), 0) << "the comparison is exact";
    // Emptying the slot hides the page even though the page object still exists.
    site.set_window("page002", NOSYM);
    EXPECT_EQ(GetPageObject(site.window_object(), 2), nullptr);
}

TEST_F(PageLookupTest, GroupsAndTheElementChain) {
    SiteBuilder site("lookup_chain");
    GpkObject *a = site.add_box(0, 0, 10, 10);
    GpkObject *b = site.add_box(20, 0, 30, 10);
    GpkObject *c = site.add_box(40, 0, 50, 10);
    ASSERT_TRUE(a && b && c);
    GpkMember member_b{b, nullptr};
    // Both groups share one member node, and the removed one comes first, so a search that ignored
    // the state would return it.
    GpkGroup removed, live;
    removed.state = OBJECT_REMOVED;
    removed.members = &member_b;
    live.members = &member_b;
    removed.next = &live;
    GpkList *list = site.window()->gpkList;
    list->groups = &removed;
    EXPECT_EQ(FindGroupContaining(site.window(), b, nullptr), &live);
    // The third argument is the group to continue after; nothing follows the live one.
    EXPECT_EQ(FindGroupContaining(site.window(), b, &live), nullptr);
    EXPECT_EQ(FindGroupContaining(site.window(), a, nullptr), nullptr);
    // The groups are locals of this test, so the list must let go of them.
    list->groups = nullptr;

    list->selection = a;
    a->sel_next = b;
    b->sel_next = c;
    // Taken out in the order middle, head, last, so both the neighbour's link and the list's head
    // have to be mended. The final call meets an empty chain and must do nothing.
    UnlinkChainedObject(site.window(), b);
    EXPECT_EQ(a->sel_next, c);
    EXPECT_EQ(b->sel_next, nullptr);
    UnlinkChainedObject(site.window(), a);
    EXPECT_EQ(list->selection, c);
    UnlinkChainedObject(site.window(), c);
    EXPECT_EQ(list->selection, nullptr);
    UnlinkChainedObject(site.window(), c);
}

TEST_F(PageLookupTest, TextIsMeasuredInItsFontOrGetsTheFallbackSize) {
    int width = 0, height = 0;
    MeasureText("A line of text", "Arial#12", &width, &height);
    EXPECT_GT(width, 20);
    EXPECT_GT(height, 5);
    int wider = 0;
    MeasureText("A line of text, longer", "Arial#12", &wider, &height);
    EXPECT_GT(wider, width);
    // Null text gives the fixed fallback of 6 by 8, overwriting the sizes measured before.
    MeasureText(nullptr, "Arial#12", &width, &height);
    EXPECT_EQ(width, 6);
    EXPECT_EQ(height, 8);
}

} // namespace
