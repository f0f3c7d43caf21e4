// The wrapped layout DrawWrapped last made for one text element, kept while everything it was
// made from stays the same: the text, the system language and code page it is read in, the
// owner's box, padding and fonts, the layout words and the zoom. Redrawing an unchanged text at
// an unchanged zoom then neither shapes nor measures it again; any change makes it anew.
#pragma once

#include "text/wrapped_text.h"

#include <QFont>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct GpkObject;
struct TextLayoutWords;

class WrappedLayoutCache {
public:
    // The kept layout when it was made from these inputs, else the one `make` gives, kept.
    const WrappedLayout &layoutFor(const GpkObject &owner, const TextLayoutWords &layout,
                                   std::string_view text, double s, const QFont &scaled,
                                   const std::function<WrappedLayout()> &make);

private:
    struct Inputs {
        std::string text;
        int language = 0;
        std::uint32_t code_page = 0;
        int x = 0, y = 0, w = 0, h = 0, padding = 0;
        QFont font, scaled;
        int rotation = 0, vertical = 0, justification = 0;
        double s = 0;
        bool operator==(const Inputs &) const = default;
    };
    std::optional<Inputs> inputs_;
    WrappedLayout layout_;
};
