// List boxes and combo boxes: one list of texts with the same insertion, sorting and search
// rules in both. Indexes outside the list answer the error code; selecting in code never
// notifies the parent, the user's choices do.
#include "platform/gui/control_kinds.h"

#include "platform/gui/ansi_text.h"
#include "platform/gui/list_tab_stops.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Builds list boxes and combo boxes on Qt widgets and answers their window messages. For each
// message the procedure wraps the window's widget in a short-lived ItemList, lets
// item_list_message try the requests that both kinds share, then handles its own and passes the
// rest to control_default. The sorted flag is set when the widget is made and read again for each
// wrapper. Signals are connected in a separate step and become notifications; code that selects by
// message blocks the widget's signals meanwhile, which is what keeps it silent.
constexpr const char *SORTED_PROPERTY = "platform_sorted";
// The word each combo item keeps for its owner.
constexpr int ITEM_DATA_ROLE = Qt::UserRole + 1;
// The scroll code of WM_VSCROLL that a moved thumb sends.
constexpr int SB_THUMBPOSITION_CODE = 4;

// A combo box that knows its sorted style without a property lookup on every message.
class ClassicComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    bool sorted = false;
};

// A list box carries its sorted flag as a Qt property, a combo box as a member. ClassicComboBox
// declares no Q_OBJECT, so dynamic_cast is what tells it from a plain QComboBox; any other combo,
// or two null pointers, answers false.
bool is_sorted(QListWidget *list, QComboBox *combo) {
    if (list) return list->property(SORTED_PROPERTY).toBool();
    auto *classic = dynamic_cast<ClassicComboBox *>(combo);
    return classic && classic->sorted;
}

// A view over one widget that it doesn't own, meant to live for one message. At most one of list
// and combo is set, and both are null for another kind of widget. The methods follow the combo
// pointer whenever list is null, so callers check the pointers before using them.
class ItemList {
public:
    explicit ItemList(QWidget *widget)
        : list(qobject_cast<QListWidget *>(widget)), combo(qobject_cast<QComboBox *>(widget)),
          sorted(is_sorted(list, combo)) {}
    bool valid() const { return list || combo; }
    int count() const { return list ? list->count() : combo->count(); }
    bool in_range(int i) const { return i >= 0 && i < count(); }
    QString text(int i) const { return list ? list->item(i)->text() : combo->itemText(i); }

    // Sorted lists put a new text before the first that compares greater, in any case.
    int add(const QString &text) {
        // An equal text isn't greater, so duplicates keep their order of arrival: adding "b" to
        // "A", "B", "c" stops at "c" and answers 2. Unsorted, or with nothing greater, the text
        // goes last.
        int at = count();
        if (sorted)
            for (int i = 0; i < count(); ++i)
                if (QString::compare(this->text(i), text, Qt::CaseInsensitive) > 0) {
                    at = i;
                    break;
                }
        return insert(at, text);
    }
    int insert(int at, const QString &text) {
        // Any place outside 0 to count() means the end, so -1 appends.
        if (at < 0 || at > count()) at = count();
        if (list) {
            list->insertItem(at, text);
        } else {
            // The toolkit selects the first item put into an empty box; the classic box
            // keeps no selection until one is made. Later inserts keep the current item.
            QSignalBlocker quiet(combo);
            if (combo->count() > 0) {
                combo->insertItem(at, text);
                return at;
            }
            // setCurrentIndex(-1) also empties the edit field, so text the user has typed is saved
            // first and put back after.
            QString typed = combo->currentText();
            combo->insertItem(at, text);
            combo->setCurrentIndex(-1);
            if (combo->isEditable()) combo->setEditText(typed);
        }
        return at;
    }
    void remove(int i) {
        if (list) {
            // takeItem hands the item over to the caller, so it must be deleted here.
            delete list->takeItem(i);
        } else {
            QSignalBlocker quiet(combo);
            combo->removeItem(i);
        }
    }
    void clear() {
        if (list) {
            list->clear();
        } else {
            QSignalBlocker quiet(combo);
            combo->clear();
        }
    }
    int current() const { return list ? list->currentRow() : combo->currentIndex(); }
    void set_current(int i) {
        if (list) {
            QSignalBlocker quiet(list);
            // The current row and the selection are separate in Qt; dropping the row alone can
            // leave items highlighted in a list of several selections.
            if (i < 0) {
                list->setCurrentRow(-1);
                list->clearSelection();
            } else {
                list->setCurrentRow(i);
            }
        } else {
            QSignalBlocker quiet(combo);
            combo->setCurrentIndex(i);
        }
    }
    // The first item after start whose text begins with the prefix in any case, wrapping
    // round; a start of -1 searches from the beginning.
    int find_prefix(int start, const QString &prefix) const {
        // k runs from 1 to n, so start itself is tried last and an empty list ends at once with
        // -1. In "Alpha", "Beta", "alps", the prefix "al" after 0 tries 1, then finds 2; after 2
        // it wraps and finds 0.
        int n = count();
        if (start < -1 || start >= n) start = -1;
        for (int k = 1; k <= n; ++k) {
            int i = (start + k) % n;
            if (this->text(i).startsWith(prefix, Qt::CaseInsensitive)) return i;
        }
        return -1;
    }
    // The first item after start whose whole text matches in any case, wrapping round;
    // a start of -1 searches from the beginning.
    int find_exact(int start, const QString &text) const {
        int n = count();
        if (start < -1 || start >= n) start = -1;
        for (int k = 1; k <= n; ++k) {
            int i = (start + k) % n;
            if (QString::compare(this->text(i), text, Qt::CaseInsensitive) == 0) return i;
        }
        return -1;
    }

