/*
 * Each input becomes the file the message reader opens, and texts are then looked up by small,
 * negative and very large numbers.
 */
#include "engine_setup.h"
#include "resource.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // The process id keeps fuzzers running in parallel from overwriting each other's file.
    static const std::string path = "/tmp/fuzz_message_file." + std::to_string(::getpid());
    // The comma operator sets the variable before the engine starts.
    static bool once = (setenv("ZARN_RES.", path.c_str(), 1), start_engine_once());
    (void)once;
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    if (message_file_open() == 0) {
        for (int n : {0, 1, 2, 9, 125, -1, 0x7FFFFFFF}) message_text("err", n);
        message_text("src", 1);
        message_text("jap", 2);
    }
    message_file_close();
    return 0;
}
