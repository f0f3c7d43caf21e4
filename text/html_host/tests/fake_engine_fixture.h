// Hosts on the scripted engine: the fake provider is installed for each test and the last
// engine it made is at hand.
#pragma once

#include "platform/html/fake_html_engine.h"
#include "text/html_host/oie_ms_html_core.h"

#include <gtest/gtest.h>

#include <QPointer>

inline QPointer<FakeHtmlEngine> &last_fake_engine() {
    static QPointer<FakeHtmlEngine> engine;
    return engine;
}

inline HtmlEngine *make_fake_engine(QWidget *parent) {
    auto *engine = new FakeHtmlEngine(parent);
    last_fake_engine() = engine;
    return engine;
}

inline const HtmlEngineProvider fake_engine_provider = {[] { return true; }, make_fake_engine};

class FakeEngineTest : public ::testing::Test {
protected:
    FakeEngineTest() { SetHtmlEngineProvider(&fake_engine_provider); }
    ~FakeEngineTest() override { SetHtmlEngineProvider(nullptr); }

    // Shows the host, creates its engine and waits for the start document.
    static FakeHtmlEngine *start(nko::OieMsHtmlCore &host) {
        host.resize(320, 200);
        host.show();
        host.OnInitialUpdate();
        FakeHtmlEngine *engine = last_fake_engine();
        EXPECT_TRUE(host.WaitForReadyState(4));
        return engine;
    }
};
