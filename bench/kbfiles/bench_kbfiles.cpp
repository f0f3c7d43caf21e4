// Knowledge-base files against SQLite (one table: key TEXT PRIMARY KEY, data BLOB, each phase
// in one transaction) and LMDB (one transaction per phase) on the same work: bulk write of
// records of 200 to 4,000 bytes under keys "frame/GTX%06d", random reads, rewrites that grow
// every record, and a walk of the prefix "frame/". Each phase runs once per store; the ratios
// (time of the knowledge base over the peer's) and the file sizes after the churn are printed
// at the end. KBFILES_BENCH_RECORDS sets the number of records (100,000 by default). Writes and
// the walk run under one knowledge-base lock, as the peers' run in one transaction.
#include "interleaved.h"
#include "kelmem.h"
#include "ratio_reporter.h"
#include "unib.h"

#include <benchmark/benchmark.h>
#include <lmdb.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Drives three key-value stores through the same phases and reports how long they take and how
// large their files grow. make_work fixes the keys, sizes and read order, with one index standing
// for the same record in keys, sizes and grown, and the Store subclasses carry out the work
// through one interface. add_phase registers one benchmark per store for a phase; its body reaches
// the work through the global run, which main must set first. Failed reads and writes abort the
// process, so incomplete work gets no time. main prints the file sizes while the stores are open,
// then closes them and deletes the folder.
struct Work {
    std::vector<std::string> keys;
    std::vector<std::size_t> sizes, grown;
    std::vector<std::size_t> read_order;
    std::string bytes; // data of any record is a prefix of this
};

// The fixed seed makes the workload repeat from run to run. A grown record is 300 to 1,799 bytes
// longer than its first size, so the largest is 4,000 + 1,799 = 5,799 bytes and fits the 6,000
// bytes of shared data.
Work make_work(std::size_t n) {
    Work w;
    std::mt19937 rng(2026);
    char key[32];
    for (std::size_t i = 0; i < n; ++i) {
        // Zero padding keeps byte order equal to numeric order up to 999999, so up to a million
        // keys are written in ascending order.
        std::snprintf(key, sizeof key, "frame/GTX%06zu", i);
        w.keys.push_back(key);
        w.sizes.push_back(200 + rng() % 3801);
        w.grown.push_back(w.sizes.back() + 300 + rng() % 1500);
        w.read_order.push_back(i);
    }
    // Still a permutation of the indices, so a random read phase fetches each record exactly once.
    std::shuffle(w.read_order.begin(), w.read_order.end(), rng);
    w.bytes.resize(6000);
    for (auto &c : w.bytes)
        c = static_cast<char>('A' + rng() % 26);
    return w;
}

// Lets one phase body serve all the stores. write_all does both the first load and the rewrite, so
// an implementation must replace keys that already exist.
class Store {
public:
    virtual ~Store() = default;
    virtual const char *name() const = 0;
    virtual void write_all(const Work &w, const std::vector<std::size_t> &sizes) = 0;
    virtual std::size_t read_random(const Work &w) = 0; // bytes read
    virtual std::size_t walk(const char *prefix) = 0;   // keys seen
    virtual std::vector<fs::path> files() const = 0;
    bool filled = false; // every key written once
};

