// What the tests of the thumbnail view and its document set up: a registry and a thumbnail
// cache folder of their own, a folder for the files, the system image lists and the default
// file types.
#pragma once

#include "platform/base/registry.h"
#include "platform/shell/file_operation.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class BrowserViewTest : public ::testing::Test {
public:
    // The settings object told that the browser's start folder was shown, once per process:
    // refreshes run only from then on.
    static void ShowInitialFolder();

protected:
    void SetUp() override;
    void TearDown() override;

    testing_support::TempFolder registry{"view-registry"}, cache{"view-cache"}, files{"view-files"};

private:
    std::string savedRegistry_ = platform_registry_folder();
};

// Answers the delete question as the test says and keeps what it was told.
class AnsweringMonitor : public FileOperationMonitor {
public:
    bool answer = true;
    int questions = 0;
    bool toTrash = false;
    std::vector<std::string> errors;
    void Begin(const FileOperationRequest &, std::int64_t, int) override {}
    bool Progress(const std::string &, std::int64_t) override { return true; }
    int AskOverwrite(const std::string &, const std::string &) override { return OVERWRITE_NO; }
    bool ConfirmDelete(const std::vector<std::string> &, bool to_trash) override {
        ++questions;
        toTrash = to_trash;
        return answer;
    }
    void Error(const std::string &path, const std::string &) override { errors.push_back(path); }
    void End() override {}
};
