// Dialogs built from a test template (data/dialogs/dlg901.ui and .ext): every
// field type's put and get, states, colours, ranges, trees, tabs and the
// close box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/base/fixed_text.h"
#include "kit/base/kit_error.h"
#include "kit/base/table.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/field_ranges.h"
#include "kit/gui/gui_errors.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"

namespace quelmar {
namespace {

constexpr int kDlg = 901;

class DialogTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/kit/gui/data");
    WDialogLoad(kDlg);
    WDialogShow(kDialogModeless);
    EnableEventKind(kEventFieldChanged, 1);
    EnableEventKind(kEventTabChanged, 1);
    KitTest::Drain();
    InfoError();
  }
  std::string Get(int ctl, int len = 0) {
    std::string s(static_cast<std::size_t>(len), ' ');
    WDialogGetString(ctl, s);
    return s;
  }
};

TEST_F(DialogTest, TextsComeBackAsPut) {
  // Trailing blanks are trimmed without a length; with one, the first len
  // characters stand exactly as given.
  WDialogPutString(1002, "Pile A   ");
  EXPECT_EQ(Get(1002), "Pile A");
  WDialogPutString(1002, "Pile A   ", 8);
  EXPECT_EQ(Get(1002), "Pile A  ");
  // Filled to the caller's length: padded, or cut.
  EXPECT_EQ(Get(1002, 10), "Pile A    ");
  EXPECT_EQ(Get(1002, 3), "Pil");
  FixedText<12> fixed;
  WDialogGetString(1002, fixed);
  EXPECT_EQ(fixed.View(), "Pile A      ");
  // A Windows-1252 byte (0xB2, superscript two) survives the widget.
  WDialogPutString(1002, "m\xB2");
  EXPECT_EQ(Get(1002), "m\xB2");
  EXPECT_EQ(KitTest::FieldText(kDlg, 1002), "m\xB2");
  // Captions of labels and check boxes.
  WDialogPutString(1001, "Pile name");
  EXPECT_EQ(Get(1001), "Pile name");
  WDialogPutString(1005, "Use the pile");
  EXPECT_EQ(Get(1005), "Use the pile");
  EXPECT_EQ(InfoError(), 0);
}

TEST_F(DialogTest, MultiLineTextKeepsItsExactBytes) {
  // CR LF breaks the lines on screen; the bytes come back exactly, an empty
  // line and a trailing CR LF included, until the user edits the field.
  const std::string text = "Calculating.....\r\nLoad case 1\r\n\r\nDone\r\n";
  WDialogPutString(1014, text, static_cast<int>(text.size()));
  EXPECT_EQ(Get(1014), text);
  ASSERT_TRUE(KitTest::Type(kDlg, 1014, "First\r\nSecond"));
  EXPECT_EQ(Get(1014), "First\r\nSecond");
}

TEST_F(DialogTest, NumbersKeepTheirExactValueUntilEdited) {
  const double third = 1.0 / 3.0;
  // The field's own format from the settings, "(F10.3)", shown trimmed.
  WDialogPutDouble(1003, third);
  EXPECT_EQ(KitTest::FieldText(kDlg, 1003), "0.333");
  double x = 0.0;
  WDialogGetDouble(1003, x);
  EXPECT_EQ(x, third);  // exactly the value put, not 0.333
  // A descriptor passed beats the field's format.
  WDialogPutDouble(1003, 12345.678, "(ES12.4)");
  EXPECT_EQ(KitTest::FieldText(kDlg, 1003), "1.2346E+04");
  // Without either, the kit default "%.10g".
  WDialogPutDouble(1002, third);
  EXPECT_EQ(KitTest::FieldText(kDlg, 1002), "0.3333333333");
  // Once the user types, the text is read.
  ASSERT_TRUE(KitTest::Type(kDlg, 1003, "12.5"));
  WDialogGetDouble(1003, x);
  EXPECT_EQ(x, 12.5);
  EXPECT_EQ(InfoError(), 0);
}

