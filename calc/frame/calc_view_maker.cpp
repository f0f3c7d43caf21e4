/*
 * Makes grid views through a replaceable function pointer, which starts with the maker of a plain
 * white widget so that frames work before another maker is set.
 */
#include "calc/frame/calc_view_maker.h"

#include "calc/sheet/calc_view_seam.h"

#include <QPainter>
#include <QWidget>

namespace {
class CalcBlankView : public QWidget, public CalcViewSeam {
public:
    explicit CalcBlankView(QWidget *frame) : QWidget(frame) {}
    QWidget *ViewWidget() override { return this; }
    void RepaintAll() override { update(); }
    void InvalidateCell(int, int) override { update(); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
    }
};

CalcViewSeam *make_blank_view(CTableDoc *, QWidget *frame) {
    // The frame becomes the Qt parent and deletes the view.
    return new CalcBlankView(frame);
}

CalcViewMaker view_maker = make_blank_view;
} // namespace

void SetCalcViewMaker(CalcViewMaker maker) {
    // Null brings back the blank maker, so MakeCalcView can call the pointer unchecked.
    view_maker = maker ? maker : make_blank_view;
}

CalcViewSeam *MakeCalcView(CTableDoc *document, QWidget *frame) {
    return view_maker(document, frame);
}
