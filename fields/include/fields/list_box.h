// The list box field control: text items with hidden key texts, in tab-stop columns and
// optionally inside a movable titled frame. Scripts fill, insert, delete and select items
// and read the selection back; selections and double clicks become field events. "multi"
// lists keep several selected items, "drag" lists drag their selected item to other windows
// and "link" lists join their items to items of other lists by lines on the canvas.
#pragma once

#include "fields/field_control.h"
#include "fields/field_control_query.h"
#include "fields/frame_box.h"

#include "app/windows/cursor_names.h"

#include <QPoint>

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct CPR_WIN;
struct GpkObject;
class CFrameBox;
class QMouseEvent;

enum : std::int32_t { LIST_PLAIN = 0, LIST_MULTI = 1, LIST_LINK = 2, LIST_DRAG = 3 };

class CList_Box;

// One link between items of two lists, as one of the two lists keeps it; both records of a
// link share its line object.
struct CLinkItem {
    CList_Box *source = nullptr;
    std::string itemText;
    int itemPosition = -1;
    CList_Box *target = nullptr;
    std::string targetText;
    int targetPosition = -1;
    GpkObject *line = nullptr;
};

class CList_Box : public FieldControl, public FramedList, public FieldControlQuery {
public:
    // Reads the drag attributes of the field object.
    explicit CList_Box(CPR_FIELD *field);
    // Removes every link of both lists with their lines, and the frame.
    ~CList_Box() override;
    // Also takes the links and the frame away while the window still stands.
    void Forget() override;

    bool Create(const char *label, const QRect &rect, QWidget *parent) override;
    int HandleMessage(Symbol *value) override;
    Symbol *ControlValue() override;
    // What printing asks: the top item and the texts of the items.
    std::optional<int> ListTopIndex() const override;
    std::optional<QString> ListItemText(int index) const override;

    // Links (list_links.cpp); 1 when done.
    int AddLink(const char *item, CList_Box *target, const char *target_item);
    int DeleteLink(const char *item, CList_Box *target, const char *target_item);
    int DeleteLinkOfItem(GpkObject *line);
    void UpdateLinkLines();
    // The four points of the link's line, in the view's page pixels.
    void ComputeLinkLine(const CLinkItem &link, std::int32_t points[8]) const;
    // The left end of the item's row middle in screen pixels; 0 when the list has no window.
    static int GetItemAnchorPoint(const CList_Box *list, int position, QPoint &point);
    const std::vector<std::unique_ptr<CLinkItem>> &outgoingLinks() const { return outgoing_; }
    const std::vector<std::unique_ptr<CLinkItem>> &incomingLinks() const { return incoming_; }

    // The item under a screen point: its text, with its position stored; none when the
    // field has no list or no item lies there.
    static bool ItemTextAtPoint(CPR_FIELD *field, QPoint screen, std::string &text, int &position);

    CFrameBox *frame() const { return frame_; }
    // The window under the cursor when the last drag ended; 0 when none.
    WindowHandle dropTarget() const { return dropTarget_; }
    CursorId dragCursor() const { return dragCursor_; }
    CursorId dropCursor() const { return dropCursor_; }

    // FramedList
    CPR_FIELD *ListField() const override { return field(); }
    void FillFrame(const QRect &client) override;
    void RerouteLinks() override { UpdateLinkLines(); }

protected:
    LResult OnChildNotify(int code) override;
    LResult OnChar(WParam character, LParam flags) override;
    bool OnKeyDown(int key) override;
    bool OnWindowMessage(MessageId message, WParam wparam, LParam lparam, LResult &result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Messages (list_box_messages.cpp).
    int HandleLineVerb(const char *text);
    int HandleLines(const char *text);
    int FillItems(const char *text);
    int SelectItem(int index);
    int SelectByPrefix(const char *text);
    void SetTabStops(int units);
    void ApplyTabStopsAttribute();
    // Values (list_box_value.cpp).
    std::string ItemText(int index) const;
    Symbol *ItemData(int index) const;
    std::string CutByUnit(const std::string &text) const;
    std::string EventText() const;
    // Links.
    void AddIncomingLink(CList_Box *source, const char *item, const char *target_item,
                         GpkObject *line);
    void DropAllLinks();
    // Drag (list_drag.cpp).
    void ReadDragAttributes();
    void OnLButtonDown(QPoint screen);
    void OnMouseMove(QPoint screen);
    void OnLButtonUp(QPoint screen);
    void DropCall(QPoint screen);
    void ShowCursor(CursorId cursor);
    void RestoreCursor();
    void LeaveCanvasView(QPoint screen);
    void FeedCanvasView(QWidget *view, QPoint screen, bool drop);
    void PostDropBlock(WindowHandle target, const std::string &text, QPoint screen);
    bool Captured() const { return capturing_; }

    CFrameBox *frame_ = nullptr; // a child of the frame's window
    bool dragList_ = false;
    bool dragEnabled_ = true;
    CursorId dragCursor_ = 0;
    CursorId dropCursor_ = 0;
    bool cursorSaved_ = false;
    WindowHandle dropTarget_ = 0;
    QPoint dropPoint_;                // the release point of the last drag, in screen pixels
    CPR_WIN *linkWindow_ = nullptr;   // the window whose canvas holds the link lines
    QWidget *canvasTarget_ = nullptr; // the canvas view last fed with "drag" events
    bool capturing_ = false;
    bool sendingEvent_ = false;
    std::vector<std::unique_ptr<CLinkItem>> outgoing_;
    std::vector<std::unique_ptr<CLinkItem>> incoming_;
};

// The list control of a list field; null for another field or one without a list.
CList_Box *ListBoxOf(const CPR_FIELD *field);
CList_Box *ListBoxOfWidget(const QWidget *widget);
