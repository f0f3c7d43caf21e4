// The record of one script window: its data (shared with the HTML generator) and the
// operations of the window layers, grouped by the folder that defines them.
#pragma once

#include "app/windows/int_range.h"
#include "records/window_record.h"

#include "platform/gui/draw_lease.h"

#include <cstdint>
#include <vector>

struct Symbol;
class QWidget;
class DrawContext;
struct FrameCorrections;
struct Brush;

struct CPR_WIN : WindowRecordFields, DrawContextSource {
    // ---- Defined in app/windows/.
    // Makes the layout box, owned by this window.
    CPR_WIN();
    virtual int Move(int x, int y);
    virtual ~CPR_WIN();
    CPR_WIN(const CPR_WIN &) = delete;
    CPR_WIN &operator=(const CPR_WIN &) = delete;

    // Drawing contexts, page rectangle and zoom (window_draw.cpp, window_zoom.cpp).
    // Each GetDrawDC is paired with one ReleaseDrawDC, which gives back the slot that call
    // used even when the current view changed meanwhile; DrawContextLease pairs them.
    DrawContext *GetDrawDC();
    void ReleaseDrawDC();
    DrawContext *acquireDrawContext(int &slot) override;
    void releaseDrawContext(int slot) override;
    void UseOutsideDC(DrawContext *context, QWidget *view);
    void ReturnOutsideDC(QWidget *view);
    // Left, top, right, bottom.
    void GetPageRect(std::int32_t *rect, bool with_margins) const;
    int ScaleX(int x) const;
    int ScaleY(int y) const;
    int UnscaleX(int x) const;
    int UnscaleY(int y) const;
    void ScaleRect(std::int32_t *rect) const;
    // `pairs` x, y pairs, each through its axis's zoom; every point of an object passes here
    // on each move, and at 100 % the values are only held.
    void ScalePairs(const std::int32_t *from, std::int32_t *to, int pairs) const {
        if (zoomX != 100 || zoomY != 100) return ScaleZoomedPairs(from, to, pairs);
        for (int i = 0; i < 2 * pairs; ++i)
            to[i] = held_to_coordinate(std::int64_t(from[i]));
    }
    void ScaleZoomedPairs(const std::int32_t *from, std::int32_t *to, int pairs) const;
    void UnscaleRect(std::int32_t *rect) const;

    // Waits that keep the window system alive (window_wait.cpp).
    int Wait(const char *condition);
    void TimedPump(int milliseconds);

    // Asks a window procedure (by name) before a change: 0 when it answered "no".
    int Notify(const char *procedure);

