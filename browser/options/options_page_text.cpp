/*
 * Appends a wrapped text and a sunken line to the layout, so pages call this before adding their
 * own widgets.
 */
#include "browser/options/options_page_text.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

void AddPageText(QVBoxLayout *layout, const QString &text) {
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(label);
    layout->addWidget(line);
}
