// The user records parsed from the server's user check: every shape of answer the records may meet.

#include "levels/user_connection_data.h"
#include "levels/user_data.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using Data::User::Course;
using Data::User::Genders;
using Data::User::Player;
using Data::User::PlayerState;
using Data::User::UserConnectionData;
using Data::User::UserData;
using platform::Json;
using platform::JsonView;

// A bad fixture fails the test but does not stop it: the caller goes on with a null value, so the
// message with the text is the one to read first.
Json Parse(std::string_view text) {
  std::optional<Json> parsed = platform::ParseJson(text);
  EXPECT_TRUE(parsed.has_value()) << "fixture is not JSON: " << text;
  return parsed.value_or(Json());
}

// The test framework accepts only letters, digits and underscores in these names and needs them
// unique within a suite, so the name of each table row must keep to that.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& caseInfo) {
  return caseInfo.param.name;
}

// An empty player: a guest whose one course has one term with one item with one default level.
void ExpectGuestChild(const Player& player) {
  // The counters are 0 while each list has size 1: counters tell how many entries the answer held,
  // and the lists are filled with a default entry so that index 0 can be read at every level. Each
  // ASSERT guards the index after it, but leaves only this helper, not the calling test.
  EXPECT_EQ(PlayerState::Guest, player.playerState);
  EXPECT_FALSE(player.isCreatePlayer);
  EXPECT_EQ(0, player.activeClasscount);
  ASSERT_EQ(1u, player.courses.size());
  const Course& course = player.courses[0];
  EXPECT_FALSE(course.isCreateClassroom);
  EXPECT_EQ(0, course.termcount);
  ASSERT_EQ(1u, course.terms.size());
  EXPECT_FALSE(course.terms[0].isCreateTerm);
  EXPECT_EQ(0, course.terms[0].activeitemCount);
  ASSERT_EQ(1u, course.terms[0].items.size());
  const Course::Item& item = course.terms[0].items[0];
  EXPECT_FALSE(item.isCreateitem);
  ASSERT_EQ(1u, item.levelAssets.size());
  EXPECT_EQ("", item.levelAssets[0].levelserver);
  EXPECT_EQ(Hardshiplevel::None, item.levelAssets[0].hardshiplevel);
  EXPECT_FALSE(item.levelAssets[0].isPlayed);
  EXPECT_EQ(0, item.levelAssets[0].StarCount);
}

// ---- no user ---------------------------------------------------------------------------------------------------

struct TextCase {
  const char* name;
  std::string_view json;
};

class NoUser : public testing::TestWithParam<TextCase> {};

// Only an object with content makes a user. Other kinds must leave the record as it was by
// default, without the guest child that a real user gets.
TEST_P(NoUser, HoldsNoUserAndNoChildren) {
  const Json user = Parse(GetParam().json);
  const UserData data{JsonView(user)};
  EXPECT_FALSE(data.isCreateUser);
  EXPECT_TRUE(data.players.empty());
  // The value -1 stands apart from 0, which a user with an empty player list has.
  EXPECT_EQ(-1, data.playerCount);
  EXPECT_FALSE(data.isCreatePlayer);
  EXPECT_EQ("", data.playerProgressRoute);
  EXPECT_EQ(nullptr, data.SelectedPlayerRecord());
  // The answer is kept as it came even when no user could be read from it, so the number 7 is
  // still 7 here.
  EXPECT_EQ(user, data.data);
}

// The array case holds an object with an id, which shows that a list around a user is not
// unwrapped.
INSTANTIATE_TEST_SUITE_P(Shapes, NoUser,
                         testing::Values(TextCase{"Null", "null"}, TextCase{"EmptyObject", "{}"},
                                         TextCase{"Array", R"([{"id": 1}])"}, TextCase{"Text", R"("user")"},
                                         TextCase{"Number", "7"}),
                         CaseName<TextCase>);

