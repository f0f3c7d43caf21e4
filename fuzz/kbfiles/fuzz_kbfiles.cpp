// Damages a sound knowledge base and uses it. The first input byte picks one of the template
// bases (mixed records with deletions, an empty base, a taller index with long records and
// names of high bytes); the rest is a list of edits of its three files:
//   u8 op, u32 offset, u8 n, n bytes
// op % 4 chooses .bt, .dta or .ink (bytes written at offset modulo the file's size + 64), or 3
// cuts file (op / 4) % 3 at that offset. Whatever the damage, the access layer must end each
// operation with a result and, on failure, an error number: no crash, no endless walk. The
// dump of the debugging tool walks the damaged files first.
#include "db.h"
#include "dbdump.h"
#include "kelmem.h"
#include "unib.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char *const extensions[3] = {".bt", ".dta", ".ink"};
constexpr int template_count = 3;
fs::path template_dir, work_dir;

fs::path template_base(int t) {
    return template_dir / ("kb" + std::to_string(t));
}

std::string key_text(int i) {
    switch (i % 4) {
    case 0:
        return "frame/" + std::to_string(i);
    case 1:
        return "frame/shared-twenty-" + std::to_string(i);
    case 2:
        return "slot/a b " + std::to_string(i);
    default:
        return "rule/" + std::string(static_cast<std::size_t>(i % 30), 'r');
    }
}

void build_templates() {
    char pattern[] = "/tmp/fuzz_kbfiles_XXXXXX";
    template_dir = mkdtemp(pattern);
    work_dir = template_dir / "work";
    fs::create_directory(work_dir);
    for (int t = 0; t < template_count; ++t) {
        KnowledgeBase *kb = kb_open(template_base(t).c_str());
        if (!kb) std::abort();
        int records = t == 0 ? 120 : t == 1 ? 0 : 260;
        for (int i = 0; i < records; ++i) {
            std::size_t length = t == 2 ? static_cast<std::size_t>((i * 997) % 3000)
                                        : static_cast<std::size_t>((i * 37) % 700);
            std::string data(length, static_cast<char>('a' + i % 26));
            std::string key = t == 2 && i % 5 == 0 ? "\xE9t\xE9/" + std::to_string(i) : key_text(i);
            kb_write_record(kb, key.c_str(), 0, data.data(), data.size());
        }
        for (int i = 0; i < records; i += 7)
            kb_delete_record(kb, key_text(i).c_str());
        kb_close_all();
    }
}

void apply_edits(int t, const std::uint8_t *data, std::size_t size) {
    std::vector<std::uint8_t> files[3];
    for (int f = 0; f < 3; ++f) {
        auto path = template_base(t).string() + extensions[f];
        files[f].resize(fs::file_size(path));
        std::FILE *in = std::fopen(path.c_str(), "rb");
        if (std::fread(files[f].data(), 1, files[f].size(), in) != files[f].size()) std::abort();
        std::fclose(in);
    }
    std::size_t at = 0;
    while (at + 6 <= size) {
        std::uint8_t op = data[at];
        std::uint32_t offset = data[at + 1] | data[at + 2] << 8 | data[at + 3] << 16 |
                               static_cast<std::uint32_t>(data[at + 4]) << 24;
        std::size_t n = data[at + 5];
        at += 6;
        if (op % 4 == 3) {
            auto &file = files[(op / 4) % 3];
            file.resize(std::min<std::size_t>(file.size(), offset % (file.size() + 1)));
            continue;
        }
        auto &file = files[op % 4];
        std::size_t where = offset % (file.size() + 64);
        n = std::min(n, size - at);
        if (file.size() < where + n) file.resize(where + n);
        std::copy(data + at, data + at + n, file.begin() + static_cast<long>(where));
        at += n;
    }
    for (int f = 0; f < 3; ++f) {
        auto path = work_dir / ("kb" + std::string(extensions[f]));
        std::FILE *out = std::fopen(path.c_str(), "wb");
        std::fwrite(files[f].data(), 1, files[f].size(), out);
        std::fclose(out);
    }
}

void require_error_on_failure(bool failed) {
    if (failed && db_error == 0) __builtin_trap();
}

void walk(KnowledgeBase *kb, const char *prefix, int forward) {
    int steps = 0;
    for (char *k = kb_first_key(kb, prefix); k && steps < 400; k = kb_next_key(kb, forward)) {
        std::size_t n;
        void *record = kb_read_record(kb, k, &n);
        kel_free(record);
        kel_free(k);
        ++steps;
    }
}

void exercise(KnowledgeBase *kb) {
    walk(kb, "frame", 1);
    walk(kb, "", 0);
    for (int i = 0; i < 12; ++i) {
        std::string key = key_text(i * 5);
        std::string data(static_cast<std::size_t>(i * 211), 'w');
        int result = kb_write_record(kb, key.c_str(), 0, data.data(), data.size());
        if (result != db_error) __builtin_trap();
        if (i % 3 == 0) kb_delete_record(kb, key_text(i * 5 + 1).c_str());
        void *record = kb_read_record(kb, key.c_str());
        kel_free(record);
    }
    walk(kb, "slot", 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    build_templates();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    apply_edits(data[0] % template_count, data + 1, size - 1);
    // The dump walks the damaged files on its own paths before the access layer opens them.
    static std::FILE *sink = std::fopen("/dev/null", "w");
    db_dump(sink, (work_dir / "kb").c_str());
    KnowledgeBase *kb = kb_open((work_dir / "kb").c_str());
    require_error_on_failure(kb == nullptr);
    if (kb) exercise(kb);
    kb_close_all();
    return 0;
}
