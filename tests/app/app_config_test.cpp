// The configuration record: every answer shape it may meet, as one table. Each case states how the expected record
// differs from the defaults, and the test compares every field, so a case also proves that nothing else changed.

#include "app/app_config.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Checks how an AppConfig is filled from a server answer, using a table of answers paired with
// functions that edit a default record. For each row one test builds the expected record and
// compares it with FromText, and another compares FromText with FromJson on the parsed answer.
// This helper does the comparing field by field with EXPECT, so one run lists all mismatches. It
// leaves out `data`, which the first test checks itself, and a field added to AppConfig goes
// unchecked until it is added here. Two further tests cover the defaults and repeated SetParams
// calls on one record.
void ExpectSameFields(const AppConfig& expected, const AppConfig& actual) {
  EXPECT_EQ(expected.isForceUpdate, actual.isForceUpdate);
  EXPECT_EQ(expected.appDownloadLink, actual.appDownloadLink);
  EXPECT_EQ(expected.appLastVersion, actual.appLastVersion);
  EXPECT_EQ(expected.appForceUpdateText, actual.appForceUpdateText);
  EXPECT_EQ(expected.appLastVersionText, actual.appLastVersionText);
  EXPECT_EQ(expected.errorCode, actual.errorCode);
  EXPECT_EQ(expected.message, actual.message);
  EXPECT_EQ(expected.isValidData, actual.isValidData);
  EXPECT_EQ(expected.instagramLink, actual.instagramLink);
  EXPECT_EQ(expected.telegramLink, actual.telegramLink);
  EXPECT_EQ(expected.isActiveGuest, actual.isActiveGuest);
  EXPECT_EQ(expected.isChabokActive, actual.isChabokActive);
  EXPECT_EQ(expected.isActiveGuestAd, actual.isActiveGuestAd);
  EXPECT_EQ(expected.isActiveCustomerAd, actual.isActiveCustomerAd);
  EXPECT_EQ(expected.minAgeValue, actual.minAgeValue);
  EXPECT_EQ(expected.maxAgeValue, actual.maxAgeValue);
  EXPECT_EQ(expected.adsGuestConfig, actual.adsGuestConfig);
  EXPECT_EQ(expected.adsCustomerConfig, actual.adsCustomerConfig);
  EXPECT_EQ(expected.nowTime, actual.nowTime);
  EXPECT_EQ(expected.hardshipTypeA.hardshipValueMin, actual.hardshipTypeA.hardshipValueMin);
  EXPECT_EQ(expected.hardshipTypeA.hardshipValueMax, actual.hardshipTypeA.hardshipValueMax);
  EXPECT_EQ(expected.hardshipTypeB.hardshipValueMin, actual.hardshipTypeB.hardshipValueMin);
  EXPECT_EQ(expected.hardshipTypeB.hardshipValueMax, actual.hardshipTypeB.hardshipValueMax);
  EXPECT_EQ(expected.hardshipTypeC.hardshipValueMin, actual.hardshipTypeC.hardshipValueMin);
  EXPECT_EQ(expected.hardshipTypeC.hardshipValueMax, actual.hardshipTypeC.hardshipValueMax);
}

// The answer is a view, so it must point at text that outlives the table, as string literals do.
// `expect` is a plain function pointer, so the lambdas in the table cannot capture anything.
struct ConfigCase {
  const char* name;
  std::string_view answer;
  void (*expect)(AppConfig& fromDefaults);  // turns a default record into the expected one
};

// The smallest answer that is valid: one known main setting and one known parameter.
constexpr std::string_view kValidAnswer = R"({"error_code": 0, "message": "ok", "data": {
  "Main": [{"key": "max_age_value", "value": "7"}],
  "Parameters": [{"key": "app_force_update_text", "value": "x"}]}})";

// Goes with kValidAnswer and must change along with it. The age limit arrives there as the text
// "7" and is expected as the number 7.
void ValidAnswerFields(AppConfig& c) {
  c.errorCode = 0;
  c.message = "ok";
  c.maxAgeValue = 7;
  c.appForceUpdateText = "x";
  c.isValidData = true;
}