// A default record and one built from a view of nothing must agree, so that code can hold a
// UserData before an answer has come.
TEST(NoUser, MissingViewAndDefaultRecordAreTheSame) {
  for (const UserData& data : {UserData(), UserData(JsonView())}) {
    EXPECT_FALSE(data.isCreateUser);
    EXPECT_TRUE(data.players.empty());
    EXPECT_EQ(-1, data.playerCount);
    EXPECT_TRUE(data.data.is_null());
  }
}

// ---- a user without children -----------------------------------------------------------------------------------

class UserWithoutChildren : public testing::TestWithParam<TextCase> {};

// The count stays 0 although the list holds one entry, so the size of the list must not be taken
// for the number of children the server sent.
TEST_P(UserWithoutChildren, GetsOneGuestChild) {
  const Json user = Parse(GetParam().json);
  const UserData data{JsonView(user)};
  EXPECT_TRUE(data.isCreateUser);
  EXPECT_EQ(0, data.playerCount);
  ASSERT_EQ(1u, data.players.size());
  ExpectGuestChild(data.players[0]);
  // The guest entry does not count as a created player and has no id to build a progress route
  // from, so the route stays empty.
  EXPECT_FALSE(data.isCreatePlayer);
  EXPECT_EQ("", data.playerProgressRoute);
}

// In the object case the child with id 5 is inside an object keyed "0". It is not picked up: only
// an array is read as a list of players, and the result is the same guest as for a missing key.
INSTANTIATE_TEST_SUITE_P(Shapes, UserWithoutChildren,
                         testing::Values(TextCase{"EmptyArray", R"({"id": 3, "players": []})"},
                                         TextCase{"Missing", R"({"id": 3})"},
                                         TextCase{"Null", R"({"id": 3, "players": null})"},
                                         TextCase{"ObjectInsteadOfArray",
                                                  R"({"id": 3, "players": {"0": {"id": 5, "first_name": "Sara"}}})"},
                                         TextCase{"Text", R"({"id": 3, "players": "none"})"}),
                         CaseName<TextCase>);

// ---- a full answer ---------------------------------------------------------------------------------------------

constexpr std::string_view kFullUser = R"({
  "id": 42, "first_name": "Maryam", "last_name": "Karimi", "city": "Tehran", "country": "IR",
  "mobile_number_prefix": "98", "mobile_number": "9121234567", "user_name": "maryam",
  "clear_cache_request": 1, "birthday": "631152000", "gender": "2",
  "players": [
    {"id": 17, "first_name": "Ali", "gender": 1, "birthday": 1500000000, "grade": 1, "avatar_id": "4",
     "profile_picture": "a.png", "family_relationship": "son", "app_usage_limit_min": 30, "city": null,
     "courses": [
       {"n": "Literature", "terms": [
         {"n": "Letters", "items": [
           {"n": "Alef", "levels": [{"n": "PaintFind", "s": 3, "p": true, "h": 1},
                                    {"n": "WordBloob", "s": "2", "p": "false", "h": "3"}]},
           {"n": "Beh"}]}]},
       {"n": "Mathematics"}]},
    {"id": 18, "first_name": "Nika", "gender": "2"}]})";

