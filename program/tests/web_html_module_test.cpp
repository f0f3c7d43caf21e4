// The program's HTML engine comes from the web engine's module, loaded when the first edit
// view asks for it: the view gets the real engine, which shows and edits its page.
#include "html_view_fixture.h"

#include "program/web_html_binding.h"

#include <QTest>

namespace {

class LoadedWebEngine : public HtmlViewTest {
protected:
    void SetUp() override {
        SetHtmlEngineProvider(LoadedWebHtmlEngineProvider());
        HtmlViewTest::SetUp();
    }
    void TearDown() override {
        HtmlViewTest::TearDown();
        SetHtmlEngineProvider(nullptr);
    }
};

TEST_F(LoadedWebEngine, TheFirstViewLoadsTheModuleAndShowsItsPage) {
    EXPECT_TRUE(nko::OieMsHtmlCore::IsEditorAvailable());
    ASSERT_TRUE(view->engine());
    EXPECT_STREQ(view->engine()->metaObject()->className(), "WebHtmlEngine");
    ASSERT_TRUE(view->WaitForReadyState(4));
    ASSERT_TRUE(view->LoadHtmlText("<p>Loaded on first use</p>"));
    ASSERT_TRUE(view->WaitForReadyState(4));
    for (int i = 0; i < 100 && view->readyState() != 4; ++i)
        QTest::qWait(50);
    ASSERT_EQ(view->readyState(), 4);
    QString html;
    EXPECT_TRUE(view->engine()->bodyHtml(&html));
    EXPECT_EQ(html, QString("<p>Loaded on first use</p>"));
}

} // namespace
