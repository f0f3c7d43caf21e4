// The colour picker as a user meets it: typed colour texts, the palette by mouse and keys,
// where the popup opens, how it ends, and what it paints.
#include "colour_dialogs/colour_text.h"
#include "colour_dialogs/dlg_color.h"
#include "colour_dialogs/fld_color_palette.h"

#include "platform/gui/common_dialogs.h"
#include "platform/gui/system_tables.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

TEST(ColourText, OnlyThreeHexFieldsAfterAHashRead) {
    struct Case {
        const char *text;
        bool read;
        ColorRef colour;
    } cases[] = {
        {"#336699", true, make_color(0x33, 0x66, 0x99)},
        {"#12FFff", true, make_color(0x12, 0xff, 0xff)},
        {"#12", false, 0},
        {"#1234g6", false, 0},
        {"336699", false, 0},
        {"", false, 0},
    };
    for (const Case &c : cases) {
        // The start value is neither 0 nor a colour of the table, so the failing cases show that a
        // failed parse writes 0 instead of leaving the variable alone.
        ColorRef colour = 0x123456;
        EXPECT_EQ(ParseHexColor(c.text, &colour), c.read) << c.text;
        EXPECT_EQ(colour, c.colour) << c.text;
    }
    // 153, 102 and 51 are 0x99, 0x66 and 0x33, written with red first.
    EXPECT_EQ(FormatHexColor(make_color(153, 102, 51)), "#996633");
}

// Opens the picker and lets `drive` act on it once it runs; the picker's answer.
bool run_picker(std::string &text, const PickerAnchor &anchor,
                const std::function<void(DlgColor *)> &drive, QWidget *owner = nullptr) {
    // OpenColorPicker returns only when the picker has ended, so the action is queued beforehand
    // and runs inside the picker's own event loop. The action has to end the picker, or the call
    // below does not come back.
    QTimer::singleShot(0, [drive] {
        auto *picker = dynamic_cast<DlgColor *>(QApplication::activeModalWidget());
        if (!picker) {
            ADD_FAILURE() << "no picker runs";
            return;
        }
        drive(picker);
    });
    return OpenColorPicker(owner, text, anchor);
}

PickerAnchor anchor_at(int x, int y) {
    // The last two numbers are the right and bottom edges, the ones the popup is placed by; left
    // and top stay 0.
    return PickerAnchor{0, 0, x, y};
}

QLineEdit *text_of(DlgColor *picker) {
    // The child is found by its object name, which is its id written as a number.
    return picker->findChild<QLineEdit *>(QString::number(PICKER_TEXT_ID));
}

// The window has to be active and the field focused before keys are sent. A failed ASSERT leaves
// only this helper, not the action that called it.
void type_text(DlgColor *picker, const char *typed) {
    QLineEdit *edit = text_of(picker);
    picker->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    // With the old text selected, the first key replaces it instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
}

TEST(ColourPicker, TypedTextsBecomeTheColour) {
    // Missing digits count as f, so "12" becomes 12ffff and "#ABC" becomes abcfff. The prefixes
    // "0x" and "#" are both accepted, and a text that is no number gives black.
    struct Case {
        const char *typed;
        ColorRef colour;
    } cases[] = {
        {"12", make_color(0x12, 0xff, 0xff)},
        {"0x336699", make_color(0x33, 0x66, 0x99)},
        {"#ABC", make_color(0xab, 0xcf, 0xff)},
        {"zz", 0},
    };
    for (const Case &c : cases) {
        std::string text = "#ffffff";
        // No case expects the value 1, so it shows when the action did not get as far as reading
        // the colour.
        ColorRef typed_colour = 1;
        const bool chosen = run_picker(text, anchor_at(100, 100), [&](DlgColor *picker) {
            type_text(picker, c.typed);
            typed_colour = picker->CurrentColor();
            QTest::keyClick(text_of(picker), Qt::Key_Return);
        });
        EXPECT_EQ(typed_colour, c.colour) << c.typed;
        EXPECT_TRUE(chosen) << "Enter in the text accepts";
        // Eight characters hold the hash, six digits and the closing zero. The picker writes its
        // digits in lower case, "#12ffff" for the first case.
        char wanted[8];
        std::snprintf(wanted, sizeof wanted, "#%02x%02x%02x", GetRValue(c.colour),
                      GetGValue(c.colour), GetBValue(c.colour));
        EXPECT_EQ(text, wanted) << c.typed;
    }
    std::string text = "#ffffff";
    EXPECT_FALSE(run_picker(text, anchor_at(100, 100), [](DlgColor *picker) {
        type_text(picker, "12");
        QTest::keyClick(text_of(picker), Qt::Key_Escape);
    })) << "Escape in the text cancels";
    // The typed text had already changed the picker's colour, so this shows that the caller's text
    // is written only when the picker is accepted.
    EXPECT_EQ(text, "#ffffff");
}