// The fixture mixes numbers and text for the same kind of value on purpose of coverage: a birthday
// is text for the user and a number for the first child, and gender is "2" in one place and 1 in
// another. Both forms must give the same result.
TEST(FullUser, ReadsEveryLevelOfTheTree) {
  const Json user = Parse(kFullUser);
  // The record is not const because the end of the test selects and adds players on it.
  UserData data{JsonView(user)};
  EXPECT_TRUE(data.isCreateUser);
  EXPECT_EQ(42, data.userId);
  EXPECT_EQ("Maryam", data.firstName);
  EXPECT_EQ("Karimi", data.lastName);
  EXPECT_EQ("Tehran", data.city);
  EXPECT_EQ("IR", data.country);
  EXPECT_EQ("98", data.prefix);
  EXPECT_EQ("9121234567", data.phoneNumber);
  EXPECT_EQ("maryam", data.userName);
  // The number 1 is read as true here, as for the played flag of a level.
  EXPECT_TRUE(data.hasClearCatch);
  EXPECT_EQ(631152000, data.birthdayDate);
  EXPECT_EQ(Genders::Girl, data.gender);
  EXPECT_EQ(2, data.playerCount);
  // This count keeps -1 even with two players present; parsing an answer does not set it, unlike
  // playerCount.
  EXPECT_EQ(-1, data.activePlayerCount);
  // The route is built from the id of the first player, 17, not from the user's id 42.
  EXPECT_EQ("/api/v1/users/players/17/progress", data.playerProgressRoute);
  // The flag depends on the first child having progress below its courses;
  // FirstChildWithoutProgressIsNotACreatedPlayer shows the opposite result for a course with no
  // terms.
  EXPECT_TRUE(data.isCreatePlayer);
  ASSERT_EQ(2u, data.players.size());

  const Player& ali = data.players[0];
  EXPECT_EQ(PlayerState::Customer, ali.playerState);
  EXPECT_TRUE(ali.isCreatePlayer);
  EXPECT_EQ(17, ali.playerId);
  EXPECT_EQ("Ali", ali.firstName);
  EXPECT_EQ(Genders::Boy, ali.gender);
  EXPECT_EQ(1500000000, ali.birthdayDate);
  // The field's type decides the conversion: the number 1 becomes the text "1" for the grade,
  // while the text "4" becomes the number 4 for the avatar.
  EXPECT_EQ("1", ali.grade);
  EXPECT_EQ(4, ali.avatarId);
  EXPECT_EQ("a.png", ali.profileAvatar);
  EXPECT_EQ("son", ali.famillyRelationShip);
  EXPECT_EQ(30, ali.appUsageLimitedPerMin);
  // A null gives empty text, not the word "null".
  EXPECT_EQ("", ali.city);
  // Both courses count, including Mathematics, which was sent without terms.
  EXPECT_EQ(2, ali.activeClasscount);
  ASSERT_EQ(2u, ali.courses.size());

  const Course& literature = ali.courses[0];
  EXPECT_EQ("Literature", literature.courseName);
  EXPECT_TRUE(literature.isCreateClassroom);
  EXPECT_EQ(1, literature.termcount);
  ASSERT_EQ(1u, literature.terms.size());
  const Course::Term& letters = literature.terms[0];
  EXPECT_EQ("Letters", letters.termname);
  EXPECT_EQ(2, letters.activeitemCount);
  ASSERT_EQ(2u, letters.items.size());
  const Course::Item& alef = letters.items[0];
  EXPECT_EQ("Alef", alef.itemName);
  ASSERT_EQ(2u, alef.levelAssets.size());
  EXPECT_EQ("PaintFind", alef.levelAssets[0].levelserver);
  EXPECT_EQ("", alef.levelAssets[0].levelName);  // the server key goes to levelserver only
  EXPECT_EQ(3, alef.levelAssets[0].StarCount);
  EXPECT_TRUE(alef.levelAssets[0].isPlayed);
  // The band comes from h, where 1 gives A and the text "3" in the next level gives C.
  EXPECT_EQ(Hardshiplevel::A, alef.levelAssets[0].hardshiplevel);
  EXPECT_EQ("WordBloob", alef.levelAssets[1].levelserver);
  EXPECT_EQ(2, alef.levelAssets[1].StarCount);
  // The text "false" must be read by its meaning; a test for non-empty text would turn it into
  // true.
  EXPECT_FALSE(alef.levelAssets[1].isPlayed);
  EXPECT_EQ(Hardshiplevel::C, alef.levelAssets[1].hardshiplevel);
  // An item without levels and a course without terms still have one default entry below them.
  EXPECT_TRUE(letters.items[1].isCreateitem);
  EXPECT_EQ(1u, letters.items[1].levelAssets.size());
  EXPECT_EQ("Mathematics", ali.courses[1].courseName);
  EXPECT_EQ(0, ali.courses[1].termcount);
  ASSERT_EQ(1u, ali.courses[1].terms.size());
  // The term exists only so that index 0 is valid. Its flag is false, which is how a default entry
  // is told from one that was sent.
  EXPECT_FALSE(ali.courses[1].terms[0].isCreateTerm);

  // The second child has no courses: one empty course, but still a signed-in child.
  const Player& nika = data.players[1];
  EXPECT_EQ(PlayerState::Customer, nika.playerState);
  EXPECT_EQ(Genders::Girl, nika.gender);
  EXPECT_EQ(0, nika.activeClasscount);
  EXPECT_EQ(1u, nika.courses.size());

  // Selecting a child.
  EXPECT_EQ(&data.players[0], data.SelectedPlayerRecord());
  data.SelectedPlayer(1);
  EXPECT_EQ(&data.players[1], data.SelectedPlayerRecord());
  // With two players, 2 is the first index past the end and -1 lies before the start. The index is
  // stored unchanged, and the lookup turns it into null, so callers have to check the result.
  for (int outside : {2, -1}) {
    data.SelectedPlayer(outside);
    EXPECT_EQ(outside, data.selectedPlayerIndex);
    EXPECT_EQ(nullptr, data.SelectedPlayerRecord());
  }

  const Json extra = Parse(R"({"id": 19})");
  data.AddPlayer(JsonView(extra));
  // The new player goes to the end, at index 2, so the indices of the earlier players do not
  // shift.
  ASSERT_EQ(3u, data.players.size());
  EXPECT_EQ(19, data.players[2].playerId);
  EXPECT_EQ(2, data.playerCount);  // counts are what the server sent
}

