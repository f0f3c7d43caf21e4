// A folder's thumbnail grid as the thumbnail view draws it: one cell per item by the cell
// protocol, the builder's pictures taken over the hand-over (an item without one becomes its
// icon), and the builder's side that makes the prepared jobs.
#pragma once

#include "browser/document/browser_settings.h"
#include "browser/items/system_image.h"
#include "browser/items/thumbnail_cell.h"
#include "browser/items/thumbnail_image.h"
#include "browser/render/build_thread.h"
#include "browser/render/thumbnail_hand_over.h"
#include "browser/render/thumbnail_making.h"
#include "browser/tree/system_icons.h"

#include "platform/gui/backing_image.h"
#include "platform/gui/draw_context.h"

#include <QRect>
#include <QSize>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace thumbnail_grid {

constexpr QSize kCell(150, 114), kLarge(144, 108);
constexpr int kColumns = 3;

// The grid: one cell per item, drawn by the cell protocol; it takes the builder's pictures.
class TestGrid : public BackingImageView, public ThumbnailResultSink {
public:
    std::vector<std::unique_ptr<CVTImage>> items;
    std::uint64_t generation = 1;
    int taken = 0;

    std::uint64_t CurrentGeneration() const override { return generation; }
    void TakeThumbnail(ThumbnailResult result) override {
        ++taken;
        auto *item = dynamic_cast<CThumbnailImage *>(items[std::size_t(result.index)].get());
        if (result.made) {
            item->TakeThumbnail(std::move(result.picture));
        } else {
            items[std::size_t(result.index)] = std::make_unique<CSystemImage>(
                std::make_unique<CBrowserFileName>(item->GetPath(), false),
                GetSystemIconIndex(QString::fromStdString(item->GetPath()), 0), 0);
        }
        update();
    }
    QRect CellOf(int i) const {
        return QRect(QPoint(i % kColumns * kCell.width(), i / kColumns * kCell.height()), kCell);
    }

protected:
    void paintContent(const QRect &) override {
        DrawContext context(*this);
        for (std::size_t i = 0; i < items.size(); ++i)
            DrawThumbnailCell(context, *items[i], CellOf(int(i)), kLarge, false);
    }
};

// The builder's side of the grid: jobs prepared on the GUI thread, made here, handed over.
class GridFolder : public ThumbnailBuildTarget {
public:
    std::vector<std::pair<int, ThumbnailJob>> jobs;
    ThumbnailBuildSettings settings;
    std::weak_ptr<ThumbnailResultSink> sink;

    bool BuildThumbnails(int, const CBrowserSettings &) override {
        for (const auto &[index, job] : jobs) {
            ThumbnailResult result;
            result.index = index;
            result.generation = 1;
            result.made = ThumbnailMaking::CreateThumbnail(settings, job, result.picture) == 1;
            if (theBrowserApp().IsBuildStopRequested()) return false;
            HandOverThumbnail(sink, std::move(result));
        }
        return true;
    }
};

} // namespace thumbnail_grid
