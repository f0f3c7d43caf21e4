#include "util/file_string.h"
#include "util/mero_exception.h"
#include "util/std_string.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(MeroException, CarriesItsTextByValue) {
    try {
        throw mero::MeroException("cannot drag this item");
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "cannot drag this item");
    }
    EXPECT_STREQ(mero::MeroException(nullptr).what(), "");
}

TEST(FileString, ComparesWithoutCase) {
    EXPECT_EQ(mero::FileString("/Photos/A.JPG"), mero::FileString("/photos/a.jpg"));
    EXPECT_LT(mero::FileString("abc"), mero::FileString("ABD"));
    EXPECT_LT(mero::FileString("ab"), mero::FileString("ABC"));
    EXPECT_FALSE(mero::FileString("a") == mero::FileString("b"));
}

TEST(FileString, FindTakeReplaceErase) {
    mero::FileString s("/home/user/pic.png");
    EXPECT_EQ(s.Find('/'), 0u);
    EXPECT_EQ(s.Find('/', 1), 5u);
    EXPECT_EQ(s.Find('#'), mero::FileString::npos);
    EXPECT_EQ(s.Find('/', 100), mero::FileString::npos);
    EXPECT_STREQ(s.Mid(6, 4).c_str(), "user");
    EXPECT_STREQ(s.Mid(11).c_str(), "pic.png");
    EXPECT_STREQ(s.Mid(99).c_str(), "");
    s.Replace(6, 4, "other");
    EXPECT_STREQ(s.c_str(), "/home/other/pic.png");
    s.Replace(999, 1, "x"); // past the end: unchanged
    s.Erase(0, 5);
    EXPECT_STREQ(s.c_str(), "/other/pic.png");
    s.Erase(100);
    EXPECT_EQ(s.Length(), std::strlen("/other/pic.png"));
}

TEST(StdString, HoldsAText) {
    mero::StdString s;
    EXPECT_TRUE(s.IsEmpty());
    s.Set("Desktop");
    EXPECT_STREQ(s.c_str(), "Desktop");
    EXPECT_EQ(s.Length(), 7u);
    s.Set(nullptr);
    EXPECT_TRUE(s.IsEmpty());
}
