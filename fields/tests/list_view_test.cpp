/*
 * Drives list view fields by the text and number messages a script sends and by mouse and drop
 * events, then reads the results back from the Qt widget, from list view messages and from script
 * variables. SetUp defines procedures that log their calls: lv_event is the field's function and
 * lv_items serves as a list's list_func. Rows are counted from 0 on the widget side and from 1 in
 * messages and field values, so the number 2 selects row 1. The picture fakes give, through
 * loaded_names, the picture names in the order they were tried.
 */
#include "field_control_support.h"
#include "item_picture_fakes.h"

#include "fields/field_drop_block.h"
#include "fields/list_view.h"

#include "engine/kelgen.h"
#include "platform/gui/dropped_files.h"
#include "platform/gui/list_views.h"

#include <QListWidget>
#include <QMimeData>
#include <QUrl>

#include <cstring>
#include <string>
#include <vector>

namespace {

class ListViews : public FieldControlTest {
protected:
    // lv_events gathers the event names with a space after each, so their order can be compared as
    // one string. Of the events, lv_event refuses only changing, and only while lv_answer is no.
    void SetUp() override {
        FieldControlTest::SetUp();
        define_procedure("lv_event", "begin\nlv_calls = lv_calls + 1\nlv_events = lv_events + v + "
                                     "\" \"\nlv_y = y\nlv_x = x\n"
                                     "if (v eq \"changing\" and lv_answer eq \"no\") return no\n"
                                     "return yes\nend");
        define_procedure("lv_items", "begin\nlv_item_calls = lv_item_calls + 1\nlv_item_event = v\n"
                                     "lv_item_text = x\nreturn yes\nend");
        set_variable("lv_calls", TYPE_INT, 0, 0, nullptr);
        set_variable("lv_item_calls", TYPE_INT, 0, 0, nullptr);
        set_variable("lv_events", TYPE_CHAR, 0, 0, "");
        set_variable("lv_answer", TYPE_CHAR, 0, 0, "yes");
    }
    // Attributes are set before the control is created, so creation already finds them. A
    // temporary value is freed here after def_slot, which lets a caller pass make_char(...)
    // inline; other symbols are left alone. Pass another y to place a second view below the first.
    CPR_FIELD *list_view(std::initializer_list<std::pair<const char *, Symbol *>> attributes = {},
                         int y = 10) {
        CPR_FIELD *f = new_field(FIELD_LISTVIEW, "", 10, y, 200, 120);
        f->box->background = 0xFFFFFF;
        f->box->foreground = 0x000000;
        for (const auto &[name, value] : attributes) {
            def_slot(f->object, name, value, YESSYM, MUSYM);
            if (value->storage == STORAGE_TEMPORARY) free_value(value);
        }
        f->function.reset(engine_text_copy("lv_event"));
        f->CreateControlOfType(form.get(), 10, y, 200, 0);
        return f;
    }
    // Frees the message after handling, so each call needs a fresh symbol that the caller does not
    // use again.
    static int send(CPR_FIELD *f, Symbol *message) {
        int result = FieldControl::Of(f->control)->HandleMessage(message);
        free_value(message);
        return result;
    }
    static QListWidget *widget_of_list(CPR_FIELD *f) {
        return qobject_cast<QListWidget *>(f->control);
    }
    static std::vector<std::string> texts(CPR_FIELD *f) {
        std::vector<std::string> out;
        QListWidget *w = widget_of_list(f);
        for (int i = 0; i < w->count(); ++i)
            out.push_back(w->item(i)->text().toStdString());
        return out;
    }
    // Asks for the image, the data and the state, but not the text. The state mask limits the
    // reported state to the selected bit.
    static ListViewItem item_of(CPR_FIELD *f, int index) {
        ListViewItem item;
        item.mask = LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
        item.stateMask = LVIS_SELECTED;
        item.item = index;
        SendMessage(handle_of(f->control), LVM_GETITEM, 0, LParam(&item));
        return item;
    }
    static void select_only(CPR_FIELD *f, std::initializer_list<int> rows) {
        QListWidget *w = widget_of_list(f);
        w->clearSelection();
        for (int row : rows)
            w->item(row)->setSelected(true);
    }
    static int int_variable(const char *name) { return value_int(find_variable(name)); }
    static std::string text_variable(const char *name) {
        const char *text = value_text(find_variable(name));
        return text ? text : "";
    }
    // visualItemRect gives viewport coordinates, so the click goes to the viewport. The form
    // should be shown first, so that the rows have their places.
    void click_row(CPR_FIELD *f, int row) {
        QListWidget *w = widget_of_list(f);
        QTest::mouseClick(w->viewport(), Qt::LeftButton, {},
                          w->visualItemRect(w->item(row)).center());
    }

