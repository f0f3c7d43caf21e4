// Any text as option lines: the set is made, looked up, extended and freed.
#include "filters/common/option_block.h"
#include "imaging/zarn_img.h"

#include <cstdint>
#include <initializer_list>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    MemHandle set = ImgCreateOptions(text.c_str());
    if (!set) return 0;
    char value[64];
    for (const char *name : {"interlace", "DELAY_TIME", "LOSSY_QUALITY", "APPEND"})
        filters::option_lookup(set, name, value, sizeof value);
    if (MemHandle grown = ImgSetOption(set, "HEADER_ONLY", "1")) set = grown;
    ImgFreeOptions(set);
    return 0;
}
