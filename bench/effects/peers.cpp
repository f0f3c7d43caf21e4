/*
 * Wraps libvips and MagickCore operations as PeerRun objects that can be timed like the effects.
 * start_peers must run first; a PeerCase then prepares a run from the BGRA pixels, and each call
 * of run carries the operation through to finished pixels. The libvips operations are small
 * functions of one signature, held by VipsRun as a pointer, while MagickRun picks its operation by
 * an enum. Failures are thrown as runtime_error.
 */
#include "peers.h"

#include <magick/MagickCore.h>
#include <vips/vips.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

class VipsRun : public PeerRun {
public:
    using Op = int (*)(VipsImage *in, VipsImage **out);
    // libvips does not copy memory given this way, so bgra must outlive this object and stay
    // unchanged while it runs.
    VipsRun(const unsigned char *bgra, int w, int h, Op op)
        : in_(vips_image_new_from_memory(bgra, std::size_t(w) * h * 4, w, h, 4, VIPS_FORMAT_UCHAR)),
          op_(op) {}
    ~VipsRun() override { g_object_unref(in_); }
    // Computes into the same pixel buffer every run, as our effects reuse their image: a
    // fresh buffer each time would time the page faults of its first touch.
    void run() override {
        VipsImage *out = nullptr;
        // libvips is lazy: for most operations this only builds the pipeline, and the pixels are
        // computed when vips_image_write pulls them below.
        if (op_(in_, &out)) throw std::runtime_error(vips_error_buffer());
        const std::size_t size = VIPS_IMAGE_SIZEOF_IMAGE(out);
        // Allocates on the first run only, as the output size stays the same from run to run.
        if (pixels_.size() != size) pixels_.assign(size, 0);
        VipsImage *target = vips_image_new_from_memory(pixels_.data(), size, out->Xsize, out->Ysize,
                                                       out->Bands, out->BandFmt);
        const int failed = !target || vips_image_write(out, target);
        // Both images are released before a failure is thrown, so the error path leaves no
        // references behind.
        if (target) g_object_unref(target);
        g_object_unref(out);
        if (failed) throw std::runtime_error(vips_error_buffer());
    }

private:
    VipsImage *in_;
    Op op_;
    std::vector<unsigned char> pixels_;
};

// Taking the operation as a template argument gives a plain function for each one, which is what
// the PeerCase::prepare pointer needs.
template <int (*Op)(VipsImage *, VipsImage **)>
std::unique_ptr<PeerRun> vips_peer(const unsigned char *bgra, int w, int h) {
    return std::make_unique<VipsRun>(bgra, w, h, Op);
}

// vips_conv divides the weighted sum by scale and then adds offset. The caller owns the returned
// mask.
VipsImage *matrix3(const double m[9], double scale) {
    VipsImage *mask = vips_image_new_matrix_from_array(3, 3, m, 9);
    vips_image_set_double(mask, "scale", scale);
    vips_image_set_double(mask, "offset", 0);
    return mask;
}

int conv_with(VipsImage *in, VipsImage **out, const double m[9], double scale) {
    VipsImage *mask = matrix3(m, scale);
    const int r = vips_conv(in, out, mask, "precision", VIPS_PRECISION_INTEGER, NULL);
    // Dropping our reference here is fine even though the convolution has yet to run, since the
    // pipeline behind out keeps its own.
    g_object_unref(mask);
    return r;
}

int rot90(VipsImage *in, VipsImage **out) {
    return vips_rot(in, out, VIPS_ANGLE_D90, NULL);
}
int similarity30(VipsImage *in, VipsImage **out) {
    // The static interpolator is shared and owned by libvips, so it is not unreferenced here.
    return vips_similarity(in, out, "angle", 30.0, "interpolate", vips_interpolate_nearest_static(),
                           NULL);
}
int flip_v(VipsImage *in, VipsImage **out) {
    return vips_flip(in, out, VIPS_DIRECTION_VERTICAL, NULL);
}
int flip_h(VipsImage *in, VipsImage **out) {
    return vips_flip(in, out, VIPS_DIRECTION_HORIZONTAL, NULL);
}
int invert(VipsImage *in, VipsImage **out) {
    return vips_invert(in, out, NULL);
}
int linear(VipsImage *in, VipsImage **out) {
    // 100 becomes 1.3 * 100 + 20 = 150, while 200 would give 280 and is clipped to 255 by the
    // uchar option.
    return vips_linear1(in, out, 1.3, 20.0, "uchar", TRUE, NULL);
}
int maplut(VipsImage *in, VipsImage **out) {
    VipsImage *lut = nullptr;
    // An identity table maps each value to itself, so the picture is unchanged but every byte
    // still goes through the lookup.
    if (vips_identity(&lut, NULL)) return -1;
    const int r = vips_maplut(in, out, lut, NULL);
    g_object_unref(lut);
    return r;
}
int conv_sharpen(VipsImage *in, VipsImage **out) {
    // The weights add up to 38 - 12 = 26, the scale, so flat areas keep their value: 100 gives
    // 2600 / 26 = 100.
    const double m[9] = {-1, -2, -1, -2, 38, -2, -1, -2, -1};
    return conv_with(in, out, m, 26);
}
int conv_blur(VipsImage *in, VipsImage **out) {
    // The weights add up to 24, again equal to the scale, so brightness is kept.
    const double m[9] = {1, 2, 1, 2, 12, 2, 1, 2, 1};
    return conv_with(in, out, m, 24);
}
int conv_emboss(VipsImage *in, VipsImage **out) {
    // The weights add up to 0, so flat areas turn to 0 and only differences between neighbours
    // remain.
    const double m[9] = {0, 2, 1, -2, 0, 2, -1, -2, 0};
    return conv_with(in, out, m, 1);
}
int conv_edge(VipsImage *in, VipsImage **out) {
    // The weights add up to 3 with a scale of 1: a flat 50 becomes 150, and a flat 100 is clipped
    // from 300 to 255.
    const double m[9] = {-1, 0, -1, 0, 7, 0, -1, 0, -1};
    return conv_with(in, out, m, 1);
}
int hist_equal(VipsImage *in, VipsImage **out) {
    return vips_hist_equal(in, out, NULL);
}
int hist_norm(VipsImage *in, VipsImage **out) {
    VipsImage *hist = nullptr, *norm = nullptr;
    if (vips_hist_find(in, &hist, NULL)) return -1;
    int r = vips_hist_norm(hist, &norm, NULL);
    // The scaled histogram itself serves as the lookup table; norm is still null if the step
    // before failed, hence the test before its release.
    if (!r) r = vips_maplut(in, out, norm, NULL);
    g_object_unref(hist);
    if (norm) g_object_unref(norm);
    return r;
}
int recomb(VipsImage *in, VipsImage **out) {
    // Each row holds the weights for one output band and adds up to 1, so equal colour bands stay
    // equal; the last row passes alpha through.
    const double m[16] = {0.9, 0.1, 0, 0, 0.05, 0.9, 0.05, 0, 0, 0.1, 0.9, 0, 0, 0, 0, 1};
    VipsImage *matrix = vips_image_new_matrix_from_array(4, 4, m, 16);
    VipsImage *mixed = nullptr;
    int r = vips_recomb(in, &mixed, matrix, NULL);
    // vips_recomb yields floating-point bands for this input, so they are cast back to bytes to
    // match the other peers.
    if (!r) r = vips_cast_uchar(mixed, out, NULL);
    g_object_unref(matrix);
    if (mixed) g_object_unref(mixed);
    return r;
}