    FakeItemPictures pictures;
};

TEST_F(ListViews, InsertsCutTheirTextAtTheFirstThreeBars) {
    CPR_FIELD *f = list_view({{"report_view", YESSYM}});
    // An insert reads small picture, large picture, data and text. Only the first three bars
    // split, so 7 is the data and Text|more stays whole; with two bars the message is refused and
    // no picture is read.
    EXPECT_EQ(send(f, make_char("insert a.___|b.___|7|Text|more")), 1);
    EXPECT_EQ(send(f, make_char("insert a.___|b.___|Text")), 0) << "two bars";
    EXPECT_EQ(send(f, make_char("insert ||x|Name")), 1);
    EXPECT_EQ(send(f, make_char("insert missing.___|b.___|-4|Lost")), 1);
    EXPECT_EQ(texts(f), (std::vector<std::string>{"Text|more", "Name", "Lost"}));
    EXPECT_EQ(item_of(f, 0).param, 7);
    EXPECT_EQ(item_of(f, 0).image, 0);
    EXPECT_EQ(item_of(f, 1).param, -1) << "no number in x";
    EXPECT_EQ(item_of(f, 1).image, -1) << "no small name, no image";
    EXPECT_EQ(item_of(f, 2).param, -4);
    EXPECT_EQ(item_of(f, 2).image, -1) << "a picture that does not load gives none";
    // b.___ appears once although two accepted inserts name it: when the small picture does not
    // load, the large one is not tried.
    EXPECT_EQ(loaded_names(), (std::vector<std::string>{"a.___", "b.___", "missing.___"}));
    EXPECT_EQ(int_variable("lv_calls"), 0) << "messages raise no events";
}

TEST_F(ListViews, AMissingPictureIsAskedForByTheWindowsChangeProcedure) {
    define_procedure("lv_missing", "begin\nlv_asked = lv_asked + 1\nreturn \"found.___\"\nend");
    set_variable("lv_asked", TYPE_INT, 0, 0, nullptr);
    // Names the procedure asked when a picture fails. The insert tries missing.___, asks once,
    // loads found.___ as the small picture, then goes on to the large red.___.
    window->postMessageProc = engine_text_copy("lv_missing");
    CPR_FIELD *f = list_view();
    EXPECT_EQ(send(f, make_char("insert missing.___|red.___|1|One")), 1);
    EXPECT_EQ(int_variable("lv_asked"), 1);
    EXPECT_EQ(item_of(f, 0).image, 0) << "the given name loaded";
    EXPECT_EQ(loaded_names(), (std::vector<std::string>{"missing.___", "found.___", "red.___"}));
    // This test allocated the text, so it frees it and clears the pointer, leaving the window no
    // stale name.
    engine_free(window->postMessageProc);
    window->postMessageProc = nullptr;
}

TEST_F(ListViews, TheSameNameIsReadOnceForBothLists) {
    define_procedure("lv_other", "begin\nreturn \"found.___\"\nend");
    window->postMessageProc = engine_text_copy("lv_other");
    struct Case {
        const char *insert;
        std::vector<std::string> loads;
    };
    // One name for both lists costs one load, an empty large name adds none, and two names cost
    // two. When both names are missing, each is tried and asked for on its own, which makes four
    // loads.
    const Case cases[] = {
        {"insert a.___|a.___|1|Same", {"a.___"}},
        {"insert a.___||2|No large name", {"a.___"}},
        {"insert a.___|b.___|3|Two names", {"a.___", "b.___"}},
        // A picture the script named instead is not taken for the large name unasked.
        {"insert missing.___|missing.___|4|Asked",
         {"missing.___", "found.___", "missing.___", "found.___"}},
    };
    CPR_FIELD *f = list_view();
    for (const Case &c : cases) {
        loaded_names().clear();
        EXPECT_EQ(send(f, make_char(c.insert)), 1) << c.insert;
        EXPECT_EQ(loaded_names(), c.loads) << c.insert;
        const int last = widget_of_list(f)->count() - 1;
        // The view is kept across the cases and each insert adds one picture, so image number and
        // row stay equal: the fourth insert gives row 3 and image 3.
        EXPECT_EQ(item_of(f, last).image, last) << c.insert;
    }
    engine_free(window->postMessageProc);
    window->postMessageProc = nullptr;
}

TEST_F(ListViews, IntsSelectAndDeletesFindByNumberOrText) {
    CPR_FIELD *f = list_view();
    EXPECT_EQ(send(f, make_char("delete 1")), 0) << "empty list";
    EXPECT_EQ(send(f, make_int(1)), 0) << "empty list";
    for (const char *item :
         {"insert |||first", "insert |||Name", "insert |||third", "insert |||Name"})
        send(f, make_char(item));
    // An int selects by position: 0 is refused, 9 is cut to the count of 4 and selects row 3, and
    // 2 selects row 1.
    EXPECT_EQ(send(f, make_int(0)), 0);
    EXPECT_EQ(send(f, make_int(9)), 1);
    EXPECT_TRUE(widget_of_list(f)->item(3)->isSelected()) << "past the count: the last";
    EXPECT_EQ(send(f, make_int(2)), 1);
    EXPECT_TRUE(widget_of_list(f)->item(1)->isSelected());
    EXPECT_FALSE(widget_of_list(f)->item(3)->isSelected()) << "single selection";
    EXPECT_EQ(send(f, make_float(1.0)), 0);
    // A number after delete is a position, so 3 removes third. Unlike a selecting int it is not
    // cut to the count, so 7 with two items left deletes nothing.
    EXPECT_EQ(send(f, make_char("delete 3")), 1);
    EXPECT_EQ(texts(f), (std::vector<std::string>{"first", "Name", "Name"}));
    EXPECT_EQ(send(f, make_char("delete Name")), 1);
    EXPECT_EQ(texts(f), (std::vector<std::string>{"first", "Name"})) << "the first of that text";
    EXPECT_EQ(send(f, make_char("delete Other")), 0);
    EXPECT_EQ(send(f, make_char("delete 7")), 0);
    EXPECT_EQ(send(f, make_char("no verb")), 0);
    EXPECT_EQ(send(f, make_char("clear")), 1);
    EXPECT_TRUE(texts(f).empty());
    EXPECT_EQ(int_variable("lv_calls"), 0);
}

TEST_F(ListViews, SelectedItemsMoveUpAndDown) {
    CPR_FIELD *f = list_view({{"multi_selection", YESSYM}});
    for (const char *item : {"insert |||first", "insert |||second", "insert |||third"})
        send(f, make_char(item));
    select_only(f, {2});
    EXPECT_EQ(send(f, make_char("items up")), 1);
    EXPECT_EQ(texts(f), (std::vector<std::string>{"first", "third", "second"}));
    EXPECT_TRUE(widget_of_list(f)->item(1)->isSelected()) << "the selection moves along";
    EXPECT_FALSE(widget_of_list(f)->item(2)->isSelected());
    send(f, make_char("clear"));
    for (const char *item : {"insert |||first", "insert |||second", "insert |||third"})
        send(f, make_char(item));
    // first swaps with second and then sits in row 1, which was also selected at the start. It is
    // not moved again, so two selected neighbours trade places and do not travel past third as a
    // block.
    select_only(f, {0, 1});
    EXPECT_EQ(send(f, make_char("items down")), 1);
    EXPECT_EQ(texts(f), (std::vector<std::string>{"second", "first", "third"}))
        << "the item moved down is not moved again";
    select_only(f, {0});
    EXPECT_EQ(send(f, make_char("items up")), 0);
    EXPECT_EQ(texts(f), (std::vector<std::string>{"second", "first", "third"}));
    widget_of_list(f)->clearSelection();
    EXPECT_EQ(send(f, make_char("items down")), 0) << "no selection";
}

TEST_F(ListViews, TheValueIsTheSelectionOrEveryItemsData) {
    CPR_FIELD *f = list_view();
    for (const char *item : {"insert ||5|five", "insert ||6|six", "insert ||7|seven"})
        send(f, make_char(item));
    EXPECT_EQ(f->GetValue(), MUSYM) << "no selection";
    // The value is the selected position, 2, and carries the item's data in a slot named 10000
    // plus that position: 10002 holds 6.
    send(f, make_int(2));
    Symbol *value = f->GetValue();
    ASSERT_EQ(value_type(value), TYPE_INT);
    EXPECT_EQ(value_int(value), 2);
    EXPECT_EQ(value_int(slot_value(value, "10002")), 6);
    widget_of_list(f)->clearSelection();
    EXPECT_EQ(f->GetValue(), MUSYM) << "not the value shown before";

    // With get_index at -1 the missing selection no longer matters: the value becomes the count,
    // 3, and slots 10001 to 10003 hold the items' data.
    Symbol *minus = make_int(-1);
    def_slot(f->object, "get_index", minus, YESSYM, MUSYM);
    free_value(minus);
    value = f->GetValue();
    ASSERT_EQ(value_type(value), TYPE_INT);
    EXPECT_EQ(value_int(value), 3);
    EXPECT_EQ(value_int(slot_value(value, "10001")), 5);
    EXPECT_EQ(value_int(slot_value(value, "10002")), 6);
    EXPECT_EQ(value_int(slot_value(value, "10003")), 7);
    Symbol *any = make_char("*");
    delete_slot_value(f->object, "get_index", any);
    free_value(any);

    // get_info picks which fact about the selected item becomes the value. Each pass removes its
    // slot value again, so the next one is read alone.
    send(f, make_int(3));
    const struct {
        const char *info;
        int type;
        const char *text;
        int number;
    } infos[] = {{"index", TYPE_INT, nullptr, 3},
                 {"data", TYPE_INT, nullptr, 7},
                 {"text", TYPE_CHAR, "seven", 0}};
    for (const auto &i : infos) {
        Symbol *info = make_char(i.info);
        def_slot(f->object, "get_info", info, YESSYM, MUSYM);
        value = f->GetValue();
        ASSERT_EQ(value_type(value), i.type) << i.info;
        if (i.text)
            EXPECT_STREQ(value_text(value), i.text);
        else
            EXPECT_EQ(value_int(value), i.number) << i.info;
        delete_slot_value(f->object, "get_info", info);
        free_value(info);
    }
}

TEST_F(ListViews, ClicksAskBeforeTheyChangeTheSelection) {
    CPR_FIELD *f = list_view({{"report_view", YESSYM}});
    CPR_FIELD *other = list_view({{"report_view", YESSYM}}, 140);
    for (CPR_FIELD *v : {f, other})
        for (const char *item : {"insert ||5|five", "insert ||6|six"})
            send(v, make_char(item));
    show_form();
    // x is the click count and y the item's data: one click on row 1 gives 1 and 6, and the double
    // click on row 0 at the end gives 2 and 5.
    click_row(f, 1);
    EXPECT_EQ(text_variable("lv_events"), "changing select ");
    EXPECT_EQ(int_variable("lv_x"), 1);
    EXPECT_EQ(int_variable("lv_y"), 6) << "the item's data";
    EXPECT_TRUE(widget_of_list(f)->item(1)->isSelected());

    set_variable("lv_events", TYPE_CHAR, 0, 0, "");
    set_variable("lv_answer", TYPE_CHAR, 0, 0, "no");
    // A no to changing stops the click before select is sent. The refusal must be cleared when the
    // click ends, or it would carry over to the next one, which has to ask afresh.
    click_row(f, 0);
    EXPECT_EQ(text_variable("lv_events"), "changing ") << "refused at the first question";
    EXPECT_TRUE(widget_of_list(f)->item(1)->isSelected()) << "the old selection stays";
    EXPECT_FALSE(widget_of_list(f)->item(0)->isSelected());
    EXPECT_FALSE(dynamic_cast<CMeroList *>(FieldControl::Of(f->control))->EventRefused())
        << "the click's own end clears the refusal";
    set_variable("lv_events", TYPE_CHAR, 0, 0, "");
    click_row(f, 0);
    EXPECT_EQ(text_variable("lv_events"), "changing ") << "the next click asks again";

    set_variable("lv_events", TYPE_CHAR, 0, 0, "");
    set_variable("lv_answer", TYPE_CHAR, 0, 0, "yes");
    click_row(other, 0);
    EXPECT_EQ(text_variable("lv_events"), "changing select ")
        << "a refusal in one view refuses nothing in another";
    EXPECT_TRUE(widget_of_list(other)->item(0)->isSelected());

    set_variable("lv_events", TYPE_CHAR, 0, 0, "");
    QListWidget *w = widget_of_list(other);
    QTest::mouseDClick(w->viewport(), Qt::LeftButton, {}, w->visualItemRect(w->item(0)).center());
    EXPECT_NE(text_variable("lv_events").find("select"), std::string::npos);
    EXPECT_EQ(int_variable("lv_x"), 2) << "a double click";
    EXPECT_EQ(int_variable("lv_y"), 5);
}

TEST_F(ListViews, DropsReachTheListProcedure) {
    CPR_FIELD *f = list_view({{"list_func", make_char("lv_items")}});
    QListWidget *w = widget_of_list(f);
    QMimeData files;
    files.setUrls(
        {QUrl::fromLocalFile("/tmp/first file.txt"), QUrl::fromLocalFile("/tmp/second.txt")});
    // Counted after the view exists, so the later comparisons show just what the drops leave
    // behind.
    const std::size_t blocks = mem_live_blocks();
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted()) << "files are welcome";
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->viewport(), &drop);
    // Both files arrive in one event, and the procedure's x gives the name of the first.
    EXPECT_EQ(int_variable("lv_item_calls"), 1) << "one event for both files";
    EXPECT_EQ(text_variable("lv_item_event"), "file drop");
    EXPECT_EQ(text_variable("lv_item_text"), "/tmp/first file.txt");
    EXPECT_EQ(mem_live_blocks(), blocks) << "the block is finished";

    ASSERT_TRUE(PostFieldDrop(f->control, "source Label", QPoint(5, 5)));
    // The drop is posted, so the queue has to be run before the procedure's variables are read.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(int_variable("lv_item_calls"), 2);
    EXPECT_EQ(text_variable("lv_item_event"), "field drop");
    EXPECT_EQ(text_variable("lv_item_text"), "source Label");
    EXPECT_EQ(mem_live_blocks(), blocks);
}

