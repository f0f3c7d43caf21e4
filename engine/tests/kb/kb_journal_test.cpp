// The rollback journal: a process killed before any write call of a long mixed sequence of
// operations (node splits, merges and borrows, records rewritten in place and moved) leaves a
// knowledge base that opens with every completed operation and nothing of the one cut short.
#include "db.h"
#include "kelmem.h"
#include "unib.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Op {
    std::string key, data; // empty data: delete
};

using Model = std::map<std::string, std::string>;

std::string key_of(int i) {
    return "frame/key-" + std::to_string(i);
}

// Deletions that empty whole nodes, inserts that split them, rewrites of the same length (in
// place) and longer ones (moved).
std::vector<Op> mixed_operations() {
    std::vector<Op> ops;
    for (int i = 0; i < 12; ++i) {
        ops.push_back({key_of(i * 3), ""});
        ops.push_back({key_of(500 + i), std::string(40 + i * 9, 'n')});
        ops.push_back({key_of(i * 3 + 1), std::string(30, 'a' + i % 26)});
        if (i % 3 == 0) ops.push_back({key_of(i * 3 + 2), std::string(900, 'L')});
    }
    return ops;
}

void apply(Model &model, const Op &op) {
    if (op.data.empty())
        model.erase(op.key);
    else
        model[op.key] = op.data;
}

int write_calls = 0, kill_at = 0;

void count_and_kill() {
    if (++write_calls == kill_at) raise(SIGKILL);
}

bool perform(KnowledgeBase *kb, const Op &op) {
    if (op.data.empty()) return kb_delete_record(kb, op.key.c_str()) == 1;
    return kb_write_record(kb, op.key.c_str(), 0, op.data.data(), op.data.size()) == 0;
}

class KbJournal : public ::testing::Test {
protected:
    fs::path dir, seed;
    std::string base;
    Model initial;

    void SetUp() override {
        // Memory-backed when there is such a folder: every operation flushes its files.
        std::string root = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = root + "/kbjournal_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        seed = dir / "seed";
        fs::create_directory(seed);
        base = (dir / "kb").string();
        KnowledgeBase *kb = kb_open((seed / "kb").c_str());
        ASSERT_NE(kb, nullptr);
        for (int i = 0; i < 120; ++i) {
            std::string data(20 + i % 17 * 5, static_cast<char>('A' + i % 26));
            ASSERT_EQ(kb_write_record(kb, key_of(i).c_str(), 0, data.data(), data.size()), 0);
            initial[key_of(i)] = data;
        }
        kb_close(kb);
    }
    void TearDown() override {
        kb_close_all();
        fs::remove_all(dir);
    }
    void restore_seed() {
        for (const char *ext : {".bt", ".dta", ".ink"})
            fs::copy_file(seed / (std::string("kb") + ext), base + ext,
                          fs::copy_options::overwrite_existing);
        fs::remove(base + ".jnl");
    }
    // Runs the operations in a child killed before its write call number `at`; the number of
    // operations it completed, or -1 when it was not killed.
    int run_child(const std::vector<Op> &ops, int at) {
        int done[2];
        if (pipe(done) != 0) return -1;
        pid_t child = fork();
        if (child == 0) {
            close(done[0]);
            write_calls = 0;
            kill_at = at;
            db_set_write_hook(count_and_kill);
            KnowledgeBase *kb = kb_open(base.c_str());
            for (std::size_t i = 0; kb && i < ops.size(); ++i) {
                if (!perform(kb, ops[i])) _exit(2);
                char mark = 1;
                if (::write(done[1], &mark, 1) != 1) _exit(3);
            }
            _exit(4); // the kill comes before the sequence ends
        }
        close(done[1]);
        int completed = 0;
        char mark;
        while (::read(done[0], &mark, 1) == 1)
            ++completed;
        close(done[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) return -1;
        return completed;
    }
    // Every record of the model reads back and a walk gives exactly its keys.
    void expect_base_holds(const Model &model, int at) {
        KnowledgeBase *kb = kb_open(base.c_str());
        ASSERT_NE(kb, nullptr) << "kill before write " << at << ": " << db_error;
        EXPECT_FALSE(fs::exists(base + ".jnl"));
        for (const auto &[key, data] : model) {
            std::size_t n = 0;
            void *record = kb_read_record(kb, key.c_str(), &n);
            ASSERT_NE(record, nullptr) << "kill before write " << at << ": " << key;
            EXPECT_EQ(std::string(static_cast<char *>(record), n), data) << at << " " << key;
            kel_free(record);
        }
        std::size_t walked = 0;
        for (char *k = kb_first_key(kb, ""); k; k = kb_next_key(kb, 1)) {
            EXPECT_EQ(model.count(k), 1u) << "kill before write " << at << ": " << k;
            kel_free(k);
            ++walked;
        }
        EXPECT_EQ(walked, model.size()) << "kill before write " << at;
        kb_close(kb);
    }
};

} // namespace

TEST_F(KbJournal, AKillBeforeAnyWriteKeepsEveryCompletedOperation) {
    const std::vector<Op> ops = mixed_operations();
    // A run without a kill counts the write calls the sequence makes.
    restore_seed();
    write_calls = 0;
    kill_at = 0;
    db_set_write_hook(count_and_kill);
    KnowledgeBase *kb = kb_open(base.c_str());
    ASSERT_NE(kb, nullptr);
    for (const Op &op : ops)
        ASSERT_TRUE(perform(kb, op)) << op.key;
    kb_close(kb);
    db_set_write_hook(nullptr);
    const int writes = write_calls;
    Model full = initial;
    for (const Op &op : ops)
        apply(full, op);
    expect_base_holds(full, 0);
    ASSERT_GT(writes, static_cast<int>(ops.size()));
    for (int at = 1; at <= writes; ++at) {
        restore_seed();
        int completed = run_child(ops, at);
        ASSERT_GE(completed, 0) << "the child was not killed before write " << at;
        Model model = initial;
        for (int i = 0; i < completed; ++i)
            apply(model, ops[static_cast<std::size_t>(i)]);
        expect_base_holds(model, at);
        if (HasFailure()) break;
    }
}
