// A top-level parent window that records the commands its controls send it, and field
// records whose controls the tests create in it.
#pragma once

#include "field_test_support.h"

#include "fields/field_control.h"
#include "fields/field_control_classes.h"
#include "records/field_type_codes.h"

#include "app/id_pools.h"
#include "engine/script_values.h"
#include "platform/gui/message_loop.h"
#include "platform/gui/window.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

struct RecordedCommand {
    WParam wparam;
    LParam lparam;
};

inline std::vector<RecordedCommand> &recorded_commands() {
    static std::vector<RecordedCommand> seen;
    return seen;
}

inline LResult command_recording_proc(WindowHandle window, MessageId message, WParam wparam,
                                      LParam lparam) {
    if (message == WM_COMMAND) recorded_commands().push_back({wparam, lparam});
    return DefWindowProc(window, message, wparam, lparam);
}

class FieldControlTest : public FieldWindowTest {
protected:
    void SetUp() override {
        FieldWindowTest::SetUp();
        ResetIdPools();
        RegisterStandardFieldControls();
        static bool registered = RegisterWindowClass("ft_form", command_recording_proc);
        (void)registered;
        form = std::make_unique<QWidget>();
        form->resize(400, 300);
        attach_window(form.get(), "ft_form");
        recorded_commands().clear();
        window->kind = WINDOW_DIALOG;
        window->view = form.get();
    }
    void TearDown() override {
        // The fixture's records go without DeleteFieldRecord: none may stay validating, and
        // the hidden form gives the focus to none of the controls that are still there.
        form->hide();
        CPR_FIELD::RemoveInputHooks();
        for (auto &field : fields)
            if (field->control) field->DestroyControl();
        CPR_FIELD::RemoveInputHooks();
        window->view = nullptr;
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FieldWindowTest::TearDown();
        ResetIdPools();
    }
    // A field of the type with its control at the rectangle.
    CPR_FIELD *field_with_control(std::int32_t type, const char *label, int x, int y,
                                  int width = 80, int height = 24) {
        CPR_FIELD *field = new_field(type, label, x, y, width, height);
        field->CreateControlOfType(form.get(), x, y, width, 0);
        return field;
    }
    CPR_FIELD *new_field(std::int32_t type, const char *label, int x, int y, int width = 80,
                         int height = 24) {
        CPR_FIELD *field = add_field();
        field->type = type;
        field->object = fresh_object("fc_field");
        field->objectNumber = field->object->number;
        field->caption.reset(engine_text_copy(label));
        field->box->x = x;
        field->box->y = y;
        field->box->width = width;
        field->box->height = height;
        return field;
    }
    void show_form() {
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    std::unique_ptr<QWidget> form;
};
