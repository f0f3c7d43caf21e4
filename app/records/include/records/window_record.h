// The data of one script window, shared with the HTML generator library, which reads some of
// its fields directly. The fields keep the order below in both deliverables; nothing depends
// on their byte offsets. The windows behind the record are toolkit widgets whose classes come
// with the frames and dialogs; the record only names them as widgets.
#pragma once

#include "platform/gui/system_tables.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

struct Symbol;
class QWidget;
class LayoutBox;
class WindowMenu;

// Owns a record's layout box. One plain pointer rather than a std::unique_ptr, whose standard
// library type is not of standard layout for every compiler, so the record keeps its layout;
// the box is freed where it is complete (app_shell).
class LayoutBoxOwner {
public:
    LayoutBoxOwner() = default;
    LayoutBoxOwner(const LayoutBoxOwner &) = delete;
    LayoutBoxOwner &operator=(const LayoutBoxOwner &) = delete;
    ~LayoutBoxOwner();
    void reset(LayoutBox *box = nullptr);
    LayoutBox *get() const { return box_; }
    LayoutBox *operator->() const { return box_; }
    LayoutBox &operator*() const { return *box_; }
    explicit operator bool() const { return box_ != nullptr; }
    bool operator==(std::nullptr_t) const { return box_ == nullptr; }

private:
    LayoutBox *box_ = nullptr;
};
struct CPR_FIELD;
struct GpkList;
struct DrawingStyle;
class DrawContext;
class ImageObject;
class CTextureObject;

using IconId = std::uint32_t;   // 0 for none
using CursorId = std::uint32_t; // 0 for the default cursor

// Window kinds, subtypes and modes.
enum : std::int32_t {
    WINDOW_TEXT = 1,
    WINDOW_CANVAS = 2,
    WINDOW_FRAME = 3,
    WINDOW_DIALOG = 4,
};
enum : std::int32_t {
    SUBTYPE_DIALOG = 17,
    SUBTYPE_MODAL_DIALOG = 18,
    SUBTYPE_DOCKED_PANEL = 20,
    SUBTYPE_FRAME = 21,
    SUBTYPE_EDIT = 22,
    SUBTYPE_RULE = 23,
    SUBTYPE_OUTPUT = 24,
    SUBTYPE_NETWORK = 25,
    SUBTYPE_LIST = 26,
};
enum : std::int32_t {
    MODE_DESIGN = 41,
    MODE_INPUT = 43,
};
// panelSide: where the panel is attached; the hidden side also stands for a panel put away.
enum : std::int32_t {
    PANEL_SIDE_RIGHT = 1,
    PANEL_SIDE_LEFT = 2,
    PANEL_SIDE_BOTTOM = 3,
    PANEL_SIDE_HIDDEN = 4,
};
// frameRelation: 1 the window has its own frame, 2 it sits in its parent's frame, plus 0x400
// for the application's main window; 0x401 is the application's own main window.
constexpr std::int32_t FRAME_RELATION_OWN_FRAME = 0x1;
constexpr std::int32_t FRAME_RELATION_IN_PARENT = 0x2;
constexpr std::int32_t FRAME_RELATION_MAIN_WINDOW_BIT = 0x400;
constexpr std::int32_t FRAME_RELATION_MAIN_APP = 0x401;

// Mouse binding actions.
constexpr std::uint32_t MOUSE_ACTION_FUNCTION = 0x1;
constexpr std::uint32_t MOUSE_ACTION_POPUP_MENU = 0x2;
constexpr std::uint32_t MOUSE_ACTION_HELP = 0x4;
constexpr std::uint32_t MOUSE_ACTION_DRAW = 0x8;
constexpr std::uint32_t MOUSE_ACTION_MENU = 0x10;
constexpr std::uint32_t MOUSE_ACTION_MOVE = 0x40;
constexpr std::uint32_t MOUSE_ACTION_EDIT = 0x80;
constexpr std::uint32_t MOUSE_ACTION_RESET = 0x100;

struct MouseBinding {
    // Fills the binding from a definition's "mouse1" to "mouse3" value (window_menu.cpp).
    void Read(Symbol *value, int button_number, int binding_scope);

    std::int32_t reserved1 = 0;
    std::uint32_t action = 0; // a MOUSE_ACTION_ code, 0 for none
    std::int32_t button = 0;
    std::int32_t scope = 0;
    std::int32_t reserved5[2] = {};
    char *function = nullptr;
    char *preFunction = nullptr;
    char *helpText = nullptr;
    WindowMenu *menu = nullptr; // owned
    std::int32_t reserved11[6] = {};
    struct CPR_WIN *owner = nullptr;
    std::int32_t reserved18 = 0;
};

