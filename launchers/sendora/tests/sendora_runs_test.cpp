// sendora run as a program beside a pubgate that records its calls.
#include "testing/child_process.h"
#include "testing/temp_folder.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using testing_support::ChildRun;
using testing_support::TempFolder;

class SendoraRun : public ::testing::Test {
protected:
    std::vector<std::string> environment(const std::string &hold = {}) const {
        std::vector<std::string> values = {"QT_QPA_PLATFORM=offscreen",
                                           "XDG_RUNTIME_DIR=" + runtime.path().string(),
                                           "SENDORA_RECORD=" + record_file};
        if (!hold.empty()) values.push_back("SENDORA_HOLD=" + hold);
        return values;
    }
    testing_support::ChildResult run(const std::vector<std::string> &arguments) const {
        ChildRun child;
        child.argv = {RECORDING_SENDORA};
        child.argv.insert(child.argv.end(), arguments.begin(), arguments.end());
        child.environment = environment();
        return testing_support::run_child(child);
    }
    std::string recorded() const {
        std::ifstream in(record_file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempFolder runtime{"runtime"};
    std::string record_file = runtime.file("record.txt");
};

TEST_F(SendoraRun, TheWizardGetsItsOwnerTheFolderTheInstanceAnEmptyTextAndZero) {
    const auto result = run({"/srv/site"});
    EXPECT_TRUE(result.exited_with(1)) << result.status << result.output;
    EXPECT_EQ(recorded(), "entered\nfolder=/srv/site\nowner=Fennrow Publisher\n"
                          "instance=program\ntext= value=0\n");
}

TEST_F(SendoraRun, AQuotedActivityFileArrivesUnquoted) {
    const auto result = run({"\"/srv/My Site/__activity.txt\""});
    EXPECT_TRUE(result.exited_with(1)) << result.output;
    EXPECT_NE(recorded().find("\nfolder=/srv/My Site/__activity.txt\n"), std::string::npos)
        << recorded();
}

TEST_F(SendoraRun, SeveralQuotedArgumentsArriveAsOneText) {
    const auto result = run({"\"/srv/My", "Site\"", "\"and more\""});
    EXPECT_TRUE(result.exited_with(1)) << result.output;
    EXPECT_NE(recorded().find("\nfolder=/srv/My Site and more\n"), std::string::npos) << recorded();
}

TEST_F(SendoraRun, FiveThousandCharactersArriveWhole) {
    std::string folder = "/srv/";
    while (folder.size() < 5000)
        folder += char('a' + folder.size() % 26);
    const auto result = run({"\"" + folder + "\""});
    EXPECT_TRUE(result.exited_with(1)) << result.output;
    EXPECT_NE(recorded().find("\nfolder=" + folder + "\n"), std::string::npos);
}

TEST_F(SendoraRun, AnEmptyCommandLineStartsTheWizardWithAnEmptyFolder) {
    const auto result = run({});
    EXPECT_TRUE(result.exited_with(1)) << result.output;
    EXPECT_NE(recorded().find("\nfolder=\n"), std::string::npos) << recorded();
}

TEST_F(SendoraRun, ASecondStartBringsTheFirstForwardAndEndsWithZero) {
    const std::string hold = runtime.file("hold");
    std::ofstream(hold) << "hold";
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const std::string &value : environment(hold)) {
        const auto equals = value.find('=');
        env.insert(QString::fromStdString(value.substr(0, equals)),
                   QString::fromStdString(value.substr(equals + 1)));
    }
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(RECORDING_SENDORA), {QStringLiteral("/srv/first")});
    ASSERT_TRUE(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(recorded().find("text=") != std::string::npos, 20000);

    const auto second = run({"/srv/second"});
    EXPECT_TRUE(second.exited_with(0)) << second.status << second.output;
    QTRY_VERIFY_WITH_TIMEOUT(recorded().find("activated") != std::string::npos, 20000);
    std::remove(hold.c_str());
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(first.exitCode(), 1);
    const std::string text = recorded();
    EXPECT_EQ(text.find("entered"), text.rfind("entered")) << "one wizard: " << text;
    EXPECT_EQ(text.find("/srv/second"), std::string::npos);
}

} // namespace