TEST_F(DialogTest, ReadingNumbersFromText) {
  struct Case {
    const char* text;
    double value;
    int error;
  } cases[] = {
      {"  2.5E3 ", 2500.0, 0},
      {"1 000.5", 1000.5, 0},  // blanks are ignored
      {"   ", 0.0, 0},         // all blank is 0
      {"-.5", -0.5, 0},
      {"abc", 0.0, kErrBadChar},
      {"1.2.3", 0.0, kErrBadChar},  // any unparsable text is error 12
  };
  for (const Case& c : cases) {
    WDialogPutString(1002, c.text, 8);
    double x = -99.0;
    WDialogGetDouble(1002, x);
    EXPECT_EQ(x, c.value) << c.text;
    EXPECT_EQ(InfoError(), c.error) << c.text;
  }
}

TEST_F(DialogTest, IntegersOnEditsAndSpins) {
  int i = 0;
  WDialogPutInteger(1004, 17);
  EXPECT_EQ(KitTest::FieldText(kDlg, 1004), "17");
  WDialogGetInteger(1004, i);
  EXPECT_EQ(i, 17);
  WDialogPutInteger(1015, 12);
  WDialogGetInteger(1015, i);
  EXPECT_EQ(i, 12);
  ASSERT_TRUE(KitTest::Type(kDlg, 1015, "7"));
  WDialogGetInteger(1015, i);
  EXPECT_EQ(i, 7);
}

TEST_F(DialogTest, CheckBoxesAndRadioGroups) {
  int on = -1;
  WDialogPutCheckBox(1005, 1);
  WDialogGetCheckBox(1005, on);
  EXPECT_EQ(on, 1);
  WDialogPutCheckBox(1005, 0);
  WDialogGetCheckBox(1005, on);
  EXPECT_EQ(on, 0);
  // Two groups: A1-A3, then (after a label) B1-B2. Setting one clears only
  // its own group.
  int i = -1;
  WDialogGetRadioButton(1006, i);
  EXPECT_EQ(i, 0);  // none set yet
  WDialogPutRadioButton(1008);
  WDialogPutRadioButton(1009);
  WDialogGetRadioButton(1006, i);
  EXPECT_EQ(i, 3);
  WDialogGetRadioButton(1009, i);
  EXPECT_EQ(i, 1);
  WDialogPutRadioButton(1007);
  WDialogGetRadioButton(1006, i);
  EXPECT_EQ(i, 2);
  WDialogGetRadioButton(1009, i);
  EXPECT_EQ(i, 1);
  // The user's click sets the button too.
  ASSERT_TRUE(KitTest::Click(kDlg, 1010));
  WDialogGetRadioButton(1009, i);
  EXPECT_EQ(i, 2);
}

TEST_F(DialogTest, ListsAndCombos) {
  // Items of fixed length are shown trimmed.
  Table1<FixedText<10>, 3> items;
  items(1) = "Clay";
  items(2) = "Sand";
  items(3) = "Rock";
  WDialogPutMenu(1011, items, 3, 2);
  EXPECT_EQ(KitTest::MenuItems(kDlg, 1011), (std::vector<std::string>{"Clay", "Sand", "Rock"}));
  int sel = -1;
  WDialogGetMenu(1011, sel);
  EXPECT_EQ(sel, 2);
  WDialogPutMenu(1011, items, 2, 0);  // n limits the items; 0 selects none
  EXPECT_EQ(KitTest::MenuItems(kDlg, 1011).size(), 2u);
  WDialogGetMenu(1011, sel);
  EXPECT_EQ(sel, 0);
  // Preset items of the settings; a single-selection list.
  EXPECT_EQ(KitTest::MenuItems(kDlg, 1012),
            (std::vector<std::string>{"First", "Second item", "Third"}));
  std::vector<std::string> rows = {"<<Open more files>>", "1   a.kvx"};
  WDialogPutMenu(1012, rows, 2, 1);
  WDialogGetMenu(1012, sel);
  EXPECT_EQ(sel, 1);
  ASSERT_TRUE(KitTest::Choose(kDlg, 1012, 2));
  WDialogGetMenu(1012, sel);
  EXPECT_EQ(sel, 2);
  std::string text(30, ' ');
  WDialogGetString(1012, text);
  EXPECT_EQ(text.substr(0, 10), "1   a.kvx ");
  // A multi-selection list: one flag per item; read as one value it gives
  // its first selected item.
  std::vector<std::string> four = {"a", "b", "c", "d"};
  const int flags[] = {0, 1, 0, 1};
  WDialogPutMenu(1013, four, 4, flags);
  int back[4] = {9, 9, 9, 9};
  WDialogGetMenu(1013, back);
  EXPECT_EQ(std::vector<int>(back, back + 4), std::vector<int>({0, 1, 0, 1}));
  WDialogGetMenu(1013, sel);
  EXPECT_EQ(sel, 2);
}

