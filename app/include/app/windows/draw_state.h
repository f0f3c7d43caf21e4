// What painters select into a drawing context, put back when the painter's scope ends.
#pragma once

#include "platform/gui/draw_context.h"

// Copies the context's drawing settings on construction and writes them back on destruction, so a
// painter may return early. Nested scopes on one context must end innermost first. Other context
// state, such as the mapping, is not restored.
class SavedDrawState {
public:
    explicit SavedDrawState(DrawContext *dc) : dc_(dc) {
        // A null context is accepted: nothing is read here or written back later.
        if (!dc_) return;
        pen_ = dc_->pen();
        brush_ = dc_->brush();
        font_ = dc_->font();
        rop_ = dc_->rop2();
        bk_mode_ = dc_->bkMode();
        text_color_ = dc_->textColor();
        bk_color_ = dc_->bkColor();
        text_align_ = dc_->textAlign();
        brush_org_ = dc_->brushOrg();
    }
    ~SavedDrawState() {
        if (!dc_) return;
        dc_->selectPen(pen_);
        dc_->selectBrush(brush_);
        dc_->selectFont(font_);
        dc_->setRop2(rop_);
        dc_->setBkMode(bk_mode_);
        dc_->setTextColor(text_color_);
        dc_->setBkColor(bk_color_);
        dc_->setTextAlign(text_align_);
        dc_->setBrushOrg(brush_org_);
    }
    SavedDrawState(const SavedDrawState &) = delete;
    SavedDrawState &operator=(const SavedDrawState &) = delete;

private:
    // Borrowed, and must outlive this object because the destructor draws on it.
    DrawContext *dc_;
    Pen pen_;
    Brush brush_;
    SelectedFont font_;
    int rop_ = R2_COPYPEN;
    int bk_mode_ = OPAQUE;
    ColorRef text_color_ = 0;
    ColorRef bk_color_ = 0;
    int text_align_ = 0;
    QPoint brush_org_;
};
