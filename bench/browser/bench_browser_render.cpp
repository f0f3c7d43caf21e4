// bench_browser_render: handler thumbnails against their peer tools, the same files both sides.
#include "browser/render/kit_bitmap.h"
#include "browser/render/postscript_image.h"
#include "browser/render/raw_decoder.h"
#include "browser/render/thumbnail_making.h"
#include "browser/render/video_frame_grabber.h"

#include "interleaved.h"
#include "peer_run.h"
#include "ratio_reporter.h"
#include "testing/jpeg_fixture.h"
#include "testing/media_fixture.h"
#include "testing/photo_fixture.h"
#include "testing/temp_folder.h"
#include "testing/tiny_dng.h"

#include <QImage>
#include <QSize>

#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <libraw/libraw.h>

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// One iteration of a benchmark goes through a whole set, so a reported time is for 100 PDFs or 50
// of the other files, not for one file.
constexpr int kPdfs = 100, kEpsFiles = 50, kClips = 50, kRawFiles = 50;
// The longest side of the thumbnails, as the peers' pictures.
const QSize kThumbnail(144, 144);

// Made on first use and kept until the process exits, since the lists of paths below are kept just
// as long.
testing_support::TempFolder &Folder() {
    static testing_support::TempFolder folder("bench-render");
    return folder;
}

void WriteBytes(const std::string &path, const std::string &bytes) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // can be read as soon as the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A letter-size page of 50 lines of text and a few filled shapes.
std::string TextPdf(int seed) {
    // The ' operator first moves down by the leading of 12 and then shows its text, so the lines
    // run from 740 - 12 = 728 down to 740 - 600 = 140, all on the page.
    std::string content = "BT /F1 10 Tf 50 740 Td 12 TL\n";
    for (int line = 0; line < 50; ++line)
        content += "(Line " + std::to_string(line) + " of document " + std::to_string(seed) +
                   ": the quick brown fox jumps over the lazy dog) '\n";
    content += "ET\n0.2 0.4 0.8 rg 400 600 150 100 re f 0.9 0.1 0.1 rg 420 100 120 80 re f\n";
    // The position in this array is the object's number less one, and the references such as "4 0
    // R" depend on it. The content must be complete by now, because its length is written into
    // object 4.
    const std::string objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Count 1 /Kids [3 0 R] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources "
        "<< /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (int i = 0; i < 5; ++i) {
        // Taken before the object is appended, as the cross-reference table needs the byte where
        // "1 0 obj" begins. The first offset is 9, the length of the header line.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // Six entries: the customary free entry 0 and the five objects.
    pdf += "xref\n0 6\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        char entry[32];
        // A table entry has to be exactly 20 bytes long, hence the padded digits and the blank
        // before the line end: "0000000009 00000 n " and a newline.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    return pdf + "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) +
           "\n%%EOF\n";
}

std::string Eps(int seed) {
    std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 400 300\n%%EndComments\n";
    // The rectangles stay inside the 400 by 300 bounding box: the last starts at x = 351 and ends
    // at 391, and y stays below 250 with a height of 30. The seed shifts the red part; with seed
    // 0, i = 1 gives 0.37.
    for (int i = 0; i < 40; ++i)
        eps += std::to_string((i * 37 + seed) % 100 / 100.0) + " 0.5 0.3 setrgbcolor " +
               std::to_string(i * 9) + " " + std::to_string((i * 13) % 250) + " 40 30 rectfill\n";
    return eps + "/Helvetica findfont 24 scalefont setfont 20 20 moveto (EPS " +
           std::to_string(seed) + ") show showpage\n";
}

// The index is also the seed, so the files of a set differ. The extension follows from the
// generator passed in: TextPdf gives "pdf", any other gives "eps".
std::vector<std::string> MakeFiles(const char *stem, int count, std::string (*make)(int)) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        paths.push_back(
            Folder().file(stem + std::to_string(i) + "." + (make == TextPdf ? "pdf" : "eps")));
        WriteBytes(paths.back(), make(i));
    }
    return paths;
}

// The files are written on the first call and the list is kept, so our side and the peer work on
// the same documents.
const std::vector<std::string> &Pdfs() {
    static const std::vector<std::string> paths = MakeFiles("doc", kPdfs, TextPdf);
    return paths;
}
const std::vector<std::string> &EpsFiles() {
    static const std::vector<std::string> paths = MakeFiles("art", kEpsFiles, Eps);
    return paths;
}
// Test-pattern clips of 640 by 480, two seconds each.
const std::vector<std::string> &Clips() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> made;
        for (int i = 0; i < kClips; ++i) {
            made.push_back(Folder().file("clip" + std::to_string(i) + ".mov"));
            // A clip that could not be made is taken off the list again. The list then holds only
            // usable files, and its shorter length is what the video benchmark checks.
            if (!testing_support::MakeTestClip(made.back(), 50, 25, 640, 480)) made.pop_back();
        }
        return made;
    }();
    return paths;
}

