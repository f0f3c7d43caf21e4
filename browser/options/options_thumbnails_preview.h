// The preview of the sizes page: a thumbnail cell of the chosen size with the sample picture
// in it, aspect kept, and the caption "Sample.jpg" below; a cell larger than the control is
// drawn from its left and top edge and clipped.
#pragma once

#include <QImage>
#include <QWidget>

class COptionsThumbnailsPreview : public QWidget {
public:
    explicit COptionsThumbnailsPreview(QWidget *parent = nullptr);

    void SetSize(int width, int height);
    // The cell as drawn in the control, and the picture inside it.
    QRect CellRect() const;
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_sample;
    int m_nWidth = 0, m_nHeight = 0;
    float m_fSampleAspect = 1.0f;
};