// A number entered outside an edit's range is refused but kept as typed,
// for the user to correct: one field-changed event marked kFieldOutOfRange
// tells the dialog, and a read gives the last value within the range with
// error kErrEntryOutOfRange, so a dialog that does not check stores no
// value its field refuses. An integer field's fraction reverts, with no
// event. Text that is no number of the field stays as typed, with no event,
// and a read reports it (error 12) with the value of the last entry, so a
// dialog's check can name the field and a dialog that does not check loses
// nothing. Spins alike, a number outside an integer spin's range kept as
// an edit's: Qt's own would drop the "x" of "0x10", read "1,5" as 15 and
// put its value back over 21.
TEST_F(DialogTest, EntriesOutsideTheRangeAreRefusedAndKept) {
  WDialogPutDouble(1003, 10.0);
  WDialogPutInteger(1004, 7);
  WDialogPutInteger(1015, 12);
  enum Outcome { kAccepted, kKept, kReverted, kUnreadable };
  struct Case {
    int ctl;
    const char* typed;
    Outcome outcome;
    double read;  // what a read gives afterwards
  } cases[] = {
      {1003, "150", kKept, 10.0},   // above 100
      {1003, "-0.1", kKept, 10.0},  // below 0
      {1003, "abc", kUnreadable, 10.0},
      {1003, "1,5", kUnreadable, 10.0},
      {1003, "100", kAccepted, 100.0},  // the range is inclusive
      {1003, "1e", kUnreadable, 100.0},
      {1004, "2.5", kReverted, 7.0},  // an integer field takes no fraction
      {1004, "51", kKept, 7.0},
      {1004, "0x10", kUnreadable, 7.0},
      {1004, "50", kAccepted, 50.0},
      {1015, "21", kKept, 12.0},  // above 20
      {1015, "-1", kKept, 12.0},  // below 0
      {1015, "1,5", kUnreadable, 12.0},
      {1015, "0x10", kUnreadable, 12.0},
      {1015, "1.5", kUnreadable, 12.0},
      {1015, "1e", kUnreadable, 12.0},
      {1015, "20", kAccepted, 20.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ctl) + " " + c.typed);
    std::string before = KitTest::FieldText(kDlg, c.ctl);
    ASSERT_TRUE(KitTest::Type(kDlg, c.ctl, c.typed));
    auto events = KitTest::Drain();
    if (c.outcome == kAccepted || c.outcome == kKept) {
      EXPECT_EQ(KitTest::FieldText(kDlg, c.ctl), c.typed);
      ASSERT_EQ(events.size(), 1u);
      EXPECT_EQ(events[0].kind, kEventFieldChanged);
      EXPECT_EQ(events[0].msg.win, kDlg);
      EXPECT_EQ(events[0].msg.value2, c.ctl);
      EXPECT_EQ(events[0].msg.value3, c.outcome == kKept ? kFieldOutOfRange : 0);
    } else {
      EXPECT_EQ(KitTest::FieldText(kDlg, c.ctl), c.outcome == kReverted ? before : c.typed);
      EXPECT_TRUE(events.empty());
    }
    const int error = c.outcome == kUnreadable ? kErrBadChar
                      : c.outcome == kKept     ? kErrEntryOutOfRange
                                               : 0;
    double x = -1.0;
    WDialogGetDouble(c.ctl, x);
    EXPECT_EQ(InfoError(), error);
    EXPECT_EQ(x, c.read);
    int i = -1;
    WDialogGetInteger(c.ctl, i);
    EXPECT_EQ(InfoError(), error);
    EXPECT_EQ(i, static_cast<int>(c.read));
  }
  // A put is not an entry: the program may show any value.
  WDialogPutDouble(1003, 500.0);
  EXPECT_EQ(KitTest::FieldText(kDlg, 1003), "500.000");
}

