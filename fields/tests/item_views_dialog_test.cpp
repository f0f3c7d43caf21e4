// One dialog holding the item views and the range and tab fields as a user sees them together:
// a report-style list view with icons, an expanded tree with pictures, a slider, a track bar
// with ticks and a tab field over its page, all in a single offscreen grab.
#include "field_control_support.h"
#include "item_picture_fakes.h"
#include "window_test_support.h"

#include "engine/kelgen.h"

#include <QColor>
#include <QImage>
#include <QListWidget>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>
#include <string>

namespace {

// The very colours fake_bitmap fills its squares with. Pixels are compared for equality, so both
// places have to change together.
const QColor ICON_RED(220, 30, 30), ICON_BLUE(30, 60, 220);

class ItemViewsDialog : public FieldControlTest {
protected:
    void SetUp() override {
        FieldControlTest::SetUp();
        // Room for all controls: the rightmost end at 330 + 230 = 560 and the lowest at 135 + 170
        // = 305, which leaves a bare corner to sample the background from.
        form->resize(580, 340);
    }
    // Makes the field and its slots but no control: callers first set limits or pages and then
    // call CreateControlOfType themselves.
    CPR_FIELD *field_of(std::int32_t type, int x, int y, int width, int height,
                        std::initializer_list<std::pair<const char *, Symbol *>> attributes) {
        CPR_FIELD *f = new_field(type, "", x, y, width, height);
        f->box->background = 0xFFFFFF;
        for (const auto &[name, value] : attributes) {
            def_slot(f->object, name, value, YESSYM, MUSYM);
            // Only temporaries are freed; a shared symbol such as YESSYM must survive.
            if (value->storage == STORAGE_TEMPORARY) free_value(value);
        }
        return f;
    }
    // The field needs its control by now, since the message goes through it. The message is freed
    // here.
    static int send(CPR_FIELD *f, Symbol *message) {
        const int result = FieldControl::Of(f->control)->HandleMessage(message);
        free_value(message);
        return result;
    }
    // Pixels of the colour inside a rectangle of the dialog.
    static int count_colour(const QImage &picture, const QRect &r, const QColor &colour) {
        // The rectangle is clipped to the picture, because an item's row may reach past the grab
        // and pixels outside it cannot be read.
        int n = 0;
        for (int y = std::max(r.top(), 0); y <= std::min(r.bottom(), picture.height() - 1); ++y)
            for (int x = std::max(r.left(), 0); x <= std::min(r.right(), picture.width() - 1); ++x)
                n += QColor(picture.pixel(x, y)) == colour;
        return n;
    }
    // Counts pixels that differ from the background. Nothing is clipped here, so the rectangle
    // must lie within the picture.
    static int inked(const QImage &picture, const QRect &r, QRgb background) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += picture.pixel(x, y) != background;
        return n;
    }
    // The first 24 pixels of an item's row, in the dialog's coordinates.
    QRect picture_part(QWidget *viewport, QRect item) const {
        // Item rectangles are relative to the scrolling viewport, while the grab is of the whole
        // form. 24 pixels hold a 16 pixel icon and its margin.
        return QRect(viewport->mapTo(form.get(), item.topLeft()), QSize(24, item.height()));
    }

    // A member and not a local of the test, so the fakes are in place before a control loads a
    // picture and still there while TearDown runs.
    FakeItemPictures pictures;
};

