// The browser frame's stop messages, captioned with the product's name.
#pragma once

class QString;
class QWidget;

void ShowFrameStop(QWidget *owner, const QString &text);
