// The Help menu's commands and "Example Folder", offscreen: what each opens
// (the kit's recorder shows it) from the settings value InstallDir, or from
// the program's own folder when the value is missing or blank, then from
// share/quelmar beside an installed program's bin folder, never from the
// current folder; a missing manual is named in a message instead.
#include "app/help_commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "../kit/gui/kit_test_environment.h"
#include "app/app_test_support.h"
#include "ui/command_ids.h"
#include "kit/gui/kit_test.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

class HelpCommandsTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    dir_ = fs::temp_directory_path() / ("quelmar_help_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    // Each of the three folders holds the installed files, so only the
    // choice of folder decides what is opened.
    for (const char* folder : {"installed", "program", "current"}) {
      fs::create_directories(dir_ / folder / "examples");
      std::ofstream(dir_ / folder / kManualFileName) << "%PDF-1.4\n";
      std::ofstream(dir_ / folder / kPyModelsPageName) << "<html></html>\n";
    }
    KitTest::SetProgramFolder((dir_ / "program").string());
    previous_ = fs::current_path();
    fs::current_path(dir_ / "current");
    setenv("KIT_REGISTRY", (dir_ / "registry.ini").c_str(), 1);
  }
  void TearDown() override {
    fs::current_path(previous_);
    unsetenv("KIT_REGISTRY");
    KitTest::SetProgramFolder("");
    KitGuiTest::TearDown();
    fs::remove_all(dir_);
  }
  void WriteSettings(const std::string& text) { std::ofstream(dir_ / "registry.ini") << text; }
  std::string In(const char* folder, const std::string& name) const {
    return (dir_ / folder).string() + "/" + name;
  }
  fs::path dir_;
  fs::path previous_;
};

TEST_F(HelpCommandsTest, EachCommandOpensItsFileFromTheInstalledOrProgramFolder) {
  const std::string key = "[HKEY_LOCAL_MACHINE\\Software\\Orvandel\\Quelmar]\n";
  const std::string installed = (dir_ / "installed").string();
  struct Case {
    const char* what;
    std::string settings;  // the settings file's text; empty: no file
    int command;
    std::string how;
    std::string target;
  };
  const std::vector<Case> cases = {
      {"value", key + "InstallDir=" + installed + "\n", kCmdManual, "help",
       In("installed", kManualFileName)},
      {"toolbar Help", key + "InstallDir=" + installed + "\n", kCmdManualTool, "help",
       In("installed", kManualFileName)},
      {"blanks and a separator around the value", key + "InstallDir=  " + installed + "/  \n",
       kCmdManual, "help", In("installed", kManualFileName)},
      {"no settings file", "", kCmdManual, "help", In("program", kManualFileName)},
      {"value of another key",
       "[HKEY_LOCAL_MACHINE\\Software\\Other]\nInstallDir=" + installed + "\n", kCmdManualTool,
       "help", In("program", kManualFileName)},
      {"blank value", key + "InstallDir=\n", kCmdManual, "help", In("program", kManualFileName)},
      {"p-y models page", key + "InstallDir=" + installed + "\n", kCmdPyCurveModels, "help",
       In("installed", kPyModelsPageName)},
      {"p-y models page, no value", "", kCmdPyCurveModels, "help",
       In("program", kPyModelsPageName)},
      {"examples", key + "InstallDir=" + installed + "\n", kCmdExampleFolder, "folder",
       In("installed", kExamplesFolderName)},
      {"examples, no value", "", kCmdExampleFolder, "folder", In("program", kExamplesFolderName)},
      {"web page", "", kCmdOnlineResources, "help", kOnlineResourcesAddress},
  };
  for (const Case& c : cases) {
    KitTest::Reset();
    KitTest::SetProgramFolder((dir_ / "program").string());
    fs::remove(dir_ / "registry.ini");
    if (!c.settings.empty()) WriteSettings(c.settings);
    ASSERT_TRUE(app_test::RunCommand(c.command)) << c.what;
    ASSERT_EQ(KitTest::Opened().size(), 1u) << c.what;
    EXPECT_EQ(KitTest::Opened()[0].how, c.how) << c.what;
    EXPECT_EQ(KitTest::Opened()[0].target, c.target) << c.what;
    EXPECT_TRUE(KitTest::MessageBoxes().empty()) << c.what;
  }
}

