#include "text/wrapped_layout_cache.h"

#include "canvas/text_element.h"
#include "platform/gui/fonts.h"
#include "records/gpk_records.h"
#include "text/text_measure.h"

#include "engine/strtst.h"

#include <utility>

const WrappedLayout &WrappedLayoutCache::layoutFor(const GpkObject &owner,
                                                   const TextLayoutWords &layout,
                                                   std::string_view text, double s,
                                                   const QFont &scaled,
                                                   const std::function<WrappedLayout()> &make) {
    Inputs now{std::string(text),
               get_system_language(),
               CodePageOfBytes(),
               owner.x,
               owner.y,
               owner.w,
               owner.h,
               owner.padding,
               owner.font ? owner.font->qfont : QFont(),
               scaled,
               layout.rotation,
               layout.vertical,
               layout.justification,
               s};
    if (inputs_ && *inputs_ == now) return layout_;
    layout_ = make();
    inputs_ = std::move(now);
    return layout_;
}
