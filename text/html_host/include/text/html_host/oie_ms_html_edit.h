// The editing host: switches the document between editing and browsing, runs and queries
// commands in the two command groups, groups edits into undo units and reads the undo labels,
// tells its owner when command states or labels change, tracks the element resized by the
// selection handles, and keeps some keys from the engine.
#pragma once

#include "platform/gui/draw_types.h"
#include "text/html_host/oie_ms_html_core.h"

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nko {

struct CommandStatus {
    int id;
    std::uint32_t flags;
};

class OieMsHtmlEdit : public OieMsHtmlCore {
    Q_OBJECT
public:
    explicit OieMsHtmlEdit(QWidget *parent = nullptr);

    bool SetEditable(std::uint32_t mode);
    std::uint32_t mode() const { return mode_; }

    HRESULT hrEditCommand(float level, int id, const QVariant *in, QVariant *out, bool prompt);
    HRESULT hrCommandValue(float level, int id, std::uint32_t *flags);
    HRESULT QueryCommands(float level, std::vector<CommandStatus> &commands);

    bool undoUnitBegin(const QString &title);
    bool undoUnitCease();
    bool IsUndoUnitOpen() const { return undoUnitOpen_; }
    bool undoDiscardAt(int position);
    bool undoLastLabel(int which, QString *label);
    void ResetCommandCache();
    static HRESULT VariantToText(const QVariant &value, std::string *text);

    // The owner's notification slot: 10 content, 15 undo label, 16 redo label, 21 commands.
    virtual void NotifyOwner(int code) {}

    int handleKind() const { return handleKind_; }
    EdgeRect trackBox() const { return trackBox_; }
    // Reads the last engine event into the record and moves the tracked box by the message.
    void ReadEventState();
    void TrackElement(unsigned message);

    // The command ids whose status is watched, in the editing component's group.
    static const std::array<int, 32> &StatusTableIds();

protected:
    // The mode the host starts in, before any document exists.
    void StartInMode(std::uint32_t mode);
    void OnDocumentComplete(const QString &url) override { RefreshInterfaces(url); }
    void RefreshInterfaces(const QString &url) {}
    void RefreshCommandStates() override;
    bool OnHtmlEvent(int id) override;
    bool OnEditEvent(int event, std::uint32_t keyState, std::uint32_t *effect) override;
    std::intptr_t DefWindowProc(unsigned message, std::uintptr_t wParam,
                                std::intptr_t lParam) override;
    bool PreTranslateMessage(QEvent *event) override;

private:
    std::intptr_t SendAndAnswer(unsigned message);

    int handleKind_ = 0;
    int pressX_ = 0, pressY_ = 0, pressLeft_ = 0, pressTop_ = 0;
    EdgeRect pressBox_, trackBox_;
    bool undoUnitOpen_ = false;
    unsigned pendingMessage_ = HOST_NO_MESSAGE;
    std::uint32_t mode_ = HOST_MODE_EDIT;
    std::array<std::uint32_t, 32> statusFlags_{};
    std::array<std::uint32_t, 32> savedFlags_{};
    std::optional<QString> undoLabel_, redoLabel_;
};

} // namespace nko