// Keeps one MagickCore image for all runs. ConstituteImage copies the pixels, so unlike VipsRun
// this object does not need bgra after construction.
class MagickRun : public PeerRun {
public:
    enum Kind { Enhance, Despeckle, Modulate };
    MagickRun(const unsigned char *bgra, int w, int h, Kind kind) : kind_(kind) {
        exception_ = AcquireExceptionInfo();
        image_ =
            ConstituteImage(std::size_t(w), std::size_t(h), "BGRA", CharPixel, bgra, exception_);
        if (!image_) throw std::runtime_error("ConstituteImage failed");
    }
    ~MagickRun() override {
        DestroyImage(image_);
        DestroyExceptionInfo(exception_);
    }
    void run() override {
        if (kind_ == Modulate) {
            // ModulateImage edits image_ in place and leaves no new image to destroy; the numbers
            // are brightness, saturation and hue in percent. The other two operations return a new
            // image, which is freed within the run.
            ModulateImage(image_, "102,105,110");
            return;
        }
        Image *out = kind_ == Enhance ? EnhanceImage(image_, exception_)
                                      : DespeckleImage(image_, exception_);
        if (!out) throw std::runtime_error("MagickCore operation failed");
        DestroyImage(out);
    }

private:
    Kind kind_;
    ExceptionInfo *exception_;
    Image *image_;
};

template <MagickRun::Kind K>
std::unique_ptr<PeerRun> magick_peer(const unsigned char *bgra, int w, int h) {
    return std::make_unique<MagickRun>(bgra, w, h, K);
}

} // namespace

void start_peers(const char *argv0) {
    // libvips reads this variable for its default thread count, so it is set before VIPS_INIT.
    setenv("VIPS_CONCURRENCY", "1", 1);
    if (VIPS_INIT(argv0)) throw std::runtime_error("vips did not start");
    vips_concurrency_set(1);
    vips_cache_set_max(0); // every run computes afresh
    // MagickFalse keeps MagickCore from installing its own signal handlers.
    MagickCoreGenesis(argv0, MagickFalse);
    SetMagickResourceLimit(ThreadResource, 1);
}

// The names are matched as text against the peer field of the effect cases. register_peers keeps
// references to these elements, so the list must stay as built.
const std::vector<PeerCase> &peer_cases() {
    static const std::vector<PeerCase> cases = {
        {"vips_rot90", vips_peer<rot90>},
        {"vips_similarity30", vips_peer<similarity30>},
        {"vips_flip_v", vips_peer<flip_v>},
        {"vips_flip_h", vips_peer<flip_h>},
        {"vips_invert", vips_peer<invert>},
        {"vips_linear", vips_peer<linear>},
        {"vips_maplut", vips_peer<maplut>},
        {"vips_conv_sharpen", vips_peer<conv_sharpen>},
        {"vips_conv_blur", vips_peer<conv_blur>},
        {"vips_conv_emboss", vips_peer<conv_emboss>},
        {"vips_conv_edge", vips_peer<conv_edge>},
        {"vips_hist_equal", vips_peer<hist_equal>},
        {"vips_hist_norm", vips_peer<hist_norm>},
        {"vips_recomb", vips_peer<recomb>},
        {"magick_enhance", magick_peer<MagickRun::Enhance>},
        {"magick_despeckle", magick_peer<MagickRun::Despeckle>},
        {"magick_modulate", magick_peer<MagickRun::Modulate>},
    };
    return cases;
}
