// How a calc frame gets its grid view. The grid view installs its maker; until then frames
// get the blank view, which paints the sheet's background and nothing else.
#pragma once

class CalcViewSeam;
class CTableDoc;
class QWidget;

// A new view, a child widget of the frame owned by it.
using CalcViewMaker = CalcViewSeam *(*)(CTableDoc *document, QWidget *frame);
void SetCalcViewMaker(CalcViewMaker maker);
CalcViewSeam *MakeCalcView(CTableDoc *document, QWidget *frame);
