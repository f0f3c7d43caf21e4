// The media-factory library missing from the program's folder: this test program runs from a
// folder of its own, where no library lies beside it.
#include "browser/tags/windows_media_properties.h"

#include <gtest/gtest.h>

#include <string>

TEST(MissingMediaFactory, BothFactoriesAnswerMinusOneAndNoRowsAreMade) {
    EXPECT_FALSE(LoadWindowsMediaPropertiesLibrary());
    KlenviMetadataEditor *editor = nullptr;
    KlenviReader *reader = nullptr;
    EXPECT_EQ(CreateMetadataEditor(&editor), -1);
    EXPECT_EQ(CreateMediaReader(nullptr, 0, &reader), -1);
    EXPECT_EQ(editor, nullptr);
    EXPECT_EQ(reader, nullptr);
    std::string text = "unchanged";
    EXPECT_EQ(WindowsMediaProperties().GetProperties("/any/file.wma", text), -1);
    EXPECT_EQ(text, "unchanged");
    FreeWindowsMediaPropertiesLibrary(); // nothing loaded: nothing to free
}
