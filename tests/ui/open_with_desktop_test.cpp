// A file a command wrote and the desktop cannot open is named in a message
// that says it was written; one the desktop opens asks nothing.
#include "ui/open_with_desktop.h"

#include <gtest/gtest.h>

#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"

namespace quelmar {
namespace {

class OpenWithDesktopTest : public KitGuiTest {};

TEST_F(OpenWithDesktopTest, AWrittenFileThatCannotBeOpenedIsNamed) {
  EXPECT_TRUE(OpenWrittenFile("\"/projects/pile.csv\""));
  EXPECT_TRUE(KitTest::MessageBoxes().empty());
  ASSERT_EQ(KitTest::Opened().size(), 1u);
  EXPECT_EQ(KitTest::Opened()[0].target, "/projects/pile.csv");

  KitTest::FailOpening(true);
  KitTest::AnswerMessageBox(1);
  EXPECT_FALSE(OpenWrittenFile("\"/projects/pile report.txt\""));
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  const std::string& text = KitTest::MessageBoxes()[0].text;
  EXPECT_NE(text.find("The file was written:\r\n/projects/pile report.txt\r\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("could not be opened"), std::string::npos) << text;
  EXPECT_EQ(KitTest::MessageBoxes()[0].title, "Open File");
}

// A web address the desktop cannot open is named in a message titled with
// the command that opens it; a file's message keeps "Open File".
TEST_F(OpenWithDesktopTest, AnAddressWithoutABrowserIsNamedUnderItsCommand) {
  KitTest::FailOpening(true);
  const struct {
    bool (*open)(std::string_view, std::string_view);
    std::string title;
  } cases[] = {
      {[](std::string_view a, std::string_view) { return OpenWebAddress(a); }, "Online Resources"},
      {OpenShippedFile, "Open File"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    KitTest::AnswerMessageBox(1);
    const std::size_t before = KitTest::MessageBoxes().size();
    EXPECT_FALSE(c.open("https://example.org/quelmar", "user manual"));
    ASSERT_EQ(KitTest::MessageBoxes().size(), before + 1);
    EXPECT_EQ(KitTest::MessageBoxes().back().title, c.title);
    EXPECT_NE(KitTest::MessageBoxes().back().text.find("https://example.org/quelmar"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace quelmar
