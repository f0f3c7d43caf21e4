// zarnfilter INPUT OUTPUT [NAME=VALUE ...]: reads INPUT through the input plug-in that
// recognises it and writes OUTPUT (.png or .gif) through the matching output plug-in, with
// the NAME=VALUE pairs as its options.
#include "filters/host/image_reader.h"
#include "filters/host/image_writer.h"

#include <cstdio>
#include <string>

using namespace filter_host;

namespace {

// Maps the text after the last dot, in any case, to a writer: "a.PNG" gives the png one. Without a
// dot or with another ending the result is empty, which main treats as a failure.
std::string output_plugin_for(const std::string &path) {
    const std::size_t dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    // tolower is undefined for negative values other than EOF, so each char goes through unsigned
    // char.
    for (char &c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "png") return "zarnPng.out";
    if (ext == "gif") return "zarnGif.out";
    return "";
}

} // namespace

// Exits with 2 for missing arguments, 1 when a step fails and 0 once the picture is written.
int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: zarnfilter INPUT OUTPUT.png|OUTPUT.gif [NAME=VALUE ...]\n");
        return 2;
    }
    const std::string input = argv[1], output = argv[2];
    auto reader_module = find_reader(input);
    if (!reader_module) {
        std::fprintf(stderr, "zarnfilter: no plug-in reads %s\n", input.c_str());
        return 1;
    }
    // The reader keeps a reference to the module, so the module is declared first and destroyed
    // last.
    ImageReader reader(*reader_module);
    Bitmap picture;
    std::int32_t r = reader.open(input);
    // Rows are read only after a successful open, so r holds the first failing result for the
    // message.
    if (r == 1) r = reader.read(picture);
    if (r != 1) {
        std::fprintf(stderr, "zarnfilter: %s: %s (%d)\n", input.c_str(),
                     reader.error_text().c_str(), r);
        return 1;
    }
    const std::string out_name = output_plugin_for(output);
    std::string error;
    // error stays empty for an unsupported ending; otherwise load gives the reason.
    auto writer_module = out_name.empty() ? nullptr : PluginModule::load(out_name, &error);
    if (!writer_module) {
        std::fprintf(stderr, "zarnfilter: cannot write %s %s\n", output.c_str(), error.c_str());
        return 1;
    }
    Options options;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        // Splits at the first '=', so "A=B=C" gives name A and value "B=C"; an argument without
        // one is skipped.
        const std::size_t eq = a.find('=');
        if (eq == std::string::npos) continue;
        options.emplace_back(a.substr(0, eq), a.substr(eq + 1));
    }
    ImageWriter writer(*writer_module);
    if (!writer.write(output, picture, options)) {
        std::fprintf(stderr, "zarnfilter: %s: %s\n", output.c_str(),
                     writer.reported_text().c_str());
        return 1;
    }
    return 0;
}
