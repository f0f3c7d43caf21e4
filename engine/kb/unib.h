// Knowledge-base access: keyed records over the index file NAME.bt and the record store
// NAME.dta/NAME.ink. Up to four knowledge bases are open at once.
//
// An index key holds a record number, a sequence number and at most 20 characters of the
// key text with its blanks left out, so several texts can share one index name. Every record
// therefore ends with its full key: data (D bytes), the key text and a zero byte, padding to a
// multiple of 4, then u32 key length and u32 D. A record is taken for a text only when that
// stored key equals the text; the run of index keys with the same name is walked to find it.
//
// Each operation takes the lock and releases it before it returns; the files are whole after
// every completed operation, and a writing operation cut short (the process killed) is rolled
// back from the journal when the knowledge base is opened next. Failures leave their reason in
// db_error.
#pragma once

#include "btfile.h"
#include "db_journal.h"
#include "vlfile.h"

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

constexpr int kb_table_size = 4;
constexpr int kb_name_size = 20;
constexpr int kb_prefix_size = 100;

struct KbKey {
    std::uint32_t record;
    std::uint16_t sequence;
    char name[kb_name_size]; // blanks left out, zero padded, no terminator at 20
};

struct KnowledgeBase {
    VlFile *store; // null: the entry is free
    BtFile *index;
    std::uint32_t lock_depth;
    std::uint32_t position_saved;
    KbKey saved_key;
    KbKey current_key;
    KbKey last_key; // last returned by a walk; record 0 when none
    char prefix[kb_prefix_size];
    KbKey prefix_key; // the walk's prefix as an index key, made when the walk starts
    std::size_t prefix_length, prefix_name_length; // of prefix and of prefix_key's name
    std::uint16_t prefetched_leaf; // index leaf whose records' keys the walk asked for last
    // One entry per file: opening an open knowledge base again shares its entry.
    std::uint32_t open_count;
    dev_t device;
    ino_t inode;
    DbJournal *journal; // NAME.jnl, kept while an operation writes
};

extern KnowledgeBase *current_kb;

KnowledgeBase *kb_open(const char *name);
// Gives up one open of the entry; the files are closed with the last.
void kb_close(KnowledgeBase *kb);
void kb_close_all();
// Hands the three files to the disk, as closing does, and keeps the knowledge base open with
// what it holds in memory; 1, or 0 with DB_NO_KB.
int kb_flush(KnowledgeBase *kb);

// The record (data first) on the engine heap, or null; *data_length gets D when given.
void *kb_read_record(KnowledgeBase *kb, const char *key, std::size_t *data_length = nullptr);
// 0 or an error number (also left in db_error).
int kb_write_record(KnowledgeBase *kb, const char *key, int sequence, const void *data,
                    std::size_t length);
int kb_delete_record(KnowledgeBase *kb, const char *key);

// Walks by prefix: heap copies of full key texts, null at the end of the walk.
char *kb_first_key(KnowledgeBase *kb, const char *prefix);
char *kb_next_key(KnowledgeBase *kb, int forward);

void kb_make_key(KbKey *out, const char *text, int sequence, std::uint32_t record);
// Whether kb_make_key would give text the index name `name`, without making the key.
bool kb_text_has_name(const char *text, const char *name);
int kb_key_compare(const KbKey *a, const KbKey *b);
// The 26 bytes of a key as the index file stores it, and back.
void kb_key_to_bytes(const KbKey &key, unsigned char *bytes);
KbKey kb_key_from_bytes(const unsigned char *bytes);
// The comparison given to the index file.
int kb_entry_compare(const void *entry, const void *key, int entry_size, int key_size);

int kb_lock(KnowledgeBase *kb);
int kb_unlock(KnowledgeBase *kb);
int kb_release(KnowledgeBase *kb);