TEST(ColourPicker, TheCloseCommandEndsWithNoColour) {
    std::string text = "#336699";
    // The button's command counts as an answer, namely no colour: the call returns true and
    // empties the text. A mouse click on the same area, tested further down, cancels instead.
    EXPECT_TRUE(run_picker(text, anchor_at(100, 100), [](DlgColor *picker) {
        picker->findChild<QPushButton *>(QString::number(PICKER_CLOSE_ID))->click();
    }));
    EXPECT_EQ(text, "");
}

TEST(ColourPalette, CellsColoursAndKeys) {
    FldColorPalette palette(nullptr);
    // Six columns of 20 leave 7 of the 127 pixels and 36 rows of 6 leave 37 of the 253, one more
    // than the columns and rows. The grid fills this size exactly, so the extra counts are 0.
    palette.resize(127, 253);
    palette.show();
    EXPECT_EQ(palette.CellWidth(), 20);
    EXPECT_EQ(palette.CellHeight(), 6);
    EXPECT_EQ(palette.ExtraColumns(), 0);
    EXPECT_EQ(palette.ExtraRows(), 0);
    // The cells step by 51 in each channel. 153, 102 and 51 are steps 3, 2 and 1, which gives row
    // 3 * 6 + 2 = 20 and column 1.
    palette.SelectColor(make_color(153, 102, 51));
    EXPECT_EQ(palette.SelectedRow(), 20);
    EXPECT_EQ(palette.SelectedColumn(), 1);
    EXPECT_EQ(FldColorPalette::ColorOfCell(20, 1), make_color(153, 102, 51));
    // A blue of 50 is one short of a step. Only an exact match selects a cell; the nearest one is
    // not taken, and both indices become -1.
    palette.SelectColor(make_color(153, 102, 50));
    EXPECT_EQ(palette.SelectedRow(), -1);
    EXPECT_EQ(palette.SelectedColumn(), -1);

    // A palette too small for the grid still has cells of a pixel.
    FldColorPalette tiny(nullptr);
    tiny.resize(5, 20);
    tiny.show();
    EXPECT_EQ(tiny.CellWidth(), 1);
    EXPECT_EQ(tiny.CellHeight(), 1);
    // Five pixels are too few for six columns, yet the extra count stays at 0 and does not turn
    // negative.
    EXPECT_EQ(tiny.ExtraColumns(), 0);
}

