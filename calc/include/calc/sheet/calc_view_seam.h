// What the sheet document asks of its grid view. The grid view implements it; until then a
// frame gets the blank view, which only repaints. Cells are (column, row).
#pragma once

#include <string>

class QWidget;

struct CalcCellRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class CalcViewSeam {
public:
    virtual ~CalcViewSeam() = default;

    // The widget the view paints in; embedded cell controls are its children.
    virtual QWidget *ViewWidget() { return nullptr; }
    virtual void RepaintAll() {}
    virtual void InvalidateCell(int /*column*/, int /*row*/) {}
    // False when the cell is not laid out.
    virtual bool GetCellRect(int /*column*/, int /*row*/, CalcCellRect * /*rect*/) { return false; }
    virtual void UpdateScrollBars() {}
    virtual void SetScrollBarsNeedUpdate() {}
    virtual void SetCurrentCell(int /*column*/, int /*row*/) {}
    virtual void SetControlPlacementMode(int /*mode*/) {}
    virtual bool IsEditing() const { return false; }
    // True with the editor's text while an editor window edits exactly this cell.
    virtual bool EditorTextOf(int /*column*/, int /*row*/, std::string * /*text*/) const {
        return false;
    }
    virtual void StartEdit(int /*column*/, int /*row*/) {}
    virtual void CancelEdit() {}
    virtual void CommitEdit() {}
    virtual void FocusEditorOrView() {}
};
