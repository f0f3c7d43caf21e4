/*
 * Shows the picture, or plays the sound, of the file selected in a file dialog. ShowPreview stops
 * the old sound, loads the new file, sets up scrolling and asks for a repaint; the drawing area
 * then calls back into Paint. The picture, its scaled height and the scroll position are shared
 * between these steps. The path is remembered even while the preview is off, so that switching it
 * on can show the current file.
 */
#include "builtins/dialogs/preview_pane.h"

#include "builtins/media/sound_builtins.h"
#include "image/cpv2_image.h"
#include "platform/gui/backing_image.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/system_tables.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QPainter>
#include <QScrollBar>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

#include <string>

namespace {

constexpr int PREVIEW_WIDTH = 64;
constexpr int PREVIEW_HEIGHT = 128;
constexpr int ICON_SIZE = 32;

// The comparison is case-sensitive, so callers pass a name already in lower case.
bool has_extension(const QString &name, std::initializer_list<const char *> extensions) {
    for (const char *extension : extensions)
        if (name.endsWith(QLatin1String(extension))) return true;
    return false;
}

} // namespace

// The area the picture is drawn in, a fixed column's width.
class PreviewArea : public BackingImageView {
public:
    explicit PreviewArea(PreviewPane *pane)
        : BackingImageView(pane, QColor(GetRValue(GetSysColor(COLOR_BTNFACE)),
                                        GetGValue(GetSysColor(COLOR_BTNFACE)),
                                        GetBValue(GetSysColor(COLOR_BTNFACE)))),
          pane_(pane) {
        setObjectName(QStringLiteral("previewArea"));
        setFixedSize(PREVIEW_WIDTH, PREVIEW_HEIGHT);
    }

protected:
    void paintContent(const QRect &area) override {
        {
            // The inner block ends this context before a QPainter opens on the backing image.
            // Paint also fills the background, so the icon must be drawn after it.
            DrawContext dc(*this);
            pane_->Paint(dc, area);
        }
        // An icon is copied as it is, centred.
        if (!pane_->icon_.isNull()) {
            QPainter painter(&backingImage());
            painter.drawImage((width() - ICON_SIZE) / 2, (height() - ICON_SIZE) / 2, pane_->icon_);
        }
    }

private:
    // Not owned: the pane is this widget's Qt parent and so outlives it.
    PreviewPane *pane_;
};

