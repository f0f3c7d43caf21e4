/*
 * Exercises a tree field in three ways: by text messages to its `CMeroTree`, by `TVM_` window
 * messages and by mouse and keys on the `QTreeWidget`. The control keeps a cursor made of a
 * current item and a parent item; inserts go below the parent item, or to the top level when there
 * is none. `tree` builds the field with its attributes and event procedure, and `send` passes one
 * message and returns its result. What the script procedures receive is left in `tv_` variables,
 * which the tests read back.
 */
#include "field_control_support.h"
#include "item_picture_fakes.h"

#include "fields/field_drop_block.h"
#include "fields/tree_view.h"

#include "engine/kelgen.h"
#include "platform/gui/tree_views.h"

#include <QTreeWidget>

#include <string>
#include <vector>

namespace {

class TreeViews : public FieldControlTest {
protected:
    void SetUp() override {
        FieldControlTest::SetUp();
        // Adds the event name and a space to `tv_events`, so one selection reads "select ". Its
        // answer is no in one case: the event is "expanding" and `tv_answer` holds "no".
        define_procedure("tv_event",
                         "begin\ntv_events = tv_events + v + \" \"\ntv_x = x\ntv_y = y\n"
                         "if (v eq \"expanding\" and tv_answer eq \"no\") return no\n"
                         "return yes\nend");
        define_procedure("tv_items", "begin\ntv_item_event = v\ntv_item_text = x\nreturn yes\nend");
        set_variable("tv_events", TYPE_CHAR, 0, 0, "");
        set_variable("tv_answer", TYPE_CHAR, 0, 0, "yes");
    }
    CPR_FIELD *tree(std::initializer_list<std::pair<const char *, Symbol *>> attributes = {}) {
        CPR_FIELD *f = new_field(FIELD_TREE, "", 10, 10, 220, 160);
        f->box->background = 0xFFFFFF;
        for (const auto &[name, value] : attributes) {
            // Attributes go on the field's object before the control is created, so that its
            // creation can read them. A temporary value is freed once its slot is defined, which
            // lets a caller pass `make_char(...)` inline without keeping it; values with other
            // storage are left alone.
            def_slot(f->object, name, value, YESSYM, MUSYM);
            if (value->storage == STORAGE_TEMPORARY) free_value(value);
        }
        f->function.reset(engine_text_copy("tv_event"));
        f->CreateControlOfType(form.get(), 10, 10, 220, 0);
        return f;
    }
    static CMeroTree *control_of(CPR_FIELD *f) {
        return dynamic_cast<CMeroTree *>(FieldControl::Of(f->control));
    }
    static int send(CPR_FIELD *f, const char *text) {
        // The message belongs to this helper and is freed only after the handler has returned.
        // Tests compare the result with 1 for done or true and 0 for refused, not found or false.
        Symbol *message = make_char(text);
        int result = control_of(f)->HandleMessage(message);
        free_value(message);
        return result;
    }
    static std::string text_of(CPR_FIELD *f, TreeItemHandle item) {
        char text[64] = {};
        TreeViewItem query;
        query.mask = TVIF_TEXT;
        query.item = item;
        query.text = text;
        query.textMax = int(sizeof text);
        if (!SendMessage(handle_of(f->control), TVM_GETITEM, 0, LParam(&query))) return "<none>";
        return text;
    }
    static std::string current(CPR_FIELD *f) { return text_of(f, control_of(f)->CurrentItem()); }
    static std::string parent(CPR_FIELD *f) { return text_of(f, control_of(f)->ParentItem()); }
    static std::string events() {
        const char *text = value_text(find_variable("tv_events"));
        return text ? text : "";
    }
    static QTreeWidget *widget_of_tree(CPR_FIELD *f) {
        return qobject_cast<QTreeWidget *>(f->control);
    }
    // Root (1) with Leaf (2) below it, Leaf current and Root the parent item.
    static void root_and_leaf(CPR_FIELD *f) {
        ASSERT_EQ(send(f, "insert a.___|b.___|1|Root"), 1);
        // Makes the current item, Root, the parent item, so that the next insert lands below it
        // and not beside it.
        ASSERT_EQ(send(f, "set child"), 1);
        ASSERT_EQ(send(f, "insert ||2|Leaf"), 1);
    }

