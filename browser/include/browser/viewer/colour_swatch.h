// The colour sample of the viewer's tool bar: its whole area in one colour, nothing drawn
// before a colour is set.
#pragma once

#include <QColor>
#include <QWidget>

class CColorSwatch : public QWidget {
    Q_OBJECT
public:
    explicit CColorSwatch(QWidget *parent = nullptr);
    void SetColor(const QColor &colour);
    QColor Color() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour; // invalid: none yet
};