// The route needs only a first child with an id, while the created flag also needs progress. The
// one course here has an empty term list, so the two results differ.
TEST(FullUser, FirstChildWithoutProgressIsNotACreatedPlayer) {
  const Json user = Parse(R"({"id": 1, "players": [{"id": 8, "courses": [{"n": "Literature", "terms": []}]}]})");
  const UserData data{JsonView(user)};
  EXPECT_EQ(1, data.playerCount);
  EXPECT_EQ("/api/v1/users/players/8/progress", data.playerProgressRoute);
  EXPECT_FALSE(data.isCreatePlayer);
}

// ---- single values ---------------------------------------------------------------------------------------------

struct GenderCase {
  const char* name;
  std::string_view value;  // JSON text of the "gender" value; empty: the key is missing
  Genders gender;
};

class GenderValues : public testing::TestWithParam<GenderCase> {};

// The same member is put into the user and into its one player, so one row checks that both
// records read gender alike.
TEST_P(GenderValues, ReadByTheirText) {
  const GenderCase& c = GetParam();
  // The member brings its own trailing comma, which keeps the text valid when it is left out. For
  // the value 2 the result is {"gender": 2, "id": 1, "players": [{"gender": 2, "id": 2}]}.
  const std::string member = c.value.empty() ? "" : R"("gender": )" + std::string(c.value) + ",";
  const Json user = Parse("{" + member + R"( "id": 1, "players": [{)" + member + R"( "id": 2}]})");
  const UserData data{JsonView(user)};
  EXPECT_EQ(c.gender, data.gender);
  ASSERT_EQ(1u, data.players.size());
  EXPECT_EQ(c.gender, data.players[0].gender);
}