    // Window operations (window_operations.cpp, window_panels.cpp): 1 for done, 0 for a
    // closed record or a refusal.
    int Show();
    int Hide();
    // Clears the drag state and, when the definition allows dragging, reads the drag and drop
    // cursors (window_definition.cpp).
    void ReadDragAttributes();
    // Makes the windows of a freshly listed record from its definition: 1, or 0 for a closed
    // record and for one no window could be made for (which it closes). A modal dialog's call
    // returns when the dialog has ended (window_create.cpp).
    int Create(Symbol *definition);
    int CreateFrameWindow(const std::int32_t *rect, Symbol *definition);
    int CreateDialogWindow(const std::int32_t *rect);
    int CreateDockedPanel(const std::int32_t *rect);
    // Gives the dialog its title and the fields their controls; then, except for docked
    // panels, the default button and first focus, and shows the window.
    int AttachDialogControls();
    int FocusDefaultControls();
    // Enables or disables the window and its parents up to the first modal script dialog.
    static void EnableOwnerChain(QWidget *window, int enable);
    // Moves the rectangle's right and bottom edges by direction times the difference between
    // the system's frame metrics and the reference ones; 1 (window_frames.cpp).
    int CalcFrameSize(std::int32_t *rect, int direction) const;
    int CalcFrameSize(std::int32_t *rect, int direction, const FrameCorrections &c) const;
    // A status bar in the frame with a pane per width of the object; 0 when none was made.
    int CreateStatusBar(Symbol *status_bar);
    void ClearStatusBar();
    int Minimize();
    int Restore();
    int Raise();
    int Lower();
    int Activate(int code);
    int Resize(int width, int height);
    int RunCommand(const char *text);
    // Text windows only (0 for the others). Scripts are told the caret position in 16 bits;
    // text is written at its true offset, so a long text is never written into its middle.
    int GetCaretPosition();
    int CaretOffset();
    int SetTextPosition(int position);
    // A new copy in the engine's allocator, or null when nothing is selected.
    char *Selected();
    int InsertText(const char *text, int position, int length);
    int SetProperty(int code, Symbol *value);
    // Whether a text or canvas window holds changes its script has not kept yet; other kinds
    // hold none, and setting it there gives 0.
    int SetModified(bool modified);
    bool IsModified() const;
    int EnableToolTips(int flag);
    int IsToolTipsEnabled() const;
    // To the point less the margins at the window's zoom.
    int ScrollTo(int x, int y);
    // Operations the built-ins rely on only for their result.
    int EraseField();
    int GetField();
    int Find();
    int Reverse();
    // Left, top, right, bottom in the frame's client area; all 0 without a panel.
    void GetPanelRect(std::int32_t *rect) const;
    // Column or row sizes of the splitter panes for the frame's client size.
    void LayoutPanel(class StaticSplitter *splitter, int width, int height);
    // Takes the panel size the user dragged to, when the window's procedure agrees.
    void SyncPanelSize(class StaticSplitter *splitter);
    // The frame's splitter closes and the views it held leave the record.
    void CloseSplitter();
    // The splitter the frame holds (design mode with a panel), or null.
    class StaticSplitter *FrameSplitter() const;
    // The panel takes a new size: the splitter lays its panes out again and the panel
    // fields that follow the panel's size are sized to it.
    void ResizePanel(int size);
    // Shows the splitter's panel pane, laid out for the current view, or puts it away; the
    // input mode's panel bar is shown or hidden. False without a panel.
    bool ShowPanelPane(bool show);
    // A panel bar docked in the frame at the panel's side, or none without a panel size
    // (window_panel_views.cpp, with the other operations that make and unmake views).
    void CreatePanel(QWidget *parent_frame);
    // The view and panel go at once from the screen, from memory when their events are done.
    void DeletePanel();
    // A canvas view as the frame's client, the view of input mode.
    void CreateInputView();
    void DeleteInputView();
    // A splitter as the frame's client with the main and the panel canvas views; an earlier
    // splitter goes.
    void CreatePanelSplitter(QWidget *parent_frame);
    // The mode changes; a window inside its parent's frame gets the views of the new mode.
    void EnterInputMode();
    void EnterDesignMode();

    // What a control's background shows: its caption drawing for tab controls, the page's
    // background picture tiled as on the page for sliders and unfocused controls on a canvas
    // (or the layout box's colour without a picture); the brush to fill the rest with
    // (window_background.cpp).
    Brush EraseBackground(DrawContext *dc, QWidget *control);
    // Destroys the widgets behind the record (before it is deleted); the application's
    // main window stays.
    void DestroyWindows();
    // The menu bar, the spare menu and the mouse bindings' menus.
    void DeleteMenus();

    // Slot of a given view; see window_draw.cpp.
    int SlotForView(const QWidget *view) const;
    int SlotHoldingView(const QWidget *view) const;

    // ---- Defined in canvas/ (window_canvas_operations.cpp, window_drag.cpp).
    // Asks the message procedure, which may refuse or answer another value to write.
    int WriteTo(Symbol *value);
    int WriteValue(Symbol *value);
    // Canvas windows: the objects cleared and the page white again; text windows: the text.
    int Erase();
    // The text of a text window, the canvas written into slots of a new value, else unknown.
    Symbol *ReadFrom();
    // Dragging a group or object out of this window onto another script window; every step
    // is an event for the scripts. Points are in the source window's client coordinates.
    int DragMouseDown(int x, int y);
    int DragMouseMove(int x, int y);
    int DragMouseUp(int x, int y);
    // 0 when drag is off or the window is in design mode.
    int EndDrag();
    int IsDragging() const;

    // ---- Defined in fields/ (window_text_caret.cpp).
    // Text windows: the caret to a line, or a line and column, each counted from 1.
    int SetLine(int line);
    int SetCursor(int line, int column);

    // A second canvas that mirrors this one's objects, or null; deletes, moves and resizes
    // repeat themselves on it.
    CPR_WIN *childCanvas = nullptr;

private:
    // The view sets up a new context of its slot (not the dialog's; in input mode only the
    // input view's).
    void prepare(DrawContext &context) const;
    // Slots of the GetDrawDC calls not yet released, innermost last; -1 for a printer context.
    std::vector<int> drawSlotsInUse_;
};

struct WindowListNode {
    Symbol *object;
    CPR_WIN *record;
    WindowListNode *next;
};

extern WindowListNode *WindowListHead;