// A row names only the fields that end up different from the defaults. The record counts as valid
// when both Main and Parameters are lists with at least one entry, even if no key is known; that
// is why many rows carry a filler entry with key "x". The error code plays no part: several valid
// rows have none.
const ConfigCase kCases[] = {
    {"MainAndParametersMakeAValidRecord", kValidAnswer, ValidAnswerFields},
    {"MissingParametersKeepValuesButAreNotValid",
     R"({"error_code": 0, "message": "ok", "data": {"Main": [{"key": "max_age_value", "value": "7"}]}})",
     [](AppConfig& c) {
       // The Main setting is still read, but without Parameters isValidData stays at its default
       // of false.
       c.errorCode = 0;
       c.message = "ok";
       c.maxAgeValue = 7;
     }},
    {"EmptyMainIsNotValidButParametersStillRead",
     R"({"data": {"Main": [], "Parameters": [{"key": "app_last_version_text", "value": "new"}]}})",
     [](AppConfig& c) { c.appLastVersionText = "new"; }},
    {"MainThatIsAnObjectCountsAsEmpty",
     R"({"data": {"Main": {"key": "min_age_value", "value": 3},
                  "Parameters": [{"key": "app_last_version_text", "value": "v"}]}})",
     [](AppConfig& c) { c.appLastVersionText = "v"; }},
    {"DataThatIsAnArrayGivesNoSettings", R"({"error_code": 0, "data": [1, 2]})",
     [](AppConfig& c) { c.errorCode = 0; }},
    {"FlagTextOneIsOn",
     R"({"data": {"Main": [{"key": "is_active_guest_ad", "value": "1"}],
                  "Parameters": [{"key": "x", "value": 1}]}})",
     [](AppConfig& c) {
       // The text "1" switches a flag on just as the number would.
       c.isActiveGuestAd = true;
       c.isValidData = true;
     }},
    {"FlagTwoIsOff",
     R"({"data": {"Main": [{"key": "is_active_guest_ad", "value": "1"}, {"key": "is_active_guest_ad", "value": 2},
                           {"key": "is_chabok_active", "value": 2}],
                  "Parameters": [{"key": "x", "value": 1}]}})",
     [](AppConfig& c) {
       // The guest-ad flag is set by "1" and then by 2, and must end at its default, so it is not
       // listed. The other flag is on by default, which makes its switch to off visible.
       c.isChabokActive = false;
       c.isValidData = true;
     }},
    {"FlagThatIsNoNumberKeepsItsValue",
     R"({"data": {"Main": [{"key": "is_chabok_active", "value": "yes"}, {"key": "is_active_guest", "value": true},
                           {"key": "is_active_customer_ad", "value": 1.0}],
                  "Parameters": [{"key": "x", "value": 1}]}})",
     [](AppConfig& c) {
       // The text "yes" and the JSON value true must leave their flags at the defaults, while 1.0
       // counts as one. The app_force_update field is read differently and does accept true.
       c.isActiveCustomerAd = true;
       c.isValidData = true;
     }},
    {"RepeatedKeyLaterEntryWins",
     R"({"data": {"Main": [{"key": "hardship_level_b_max", "value": 4}, {"key": "hardship_level_b_max", "value": 9}],
                  "Parameters": [{"key": "x", "value": 1}]}})",
     [](AppConfig& c) {
       // Entries apply in list order, so 4 is written first and then replaced by 9.
       c.hardshipTypeB.hardshipValueMax = 9;
       c.isValidData = true;
     }},
    {"RepeatedKeyWithUnreadableLaterValueKeepsTheEarlier",
     R"({"data": {"Main": [{"key": "hardship_level_b_max", "value": 4}, {"key": "hardship_level_b_max", "value": "x"}],
                  "Parameters": [{"key": "x", "value": 1}]}})",
     [](AppConfig& c) {
       // The unreadable "x" is skipped rather than resetting the field, so the 4 from the earlier
       // entry remains, not the default 0.
       c.hardshipTypeB.hardshipValueMax = 4;
       c.isValidData = true;
     }},
    {"ParameterDownloadLinkReplacesTheDataOne",
     R"({"data": {"app_download_link": "https://a.example/old", "Main": [{"key": "x", "value": 1}],
                  "Parameters": [{"key": "app_download_link", "value": "https://a.example/new"}]}})",
     [](AppConfig& c) {
       // The link appears both directly under data and among the Parameters, and the Parameters
       // entry must win.
       c.appDownloadLink = "https://a.example/new";
       c.isValidData = true;
     }},
    {"EveryBandLimitAndNumberSetting",
     R"({"data": {"Main": [
          {"key": "hardship_level_a_min", "value": 1}, {"key": "hardship_level_a_max", "value": "2"},
          {"key": "hardship_level_b_min", "value": 3}, {"key": "hardship_level_b_max", "value": 4.0},
          {"key": "hardship_level_c_min", "value": " 5 "}, {"key": "hardship_level_c_max", "value": 6},
          {"key": "min_age_value", "value": 2}, {"key": "ads_guest_config", "value": 3},
          {"key": "ads_customer_config", "value": "+4"},
          {"key": "instagram_link", "value": "https://i.example"}, {"key": "telegram_link", "value": 77}],
        "Parameters": [{"key": "x", "value": 1}]}})",
     [](AppConfig& c) {
       // The braces fill the minimum first and then the maximum. The six limits arrive in mixed
       // forms: plain numbers, the text "2", the whole-valued 4.0 and " 5 " with blanks around it.
       c.hardshipTypeA = {1, 2};
       c.hardshipTypeB = {3, 4};
       c.hardshipTypeC = {5, 6};
       c.minAgeValue = 2;
       c.adsGuestConfig = 3;
       // A leading plus sign is accepted, so "+4" gives 4.
       c.adsCustomerConfig = 4;
       c.instagramLink = "https://i.example";
       // A number given for a text setting is kept as its digits.
       c.telegramLink = "77";
       c.isValidData = true;
     }},
    {"UnfitNumbersKeepTheirDefaults",
     R"({"error_code": "abc", "data": {"now": "soon", "Main": [
          {"key": "max_age_value", "value": 7.5}, {"key": "min_age_value", "value": null},
          {"key": "ads_guest_config", "value": [1]}, {"key": "hardship_level_a_max", "value": 1e12}],
        "Parameters": [{"key": "x", "value": 1}]}})",
     [](AppConfig& c) { c.isValidData = true; }},
    {"NumberTextsConvert", R"({"error_code": "0", "data": {"now": 4102444800}})",
     [](AppConfig& c) {
       // The code arrives as the text "0" and replaces the default of -1. With neither list
       // present the record stays not valid.
       c.errorCode = 0;
       c.nowTime = 4102444800;  // 2100: past the 32-bit range
     }},
    {"TextFieldsTakeDigitsAndNull",
     R"({"message": null, "data": {"app_last_version": 12, "app_download_link": null}})",
     [](AppConfig& c) {
       // A null is read as empty text and so replaces the default message, whereas an object or
       // array in the next row leaves the default standing.
       c.message = "";
       c.appLastVersion = "12";
     }},
    {"TextFieldsIgnoreObjectsAndArrays",
     R"({"message": {"fa": "x"}, "data": {"app_last_version": [1], "app_download_link": {}}})", [](AppConfig&) {}},
    {"ForceUpdateTrue", R"({"data": {"app_force_update": true}})", [](AppConfig& c) { c.isForceUpdate = true; }},
    {"ForceUpdateNumberOne", R"({"data": {"app_force_update": 1}})", [](AppConfig& c) { c.isForceUpdate = true; }},
    {"ForceUpdateText", R"({"data": {"app_force_update": "True"}})", [](AppConfig& c) { c.isForceUpdate = true; }},
    {"ForceUpdateUnreadableStaysOff", R"({"data": {"app_force_update": "maybe"}})", [](AppConfig&) {}},
    {"EntriesWithoutReadableKeysAreSkipped",
     R"({"data": {"Main": [5, null, {"value": 3}, {"key": null, "value": 3}, {"key": {}, "value": 3},
                           {"key": "min_age_value", "value": 4}],
                  "Parameters": ["app_force_update_text"]}})",
     [](AppConfig& c) {
       // Of the six Main entries only the last has a readable key, so 4 is taken and no 3 is. The
       // lists still count as filled, although the one in Parameters holds just a bare string.
       c.minAgeValue = 4;
       c.isValidData = true;
     }},
    {"NotJsonKeepsEveryDefault", "<html>502 Bad Gateway</html>", [](AppConfig&) {}},
    {"EmptyTextKeepsEveryDefault", "", [](AppConfig&) {}},
    {"TruncatedJsonKeepsEveryDefault", R"({"error_code": 0, "data": {"Main": [)", [](AppConfig&) {}},
    {"JsonArrayKeepsEveryDefault", R"([{"error_code": 0}])", [](AppConfig&) {}},
    {"JsonNullKeepsEveryDefault", "null", [](AppConfig&) {}},
};

