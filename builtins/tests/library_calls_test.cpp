#include "builtins_test_support.h"

#include "platform/base/program_folder.h"

#include <dlfcn.h>

#include <string>

namespace {

constexpr const char *TARGET = "libbuiltins_call_target.so";

class LibraryCalls : public BuiltinsTest {
protected:
    static bool target_loaded() {
        void *handle = dlopen((program_folder() + "/" + TARGET).c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle) dlclose(handle);
        return handle != nullptr;
    }
    std::string open(const char *function) {
        return std::string("opened = dll_open \"") + TARGET + "\", \"" + function + "\"";
    }
};

TEST_F(LibraryCalls, OnlyABareNameInTheProgramsFolderLoads) {
    ASSERT_FALSE(target_loaded());
    const std::string full = program_folder() + "/" + TARGET;
    for (const std::string &name : {full, std::string("./") + TARGET, std::string("..")}) {
        script("opened = dll_open \"" + name + "\", \"call_target_answer\"");
        EXPECT_EQ(text_of("opened"), "no") << name;
        EXPECT_FALSE(target_loaded()) << name;
    }
    script("opened = dll_open \"libnothing_here.so\", \"f\"\ncalled = dll_call");
    EXPECT_EQ(text_of("opened"), "no");
    EXPECT_EQ(text_of("called"), "no");
    script(open("call_target_not_exported"));
    EXPECT_EQ(text_of("opened"), "no");
    script("closed = dll_close");
    EXPECT_EQ(text_of("closed"), "yes");
    EXPECT_FALSE(target_loaded()) << "dll_close lets a half-made binding go";
}

TEST_F(LibraryCalls, ACallWithoutArgumentsAndTheSignedResult) {
    script(open("call_target_answer") + "\nanswer = dll_call\nagain = dll_call");
    EXPECT_EQ(text_of("opened"), "yes");
    EXPECT_EQ(int_of("answer"), 42);
    EXPECT_EQ(text_of("again"), "no") << "the call let the binding go";
    EXPECT_FALSE(target_loaded());
    script(open("call_target_all_bits") + "\nbits = dll_call");
    EXPECT_EQ(int_of("bits"), -1);
}

TEST_F(LibraryCalls, ArgumentsInTheirOrderAndAtMostTen) {
    std::string args;
    for (int i = 1; i <= 10; ++i)
        args += "\nadded = dll_arg " + std::to_string(i % 3);
    script(open("call_target_weighted") + args + "\nsum = dll_call");
    EXPECT_EQ(int_of("sum"), 1 + 2 * 2 + 0 + 4 + 5 * 2 + 0 + 7 + 8 * 2 + 0 + 10);
    script(open("call_target_weighted") + args + "\nadded = dll_arg 1\nrefused = dll_call" +
           "\nclosed = dll_close");
    EXPECT_EQ(text_of("refused"), "no");
    EXPECT_EQ(text_of("closed"), "yes");
    EXPECT_FALSE(target_loaded());
}

TEST_F(LibraryCalls, TextsTravelAsCopiesAndFloatsAreRefused) {
    script(
        "word = \"hello\"\n" + open("call_target_scribble") +
        "\nfloat_arg = dll_arg 1.5\nadded = dll_arg word\ntemporary = dll_arg upper_case \"abc\"" +
        "\nscribbled = dll_call");
    EXPECT_EQ(text_of("float_arg"), "no");
    EXPECT_EQ(text_of("added"), "yes");
    EXPECT_EQ(text_of("temporary"), "yes");
    EXPECT_EQ(int_of("scribbled"), 5) << "the first argument collected comes first";
    EXPECT_EQ(text_of("word"), "hello") << "the script's value stays as it was";
}

} // namespace
