/*
 * Checks the pools that hand out menu command ids and control ids: the lowest free id comes first,
 * a freed one is used again, and a full pool answers 0. The pools outlive a single test, so the
 * fixture resets them before and after each one; the exact numbers expected depend on that.
 */
#include "app/id_pools.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class IdPools : public ::testing::Test {
protected:
    void SetUp() override { ResetIdPools(); }
    void TearDown() override { ResetIdPools(); }
};

TEST_F(IdPools, MenuIdsStartAtTheirBaseAndReuseTheLowestFreeOne) {
    // A made-up address that is only stored and compared, never followed.
    auto *owner = reinterpret_cast<WindowMenu *>(0x1000);
    EXPECT_EQ(AllocMenuCommandId(owner, "open_file()", 3), 1552);
    EXPECT_EQ(AllocMenuCommandId(owner, "b", 0), 1553);
    EXPECT_EQ(AllocMenuCommandId(nullptr, nullptr, 1), 1554);
    EXPECT_STREQ(MenuCommandScript(1552), "open_file()");
    EXPECT_EQ(MenuCommandFlag(1552), 3);
    EXPECT_EQ(MenuCommandOwner(1552), owner);
    EXPECT_EQ(MenuCommandScript(1554), nullptr); // an item without text runs nothing
    EXPECT_EQ(MenuCommandFlag(1554), 1);

    FreeMenuCommandId(1553);
    EXPECT_EQ(MenuCommandScript(1553), nullptr);
    EXPECT_EQ(MenuCommandOwner(1553), nullptr);
    EXPECT_EQ(AllocMenuCommandId(owner, "again", 0), 1553);
    EXPECT_STREQ(MenuCommandScript(1553), "again");

    // 1551 lies just below the first menu id, 1555 has not been handed out, and the last two lie
    // above 5647. Freeing them must leave 1552 as it was.
    for (std::uint16_t outside : {1551, 1555, 5648, 5649}) {
        EXPECT_EQ(MenuCommandScript(outside), nullptr) << outside;
        EXPECT_EQ(MenuCommandFlag(outside), 0) << outside;
        EXPECT_EQ(MenuCommandOwner(outside), nullptr) << outside;
        FreeMenuCommandId(outside); // ignored
    }
    EXPECT_STREQ(MenuCommandScript(1552), "open_file()");
}

TEST_F(IdPools, FullPoolsAnswerZeroAndChangeNothing) {
    for (int i = 0; i < kMenuCommandSlots; ++i)
        ASSERT_EQ(AllocMenuCommandId(nullptr, "x", 0), kFirstMenuCommandId + i);
    EXPECT_EQ(AllocMenuCommandId(nullptr, "full", 0), 0);
    EXPECT_STREQ(MenuCommandScript(5647), "x");
    FreeMenuCommandId(2000);
    EXPECT_EQ(AllocMenuCommandId(nullptr, "y", 0), 2000);

    for (int i = 0; i < kControlSlots; ++i)
        ASSERT_EQ(AllocControlId(), kFirstControlId + i);
    EXPECT_EQ(AllocControlId(), 0);
    // Only 5650 becomes free, so one allocation succeeds and the next gives 0 again.
    FreeControlId(5650);
    FreeControlId(5648); // below the pool: ignored
    EXPECT_EQ(AllocControlId(), 5650);
    EXPECT_EQ(AllocControlId(), 0);
}

} // namespace
