// One cell of the monitor calibration dialog: a solid grey of a level, or one of the four
// 8 x 8 dither patterns, white where a pattern bit is set, tiled from the cell's top-left.
#pragma once

#include <QWidget>

class QPaintEvent;

class GammaCell : public QWidget {
public:
    explicit GammaCell(QWidget *parent);

    void ShowGrayLevel(int level);
    void ShowPattern(int pattern);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool pattern_shown_ = false;
    int value_ = 0; // the grey level or the pattern number
};