// DNG files whose preview is a JPEG of 1620 by 1080, the size cameras embed, over a small raw
// picture (a preview's thumbnail never reads the raw samples).
const std::vector<std::string> &RawFiles() {
    static const std::vector<std::string> paths = [] {
        testing_support::JpegFixture preview;
        preview.width = 1620;
        preview.height = 1080;
        testing_support::TinyDng dng;
        // Encoded once and embedded in every file; only the model name changes from one DNG to the
        // next.
        dng.previewJpeg = testing_support::encode_jpeg(
            preview, testing_support::photo_pixels(preview.width, preview.height, 3));
        std::vector<std::string> made;
        for (int i = 0; i < kRawFiles; ++i) {
            dng.model = "Bench " + std::to_string(i);
            const std::vector<std::uint8_t> bytes = testing_support::MakeTinyDng(dng);
            made.push_back(Folder().file("shot" + std::to_string(i) + ".dng"));
            WriteBytes(made.back(), std::string(bytes.begin(), bytes.end()));
        }
        return made;
    }();
    return paths;
}

// As the thumbnail of a one-page document is made: the page drawn and shrunk into the thumbnail
// size.
void RenderOurs(benchmark::State &state, const std::vector<std::string> &paths) {
    for (auto _ : state)
        for (const std::string &path : paths) {
            KitBitmap bitmap;
            QSize rendered;
            PostscriptRequest request(path);
            // The loader is told the target size beforehand; ResizeShown then brings whatever it
            // drew to the final size.
            request.shrunkInto = kThumbnail;
            // The order matters: the bitmap's size is read for the fit only after loading has
            // succeeded. A letter page of 612 by 792 fitted into 144 by 144 comes to about 111 by
            // 144.
            if (!LoadPostscriptImage(bitmap, request, rendered) ||
                !ThumbnailMaking::ResizeShown(
                    bitmap, ThumbnailMaking::FitSize(bitmap.image.size(), kThumbnail, false),
                    ImagingKit::KIT_RESIZE_SHRINK))
                state.SkipWithError("a page was not drawn");
        }
}

void BM_ours_pdf_first_page(benchmark::State &state) {
    RenderOurs(state, Pdfs());
}
void BM_ours_eps_page(benchmark::State &state) {
    RenderOurs(state, EpsFiles());
}

void BM_pdftoppm_first_page(benchmark::State &state) {
    // Every run writes to this same name. With -singlefile pdftoppm adds no page number, so the
    // outputs do not pile up over the passes.
    const std::string out = Folder().file("pdftoppm-out");
    for (auto _ : state)
        for (const std::string &path : Pdfs())
            if (!PeerRanCleanly({"/usr/bin/pdftoppm", "-f", "1", "-l", "1", "-scale-to", "144",
                                 "-singlefile", path, out}))
                state.SkipWithError("pdftoppm failed");
}

void BM_gs_png16m_page(benchmark::State &state) {
    // The 400 by 300 page scaled by 0.36 fills the 144 by 108 pixels asked for below exactly, so
    // fitting leaves no border.
    const std::string out = "-sOutputFile=" + Folder().file("gs-out.png");
    for (auto _ : state)
        for (const std::string &path : EpsFiles())
            if (!PeerRanCleanly({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE",
                                 "-sDEVICE=png16m", "-g144x108", "-dFIXEDMEDIA", "-dFitPage",
                                 "-dTextAlphaBits=4", "-dGraphicsAlphaBits=4", out, path}))
                state.SkipWithError("gs failed");
}

void BM_ours_video_first_frame(benchmark::State &state) {
    // Checked before the loop, because a shorter list would make our time look better. After an
    // error here the timed loop does not run at all.
    if (Clips().size() != std::size_t(kClips)) state.SkipWithError("clips not made");
    for (auto _ : state)
        for (const std::string &path : Clips()) {
            int width = 0, height = 0;
            // A 640 by 480 frame has the same 4:3 shape as 144 by 108, so neither side distorts
            // the picture, although the peer's scale filter names both measures.
            if (!GrabVideoFrame(path, QSize(144, 108), width, height))
                state.SkipWithError("a frame was not grabbed");
        }
}

