// Loading a knowledge base on demand, and inherited slot lookup.
//
// A generated knowledge base holds 5,000 frames of 20 slots each and 500 procedures. One run
// opens it and reads the first slot of every frame and loads every procedure, once from
// text records only and once with thread records beside them. The peer does the same work
// with std::map frames and Lua: it reads one file of all frames and of the same procedures
// written in Lua, looks the slot up and compiles every procedure.
// Then 10^6 lookups of a slot four superclasses up a five-frame chain, against the same
// walk over std::map frames.
#include "interleaved.h"
#include "quiet_engine.h"
#include "ratio_reporter.h"

#include "contree.h"
#include "convert.h"
#include "init.h"
#include "kbcode.h"
#include "kelmem.h"
#include "runscript.h"
#include "slot_lookup.h"
#include "symbol.h"
#include "threads.h"
#include "uint.h"
#include "unib.h"
#include "value.h"
#include "wellknown.h"

#include <benchmark/benchmark.h>
#include <lua5.4/lua.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int frame_count = 5000;
constexpr int slots_per_frame = 20;
constexpr int procedure_count = 500;

std::string frame_name(int i) {
    return "bf_frame" + std::to_string(i);
}
std::string procedure_name(int i) {
    return "bf_proc" + std::to_string(i);
}
// The procedure's body, as the engine's script and as the same function in Lua.
std::string procedure_text(int i) {
    return "function " + procedure_name(i) + "\nargument a, b\nlocal t\nbegin\nt = a * " +
           std::to_string(i) + " + b\nif (t gt 10) t = t - 1\nreturn t\nend";
}
std::string lua_procedure_text(int i) {
    return "function " + procedure_name(i) + "(a, b)\nlocal t\nt = a * " + std::to_string(i) +
           " + b\nif t > 10 then t = t - 1 end\nreturn t\nend";
}

std::string slot_name(int j) {
    return "slot" + std::to_string(100 + j).substr(1);
}

struct Fixture {
    std::filesystem::path dir;
    std::string text_kb, thread_kb, map_file;
};

Symbol *value_for(int i, int j) {
    switch (j % 4) {
    case 0:
        return find_or_make_constant(KIND_VALUE, TYPE_CHAR, 0,
                                     ("value " + std::to_string(i * j)).c_str());
    case 1:
        return find_or_make_constant(KIND_VALUE, TYPE_INT, i + j, nullptr);
    case 2:
        return find_or_make_constant(KIND_VALUE, TYPE_FLOAT, (i + j) / 8.0, nullptr);
    default: {
        std::string other = frame_name((i + j) % frame_count);
        Symbol *s = lookup_symbol(other.c_str());
        return s != nil_symbol() ? s
                                 : define_symbol(other.c_str(), KIND_VALUE, TYPE_INT, 0, nullptr);
    }
    }
}

void define_knowledge() {
    for (int i = 0; i < frame_count; ++i) {
        Symbol *f = lookup_symbol(frame_name(i).c_str());
        if (f == nil_symbol())
            f = define_symbol(frame_name(i).c_str(), KIND_VALUE, TYPE_INT, i, nullptr);
        for (int j = 0; j < slots_per_frame; ++j)
            add_slot(f, slot_name(j).c_str(), value_for(i, j), nullptr, nullptr, nullptr);
    }
    for (int i = 0; i < procedure_count; ++i)
        RunScriptText(procedure_text(i).c_str(), 0);
}

// Every generated symbol leaves memory, so that the next run loads it again.
void forget_knowledge() {
    KnowledgeBase *kb = current_kb;
    current_kb = nullptr;
    auto forget = [](const std::string &name) {
        Symbol *s = lookup_symbol(name.c_str());
        if (s == nil_symbol()) return;
        remove_symbol_from_table(s);
        free_symbol(s);
    };
    for (int i = 0; i < frame_count; ++i)
        forget(frame_name(i));
    for (int i = 0; i < procedure_count; ++i)
        forget(procedure_name(i));
    current_kb = kb;
}

