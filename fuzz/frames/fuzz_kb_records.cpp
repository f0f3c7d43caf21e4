// Arbitrary record texts through the restricted reader: the first byte chooses a frame,
// allow, attach, "symbol/" or source record; the rest is the text. A record is either
// applied whole or refused; nothing else may happen.
#include "../engine/engine_setup.h"

#include "kb_record_reader.h"
#include "symbol.h"
#include "value.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_engine_once();
    if (size == 0) return 0;
    static Symbol *subject = define_symbol("subject", KIND_VALUE, TYPE_INT, 0, nullptr);
    const char *text = reinterpret_cast<const char *>(data + 1);
    std::size_t length = size - 1;
    std::uint8_t choice = data[0] % 5;
    if (choice < 3) {
        auto part = static_cast<RecordPart>(choice);
        std::vector<RecordStatement> statements;
        if (parse_record_text(part, "subject", text, length, statements))
            apply_record_statements(part, subject, statements);
        reset_record_part(part, subject);
    } else if (choice == 3) {
        SymbolRecord record;
        parse_symbol_record(text, length, record);
    } else {
        std::string source(text, length);
        source_text_defines(source.c_str(), "subject", data[0] & 0x80,
                            data[0] & 0x40 ? KIND_COMMAND : KIND_FUNCTION);
    }
    return 0;
}
