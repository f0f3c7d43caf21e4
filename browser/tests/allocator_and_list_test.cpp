// The pooled record allocator, the thumbnail list controller and the in-place name editor.
#include "browser/items/record_block_allocator.h"
#include "browser/views/edit_name.h"
#include "browser/views/thumbnail_list_controller.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <map>

TEST(BrowserRecordAllocator, BlockSizesAlignmentAndMerging) {
    RecordBlockAllocator allocator;
    EXPECT_EQ(allocator.Free(nullptr), 0u);
    for (std::size_t n : {0u, 1u, 32u}) {
        void *p = allocator.Allocate(n);
        ASSERT_TRUE(p);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 8, 0u);
        EXPECT_EQ(allocator.Free(p), 40u) << n;
    }
    void *odd = allocator.Allocate(33);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(odd) % 8, 0u);
    EXPECT_EQ(allocator.Free(odd), 48u);

    // Neighbours freed in either order become one block: the next request of both their sizes
    // takes the very same place.
    for (bool forwards : {true, false}) {
        char *a = static_cast<char *>(allocator.Allocate(100));
        char *b = static_cast<char *>(allocator.Allocate(100));
        ASSERT_EQ(a - b, 112); // split from the end of the free block, one after the other
        allocator.Free(forwards ? a : b);
        allocator.Free(forwards ? b : a);
        char *both = static_cast<char *>(allocator.Allocate(216));
        EXPECT_EQ(both, b);
        allocator.Free(both);
    }
}

TEST(BrowserRecordAllocator, LargeRequestsGetChunksOfTheirOwn) {
    RecordBlockAllocator allocator;
    void *fits = allocator.Allocate(65536 - 48);
    ASSERT_TRUE(fits);
    EXPECT_EQ(allocator.Free(fits), 65536u - 40); // the chunk but its marker
    void *big = allocator.Allocate(65536 - 40);
    ASSERT_TRUE(big);
    EXPECT_EQ(allocator.Free(big), 65504u); // from the front of a chunk of 131072
    void *zeroed = allocator.AllocateZeroed(100, 10);
    ASSERT_TRUE(zeroed);
    EXPECT_EQ(std::memcmp(zeroed, std::string(1000, '\0').data(), 1000), 0);
    EXPECT_EQ(allocator.AllocateZeroed(std::size_t(1) << 40, 1 << 20), nullptr);
}

namespace {

// Document items are numbered by key; folders are drawn with shell icons.
struct FakeDocument : ThumbnailListDocument {
    struct Item {
        std::string name;
        bool shell_icon;
    };
    std::vector<Item> items;
    std::map<std::uint32_t, std::uint32_t> states;
    CVTImage *GetItem(std::uint32_t key) const override {
        return key < items.size() ? reinterpret_cast<CVTImage *>(const_cast<Item *>(&items[key]))
                                  : nullptr;
    }
    bool IsSystemImage(const CVTImage *item) const override {
        return reinterpret_cast<const Item *>(item)->shell_icon;
    }
    const std::string &ItemFileName(const CVTImage *item) const override {
        return reinterpret_cast<const Item *>(item)->name;
    }
    std::uint32_t GetItemState(std::uint32_t key) const override {
        return key < items.size() ? states.count(key) ? states.at(key) : 0 : std::uint32_t(-2);
    }
    void SetItemState(std::uint32_t key, std::uint32_t value) override { states[key] = value; }
};

} // namespace

TEST(BrowserListController, CountsThumbnailsThroughEveryChange) {
    FakeDocument document;
    document.items = {
        {"a.jpg", false}, {"Sub", true}, {"b.png", false}, {"Other", true}, {"c.gif", false}};
    CThumbnailListController list(&document);
    list.SetSize(0, 500);
    for (std::uint32_t key = 0; key < 5; ++key)
        EXPECT_EQ(list.Add(key), int(key));
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.m_nThumbnailCount, 3);
    // Swapping a file and a folder the way the sort does keeps the count.
    list.SetAt(0, 1);
    list.SetAt(1, 0);
    EXPECT_EQ(list.m_nThumbnailCount, 3);
    list.Add(99); // a key the document does not hold
    EXPECT_EQ(list.GetAt(5), nullptr);
    EXPECT_EQ(list.m_nThumbnailCount, 3);
    int at = -1;
    EXPECT_TRUE(list.FindByName("b.png", at));
    EXPECT_EQ(at, 2);
    EXPECT_FALSE(list.FindByName("B.PNG", at)); // names compare exactly
    list.SetItemState(2, 7);
    EXPECT_EQ(list.GetItemState(2), 7u);
    EXPECT_EQ(list.GetItemState(5), std::uint32_t(-2));
    list.RemoveAt(1, 2); // a.jpg and b.png
    EXPECT_EQ(list.m_nThumbnailCount, 1);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount() + list.m_nThumbnailCount, 0);
}

TEST(BrowserEditName, EndsOnEnterEscapeAndFocusLossAndSignalsOnce) {
    QWidget view;
    view.resize(200, 100);
    struct KeyUps : QObject {
        int count = 0;
        bool eventFilter(QObject *, QEvent *e) override {
            if (e->type() == QEvent::KeyRelease) ++count;
            return false;
        }
    } key_ups;
    view.installEventFilter(&key_ups);
    QLineEdit elsewhere(&view);
    elsewhere.move(0, 60);
    CEditName edit(&view);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QSignalSpy ended(&edit, &CEditName::lostFocus);

    auto start = [&](const QString &name) {
        edit.SetName(name);
        edit.show();
        edit.selectAll();
        edit.setFocus();
        QCoreApplication::processEvents();
    };
    start("beach.jpg");
    QTest::keyClicks(&edit, "sea.jpg");
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_EQ(edit.text(), QString("beach.jpg")); // restored before the editor went
    EXPECT_FALSE(edit.isVisible());
    EXPECT_EQ(ended.count(), 1);

    start("beach.jpg");
    QTest::keyClicks(&edit, "sea.jpg");
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.text(), QString("sea.jpg"));
    EXPECT_EQ(ended.count(), 2);

    start("a");
    QTest::keyRelease(&edit, Qt::Key_Shift);
    QTest::keyRelease(&edit, Qt::Key_Control);
    QTest::keyRelease(&edit, Qt::Key_A);
    EXPECT_EQ(key_ups.count, 2);
    elsewhere.setFocus(); // a click elsewhere
    QCoreApplication::processEvents();
    EXPECT_EQ(ended.count(), 3);
    EXPECT_EQ(edit.text(), QString("a"));
}