class KbStore : public Store {
    // Declared before kb because members are initialised in declaration order and kb is opened
    // from this path.
    fs::path base;
    KnowledgeBase *kb;

public:
    explicit KbStore(const fs::path &dir) : base(dir / "kb"), kb(kb_open(base.c_str())) {
        if (!kb) std::abort();
    }
    ~KbStore() override { kb_close_all(); }
    const char *name() const override { return "kbfiles"; }
    void write_all(const Work &w, const std::vector<std::size_t> &sizes) override {
        // Like the peers' one transaction a phase, the writes run under one lock, so the
        // headers are written once at its end; KBFILES_BENCH_HEADER_PER_RECORD=1 lets every
        // write take the lock itself and write the headers it changed.
        bool one_lock = !std::getenv("KBFILES_BENCH_HEADER_PER_RECORD");
        // one_lock is false whenever the variable is set, whatever its value, 0 included.
        if (one_lock && !kb_lock(kb)) std::abort();
        for (std::size_t i = 0; i < w.keys.size(); ++i)
            if (kb_write_record(kb, w.keys[i].c_str(), 0, w.bytes.data(), sizes[i]) != 0)
                std::abort();
        if (one_lock && !kb_unlock(kb)) std::abort();
        // Durable as the peers' commits make it, and open on, as their connections stay.
        if (!kb_flush(kb)) std::abort();
    }
    std::size_t read_random(const Work &w) override {
        std::size_t total = 0;
        for (std::size_t i : w.read_order) {
            std::size_t n = 0;
            // The record comes back in a buffer that the caller must release with kel_free; n
            // receives its length.
            void *record = kb_read_record(kb, w.keys[i].c_str(), &n);
            if (!record) std::abort();
            total += n;
            kel_free(record);
        }
        return total;
    }
    std::size_t walk(const char *prefix) override {
        // The walk runs under one lock, as the peers' walks run in one transaction.
        std::size_t count = 0;
        if (!kb_lock(kb)) std::abort();
        // The next key is asked for through kb, not through the returned string, so k can be freed
        // first.
        for (char *k = kb_first_key(kb, prefix); k; k = kb_next_key(kb, 1)) {
            ++count;
            kel_free(k);
        }
        kb_unlock(kb);
        return count;
    }
    std::vector<fs::path> files() const override {
        return {base.string() + ".bt", base.string() + ".dta", base.string() + ".ink"};
    }
};

class SqliteStore : public Store {
    fs::path file;
    sqlite3 *db = nullptr;

    void exec(const char *sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
    }
    // The caller must finalize the statement: sqlite3_close refuses to close a connection that
    // still has unfinalized ones.
    sqlite3_stmt *prepare(const char *sql) {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) std::abort();
        return s;
    }

public:
    explicit SqliteStore(const fs::path &dir) : file(dir / "peer.sqlite") {
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) std::abort();
        exec("CREATE TABLE records (key TEXT PRIMARY KEY, data BLOB)");
    }
    ~SqliteStore() override { sqlite3_close(db); }
    const char *name() const override { return "sqlite"; }
    void write_all(const Work &w, const std::vector<std::size_t> &sizes) override {
        exec("BEGIN");
        // Compiled once and reused for all rows. OR REPLACE lets the rewrite use it for keys
        // already present.
        sqlite3_stmt *s = prepare("INSERT OR REPLACE INTO records (key, data) VALUES (?, ?)");
        for (std::size_t i = 0; i < w.keys.size(); ++i) {
            // SQLITE_STATIC makes SQLite keep the pointer without copying, so the key and w.bytes
            // must stay valid until they are bound again or the statement is finalized. Both
            // belong to the Work, which outlives this call.
            sqlite3_bind_text(s, 1, w.keys[i].c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_blob(s, 2, w.bytes.data(), static_cast<int>(sizes[i]), SQLITE_STATIC);
            if (sqlite3_step(s) != SQLITE_DONE) std::abort();
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        exec("COMMIT");
    }
    std::size_t read_random(const Work &w) override {
        sqlite3_stmt *s = prepare("SELECT data FROM records WHERE key = ?");
        std::size_t total = 0;
        for (std::size_t i : w.read_order) {
            sqlite3_bind_text(s, 1, w.keys[i].c_str(), -1, SQLITE_STATIC);
            if (sqlite3_step(s) != SQLITE_ROW) std::abort();
            total += static_cast<std::size_t>(sqlite3_column_bytes(s, 0));
            // Asks for the data itself, not just its length; the pointer is valid only until the
            // reset.
            benchmark::DoNotOptimize(sqlite3_column_blob(s, 0));
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        return total;
    }
    std::size_t walk(const char *prefix) override {
        // The range ends at the prefix followed by char(255), whose UTF-8 form sorts above ASCII,
        // so "frame/GTX000000" lies inside it. || binds tighter than <, and ?1 is bound once for
        // both uses.
        sqlite3_stmt *s = prepare("SELECT key FROM records WHERE key >= ?1 AND key < ?1 || "
                                  "char(255) ORDER BY key");
        sqlite3_bind_text(s, 1, prefix, -1, SQLITE_STATIC);
        std::size_t count = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(s, 0));
            ++count;
        }
        sqlite3_finalize(s);
        return count;
    }
    std::vector<fs::path> files() const override { return {file}; }
};

