// One cell of a calc sheet: its value or link to a script variable, the text the view paints,
// its alignment, colours, font and border and clip flags.
#pragma once

#include "platform/gui/draw_types.h"

#include <cstdint>
#include <optional>
#include <string>

struct CPR_FIELD;
struct Font;
struct Symbol;

enum : std::uint32_t {
    CELL_UNDERLINE = 0x1,
    CELL_RECTANGLE = 0x10,
    CELL_LOGICAL = 0x1000,
    CELL_LITERAL = 0x2000,
    CELL_STORED_AS_TEXT = 0x4000,
    CELL_TITLE_DISABLED = 0x20000,
    CELL_ALIGN_SET = 0x100000,
    CELL_OVERFLOWED_INTO = 0x200000,
    CELL_CLIP = 0x2000000,
};

enum : int { ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2 };

class CTableDoc;

class CTableCell {
public:
    CTableCell(CPR_FIELD *owner, CTableDoc *document);
    ~CTableCell();
    CTableCell(const CTableCell &) = delete;
    CTableCell &operator=(const CTableCell &) = delete;

    // 1 when stored. A temporary value is copied.
    int SetValue(Symbol *value) { return Store(value, false); }
    // The same, keeping the temporary itself, which the cell then owns (and frees when it
    // keeps nothing).
    int TakeValue(Symbol *value) { return Store(value, true); }
    // The linked variable, a fresh copy of a temporary value, the named value, or a new empty
    // char value; the caller frees what is temporary.
    Symbol *GetValue() const;
    // 1 when a value was present. Alignment and font stay.
    int Clear();
    int FormatText(Symbol *value);
    // The stored value replaced by a copy of the value, keeping any field shown in the cell.
    void ReplaceStoredValue(Symbol *value);
    void Invalidate();
    void DropLink();
    bool HasValue() const { return value != nullptr; }
    bool IsTitle() const { return column == 0 || row == 0; }
    // The stored value, not copied (null when empty).
    Symbol *StoredValue() const { return value; }
    Symbol *LinkedVariable() const { return linked; }
    // The field a named definition frame makes inside the cell, placed over the cell when
    // the view exists; 1 when it got its control.
    int EmbedField(Symbol *frame);
    void DeleteEmbeddedField();
    // The view is going, and with it the controls it holds.
    void ForgetEmbeddedControl();

    int column = 0;
    int row = 0;
    int selected = 0;
    std::optional<std::string> displayText;
    int alignment = ALIGN_LEFT;
    ColorRef background = 0xFFFFFF;
    ColorRef textColor = 0;
    const Font *font = nullptr;
    CPR_FIELD *owner = nullptr;
    CPR_FIELD *embedded = nullptr; // a field shown inside the cell, owned
    std::uint32_t flags = 0;
    int shortened = 0;

private:
    int Store(Symbol *value, bool owned);
    void ReleaseValue();
    CTableDoc *document_;
    Symbol *value = nullptr;  // owned when temporary
    Symbol *linked = nullptr; // a named variable
};
