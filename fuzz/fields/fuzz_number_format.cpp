// A number text from the input unformatted, then formatted, in every format code, decoration
// and a range of decimals: formatting either refuses and leaves the text alone, or gives a
// text that reads back as a number of its own format.
#include "fields/number_format.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1) return 0;
    const int decimals = int(std::int8_t(data[0])) % 20;
    const std::string input(reinterpret_cast<const char *>(data + 1), size - 1);
    const std::int32_t codes[] = {0, NUMBER_FINANCIAL_USA, NUMBER_FINANCIAL, NUMBER_MATH};
    const std::int32_t decorations[] = {0, NUMBER_DOLLAR, NUMBER_PERCENT, NUMBER_BACKSLASH};
    for (std::int32_t code : codes)
        for (std::int32_t decoration : decorations)
            for (bool japanese : {false, true}) {
                NumberFormat format;
                format.mode = code | decoration;
                format.decimals = decimals;
                format.japanese = japanese;
                std::string text = input;
                UnformatNumber(text, format);
                const std::string unformatted = text;
                if (!FormatNumber(text, format)) {
                    if (text != unformatted) std::abort(); // a refusal changes nothing
                    continue;
                }
                std::string again = text;
                UnformatNumber(again, format);
                if (!std::isfinite(ReadNumber(again, format))) std::abort();
            }
    return 0;
}