TEST(ColourPicker, KeysMoveThePaletteSelectionRound) {
    std::string text = "#0000ff";
    // Each step starts where the one before it ended, so the order matters. The selection wraps
    // within its row or column: Right from column 5 goes to column 0 of the same row, and Up from
    // row 0 goes to row 35.
    struct Step {
        Qt::Key key;
        int row, column;
    } steps[] = {
        {Qt::Key_End, 0, 5},   {Qt::Key_Right, 0, 0},  {Qt::Key_Left, 0, 5},
        {Qt::Key_Up, 35, 5},   {Qt::Key_Down, 0, 5},   {Qt::Key_PageDown, 35, 5},
        {Qt::Key_Home, 35, 0}, {Qt::Key_PageUp, 0, 0},
    };
    const bool chosen = run_picker(text, anchor_at(100, 100), [&](DlgColor *picker) {
        FldColorPalette *palette = picker->Palette();
        EXPECT_EQ(palette->SelectedRow(), 0);
        EXPECT_EQ(palette->SelectedColumn(), 5);
        // The start colour already sits in column 5, where End would change nothing, so the
        // selection is first moved to column 3.
        palette->SelectCell(0, 3);
        for (const Step &s : steps) {
            QTest::keyClick(picker, s.key);
            EXPECT_EQ(palette->SelectedRow(), s.row) << s.key;
            EXPECT_EQ(palette->SelectedColumn(), s.column) << s.key;
        }
        // The steps end at row 0, column 0. Down leads to row 1, one step of green, which is the
        // #003300 expected below.
        QTest::keyClick(picker, Qt::Key_Down);
        QTest::keyClick(picker, Qt::Key_Return);
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(text, "#003300");
    // Tab ends the picker too, but without accepting.
    EXPECT_FALSE(run_picker(text, anchor_at(100, 100),
                            [](DlgColor *picker) { QTest::keyClick(picker, Qt::Key_Tab); }));
}

TEST(ColourPicker, AReleaseOnThePressedCellAcceptsItsColour) {
    std::string text = "#000000";
    const bool chosen = run_picker(text, anchor_at(100, 100), [](DlgColor *picker) {
        FldColorPalette *palette = picker->Palette();
        QRect cell;
        // The rectangle is in the palette's own coordinates, so the mouse events go to the palette
        // and not to the picker.
        ASSERT_TRUE(palette->GetCellRect(20, 1, &cell));
        QTest::mouseMove(palette, cell.center());
        QTest::mouseClick(palette, Qt::LeftButton, {}, cell.center());
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(text, "#996633");
}

TEST(ColourPicker, ThePopupIsPlacedBesideTheAnchorAndKeptOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QPoint placed;
    QSize size;
    // Position and size are copied out while the picker still runs, since they are compared only
    // after the call has returned. Cancelling then ends it.
    auto remember = [&](DlgColor *picker) {
        placed = picker->pos();
        size = picker->size();
        picker->CancelPicker();
    };
    std::string text = "#000000";
    run_picker(text, anchor_at(200, 100), remember);
    EXPECT_EQ(placed, QPoint(199, 101)) << "(right, bottom + 2), then one pixel up and left";

    // The anchor is five pixels from the bottom-right corner, so the popup does not fit beside it
    // and is pushed back until it ends one pixel inside the available area.
    run_picker(text, anchor_at(area.right() - 5, area.bottom() - 5), remember);
    EXPECT_EQ(placed, QPoint(area.x() + area.width() - size.width() - 1,
                             area.y() + area.height() - size.height() - 1));

    QWidget owner;
    owner.setGeometry(300, 200, 400, 300);
    owner.show();
    // An empty anchor centres the popup on its owner. The distance is the sum of both axes, and
    // three pixels are allowed for rounding.
    run_picker(text, PickerAnchor{}, remember, &owner);
    const QPoint centre = QRect(placed, size).center();
    EXPECT_LE((centre - owner.frameGeometry().center()).manhattanLength(), 3);
}

TEST(ColourPicker, ActivatingAnotherWindowCancels) {
    QWidget other;
    other.resize(100, 100);
    std::string text = "#336699";
    const bool chosen = run_picker(text, anchor_at(100, 100), [&](DlgColor *picker) {
        picker->activateWindow();
        // The picker has to be active first, or it would have no activation to lose to the other
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
        other.show();
        other.activateWindow();
        // If losing the activation does not end the picker, it is accepted after two seconds, so
        // the test fails instead of hanging. With the picker as its context, the timer lapses once
        // the picker is destroyed.
        QTimer::singleShot(2000, picker, [picker] { picker->AcceptColor(); });
    });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(text, "#336699");
}

TEST(ColourPicker, ThePictureShowsTheGridTheFrameAndTheSwatch) {
    DlgColor picker(nullptr);
    picker.SetColor(make_color(153, 102, 51));
    picker.show();
    const QImage image = picker.grab().toImage();
    // Setting this variable to a folder keeps the picture for looking at; the checks are the same
    // without it.
    if (const char *folder = std::getenv("TESSARY_TEST_PICTURES"))
        image.save(QString("%1/colour_picker.png").arg(folder));
    FldColorPalette *palette = picker.Palette();
    const QPoint origin = palette->geometry().topLeft();
    for (int row = 0; row < PALETTE_ROWS; ++row)
        for (int column = 0; column < PALETTE_COLUMNS; ++column) {
            QRect cell;
            palette->GetCellRect(row, column, &cell);
            // Cell rectangles are relative to the palette and the picture shows the whole picker,
            // so the palette's origin is added. The centre of a cell is clear of the frame and the
            // grid lines.
            const QRgb pixel = image.pixel(origin + cell.center());
            const ColorRef colour = FldColorPalette::ColorOfCell(row, column);
            // The pixel is put together again from its three channels, which leaves its alpha out
            // of the comparison.
            ASSERT_EQ(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)),
                      qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)))
                << row << " " << column;
        }
    QRect selected;
    palette->GetCellRect(20, 1, &selected);
    // The selected cell, row 20 and column 1, is framed in black out to its corners.
    for (QPoint corner : {selected.topLeft(), selected.bottomRight(), selected.topRight()})
        EXPECT_EQ(image.pixel(origin + corner), qRgb(0, 0, 0));
    QRect other;
    palette->GetCellRect(20, 2, &other);
    EXPECT_EQ(image.pixel(origin + other.bottomRight()), qRgb(0xE0, 0xE0, 0xE0))
        << "only the selected cell is framed";
    const QRect swatch = picker.PartRect(PICKER_SWATCH_ID);
    EXPECT_EQ(image.pixel(swatch.center()), qRgb(153, 102, 51));
    // The border takes the system's window frame colour, so the expected value is looked up and
    // not written out.
    const ColorRef frame = GetSysColor(COLOR_WINDOWFRAME);
    for (QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1)})
        EXPECT_EQ(image.pixel(corner), qRgb(GetRValue(frame), GetGValue(frame), GetBValue(frame)))
            << "the popup's border";
}

