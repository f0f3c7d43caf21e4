// A home of its own for each test: HOME and the XDG folders point into a fresh folder, the
// mount table holds only the root file system, and the real Desktop serves.
#pragma once

#include "platform/shell/shell_folder.h"
#include "platform/shell/trash.h"
#include "testing/scoped_home.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ShellHome : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string home() const { return folder_.path().string(); }
    std::string path(const std::string &relative) const { return home() + "/" + relative; }
    // Makes the file with that text (its folders too).
    void write(const std::string &relative, const std::string &text = "x") const;
    void make_folder(const std::string &relative) const;
    // The absolute id of a path, through the Desktop; fails the test when it does not parse.
    ItemIdList parse(const std::string &absolute) const;
    // The trash's entries that lie in this home: a trash the machine keeps at the top of the
    // root file system is no test's.
    std::vector<TrashEntry> home_trash() const;

private:
    testing_support::TempFolder folder_{"tessary-shell"};
    testing_support::ScopedHome home_{folder_.path().string()};
};