class AppConfigAnswers : public testing::TestWithParam<ConfigCase> {};

// Starts from a default record on both sides, so a field the parser changed without the row saying
// so shows up as a mismatch.
TEST_P(AppConfigAnswers, FillsExactlyTheReadableFields) {
  const ConfigCase& c = GetParam();
  AppConfig expected;
  c.expect(expected);
  const AppConfig actual = AppConfig::FromText(c.answer);
  ExpectSameFields(expected, actual);
  // `data` holds the whole parsed answer, or an empty object when the text was not a JSON object.
  const std::optional<platform::Json> parsed = platform::ParseJsonObject(c.answer);
  // Text that is not a JSON object, such as the array or null rows, gives no parsed value here, so
  // `data` must then be an empty object.
  EXPECT_EQ(parsed.value_or(platform::Json::object()), actual.data);
}

TEST_P(AppConfigAnswers, ParsedObjectGivesTheSameRecordAsItsText) {
  const ConfigCase& c = GetParam();
  // ParseJson is not limited to objects, so FromJson also meets the array row as a real array.
  // Text that cannot be parsed is handed over as a default-made Json and must give the same record
  // as the text did.
  const platform::Json parsed = platform::ParseJson(c.answer).value_or(platform::Json());
  ExpectSameFields(AppConfig::FromText(c.answer), AppConfig::FromJson(parsed));
}

