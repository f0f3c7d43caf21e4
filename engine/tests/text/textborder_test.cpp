/*
 * Checks that text conversion returns its argument untouched, and that the character readers
 * handle pushed-back characters, Ctrl-Z and two-byte EUC characters.
 */
#include "japan.h"
#include "textborder.h"

#include <cstdio>
#include <gtest/gtest.h>

TEST(TextBorder, KelOutHandsBackTheSamePointer) {
    const char text[] = "page";
    // Both arguments decay to char pointers, so addresses are compared and not contents.
    EXPECT_EQ(KelOUT(text), text);
    EXPECT_EQ(convert_input_text(text), text);
}

TEST(TextBorder, FileCharactersStopAtCtrlZAndComeBackAfterUnget) {
    std::FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    // The literal is split because the hex escape would otherwise swallow the following `cd`.
    std::fputs("ab\x1A"
               "cd",
               f);
    std::rewind(f);
    EXPECT_EQ(get_file_char(f), 'a');
    EXPECT_EQ(get_file_char(f), 'b');
    // Pushed back last, read first: y then x comes out as x, y.
    unget_file_char('y');
    unget_file_char('x');
    EXPECT_EQ(get_file_char(f), 'x');
    EXPECT_EQ(get_file_char(f), 'y');
    EXPECT_EQ(get_file_char(f), -1);
    std::fclose(f);
}

TEST(TextBorder, EucCharactersAreReadWhole) {
    std::FILE *f = std::tmpfile();
    std::fputs("\xB0\xA1"
               "a\xB0"
               "b",
               f);
    std::rewind(f);
    char out[4];
    EXPECT_EQ(euc_read_char(f, out), 2);
    EXPECT_STREQ(out, "\xB0\xA1");
    EXPECT_EQ(euc_read_char(f, out), 1);
    EXPECT_EQ(euc_read_char(f, out), 1) << "a lead byte without its second byte comes alone";
    EXPECT_STREQ(out, "\xB0");
    // The `b` that failed to complete the pair was not consumed.
    EXPECT_EQ(euc_read_char(f, out), 1);
    EXPECT_STREQ(out, "b");
    EXPECT_EQ(euc_read_char(f, out), 0);
    std::fclose(f);
}
