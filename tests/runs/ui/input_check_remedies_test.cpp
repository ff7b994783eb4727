// The input-check and outcome texts with their remedies in the "Analyze"
// dialog: exact field texts (TAB, CR LF), colours and the final line.
#include <gtest/gtest.h>

#include "runs/ui/analyze_dialog_texts.h"

namespace quelmar {
namespace {

// Folds the list of dialog actions an update returns into the few facts the tests compare. A
// helper runs the update and fills this record, and the tests check it together with the line list
// they passed in. The defaults stay when no matching action came, so colour 0 or an empty text can
// mean that nothing was written.
struct Seen {
  std::string Text;         // field 1225
  int Colour = 0;           // the last text colour of 1225
  bool FinalBlank = false;  // 1274 set to one blank
  bool ProgressHidden = false;
};

Seen ShowRemedies(int check, int outcome, AnalyzeMessageLines& lines) {
  Seen s;
  // Later actions overwrite earlier ones, so each member ends as the last matching action left it;
  // FinalBlank turns false again if other text follows the blank.
  for (const AnalyzeDialogAction& a : InputCheckWithRemediesUpdate(check, outcome, lines)) {
    if (a.Operation == AnalyzeDialogOperation::PutText && a.Field == kAnalyzeMessageField)
      s.Text = a.Text;
    if (a.Operation == AnalyzeDialogOperation::Colour && a.Field == kAnalyzeMessageField)
      s.Colour = a.TextColour;
    if (a.Operation == AnalyzeDialogOperation::PutText && a.Field == kAnalyzeFinalLineField)
      s.FinalBlank = a.Text == " " && a.Length == 1;
    if (a.Operation == AnalyzeDialogOperation::FieldState && a.Field == kAnalyzeProgressBar)
      s.ProgressHidden = a.State == 3;
  }
  return s;
}

TEST(InputCheckWithRemedies, TextsColoursAndFinalLine) {
  struct Case {
    int check, outcome;
    const char* text;
    int colour;
    bool blank;
  };
  // A non-zero check wins over the outcome: 107 alone gives the blue success text, but 28 with 107
  // gives the red pile length warning. With both zero only a line break is expected.
  const Case cases[] = {
      {0, 105,
       "Warning:\tLateral force analysis cannot be completed within the specified tolerance.\r\nReason:\tThis may "
       "be caused by the insufficient load steps, excessive pile loadings, plastic hinge or other errors in the "
       "input file.",
       kColourRed, true},
      {0, 107,
       "Analysis:\tLateral force analysis is successfully completed within the specified tolerance.\r\nResults:\t"
       "Click OK Button to view analysis results.",
       kColourBlue, false},
      {28, 107,
       "Warning:\tPile length is less than 2 times pile diameter.\r\nSolution:\tReview and increase the pile "
       "length.",
       kColourRed, true},
      {24, 110,
       "Warning:\tPile length is greater than the total thickness of the input soil layers.\r\nSolution:\tReview "
       "the pile length and soil layer input file data.",
       kColourRed, true},
      {0, 0, "\r\n", 0, false},
  };
  for (const Case& c : cases) {
    AnalyzeMessageLines lines;
    const Seen s = ShowRemedies(c.check, c.outcome, lines);
    EXPECT_EQ(s.Text, c.text) << c.check << " " << c.outcome;
    EXPECT_EQ(s.Colour, c.colour);
    EXPECT_EQ(s.FinalBlank, c.blank);
    EXPECT_TRUE(s.ProgressHidden);
  }
}

TEST(InputCheckWithRemedies, LinesOfTheListAndTheStepSizeLine) {
  AnalyzeMessageLines lines;
  // The same list goes through both calls, so the check after the second one shows that its first
  // line was replaced.
  const Seen s = ShowRemedies(0, 1051, lines);
  EXPECT_NE(s.Text.find("reduced step size\r\n"), std::string::npos);
  ASSERT_EQ(lines.Lines.size(), 2u);
  EXPECT_EQ(lines.Lines[0].size(), 256u);
  ShowRemedies(27, 0, lines);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(lines.Lines[0].rfind(
                "Warning:\tThe angle of the sloping ground surface is greater than the minimum", 0),
            0u);
  EXPECT_EQ(lines.Count, 0);
}

}  // namespace
}  // namespace quelmar
