// Statics: plain text labels aligned by the static type of the style.
#include "platform/gui/control_kinds.h"

#include <QLabel>

// Strips mnemonic marks from text and builds top-aligned, word-wrapped labels, whose messages all
// go on to the default control handler.
QString without_mnemonics(const QString &text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the mark and keeps what follows, so "Save && E&xit" becomes "Save & Exit"; an
        // ampersand at the very end stays.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

QWidget *make_static(WindowStyle style, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    Qt::Alignment horizontal = (style & SS_TYPEMASK) == SS_CENTER  ? Qt::AlignHCenter
                               : (style & SS_TYPEMASK) == SS_RIGHT ? Qt::AlignRight
                                                                   : Qt::AlignLeft;
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

LResult static_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    return control_default(window, message, wparam, lparam);
}