// A cached drawing context of a window: the context, the view it draws on, the pair saved while
// an outside context is lent to the slot, and the use count.
struct DrawDCSlot {
    DrawContext *context = nullptr;
    QWidget *view = nullptr;
    DrawContext *savedContext = nullptr;
    QWidget *savedView = nullptr;
    std::int32_t uses = 0;
};

// The fields, as a standard-layout record so that their order can be checked.
struct WindowRecordFields {
    QWidget *frame = nullptr; // generator
    QWidget *view = nullptr;  // generator
    QWidget *activeView = nullptr;
    QWidget *panelView = nullptr;
    std::int32_t reserved5 = 0;
    void *document = nullptr;
    QWidget *panel = nullptr;
    QWidget *inputView = nullptr;
    std::int32_t reserved9 = 0;
    QWidget *statusBar = nullptr;
    QWidget *dialog = nullptr;
    std::int32_t frameRelation = 0;
    Symbol *scriptObject = nullptr; // generator
    std::int32_t valid = 1;
    std::uint32_t windowFlags = 0;
    char *name = nullptr;
    char *label = nullptr;
    std::int32_t kind = 0;
    std::int32_t dialogClass = 0;
    std::int32_t subtype = 0;
    std::int32_t subSubtype = 0;
    std::int32_t mode = MODE_INPUT;
    std::int32_t exclusive = 0;
    std::int32_t fieldLock = 0;
    std::int32_t paintMode = 0;
    std::int32_t editWait = 0;
    std::int32_t undoReplaying = 0;
    std::uint32_t canvasFlags = 0;
    std::int32_t zoomX = 100;
    std::int32_t zoomY = 100;
    std::int32_t zoomToFit = 0;
    std::int32_t pageOriginX = 0;
    std::int32_t pageOriginY = 0;
    std::int32_t marginX = 0;
    std::int32_t marginY = 0;
    std::int32_t graphWindow = 0;
    LayoutBoxOwner layoutBox;         // generator
    std::int32_t pageWidth = -1;      // generator
    std::int32_t pageHeight = -1;     // generator
    std::int32_t pageUnitWidth = -1;  // generator
    std::int32_t pageUnitHeight = -1; // generator
    std::int32_t charDistance = 0;
    std::int32_t lineDistance = 0;
    std::int32_t pageRect[4] = {};
    std::int32_t pageExtent[4] = {};
    Symbol *eventArgs[10] = {};
    std::int32_t gridOn = 0;
    std::int32_t gridVisible = 0;
    std::uint32_t gridOptions = 0;
    ColorRef gridColor = 0;
    std::int32_t gridStepX = 0;
    std::int32_t gridStepY = 0;
    char *openProc = nullptr;
    char *mapProc = nullptr;
    char *unmapProc = nullptr;
    char *closeProc = nullptr;
    char *messageProc = nullptr;
    char *postMessageProc = nullptr;
    char *postEventProc = nullptr;
    char *editProc = nullptr;
    std::int32_t reserved76 = 0;
    char *activateProc = nullptr;
    char *printProc = nullptr;
    char *mouseProc = nullptr;
    struct CPR_WIN *parentWindow = nullptr;
    struct CPR_WIN *redirectWindow = nullptr;
    MouseBinding mouseBindings[3];
    WindowMenu *menuBar = nullptr;   // owned
    WindowMenu *spareMenu = nullptr; // owned
    CPR_FIELD *firstField = nullptr;
    std::int32_t reserved139 = 0;
    std::int32_t panelSide = 0;
    std::int32_t panelSize = 0;
    std::int32_t panelHidden = 0;
    Symbol *panelDefinition = nullptr;
    std::int32_t panelHasFields = 0;
    std::int32_t panelWriting = 0;
    IconId largeIcon = 0;
    IconId smallIcon = 0;
    std::int32_t portrait = 1;
    CursorId cursor = 0;
    std::int32_t printing = 0;
    std::int32_t printScaleX = 1;
    std::int32_t printScaleY = 1;
    std::int32_t unzoomedLines = 0;
    std::int32_t printPreview = 0;
    DrawContext *printDC = nullptr;
    std::int32_t printKind = 0;  // what the window last printed or previewed (1 form ... 4 index)
    std::string printTargetName; // the name of what a text print job of the window printed
    std::int32_t canvasUnit = 1;
    std::int32_t dragEnabled = 0;
    void *dragItem = nullptr;
    std::int32_t dragging = 0;
    struct CPR_WIN *dropTarget = nullptr;
    CursorId savedCursor = 0;
    CursorId dragCursor = 0;
    CursorId dropCursor = 0;
    DrawDCSlot dcSlots[3];
    std::int32_t reserved181 = 0;
    std::int32_t noFocus = 0;
    Symbol *defaultButton = nullptr;
    Symbol *defaultFocus = nullptr;
    std::int32_t graphStepX = 0;
    std::int32_t graphStepY = 0;
    std::int32_t treeLevel = 6;
    std::int32_t clutterLevel = 0;
    Symbol *clutterMask = nullptr;
    Symbol *pageStyleClass = nullptr; // generator
    GpkList *gpkList = nullptr;       // owned; generator
    std::int32_t reserved192 = 0;
    DrawingStyle *currentStyle = nullptr; // owned
    std::int32_t chosenTool = 0;
    std::int32_t tool = 0;
    std::int32_t editState[5] = {};
    std::int32_t reserved201[6] = {};
    std::int32_t reserved207[14] = {};
    std::int32_t shown = 0;
    std::int32_t closed = 0;
    std::int32_t centre = 0;
    std::int32_t antialias = 0;
    char *pageBackgroundName = nullptr;         // owned; generator
    ImageObject *pageBackgroundImage = nullptr; // owned; generator
    CTextureObject *pageGradient = nullptr;     // owned; generator
    CTextureObject *pageTile = nullptr;         // owned; generator
    std::int32_t reserved229 = -1;
    std::int32_t timerHandle2 = -1;
    std::int32_t toolTipsEnabled = 1;
    std::string cursorName;
    std::int16_t exterior[4] = {};   // d, c, b, a of the command "exterior a b c d"
    std::int32_t renderingImage = 0; // set while the window is rendered into an image
    // An editing step changed the canvas since the script last said it was kept ("modified no").
    std::int32_t canvasChanged = 0;
};