// Moves the pointer and waits until the motion reaches the application: a real server sends
// it back later, and merges motions still queued, so a move not yet seen can be lost.
class MotionSeen : public QObject {
public:
    // A filter on the application sees the motion whichever widget it is delivered to.
    MotionSeen() { qApp->installEventFilter(this); }
    ~MotionSeen() override { qApp->removeEventFilter(this); }
    void MoveTo(QWidget *widget, QPoint point) {
        const QPoint global = widget->mapToGlobal(point);
        // The flag and the target are set before the move, because the motion may arrive while
        // mouseMove is still running.
        seen_ = false;
        wanted_ = global;
        QTest::mouseMove(widget, point);
        // Waits in steps of 10 milliseconds, up to 3 seconds, and lets events through meanwhile.
        // Running out of time reports nothing here; the colours read afterwards show it.
        for (int waited = 0; waited < 3000 && !seen_; waited += 10)
            QTest::qWait(10);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        // Global positions are compared, so the receiving widget does not matter and a late motion
        // to an earlier point is not taken for this one.
        if (event->type() == QEvent::MouseMove &&
            static_cast<QMouseEvent *>(event)->globalPosition().toPoint() == wanted_)
            seen_ = true;
        // False passes the event on, so the picker still gets the motion.
        return false;
    }

private:
    QPoint wanted_;
    bool seen_ = false;
};

