// An HTML text object on a canvas window whose view is a real widget, with the scripted
// engine as the editing host's engine and the imaging library bound for the renderings.
#pragma once

#include "text/tests/text_fixture.h"

#include "imaging/imaging_calls.h"
#include "imaging/zarn_img.h"
#include "platform/html/fake_html_engine.h"
#include "testing/hook_swap.h"
#include "text/html_element.h"
#include "text/html_host/oie_ms_html_core.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

inline QPointer<FakeHtmlEngine> &last_element_engine() {
    static QPointer<FakeHtmlEngine> engine;
    return engine;
}

inline HtmlEngine *make_element_engine(QWidget *parent) {
    auto *engine = new FakeHtmlEngine(parent);
    engine->setVersionText(QStringLiteral("11.0"));
    last_element_engine() = engine;
    return engine;
}

inline const HtmlEngineProvider element_engine_provider = {[] { return true; },
                                                           make_element_engine};

class HtmlElementTest : public TextCanvasTest {
protected:
    HtmlElementTest() {
        SetHtmlEngineProvider(&element_engine_provider);
        std::uint32_t count = 0;
        const OrdinalExport *table = zarnImg_ordinal_table(&count);
        BindImagingCalls([=](std::uint32_t ordinal) -> void * {
            for (std::uint32_t i = 0; i < count; ++i)
                if (table[i].ordinal == ordinal) return table[i].function;
            return nullptr;
        });
        canvas = std::make_unique<QWidget>();
        canvas->resize(WIDTH, HEIGHT);
        canvas->show();
        window.view = canvas.get();
    }
    ~HtmlElementTest() override {
        for (GpkObject *o = window.gpkList->first; o; o = o->z_next)
            if (auto *html = dynamic_cast<CI_Html *>(o->text)) html->EndEdit();
        window.view = nullptr;
        canvas.reset();
        SetHtmlEngineProvider(nullptr);
    }

    // A text object of kind 2 holding the HTML.
    GpkObject *html_object(const char *html, int x, int y, int w, int h) {
        GpkObject *o = text_object("", x, y, w, h);
        delete o->text;
        o->text = new CI_Html(o, engine_text_copy(html));
        o->text_kind = 2;
        o->transparent = 0;
        return o;
    }
    static CI_Html &html_of(GpkObject *o) { return *static_cast<CI_Html *>(o->text); }

    // Runs the event loop until the condition holds or a second has passed.
    static bool wait_for(const std::function<bool()> &condition) {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return condition();
    }
    // Draws once on the screen and waits for the start page and the load of the HTML.
    void load(GpkObject *o) {
        html_of(o).Draw(&window);
        ASSERT_TRUE(wait_for([&] { return html_of(o).htmlLoaded == 1; }));
        ASSERT_TRUE(wait_for(
            [&] { return html_of(o).editView && html_of(o).editView->GetReadyState() == 4; }));
    }
    // Loads and enters in-place editing.
    void edit(GpkObject *o) {
        load(o);
        ASSERT_EQ(html_of(o).SetEditMode(1), 0);
    }
    FakeHtmlEngine *engine() const { return last_element_engine(); }

    std::unique_ptr<QWidget> canvas;
    HookSwap<ImagingCalls> saved_imaging{Imaging()};
};