// The fields the generator reads, and the order of the whole record.
#define CPR_WIN_BEFORE(a, b)                                                                       \
    static_assert(offsetof(WindowRecordFields, a) < offsetof(WindowRecordFields, b),               \
                  #a " before " #b)
CPR_WIN_BEFORE(frame, view);
CPR_WIN_BEFORE(view, activeView);
CPR_WIN_BEFORE(dialog, frameRelation);
CPR_WIN_BEFORE(frameRelation, scriptObject);
CPR_WIN_BEFORE(scriptObject, valid);
CPR_WIN_BEFORE(kind, mode);
CPR_WIN_BEFORE(zoomY, layoutBox);
CPR_WIN_BEFORE(layoutBox, pageWidth);
CPR_WIN_BEFORE(pageWidth, pageHeight);
CPR_WIN_BEFORE(pageHeight, pageUnitWidth);
CPR_WIN_BEFORE(pageUnitWidth, pageUnitHeight);
CPR_WIN_BEFORE(pageUnitHeight, pageRect);
CPR_WIN_BEFORE(pageRect, eventArgs);
CPR_WIN_BEFORE(mouseProc, mouseBindings);
CPR_WIN_BEFORE(mouseBindings, menuBar);
CPR_WIN_BEFORE(firstField, printing);
CPR_WIN_BEFORE(printDC, dcSlots);
CPR_WIN_BEFORE(dcSlots, clutterMask);
CPR_WIN_BEFORE(clutterMask, pageStyleClass);
CPR_WIN_BEFORE(pageStyleClass, gpkList);
CPR_WIN_BEFORE(gpkList, currentStyle);
CPR_WIN_BEFORE(editState, shown);
CPR_WIN_BEFORE(shown, closed);
CPR_WIN_BEFORE(antialias, pageBackgroundName);
CPR_WIN_BEFORE(pageBackgroundName, pageBackgroundImage);
CPR_WIN_BEFORE(pageBackgroundImage, pageGradient);
CPR_WIN_BEFORE(pageGradient, pageTile);
CPR_WIN_BEFORE(pageTile, timerHandle2);
CPR_WIN_BEFORE(cursorName, exterior);
#undef CPR_WIN_BEFORE
static_assert(sizeof(MouseBinding) >= 18 * 4 && sizeof(DrawDCSlot) >= 5 * 4);
static_assert(sizeof(WindowRecordFields::view) == sizeof(void *), "native pointer widths");
static_assert(std::is_standard_layout_v<WindowRecordFields>);