TEST_F(HelpCommandsTest, AMissingManualOrFolderIsNamedAndNothingIsOpened) {
  WriteSettings("[HKEY_LOCAL_MACHINE\\Software\\Orvandel\\Quelmar]\nInstallDir=" +
                (dir_ / "installed").string() + "\n");
  fs::remove(dir_ / "installed" / kManualFileName);
  fs::remove(dir_ / "installed" / kPyModelsPageName);
  fs::remove(dir_ / "installed" / kExamplesFolderName);
  struct Case {
    int command;
    std::string missing;
  };
  for (const Case& c :
       std::vector<Case>{{kCmdManual, In("installed", kManualFileName)},
                         {kCmdPyCurveModels, In("installed", kPyModelsPageName)},
                         {kCmdExampleFolder, In("installed", kExamplesFolderName)}}) {
    KitTest::Reset();
    KitTest::AnswerMessageBox(1);
    ASSERT_TRUE(app_test::RunCommand(c.command));
    EXPECT_TRUE(KitTest::Opened().empty()) << c.missing;
    ASSERT_EQ(KitTest::MessageBoxes().size(), 1u) << c.missing;
    EXPECT_NE(KitTest::MessageBoxes()[0].text.find(c.missing), std::string::npos)
        << KitTest::MessageBoxes()[0].text;
  }
}

// An installed program lies in bin/ with its files in share/quelmar/; the
// program's own folder still comes first, so a build tree beside an
// installed copy opens its own files.
TEST_F(HelpCommandsTest, AnInstalledProgramFindsItsFilesInTheSharedFolder) {
  const fs::path prefix = dir_ / "prefix";
  const fs::path shared = prefix / "share" / "quelmar";
  fs::create_directories(prefix / "bin");
  fs::create_directories(shared / kExamplesFolderName);
  std::ofstream(shared / kManualFileName) << "%PDF-1.4\n";
  std::ofstream(shared / kPyModelsPageName) << "<html></html>\n";
  // A shared folder beside the "program" folder too, holding the same names.
  fs::create_directories(dir_ / "share");
  fs::copy(shared, dir_ / "share" / "quelmar", fs::copy_options::recursive);
  struct Case {
    int command;
    std::string how, name;
  };
  const std::vector<Case> cases = {{kCmdManual, "help", kManualFileName},
                                   {kCmdPyCurveModels, "help", kPyModelsPageName},
                                   {kCmdExampleFolder, "folder", kExamplesFolderName}};
  for (const Case& c : cases) {
    KitTest::Reset();
    KitTest::SetProgramFolder((prefix / "bin").string());
    ASSERT_TRUE(app_test::RunCommand(c.command)) << c.name;
    ASSERT_EQ(KitTest::Opened().size(), 1u) << c.name;
    EXPECT_EQ(KitTest::Opened()[0].how, c.how) << c.name;
    EXPECT_EQ(KitTest::Opened()[0].target, shared.string() + "/" + c.name);
    EXPECT_TRUE(KitTest::MessageBoxes().empty()) << c.name;

    // The same file beside the program wins.
    KitTest::Reset();
    KitTest::SetProgramFolder((dir_ / "program").string());
    ASSERT_TRUE(app_test::RunCommand(c.command)) << c.name;
    ASSERT_EQ(KitTest::Opened().size(), 1u) << c.name;
    EXPECT_EQ(KitTest::Opened()[0].target, In("program", c.name));
  }
  // Found in neither: the message names the program's own folder.
  fs::remove(shared / kManualFileName);
  KitTest::Reset();
  KitTest::SetProgramFolder((prefix / "bin").string());
  KitTest::AnswerMessageBox(1);
  ASSERT_TRUE(app_test::RunCommand(kCmdManual));
  EXPECT_TRUE(KitTest::Opened().empty());
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_NE(KitTest::MessageBoxes()[0].text.find((prefix / "bin").string() + "/" + kManualFileName),
            std::string::npos)
      << KitTest::MessageBoxes()[0].text;
}

// When the desktop has no program for the manual, the page, the folder or
// the web address, the command says so, naming it.
TEST_F(HelpCommandsTest, WhatTheDesktopCannotOpenIsNamedInAMessage) {
  WriteSettings("[HKEY_LOCAL_MACHINE\\Software\\Orvandel\\Quelmar]\nInstallDir=" +
                (dir_ / "installed").string() + "\n");
  struct Case {
    int command;
    std::string target;
  };
  for (const Case& c : std::vector<Case>{{kCmdManual, In("installed", kManualFileName)},
                                         {kCmdPyCurveModels, In("installed", kPyModelsPageName)},
                                         {kCmdExampleFolder, In("installed", kExamplesFolderName)},
                                         {kCmdOnlineResources, kOnlineResourcesAddress}}) {
    KitTest::Reset();
    KitTest::FailOpening(true);
    KitTest::AnswerMessageBox(1);
    ASSERT_TRUE(app_test::RunCommand(c.command));
    ASSERT_EQ(KitTest::Opened().size(), 1u) << c.target;
    ASSERT_EQ(KitTest::MessageBoxes().size(), 1u) << c.target;
    EXPECT_NE(KitTest::MessageBoxes()[0].text.find(c.target), std::string::npos)
        << KitTest::MessageBoxes()[0].text;
    EXPECT_NE(KitTest::MessageBoxes()[0].text.find("could not be opened"), std::string::npos);
  }
}

}  // namespace
}  // namespace quelmar
