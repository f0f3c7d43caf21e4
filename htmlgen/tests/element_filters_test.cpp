// Filters of positioned elements: a text's drop shadow as a static filter, and the animated
// effects of `effect_mode` with their step arithmetic, as load-script statements.
#include "htmlgen/element_filters.h"

#include "htmlgen/element_output.h"
#include "htmlgen/tests/htmlgen_fixture.h"

#include "image_export/object_shadow.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"

namespace {

class ElementFiltersTest : public HtmlgenTest {
protected:
    ElementFiltersTest() {
        reset_save_state();
        reset_page_settings();
    }
    // The test's program keeps no shadow hooks, so the shadows go with the test.
    ~ElementFiltersTest() override {
        for (GpkObject *o = site.window()->gpkList->first; o; o = o->z_next) {
            delete o->shadow;
            o->shadow = nullptr;
        }
    }
    ElementOutput text_element(int shadow_x, int shadow_y, int intensity, int diffusion) {
        GpkObject *o = site.add_text("Glowing", 10, 10, 100, 20);
        if (shadow_x || shadow_y || intensity || diffusion) {
            ColorRef colour = 0x404040;
            o->shadow = new ObjectShadow(site.window(), o, shadow_x, shadow_y, intensity, &colour,
                                         nullptr, diffusion);
        }
        site.define(o);
        ElementOutput e;
        e.kind = ELEMENT_TEXT;
        e.serial = 7;
        e.source = o;
        return e;
    }
    void effect(ElementOutput &e, const char *mode) {
        site.set_slot(e.source, "effect_mode", SiteBuilder::chars(mode));
    }
    void seconds(ElementOutput &e, const char *slot, double value) {
        site.set_slot(e.source, slot, make_constant(TYPE_FLOAT, 0, value, nullptr));
    }
    const std::string &script() const { return page_settings().load_script; }