TEST_F(ItemViewsDialog, OneGrabShowsEveryControlWithItsItems) {
    // Tabs over their pages; the first page holds a button.
    CPR_FIELD *tabs = field_of(FIELD_TABS, 10, 10, 300, 150, {});
    CPR_FIELD *buttons[2] = {};
    const char *captions[2] = {"General", "Advanced"};
    for (int n = 0; n < 2; ++n) {
        Symbol *page = fresh_object("dlg_page");
        Symbol *caption = make_char(captions[n]);
        // The slots are named "page1" and "page2". The page object is the slot's value, and its
        // caption goes where the other slots have YESSYM.
        def_slot(tabs->object, ("page" + std::to_string(n + 1)).c_str(), page, caption, MUSYM);
        free_value(caption);
        buttons[n] = new_field(FIELD_BUTTON, captions[n], 30, 60, 90);
        // Ties the button to its page object; the second button also starts hidden, as its page is
        // not the selected one.
        buttons[n]->tabPage = page;
        buttons[n]->hidden = n;
        buttons[n]->CreateControlOfType(form.get(), 30, 60, 90, 0);
    }
    // Created only now, when both page slots are defined.
    tabs->CreateControlOfType(form.get(), 10, 10, 300, 0);

    CPR_FIELD *slider = field_of(FIELD_SLIDER, 10, 190, 200, 20, {});
    slider->maximum = 100;
    slider->step = 10;
    slider->CreateControlOfType(form.get(), 10, 190, 200, 0);
    CPR_FIELD *track = field_of(FIELD_TRACKBAR, 10, 240, 200, 44,
                                {{"ticks", YESSYM}, {"frequency", make_int(10)}});
    track->maximum = 100;
    track->step = 10;
    track->CreateControlOfType(form.get(), 10, 240, 200, 0);
    send(slider, make_int(40));
    send(track, make_int(70));

    CPR_FIELD *list = field_of(FIELD_LISTVIEW, 330, 10, 230, 110, {{"report_view", YESSYM}});
    list->CreateControlOfType(form.get(), 330, 10, 230, 0);
    // After "insert " come four parts divided by bars: two picture names, a number and the text.
    // "|||Plain" leaves the first three empty and so has no icon.
    for (const char *item : {"insert red.___|red.___|1|Red apple",
                             "insert blue.___|blue.___|2|Blue sky", "insert |||Plain"})
        send(list, make_char(item));
    send(list, make_int(3));

    CPR_FIELD *tree = field_of(FIELD_TREE, 330, 135, 230, 170,
                               {{"display_buttons", YESSYM}, {"display_lines", YESSYM}});
    tree->CreateControlOfType(form.get(), 330, 135, 230, 0);
    // "set child" sends the following inserts beneath Fruit and "set parent" returns to the top
    // level, giving Fruit with Apple and Plum, then Sky.
    for (const char *message :
         {"insert red.___|blue.___|1|Fruit", "set child", "insert red.___|blue.___|2|Apple",
          "insert blue.___|red.___|3|Plum", "set parent", "insert blue.___|blue.___|4|Sky"})
        send(tree, make_char(message));
    auto *tree_widget = qobject_cast<QTreeWidget *>(tree->control);
    ASSERT_NE(tree_widget, nullptr);
    // Rows inside a closed branch have no rectangle, so the children could not be found in the
    // grab.
    tree_widget->expandAll();

    show_form();
    save_picture(form.get(), "item_views_dialog");
    const QImage picture = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Three pixels in from the bottom right corner, where no control reaches.
    const QRgb background = picture.pixel(form->width() - 3, form->height() - 3);

    // The list: a red and a blue 16 x 16 icon before their texts, none before "Plain".
    auto *list_widget = qobject_cast<QListWidget *>(list->control);
    ASSERT_NE(list_widget, nullptr);
    QWidget *rows = list_widget->viewport();
    const auto row = [&](int i) {
        return picture_part(rows, list_widget->visualItemRect(list_widget->item(i)));
    };
    // A full icon has 16 x 16 = 256 pixels; asking for more than 100 leaves room for scaling or
    // clipping.
    EXPECT_GT(count_colour(picture, row(0), ICON_RED), 100);
    EXPECT_GT(count_colour(picture, row(1), ICON_BLUE), 100);
    EXPECT_EQ(count_colour(picture, row(2), ICON_RED) + count_colour(picture, row(2), ICON_BLUE),
              0);
    // Looks at the 60 pixels behind the icon part and takes the row's own background from a point
    // 100 pixels in.
    EXPECT_GT(inked(picture, QRect(row(0).topLeft() + QPoint(24, 0), QSize(60, row(0).height())),
                    picture.pixel(row(0).left() + 100, row(0).top())),
              20)
        << "the first item's text";

    // The tree: expanded, its children indented under Fruit with their own pictures.
    QTreeWidgetItem *fruit = tree_widget->topLevelItem(0);
    ASSERT_EQ(fruit->childCount(), 2);
    EXPECT_TRUE(fruit->isExpanded());
    QWidget *branches = tree_widget->viewport();
    const QRect apple = tree_widget->visualItemRect(fruit->child(0));
    // Apple names red first and blue second, so a red row shows that the first picture is the one
    // drawn.
    EXPECT_GT(count_colour(picture, picture_part(branches, apple), ICON_RED), 100) << "Apple";
    EXPECT_EQ(count_colour(
                  picture,
                  picture_part(branches, tree_widget->visualItemRect(tree_widget->topLevelItem(1))),
                  ICON_RED),
              0)
        << "Sky is blue";
    EXPECT_GT(apple.left(), tree_widget->visualItemRect(fruit).left()) << "children are indented";

    // The slider and the track bar, the track bar's ticks below its groove.
    EXPECT_GT(inked(picture, slider->control->geometry(), background), 50);
    const QRect bar = track->control->geometry();
    int ticks = 0;
    // Starts 4 pixels below the middle to leave the groove out, and keeps the pixel row with the
    // most marks, so the exact height of the ticks does not matter.
    for (int y = bar.center().y() + 4; y <= bar.bottom(); ++y) {
        int marks = 0;
        bool on_mark = false;
        for (int x = bar.left(); x <= bar.right(); ++x) {
            const bool mark = picture.pixel(x, y) != background;
            // Counts where a mark begins, not its pixels: off, on, on, off, on makes 2, so a tick
            // two pixels wide counts once.
            marks += mark && !on_mark;
            on_mark = mark;
        }
        ticks = std::max(ticks, marks);
    }
    // 0 to 100 in steps of 10 makes 11 ticks; 9 allows for some that the handle or the ends hide.
    EXPECT_GE(ticks, 9) << "one tick every 10 of 0..100";

    // The tabs: each with its caption, the selected one joined to its page and its button.
    QTabBar *tab_bar = qobject_cast<QTabBar *>(tabs->control);
    ASSERT_NE(tab_bar, nullptr);
    // Tab rectangles are relative to the tab bar, which stands at (10, 10) in the dialog.
    for (int i = 0; i < 2; ++i)
        EXPECT_GT(inked(picture, tab_bar->tabRect(i).translated(10, 10), background), 20) << i;
    // A point on the page to the right of the button, which ends at 119.
    const QRgb pane = picture.pixel(250, 120);
    EXPECT_NE(pane, background) << "the page is drawn";
    EXPECT_GT(inked(picture, buttons[0]->control->geometry(), pane), 50);
    EXPECT_TRUE(buttons[1]->control->isHidden());
    // The line where tabs and page meet, in the dialog's coordinates: with a tab bottom of 25 and
    // an overlap of 2 it is 10 + 25 + 1 - 2 = 34.
    const int edge = 10 + tab_bar->tabRect(0).bottom() + 1 -
                     tab_bar->style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, tab_bar);
    // Takes the darkest grey of five pixel rows round that line, so a style that draws it a pixel
    // or two off is still caught.
    const auto darkest_near = [&](int x) {
        int darkest = 255;
        for (int y = edge - 2; y <= edge + 2; ++y)
            darkest = std::min(darkest, qGray(picture.pixel(x, y)));
        return darkest;
    };
    // Beneath the second tab the page's border shows dark; beneath the selected first tab it is
    // open. The gap must exceed 40 grey levels: 120 against 240 passes, as 160 is less than 240.
    EXPECT_LT(darkest_near(10 + tab_bar->tabRect(1).center().x()) + 40,
              darkest_near(10 + tab_bar->tabRect(0).center().x()))
        << "the selected tab joins its page";
}

} // namespace
