/*
 * Checks the shared font cache, which turns a text such as "Arial#12#Bold#1#0#0" and an angle into
 * a realised font, and the measuring functions built on it. Entries form a linked list starting at
 * FontCacheHead, so counting them shows whether a call made a new font or found an old one. The
 * fixture clears the cache before and after each test, which keeps those counts independent of
 * test order.
 */
#include "app/windows/font_cache.h"

#include "platform/gui/draw_text.h"

#include <QFontInfo>

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

namespace {

class FontCache : public ::testing::Test {
protected:
    void SetUp() override { ClearFontCache(); }
    void TearDown() override { ClearFontCache(); }

    static int entries() {
        int n = 0;
        for (FontCacheEntry *e = FontCacheHead(); e; e = e->next)
            ++n;
        return n;
    }
};

// Leaves out angle and underline, and compares the face name with regard to case.
bool same_description(const LogFont &a, const LogFont &b) {
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfWeight == b.lfWeight &&
           a.lfItalic == b.lfItalic && std::strcmp(a.lfFaceName, b.lfFaceName) == 0;
}

TEST_F(FontCache, SpecGivesFaceSizeWeightAndFlags) {
    FontCacheEntry *entry = FindFontEntry(nullptr, "Arial#12#Bold#1#0#0", 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->logfont.lfWeight, FW_BOLD);
    EXPECT_EQ(entry->logfont.lfItalic, 1);
    EXPECT_EQ(entry->logfont.lfUnderline, 0);
    EXPECT_STREQ(entry->logfont.lfFaceName, "Arial");
    // 12 points are 12 * 96 / 72 = 16 pixels. The entry's logfont then holds measured values,
    // unlike the result of ParseFontSpec, which keeps the 12.
    EXPECT_EQ(entry->font.qfont.pixelSize(), 16) << "12 points at 96 dots per inch";
    EXPECT_TRUE(QFontInfo(entry->font.qfont).italic());
    EXPECT_GT(entry->logfont.lfHeight, 16) << "the realised cell height";
    EXPECT_GT(entry->logfont.lfWidth, 0) << "the average character width";

    LogFont parsed;
    ASSERT_EQ(ParseFontSpec("Arial#12#Bold#1#0#0", &parsed), 1);
    EXPECT_EQ(parsed.lfHeight, 12) << "the size as written";
    EXPECT_EQ(parsed.lfWeight, FW_BOLD);
}

TEST_F(FontCache, WeightIsAPrefixOfNormalOrBoldAsWritten) {
    LogFont font;
    ASSERT_EQ(ParseFontSpec("Arial#12#Bo#0#0#0", &font), 1);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    // An empty weight is a prefix of "Normal" and so counts as normal.
    ASSERT_EQ(ParseFontSpec("Arial#12##0#0#0", &font), 1);
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    for (const char *unread : std::initializer_list<const char *>{
             "Arial#12#bold#1#0#0", "Arial#12", "Arial#12#Bold", "Arial", nullptr})
        EXPECT_EQ(ParseFontSpec(unread, &font), 0) << (unread ? unread : "null");

    // A text the parser refuses still gives an entry, made from the stock system font, so the
    // caller gets a usable font and not null.
    FontCacheEntry *entry = FindFontEntry(nullptr, "Arial#12#bold#1#0#0", 0);
    LogFont stock = stock_system_logfont();
    EXPECT_STREQ(entry->logfont.lfFaceName, stock.lfFaceName) << "the stock system font";
    EXPECT_EQ(entry->logfont.lfWeight, stock.lfWeight);
}

TEST_F(FontCache, KeyIsTheTextAsWrittenAndTheAngle) {
    FontCacheEntry *lower = FindFontEntry(nullptr, "system", 0);
    FontCacheEntry *upper = FindFontEntry(nullptr, "SYSTEM", 0);
    FontCacheEntry *spec = FindFontEntry(nullptr, GetDefaultFontSpec(), 0);
    // Three different texts make three entries even though all of them describe the same font.
    EXPECT_EQ(entries(), 3);
    EXPECT_TRUE(same_description(lower->logfont, upper->logfont));
    EXPECT_TRUE(same_description(lower->logfont, spec->logfont));
    EXPECT_STREQ(GetDefaultFontSpec(), "Times New Roman#10#Normal#0#0#");
    EXPECT_EQ(FindFontEntry(nullptr, "system", 0), lower);

    FontCacheEntry *turned = FindFontEntry(nullptr, "Arial#10#Normal#0#0#0", 90);
    FontCacheEntry *flat = FindFontEntry(nullptr, "Arial#10#Normal#0#0#0", 0);
    EXPECT_NE(turned, flat);
    // The angle is given in degrees and stored in tenths of a degree, so 90 becomes 900.
    EXPECT_EQ(turned->logfont.lfEscapement, 900);
    EXPECT_EQ(turned->font.escapement, 900);
    // Angle -1 accepts any angle. Both entries match, and the one made first, at 90, is returned.
    EXPECT_EQ(FindFontEntry(nullptr, "Arial#10#Normal#0#0#0", -1), turned) << "first made";
    // Three entries from before plus the turned and the flat one; the lookup with -1 added none.
    EXPECT_EQ(entries(), 5);
    EXPECT_EQ(FontSpecOfHandle(&flat->font), flat->spec);
    EXPECT_EQ(FontSpecOfHandle(nullptr), nullptr);
}

// The font found last is answered again without the hash, but only for its own spec and
// angle, and not once the cache is cleared.
TEST_F(FontCache, AFontAskedForAgainIsTheCachesOwnAnswer) {
    const char *spec = "Arial#11#Normal#0#0#0";
    // Makes this the font found last, then clears the cache. If the shortcut outlived the
    // clearing, the next call would return an entry that is no longer in the list.
    FindFontEntry(nullptr, spec, 0);
    ClearFontCache();
    FontCacheEntry *again = FindFontEntry(nullptr, spec, 0);
    ASSERT_EQ(entries(), 1);
    EXPECT_EQ(again, FontCacheHead());
    // Same text but another angle, so the remembered entry must not be used. The lookups that
    // follow switch between the two angles and still leave two entries.
    EXPECT_EQ(FindFontEntry(nullptr, spec, 30)->angle, 30);
    EXPECT_EQ(FindFontEntry(nullptr, spec, 30), FindFontEntry(nullptr, spec, 30));
    EXPECT_EQ(FindFontEntry(nullptr, spec, 0), again);
    EXPECT_EQ(entries(), 2);
}

TEST_F(FontCache, AnyAngleMakesAnEntryAtZeroAndNullSpecsGiveNothing) {
    // Measuring asks for any angle; with an empty cache it makes the entry at angle 0.
    EXPECT_GT(GetFontWidth(nullptr, "Arial#9#Normal#0#0#0"), 0);
    ASSERT_EQ(entries(), 1);
    EXPECT_EQ(FontCacheHead()->angle, 0);
    EXPECT_EQ(GetFontWidth(nullptr, nullptr), 0);
    EXPECT_EQ(GetFontHeight(nullptr, nullptr), 0);
    EXPECT_EQ(GetCachedFont(nullptr, nullptr, 0), nullptr);
    int width = 0, height = 0;
    GetSystemFontSize(nullptr, &width, &height);
    EXPECT_EQ(width, GetFontWidth(nullptr, GetDefaultFontSpec()));
    EXPECT_EQ(height, GetFontHeight(nullptr, GetDefaultFontSpec()));
}

TEST_F(FontCache, TextSizeOfLinesAndWrappedText) {
    const char *spec = "Arial#10#Normal#0#0#0";
    int width = 5, height = 5;
    // Null text sets both sizes to 0, while a null spec, tried next, leaves them as they were.
    KelGetTextSize(nullptr, spec, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);

    width = height = 7;
    KelGetTextSize("unchanged", nullptr, &width, &height);
    EXPECT_EQ(width, 7);

    const char *text = "A sentence long enough to wrap over several lines of two hundred pixels";
    // A width of 0 on entry asks for no wrapping, so the sentence is measured as one line.
    int line_width = 0, line_height = 0;
    KelGetTextSize(text, spec, &line_width, &line_height);
    EXPECT_GT(line_width, 200);
    EXPECT_EQ(line_height, FindFontEntry(nullptr, spec, -1)->logfont.lfHeight);

    // Here the values passed in matter: the width of 200 is the limit to wrap at, and both are
    // replaced by the measured size.
    int wrapped_width = 200, wrapped_height = 1;
    KelGetTextSize(text, spec, &wrapped_width, &wrapped_height);
    EXPECT_LE(wrapped_width, 201);
    EXPECT_GT(wrapped_width, 100);
    // The height is whole lines plus one: three lines of 16 would give 49, and 49 - 1 divides
    // evenly by 16.
    EXPECT_GE(wrapped_height, 2 * line_height + 1);
    EXPECT_EQ((wrapped_height - 1) % line_height, 0) << "whole lines";
}

} // namespace
