/*
 * Checks the theme colours and the menus that are painted with them. The colour tests recompute
 * the gradient's start from the system colours and turn colours into text and back. The menu tests
 * query items by position, then read single pixels from grabbed pictures of a pop-up and a bar and
 * compare them with the same theme colours.
 */
#include "app/windows/color_text.h"
#include "app/windows/mero_menu.h"

#include "platform/gui/menu_colors.h"
#include "platform/gui/system_tables.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Rounds half up by adding 0.5 before the floor: 212 at 14 percent is 29.68 and gives 30.
int share(int component, int percent) {
    return int(std::floor(component * percent / 100.0 + 0.5));
}

// Qt and ColorRef order the colour bytes differently, so the pixel is taken apart and rebuilt with
// RGB before it is compared.
ColorRef pixel_color(const QImage &image, int x, int y) {
    QRgb rgb = image.pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

TEST(ThemeColors, TheStartBlendsTheLightWindowColourWithTheMenuColour) {
    ColorRef light = menu_light_color(GetSysColor(COLOR_WINDOW), 10);
    ColorRef menu = menu_color();
    auto blend = [](int l, int m) { return (share(l, 86) + share(m, 14)) & 0xFF; };
    EXPECT_EQ(ThemeGradientStartColor(), RGB(blend(GetRValue(light), GetRValue(menu)),
                                             blend(GetGValue(light), GetGValue(menu)),
                                             blend(GetBValue(light), GetBValue(menu))));
    // Each share rounded: 219.3 and 29.68 make 249, where cut shares would make 248.
    EXPECT_STREQ(GetThemeGradientStart(), "#f9f8f7");
    EXPECT_EQ(ThemeGradientEndColor(), menu_bar_color());
    // Each component moves a tenth of the way to white.
    EXPECT_EQ(menu_light_color(RGB(0, 100, 255), 10), RGB(25, 115, 255));
}

TEST(ThemeColors, TextsShareOneBufferAndReadBackUnchanged) {
    EXPECT_STREQ(FormatThemeColor(RGB(5, 0x1a, 0xff)), "#051aff");
    EXPECT_EQ(ColorFromText(FormatThemeColor(RGB(5, 0, 9))), RGB(5, 0, 9));
    const char *start = GetThemeGradientStart();
    // A copy is needed, because the next call writes its text over the shared buffer.
    std::string kept = start;
    const char *end = GetThemeGradientEnd();
    EXPECT_EQ(start, end) << "one buffer";
    EXPECT_STREQ(start, FormatThemeColor(ThemeGradientEndColor())) << "the end overwrote it";
    EXPECT_EQ(ColorFromText(kept.c_str()), ThemeGradientStartColor());
    EXPECT_EQ(ColorFromText("SHADESTART"), ThemeGradientStartColor());
    EXPECT_EQ(ColorFromText("SHADEENDUP"), ThemeGradientEndColor());
}

TEST(MeroMenus, ItemQueriesByPosition) {
    CMeroMenu bar(nullptr, Menu::Kind::bar);
    EXPECT_EQ(bar.m_owner, nullptr);
    auto popup = std::make_unique<CMeroMenu>(nullptr, Menu::Kind::popup);
    popup->append_item(1600, "&Open", {}, MF_OWNERDRAW);
    popup->append_separator();
    popup->append_item(1601, "Plain");
    // The bar takes ownership; file is a plain pointer to a menu that lives as long as bar holds
    // it.
    Menu *file = bar.append_popup(std::move(popup), "&File", {}, MF_OWNERDRAW);
    bar.append_item(1602, "&Help", {}, MF_OWNERDRAW);
    EXPECT_EQ(bar.GetSubMenuHandle(0), file);
    // An item without a sub-menu and a position past the end both give null.
    EXPECT_EQ(bar.GetSubMenuHandle(1), nullptr);
    EXPECT_EQ(bar.GetSubMenuHandle(9), nullptr);
    auto *items = static_cast<CMeroMenu *>(file);
    ASSERT_NE(items->GetOwnerDrawItemData(0), nullptr);
    EXPECT_EQ(items->GetOwnerDrawItemData(0)->text(), "&Open");
    EXPECT_EQ(items->GetOwnerDrawItemData(1), nullptr) << "a separator";
    EXPECT_EQ(items->GetOwnerDrawItemData(2), nullptr) << "not owner-drawn";
    EXPECT_EQ(items->GetOwnerDrawItemData(3), nullptr);
    EXPECT_NE(bar.GetOwnerDrawItemData(0), nullptr) << "an owner-drawn pop-up";
}

// The pop-up's items stand on the start colour, the gutter behind their images runs into the
// end colour, and the bar is the end colour.
TEST(MeroMenus, MenusPaintInTheThemeColours) {
    CMeroMenu popup(nullptr, Menu::Kind::popup);
    popup.append_item(1600, "Open\tctrl+o", {}, MF_OWNERDRAW);
    popup.append_item(1601, "Save", {}, MF_OWNERDRAW);
    popup.popup()->popup(QPoint(10, 10));
    QImage items = popup.popup()->grab().toImage();
    popup.popup()->hide();
    // The samples below lie near both edges; in a narrow picture they could fall into the wrong
    // area.
    ASSERT_GT(items.width(), 40);
    int middle = items.height() / 2;
    EXPECT_EQ(pixel_color(items, items.width() - 4, middle), ThemeGradientStartColor());
    int gutter_end = int(items.width() * 0.11);
    ColorRef shaded = pixel_color(items, gutter_end - 1, middle);
    // The gutter takes about 11 percent of the width, and its last pixel may be just short of the
    // end colour, so red may differ by up to 7.
    EXPECT_LT(std::abs(GetRValue(shaded) - GetRValue(ThemeGradientEndColor())), 8);
    CMeroMenu bar(nullptr, Menu::Kind::bar);
    bar.append_item(1602, "Help");
    bar.bar()->resize(200, 24);
    QImage strip = bar.bar()->grab().toImage();
    // Sampled close to the right end, clear of the item's text.
    EXPECT_EQ(pixel_color(strip, strip.width() - 3, strip.height() / 2), ThemeGradientEndColor());
}

} // namespace
