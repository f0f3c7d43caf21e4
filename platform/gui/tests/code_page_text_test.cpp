/*
 * Checks that conversions between byte strings and QString follow the code page set last: four
 * Japanese bytes make two characters and return unchanged, and one Western byte makes one.
 */
#include "platform/base/code_page.h"
#include "platform/gui/ansi_text.h"

#include <gtest/gtest.h>

namespace {

TEST(AnsiText, ToolkitStringsFollowTheProcessCodePage) {
    set_ansi_code_page(CP_JAPANESE);
    QString band = ansi_to_qstring("\x8F\xDA\x8D\xD7");
    EXPECT_EQ(band, QString::fromUtf8("詳細"));
    EXPECT_EQ(band.size(), 2);
    EXPECT_EQ(qstring_to_ansi(band), "\x8F\xDA\x8D\xD7");
    set_ansi_code_page(CP_WESTERN);
    EXPECT_EQ(ansi_to_qstring("\xC4"), QString(QChar(0x00C4)));
    EXPECT_EQ(qstring_to_ansi(QString(QChar(0x00C4))), "\xC4");
}

} // namespace
