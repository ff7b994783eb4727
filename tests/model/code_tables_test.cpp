#include "model/code_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace quelmar {
namespace {

TEST(CodeTablesTest, CategoryOfModel) {
  // Out of range and the null material itself.
  for (int id : {1, 0, 34, -5, 1000}) EXPECT_EQ(GetSoilCategoryOfPyModel(id), 1) << id;
  // Models 21 and 22 sit in every list but read back as cohesionless.
  EXPECT_EQ(GetSoilCategoryOfPyModel(21), 2);
  EXPECT_EQ(GetSoilCategoryOfPyModel(22), 2);
  // The edges of each run of the table.
  const std::map<int, int> edges = {{2, 3},  {7, 3},  {8, 2},  {13, 2}, {14, 4}, {19, 4}, {20, 3},
                                    {23, 3}, {24, 3}, {25, 2}, {30, 2}, {31, 3}, {32, 2}, {33, 2}};
  for (const auto& [id, category] : edges) EXPECT_EQ(GetSoilCategoryOfPyModel(id), category) << id;
}

TEST(CodeTablesTest, ModelListPositions) {
  struct Case {
    int position, category, id;
  };
  const Case cases[] = {{1, 2, 8},  {16, 2, 22}, {17, 2, 1}, {12, 3, 22}, {1, 3, 2},
                        {8, 4, 22}, {9, 4, 1},   {1, 4, 14}, {0, 3, 1},   {-1, 2, 1},
                        {1, 1, 1},  {3, 1, 1},   {1, 0, 1},  {1, 5, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetPyModelIdFromList(c.position, c.category), c.id)
        << c.position << ", " << c.category;
  }
}

// The two tables must agree: every model of a category's list (apart from
// the shared 21 and 22) has that category, and the lists together name each
// model 2..33 once (21 and 22 once per list).
TEST(CodeTablesTest, ListsAgreeWithCategories) {
  std::map<int, int> seen;
  const std::map<int, int> lengths = {{2, 16}, {3, 12}, {4, 8}};
  for (const auto& [category, length] : lengths) {
    for (int position = 1; position <= length; ++position) {
      const int id = GetPyModelIdFromList(position, category);
      ++seen[id];
      if (id == 21 || id == 22) {
        EXPECT_GE(position, length - 1) << "shared models close the list";
        continue;
      }
      EXPECT_EQ(GetSoilCategoryOfPyModel(id), category) << id;
    }
    EXPECT_EQ(GetPyModelIdFromList(length - 1, category), 21);
    EXPECT_EQ(GetPyModelIdFromList(length, category), 22);
  }
  for (int id = 2; id <= 33; ++id) EXPECT_EQ(seen[id], (id == 21 || id == 22) ? 3 : 1) << id;
  EXPECT_EQ(seen.size(), 32u);
}

}  // namespace
}  // namespace quelmar