// An entry equal to a limit of its field's range is within the range, also
// when the dialog reads it before the field has committed it: the user
// typed it and pressed OK (its accelerator clicks the button with the focus
// still in the field), or the close box's keep reads the fields as shown.
constexpr int kRangedReal = 1003, kRangedInteger = 1004, kRangeOk = 1018;

TEST_F(DialogTest, ALimitTypedAndReadBeforeCommitIsTakenAsTyped) {
  enum class Path { kOkButton, kCloseBox };
  struct Case {
    int field;
    double lo, hi;  // the range, set while the program runs
    const char* typed;
    bool within;
    double read;  // what the dialog reads when the button's event comes
  };
  const Case cases[] = {
      // 0 to 45 degrees.
      {kRangedReal, 0.0, 45.0, "45", true, 45.0},
      {kRangedReal, 0.0, 45.0, "45.000", true, 45.0},
      {kRangedReal, 0.0, 45.0, "0", true, 0.0},
      {kRangedReal, 0.0, 45.0, "45.001", false, 10.0},
      {kRangedReal, 0.0, 100.0, "1e2", true, 100.0},
      // A whole number field.
      {kRangedInteger, 1.0, 50.0, "50", true, 50.0},
      {kRangedInteger, 1.0, 50.0, "51", false, 10.0},
      // A negative range.
      {kRangedReal, -45.0, -5.0, "-5", true, -5.0},
      {kRangedReal, -45.0, -5.0, "-45", true, -45.0},
  };
  for (const Path path : {Path::kOkButton, Path::kCloseBox}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(path == Path::kOkButton ? "OK " : "close box ") + c.typed);
      WDialogSelect(kDlg);
      if (c.field == kRangedInteger) {
        WDialogRangeInteger(c.field, static_cast<int>(c.lo), static_cast<int>(c.hi));
        WDialogPutInteger(c.field, 10);
      } else {
        WDialogRangeDouble(c.field, c.lo, c.hi);
        WDialogPutDouble(c.field, c.lo >= 0.0 ? 10.0 : -10.0);
      }
      KitTest::Drain();
      InfoError();
      // Typed, the focus still in the field: nothing committed yet.
      ASSERT_TRUE(KitTest::Type(kDlg, c.field, c.typed, false));
      ASSERT_TRUE(path == Path::kOkButton ? KitTest::Press(kDlg, kRangeOk)
                                          : KitTest::CloseBox(kDlg));
      const auto events = KitTest::Drain();
      ASSERT_FALSE(events.empty());
      EXPECT_EQ(events.back().kind, kEventButton);
      // The dialog reads the field as its button handler does.
      WDialogSelect(kDlg);
      double x = -1.0;
      WDialogGetDouble(c.field, x);
      const int error = InfoError();
      const double expected = c.within ? c.read : (c.lo < 0.0 ? -10.0 : 10.0);
      EXPECT_EQ(error, c.within ? 0 : kErrEntryOutOfRange);
      EXPECT_EQ(x, expected);
      if (c.field == kRangedInteger) {
        int i = -1;
        WDialogGetInteger(c.field, i);
        EXPECT_EQ(InfoError(), c.within ? 0 : kErrEntryOutOfRange);
        EXPECT_EQ(i, static_cast<int>(expected));
      }
      // The range the dialog's check states is the field's own.
      double lo = 0.0, hi = 0.0;
      ASSERT_TRUE(WDialogGetRange(c.field, lo, hi));
      EXPECT_EQ(lo, c.lo);
      EXPECT_EQ(hi, c.hi);
      if (!KitTest::DialogShown(kDlg)) WDialogShow(kDialogModeless);
      KitTest::Drain();
    }
  }
}

