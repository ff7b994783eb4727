#pragma once
// What the program's GUI tests share: a menu command through the router, a
// test folder with its own preferences, a small saved project, and main
// window hooks that count what the project commands asked of the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/event_routers.h"
#include "app/kit_preferences.h"
#include "app/project_commands.h"
#include "kit/gui/windows.h"
#include "model/model_defaults.h"
#include "model/project_file.h"

namespace quelmar::app_test {

// A menu command through the program's router and command table.
inline bool RunCommand(int command) {
  WindowMessage msg;
  msg.value1 = command;
  return HandleMenuCommand(msg);
}

// A fresh folder named for the running test and process (two runs of the
// suite at once keep apart), whose "appdata" holds the kit's preferences
// while it runs.
inline std::filesystem::path MakeTestFolder(const std::string& prefix) {
  namespace fs = std::filesystem;
  const fs::path folder =
      fs::path(::testing::TempDir()) /
      (prefix + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
       std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "appdata");
  setenv("KIT_APPDATA", (folder / "appdata").c_str(), 1);
  return folder;
}

// The main window of a project-command test, with no recent projects and
// `hooks` in place of the window's own.
inline void OpenTestMainWindow(ProjectWindowHooks& hooks) {
  ProgramRecentProjects() = RecentProjects{};
  WindowOpen(kWindowStatusBar, -1, -1, 1366, 768, 30001, 30101, "Quelmar", -1);
  SetProjectWindowHooks(&hooks);
}

// Writes a two-layer, two-load-case project; false when the write failed.
inline bool WriteTwoLayerProject(const std::string& path) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToDefaults(*store);
  store->Layers.Count = 2;
  store->Layers(2) = store->Layers(1);
  store->Layers(2).MaterialSet = 3;
  store->LoadCases.Count = 2;
  store->LoadCases(2) = store->LoadCases(1);
  return WriteProjectFile(path, *store) == ProjectWriteStatus::kDone;
}

struct RecordingHooks : ProjectWindowHooks {
  int editing = 0, trees = 0, ends = 0, outputWindows = 0;
  int resultsEnabled = -1;
  std::filesystem::path outputTitle;  // the file the output window was last retitled for
  void SetInputEditingEnabled(int mode) override { editing = mode; }
  void RebuildInputTree() override { ++trees; }
  void DrawGroundProfile(int) override {}
  void RefreshModelViews() override {}
  void SetResultCommandsEnabled(bool on) override { resultsEnabled = on ? 1 : 0; }
  void OpenOutputWindow() override { ++outputWindows; }
  void RetitleOutputWindow(const std::filesystem::path& path) override { outputTitle = path; }
  void EndProgram() override { ++ends; }
};

}  // namespace quelmar::app_test
