// The campaign record of a referral: built from any text without failing; valid only with a campaign name.
#include <gtest/gtest.h>

#include "analytics/campaign_model.h"

namespace {

// `text` is the whole input and the rest is what the model must hold after reading it; a field the
// text does not fill is expected as an empty string.
struct CampaignCase {
  const char* name;
  const char* text;
  bool valid;
  const char* campaignName;
  const char* campaignTitle;
  const char* mediaName;
  const char* campaignType;
};

// Validity follows from the key being there, not from its value: a null or object campaignName
// still gives true with an empty name, while a title alone gives false though "Spring" is still
// read. Numbers arrive as their text, 12 as "12" and 3.5 as "3.5".
const CampaignCase kCampaignCases[] = {
    {"AllKeys", R"({"campaignName":"spring","campaignTitle":"Spring","mediaName":"tv","campaignType":"cpi"})", true,
     "spring", "Spring", "tv", "cpi"},
    {"NameOnly", R"({"campaignName":"spring"})", true, "spring", "", "", ""},
    {"NumbersReadAsText", R"({"campaignName":12,"mediaName":3.5})", true, "12", "", "3.5", ""},
    {"NullNameStillCountsAsPresent", R"({"campaignName":null})", true, "", "", "", ""},
    {"WithoutName", R"({"campaignTitle":"Spring"})", false, "", "Spring", "", ""},
    {"ObjectValueLeavesTheFieldEmpty", R"({"campaignName":{"a":1},"campaignType":[1]})", true, "", "", "", ""},
    {"NotJson", "campaignName=spring", false, "", "", "", ""},
    {"ArrayIsNotARecord", R"([{"campaignName":"spring"}])", false, "", "", "", ""},
    {"Empty", "", false, "", "", "", ""},
};

class CampaignModelTable : public ::testing::TestWithParam<CampaignCase> {};

TEST_P(CampaignModelTable, ReadsEachKeyOnItsOwn) {
  const CampaignCase& c = GetParam();
  CampaignModel model(c.text);
  EXPECT_EQ(model.isValidData, c.valid);
  EXPECT_EQ(model.campaignName, c.campaignName);
  EXPECT_EQ(model.campaignTitle, c.campaignTitle);
  EXPECT_EQ(model.mediaName, c.mediaName);
  EXPECT_EQ(model.campaignType, c.campaignType);
  // Must hold even for the array, plain-text and empty rows, so that code reading `data` can rely
  // on an object.
  EXPECT_TRUE(model.data.is_object());
}

INSTANTIATE_TEST_SUITE_P(Texts, CampaignModelTable, ::testing::ValuesIn(kCampaignCases),
                         [](const ::testing::TestParamInfo<CampaignCase>& param) { return param.param.name; });

}  // namespace
