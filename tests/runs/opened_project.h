#pragma once
// A model written to a project file and opened over a new project, as the
// program opens a file: the reader's refusal, or the opened model with its
// mesh made again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/project_file.h"

namespace quelmar::runs_test {

struct OpenedProject {
  std::string refusal;  // the reader's, "" when the file opened
  std::unique_ptr<ModelStore> store;
};

// Writes `model` to "case.kvx" in `folder` and opens it.
inline OpenedProject OpenAsFile(const ModelStore& model, const std::filesystem::path& folder) {
  const std::vector<unsigned char> bytes = EncodeProjectFile(model);
  const std::filesystem::path path = folder / "case.kvx";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  OpenedProject o;
  o.store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*o.store);
  const ProjectReadResult read = ReadProjectFile(path, *o.store);
  if (read.Status != ProjectReadStatus::kDone) {
    o.refusal = read.Reason.empty() ? "refused" : read.Reason;
    return o;
  }
  RefreshMeshAfterOpen(*o.store);
  return o;
}

// Opens the fixture tests/data/<folder>/<name>.kvx as the program opens a
// file (the test fails where it does not open).
inline std::unique_ptr<ModelStore> OpenFixtureProject(const std::string& folder,
                                                      const std::string& name) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  const std::filesystem::path path =
      std::filesystem::path(QUELMAR_TEST_DATA) / folder / (name + ".kvx");
  EXPECT_EQ(ReadProjectFile(path, *store).Status, ProjectReadStatus::kDone) << path;
  RefreshMeshAfterOpen(*store);
  return store;
}

}  // namespace quelmar::runs_test
