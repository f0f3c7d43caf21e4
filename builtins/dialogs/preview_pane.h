// The preview column of the open-file dialogs: the selected picture scaled to the column's
// width with a scroll bar for tall ones, an icon file's icon, a short sound for sound files,
// and a "Preview" check box that turns it all off and on.
#pragma once

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>

class CPV2_Image;
class PreviewArea;
class QCheckBox;
class QScrollBar;

class PreviewPane : public QWidget {
public:
    // Sounds stop by themselves after this long.
    static constexpr int SOUND_MS = 3000;

    PreviewPane(bool enabled, QWidget *parent = nullptr);
    ~PreviewPane() override;

    // Shows the preview of the file the dialog now selects; folders and patterns keep what
    // is shown.
    void ShowPreview(const QString &path);
    bool PreviewEnabled() const { return enabled_; }
    QScrollBar *ScrollBar() const { return scroll_; }
    QCheckBox *PreviewBox() const { return check_; }
    bool SoundPlaying() const { return sound_playing_; }

private:
    friend class PreviewArea;
    void StopSound();
    void ClearPicture();
    void DisableScrollBar();
    void OnToggled(bool on);
    void OnScrolled(int position);
    void Paint(class DrawContext &dc, const QRect &area);

    bool enabled_;
    QString last_path_;
    std::unique_ptr<CPV2_Image> image_;
    QImage icon_;
    int scaled_height_ = 0;
    int scroll_pos_ = 0;
    bool sound_playing_ = false;
    QTimer sound_timer_;
    PreviewArea *area_ = nullptr;
    QScrollBar *scroll_ = nullptr;
    QCheckBox *check_ = nullptr;
};
