// The frame window of a calc field: a child of the field's window view that hosts the sheet's
// one view, fills the view when the sheet is fitted, and reports the sizing and moving of a
// floating field to the window's event procedure and its canvas object.
#pragma once

#include <QWidget>

class CalcViewSeam;
class CTableDoc;
struct CPR_FIELD;

class CTable : public QWidget {
public:
    CTable(CTableDoc *document, CPR_FIELD *field, QWidget *parent);
    ~CTable() override;

    CTableDoc *document() const { return document_; }
    CalcViewSeam *view() const { return view_; }
    // The document is going first: the frame no longer reaches it.
    void ForgetDocument();

protected:
    // A fitted sheet follows its parent view's size.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    // The right button is the field's context event first.
    void mousePressEvent(QMouseEvent *event) override;

private:
    void OnCreateClient();
    CTableDoc *document_;
    CPR_FIELD *field_;
    CalcViewSeam *view_ = nullptr;
    QWidget *viewWidget_ = nullptr;
};

// Makes the field's frame at (x, y) with the width and the placement record's height, or over
// the parent's client area for a fitted sheet, and makes it the field's control; 1 when made.
int CreateCalcFrame(CPR_FIELD *field, QWidget *parent, int x, int y, int width);