    QListWidget *list;
    QComboBox *combo;
    bool sorted;
};

int index_arg(WParam wparam) {
    // Only the low 32 bits count and they are read as signed, so 0xFFFFFFFF becomes -1 whatever
    // the width of WParam.
    return int(std::int32_t(wparam));
}

// Messages both classes answer alike, under their own numbers; handled tells whether the
// message was one of them.
LResult item_list_message(ItemList &items, MessageId message, WParam wparam, LParam lparam,
                          bool &handled, bool is_list) {
    // Assumed true here and set back only when no test below matches; the caller must look at it
    // before the result, since 0 is also a real answer.
    handled = true;
    const int err = is_list ? LB_ERR : CB_ERR;
    auto pick = [is_list](MessageId list_message, MessageId combo_message) {
        return is_list ? list_message : combo_message;
    };
    if (message == pick(LB_ADDSTRING, CB_ADDSTRING)) return items.add(message_text(lparam));
    if (message == pick(LB_INSERTSTRING, CB_INSERTSTRING)) {
        int at = index_arg(wparam);
        // Only a place past the end is refused. With 3 items, 3 appends, 4 is an error, and -1
        // passes the check and is turned into the end by insert.
        if (at > items.count()) return err;
        return items.insert(at, message_text(lparam));
    }
    if (message == pick(LB_DELETESTRING, CB_DELETESTRING)) {
        if (!items.in_range(index_arg(wparam))) return err;
        items.remove(index_arg(wparam));
        return items.count();
    }
    if (message == pick(LB_RESETCONTENT, CB_RESETCONTENT)) {
        items.clear();
        return 0;
    }
    if (message == pick(LB_GETCOUNT, CB_GETCOUNT)) return items.count();
    if (message == pick(LB_GETCURSEL, CB_GETCURSEL)) return items.current();
    if (message == pick(LB_SETCURSEL, CB_SETCURSEL)) {
        int i = index_arg(wparam);
        // An index outside the list still acts: it clears the selection, and then the error code
        // is returned. A caller that clears with -1 therefore gets the error code too.
        items.set_current(items.in_range(i) ? i : -1);
        return items.in_range(i) ? i : err;
    }
    if (message == pick(LB_GETTEXT, CB_GETLBTEXT)) {
        int i = index_arg(wparam);
        return items.in_range(i) ? copy_item_text(items.text(i), lparam) : err;
    }
    if (message == pick(LB_GETTEXTLEN, CB_GETLBTEXTLEN)) {
        int i = index_arg(wparam);
        return items.in_range(i) ? ansi_length(items.text(i)) : err;
    }
    if (message == pick(LB_FINDSTRINGEXACT, CB_FINDSTRINGEXACT)) {
        int found = items.find_exact(index_arg(wparam), message_text(lparam));
        return found < 0 ? err : found;
    }
    handled = false;
    return 0;
}

} // namespace

LResult AddComboStrings(WindowHandle window, const std::vector<std::string> &texts) {
    ItemList items(widget_of(window));
    if (!items.combo || texts.empty()) return CB_ERR;
    if (items.sorted) {
        for (const std::string &text : texts)
            items.add(ansi_to_qstring(text));
        return items.find_exact(-1, ansi_to_qstring(texts.back()));
    }
    std::size_t next = 0;
    // The first text into an empty box goes alone: the box keeps no selection.
    if (items.count() == 0) items.add(ansi_to_qstring(texts[next++]));
    QStringList lines;
    lines.reserve(qsizetype(texts.size() - next));
    for (; next < texts.size(); ++next)
        lines.append(ansi_to_qstring(texts[next]));
    QSignalBlocker quiet(items.combo);
    items.combo->insertItems(items.count(), lines);
    // The block went to the end, so the last text has the last index: 3 items and 2 new ones give
    // 4.
    return items.count() - 1;
}