void save_knowledge(const std::string &base, bool threads) {
    current_kb = kb_open(base.c_str());
    for (int i = 0; i < frame_count; ++i) {
        Symbol *f = lookup_symbol(frame_name(i).c_str());
        save_symbol(f, nil_symbol());
        if (threads) save_symbol_thread(f);
    }
    for (int i = 0; i < procedure_count; ++i) {
        Symbol *p = lookup_symbol(procedure_name(i).c_str());
        save_symbol(p, nil_symbol());
        if (threads) save_symbol_thread(p);
    }
    kb_close(current_kb);
    current_kb = nullptr;
}

using MapFrame = std::map<std::string, std::vector<std::string>>;
using MapStore = std::map<std::string, MapFrame>;

void write_string(std::ofstream &out, const std::string &s) {
    std::uint32_t n = static_cast<std::uint32_t>(s.size());
    out.write(reinterpret_cast<const char *>(&n), sizeof n);
    out.write(s.data(), n);
}

std::string read_string(std::ifstream &in) {
    std::uint32_t n = 0;
    in.read(reinterpret_cast<char *>(&n), sizeof n);
    std::string s(n, 0);
    in.read(s.data(), n);
    return s;
}

void save_map_file(const std::string &file) {
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < frame_count; ++i) {
        write_string(out, frame_name(i));
        Symbol *f = lookup_symbol(frame_name(i).c_str());
        walk_slot_tree(f->slots, [&](SlotPacket *p) {
            write_string(out, p->name);
            char *t = value_to_string(p->value);
            write_string(out, p->value->name ? p->value->name : t ? t : "");
            kel_free(t);
        });
        write_string(out, "");
    }
    for (int i = 0; i < procedure_count; ++i)
        write_string(out, lua_procedure_text(i));
}

// Reads the frames into the store and compiles every procedure into L.
MapStore load_map_file(const std::string &file, lua_State *L) {
    std::ifstream in(file, std::ios::binary);
    MapStore store;
    for (int i = 0; i < frame_count; ++i) {
        MapFrame &frame = store[read_string(in)];
        for (std::string slot = read_string(in); !slot.empty(); slot = read_string(in))
            frame[slot].push_back(read_string(in));
    }
    for (int i = 0; i < procedure_count; ++i) {
        std::string text = read_string(in);
        if (luaL_loadbuffer(L, text.data(), text.size(), "procedure") != LUA_OK ||
            lua_pcall(L, 0, 0, 0) != LUA_OK)
            std::abort();
    }
    return store;
}

Fixture &fixture() {
    static Fixture f = [] {
        Fixture x;
        char pattern[] = "/tmp/bench_frames_XXXXXX";
        x.dir = mkdtemp(pattern);
        x.text_kb = (x.dir / "text").string();
        x.thread_kb = (x.dir / "thread").string();
        x.map_file = (x.dir / "frames.map").string();
        start_quiet_engine();
        define_knowledge();
        save_knowledge(x.text_kb, false);
        save_knowledge(x.thread_kb, true);
        save_map_file(x.map_file);
        forget_knowledge();
        return x;
    }();
    return f;
}

void open_and_touch_everything(benchmark::State &state, bool threads) {
    const Fixture &f = fixture();
    const std::string &base = threads ? f.thread_kb : f.text_kb;
    for (auto _ : state) {
        state.PauseTiming();
        forget_knowledge();
        state.ResumeTiming();
        current_kb = kb_open(base.c_str());
        for (int i = 0; i < frame_count; ++i)
            benchmark::DoNotOptimize(KelGetAttr(lookup_symbol(frame_name(i).c_str()), "slot00"));
        for (int i = 0; i < procedure_count; ++i)
            benchmark::DoNotOptimize(
                ensure_source_loaded(lookup_symbol(procedure_name(i).c_str())));
        kb_close(current_kb);
        current_kb = nullptr;
    }
}

void text_records(benchmark::State &state) {
    open_and_touch_everything(state, false);
}
void thread_records(benchmark::State &state) {
    open_and_touch_everything(state, true);
}