// Run offscreen, where the screen is the toolkit's own windows, and on a real X server.
TEST(ColourPicker, TheEyedropperPicksThePixelUnderThePointerOutside) {
    QWidget red;
    red.setWindowFlags(Qt::FramelessWindowHint);
    red.setStyleSheet("background: #ff0000");
    red.setAutoFillBackground(true);
    red.setGeometry(500, 100, 120, 120);
    red.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&red));
    // Exposed is not yet painted: a loaded X server can show the window's pixels later.
    const QPoint red_centre = red.geometry().center();
    QScreen *screen = QGuiApplication::primaryScreen();
    // Reads one screen pixel until it is red, for up to 5 seconds; the mask drops the alpha byte.
    for (int waited = 0; waited < 5000; waited += 20) {
        const QImage shown = screen->grabWindow(0, red_centre.x(), red_centre.y(), 1, 1).toImage();
        if (!shown.isNull() && (shown.pixel(0, 0) & 0xFFFFFF) == 0xFF0000) break;
        QTest::qWait(20);
    }
    std::string text = "#336699";
    // The value 1 is none of the expected colours, so a step that was not reached shows up.
    ColorRef before_inside = 1, outside_before_arming = 1, outside = 1;
    const bool chosen = run_picker(text, anchor_at(100, 100), [&](DlgColor *picker) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
        QTest::qWait(200);
        // The point over the red window is given in the picker's coordinates although it lies
        // outside the picker. The check below makes sure of that, since a point inside would not
        // test the eyedropper.
        const QPoint over_red = picker->mapFromGlobal(red.geometry().center());
        ASSERT_FALSE(picker->rect().contains(over_red));
        MotionSeen motion;
        // The pointer goes outside, inside and outside again. The first motion must leave the
        // colour alone, because only a visit inside arms the eyedropper; the last one picks up the
        // red.
        motion.MoveTo(picker, over_red);
        outside_before_arming = picker->CurrentColor();
        motion.MoveTo(picker, picker->PartRect(PICKER_TEXT_ID).center());
        before_inside = picker->CurrentColor();
        motion.MoveTo(picker, over_red);
        outside = picker->CurrentColor();
        QTest::mouseClick(picker, Qt::LeftButton, {}, over_red);
    });
    EXPECT_EQ(outside_before_arming, make_color(0x33, 0x66, 0x99)) << "not armed yet";
    EXPECT_EQ(before_inside, make_color(0x33, 0x66, 0x99));
    EXPECT_EQ(outside, make_color(255, 0, 0));
    EXPECT_TRUE(chosen) << "a release outside accepts";
    EXPECT_EQ(text, "#ff0000");
}

// These stand outside the hook so that the test can read what it was given. The flag starts as
// true, so a hook that did not run fails the check for a disabled picker.
ColorRef colour_dialog_start = 0;
bool colour_dialog_enabled_picker = true;
bool choose_teal(WindowHandle, ColorRef &colour) {
    colour_dialog_start = colour;
    // The hook opens no window of its own, so the active modal widget is still the picker that
    // called it.
    if (QWidget *picker = QApplication::activeModalWidget())
        colour_dialog_enabled_picker = picker->isEnabled();
    colour = make_color(0, 128, 128);
    return true;
}
bool refuse_colour(WindowHandle, ColorRef &) {
    return false;
}

void click_part(DlgColor *picker, int id) {
    // The click goes to the picker at the place of the part, not to a child widget, so the
    // picker's own mouse handling is what gets tested.
    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->PartRect(id).center());
}

TEST(ColourPicker, ClicksOnTheSwatchTheCloseAreaAndMoreColours) {
    std::string text = "#336699";
    // A click on the swatch accepts the colour the picker opened with.
    EXPECT_TRUE(run_picker(text, anchor_at(100, 100),
                           [](DlgColor *picker) { click_part(picker, PICKER_SWATCH_ID); }));
    EXPECT_EQ(text, "#336699");
    // Unlike the close button's command, a click on the close area cancels and leaves the text as
    // it was.
    EXPECT_FALSE(run_picker(text, anchor_at(100, 100),
                            [](DlgColor *picker) { click_part(picker, PICKER_CLOSE_ID); }));
    EXPECT_EQ(text, "#336699");

    // The hook answers in place of the colour dialog, so no dialog opens during the test. The
    // earlier hook is kept and put back at the end for the tests that follow.
    const ColourDialogHook previous = set_colour_dialog_hook(choose_teal);
    EXPECT_TRUE(run_picker(text, anchor_at(100, 100),
                           [](DlgColor *picker) { click_part(picker, PICKER_MORE_ID); }));
    EXPECT_EQ(text, "#008080");
    // The dialog starts from the picker's current colour, and its answer is accepted at once
    // without a further click.
    EXPECT_EQ(colour_dialog_start, make_color(0x33, 0x66, 0x99));
    EXPECT_FALSE(colour_dialog_enabled_picker) << "the picker waits while the dialog runs";
    set_colour_dialog_hook(refuse_colour);
    EXPECT_FALSE(run_picker(text, anchor_at(100, 100), [](DlgColor *picker) {
        click_part(picker, PICKER_MORE_ID);
    })) << "cancelling the colour dialog cancels the picker";
    set_colour_dialog_hook(previous);
    // The text still holds the teal of the accepted run, so the cancelled one wrote nothing.
    EXPECT_EQ(text, "#008080");
}

} // namespace