TEST_F(DialogTest, FieldStatesAndTheBuddyLabel) {
  // The settings make 1022 read-only from the start: shown, not editable.
  EXPECT_EQ(KitTest::FieldState(kDlg, 1022), kFieldReadOnly);
  EXPECT_FALSE(KitTest::Type(kDlg, 1022, "x"));
  for (int state : {kFieldDisabled, kFieldReadOnly, kFieldHidden, kFieldEnabled}) {
    WDialogFieldState(1002, state);
    EXPECT_EQ(KitTest::FieldState(kDlg, 1002), state);
    // The label naming the field follows it.
    EXPECT_EQ(KitTest::FieldState(kDlg, 1001), state == kFieldHidden     ? 3
                                               : state == kFieldDisabled ? 0
                                                                         : 1);
  }
  // A button made read-only is greyed and inert.
  WDialogFieldState(1018, kFieldReadOnly);
  EXPECT_EQ(KitTest::FieldState(kDlg, 1018), kFieldReadOnly);
  EXPECT_FALSE(KitTest::Press(kDlg, 1018));
  WDialogFieldState(1018, kFieldEnabled);
  EXPECT_TRUE(KitTest::Press(kDlg, 1018));
  WDialogFieldState(1018, 4);
  EXPECT_EQ(InfoError(), kErrBadArgument);
}

TEST_F(DialogTest, ColoursTooltipsAndProgressBars) {
  // The swatch's colours come from the settings: blue on yellow.
  EXPECT_EQ(KitTest::FieldColour(kDlg, 1019, 1), 0 + 256 * 0 + 65536 * 255);
  EXPECT_EQ(KitTest::FieldColour(kDlg, 1019, 2), 255 + 256 * 255);
  WDialogColour(1019, -1, 128);
  EXPECT_EQ(KitTest::FieldColour(kDlg, 1019, 1), -1);
  EXPECT_EQ(KitTest::FieldColour(kDlg, 1019, 2), 128);
  WDialogTooltip(1002, "The pile's name  ");
  EXPECT_EQ(KitTest::FieldTooltip(kDlg, 1002), "The pile's name");
  // The settings give the bar the range 0..200.
  WDialogPutProgressBar(1016, 150);
  EXPECT_EQ(KitTest::ProgressValue(kDlg, 1016), 150);
  WDialogRangeProgressBar(1016, 1, 11);
  WDialogPutProgressBar(1016, 11);
  EXPECT_EQ(KitTest::ProgressValue(kDlg, 1016), 11);
}

// A tree 200 pixels wide cuts a long line; resting the mouse on it shows
// the whole line, a line shown whole shows no tip. The lines of the input
// tree are such lines: a value at the end of a long name.
TEST_F(DialogTest, ATreeItemItCutsShowsItsWholeTextAsATip) {
  const std::string angle = "Friction angle of the soil, phi (degrees) = 35.000";
  const std::string length = "Total pile length (m) = 24.500 < 30.000 m of the site";
  WDialogInsertTreeviewItem(1017, 0, kTreeFirst, 1, "Soil");
  WDialogInsertTreeviewItem(1017, 1, kTreeLastChild, 10, "Layer 1");
  WDialogInsertTreeviewItem(1017, 10, kTreeLastChild, 11, angle);
  WDialogInsertTreeviewItem(1017, 1, kTreeAfter, 20, length);
  WDialogInsertTreeviewItem(1017, 20, kTreeAfter, 30, "Loads");
  WDialogSetTreeviewState(1017, 1, 2);
  WDialogSetTreeviewState(1017, 10, 2);
  const std::pair<int, std::string> cases[] = {
      {1, ""}, {10, ""}, {11, angle}, {20, length}, {30, ""}};
  for (const auto& [id, tip] : cases) EXPECT_EQ(KitTest::TreeItemTip(kDlg, 1017, id), tip) << id;
}

