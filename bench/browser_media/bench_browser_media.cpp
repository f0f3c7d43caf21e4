// MP3 files walked frame by frame: ten CBR and ten VBR files of 5 MB each, read by CMP3Info and
// by TagLib, which opens each file with its accurate properties and walks the same frames
// with its own MPEG header reader. Both read the files from the page cache, warmed first; the
// durations are compared before anything is timed. Beside them, 200 web pages through
// HtmlProperties, as a figure of their own.
#include "interleaved.h"
#include "ratio_reporter.h"

#include "browser/tags/html_properties.h"
#include "browser/tags/mp3_info.h"
#include "testing/temp_folder.h"

#include <taglib/mpegfile.h>
#include <taglib/mpegheader.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> mp3s, pages;

// A file of frames of the bit-rate indices given in turn, up to about `size` bytes.
void WriteMp3(const std::string &path, const std::vector<int> &rates, std::size_t size) {
    constexpr int kKbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    std::vector<char> bytes;
    bytes.reserve(size + 2000);
    for (std::size_t i = 0; bytes.size() < size; ++i) {
        const int index = rates[i % rates.size()];
        const std::size_t length = std::size_t(144000 * kKbps[index] / 44100);
        const std::size_t at = bytes.size();
        bytes.resize(at + length, 0);
        bytes[at] = char(0xFF);
        bytes[at + 1] = char(0xFB);
        bytes[at + 2] = char(index << 4);
        bytes[at + 3] = char(0x44);
    }
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

void MakeFiles(const testing_support::TempFolder &folder) {
    for (int i = 0; i < 10; ++i) {
        mp3s.push_back(folder.file("cbr" + std::to_string(i) + ".mp3"));
        WriteMp3(mp3s.back(), {9}, 5u << 20);
        mp3s.push_back(folder.file("vbr" + std::to_string(i) + ".mp3"));
        WriteMp3(mp3s.back(), {5, 9, 11, 14, 7, 13, 3}, 5u << 20);
    }
    for (int i = 0; i < 200; ++i) {
        std::string page =
            "<html><head><title>Page " + std::to_string(i) +
            "</title><meta name=description content='A page'>"
            "<style>body{font-family:Verdana,'times new roman'}</style></head><body>";
        for (int j = 0; j < 40; ++j)
            page += "<p><a href='p" + std::to_string(j) + ".htm'>link</a><img src='i" +
                    std::to_string(j % 7) + ".png'><font face='Arial'>text</font></p>";
        pages.push_back(folder.file("page" + std::to_string(i) + ".htm"));
        std::ofstream(pages.back()) << page << "</body></html>";
    }
}

double OurSeconds(const std::string &path) {
    CMP3Info info;
    info.Read(path, true);
    return info.GetDuration();
}

// TagLib's accurate open, then every frame by its own header reader.
double PeerSeconds(const std::string &path) {
    TagLib::MPEG::File file(path.c_str(), true, TagLib::AudioProperties::Accurate);
    double seconds = 0;
    for (long offset = file.firstFrameOffset(); offset >= 0;) {
        const TagLib::MPEG::Header header(&file, offset, false);
        if (!header.isValid() || header.frameLength() <= 0 || header.bitrate() <= 0) break;
        seconds += header.frameLength() * 8.0 / (header.bitrate() * 1000.0);
        offset += header.frameLength();
    }
    return std::floor(seconds);
}

void BM_mp3_walk(benchmark::State &state) {
    double total = 0;
    for (auto _ : state)
        for (const std::string &path : mp3s)
            total += OurSeconds(path);
    benchmark::DoNotOptimize(total);
}

void BM_taglib_walk(benchmark::State &state) {
    double total = 0;
    for (auto _ : state)
        for (const std::string &path : mp3s)
            total += PeerSeconds(path);
    benchmark::DoNotOptimize(total);
}

void BM_web_pages(benchmark::State &state) {
    std::size_t length = 0;
    for (auto _ : state)
        for (const std::string &path : pages) {
            std::string text;
            HtmlProperties().GetProperties(path, text);
            length += text.size();
        }
    benchmark::DoNotOptimize(length);
}

} // namespace

int main(int argc, char **argv) {
    testing_support::TempFolder folder("bench_media");
    MakeFiles(folder);
    for (const std::string &path : mp3s) {
        const double ours = OurSeconds(path), peer = PeerSeconds(path);
        if (ours <= 0 || std::fabs(ours - peer) > 1) {
            std::fprintf(stderr, "%s: %g s walked, TagLib %g s\n", path.c_str(), ours, peer);
            return 1;
        }
    }
    benchmark::RegisterBenchmark("BM_mp3_walk", BM_mp3_walk)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_taglib_walk", BM_taglib_walk)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_web_pages", BM_web_pages)->Unit(benchmark::kMillisecond);
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_mp3_walk", "BM_taglib_walk"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
