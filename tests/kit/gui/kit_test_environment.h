#pragma once
// Runs GUI tests on the offscreen platform with the kit in test mode. Include
// it in a test file: the kit starts once before the first test, and a chooser
// or message box shown without a scripted answer fails the running test.
// Fixtures derived from KitGuiTest get a clean kit before each test and fail
// when a scripted answer was never asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"

namespace quelmar {

class KitTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static char name[] = "kit-test";
    static char* argv[] = {name, nullptr};
    ASSERT_TRUE(StartKit(1, argv));
    KitTest::Begin();
    KitTest::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
  }
};

inline const bool kKitTestEnvironmentRegistered =
    (::testing::AddGlobalTestEnvironment(new KitTestEnvironment), true);

class KitGuiTest : public ::testing::Test {
 protected:
  void SetUp() override { KitTest::Reset(); }
  void TearDown() override {
    for (const std::string& a : KitTest::UnusedAnswers())
      ADD_FAILURE() << "scripted " << a << " was never asked for";
    KitTest::Reset();
  }
};

}  // namespace quelmar