TEST_F(DialogTest, TreeItemsArePlacedByRelation) {
  WDialogInsertTreeviewItem(1017, 0, kTreeFirst, 1, "Project");
  WDialogInsertTreeviewItem(1017, 1, kTreeLastChild, 10, "Sections");
  WDialogInsertTreeviewItem(1017, 10, kTreeLastChild, 11, "Section 1");
  WDialogInsertTreeviewItem(1017, 10, kTreeAfter, 20, "Loads");
  WDialogInsertTreeviewItem(1017, 11, kTreeAfter, 12, "Section 2");
  // Left out without a word: a duplicate id, an unknown ref, a relation the
  // kit does not know, and a second "first" item.
  WDialogInsertTreeviewItem(1017, 10, kTreeLastChild, 11, "Duplicate");
  WDialogInsertTreeviewItem(1017, 99, kTreeAfter, 30, "Orphan");
  WDialogInsertTreeviewItem(1017, 1, 1, 31, "Odd relation");
  WDialogInsertTreeviewItem(1017, 0, kTreeFirst, 32, "Second root");
  EXPECT_EQ(InfoError(), 0);
  using T = KitTest::TreeItem;
  std::vector<T> items = KitTest::TreeItems(kDlg, 1017);
  std::vector<T> expected = {{1, 0, "Project"},
                             {10, 1, "Sections"},
                             {11, 10, "Section 1"},
                             {12, 10, "Section 2"},
                             {20, 1, "Loads"}};
  ASSERT_EQ(items.size(), expected.size());
  for (std::size_t k = 0; k < items.size(); ++k) {
    EXPECT_EQ(items[k].id, expected[k].id);
    EXPECT_EQ(items[k].parent, expected[k].parent);
    EXPECT_EQ(items[k].text, expected[k].text);
  }
  WDialogSetTreeviewState(1017, 10, 2);
  EXPECT_TRUE(KitTest::TreeItemExpanded(kDlg, 1017, 10));
  int id = -1;
  WDialogGetTreeview(1017, id);
  EXPECT_EQ(id, 0);
  WDialogPutTreeview(1017, 12);
  WDialogGetTreeview(1017, id);
  EXPECT_EQ(id, 12);
  EXPECT_TRUE(KitTest::Drain().empty());  // a put raises nothing
  ASSERT_TRUE(KitTest::ChooseTreeItem(kDlg, 1017, 20));
  auto events = KitTest::Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].msg.value2, 1017);
  // With refusal off a duplicate id is taken.
  WDialogTreeviewRefuse(0);
  WDialogInsertTreeviewItem(1017, 20, kTreeLastChild, 11, "Again");
  EXPECT_EQ(KitTest::TreeItems(kDlg, 1017).size(), 6u);
  WDialogClearField(1017);
  EXPECT_TRUE(KitTest::TreeItems(kDlg, 1017).empty());
}

TEST_F(DialogTest, TabPagesAreDialogsOfTheirOwn) {
  // Pages 902 and 903 were loaded with 901 and carry their captions.
  EXPECT_TRUE(KitTest::DialogLoaded(902));
  EXPECT_TRUE(KitTest::DialogLoaded(903));
  EXPECT_EQ(KitTest::CurrentTab(kDlg, 1020), 902);
  // The program's choice raises nothing; the picture on the page that comes
  // into view is exposed.
  WDialogSetTab(1020, 903);
  EXPECT_EQ(KitTest::CurrentTab(kDlg, 1020), 903);
  auto events = KitTest::Drain();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0].kind, kEventExpose);
  EXPECT_EQ(events[0].msg.win, 903);
  EXPECT_EQ(events[0].msg.value4, 1102);
  for (const auto& e : events) EXPECT_NE(e.kind, kEventTabChanged);
  // The user's choice raises kind 11 from the dialog holding the tabs.
  ASSERT_TRUE(KitTest::ChooseTab(kDlg, 1020, 902));
  events = KitTest::Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, kEventTabChanged);
  EXPECT_EQ(events[0].msg.win, kDlg);
  EXPECT_EQ(events[0].msg.value2, 902);
  // A disabled page cannot be chosen.
  WDialogTabState(1020, 903, 0);
  EXPECT_FALSE(KitTest::TabEnabled(kDlg, 1020, 903));
  EXPECT_FALSE(KitTest::ChooseTab(kDlg, 1020, 903));
  // A page's controls answer as the page's own.
  WDialogSelect(902);
  ASSERT_TRUE(KitTest::Press(902, 1101));
  events = KitTest::Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, kEventButton);
  EXPECT_EQ(events[0].msg.win, 902);
  EXPECT_EQ(events[0].msg.value1, 1101);
}