    FakeItemPictures pictures;
};

TEST_F(TreeViews, TheCursorVerbsBuildAndSearchTheTree) {
    CPR_FIELD *f = tree();
    EXPECT_EQ(send(f, "set parent"), 0) << "already at the top";
    root_and_leaf(f);
    EXPECT_EQ(current(f), "Leaf");
    EXPECT_EQ(parent(f), "Root");
    // The rows run in order and share one cursor, so each depends on the rows before it. "has
    // children" gives 0 while Leaf is current and 1 after "use found 1" has moved to Root. A verb
    // that fails must leave the cursor where it was.
    const struct {
        const char *message;
        int result;
        const char *current;
    } steps[] = {
        {"is parent 1", 1, "Leaf"},   {"is child 2", 1, "Leaf"},    {"is 3", 0, "Leaf"},
        {"is 2", 1, "Leaf"},          {"is x", 0, "Leaf"},          {"has children", 0, "Leaf"},
        {"use found 9", 0, "Leaf"},   {"use found 1", 1, "Root"},   {"has children", 1, "Root"},
        {"use sibling 2", 1, "Leaf"}, {"use sibling 2", 0, "Leaf"}, {"use found 2", 1, "Leaf"},
        {"use found x", 0, "Leaf"},   {"no verb", 0, "Leaf"},
    };
    for (const auto &s : steps) {
        EXPECT_EQ(send(f, s.message), s.result) << s.message;
        EXPECT_EQ(current(f), s.current) << s.message;
    }
    Symbol *text = make_text("clear");
    EXPECT_EQ(control_of(f)->HandleMessage(text), 0) << "a text value is refused";
    free_value(text);
    // Had the text value been obeyed as "clear", Root would be gone.
    EXPECT_EQ(widget_of_tree(f)->topLevelItemCount(), 1);
    EXPECT_EQ(send(f, "delete current"), 1);
    EXPECT_EQ(current(f), "Root") << "the deleted item's parent";
    EXPECT_EQ(parent(f), "Root");
    EXPECT_EQ(widget_of_tree(f)->topLevelItem(0)->childCount(), 0);
    // Root is still the parent item after the delete, so the first step goes up to the top level
    // and the second has nowhere to go.
    EXPECT_EQ(send(f, "set parent"), 1);
    EXPECT_EQ(send(f, "set parent"), 0);
    // Drops the current item as well as the parent item, which is why the delete that follows is
    // refused.
    EXPECT_EQ(send(f, "set root"), 1);
    EXPECT_EQ(send(f, "delete current"), 0) << "no current item";
    // This holds for building, searching and deleting; the "select" messages do raise an event.
    EXPECT_EQ(events(), "") << "messages raise no events";
}

TEST_F(TreeViews, ChildrenAreFoundBeforeTheirParent) {
    CPR_FIELD *f = tree();
    send(f, "insert ||7|Parent");
    send(f, "set child");
    send(f, "insert ||7|Child");
    send(f, "set root");
    send(f, "insert ||7|Later");
    // Three items carry the number 7. Parent comes first from the top, but the search looks below
    // an item before it compares the item itself, so Child wins over both Parent and Later.
    EXPECT_EQ(send(f, "use found 7"), 1);
    EXPECT_EQ(current(f), "Child");
}

TEST_F(TreeViews, SiblingWalksFollowInsertsAndDeletesBetweenSteps) {
    CPR_FIELD *f = tree();
    for (const char *item : {"insert ||1|A", "insert ||2|B", "insert ||3|C"})
        send(f, item);
    const WindowHandle view = handle_of(f->control);
    // Handles travel as the message's last argument and come back as its result; 0 means that
    // there is no such item and ends the walk in `names`.
    const auto step = [&](int relation, TreeItemHandle from) {
        return TreeItemHandle(SendMessage(view, TVM_GETNEXTITEM, relation, LParam(from)));
    };
    const auto names = [&] {
        std::string seen;
        for (TreeItemHandle at = step(TVGN_ROOT, 0); at; at = step(TVGN_NEXT, at))
            seen += text_of(f, at);
        return seen;
    };
    ASSERT_EQ(names(), "ABC");
    const TreeItemHandle a = step(TVGN_ROOT, 0);
    const TreeItemHandle b = step(TVGN_NEXT, a);
    const TreeItemHandle c = step(TVGN_NEXT, b);
    // Each step below starts from the item the step before handed out, whose remembered place
    // the delete or insert between them moved.
    ASSERT_EQ(SendMessage(view, TVM_DELETEITEM, 0, LParam(b)), 1);
    // With B gone, C has moved from place 2 to place 1, and A must be found just before it.
    EXPECT_EQ(step(TVGN_PREVIOUS, c), a);
    EXPECT_EQ(step(TVGN_NEXT, a), c);
    TreeViewInsert first;
    first.after = TVI_SORT; // sorts before "A"
    first.item.mask = TVIF_TEXT;
    first.item.text = const_cast<char *>("0");
    ASSERT_NE(SendMessage(view, TVM_INSERTITEM, 0, LParam(&first)), 0u);
    // "0" now holds the first place, so A has moved to place 1 and C to place 2. A remembered
    // place that was not corrected would give the wrong neighbour here.
    EXPECT_EQ(step(TVGN_PREVIOUS, c), a);
    EXPECT_EQ(step(TVGN_NEXT, c), 0u);
    EXPECT_EQ(names(), "0AC");
}

TEST_F(TreeViews, ItemsThatGoTakeTheCursorWithThem) {
    CPR_FIELD *f = tree();
    root_and_leaf(f);
    const TreeItemHandle root = SendMessage(handle_of(f->control), TVM_GETNEXTITEM, TVGN_ROOT, 0);
    ASSERT_NE(root, 0u);
    // The item is deleted by a window message and not by a verb. Root takes Leaf with it, so both
    // the parent item and the current item vanish, and the control has to forget both handles or
    // the next insert would use a dead one.
    ASSERT_EQ(SendMessage(handle_of(f->control), TVM_DELETEITEM, 0, LParam(root)), 1);
    EXPECT_EQ(control_of(f)->CurrentItem(), 0u);
    EXPECT_EQ(control_of(f)->ParentItem(), 0u);
    EXPECT_EQ(send(f, "insert ||3|Fresh"), 1) << "the top level again";
    EXPECT_EQ(widget_of_tree(f)->topLevelItemCount(), 1);
    // Fresh has no parent to fall back on, so its delete leaves no current item.
    EXPECT_EQ(send(f, "delete current"), 1);
    EXPECT_EQ(control_of(f)->CurrentItem(), 0u);
}

TEST_F(TreeViews, EachImageNameLoadsOnceUntilClear) {
    CPR_FIELD *f = tree();
    // One load serves both picture places here, and the next insert adds a load for `blue.___`
    // only. An empty picture name loads nothing.
    send(f, "insert red.___|red.___|1|A");
    send(f, "insert red.___|blue.___|2|B");
    send(f, "insert missing.___||3|C");
    send(f, "insert missing.___||4|D");
    EXPECT_EQ(loaded_names(),
              (std::vector<std::string>{"red.___", "blue.___", "missing.___", "missing.___"}))
        << "a picture that loads is kept, one that does not is tried again";
    EXPECT_EQ(send(f, "clear"), 1);
    EXPECT_EQ(widget_of_tree(f)->topLevelItemCount(), 0);
    EXPECT_EQ(control_of(f)->CurrentItem(), 0u);
    send(f, "insert red.___|red.___|1|A");
    // Four loads before "clear" and one after it, since both places again share the same picture.
    EXPECT_EQ(loaded_names().size(), 5u) << "after clear it loads again";
}

TEST_F(TreeViews, SelectingReportsAndMovesTheCurrentItem) {
    CPR_FIELD *f = tree();
    root_and_leaf(f);
    send(f, "set root");
    send(f, "insert ||3|Other");
    QTreeWidget *w = widget_of_tree(f);
    // With Root open the rows are Root, Leaf, Other, the order in which "select next" and "select
    // previous" move.
    w->expandAll();
    // The -1 stands for no value at all, so the check also proves that the field does answer, with
    // 0.
    EXPECT_EQ(f->GetValue() ? value_int(f->GetValue()) : -1, 0) << "no selection";
    EXPECT_EQ(send(f, "select next"), 1);
    EXPECT_EQ(w->currentItem()->text(0), "Leaf") << "after the first top-level item";
    EXPECT_EQ(current(f), "Leaf");
    EXPECT_EQ(events(), "select ");
    // The event passes the item's number in `y`, and the field's own value is that number too.
    EXPECT_EQ(value_int(find_variable("tv_y")), 2);
    EXPECT_EQ(value_int(f->GetValue()), 2);
    EXPECT_EQ(send(f, "select previous"), 1);
    EXPECT_EQ(current(f), "Root");
    EXPECT_EQ(send(f, "select 3"), 1);
    EXPECT_EQ(current(f), "Other");
    EXPECT_EQ(send(f, "select 9"), 0);
    // The failed "select 9" has left the selection alone, so the label goes to the item selected
    // before it.
    EXPECT_EQ(send(f, "label Renamed"), 1);
    EXPECT_EQ(w->currentItem()->text(0), "Renamed");
}

TEST_F(TreeViews, ANoToExpandingKeepsTheItemCollapsed) {
    CPR_FIELD *f = tree({{"display_buttons", YESSYM}});
    root_and_leaf(f);
    // Shown before the row is measured, so that the rectangle and the click refer to a laid out
    // tree.
    show_form();
    QTreeWidget *w = widget_of_tree(f);
    QTreeWidgetItem *root = w->topLevelItem(0);
    const QRect row = w->visualItemRect(root);
    // The expand button lies in the indentation left of the item. With an indentation of 20 and a
    // row starting at 20, the click goes to x 10.
    const QPoint button(row.left() - w->indentation() / 2, row.center().y());
    set_variable("tv_answer", TYPE_CHAR, 0, 0, "no");
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, button);
    EXPECT_EQ(events(), "expanding ");
    EXPECT_FALSE(root->isExpanded());
    EXPECT_EQ(current(f), "Root") << "the item asked about becomes current";
    set_variable("tv_answer", TYPE_CHAR, 0, 0, "yes");
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, button);
    EXPECT_TRUE(root->isExpanded());
    set_variable("tv_events", TYPE_CHAR, 0, 0, "");
    w->setCurrentItem(root);
    // Making Root current can add an event of its own, so the log is emptied again and holds only
    // what the key causes.
    set_variable("tv_events", TYPE_CHAR, 0, 0, "");
    QTest::keyClick(w, Qt::Key_Left);
    EXPECT_EQ(events(), "collapsing ");
    EXPECT_FALSE(root->isExpanded());
}