// The match is exact on the text form of the value: 2.0 is integral and reads as "2", but " 2" is
// not trimmed and true is not taken for 1. Whatever does not match gives NotSet.
INSTANTIATE_TEST_SUITE_P(Table, GenderValues,
                         testing::Values(GenderCase{"TextOne", R"("1")", Genders::Boy},
                                         GenderCase{"TextTwo", R"("2")", Genders::Girl},
                                         GenderCase{"NumberOne", "1", Genders::Boy},
                                         GenderCase{"NumberTwo", "2", Genders::Girl},
                                         GenderCase{"IntegralRealTwo", "2.0", Genders::Girl},
                                         GenderCase{"TextThree", R"("3")", Genders::NotSet},
                                         GenderCase{"PaddedText", R"(" 2")", Genders::NotSet},
                                         GenderCase{"Word", R"("girl")", Genders::NotSet},
                                         GenderCase{"Boolean", "true", Genders::NotSet},
                                         GenderCase{"Null", "null", Genders::NotSet},
                                         GenderCase{"Object", R"({"v": 2})", Genders::NotSet},
                                         GenderCase{"Missing", "", Genders::NotSet}),
                         CaseName<GenderCase>);

struct LevelCase {
  const char* name;
  std::string_view level;  // one entry of "levels"
  Hardshiplevel band;
  int stars;
  bool played;
};

class LevelEntries : public testing::TestWithParam<LevelCase> {};

// The item is built directly from its own JSON, without a user around it, so a failure here points
// at the level parsing alone.
TEST_P(LevelEntries, BecomeOneLevelEach) {
  const LevelCase& c = GetParam();
  const Json item = Parse(R"({"n": "Alef", "levels": [)" + std::string(c.level) + "]}");
  const Course::Item parsed{JsonView(item)};
  // The size is 1 even when the entry is no object, as with 12: it is not dropped but becomes a
  // level with default values.
  ASSERT_EQ(1u, parsed.levelAssets.size());
  EXPECT_EQ(c.band, parsed.levelAssets[0].hardshiplevel);
  EXPECT_EQ(c.stars, parsed.levelAssets[0].StarCount);
  EXPECT_EQ(c.played, parsed.levelAssets[0].isPlayed);
}

// The huge band is 4294967298, which is 2 to the power of 32 plus 2. Cut down to 32 bits it would
// be 2 and pass for band B, so the range has to be checked before narrowing. Likewise 1.5 must not
// be rounded to a band.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelEntries,
    testing::Values(LevelCase{"BandNumberOne", R"({"h": 1})", Hardshiplevel::A, 0, false},
                    LevelCase{"BandTextTwo", R"({"h": "2"})", Hardshiplevel::B, 0, false},
                    LevelCase{"BandNumberThree", R"({"h": 3})", Hardshiplevel::C, 0, false},
                    LevelCase{"BandSevenIsNone", R"({"h": 7})", Hardshiplevel::None, 0, false},
                    LevelCase{"BandZeroIsNone", R"({"h": 0})", Hardshiplevel::None, 0, false},
                    LevelCase{"BandFractionIsNone", R"({"h": 1.5})", Hardshiplevel::None, 0, false},
                    LevelCase{"BandWordIsNone", R"({"h": "B"})", Hardshiplevel::None, 0, false},
                    LevelCase{"BandNullIsNone", R"({"h": null})", Hardshiplevel::None, 0, false},
                    LevelCase{"BandHugeIsNone", R"({"h": 4294967298})", Hardshiplevel::None, 0, false},
                    LevelCase{"StarsAsText", R"({"s": "3"})", Hardshiplevel::None, 3, false},
                    LevelCase{"StarsUnreadable", R"({"s": "many"})", Hardshiplevel::None, 0, false},
                    LevelCase{"PlayedTrue", R"({"p": true})", Hardshiplevel::None, 0, true},
                    LevelCase{"PlayedOne", R"({"p": 1})", Hardshiplevel::None, 0, true},
                    LevelCase{"PlayedText", R"({"p": "true"})", Hardshiplevel::None, 0, true},
                    LevelCase{"PlayedUnreadable", R"({"p": "yes"})", Hardshiplevel::None, 0, false},
                    LevelCase{"NotAnObject", R"(12)", Hardshiplevel::None, 0, false}),
    CaseName<LevelCase>);

