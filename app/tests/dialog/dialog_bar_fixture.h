// A frame with dialog bars whose map, unmap and close notifications are written down in
// order, for the dialog bar tests offscreen and on a virtual X server.
#pragma once

#include "window_test_support.h"

#include "app/id_pools.h"
#include "app/mero_modeless_dialog.h"
#include "app/merownd_app.h"
#include "app/windows/window_create.h"
#include "app/windows/window_messages.h"

#include "engine/script_values.h"

#include <QMainWindow>

#include <string>

// The notifications run script procedures that append their names to the script variable db_notes,
// and a test compares that text, such as "unmap;close;".
class DialogBar : public WindowListTest {
protected:
    void SetUp() override {
        ResetIdPools();
        // For "map" this defines db_map, which appends "map;" to db_notes and returns yes.
        for (const char *name : {"map", "unmap"})
            define_procedure(std::string("db_") + name,
                             std::string("begin\ndb_notes = db_notes + \"") + name +
                                 ";\"\nreturn yes\nend");
        // The note is written before the answer is given, so a refused close is recorded too. The
        // answer comes from db_answer, which set_answer changes during a test.
        define_procedure("db_close",
                         "begin\ndb_notes = db_notes + \"close;\"\nreturn db_answer\nend");
        set_variable("db_notes", TYPE_CHAR, 0, 0, "");
        set_answer(true);
        // The value is global to the program, so TearDown puts it back. It is changed before the
        // host opens, so that the frame and its bars are created under the same setting.
        saved_class = OsVersionClass;
        OsVersionClass = 0x400;
        Symbol *host = fresh_object("db_host");
        put_slot(host, "type", make_char("frame"));
        host_record = open(host);
        frame = qobject_cast<QMainWindow *>(host_record->frame);
        ASSERT_NE(frame, nullptr);
        frame->resize(500, 320);
        // Set last; bar() uses it as the parent, so no bar can be made before SetUp has got this
        // far.
        host_definition = host;
    }
    void TearDown() override {
        OsVersionClass = saved_class;
        // Also global: a close left pending by one test would carry over into the next.
        WindowClosePending = 0;
        WindowListTest::TearDown();
        SetApplicationMainWindow(nullptr);
    }
    // Returns nothing because a fatal gtest assertion needs a void function. A failure leaves this
    // helper but not the calling test.
    static void set_answer(bool yes) {
        ASSERT_EQ(RunScriptText(yes ? "db_answer = yes" : "db_answer = no", 0), 1);
    }
    // A failed Create is reported, yet the record is still returned, so callers check its frame or
    // dialog before using it.
    static CPR_WIN *open(Symbol *definition) {
        CPR_WIN *record = CreateWindowRecord(definition);
        EXPECT_EQ(record->Create(definition), 1);
        return record;
    }
    // A bar of the host frame whose notifications go to db_note with their names as the text.
    CMeroModelessDialog *bar(const char *where, bool fixed = false) {
        Symbol *d = fresh_object("db_bar");
        put_slot(d, "type", make_char("dialog"));
        put_slot(d, "subtype", make_char("dock"));
        put_slot(d, "parent", host_definition);
        put_slot(d, "label", make_char("Tools"));
        put_slot(d, "dock_location", make_char(where));
        put_slot(d, "auto_dock", make_char(where));
        put_slot(d, "scale", make_char("pixel"));
        put_slot(d, "width", make_int(120));
        put_slot(d, "depth", make_int(90));
        if (fixed) put_slot(d, "fixed", YESSYM);
        // Kept in the fixture so that a test can read the record's state, such as closed. A second
        // bar replaces it.
        record = open(d);
        auto *made = dynamic_cast<CMeroModelessDialog *>(record->dialog);
        // Null tells the test that no modeless dialog was made; the procedures are then left
        // unset.
        if (!made) return nullptr;
        // The procedures are attached after Create, so nothing sent during opening reaches
        // db_notes. The record holds engine memory in these members: the old text is freed and the
        // new one has to be an engine copy.
        for (auto [proc, name] : {std::pair{&record->mapProc, "db_map"},
                                  {&record->unmapProc, "db_unmap"},
                                  {&record->closeProc, "db_close"}}) {
            engine_free(*proc);
            *proc = engine_text_copy(name);
        }
        return made;
    }
    // The notifications so far, in order.
    static std::string notes() {
        // A variable without text reads as an empty string, since std::string must not be built
        // from null.
        const char *text = value_text(find_variable("db_notes"));
        return text ? text : "";
    }
    static void clear_notes() { set_variable("db_notes", TYPE_CHAR, 0, 0, ""); }

    std::int32_t saved_class = 0;
    Symbol *host_definition = nullptr;
    CPR_WIN *host_record = nullptr;
    CPR_WIN *record = nullptr;
    QMainWindow *frame = nullptr;
};
