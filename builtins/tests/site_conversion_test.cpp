// The filter option sets over the imaging library and the site conversion through a converter
// library of the program's folder.
#include "builtins_test_support.h"

#include "builtins/library/site_conversion.h"

#include "imaging/imaging_calls.h"
#include "testing/hook_swap.h"

#include <string>
#include <vector>

namespace {

// The converter file name set by a test outlasts that test, so teardown always puts
// libzarnWebConverter.so back for the tests that follow.
class SiteConversion : public BuiltinsTest {
protected:
    void TearDown() override {
        SetSiteConverterFile("libzarnWebConverter.so");
        BuiltinsTest::TearDown();
    }
    // An integer result comes back as bare digits, any other value as its text behind one leading
    // quote, so error code 17 can't be mistaken for a text "17".
    std::string answer(const std::string &call) {
        script("wc_r = " + call);
        Symbol *v = find_variable("wc_r");
        return value_type(v) == TYPE_INT ? std::to_string(value_int(v)) : "'" + text_of("wc_r");
    }
};

TEST_F(SiteConversion, TheConverterGetsTheSiteTheLowBitsAndTheFlag) {
    SetSiteConverterFile("libbuiltins_test_site_converter.so");
    // The converter takes a 16-bit number, so 70000 arrives as 70000 - 65536 = 4464. The flag
    // follows as 1 for yes and 0 for no or unknown, then the signed option, and last the extra
    // value as it stood on entry, 0.
    EXPECT_EQ(answer("WebConvert \"/s/site\", yes, 70000, 7"), "'/s/site|4464|1|7|0");
    EXPECT_EQ(answer("WebConvert \"/s/site\", no, 12, -3"), "'/s/site|12|0|-3|0");
    EXPECT_EQ(answer("WebConvert \"/s/site\", unknown, 1, 0"), "'/s/site|1|0|0|0");
    EXPECT_EQ(answer("WebConvert \"fails\", yes, 1, 0"), "17");
}

TEST_F(SiteConversion, BadArgumentsAreRefusedBeforeAnyLoading) {
    SetSiteConverterFile("libno_such_converter.so");
    // With no such library on disk, -102 shows that the arguments were judged first; valid ones
    // get as far as the load and give -101.
    EXPECT_EQ(answer("WebConvert \"\", yes, 1, 0"), "-102");
    EXPECT_EQ(answer("WebConvert (text \"/s\"), yes, 1, 0"), "-102");
    EXPECT_EQ(answer("WebConvert \"/s\", yes, 1.5, 0"), "-102");
    EXPECT_EQ(answer("WebConvert \"/s\", yes, 1, \"0\""), "-102");
    EXPECT_EQ(answer("WebConvert \"/s\", yes, 1, 0"), "-101");
}

TEST_F(SiteConversion, ALibraryWithoutTheConverterFunctionCountsAsMissing) {
    SetSiteConverterFile("libbuiltins_call_target.so");
    EXPECT_EQ(answer("WebConvert \"/s\", yes, 1, 0"), "-101");
    SetSiteConverterFile("libzarnWebConverter.so"); // none is shipped
    EXPECT_EQ(answer("WebConvert \"/s\", yes, 1, 0"), "-101");
}

// The recording lambdas capture nothing, so they reach the list through this function. It is
// static and must be cleared before use.
std::vector<std::string> &option_calls() {
    static std::vector<std::string> calls;
    return calls;
}

TEST_F(SiteConversion, FilterOptionSetsGoThroughTheImagingLibrary) {
    const HookSwap<ImagingCalls> imaging_swap(Imaging());
    option_calls().clear();
    Imaging().createOptions = [](const char *text) -> std::uint32_t {
        option_calls().push_back(std::string("create ") + (text ? text : "(none)"));
        return 41;
    };
    Imaging().setOption = [](std::uint32_t set, const char *key,
                             const char *value) -> std::uint32_t {
        option_calls().push_back("set " + std::to_string(set) + " " + key + "=" + value);
        return 1;
    };
    Imaging().freeOptions = [](std::uint32_t set) -> std::int32_t {
        option_calls().push_back("free " + std::to_string(set));
        return 1;
    };
    {
        // The utility is destroyed before the list is compared, so a call made by its destructor
        // would show up there too.
        CUtilityFunctions utility;
        const std::uint32_t set = utility.CreateFilterOptions("interlace = 1");
        EXPECT_EQ(utility.SetFilterOption(set, "COMPRESS", "TIFF_COMPRESS"), 1u);
        utility.FreeFilterOptions(set);
    }
    EXPECT_EQ(option_calls(),
              (std::vector<std::string>{"create interlace = 1", "set 41 COMPRESS=TIFF_COMPRESS",
                                        "free 41"}));
}

} // namespace