// One unreadable value must not spoil its neighbours or the user: the record still counts as
// created, and each field falls back on its own.
TEST(UserScalars, UnfitValuesKeepTheirDefaults) {
  const Json user = Parse(R"({"id": "abc", "first_name": {"fa": "x"}, "last_name": 12, "city": null,
                               "birthday": 1.5, "clear_cache_request": "sometimes", "user_name": ["u"]})");
  const UserData data{JsonView(user)};
  EXPECT_TRUE(data.isCreateUser);
  EXPECT_EQ(0, data.userId);
  EXPECT_EQ("", data.firstName);
  // A number is acceptable where text is wanted, so 12 becomes "12"; the object and the array in
  // the other text fields have no such form and give empty text.
  EXPECT_EQ("12", data.lastName);
  EXPECT_EQ("", data.city);
  // A birthday of 1.5 is not a whole number and is refused, not cut down to 1.
  EXPECT_EQ(0, data.birthdayDate);
  EXPECT_FALSE(data.hasClearCatch);
  EXPECT_EQ("", data.userName);
}

// ---- subtrees of the wrong kind --------------------------------------------------------------------------------

class MalformedCourse : public testing::TestWithParam<TextCase> {};

// Code that walks the tree by index 0 relies on this rule. The assertions go down one level at a
// time, since each list must be known to have an entry before the next is reached through it.
TEST_P(MalformedCourse, StillHasOneEntryAtEveryLevel) {
  const Json user = Parse(R"({"id": 1, "players": [{"id": 2, "courses": [)" + std::string(GetParam().json) + "]}]}");
  const UserData data{JsonView(user)};
  ASSERT_EQ(1u, data.players.size());
  const Player& child = data.players[0];
  // Broken courses do not turn the child into a guest; it is still a customer, as it came with its
  // id 2.
  EXPECT_EQ(PlayerState::Customer, child.playerState);
  ASSERT_FALSE(child.courses.empty());
  ASSERT_FALSE(child.courses[0].terms.empty());
  ASSERT_FALSE(child.courses[0].terms[0].items.empty());
  EXPECT_FALSE(child.courses[0].terms[0].items[0].levelAssets.empty());
}

// The rows break the tree one level deeper as they go, from the course itself down to its levels,
// so each default entry is needed at least once.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MalformedCourse,
    testing::Values(TextCase{"CourseIsANumber", "5"}, TextCase{"CourseIsNull", "null"},
                    TextCase{"CourseIsEmpty", "{}"}, TextCase{"TermsIsAnObject", R"({"n": "L", "terms": {"n": "T"}})"},
                    TextCase{"TermIsAText", R"({"n": "L", "terms": ["T"]})"},
                    TextCase{"ItemsIsAText", R"({"n": "L", "terms": [{"n": "T", "items": "x"}]})"},
                    TextCase{"LevelsIsAnObject",
                             R"({"n": "L", "terms": [{"n": "T", "items": [{"n": "I", "levels": {"n": "P"}}]}]})"},
                    TextCase{"LevelsIsEmpty",
                             R"({"n": "L", "terms": [{"n": "T", "items": [{"n": "I", "levels": []}]}]})"}),
    CaseName<TextCase>);

// Here the list itself has the wrong kind, not an entry in it. The object has a name but is not
// read as a single course, so the count is 0 and the course is a default one.
TEST(MalformedCourse, CoursesThatAreNoArrayGiveOneEmptyCourse) {
  const Json user = Parse(R"({"id": 1, "players": [{"id": 2, "courses": {"n": "Literature"}}]})");
  const UserData data{JsonView(user)};
  ASSERT_EQ(1u, data.players.size());
  EXPECT_EQ(0, data.players[0].activeClasscount);
  ASSERT_EQ(1u, data.players[0].courses.size());
  EXPECT_FALSE(data.players[0].courses[0].isCreateClassroom);
}

