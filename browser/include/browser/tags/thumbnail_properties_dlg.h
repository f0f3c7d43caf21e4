// The item properties dialog: a small topmost tool window, resizable down to 300 by 200
// pixels, that shows one item's properties text in a read-only rich text control with a push
// pin (pinned: it follows the selection), a size grip and Close, which only hides it. It opens
// at the "FileBrowser" place (offsets from the browser window's top-left, width and height),
// moved into the monitors' work area; it reads that place and never writes it. Below 370
// pixels of width the value column starts at 2000 twips, else at 3000.
#pragma once

#include "browser/tags/rich_edit_processing.h"

#include <QDialog>

class CPushPinButton;
class QPushButton;
class QSizeGrip;
class QTextEdit;

class CThumbnailPropertiesDlg : public QDialog, public CRichEditProcessing {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 418;
    static constexpr int kPushPinId = 1670;
    static constexpr int kRichEditId = 1671;
    static constexpr int kCloseId = 1680;
    static constexpr int kSizeGripId = 2098;
    static constexpr int kMinWidth = 300;
    static constexpr int kMinHeight = 200;
    static constexpr int kNarrowWidth = 370;
    static constexpr int kHelpCommand = 15;
    static constexpr int kHelpTopic = 16;

    // No parent: the dialog stays up over whichever window is active.
    CThumbnailPropertiesDlg();

    QTextEdit *GetRichEditCtrl() override { return m_richEdit; }
    bool IsPinned() const;
    void SetPinned(bool pinned);
    QPushButton *CloseButton() const { return m_close; }
    CPushPinButton *PushPin() const { return m_pushPin; }
    QSizeGrip *SizeGrip() const { return m_sizeGrip; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void OnInitDialog();
    void OnHelp();

    QPushButton *m_close;
    QTextEdit *m_richEdit;
    CPushPinButton *m_pushPin;
    QSizeGrip *m_sizeGrip;
    int m_rightMargin = 0;
    int m_bottomMargin = 8;
};