class LmdbStore : public Store {
    fs::path dir;
    MDB_env *env = nullptr;
    MDB_dbi dbi = 0;

    static void check(int rc) {
        if (rc != MDB_SUCCESS) std::abort();
    }

public:
    explicit LmdbStore(const fs::path &parent) : dir(parent / "lmdb") {
        // With flags of 0, mdb_env_open needs an existing directory, in which it creates data.mdb.
        fs::create_directory(dir);
        check(mdb_env_create(&env));
        // 8 GiB is the most the database can grow to; a write that needs more fails and aborts.
        check(mdb_env_set_mapsize(env, std::size_t{8} << 30));
        check(mdb_env_open(env, dir.c_str(), 0, 0644));
        MDB_txn *txn;
        check(mdb_txn_begin(env, nullptr, 0, &txn));
        // A null name opens the unnamed main database. The commit below makes the handle usable in
        // later transactions.
        check(mdb_dbi_open(txn, nullptr, 0, &dbi));
        check(mdb_txn_commit(txn));
    }
    ~LmdbStore() override { mdb_env_close(env); }
    const char *name() const override { return "lmdb"; }
    void write_all(const Work &w, const std::vector<std::size_t> &sizes) override {
        MDB_txn *txn;
        check(mdb_txn_begin(env, nullptr, 0, &txn));
        for (std::size_t i = 0; i < w.keys.size(); ++i) {
            // MDB_val takes non-const pointers, hence the casts; mdb_put with flags of 0 does not
            // write through them, and it replaces a value already stored under the key. Keys are
            // stored without a terminator.
            MDB_val k{w.keys[i].size(), const_cast<char *>(w.keys[i].data())};
            MDB_val v{sizes[i], const_cast<char *>(w.bytes.data())};
            check(mdb_put(txn, dbi, &k, &v, 0));
        }
        check(mdb_txn_commit(txn));
    }
    std::size_t read_random(const Work &w) override {
        MDB_txn *txn;
        check(mdb_txn_begin(env, nullptr, MDB_RDONLY, &txn));
        std::size_t total = 0;
        for (std::size_t i : w.read_order) {
            MDB_val k{w.keys[i].size(), const_cast<char *>(w.keys[i].data())}, v;
            // v points into the memory map, so there is nothing to free, and it is valid only
            // until the transaction ends.
            check(mdb_get(txn, dbi, &k, &v));
            total += v.mv_size;
        }
        mdb_txn_abort(txn);
        return total;
    }
    std::size_t walk(const char *prefix) override {
        MDB_txn *txn;
        MDB_cursor *cursor;
        check(mdb_txn_begin(env, nullptr, MDB_RDONLY, &txn));
        check(mdb_cursor_open(txn, dbi, &cursor));
        std::size_t n = std::strlen(prefix), count = 0;
        MDB_val k{n, const_cast<char *>(prefix)}, v;
        // MDB_SET_RANGE lands on the first key not below the prefix and overwrites k with it. Keys
        // are sorted, so the first one without the prefix ends the walk. The length test precedes
        // memcmp so that a shorter key is not read past its end.
        for (int rc = mdb_cursor_get(cursor, &k, &v, MDB_SET_RANGE);
             rc == MDB_SUCCESS && k.mv_size >= n && std::memcmp(k.mv_data, prefix, n) == 0;
             rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT))
            ++count;
        // A cursor of a read-only transaction has to be closed explicitly; ending the transaction
        // does not free it.
        mdb_cursor_close(cursor);
        mdb_txn_abort(txn);
        return count;
    }
    std::vector<fs::path> files() const override { return {dir / "data.mdb"}; }
};