    SiteBuilder site{"filters"};
};

TEST_F(ElementFiltersTest, ATextsDropShadowBecomesAStaticFilter) {
    struct Case {
        int x, y, intensity, diffusion;
        const char *filter;
    } cases[] = {
        {3, 2, 128, 4, "\tif(IE) e7.style.filter=' shadow(color=#404040,direction=123)';\n"},
        {10, 5, 128, 4, "\tif(IE) e7.style.filter=' dropshadow(color=#404040,offx=10,offy=5)';\n"},
        {0, 0, 51, 0, "\tif(IE) e7.style.filter='alpha(opacity=80)';\n"},
        {0, 0, 0, 6, "\tif(IE) e7.style.filter=' glow(color=#404040,strength=6)';\n"},
    };
    for (const Case &c : cases) {
        page_settings().load_script.clear();
        ElementOutput e = text_element(c.x, c.y, c.intensity, c.diffusion);
        EXPECT_EQ(WriteIeFilters(e), "e7");
        EXPECT_EQ(e.identifier, "e7");
        EXPECT_EQ(script(), c.filter);
        EXPECT_FALSE(e.initially_hidden);
    }
}

TEST_F(ElementFiltersTest, AnElementWithoutShadowOrEffectGetsNoFilter) {
    ElementOutput e = text_element(0, 0, 0, 0);
    EXPECT_EQ(WriteIeFilters(e), "");
    EXPECT_EQ(e.identifier, "");
    EXPECT_EQ(script(), "");
}

TEST_F(ElementFiltersTest, AFadeInOfOneSecondStepsByTenEveryHundredMilliseconds) {
    ElementOutput e = text_element(0, 0, 0, 0);
    effect(e, "alpha");
    seconds(e, "effect_rise", 1.0);
    EXPECT_EQ(WriteIeFilters(e), "e7");
    EXPECT_TRUE(e.initially_hidden);
    EXPECT_NE(script().find("\tif(IE) e7.style.filter='alpha(opacity=0)';\n"), std::string::npos)
        << script();
    EXPECT_NE(script().find("\tif(IE||V5) window.setTimeout(IDP[1]+\"='visible'\",0);"
                            "else document.e7.visibility='visible';\n"),
              std::string::npos)
        << script();
    EXPECT_NE(script().find("\tif(IE) window.setTimeout('DoAlpha(\"e7.filters.alpha.opacity\","
                            "10,100,10,0,100,-1,-1,-1)',0);\n"),
              std::string::npos)
        << script();
}

TEST_F(ElementFiltersTest, EffectsRunBackwardsFromTheirTop) {
    ElementOutput e = text_element(0, 0, 0, 0);
    effect(e, "glow");
    seconds(e, "effect_fall", 2.0);
    seconds(e, "effect_init", 0.5);
    site.set_slot(e.source, "effect_sunk", SiteBuilder::chars("yes"));
    WriteIeFilters(e);
    EXPECT_FALSE(e.initially_hidden);
    // 2000 ms over 16 steps is 125 ms a step, above the shortest 100.
    EXPECT_NE(script().find("\tif(IE) e7.style.filter='glow(color=#000000,strength=16)';\n"
                            "\tif(IE) window.setTimeout('DoAlpha(\"e7.filters.glow.strength\","
                            "15,16,-1,1,-1,-1,125,-1)',500);\n"),
              std::string::npos)
        << script();
}

TEST_F(ElementFiltersTest, AStaticShadowTurnsWithTheShadowEffect) {
    ElementOutput e = text_element(3, 2, 128, 4);
    effect(e, "shadow");
    seconds(e, "effect_rise", 1.0);
    WriteIeFilters(e);
    EXPECT_EQ(script().find("shadow(color=#404040,direction=123)"), std::string::npos) << script();
    EXPECT_NE(script().find("\tif(IE) e7.style.filter='shadow(color=#404040,direction=0)';\n"),
              std::string::npos)
        << script();
    EXPECT_NE(script().find("'DoAlpha(\"e7.filters.shadow.direction\",45,360,45,0,"),
              std::string::npos)
        << script();
}

TEST_F(ElementFiltersTest, ARevealTransitionNeedsARise) {
    ElementOutput e = text_element(0, 0, 0, 0);
    effect(e, "12");
    EXPECT_EQ(WriteIeFilters(e), "");
    EXPECT_EQ(script(), "");
    seconds(e, "effect_rise", 0.1);
    seconds(e, "effect_loop", 3.0);
    EXPECT_EQ(WriteIeFilters(e), "e7");
    EXPECT_TRUE(e.initially_hidden);
    EXPECT_EQ(script(), "\tif(IE) e7.style.filter='revealtrans(transition=12,duration=0.20)';\n"
                        "\tif(IE) window.setTimeout('DoTrans(e7,299,-1,3000)',0);\n"
                        "\telse { if(V5) document.getElementById('e7').style.visibility="
                        "'visible'; else document.e7.visibility='visible'; }\n");
    effect(e, "23");
    page_settings().load_script.clear();
    EXPECT_EQ(WriteIeFilters(e), "") << "no transition of that number";
}

TEST_F(ElementFiltersTest, BlinkingBackwardsWithoutAFallWritesNothing) {
    ElementOutput e = text_element(0, 0, 0, 0);
    effect(e, "show");
    site.set_slot(e.source, "effect_sunk", SiteBuilder::chars("yes"));
    seconds(e, "effect_rise", 1.0);
    EXPECT_EQ(WriteIeFilters(e), "");
    EXPECT_EQ(script(), "");
    site.set_slot(e.source, "effect_sunk", SiteBuilder::chars("no"));
    seconds(e, "effect_hold", 0.5);
    EXPECT_EQ(WriteIeFilters(e), "e7");
    EXPECT_TRUE(e.initially_hidden);
    EXPECT_EQ(script(), "\twindow.setTimeout('DoBlink(IDP[1],1,0,0,500,-1,-1)',0);\n");
}

} // namespace
