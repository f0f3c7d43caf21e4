/*
 * Checks the table of built-ins row by row, against the symbols the engine holds for the names,
 * and by running scripts. A row's arity picks both the symbol kind expected and the function type
 * used to call its native directly. Two rules checked first carry the other tests: arity lies
 * within 0 to 4, and a native is present exactly when the binding is "here". QuitFlag is shared by
 * the whole process, so the tests that may raise it set it back to 0.
 */
#include "builtins_test_support.h"

#include "builtins/ftp/ftp_library_link.h"
#include "builtins/stubs/fixed_answer_builtins.h"
#include "builtins/window_builtins.h"

#include "app/merownd_app.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"

#include "symbol.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Compares the text of the names and returns the first match, or null when there is none, so
// callers check before using the row.
const BuiltinRow *row_named(const std::string &name) {
    for (const BuiltinRow &row : BuiltinTable())
        if (name == row.name) return &row;
    return nullptr;
}

using BuiltinTable_ = BuiltinsTest;

TEST_F(BuiltinTable_, EachRunHoldsItsNamesOnce) {
    std::map<int, std::set<std::string>> runs;
    for (const BuiltinRow &row : BuiltinTable()) {
        // These two stop the test at once, because the arity is the key of the runs and the index
        // of the expected counts.
        ASSERT_GE(row.arity, 0);
        ASSERT_LE(row.arity, 4);
        EXPECT_TRUE(runs[row.arity].insert(row.name).second) << row.name << " twice";
        // The other tests skip rows by binding alone and then use the native, so the two must
        // agree in both directions.
        EXPECT_EQ(row.native != nullptr, row.binding == BuiltinBinding::here) << row.name;
    }
    // The runs of the language's built-in list, by number of arguments; the run of one argument
    // also holds w_modified, the program's own query of a window's changes not kept.
    const std::array<std::size_t, 5> names_by_arity = {57, 164 + 1, 141, 79, 48};
    // Adding or removing a row changes one of these counts, so the expected number has to change
    // with it. The five runs come to 490 names.
    for (int arity = 0; arity <= 4; ++arity)
        EXPECT_EQ(runs[arity].size(), names_by_arity[arity]) << arity << " arguments";
}

TEST_F(BuiltinTable_, RegisteredNamesAreReservedBuiltinsOfTheirRun) {
    std::set<std::string> names;
    std::set<void *> natives;
    for (const BuiltinRow &row : BuiltinTable()) {
        Symbol *s = lookup_symbol(row.name);
        // Relies on the built-in kinds being consecutive: a name with three arguments must have
        // KIND_BUILTIN0 + 3.
        EXPECT_EQ(s->kind, KIND_BUILTIN0 + row.arity) << row.name;
        EXPECT_EQ(s->storage, STORAGE_NAMED) << row.name;
        EXPECT_EQ(value_type(s), 0) << row.name;
        // Rows bound elsewhere have no native here, so their symbols are checked for kind, storage
        // and type and no further.
        if (row.binding != BuiltinBinding::here) continue;
        EXPECT_EQ(s->value.native, row.native) << row.name;
        // Natives with a fixed answer serve many names and would swamp the alias count below.
        if (!IsFixedAnswerNative(row.native)) {
            names.insert(row.name);
            natives.insert(row.native);
        }
        // Asks the script language itself, so the name must be reserved for scripts and not just
        // in the symbol's fields.
        ASSERT_EQ(run(std::string("kind_seen = symbol_kind \"") + row.name + "\""), 1) << row.name;
        EXPECT_EQ(text_of("kind_seen"), "reserved") << row.name;
    }
    EXPECT_GT(names.size(), 100u);
    // Besides the fixed answers, which many names share.
    EXPECT_EQ(names.size() - natives.size(), 8u) << "eight pairs of aliases share one native each";
}

TEST_F(BuiltinTable_, TheChartNamesRunAndAnswerNo) {
    ASSERT_EQ(run("chart_answer = w_chart 1, 2, 3, 4\n"
                  "chart_value_answer = w_set_chart_val 1, 2, 3, 4"),
              2);
    EXPECT_EQ(text_of("chart_answer"), "no");
    EXPECT_EQ(text_of("chart_value_answer"), "no");
}

