#include "app/language_choice.h"

#include "platform/gui/resource_packs.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(Language, EachPrimaryLanguageHasItsPackAndTheRestEnglish) {
    struct Case {
        int language;
        const char *folder;
    } cases[] = {{4, "zh"},  {7, "de"}, {10, "es"}, {12, "fr"}, {16, "it"},   {17, "ja"},
                 {18, "ko"}, {9, "en"}, {3, "en"},  {0, "en"},  {0x3FF, "en"}};
    for (const Case &c : cases)
        EXPECT_EQ(resource_language_for(c.language), c.folder) << c.language;
}

TEST(Language, AMissingLanguageFallsBackToEnglishAndNoTextsAtAllToNothing) {
    // The test pack holds German and English texts; the other holds German only.
    EXPECT_EQ(choose_resource_language("apptestpack", 7), "de");
    EXPECT_EQ(choose_resource_language("apptestpack", 17), "en");
    EXPECT_EQ(choose_resource_language("apptestpack", 3), "en");
    EXPECT_EQ(choose_resource_language("apptestgerman", 7), "de");
    EXPECT_EQ(choose_resource_language("apptestgerman", 9), std::nullopt);
    EXPECT_EQ(choose_resource_language("nosuchpack", 9), std::nullopt);
    // The program's own interface pack is there in English only: a German or Japanese system
    // gets it in English.
    EXPECT_EQ(choose_resource_language(LANGUAGE_MODULE, 7), "en");
    EXPECT_EQ(choose_resource_language(LANGUAGE_MODULE, 17), "en");
}

TEST(Language, TheLocaleChoosesTheInterfaceLanguage) {
    struct Case {
        const char *locale;
        int language;
    } cases[] = {{"de_DE", 7}, {"ja_JP", 17}, {"fr_FR", 12}, {"zh_CN", 4},
                 {"en_GB", 9}, {"pt_BR", 9},  {"C", 9}};
    for (const Case &c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(user_interface_language(), c.language) << c.locale;
    }
    QLocale::setDefault(QLocale::system());
}

} // namespace
