// Dumps a knowledge base through the file layers themselves, so a damaged file reports the
// same error numbers the engine would see.
#include "dbdump.h"

#include "btio.h"
#include "db.h"
#include "kelmem.h"
#include "unib_record.h"
#include "vlio.h"

#include <cinttypes>

namespace {

void dump_index_header(std::FILE *out, BtFile *bt) {
    const BtHeader &h = bt->header;
    unsigned free_nodes = 0;
    // Each free node starts with the number of the next one, and 0 ends the list. The count is
    // capped at next_node, so a list that loops in a damaged file still ends; a failed read ends
    // it too, with the nodes counted so far.
    for (std::uint16_t n = h.free_list; n != 0 && free_nodes < h.next_node; ++free_nodes) {
        unsigned char link[2];
        if (!db_read_at(bt->descriptor, link, 2, std::uint64_t{n} * bt_block_size)) break;
        n = db_get_u16(link);
    }
    std::fprintf(out, "index: root %u, height %u, next node %u, free list %u (%u free nodes)\n",
                 h.root, h.height, h.next_node, h.free_list, free_nodes);
}

void dump_store_header(std::FILE *out, VlFile *vl) {
    const VlHeader &h = vl->header;
    std::fprintf(out,
                 "store: unit %u, %" PRIu32 " non-empty records, next record %" PRIu32
                 ", end %" PRIu32 " (%" PRIu64 " segments)\n",
                 h.unit, h.record_count, h.next_record, h.end,
                 (h.end - vl_header_bytes) / vl_segment_size(vl));
}

bool dump_keys(std::FILE *out, KnowledgeBase *kb) {
    std::fprintf(out, "keys:\n");
    unsigned char bytes[bt_key_size];
    // Each key is visited once; the bound only guards against a damaged tree.
    for (long visited = 0; visited < 65534L * bt_max_keys; ++visited) {
        if (bt_next(kb->index) != 1) return false;
        // Anything but a whole key ends the walk: with db_error 0 it is the end of the index,
        // otherwise a failure that stops the dump.
        if (bt_this(kb->index, bytes) != bt_key_size) return db_error == 0;
        KbKey key = kb_key_from_bytes(bytes);
        // Passing no buffer asks for the length alone. A length of 0 can be an empty record or a
        // failure, so db_error has to tell them apart; an unreadable record gets its own line and
        // the walk goes on.
        long length = vl_read(kb->store, key.record, nullptr, 0);
        if (length == 0 && db_error != 0) {
            std::fprintf(out, "  record %" PRIu32 ": error %d\n", key.record, db_error);
            continue;
        }
        char *text = kb_stored_key(kb, key.record);
        std::fprintf(out, "  %-40s record %" PRIu32 ", sequence %u, %ld bytes%s\n",
                     text ? text : "?", key.record, key.sequence, length,
                     text || length == 0 ? "" : " (no key trailer)");
        kel_free(text);
    }
    return true;
}

bool dump_free_space(std::FILE *out, VlFile *vl) {
    std::uint64_t size = vl_segment_size(vl);
    std::uint64_t total = 0;
    for (std::uint64_t at = vl_header_bytes; at < vl->header.end; at += size) {
        // vl_page_words_of takes no argument and gives the page loaded last, so the pointer is
        // fetched again after each load.
        if (!vl_load_page(vl, at)) return false;
        const std::uint16_t *words = vl_page_words_of();
        unsigned used = 0;
        for (int w = 1; w < vl_page_words; ++w)
            used += __builtin_popcount(words[w]);
        // Word 0 is left out of the count, and its 16 units are taken off here to match. With 3
        // bits set in the other words, vl_segment_units - 19 units are free.
        unsigned free_units = vl_segment_units - 16 - used;
        total += free_units;
        std::fprintf(out, "  segment at %" PRIu64 ": %u free units\n", at, free_units);
    }
    std::fprintf(out, "free space: %" PRIu64 " units, %" PRIu64 " bytes\n", total,
                 total * vl->header.unit);
    return true;
}

} // namespace

// Opens the files directly instead of through kb_open, so it takes no table entry and calls no
// journal recovery: the dump shows the files as they stand.
int db_dump(std::FILE *out, const char *name) {
    db_init();
    KnowledgeBase kb{};
    kb.store = vl_open(name);
    kb.index = kb.store ? bt_open(name, kb_entry_compare) : nullptr;
    bool ok = kb.index && vl_lock(kb.store) > 0;
    if (ok && bt_lock(kb.index) != 1) {
        kb_keep_error([&] { vl_unlock(kb.store); });
        ok = false;
    }
    if (ok) {
        std::fprintf(out, "knowledge base %s\n", name);
        dump_index_header(out, kb.index);
        dump_store_header(out, kb.store);
        ok = dump_keys(out, &kb) && dump_free_space(out, kb.store);
        kb_keep_error([&] {
            bt_unlock(kb.index);
            vl_unlock(kb.store);
        });
    }
    // Taken before the files are closed, because closing could leave another number in db_error.
    int error = ok ? 0 : db_error;
    if (kb.index) bt_close(kb.index);
    if (kb.store) vl_close(kb.store);
    return error;
}
