// An edit view on a script window with a status bar of two panes, and the element it edits
// for, which records what the view hands it.
#pragma once

#include "app/tests/windows/window_test_support.h"
#include "app/windows/cpr_win.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "platform/gui/control_bars.h"
#include "text/html_host/html_element_link.h"
#include "text/html_host/html_view.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class RecordingElement : public HtmlElementLink {
public:
    int SendEditMessage(const char *verb) override {
        verbs.emplace_back(verb);
        return 1;
    }
    int EditMode() const override { return editMode; }
    void CommitEdit(int reload) override { commits.push_back(reload); }
    // Moves each side inwards by one, so a converted rectangle can be told from the one handed in:
    // {100, 50, 300, 150} becomes {101, 51, 299, 149}.
    void ConvertFrameRect(int, EdgeRect *rect) override {
        rect->left += 1, rect->top += 1, rect->right -= 1, rect->bottom -= 1;
    }
    void ViewDestroyed() override { viewGone = true; }

    std::vector<std::string> verbs;
    std::vector<int> commits;
    int editMode = 0;
    bool viewGone = false;
};

class HtmlViewTest : public WindowListTest {
protected:
    void SetUp() override {
        window = script_window("hv_window", WINDOW_CANVAS);
        window->mode = MODE_DESIGN;
        InitGpkList(window);
        canvas = std::make_unique<QWidget>();
        canvas->resize(480, 320);
        bar = new PaneStatusBar(canvas.get());
        bar->set_indicators(3);
        // The record only borrows the bar and the canvas. The bar is a child of the canvas and is
        // destroyed with it, so TearDown nulls both pointers before the canvas is reset.
        window->statusBar = bar;
        window->view = canvas.get();
        view = new HtmlView(canvas.get());
        view->setGeometry(20, 30, 300, 200);
        view->windowRecord = window;
        view->element = &element;
        canvas->show();
        // Comes last, once the view has its record, its element and a shown parent.
        view->OnInitialUpdate();
    }
    void TearDown() override {
        // Goes before the canvas, its parent, and while the element still stands, since the view
        // reports its end to the element. A test may delete the view itself if it then nulls the
        // pointer.
        delete view;
        window->statusBar = nullptr;
        window->view = nullptr;
        FreeGpkList(window);
        FreeCurrentStyle(window);
        canvas.reset();
        WindowListTest::TearDown();
    }

    CPR_WIN *window = nullptr;
    std::unique_ptr<QWidget> canvas;
    PaneStatusBar *bar = nullptr;
    HtmlView *view = nullptr;
    RecordingElement element;
};