// GoogleTest needs these names to be unique and made of letters, digits or underscores, so a new
// row's name must follow that.
std::string CaseName(const testing::TestParamInfo<ConfigCase>& caseInfo) { return caseInfo.param.name; }

INSTANTIATE_TEST_SUITE_P(Table, AppConfigAnswers, testing::ValuesIn(kCases), CaseName);

TEST(AppConfigDefaults, HoldTheValuesUsedBeforeTheServerAnswers) {
  const AppConfig config;
  EXPECT_EQ(-1, config.errorCode);
  EXPECT_EQ("اشکالی پیش آمده", config.message);
  EXPECT_EQ(0, config.minAgeValue);
  // With 0 and 99 as the limits, the default age range is wide until an answer narrows it.
  EXPECT_EQ(99, config.maxAgeValue);
  EXPECT_TRUE(config.isChabokActive);
  EXPECT_FALSE(config.isForceUpdate);
  EXPECT_FALSE(config.isValidData);
  // Loops over pointers into the record, so the three bands are checked in place without copies.
  for (const HardshiplevelValue* band : {&config.hardshipTypeA, &config.hardshipTypeB, &config.hardshipTypeC}) {
    EXPECT_EQ(0, band->hardshipValueMin);
    EXPECT_EQ(0, band->hardshipValueMax);
  }
  EXPECT_TRUE(config.data.is_object());
  EXPECT_TRUE(config.data.empty());
}

TEST(AppConfigSetParams, ValidityFollowsTheLatestAnswer) {
  AppConfig config = AppConfig::FromText(kValidAnswer);
  // The test stops here if the record is not valid to begin with, because the later checks for
  // false would then prove nothing.
  ASSERT_TRUE(config.isValidData);
  // The same record is filled again: an empty data object must drop the earlier validity while the
  // new error code is still read.
  config.SetParams(R"({"error_code": 2, "data": {}})");
  EXPECT_FALSE(config.isValidData);
  EXPECT_EQ(2, config.errorCode);
  config.SetParams("not json");
  EXPECT_FALSE(config.isValidData);
  // Unreadable text must also clear `data`, so the previous answer does not linger in the record.
  EXPECT_TRUE(config.data.empty());
}

}  // namespace