void map_frames(benchmark::State &state) {
    const Fixture &f = fixture();
    for (auto _ : state) {
        lua_State *L = luaL_newstate();
        MapStore store = load_map_file(f.map_file, L);
        for (int i = 0; i < frame_count; ++i)
            benchmark::DoNotOptimize(store[frame_name(i)]["slot00"].front());
        state.PauseTiming();
        lua_close(L);
        state.ResumeTiming();
    }
}

constexpr int chain_lookups = 1000000;

void kel_get_attr_chain(benchmark::State &state) {
    fixture();
    Symbol *chain[5];
    for (int i = 0; i < 5; ++i)
        chain[i] = define_symbol(("bf_chain" + std::to_string(i)).c_str(), KIND_VALUE, TYPE_INT, 0,
                                 nullptr);
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 8; ++j)
            add_slot(chain[i], ("own" + std::to_string(j)).c_str(), MUSYM, nullptr, nullptr,
                     nullptr);
        if (i < 4) add_slot(chain[i], "superclass", chain[i + 1], nullptr, nullptr, nullptr);
    }
    add_slot(chain[4], "target", find_or_make_constant(KIND_VALUE, TYPE_CHAR, 0, "found"), nullptr,
             nullptr, nullptr);
    for (auto _ : state)
        for (int n = 0; n < chain_lookups; ++n)
            benchmark::DoNotOptimize(KelGetAttr(chain[0], "target"));
    state.SetItemsProcessed(state.iterations() * chain_lookups);
}

// The same inherited lookup over std::map frames, with its own visited list.
const std::string *map_get_attr(const MapStore &store, const std::string &frame,
                                const std::string &slot,
                                std::vector<const std::string *> &visited) {
    for (const std::string *v : visited)
        if (*v == frame) return nullptr;
    auto f = store.find(frame);
    if (f == store.end()) return nullptr;
    auto s = f->second.find(slot);
    if (s != f->second.end()) return &s->second.front();
    auto super = f->second.find("superclass");
    if (super == f->second.end()) return nullptr;
    visited.push_back(&f->first);
    return map_get_attr(store, super->second.front(), slot, visited);
}

void map_get_attr_chain(benchmark::State &state) {
    MapStore store;
    for (int i = 0; i < 5; ++i) {
        MapFrame &f = store["bf_chain" + std::to_string(i)];
        for (int j = 0; j < 8; ++j)
            f["own" + std::to_string(j)].push_back("unknown");
        if (i < 4) f["superclass"].push_back("bf_chain" + std::to_string(i + 1));
    }
    store["bf_chain4"]["target"].push_back("found");
    const std::string start = "bf_chain0", slot = "target";
    for (auto _ : state)
        for (int n = 0; n < chain_lookups; ++n) {
            std::vector<const std::string *> visited;
            benchmark::DoNotOptimize(map_get_attr(store, start, slot, visited));
        }
    state.SetItemsProcessed(state.iterations() * chain_lookups);
}

BENCHMARK(text_records)->Name("kb_open_first_get_attr_text")->Unit(benchmark::kMillisecond);
BENCHMARK(thread_records)->Name("kb_open_first_get_attr_thread")->Unit(benchmark::kMillisecond);
BENCHMARK(map_frames)->Name("map_open_first_get_attr")->Unit(benchmark::kMillisecond);
BENCHMARK(kel_get_attr_chain)->Name("KelGetAttr_chain5")->Unit(benchmark::kMillisecond);
BENCHMARK(map_get_attr_chain)->Name("map_get_attr_chain5")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter({{"kb_open_first_get_attr_thread", "kb_open_first_get_attr_text"},
                            {"kb_open_first_get_attr_text", "map_open_first_get_attr"},
                            {"kb_open_first_get_attr_thread", "map_open_first_get_attr"},
                            {"KelGetAttr_chain5", "map_get_attr_chain5"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::filesystem::remove_all(fixture().dir);
    return 0;
}