TEST_F(ListViews, AReportShowsItsItemsWithTheirIconsAndIconViewTheLargeOnes) {
    CPR_FIELD *f = list_view({{"report_view", YESSYM}});
    for (const char *item : {"insert red.___|red.___|1|Red apple",
                             "insert blue.___|blue.___|2|Blue sky", "insert |||Plain"})
        send(f, make_char(item));
    // The row without a picture is selected, so the two rows with icons are drawn without a
    // highlight, which could alter the exact colours counted below.
    send(f, make_int(3));
    show_form();
    save_picture(form.get(), "list_view_report");
    QListWidget *w = widget_of_list(f);
    const QImage picture = w->viewport()->grab().toImage();
    // Counts exact matches in the leftmost 24 columns of a row, room for a 16 pixel icon and a
    // margin. A solid icon would give 256 matches, so asking for more than 100 tolerates partly
    // covered ones.
    const auto colour_in = [&](int row, QColor wanted) {
        const QRect r = w->visualItemRect(w->item(row));
        int found = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x < r.left() + 24; ++x)
                if (QColor(picture.pixel(x, y)) == wanted) ++found;
        return found;
    };
    EXPECT_GT(colour_in(0, QColor(220, 30, 30)), 100) << "a 16 x 16 red icon";
    EXPECT_GT(colour_in(1, QColor(30, 60, 220)), 100);
    EXPECT_EQ(colour_in(2, QColor(220, 30, 30)) + colour_in(2, QColor(30, 60, 220)), 0);
    EXPECT_EQ(w->iconSize(), QSize(16, 16));

    EXPECT_EQ(send(f, make_char("icon_view")), 1);
    EXPECT_EQ(w->iconSize(), QSize(32, 32)) << "icon view takes the large pictures";
    EXPECT_EQ(w->viewMode(), QListView::IconMode);
    // Lets the view lay its items out anew before the picture is taken; the item rectangle is then
    // asked for again, because the report's no longer applies.
    QApplication::processEvents();
    save_picture(form.get(), "list_view_icons");
    const QImage icons = w->viewport()->grab().toImage();
    const QRect first = w->visualItemRect(w->item(0));
    int red = 0;
    for (int y = first.top(); y <= first.bottom(); ++y)
        for (int x = first.left(); x <= first.right(); ++x)
            if (QColor(icons.pixel(x, y)) == QColor(220, 30, 30)) ++red;
    // A 16 x 16 icon has at most 256 pixels, so more than 600 can only come from the large
    // picture, which has up to 1024.
    EXPECT_GT(red, 600) << "a 32 x 32 icon";
}

} // namespace
