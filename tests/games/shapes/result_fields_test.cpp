// Every shape game keeps the result it hands back in a registered field, so the driver's dump and `expect field`
// show it and copies of a live game keep it.
#include <gtest/gtest.h>

#include <string>

#include "engine/type_info.h"

namespace {

struct ResultField {
  const char* type;
  const char* field;
};

class ResultFieldTest : public ::testing::TestWithParam<ResultField> {};

TEST_P(ResultFieldTest, IsRegistered) {
  const engine::TypeInfo* type = engine::TypeRegistry::Find(GetParam().type);
  ASSERT_NE(type, nullptr) << GetParam().type;
  EXPECT_NE(type->FindField(GetParam().field), nullptr) << GetParam().type << "." << GetParam().field;
}

INSTANTIATE_TEST_SUITE_P(ShapeGames, ResultFieldTest,
                         ::testing::Values(ResultField{"FeedTheAliens", "result"},
                                           ResultField{"Memorize_AshkalPuzzle_OnHandler", "levelResult"},
                                           ResultField{"Memorize_ShapeGame_Kharchang_OnHandler", "levelResult"},
                                           ResultField{"Memorize_FlyWordGame_OnHandler", "levelResult"},
                                           ResultField{"ShapesGameSelectPart1", "result"},
                                           ResultField{"ShapesColorGameInstancer", "result"},
                                           ResultField{"SpaceTrace", "result"},
                                           ResultField{"SpaceShipShapePart1", "result"}),
                         [](const auto& row) { return std::string(row.param.type); });

}  // namespace
