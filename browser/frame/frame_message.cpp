/*
 * Shows the frame's message boxes under the product name, owned by the top-level window around the
 * given widget; ShowFrameStop adds the stop icon. A null owner is allowed and passed on as null.
 */
#include "browser/frame/frame_message.h"

#include "browser/document/browser_settings.h"

#include "platform/gui/message_box.h"
#include "platform/gui/window_handles.h"

#include <QString>
#include <QWidget>

#include <cstdint>

void ShowFrameMessage(QWidget *owner, const QString &text, std::uint32_t type) {
    MessageBox(handle_for_widget(owner ? owner->window() : nullptr), text.toUtf8().constData(),
               CBrowserApp::LoadBrowserString(CBrowserApp::kProductNameString).toUtf8().constData(),
               type);
}

void ShowFrameStop(QWidget *owner, const QString &text) {
    ShowFrameMessage(owner, text, MB_ICONSTOP);
}