LResult AddListStrings(WindowHandle window, const std::vector<std::string> &texts) {
    ItemList items(widget_of(window));
    if (!items.list || texts.empty()) return LB_ERR;
    if (items.sorted) {
        // Nothing is inserted after the last text, so the index add gave for it still holds at the
        // end; indexes given earlier may have shifted.
        int last = LB_ERR;
        for (const std::string &text : texts)
            last = items.add(ansi_to_qstring(text));
        return last;
    }
    QStringList lines;
    lines.reserve(qsizetype(texts.size()));
    for (const std::string &text : texts)
        lines.append(ansi_to_qstring(text));
    QSignalBlocker quiet(items.list);
    items.list->addItems(lines);
    return items.count() - 1;
}

QWidget *make_list_box(WindowStyle style, QWidget *parent) {
    auto *list = new QListWidget(parent);
    // is_sorted reads this property back. The flag affects only texts added later through
    // ItemList::add; an insert at a given place ignores it.
    list->setProperty(SORTED_PROPERTY, bool(style & LBS_SORT));
    list->setSelectionMode(style & LBS_MULTIPLESEL   ? QAbstractItemView::MultiSelection
                           : style & LBS_EXTENDEDSEL ? QAbstractItemView::ExtendedSelection
                                                     : QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(style & WS_VSCROLL ? Qt::ScrollBarAsNeeded
                                                        : Qt::ScrollBarAlwaysOff);
    list->setFrameShape(style & WS_BORDER ? QFrame::StyledPanel : QFrame::NoFrame);
    list->setUniformItemSizes(true);
    return list;
}

QWidget *make_combo_box(WindowStyle style, QWidget *parent) {
    auto *combo = new ClassicComboBox(parent);
    combo->sorted = style & CBS_SORT;
    // Every type but CBS_DROPDOWNLIST gets an edit field. This must come before connect_combo_box,
    // which hooks up the line edit only if it exists by then.
    combo->setEditable((style & CBS_TYPEMASK) != CBS_DROPDOWNLIST);
    // Otherwise Qt would add the typed text as a new item when the user presses Enter.
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

void connect_list_box(QWidget *widget, WindowHandle window, WindowStyle style) {
    auto *list = qobject_cast<QListWidget *>(widget);
    if (!list || !(style & LBS_NOTIFY)) return;
    // A list of several selected items changes its selection after its current row.
    if (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))
        QObject::connect(list, &QListWidget::itemSelectionChanged,
                         [window] { SendNotification(window, LBN_SELCHANGE); });
    else
        QObject::connect(list, &QListWidget::currentRowChanged,
                         [window] { SendNotification(window, LBN_SELCHANGE); });
    QObject::connect(list, &QListWidget::itemDoubleClicked,
                     [window] { SendNotification(window, LBN_DBLCLK); });
    // The list's owner hears of scrolling as of a scroll bar's thumb.
    QObject::connect(list->verticalScrollBar(), &QScrollBar::valueChanged, [window](int value) {
        SendMessage(window, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION_CODE, value), 0);
    });
}

void connect_combo_box(QWidget *widget, WindowHandle window, WindowStyle) {
    auto *combo = qobject_cast<QComboBox *>(widget);
    if (!combo) return;
    // activated comes only from a choice by the user, also when the same item is chosen again;
    // currentIndexChanged would report changes by code too.
    QObject::connect(combo, &QComboBox::activated,
                     [window] { SendNotification(window, CBN_SELCHANGE); });
    QObject::connect(combo->view(), &QAbstractItemView::doubleClicked,
                     [window] { SendNotification(window, CBN_DBLCLK); });
    // A drop-down list has no line edit. textEdited reports typing only, so setEditText in
    // ItemList::insert stays unheard.
    if (QLineEdit *edit = combo->lineEdit())
        QObject::connect(edit, &QLineEdit::textEdited,
                         [window] { SendNotification(window, CBN_EDITCHANGE); });
}