struct Run {
    Work work;
    fs::path dir;
    std::vector<std::unique_ptr<Store>> stores;
};

// Points at a local of main, so the benchmark bodies that read it must run before main returns.
Run *run = nullptr;

// The phases run in a random order, so a phase that reads has the records written first,
// outside its time, when no phase has written them yet.
void add_phase(const char *phase, void (*body)(Store &, const Work &), bool reads) {
    for (std::size_t s = 0; s < run->stores.size(); ++s) {
        Store *store = run->stores[s].get();
        std::string name = std::string(phase) + "/" + store->name();
        // Captures by value because the benchmark runs after add_phase has returned, when its
        // locals and parameters are gone.
        benchmark::RegisterBenchmark(name.c_str(),
                                     [=](benchmark::State &state) {
                                         if (reads && !store->filled)
                                             store->write_all(run->work, run->work.sizes);
                                         store->filled = true;
                                         for (auto _ : state) {
                                             auto start = std::chrono::steady_clock::now();
                                             body(*store, run->work);
                                             std::chrono::duration<double> took =
                                                 std::chrono::steady_clock::now() - start;
                                             // UseManualTime below makes this the reported time.
                                             state.SetIterationTime(took.count());
                                         }
                                         state.counters["records"] =
                                             static_cast<double>(run->work.keys.size());
                                     })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

std::uintmax_t allocated_bytes(const fs::path &p) {
    struct stat st;
    // st_blocks counts 512-byte units whatever the file system's block size, so 8 blocks are 4,096
    // bytes. A file that cannot be examined counts as 0.
    return stat(p.c_str(), &st) == 0 ? static_cast<std::uintmax_t>(st.st_blocks) * 512 : 0;
}

void print_summary() {
    std::printf("file sizes after the churn (apparent / allocated)\n");
    for (const auto &store : run->stores) {
        std::uintmax_t apparent = 0, allocated = 0;
        for (const auto &f : store->files()) {
            apparent += fs::file_size(f);
            allocated += allocated_bytes(f);
        }
        std::printf("  %-8s %10.1f MB / %10.1f MB\n", store->name(), apparent / 1e6,
                    allocated / 1e6);
    }
}

} // namespace

int main(int argc, char **argv) {
    const char *records = std::getenv("KBFILES_BENCH_RECORDS");
    Run r;
    run = &r;
    r.work = make_work(records ? std::strtoul(records, nullptr, 10) : 100000);
    // mkdtemp replaces the XXXXXX in place, so this has to be a writable array and not a pointer
    // to a literal.
    char pattern[] = "/tmp/bench_kbfiles_XXXXXX";
    r.dir = mkdtemp(pattern);
    r.stores.push_back(std::make_unique<KbStore>(r.dir));
    r.stores.push_back(std::make_unique<SqliteStore>(r.dir));
    r.stores.push_back(std::make_unique<LmdbStore>(r.dir));

    add_phase(
        "bulk_write", [](Store &s, const Work &w) { s.write_all(w, w.sizes); }, false);
    add_phase(
        "random_read", [](Store &s, const Work &w) { benchmark::DoNotOptimize(s.read_random(w)); },
        true);
    add_phase(
        "rewrite_growth", [](Store &s, const Work &w) { s.write_all(w, w.grown); }, false);
    add_phase(
        "prefix_walk",
        [](Store &s, const Work &w) {
            // All keys start with frame/, so the walk must see as many keys as there are records.
            if (s.walk("frame/") != w.keys.size()) std::abort();
        },
        true);

    // Four phases by two peers give eight ratios. The names follow the phase/store pattern of
    // add_phase, such as bulk_write/kbfiles over bulk_write/lmdb, so a renamed phase or store has
    // to change here too.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const char *phase : {"bulk_write", "random_read", "rewrite_growth", "prefix_walk"})
        for (const char *peer : {"/sqlite", "/lmdb"})
            pairs.emplace_back(phase + std::string("/kbfiles"), phase + std::string(peer));
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print_summary();
    benchmark::Shutdown();
    r.stores.clear();
    fs::remove_all(r.dir);
    return 0;
}
