/*
 * Checks the p-y model catalogue through its lookups: by model id, and by layer category to the
 * list of models offered there. The first test compares the three texts a model carries, the
 * second its labelled parameters with their slots, and the third the category lists and the
 * membership query over them. Expected values are written out by hand, so a change to a text, slot
 * or list order has to be repeated here.
 */
#include "pycurves/py_model_catalogue.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace quelmar {
namespace {

struct NameRow {
  int Id;
  const char* Name;
  const char* TreeName;
  const char* ProfileName;
};

// The rows where the program's texts differ, and two where they agree.
TEST(PyModelCatalogueTest, NamesPerText) {
  // Each text needs its own check: in row 9 only the profile name differs, while in row 2 the tree
  // and profile names agree and the first name differs.
  const NameRow rows[] = {
      {2, "API Clay RP2A", "API Soft Clay", "API Soft Clay"},
      {9, "Sand - Reese et al. (1974)", "Sand - Reese et al. (1974)", "Reese Sand"},
      {13, "Calcareous Soil - Dyson and Randolph (2001)",
       "Calcareous Soil - Dyson and Randolph (2001)",
       "Calcareous Soil - Dyson and Randolph (2001)"},
      {22, "User p-y Curves", "User Defined p-y Curves", "User Defined p-y Curves"},
      {33, "Hybrid Liquefied Sand - Franke & Rollins (2013)",
       "Hybrid Liquefied Sand - Frank & Rollins (2013), Wang & Reese (1998)",
       "Hybrid Liquefied Sand - Frank & Rollins (2013), Wang & Reese (1998)"},
  };
  for (const NameRow& r : rows) {
    const PyModelDescriptor* m = FindPyModel(r.Id);
    // Stops the test on an unknown id, since the lines below dereference the pointer.
    ASSERT_NE(m, nullptr) << r.Id;
    EXPECT_EQ(m->Id, r.Id);
    EXPECT_EQ(m->Name, r.Name) << r.Id;
    EXPECT_EQ(m->TreeName, r.TreeName) << r.Id;
    EXPECT_EQ(m->ProfileName, r.ProfileName) << r.Id;
  }
  // Ids just outside 1 to 33 give null instead of a neighbouring model.
  EXPECT_EQ(FindPyModel(0), nullptr);
  EXPECT_EQ(FindPyModel(34), nullptr);
}

// Joins label and slot in catalogue order, so "RR: " in slot 2 becomes "RR: [2]". The id must
// exist, as the lookup result is not checked. Parameters without a label are skipped, so an empty
// result does not mean the model has no parameters.
std::vector<std::string> Labels(int id) {
  std::vector<std::string> labels;
  for (const PyModelParameter& p : FindPyModel(id)->Parameters) {
    if (p.Label == nullptr) continue;
    labels.push_back(std::string(p.Label) + "[" + std::to_string(p.Slot) + "]");
  }
  return labels;
}

TEST(PyModelCatalogueTest, ParametersWithTheirSlots) {
  // The order is the catalogue's, not by slot number: slot 6 comes second.
  EXPECT_EQ(Labels(13), (std::vector<std::string>{"Qc ([1]", "Strength Increment ([6]", "RR: [2]",
                                                  "nn: [3]", "mm: [4]"}));
  EXPECT_EQ(Labels(21), (std::vector<std::string>{"Modulus of Subgrade Reaction, Kh ([3]",
                                                  "Modulus Increment, dKh ([7]"}));
  EXPECT_EQ(FindPyModel(21)->Parameters[1].Unit, PyParameterUnit::SubgradeGradient);
  EXPECT_TRUE(Labels(10).empty());
  EXPECT_TRUE(Labels(22).empty());
  EXPECT_TRUE(FindPyModel(29)->UsesConeResistance);
  EXPECT_FALSE(FindPyModel(28)->UsesConeResistance);
}

TEST(PyModelCatalogueTest, LayerKindsOfferTheirModelsInListOrder) {
  const std::span<const int> cohesive = PyModelsOfCategory(3);
  // Fatal on a mismatch, because indexing a shorter span below would be out of bounds.
  ASSERT_EQ(cohesive.size(), 12u);
  EXPECT_EQ(cohesive[0], 2);
  EXPECT_EQ(cohesive[1], 23);
  EXPECT_EQ(cohesive[7], 20);
  EXPECT_EQ(PyModelsOfCategory(2).size(), 16u);
  EXPECT_EQ(PyModelsOfCategory(4).size(), 8u);
  // The elastic subgrade and user curves come with every layer kind but null.
  for (int category : {2, 3, 4}) {
    EXPECT_TRUE(PyModelAllowedIn(21, category)) << category;
    EXPECT_TRUE(PyModelAllowedIn(22, category)) << category;
  }
  EXPECT_FALSE(PyModelAllowedIn(21, 1));
  EXPECT_TRUE(PyModelAllowedIn(1, 1));
  EXPECT_FALSE(PyModelAllowedIn(14, 3));
  // An unlisted category yields an empty list, not a failure.
  EXPECT_TRUE(PyModelsOfCategory(5).empty());
  // Every model but the null material is offered somewhere.
  for (int id = 2; id <= kPyModelCatalogueSize; ++id) {
    // One category is enough. A model added to the catalogue but to none of these lists fails here
    // with its id.
    EXPECT_TRUE(PyModelAllowedIn(id, 2) || PyModelAllowedIn(id, 3) || PyModelAllowedIn(id, 4))
        << id;
  }
}

}  // namespace
}  // namespace quelmar