TEST_F(DialogTest, CloseBoxEscAndCancelAreButtonTwo) {
  ASSERT_TRUE(KitTest::CloseBox(kDlg));
  ASSERT_TRUE(KitTest::Escape(kDlg));
  ASSERT_TRUE(KitTest::Press(kDlg, 2));
  auto events = KitTest::Drain();
  ASSERT_EQ(events.size(), 3u);
  for (const auto& e : events) {
    EXPECT_EQ(e.kind, kEventButton);
    EXPECT_EQ(e.msg.win, kDlg);
    EXPECT_EQ(e.msg.value1, 2);
  }
  // None of them hid the dialog: the program decides.
  EXPECT_TRUE(KitTest::DialogShown(kDlg));
  // Esc on a tab page closes the dialog that holds it.
  ASSERT_TRUE(KitTest::Escape(902));
  events = KitTest::Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].msg.win, kDlg);
  EXPECT_EQ(events[0].msg.value1, 2);
  // Enter presses the default button.
  ASSERT_TRUE(KitTest::Enter(kDlg));
  events = KitTest::Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].msg.value1, 1018);
  // So does a double click in the list the settings name.
  ASSERT_TRUE(KitTest::DoubleClickItem(kDlg, 1012, 1));
  events = KitTest::Drain();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().kind, kEventButton);
  EXPECT_EQ(events.back().msg.value1, 1018);
}

TEST_F(DialogTest, LoadingAgainKeepsContentsAndUnloadingResets) {
  WDialogPutString(1002, "kept");
  WDialogTitle("Renamed");
  WDialogLoad(906);
  WDialogLoad(kDlg);  // only makes it current
  EXPECT_EQ(Get(1002), "kept");
  EXPECT_EQ(KitTest::DialogTitle(kDlg), "Renamed");
  WDialogUnload();
  EXPECT_FALSE(KitTest::DialogLoaded(kDlg));
  EXPECT_FALSE(KitTest::DialogLoaded(902));  // its pages go with it
  WDialogLoad(kDlg);
  EXPECT_EQ(Get(1002), "");
  EXPECT_EQ(KitTest::DialogTitle(kDlg), "Field test");
}

TEST_F(DialogTest, DialogUnitsAndFieldPositions) {
  // Template 908 is in dialog units: 1.5 px across, 1.625 px down. The edit
  // at (10, 20) sized 40 x 8 units is at (15, 32.5 -> 33) sized 60 x 13.
  WDialogLoad(908);
  int x = 0, y = 0, w = 0, h = 0;
  WDialogFieldPos(1501, x, y, w, h);
  EXPECT_EQ(x, 15);
  EXPECT_EQ(y, 33);
  EXPECT_EQ(w, 60);
  EXPECT_EQ(h, 13);
  WDialogSizePos(300, 0, 0, 0);
  WDialogShow(kDialogModeless);
  EXPECT_EQ(WInfoDialog(8), 300);
  EXPECT_EQ(WInfoDialog(9), 130);  // 80 units down kept
}

TEST_F(DialogTest, FailuresAreRecordedNotThrown) {
  // A control its template does not have fails a test, naming both.
  std::vector<std::string> seen;
  KitTest::SetFailureHandler([&](const std::string& what) { seen.push_back(what); });
  WDialogPutString(4444, "x");
  KitTest::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
  EXPECT_EQ(InfoError(), kErrNoControl);
  EXPECT_EQ(seen, std::vector<std::string>{"dialog 901 has no control 4444"});
  WDialogPutCheckBox(1002, 1);
  EXPECT_EQ(InfoError(), kErrControlKind);
  WDialogLoad(999);
  EXPECT_EQ(InfoError(), kErrTemplate);
  EXPECT_EQ(KitTest::CurrentDialog(), kDlg);  // a failed load changes nothing
  WDialogSelect(999);
  EXPECT_EQ(InfoError(), kErrNoDialog);
  WDialogUnload();
  WDialogPutString(1002, "x");
  EXPECT_EQ(InfoError(), kErrNoDialog);
}

}  // namespace
}  // namespace quelmar