PreviewPane::PreviewPane(bool enabled, QWidget *parent) : QWidget(parent), enabled_(enabled) {
    setObjectName(QStringLiteral("previewPane"));
    auto *group = new QGroupBox(tr("Image"), this);
    area_ = new PreviewArea(this);
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName(QStringLiteral("previewScrollBar"));
    scroll_->setSingleStep(1);
    scroll_->setFixedHeight(PREVIEW_HEIGHT);
    auto *inner = new QGridLayout(group);
    inner->addWidget(area_, 0, 0);
    inner->addWidget(scroll_, 0, 1);
    check_ = new QCheckBox(tr("Preview"), this);
    check_->setObjectName(QStringLiteral("previewCheck"));
    check_->setChecked(enabled_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
    layout->addWidget(check_);
    layout->addStretch(1);
    // Done before the signals are connected, as is the check box's first state, so building the
    // pane runs none of its handlers.
    DisableScrollBar();
    sound_timer_.setSingleShot(true);
    connect(&sound_timer_, &QTimer::timeout, this, [this] { StopSound(); });
    connect(check_, &QCheckBox::toggled, this, &PreviewPane::OnToggled);
    connect(scroll_, &QScrollBar::valueChanged, this, &PreviewPane::OnScrolled);
}

PreviewPane::~PreviewPane() {
    // A sound still playing must end with the pane, whose timer would otherwise have stopped it.
    StopSound();
}

void PreviewPane::StopSound() {
    sound_timer_.stop();
    // SoundClose runs only for a sound this pane started, so repeated calls do nothing further.
    if (sound_playing_) SoundClose();
    sound_playing_ = false;
}

void PreviewPane::DisableScrollBar() {
    // Changing the range can move the value; blocking the signal keeps OnScrolled from running in
    // the middle of an update.
    QSignalBlocker quiet(scroll_);
    scroll_->setRange(0, 0);
    scroll_->setEnabled(false);
}

void PreviewPane::ClearPicture() {
    image_.reset();
    icon_ = QImage();
    scaled_height_ = 0;
    scroll_pos_ = 0;
}

void PreviewPane::ShowPreview(const QString &path) {
    // Stored before the enabled test, because OnToggled passes it back in when the preview is
    // switched on.
    last_path_ = path;
    if (!enabled_) return;
    StopSound();
    if (path.isEmpty() || path.contains(u'*') || path.contains(u'?') || QFileInfo(path).isDir()) {
        DisableScrollBar();
        return;
    }
    QString name = path;
    const QString lower = name.toLower();
    const bool sound = has_extension(lower, {".wav", ".mid"});
    ClearPicture();
    if (!sound) {
        // The program's own documents show their companion picture; a name without an
        // extension is looked for as a JPEG.
        QStringList candidates{name};
        if (has_extension(lower, {".alb", ".tpl", ".tps", ".web"})) {
            // Three letters are cut and the dot stays: "card.alb" becomes "card." and is tried as
            // "card.jpg", then "card.gif".
            const QString base = name.left(name.size() - 3);
            candidates = {base + QStringLiteral("jpg"), base + QStringLiteral("gif")};
        } else if (!QFileInfo(name).fileName().contains(u'.')) {
            candidates = {name + QStringLiteral(".jpg")};
        }
        for (const QString &candidate : candidates) {
            std::string file = candidate.toStdString();
            image_.reset(LoadImageObject(file, 0, 1));
            if (image_ && image_->IsLoaded()) break;
            // A failed attempt is dropped, so after the loop a non-null image is one that loaded.
            image_.reset();
        }
        if (image_ && image_->GetSourceWidth() > 0) {
            // The picture is scaled to the column's width: 640 by 480 gives 480 * 64 / 640 = 48.
            // The 64-bit product avoids overflow, and a very flat picture still gets one row.
            scaled_height_ = std::max(1, int(qint64(image_->GetSourceHeight()) * PREVIEW_WIDTH /
                                             image_->GetSourceWidth()));
        } else if (has_extension(lower, {".ico"})) {
            image_.reset();
            // A file that cannot be read gives a null image, and paintContent then draws no icon.
            icon_ = QImage(name).scaled(ICON_SIZE, ICON_SIZE);
        }
    } else if (SoundOpen(name.toStdString()) && SoundPlay()) {
        sound_playing_ = true;
        // Playback is cut off after SOUND_MS by the single-shot timer, which calls StopSound.
        sound_timer_.start(SOUND_MS);
    }
    const int area_height = area_->height();
    if (image_ && scaled_height_ > area_height) {
        QSignalBlocker quiet(scroll_);
        scroll_->setRange(0, scaled_height_);
        scroll_->setPageStep(area_height + 1);
        scroll_->setValue(0);
        scroll_->setEnabled(true);
    } else {
        DisableScrollBar();
    }
    area_->update();
}

void PreviewPane::OnToggled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (!on) {
        // The remembered path is not cleared with the picture, so switching back on can load it
        // again.
        ClearPicture();
        DisableScrollBar();
        area_->update();
        return;
    }
    ShowPreview(last_path_);
}

void PreviewPane::OnScrolled(int position) {
    if (!image_) return;
    // The bar's range is the full picture height, so the position is held to the part that can
    // scroll: a 200-row picture in the 128-row area stops at 72.
    const int bounded = std::clamp(position, 0, std::max(0, scaled_height_ - area_->height()));
    if (bounded == scroll_pos_) return;
    scroll_pos_ = bounded;
    area_->update();
}

void PreviewPane::Paint(DrawContext &dc, const QRect &area) {
    const ColorRef face = GetSysColor(COLOR_BTNFACE);
    // QRect's right and bottom are the last pixels inside, so one is added to get the outer edges
    // the fill takes.
    dc.fillRect({area.left(), area.top(), area.right() + 1, area.bottom() + 1}, solid_brush(face));
    const int width = area_->width(), height = area_->height();
    // For a 48-row picture in 128 rows the top is (128 - 48) / 2 = 40; a scrolled one starts above
    // the area at a negative top.
    if (image_) {
        // A picture shorter than the area is centred; a taller one scrolls.
        const int top = scaled_height_ < height ? (height - scaled_height_) / 2 : -scroll_pos_;
        // The target's far edges are inclusive, hence the minus one: 48 rows from 40 end at 87.
        ImgRect target{0, top, width - 1, top + scaled_height_ - 1};
        image_->Draw(&dc, &target, nullptr, 0);
    }
}
