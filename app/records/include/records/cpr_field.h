// One field of a script window: its control, placement, type settings, the values it shows,
// its event procedures and its links in the window's field list. The window layer reads the
// first members; the attribute parser fills the settings from the field's script object.
#pragma once

#include "records/field_type_codes.h"
#include "records/layout_box.h"

#include <cstdint>
#include <memory>

struct CPR_WIN;
struct GpkObject;
struct Symbol;
class QWidget;
class WindowMenu;

// The deleters give texts and values back to the engine (app/windows/field_record_owners.cpp),
// so that the records include nothing of the engine.
struct EngineTextFree {
    void operator()(char *text) const;
};
// A text in the engine's allocator, owned by the record; null when absent.
using OwnedText = std::unique_ptr<char, EngineTextFree>;

struct ValueFree {
    void operator()(Symbol *value) const;
};
using OwnedValue = std::unique_ptr<Symbol, ValueFree>;

struct CPR_FIELD {
    // The value the field shows: read from its control when it has one, else the value
    // pushed last; the record keeps it (MUSYM when none), the caller does not free it.
    Symbol *GetValue();
    // The chosen item's text of a menu field as a char value the record keeps; other
    // fields answer GetValue.
    Symbol *GetMenuText();
    // Applies one field command; 1 when done or ignored, 0 when refused.
    int HandleCommand(Symbol *message);
    int Erase();
    int ShowField();
    int HideField();
    void RedrawDrawnField();

    // Places the field in the running cell flow (fields/field_layout.h); always 1.
    int ComputeLayout(int *column, int *row, int *x, int *y, int *width);
    int GetCellGeometry(int *x, int *y, int *width, int *height);
    // 0 when the window has no view; otherwise creates the control or caption, 1.
    int CreateControl(int ignored, int x, int y, int width, int side);
    int CreateControlOfType(QWidget *parent, int x, int y, int width, int side);
    void DestroyControl();
    void UpdateTooltip();

    // Focus moves, Enter and validation (fields/field_focus.h).
    void FocusNext();
    void FocusPrevious();
    void OnEnterKey();
    static CPR_FIELD *FindRadioNeighbour(int key, CPR_FIELD *field);
    static int IsGroupSelection(CPR_FIELD *field);
    int InstallInputHooks();
    static int ValidateInput();
    int EndValidation();
    static void RemoveInputHooks();

    CPR_WIN *window = nullptr;
    Symbol *object = nullptr;
    std::int32_t type = 0;
    std::uint32_t objectNumber = 0; // the script object's symbol number
    std::uint32_t boundNumber = 0;  // the bound variable's symbol number, 0 for none
    QWidget *control = nullptr;     // null while no native control exists
    CPR_FIELD *next = nullptr;
    CPR_FIELD *previous = nullptr;
    std::unique_ptr<LayoutBox> box{};

    std::int32_t childId = 0;
    std::int32_t captionId = 0;
    Symbol *tabPage = nullptr;
    void *calcDocument = nullptr;
    GpkObject *canvasObject = nullptr; // the canvas object showing the field, or null
    std::int32_t canvasSide = 1;
    std::uint32_t style = 0;
    std::int32_t subtype = 0;
    std::int32_t option = 0;
    OwnedValue value{}; // the value shown last, a copy
    Symbol *initialValue = nullptr;
    OwnedText caption{};
    OwnedText function{};
    OwnedText preFunction{};
    OwnedText preEditFunction{};
    OwnedText messageFunction{};
    OwnedText tooltip{};
    std::int32_t messageDepth = 0;
    std::int32_t validationState = 0;
    std::int32_t status = 0;
    std::int32_t hidden = 0;
    std::int32_t rect[4] = {};
    std::int32_t verticalScrollBar = 0;
    std::int32_t horizontalScrollBar = 0;
    std::uint32_t borderStyle = 0;
    std::int32_t orientation = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t showValue = 0;
    std::int32_t step = 0;
    std::int32_t alignment = 0;
    std::int32_t mode = 0;
    std::int32_t paddingX = 0;
    std::int32_t paddingY = 0;
    CPR_FIELD *friendField = nullptr;
    WindowMenu *menu = nullptr; // owned by the menu layer's deleter
    std::int32_t multiLine = 0;
    std::int32_t horizontalScrolling = 0;
    std::int32_t readOnly = 0;
    std::int32_t editable = 1;
    std::int32_t password = 0;
    std::int32_t transparent = 0;
    std::int32_t enabled = 1;
    std::int32_t listStyle = 0;
    std::int32_t created = 0;
    std::int32_t panelSide = 0;
    // A chart field whose value changed waits for the idle redraw of its window's charts.
    std::int32_t chartRedrawWanted = 0;
    // The media device of a video field, 0 while closed.
    std::uint32_t mciDevice = 0;
    // Shown and hidden with the field in dialog-kind windows; set by dialog layouts.
    QWidget *companionWindow = nullptr;
    std::int32_t selectionUnit = 0;
    std::int32_t keyInProgress = 0; // 13 while Enter runs, the hook code in the key filter
    std::int32_t focusable = 1;
    QWidget *captionControl = nullptr; // the static beside text, numeric and menu fields; owned
    std::int32_t inPlaceEditState = 0; // non-zero while an in-place editor is open
    CPR_FIELD **listHead = nullptr;    // the window's first-field word
};

// The border style a field is drawn with: its own; a text or numeric field without one is
// sunken, in input mode as in design mode.
inline std::uint32_t ShownBorderStyle(const CPR_FIELD &field) {
    if (field.borderStyle == 0 && (field.type == FIELD_TEXT || field.type == FIELD_NUMERIC))
        return 0x20; // sunk, as the objects' border word has it
    return field.borderStyle;
}

// Style word bits.
enum : std::uint32_t {
    FIELD_STYLE_COMBO_MASK = 0x3,
    FIELD_STYLE_SCROLL_EDIT = 0x40,
    FIELD_STYLE_FLOATING = 0x10000,
    FIELD_STYLE_AUTO_FIT = 0x20000,
    FIELD_STYLE_LOCKED = 0x40000,
};
