/*
 * Holds the table of measured effects and turns what a case leaves behind into one hash. A case's
 * run function works on a BenchImage and returns a handle, a block, a drawn flag or 0; its Output
 * value tells take_result which of these it is, and so what to hash and what to free. The first
 * call of effect_cases installs the drawing hook and the gamma table, so it must come before any
 * effect that relies on them. Masks and the tile are built on first use and shared by later runs.
 */
#include "effect_cases.h"

#include "effects/image_handle.h"
#include "effects/pixel_block.h"
#include "effects/tests/release_image.h"
#include "effects/zarn_effects.h"
#include "platform/base/display_surface.h"
#include "platform/base/windows_folder.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

using namespace zarn_effects;

namespace {

// Hashes the whole allocation as mem_size reports it, so bytes after the pixel rows count too. A
// block that cannot be locked gives 0.
std::uint64_t hash_block(MemHandle block) {
    auto *p = static_cast<unsigned char *>(mem_lock(block));
    if (!p) return 0;
    const std::uint64_t h = fnv1a(p, mem_size(block));
    mem_unlock(block);
    return h;
}

// A bare packed bitmap: a 1-bit text mask of stripes, or a 32-bit tile.
MemHandle bare_dib(int w, int h, int bits) {
    BitmapInfoHeader info{40, w, h, 1, std::uint16_t(bits), kBiRgb, 0, 0, 0, 0, 0};
    const std::size_t head = dib_head_size(info), bytes = row_bytes(w, bits) * h;
    MemHandle m = mem_alloc(kMemMoveable | kMemZeroInit, head + bytes);
    auto *p = static_cast<unsigned char *>(mem_lock(m));
    std::memcpy(p, &info, 40);
    // The mask alternates seven bytes of 0x0F with seven of 0xF0, running on across row ends. In a
    // tile, byte 20 is 260 mod 256 = 4.
    for (std::size_t i = 0; i < bytes; ++i)
        p[head + i] = std::uint8_t(bits == 1 ? ((i / 7) % 2 ? 0xF0 : 0x0F) : i * 13);
    mem_unlock(m);
    return m;
}

// A block cached per image size for the fills.
MemHandle cached(std::map<std::pair<int, int>, MemHandle> &cache, int w, int h, int bits) {
    // A new key starts as a zero handle, which the next line takes as not built yet. The depth is
    // not part of the key, so one cache must serve a single depth.
    MemHandle &m = cache[{w, h}];
    if (!m) m = bare_dib(w, h, bits);
    return m;
}

// The mask has the image's own size, so the 64 x 48 fixture and the large image get separate
// masks.
MemHandle mask_for(const BenchImage &img) {
    static std::map<std::pair<int, int>, MemHandle> masks;
    return cached(masks, img.width, img.height, 1);
}

MemHandle tile() {
    // Built once and reused for every run; take_result frees the returned block, not this one.
    static MemHandle t = bare_dib(64, 64, 32);
    return t;
}

// Stands in for the drawing layer: keeps a hash of what would have been drawn.
std::uint64_t last_drawn = 0;
bool hash_copy(const DibCopyRequest &r) {
    // Rows are measured at 24 bits per pixel with the padding row_bytes adds, whatever the depth
    // of the input image.
    last_drawn = fnv1a(static_cast<const unsigned char *>(r.bits),
                       row_bytes(r.src_width, 24) * std::size_t(r.src_height));
    return true;
}

// A gamma table of inverted curves in a private Windows folder.
void prepare_gamma_table() {
    // The table is written and loaded once per process.
    static bool done = false;
    if (done) return;
    const auto folder = std::filesystem::temp_directory_path() / "bench_effects_windows";
    std::filesystem::create_directories(folder);
    std::FILE *f = std::fopen((folder / "gammalut.tbl").c_str(), "wb");
    // Writes 14 falling ramps of 256 bytes: byte 0 is 255, byte 255 is 0, and byte 256 is 255
    // again.
    for (int i = 0; i < 3584; ++i)
        std::fputc(255 - i % 256, f);
    // The file must be closed, and so flushed, before ImgLoadGammaTable runs, and the folder must
    // be set before it as well.
    std::fclose(f);
    platform_set_windows_folder(folder.string());
    ImgLoadGammaTable();
    done = true;
}

// The right and bottom edges are inclusive: a 4000 x 3000 image gives 0, 0, 3999, 2999.
EffectRect rect_of(const BenchImage &img) {
    return {0, 0, img.width - 1, img.height - 1};
}

// Adapts a call that changes the handle itself to the signature of EffectCase::run. Whatever f
// returns is dropped, and the 0 handed back means there is no new handle to free.
template <class F> std::function<MemHandle(BenchImage &)> in_place(F f) {
    return [f](BenchImage &img) {
        f(img.handle);
        return MemHandle(0);
    };
}

const double kPrimaries[6] = {0.625, 0.34, 0.31, 0.592, 0.15, 0.063};

} // namespace