// The calls are made on lists that already hold entries, because on an empty list adding and
// replacing would look the same.
TEST(EmptyRecords, ReplaceTheirChildListWithOneEmptyEntry) {
  const Json item = Parse(R"({"n": "Alef", "levels": [{"n": "A", "s": 3}, {"n": "B"}]})");
  Course::Item parsed{JsonView(item)};
  // Both parsed levels, A with its 3 stars and B, are dropped; one blank level is left.
  parsed.SetEmptyActiveItem();
  ASSERT_EQ(1u, parsed.levelAssets.size());
  EXPECT_EQ("", parsed.levelAssets[0].levelserver);
  EXPECT_EQ(0, parsed.levelAssets[0].StarCount);

  Course course;
  // Three default terms are enough here, as only the resulting size is checked.
  course.terms.resize(3);
  course.CreateEmptyActiveTerm();
  EXPECT_EQ(1u, course.terms.size());

  Player player;
  player.courses.resize(2);
  player.CreateEmptyActiveClassroom();
  // A player that was never parsed is a guest by default, so after the two courses are replaced it
  // matches the child given to a user without players.
  ExpectGuestChild(player);
}

// ---- geolocation answer ----------------------------------------------------------------------------------------

struct GeoCase {
  const char* name;
  std::string_view answer;
  const char* timeZone;
  const char* city;
  const char* lat;
  const char* lng;
  const char* ostan;
  const char* ip;
};

class GeolocationAnswers : public testing::TestWithParam<GeoCase> {};

// The valid flag is true for every row, even for text that is no JSON. It tells that an answer was
// dealt with, not that it holds a location, so a caller has to look at the fields themselves.
TEST_P(GeolocationAnswers, GiveTextFieldsAndAreAlwaysHandled) {
  const GeoCase& c = GetParam();
  // The record takes the raw text and parses it itself, so broken text is passed in directly and
  // does not go through the Parse helper, which would fail the test.
  const UserConnectionData geo(c.answer);
  EXPECT_TRUE(geo.isvalidData);
  EXPECT_EQ(c.timeZone, geo.timeZone);
  EXPECT_EQ(c.city, geo.city);
  // Coordinates are kept as text: the number 35.6892 in the answer is expected as the same digits.
  EXPECT_EQ(c.lat, geo.lat);
  EXPECT_EQ(c.lng, geo.lng);
  EXPECT_EQ(c.ostan, geo.ostan);
  EXPECT_EQ(c.ip, geo.ip);
  // Whatever came, the stored data is an object, so members can be looked up in it without
  // checking its kind first. This differs from UserData, which keeps an array or a number as it
  // is.
  EXPECT_TRUE(geo.data.is_object());
}

// Some fields have other names in the answer: lon fills lng, regionName fills ostan and query
// fills ip. In the last row null, an object and an array give empty text, but a boolean has a text
// form, so lng becomes "true".
INSTANTIATE_TEST_SUITE_P(
    Table, GeolocationAnswers,
    testing::Values(GeoCase{"FullAnswer",
                            R"({"status": "success", "timezone": "Asia/Tehran", "city": "Tehran", "lat": 35.6892,
                                "lon": 51.389, "regionName": "Tehran Province", "query": "5.160.0.1"})",
                            "Asia/Tehran", "Tehran", "35.6892", "51.389", "Tehran Province", "5.160.0.1"},
                    GeoCase{"NotJson", "<html>rate limited</html>", "", "", "", "", "", ""},
                    GeoCase{"Empty", "", "", "", "", "", "", ""},
                    GeoCase{"ArrayInsteadOfObject", R"([{"city": "Tehran"}])", "", "", "", "", "", ""},
                    GeoCase{"WrongKinds", R"({"timezone": null, "city": {"n": 1}, "lat": [1], "lon": true})", "", "",
                            "", "true", "", ""}),
    CaseName<GeoCase>);

// The text breaks off after a key, so part of an object has been seen when parsing fails. Nothing
// of it may remain: the stored object has no members.
TEST(GeolocationAnswers, NotJsonLeavesAnEmptyObject) {
  const UserConnectionData geo("{\"city\": ");
  EXPECT_TRUE(geo.data.empty());
}

}  // namespace
