// Pictures placed on an offscreen canvas view, with the imaging and effects libraries bound
// by their ordinal tables and the image objects' hooks installed.
#pragma once

#include "canvas_view_fixture.h"
#include "fixtures.h"

#include "canvas/object_index.h"
#include "effects/zarn_effects.h"
#include "image/effect_calls.h"
#include "image/image_element.h"
#include "image/image_object_layer.h"
#include "imaging/imaging_calls.h"

#include <memory>
#include <vector>

inline void bind_image_libraries() {
    std::uint32_t count = 0;
    const OrdinalExport *img = zarnImg_ordinal_table(&count);
    BindImagingCalls([&](std::uint32_t ordinal) -> void * {
        for (std::uint32_t i = 0; i < count; ++i)
            if (img[i].ordinal == ordinal) return img[i].function;
        return nullptr;
    });
    const OrdinalExport *fx = zarnEffects_ordinal_table(&count);
    BindEffectCalls([&](std::uint32_t ordinal) -> void * {
        for (std::uint32_t i = 0; i < count; ++i)
            if (fx[i].ordinal == ordinal) return fx[i].function;
        return nullptr;
    });
}

class ImageViewRender : public CanvasViewTest {
protected:
    ImageViewRender() {
        bind_image_libraries();
        InstallImageObjectHooks();
        fixed_page(300, 200);
        window.layoutBox->background = 0xFFFFFF;
        open(400, 300);
    }
    ~ImageViewRender() override {
        for (GpkObject *o : objects)
            o->image = nullptr;
    }
    template <class F> CImage_Element *picture(int w, int h, F colour) {
        pictures.push_back(std::make_unique<CImage_Element>(
            ImgWrapDib(imaging_test::make_dib24(w, h, colour)), 0));
        return pictures.back().get();
    }
    GpkObject *place(CPV2_Image *image, int x, int y, int w, int h) {
        GpkObject *o = box(x, y, w, h, 0xFFFFFF);
        o->type = G_IMAGE;
        o->transparent = 1;
        o->image = image;
        o->points = NewPointArray(2);
        o->dev_points = NewPointArray(2);
        o->count = 2;
        o->points[0] = o->dev_points[0] = x;
        o->points[1] = o->dev_points[1] = y;
        // The far corner inside, as the width counts both edges.
        o->points[2] = o->dev_points[2] = x + w - 1;
        o->points[3] = o->dev_points[3] = y + h - 1;
        ReindexObject(o);
        objects.push_back(o);
        return o;
    }
    std::uint32_t page_rgb(const QImage &grab, int x, int y) const {
        return page_pixel(grab, x, y) & 0xFFFFFF;
    }

    std::vector<std::unique_ptr<CImage_Element>> pictures;
    std::vector<GpkObject *> objects;
};