LResult list_box_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    ItemList items(widget_of(window));
    if (!items.list) return control_default(window, message, wparam, lparam);
    bool handled = false;
    LResult result = item_list_message(items, message, wparam, lparam, handled, true);
    if (handled) return result;
    QListWidget *list = items.list;
    switch (message) {
    case LB_GETTOPINDEX: {
        // Point (1, 1) lies in the topmost visible row. An empty list has no item there, row() is
        // -1, and the answer becomes 0.
        int top = list->indexAt(QPoint(1, 1)).row();
        return top < 0 ? 0 : top;
    }
    case LB_SETTOPINDEX:
        if (!items.in_range(index_arg(wparam))) return LB_ERR;
        list->scrollToItem(list->item(index_arg(wparam)), QAbstractItemView::PositionAtTop);
        return 0;
    case LB_GETSEL: {
        int i = index_arg(wparam);
        return items.in_range(i) ? LResult(list->item(i)->isSelected()) : LB_ERR;
    }
    case LB_SETSEL: {
        int i = int(std::int32_t(lparam));
        if (i != -1 && !items.in_range(i)) return LB_ERR;
        QSignalBlocker quiet(list);
        for (int k = 0; k < list->count(); ++k)
            if (i == -1 || k == i) list->item(k)->setSelected(wparam != 0);
        return 0;
    }
    case LB_SELECTSTRING: {
        int found = items.find_prefix(index_arg(wparam), message_text(lparam));
        if (found < 0) return LB_ERR;
        items.set_current(found);
        return found;
    }
    case LB_GETSELCOUNT:
        return list->selectedItems().size();
    case LB_GETSELITEMS: {
        auto *out = reinterpret_cast<int *>(lparam);
        int room = index_arg(wparam), n = 0;
        // Stops at the caller's capacity: with rows 1, 3 and 4 selected and room for 2, it writes
        // 1 and 3 and returns 2. A null buffer or a room of zero or less writes nothing and
        // returns 0.
        for (int k = 0; k < list->count() && n < room && out; ++k)
            if (list->item(k)->isSelected()) out[n++] = k;
        return n;
    }
    case LB_GETITEMDATA: {
        int i = index_arg(wparam);
        if (!items.in_range(i)) return LB_ERR;
        // An item that never had a value holds an invalid QVariant, which converts to 0.
        return LResult(list->item(i)->data(ITEM_DATA_ROLE).toLongLong());
    }
    case LB_SETITEMDATA: {
        int i = index_arg(wparam);
        if (!items.in_range(i)) return LB_ERR;
        list->item(i)->setData(ITEM_DATA_ROLE, QVariant::fromValue(qlonglong(lparam)));
        return 0;
    }
    case LB_GETITEMHEIGHT: {
        // An empty list has no row to measure, so the height of the font stands in.
        int row = list->count() > 0 ? list->sizeHintForRow(0) : -1;
        return row > 0 ? row : list->fontMetrics().height();
    }
    case LB_SETTABSTOPS: {
        std::vector<int> stops;
        const auto *given = reinterpret_cast<const int *>(lparam);
        for (int k = 0; given && k < index_arg(wparam); ++k)
            stops.push_back(given[k]);
        set_list_tab_stops(list, stops);
        return 1;
    }
    case LB_SETHORIZONTALEXTENT:
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        return control_default(window, message, wparam, lparam);
    }
}

LResult combo_box_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    ItemList items(widget_of(window));
    if (!items.combo) return control_default(window, message, wparam, lparam);
    bool handled = false;
    LResult result = item_list_message(items, message, wparam, lparam, handled, false);
    if (handled) return result;
    switch (message) {
    case CB_SHOWDROPDOWN:
        if (wparam)
            items.combo->showPopup();
        else
            items.combo->hidePopup();
        return 1;
    case CB_GETDROPPEDSTATE:
        return items.combo->view()->isVisible();
    case CB_GETITEMDATA: {
        int i = index_arg(wparam);
        if (!items.in_range(i)) return CB_ERR;
        return LResult(items.combo->itemData(i, ITEM_DATA_ROLE).toLongLong());
    }
    case CB_SETITEMDATA: {
        int i = index_arg(wparam);
        if (!items.in_range(i)) return CB_ERR;
        items.combo->setItemData(i, QVariant::fromValue(qlonglong(lparam)), ITEM_DATA_ROLE);
        return 0;
    }
    case CB_SETITEMHEIGHT:
        // Only the selection field (index -1): the toolkit's box is that field inside a frame
        // of two pixels above and below.
        if (index_arg(wparam) != -1 || lparam < 0 || lparam > 32767) return CB_ERR;
        // Two pixels above and two below make the 4: a field height of 20 gives a box 24 high. The
        // bounds were checked before lparam is narrowed to int.
        items.combo->resize(items.combo->width(), int(lparam) + 4);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        return control_default(window, message, wparam, lparam);
    }
}