TEST_F(TreeViews, DroppedFieldsReachTheTreeProcedure) {
    // `tree_func` names a second procedure beside the field's own `tv_event`. It receives the
    // drop, with the event name in `v` and the dropped text in `x`.
    CPR_FIELD *f = tree({{"tree_func", make_char("tv_items")}});
    ASSERT_TRUE(PostFieldDrop(f->control, "names Label", QPoint(3, 3)));
    // The drop is only queued by the call above; the procedure runs when the posted events are
    // delivered.
    QCoreApplication::sendPostedEvents();
    EXPECT_STREQ(value_text(find_variable("tv_item_event")), "field drop");
    EXPECT_STREQ(value_text(find_variable("tv_item_text")), "names Label");
}

TEST_F(TreeViews, AnExpandedTreeShowsItsItemsWithTheirPictures) {
    CPR_FIELD *f = tree({{"display_buttons", YESSYM}, {"display_lines", YESSYM}});
    send(f, "insert red.___|blue.___|1|Fruit");
    send(f, "set child");
    send(f, "insert red.___|blue.___|2|Apple");
    send(f, "insert blue.___|red.___|3|Plum");
    // Leaves Fruit's children, so that Sky becomes a second top-level item.
    send(f, "set parent");
    send(f, "insert blue.___|blue.___|4|Sky");
    QTreeWidget *w = widget_of_tree(f);
    w->expandAll();
    show_form();
    save_picture(form.get(), "tree_view_expanded");
    const QImage picture = w->viewport()->grab().toImage();
    ASSERT_EQ(w->topLevelItem(0)->childCount(), 2);
    // Counts pixels of one exact red in the first 24 columns of the item's row, where its picture
    // is drawn. The row's rectangle starts after the indentation, so the same strip fits items at
    // any depth.
    const auto red_in = [&](QTreeWidgetItem *item) {
        const QRect r = w->visualItemRect(item);
        int red = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x < r.left() + 24; ++x)
                if (QColor(picture.pixel(x, y)) == QColor(220, 30, 30)) ++red;
        return red;
    };
    EXPECT_GT(red_in(w->topLevelItem(0)->child(0)), 100) << "Apple's red picture";
    EXPECT_EQ(red_in(w->topLevelItem(1)), 0) << "Sky is blue";
    EXPECT_GT(w->visualItemRect(w->topLevelItem(0)->child(0)).left(),
              w->visualItemRect(w->topLevelItem(0)).left())
        << "children are indented";
}

} // namespace
