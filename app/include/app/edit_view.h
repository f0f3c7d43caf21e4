// The text view of text windows: a plain edit whose first change is reported to the
// window's "func_edit" procedure. Read-only windows refuse edits.
#pragma once

#include <QPlainTextEdit>

class CMerowndDoc;
struct CPR_WIN;

class CMeroEditView : public QPlainTextEdit {
public:
    // The view becomes the record's view; a window of the read-only subtype refuses edits.
    CMeroEditView(CMerowndDoc *document, QWidget *parent = nullptr);

private:
    void OnChange();

    CPR_WIN *record_ = nullptr;
    bool changed_notified_ = false;
};
