#include "app/tests/windows/window_operations_fixture.h"

namespace {

TEST_F(WindowOperations, CaretGoesToLinesAndColumnsCountedFromOne) {
    QPlainTextEdit *view = make_text_window("first\nsecond\nthird");
    EXPECT_EQ(record->SetLine(2), 1);
    EXPECT_EQ(view->textCursor().position(), 6);
    EXPECT_EQ(record->SetCursor(3, 3), 1);
    EXPECT_EQ(view->textCursor().position(), 15);
    EXPECT_EQ(record->SetCursor(0, 0), 1) << "counts below 1 are taken as 1";
    EXPECT_EQ(view->textCursor().position(), 0);
    record->kind = WINDOW_CANVAS;
    EXPECT_EQ(record->SetLine(1), 0);
}

} // namespace