// The first frame decoded and scaled to the thumbnail size, as a picture.
void BM_ffmpeg_first_frame(benchmark::State &state) {
    const std::string out = Folder().file("ffmpeg-out.png");
    for (auto _ : state)
        for (const std::string &path : Clips())
            if (!PeerRanCleanly({"/usr/bin/ffmpeg", "-v", "quiet", "-y", "-i", path, "-frames:v",
                                 "1", "-vf", "scale=144:108", out}))
                state.SkipWithError("ffmpeg failed");
}

// As a camera raw file's thumbnail is made with native thumbnails on: the embedded preview
// decoded and shrunk into the thumbnail size.
void BM_ours_raw_preview(benchmark::State &state) {
    // Answers true to every call, so the decoder is never told to stop early.
    const RawDecoder::GoOn goOn = [](int) { return true; };
    for (auto _ : state)
        for (const std::string &path : RawFiles()) {
            // A new decoder for each file, matching the new LibRaw object the peer makes for each
            // file.
            RawDecoder decoder;
            QSize full;
            const std::unique_ptr<KitBitmap> bitmap =
                decoder.Decode(path, RawDecoder::THUMBNAIL, true, goOn, full);
            // A null result ends the test here, before the bitmap is dereferenced. The 1620 by
            // 1080 preview fits into the square as 144 by 96.
            if (!bitmap ||
                !ThumbnailMaking::ResizeShown(
                    *bitmap, ThumbnailMaking::FitSize(bitmap->image.size(), kThumbnail, false),
                    ImagingKit::KIT_RESIZE_SHRINK))
                state.SkipWithError("a preview was not made");
        }
}

// libjpeg hands the error handler only a pointer to its manager. The manager has to stay the first
// member, because the handler casts that pointer back to this struct to reach the jump buffer.
struct PeerJpegError {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

// The JPEG decoded by libjpeg into 32-bit pixels; false when it is broken.
bool PeerDecodeJpeg(const unsigned char *bytes, unsigned long length, QImage &picture) {
    jpeg_decompress_struct info;
    PeerJpegError error;
    info.err = jpeg_std_error(&error.manager);
    // libjpeg's standard handler ends the process, and a replacement must not return to the
    // library. This one jumps back to the setjmp below.
    error.manager.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<PeerJpegError *>(common->err)->back, 1);
    };
    // setjmp gives 0 when it is set and 1 when the handler jumps, so a broken picture continues
    // here, frees the decoder's memory and reports false.
    if (setjmp(error.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // The library reads from these bytes in place, so the caller must keep them alive until
    // decoding has finished.
    jpeg_mem_src(&info, bytes, length);
    jpeg_read_header(&info, TRUE);
    // An extension of libjpeg-turbo. Blue, green, red and a filler byte are how Format_RGB32 lies
    // in memory on a little-endian machine, so rows can be decoded straight into the picture
    // without a conversion.
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    picture = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    // jpeg_read_scanlines advances output_scanline itself, which both selects the next row and
    // ends the loop.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return !picture.isNull();
}

// The same work on LibRaw's own interface: the file opened, its preview unpacked, decoded by
// libjpeg and shrunk by the same smooth scaling.
void BM_libraw_raw_preview(benchmark::State &state) {
    for (auto _ : state)
        for (const std::string &path : RawFiles()) {
            const auto raw = std::make_unique<LibRaw>();
            if (raw->open_file(path.c_str()) != LIBRAW_SUCCESS ||
                raw->unpack_thumb() != LIBRAW_SUCCESS ||
                raw->imgdata.thumbnail.tformat != LIBRAW_THUMBNAIL_JPEG) {
                state.SkipWithError("LibRaw found no preview");
                continue;
            }
            // The preview's bytes belong to the LibRaw object, which therefore has to live until
            // they are decoded.
            const libraw_thumbnail_t &thumb = raw->imgdata.thumbnail;
            QImage preview;
            if (!PeerDecodeJpeg(reinterpret_cast<const unsigned char *>(thumb.thumb), thumb.tlength,
                                preview) ||
                preview.scaled(kThumbnail, Qt::KeepAspectRatio, Qt::SmoothTransformation).isNull())
                state.SkipWithError("the preview was not decoded");
        }
}

// The fixed count of three keeps the library from choosing its own number of passes, so each side
// goes through its files equally often.
BENCHMARK(BM_ours_pdf_first_page)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_pdftoppm_first_page)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ours_eps_page)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_gs_png16m_page)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ours_video_first_frame)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ffmpeg_first_frame)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ours_raw_preview)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_libraw_raw_preview)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
    InitializeInterleaved(&argc, argv, 3);
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_ours_pdf_first_page", "BM_pdftoppm_first_page"},
        {"BM_ours_eps_page", "BM_gs_png16m_page"},
        {"BM_ours_video_first_frame", "BM_ffmpeg_first_frame"},
        {"BM_ours_raw_preview", "BM_libraw_raw_preview"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