TEST_F(BuiltinTable_, AliasesShareOneNative) {
    const std::pair<const char *, const char *> aliases[] = {{"close", "w_close"},
                                                             {"w_clip", "w_image_open"},
                                                             {"w_clip_active", "w_image_active"},
                                                             {"w_erase_clip", "w_image_close"},
                                                             {"w_mode", "w_subtype"},
                                                             {"w_put_image", "w_putimage"},
                                                             {"mci_send", "mciSend"},
                                                             {"do_rhs", "fire_rule"}};
    // The names are compared both in the table and through the symbols, since a script call goes
    // by the symbol's native.
    for (auto [a, b] : aliases) {
        const BuiltinRow *first = row_named(a);
        const BuiltinRow *second = row_named(b);
        ASSERT_TRUE(first && second) << a << " " << b;
        EXPECT_EQ(first->arity, second->arity) << a;
        EXPECT_EQ(first->binding, second->binding) << a;
        EXPECT_EQ(lookup_symbol(a)->value.native, lookup_symbol(b)->value.native) << a;
    }
    // Equality alone would also hold if both names of a pair had the same wrong native, so one
    // pair is tied to a known function.
    EXPECT_EQ(lookup_symbol("close")->value.native, reinterpret_cast<void *>(bi_close));
}

TEST_F(BuiltinTable_, CallingANameOutsideTheTableIsTheEnginesUndefinedNameError) {
    // Without arguments the name is read as a variable that was never set, and the run goes
    // on; with arguments the call does not compile.
    BuiltinsTestConsole().clear();
    EXPECT_EQ(run("undefined_call = bt_never_a_builtin"), 1);
    EXPECT_NE(console().find("Undefined variable"), std::string::npos) << console();
    EXPECT_NE(console().find("bt_never_a_builtin"), std::string::npos) << console();
    // Emptied again so that the syntax error is looked for in the output of the second run alone.
    BuiltinsTestConsole().clear();
    EXPECT_EQ(run("bt_never_a_builtin 1, 2, 3, 4"), 0);
    EXPECT_NE(console().find("Syntax error"), std::string::npos) << console();
}

// Calls the native as the virtual machine does: the arguments last first, the temporary ones
// released afterwards, and the result given back when it is a temporary.
Symbol *call_native(const BuiltinRow &row, std::vector<Symbol *> script_order) {
    // Script arguments 1, 2, 3 become 3, 2, 1, so a[0] is the last one the script wrote.
    std::vector<Symbol *> a(script_order.rbegin(), script_order.rend());
    Symbol *result = nullptr;
    // The table stores natives as untyped pointers, and calling one through a type with another
    // argument count is undefined. An arity outside 0 to 4 calls nothing and gives null.
    switch (row.arity) {
    case 0:
        result = reinterpret_cast<NativeBuiltin0>(row.native)();
        break;
    case 1:
        result = reinterpret_cast<NativeBuiltin1>(row.native)(a[0]);
        break;
    case 2:
        result = reinterpret_cast<NativeBuiltin2>(row.native)(a[0], a[1]);
        break;
    case 3:
        result = reinterpret_cast<NativeBuiltin3>(row.native)(a[0], a[1], a[2]);
        break;
    case 4:
        result = reinterpret_cast<NativeBuiltin4>(row.native)(a[0], a[1], a[2], a[3]);
        break;
    }
    for (Symbol *v : a)
        if (v->storage == STORAGE_TEMPORARY) free_value(v);
    return result;
}

