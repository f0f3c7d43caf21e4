// The document of one calc field: its cells by column, the column widths and row heights,
// the selection, the sheet-wide switches and the record of the last clipboard operation. It
// reaches its view only through CalcViewSeam, and none until the frame has made the view.
#pragma once

#include "calc/sheet/table_cell.h"

#include <cstdint>
#include <deque>
#include <vector>

class CalcViewSeam;
struct CPR_FIELD;
struct CPR_WIN;
struct Symbol;

enum : std::uint32_t {
    SHEET_MOUSE = 0x1,
    SHEET_EDIT_DISABLED = 0x2,
    SHEET_ROW_TITLES = 0x10,
    SHEET_COLUMN_TITLES = 0x20,
    SHEET_X_SCROLLBAR = 0x100,
    SHEET_Y_SCROLLBAR = 0x200,
    SHEET_SAME_HEIGHT = 0x2000,
    SHEET_COLUMN_LETTERS = 0x20000,
    SHEET_CLIP = 0x100000,
    SHEET_EDIT_VALUE = 0x200000,
};

// Rows, columns and sizes are held below this, as the size arrays are 16-bit.
constexpr int SHEET_MAX_COUNT = 32767;
constexpr int SHEET_MAX_SIZE = 65535;
constexpr int TITLE_COLUMN_WIDTH = 50;
constexpr int TITLE_ROW_HEIGHT = 24;
// A paste looks this many rows down a column, to fetch ahead what it will fill.
constexpr int PASTE_ROWS_AHEAD = 4;

struct CellPosition {
    int column;
    int row;
    bool operator==(const CellPosition &) const = default;
};

// Column start, row start, column end, row end.
struct SelectionArea {
    int columnStart = 0;
    int rowStart = 0;
    int columnEnd = 0;
    int rowEnd = 0;
};

class CTableDoc {
public:
    CTableDoc() = default;
    ~CTableDoc();
    CTableDoc(const CTableDoc &) = delete;
    CTableDoc &operator=(const CTableDoc &) = delete;

    // Set-up from the field's definition; nothing without a field.
    void InitFromField(CPR_FIELD *field, Symbol *definition);
    // Rebuilds the sheet from the field's definition.
    void SetAttributes();

    CalcViewSeam *GetTableView() const { return viewCreated ? view : nullptr; }
    // The frame gives the document its view, and takes it back before the view goes.
    void AttachView(CalcViewSeam *new_view);
    void DetachView();

    // Inline: a paste of a large sheet looks up several cells for each field.
    CTableCell *GetCell(int column, int row) const {
        if (row < 0 || column < 0 || column >= columnCount || column >= int(columns.size()))
            return nullptr;
        int index = 0;
        if (row >= 1) {
            index = row - rowOffset;
            if (index < 1 || index > storedRowCount - 1) return nullptr;
        }
        const auto &cells = columns[std::size_t(column)];
        // The document owns its cells; a lookup on a const document may still change a cell,
        // as with any owning pointer.
        return index < int(cells.size()) ? const_cast<CTableCell *>(&cells[std::size_t(index)])
                                         : nullptr;
    }
    void SetCurrentCell(CellPosition position);
    void AddToSelection(CellPosition position);
    void Unselect(const CellPosition *position);
    void SelectAll();
    int GetSelectionArea(SelectionArea *area) const;

    int ClearData();
    int UpdateView();
    int SetCellValue(int row, int column, Symbol *value);
    Symbol *RefreshLinkedCell(Symbol *object, Symbol *value, int row, int column);
    Symbol *GetCellValue(int row, int column) const;
    Symbol *GetStoredValue(int row, int column) const;
    void SetFocus();
    int EditCell(int row, int column);

    int AddRows(int n);
    int DelRow(int n);
    int InsertOrDeleteRow(int n, bool insert);
    int CopyRow(int source, int target, bool repaint);
    // Every cell gets the font, every stored row but the title row its height + 8.
    void SetSheetFont(const char *spec);

    // Sheet text, formatting lines and cell attributes.
    int PasteText(int row, int column, const char *text);
    int ApplyFormatCommand(const char *line, int current_row);
    int SetBlockAttribute(const char *attribute, Symbol *block);
    Symbol *GetCellAttribute(const char *attribute, int row, int column) const;

    // Sheet frames.
    int LoadFromFrame(Symbol *frame);
    void LoadCellsFromSlots(Symbol *frame);
    Symbol *SaveToFrame() const;
    // With auto-save on, the sheet kept in the field's definition as its "value" frame
    // unless the definition has a "var"; 1 when kept.
    int SaveIntoDefinition() const;

    // The calc field's defaults for new and cleared cells.
    ColorRef DefaultBackground() const;
    ColorRef DefaultTextColor() const;
    void RepaintView() const;
    // The total width and height from the column widths and row heights.
    void RecomputeSheetSize();
    // The cells of the area that exist, row by row.
    template <class F>
    void ForEachCell(int row_start, int column_start, int row_end, int column_end, F visit) const {
        for (int r = row_start; r <= row_end; ++r)
            for (int c = column_start; c <= column_end; ++c)
                if (CTableCell *cell = GetCell(c, r)) visit(cell);
    }
    void SetScrollBarsNeedUpdate() const;

    int totalWidth = 0;
    int totalHeight = 0;
    int defaultCellChars = 10;
    int defaultColumnWidth = 70;
    int defaultRowHeight = 0;
    int viewCreated = 0;
    std::uint32_t flags = SHEET_MOUSE;
    int fit = 0;
    int rowCount = 0;
    int columnCount = 0;
    std::vector<std::uint16_t> rowHeights;
    std::vector<std::uint16_t> columnWidths;
    int currentRow = 1;
    int currentColumn = 1;
    int anchorRow = 1;
    int anchorColumn = 1;
    // A deque keeps each cell in place as rows are added and the cells of a column together.
    std::vector<std::deque<CTableCell>> columns;
    int storedRowCount = 0;
    int rowOffset = 0;
    int selectAll = 0;
    int resizeDisabled = 0;
    int grid = 1;
    std::vector<CellPosition> selection;
    CPR_WIN *window = nullptr;
    CPR_FIELD *field = nullptr;
    int copyColumn = 0;
    int copyRow = 0;
    int copyMode = 0;
    char *copyText = nullptr; // the engine's string, owned
    int changed = 0;
    int autoSave = 1;

private:
    void CellsDown(int column, int row, CTableCell *(&cells)[PASTE_ROWS_AHEAD]) const;
    void BuildSheet(Symbol *definition, bool first);
    void FreeSheet();
    CalcViewSeam *view = nullptr;
};

// The document of a calc field, or null.
CTableDoc *CalcDocumentOf(const CPR_FIELD *field);