std::uint64_t take_result(const EffectCase &c, BenchImage &img, MemHandle result) {
    switch (c.output) {
    case Output::InPlace:
        return img.hash();
    // The result is just a success flag here and must not be freed. The hash comes from the last
    // call of hash_copy, so take it before another case draws.
    case Output::Drawn:
        return result ? last_drawn : 0;
    case Output::Block: {
        const std::uint64_t h = hash_block(result);
        mem_free(result);
        return h;
    }
    case Output::Handle:
        break;
    }
    // A new handle is hashed through its pixel block, then unlocked before it is released; an
    // effect that gave no lockable image yields 0 and nothing is released.
    ImageHandle *image = LockImageHandle(result);
    if (!image) return 0;
    const std::uint64_t h = hash_block(image->pixels);
    mem_unlock(result);
    release_image(result);
    return h;
}

// The list is built once and not changed afterwards. The registered benchmarks keep references to
// its elements, so it must neither grow nor be rebuilt while they can still run.
const std::vector<EffectCase> &effect_cases() {
    static const std::vector<EffectCase> cases = [] {
        platform_set_dib_copier(hash_copy);
        prepare_gamma_table();
        // The first field is also the key in golden_hash, and the last must equal a name in
        // peer_cases for the pair to match. Several effects may share a peer, as ImgBrightness and
        // ImgContrast do with vips_linear.
        std::vector<EffectCase> v = {
            {"ImgRotate90", 32, Output::Handle,
             [](BenchImage &i) { return ImgRotate(i.handle, 90, 0); }, "vips_rot90"},
            {"ImgRotate30", 32, Output::Handle,
             [](BenchImage &i) { return ImgRotate(i.handle, 30, 0); }, "vips_similarity30"},
            {"ImgBlockRotate30", 32, Output::Handle,
             [](BenchImage &i) { return ImgBlockRotate(i.handle, 30, 0, 2); }, "vips_similarity30"},
            {"ImgMirrorRows", 32, Output::InPlace,
             in_place([](MemHandle h) { ImgMirror(h, 1, 0); }), "vips_flip_v"},
            {"ImgMirrorColumns", 32, Output::InPlace,
             in_place([](MemHandle h) { ImgMirror(h, 0, 1); }), "vips_flip_h"},
            {"ImgInvert", 32, Output::InPlace, in_place(ImgInvert), "vips_invert"},
            {"ImgBrightness", 32, Output::InPlace,
             in_place([](MemHandle h) { ImgBrightness(h, 40); }), "vips_linear"},
            {"ImgContrast", 32, Output::InPlace, in_place([](MemHandle h) { ImgContrast(h, 30); }),
             "vips_linear"},
            {"ImgGamma", 32, Output::InPlace, in_place([](MemHandle h) { ImgGamma(h, 22); }),
             "vips_maplut"},
            {"ImgSharpen", 32, Output::InPlace, in_place([](MemHandle h) { ImgSharpen(h, 50); }),
             "vips_conv_sharpen"},
            {"ImgBlur", 32, Output::InPlace, in_place([](MemHandle h) { ImgBlur(h, 50); }),
             "vips_conv_blur"},
            {"ImgEmboss", 32, Output::InPlace, in_place(ImgEmboss), "vips_conv_emboss"},
            {"ImgEdge", 32, Output::InPlace, in_place([](MemHandle h) { ImgEdge(h, 50); }),
             "vips_conv_edge"},
            {"ImgEnhance", 32, Output::InPlace, in_place(ImgEnhance), "magick_enhance"},
            {"ImgDespeckle", 32, Output::InPlace, in_place(ImgDespeckle), "magick_despeckle"},
            {"ImgEqualise", 32, Output::InPlace, in_place(ImgEqualise), "vips_hist_equal"},
            {"ImgNormalise", 32, Output::InPlace, in_place(ImgNormalise), "vips_hist_norm"},
            {"ImgAdjustColorRGB", 32, Output::InPlace,
             in_place([](MemHandle h) { ImgAdjustColorRGB(h, 20, -10, 5); }), "vips_maplut"},
            {"ImgAdjustColorHSI", 32, Output::InPlace,
             in_place([](MemHandle h) { ImgAdjustColorHSI(h, 0.1, 0.05, 0.02); }),
             "magick_modulate"},
            {"ImgAdjContrast", 32, Output::InPlace,
             in_place([](MemHandle h) { ImgAdjContrast(h, 1); }), "magick_modulate"},
            {"ImgGammaCorrection", 32, Output::InPlace,
             in_place([](MemHandle h) { ImgGammaCorrection(h, 21, 30); }), "vips_maplut"},
            {"ImgColorCorrection", 32, Output::InPlace,
             in_place([](MemHandle h) { ImgColorCorrection(h, 22, 0, kPrimaries); }),
             "vips_recomb"},
            {"ImgOpaque", 32, Output::InPlace, in_place([](MemHandle h) { ImgOpaque(h, 40, 0); }),
             ""},
            {"ImgInsertAlpha", 32, Output::InPlace,
             in_place([](MemHandle h) { ImgInsertAlpha(h, 0, 0x102030); }), ""},
            {"ImgCopyAlpha", 32, Output::InPlace, in_place([](MemHandle h) { ImgCopyAlpha(h, h); }),
             ""},
            {"ImgDiff", 32, Output::Handle, [](BenchImage &i) { return ImgDiff(i.handle, 3); }, ""},
            {"MeroSetAlphaColor", 32, Output::InPlace,
             in_place([](MemHandle h) { MeroSetAlphaColor(h, h, 0x00FF00); }), ""},
            {"MeroEmbossIcon", 8, Output::InPlace,
             in_place([](MemHandle h) { MeroEmbossIcon(h, 160, 1, 2); }), ""},
            {"MeroGradient", 32, Output::Drawn,
             [](BenchImage &i) {
                 // The return value travels as a MemHandle only to fit the run signature;
                 // take_result tests it for zero.
                 const EffectRect r = rect_of(i);
                 return MemHandle(MeroGradient(1, &r, 0x0000FF, 0xFF0000, 30));
             },
             ""},
            {"MeroGradientForText", 32, Output::Block,
             [](BenchImage &i) {
                 // The returned block belongs to the caller, and take_result frees it after
                 // hashing; the mask stays in its cache.
                 const EffectRect r = rect_of(i);
                 return MeroGradientForText(0, &r, 0x0000FF, 0xFF0000, 30, mask_for(i));
             },
             ""},
            {"MeroTileForText", 32, Output::Block,
             [](BenchImage &i) {
                 const EffectRect r = rect_of(i);
                 return MeroTileForText(0, &r, mask_for(i), tile());
             },
             ""},
        };
        return v;
    }();
    return cases;
}
