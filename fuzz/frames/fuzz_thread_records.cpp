// Arbitrary thread-record bytes through the decoder, the resolver and the code validator,
// and through the statement shapes of frame, allow and attach twins.
#include "../engine/engine_setup.h"

#include "code.h"
#include "kb_record_reader.h"
#include "kelmem.h"
#include "symbol.h"
#include "threads.h"
#include "value.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_engine_once();
    static Symbol *subject = define_symbol("subject", KIND_VALUE, TYPE_INT, 0, nullptr);
    if (!decode_thread(subject, data, size)) return 0;
    for (int part = 0; part < 3; ++part) {
        std::vector<RecordStatement> statements;
        if (thread_statements(static_cast<RecordPart>(part), subject, *thread_record(subject),
                              statements))
            apply_record_statements(static_cast<RecordPart>(part), subject, statements);
        reset_record_part(static_cast<RecordPart>(part), subject);
    }
    std::size_t words = 0;
    CodeWord *code = thread_to_code(subject, &words);
    free_thread(subject);
    if (code) validate_code(code, words);
    kel_free(code);
    return 0;
}
