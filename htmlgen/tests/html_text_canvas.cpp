/*
 * The constructor installs a scripted HTML engine and binds the imaging calls from a table of
 * ordinals; the destructor puts back the saved calls and clears the engine provider. While such an
 * object lives, load paints a window and runs the event loop until its HTML texts are ready, and
 * release ends their editing.
 */
#include "htmlgen/tests/html_text_canvas.h"

#include "htmlgen/tests/test_host.h"

#include "app/windows/cpr_win.h"
#include "imaging/zarn_img.h"
#include "platform/html/fake_html_engine.h"
#include "records/gpk_records.h"
#include "text/html_element.h"
#include "text/html_host/html_view.h"
#include "text/html_host/oie_ms_html_core.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

HtmlEngine *make_scripted_engine(QWidget *parent) {
    return new FakeHtmlEngine(parent);
}

const HtmlEngineProvider scripted_engine = {[] { return true; }, make_scripted_engine};

bool html_texts_loaded(CPR_WIN *window) {
    // Objects with another kind of text fail the cast and are skipped, so a window without HTML
    // texts counts as loaded.
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next)
        if (auto *html = dynamic_cast<CI_Html *>(o->text))
            if (!html->htmlLoaded || !html->editView || html->editView->GetReadyState() != 4)
                return false;
    return true;
}

} // namespace

HtmlTextCanvas::HtmlTextCanvas() : saved_imaging_(Imaging()) {
    SetHtmlEngineProvider(&scripted_engine);
    std::uint32_t count = 0;
    const OrdinalExport *table = zarnImg_ordinal_table(&count);
    // The table pointer and count are captured by value, because both locals end with the
    // constructor. An ordinal not in the table gives null.
    BindImagingCalls([=](std::uint32_t ordinal) -> void * {
        for (std::uint32_t i = 0; i < count; ++i)
            if (table[i].ordinal == ordinal) return table[i].function;
        return nullptr;
    });
}

HtmlTextCanvas::~HtmlTextCanvas() {
    Imaging() = saved_imaging_;
    SetHtmlEngineProvider(nullptr);
}

bool HtmlTextCanvas::load(CPR_WIN *window) {
    paint_test_page(window);
    QElapsedTimer clock;
    clock.start();
    while (!html_texts_loaded(window) && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return html_texts_loaded(window);
}

void HtmlTextCanvas::release(CPR_WIN *window) {
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next)
        if (auto *html = dynamic_cast<CI_Html *>(o->text)) html->EndEdit();
}
