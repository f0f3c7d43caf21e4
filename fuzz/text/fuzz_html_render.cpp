// Arbitrary bytes as the body HTML of a document (the first line, up to a line feed, as its
// style sheet) laid out and drawn into a 200 x 100 memory context.
#include "gui_fuzzing.h"

#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "text/html_renderer.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_gui_fuzzing_once("fuzz_html_render");
    const std::string input(reinterpret_cast<const char *>(data), size);
    const std::size_t line_end = input.find('\n');
    HtmlRenderRequest request;
    request.styleSheet = line_end == std::string::npos ? std::string() : input.substr(0, line_end);
    request.bodyHtml = line_end == std::string::npos ? input : input.substr(line_end + 1);
    request.bodyStyle = "margin:0";
    request.width = 200;
    request.height = 100;
    std::unique_ptr<DrawContext> dc = create_memory_context();
    std::shared_ptr<Bitmap> bitmap = create_color_bitmap(200, 100);
    if (!dc || !bitmap || !dc->selectBitmap(bitmap)) std::abort();
    RenderHtml(*dc, request);
    return 0;
}