TEST_F(BuiltinTable_, NoNativeAnswersNullWhateverItsArguments) {
    // These two are made once and passed to many calls, so what one native does to them is still
    // there for the next.
    Symbol *plain_object = script_object("bt_not_a_window");
    Symbol *int_variable = set_variable("bt_int_variable", TYPE_INT, 3, 0, nullptr);
    // Each kind of argument a script can pass, the temporary ones made anew for each call.
    const std::function<Symbol *()> kinds[] = {
        [] { return nil_symbol(); },
        [] { return NOSYM; },
        [] { return MUSYM; },
        [] { return make_int(-1); },
        [] { return make_float(10.5); },
        [] { return make_text("a text\r\nof two lines"); },
        [] { return make_char(""); },
        [&] { return plain_object; },
        [&] { return int_variable; },
    };
    // Nine kinds give 9 calls for one argument and 9 * 9 * 9 * 9 = 6561 for four, so a further
    // kind makes the test much longer.
    constexpr int kind_count = int(std::size(kinds));
    // The dialog built-ins are answered as cancelled, whatever they ask.
    struct CancelledDialogs {
        // Setting a hook returns the previous one, which the member keeps for the destructor.
        FileDialogHook file = set_file_dialog_hook(
            [](const FileDialogRequest &, FileDialogAnswer &) { return false; });
        FolderDialogHook folder =
            set_folder_dialog_hook([](WindowHandle, const QString &, QString &) { return false; });
        ColourDialogHook colour =
            set_colour_dialog_hook([](WindowHandle, ColorRef &) { return false; });
        FontDialogHook font =
            set_font_dialog_hook([](WindowHandle, std::uint32_t, FontChoice &) { return false; });
        PrintDialogHook print = set_print_dialog_hook([](PrintRequest &) { return false; });
        MessageBoxHook box = set_message_box_hook(
            [](WindowHandle, const char *, const char *, std::uint32_t) { return IDCANCEL; });
        // Being a destructor, it also puts the hooks back when a failed ASSERT leaves the test
        // early.
        ~CancelledDialogs() {
            set_file_dialog_hook(file);
            set_folder_dialog_hook(folder);
            set_colour_dialog_hook(colour);
            set_font_dialog_hook(font);
            set_print_dialog_hook(print);
            set_message_box_hook(box);
        }
    } cancelled;
    // The file built-ins make and change files of the names they are given: here, not in
    // the folder the tests run in.
    const std::filesystem::path saved = std::filesystem::current_path();
    // The process id keeps test programs running at the same time out of each other's folder.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("builtin_table_" + std::to_string(::getpid()));
    std::filesystem::create_directory(scratch);
    std::filesystem::current_path(scratch);
    // The shell, browser and mail built-ins find no program to start along this path.
    const std::string saved_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The old value was copied into a string first, because the pointer from getenv may not
    // survive this call.
    setenv("PATH", scratch.c_str(), 1);
    // The FTP library's dialogs have no hook: the natives run without the library.
    SetFtpLibraryFile("libbuiltin_table_without_ftp.so");
    for (const BuiltinRow &row : BuiltinTable()) {
        if (row.binding != BuiltinBinding::here) continue;
        // Starts at 1, so a native without arguments is still called once.
        int combinations = 1;
        for (int i = 0; i < row.arity; ++i)
            combinations *= kind_count;
        for (int c = 0; c < combinations; ++c) {
            std::vector<Symbol *> arguments;
            // Reads c as a number in base 9, lowest digit first. With two arguments, c = 11 gives
            // 11 % 9 = 2, MUSYM, and then 11 / 9 = 1, NOSYM; the combination in a failure message
            // can be decoded the same way.
            for (int i = 0, rest = c; i < row.arity; ++i, rest /= kind_count)
                arguments.push_back(kinds[rest % kind_count]());
            Symbol *result = call_native(row, arguments);
            ASSERT_NE(result, nullptr) << row.name << " combination " << c;
            if (result->storage == STORAGE_TEMPORARY) free_value(result);
        }
    }
    SetFtpLibraryFile("libzarnFtp.so");
    setenv("PATH", saved_path.c_str(), 1);
    // The process has to leave the scratch folder before the folder is removed.
    std::filesystem::current_path(saved);
    std::filesystem::remove_all(scratch);
    // The calls above may have raised the flag, and the next test begins by requiring 0.
    QuitFlag = 0;
}

TEST_F(BuiltinTable_, QuitSetsTheFlagTheIdleHandlerActsOn) {
    ASSERT_EQ(QuitFlag, 0);
    // The built-in just raises the flag and answers yes; the script runs to its end and the
    // process goes on.
    ASSERT_EQ(run("ended = quit"), 1);
    EXPECT_EQ(text_of("ended"), "yes");
    EXPECT_EQ(QuitFlag, 1);
    QuitFlag = 0;
}

} // namespace
