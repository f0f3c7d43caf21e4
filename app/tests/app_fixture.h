// What the application tests share: a temporary folder, a recorder of message boxes, a
// knowledge base made on the spot, and an application object started on a fixture folder.
#pragma once

#include "app/merownd_app.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Every message box shown, answered OK.
std::vector<std::string> &shown_messages();

// Writes a knowledge base NAME (NAME.bt, .dta, .ink) holding one function, `startup` when
// asked for, `other` otherwise.
void write_knowledge_base(const std::string &name, bool with_startup);

// Copies the example knowledge base from beside the tests into the folder as zarnKB.
void copy_example_kb(const std::string &folder);

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An application object on the fixture folder (or on `folder` when given).
    CMerowndApp &make_app(bool debug, const std::string &folder = {});
    std::string folder() const { return dir_.path().toStdString(); }

    std::unique_ptr<CMerowndApp> app_;

private:
    QTemporaryDir dir_;
};
