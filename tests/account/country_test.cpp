// The country table and the phone-number rules of the start screen's phone box: the table's shape and telling
// rows, the choice of a row and the limits it sets, the two label look-ups, and the keypad, cut and confirm rules.

#include "account/country.h"
#include "account/country_phone.h"
#include "account/country_table.h"
#include "engine/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using account::CheckPhoneNumber;
using account::CountryRows;
using account::CutPhoneNumberToLimit;
using account::PhoneDigitResult;
using account::PhoneNumberCheck;
using account::TypePhoneDigit;

// Walks the table from the top and returns the index of the first exact match, so case and hyphens
// must be written as in the table. A name that is not there adds a failure without stopping the
// test and returns -1, an index that SelectCountry refuses but that must not be used to index the
// rows.
int RowOf(std::string_view englishName) {
  const auto rows = CountryRows();
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    if (rows[i].englishName == englishName) return i;
  }
  ADD_FAILURE() << englishName << " is not in the table";
  return -1;
}

// Starts from a fresh Country and picks the row by name, so each caller gets its own object and no
// choice leaks between cases. A misspelt name is reported here, but the test goes on with the
// default choice, Iran, since a refused row leaves the choice as it was.
Country Chosen(std::string_view englishName) {
  Country country;
  EXPECT_TRUE(country.SelectCountry(RowOf(englishName)));
  return country;
}

// Folds case for the ordering check. The cast to unsigned char matters because std::tolower is
// undefined for negative values, which a plain char can hold for bytes above 127.
std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

// ---- The table -------------------------------------------------------------------------------------------------

struct TellingRow {
  // Index into CountryRows() and into the four arrays of Country alike. The checks below index
  // with it directly, so it has to stay under 198.
  int row;
  std::string_view englishName;
  std::string_view persianName;
  std::string_view code;
  // Zero stands for a country without a fixed national length. SelectCountry turns it into an
  // upper limit of 11 digits.
  int digits;
};

// The fourteen hand-ordered rows 0 to 13 are here in full. The later ones are picks from the
// alphabetical part, among them both partners of each shared code (1, 7 and 212) and the rows
// without a fixed length. Inserting a row in the table shifts the indices after it, and this list
// has to move with them.
const TellingRow kTellingRows[] = {
    {0, "Iran", "ایران", "98", 10},
    {1, "Afghanistan", "افغانستان", "93", 9},
    {2, "Tajikistan", "تاجیکستان", "992", 0},
    {3, "Uzbekistan", "ازبکستان", "998", 9},
    {4, "Canada", "کانادا", "1", 10},
    {5, "United-States", "آمریکا", "1", 10},
    {6, "Germany", "آلمان", "49", 11},
    {7, "Netherlands", "هلند", "31", 9},
    {8, "United-Kingdom", "انگلستان", "44", 10},
    {9, "United-Arab-Emirates", "امارات متحده عربی", "971", 9},
    {10, "Turkey", "ترکیه", "90", 10},
    {11, "Iraq", "عراق", "964", 10},
    {12, "Pakistan", "پاکستان", "92", 10},
    {13, "Turkmenistan", "ترکمنستان", "993", 8},
    {16, "Andorra", "اندورا", "376", 6},
    {18, "Antigua-and-Barbuda", "آنتیگودا و باربودا", "1268", 7},
    {36, "Brazil", "برزیل", "55", 11},
    {92, "Kazakhstan", "قزاقستان", "7", 10},
    {123, "Morocco", "مراکش", "212", 9},
    {141, "People's-Republic-of-China", "چین", "86", 11},
    {147, "Republic-of-China", "تایوان", "886", 0},
    {150, "Russia", "روسیه", "7", 10},
    {181, "the-Cook-Islands", "جزایر کوک", "682", 0},
    {194, "Western-Sahara", "صحرای غربی", "212", 9},
};

class CountryTellingRow : public testing::TestWithParam<TellingRow> {};

// Each value is looked up twice: in the table row and in the arrays a Country object carries. That
// catches the two falling out of step, for instance a name and a code that end up at different
// indices.
TEST_P(CountryTellingRow, HoldsAllColumnsInTheTableAndTheCountry) {
  const TellingRow& expected = GetParam();
  const account::CountryRow& row = CountryRows()[expected.row];
  EXPECT_EQ(row.englishName, expected.englishName);
  EXPECT_EQ(row.persianName, expected.persianName);
  EXPECT_EQ(row.callingCode, expected.code);
  EXPECT_EQ(row.nationalDigits, expected.digits);

  const Country country;
  EXPECT_EQ(country.countriesName[expected.row], expected.englishName);
  EXPECT_EQ(country.countriesPersianName[expected.row], expected.persianName);
  EXPECT_EQ(country.phoneCountry[expected.row], expected.code);
  EXPECT_EQ(country.phoneCountryDigites[expected.row], expected.digits);
}

// GoogleTest accepts only letters, digits and underscores in a parameter name and wants each name
// to be unique. Other characters therefore become underscores, so row 141 gives
// "141_People_s_Republic_of_China", and the row number in front keeps names apart even if two
// countries came out the same.
std::string TellingRowName(const testing::TestParamInfo<TellingRow>& param) {
  std::string name = std::to_string(param.param.row) + "_";
  for (char c : param.param.englishName) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Rows, CountryTellingRow, testing::ValuesIn(kTellingRows), TellingRowName);

TEST(CountryTable, Has198CompleteRowsWithNoCountryTwice) {
  const auto rows = CountryRows();
  ASSERT_EQ(rows.size(), 198u);
  // The constant has to follow the table's real size, since rows are counted here from the data
  // and elsewhere through kRowCount.
  EXPECT_EQ(Country::kRowCount, 198);
  std::set<std::string_view> englishNames, persianNames;
  for (const account::CountryRow& row : rows) {
    SCOPED_TRACE(std::string(row.englishName));
    EXPECT_FALSE(row.englishName.empty());
    EXPECT_FALSE(row.persianName.empty());
    EXPECT_EQ(row.englishName.find(' '), std::string_view::npos) << "words are joined by -";
    // Fatal on purpose: front() further down is undefined on an empty view. A row without a code
    // therefore ends the whole test instead of just being reported.
    ASSERT_FALSE(row.callingCode.empty());
    EXPECT_TRUE(std::all_of(row.callingCode.begin(), row.callingCode.end(),
                            [](char c) { return c >= '0' && c <= '9'; }));
    EXPECT_NE(row.callingCode.front(), '0');
    // Zero is the open length. No fixed length goes above 11, the limit that open-length countries
    // get, so 11 digits is the longest number the phone box can hold for a row of this table.
    EXPECT_TRUE(row.nationalDigits == 0 || (row.nationalDigits >= 6 && row.nationalDigits <= 11));
    // insert() returns false in second when the name is already in the set, which is how a
    // repeated country shows up.
    EXPECT_TRUE(englishNames.insert(row.englishName).second) << "listed twice";
    EXPECT_TRUE(persianNames.insert(row.persianName).second) << "Persian name used twice";
  }
}

TEST(CountryTable, RowsAfterTheFirstFourteenAreAlphabeticalIgnoringCase) {
  const auto rows = CountryRows();
  // Starts at 15 because each step compares a row with the one before it, so the first pair is 14
  // and 15. Starting at 14 would compare Turkmenistan, the last hand-ordered row, with the start
  // of the alphabet and fail.
  for (std::size_t i = 15; i < rows.size(); ++i) {
    // Case has to be folded because of "the-Cook-Islands" in row 181: in plain byte order a small
    // t sorts after every capital, so it would land behind "Western-Sahara" in row 194. The strict
    // comparison also rejects two equal neighbours.
    EXPECT_LT(Lowered(rows[i - 1].englishName), Lowered(rows[i].englishName))
        << "rows " << i - 1 << " and " << i;
  }
  // None of the fourteen leading countries comes back in the alphabetical part.
  for (std::size_t i = 0; i < 14; ++i) {
    for (std::size_t j = 14; j < rows.size(); ++j) EXPECT_NE(rows[i].englishName, rows[j].englishName);
  }
}

TEST(CountryTable, OnlyThreeCodesAreSharedAndEachByItsTwoCountries) {
  std::map<std::string_view, std::vector<std::string_view>> namesByCode;
  // Names are added in table order, so each list is ordered by row. The comparison at the end
  // depends on this: Morocco (row 123) must stand before Western-Sahara (row 194) under 212.
  for (const account::CountryRow& row : CountryRows()) namesByCode[row.callingCode].push_back(row.englishName);
  std::map<std::string_view, std::vector<std::string_view>> shared;
  for (const auto& [code, names] : namesByCode) {
    if (names.size() > 1) shared[code] = names;
  }
  const std::map<std::string_view, std::vector<std::string_view>> expected = {
      {"1", {"Canada", "United-States"}},
      {"7", {"Kazakhstan", "Russia"}},
      {"212", {"Morocco", "Western-Sahara"}},
  };
  EXPECT_EQ(shared, expected);
}

TEST(CountryTable, SmallerNumberingPlanMembersCarryOneAndTheirAreaCode) {
  // Code + national number must be the whole international number, so these hold "1" and the area code.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Antigua-and-Barbuda", "1268"}, {"Bahamas", "1242"},     {"Barbados", "1246"},
      {"Dominica", "1767"},            {"Grenada", "1473"},     {"Jamaica", "1876"},
      {"Saint-Kitts-and-Nevis", "1869"}, {"Saint-Lucia", "1758"}, {"Saint-Vincent-and-the-Grenadines", "1784"},
      {"Dominican-Republic", "1809"},  {"Trinidad-and-Tobago", "1868"},
      {"Kosovo", "383"},               {"Vatican-City", "379"},
  };
  for (const auto& [name, code] : cases) {
    SCOPED_TRACE(std::string(name));
    const int row = RowOf(name);
    // RowOf returns -1 for an unknown name, so the index is checked before it is used on the next
    // line.
    ASSERT_TRUE(Country::IsRow(row));
    // For Antigua-and-Barbuda the code 1268 and its 7 national digits make 11 digits, as many as
    // Canada's 1 and 10. The last two entries, 383 and 379, do not begin with 1 and are simply
    // pinned along with the others.
    EXPECT_EQ(CountryRows()[row].callingCode, code);
  }
}

// ---- Choosing a row --------------------------------------------------------------------------------------------

TEST(CountrySelect, StartsOnIranWithItsTenDigitLimit) {
  // No SelectCountry call is made: a new object must already be usable, and other tests rely on
  // this when they type into a fresh Country.
  const Country country;
  EXPECT_EQ(country.selectedCountryName, "Iran");
  EXPECT_EQ(country.selectedIndex, 0);
  EXPECT_EQ(country.limitedDigit, 10);
  EXPECT_TRUE(country.isLimitedDigit);
}

TEST(CountrySelect, SetsTheLimitFromTheNationalLength) {
  struct Case {
    std::string_view name;
    int limit;
    // Tells whether the limit is an exact length or just a maximum. Germany and Tajikistan both
    // have limit 11, yet only Germany's is a length the number must reach.
    bool fixed;
  };
  // The order goes from fixed lengths to open ones and back to Iran, so a flag or limit left over
  // from the previous choice would be noticed in both directions.
  const Case cases[] = {
      {"Germany", 11, true},     {"Andorra", 6, true},         {"Turkmenistan", 8, true},
      {"Tajikistan", 11, false}, {"the-Cook-Islands", 11, false}, {"Iran", 10, true},
  };
  Country country;  // one object through every case: each choice replaces the last one completely
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    ASSERT_TRUE(country.SelectCountry(RowOf(c.name)));
    EXPECT_EQ(country.selectedCountryName, c.name);
    EXPECT_EQ(country.selectedIndex, RowOf(c.name));
    EXPECT_EQ(country.limitedDigit, c.limit);
    EXPECT_EQ(country.isLimitedDigit, c.fixed);
  }
}

TEST(CountrySelect, RowOutsideTheTableKeepsTheChoiceAndWarns) {
  // Andorra is chosen first because it differs from the default: a refused row that reset the
  // choice to Iran would then show. Of the rows tried, -1 and 198 are the nearest ones outside the
  // valid range 0 to 197.
  Country country = Chosen("Andorra");
  for (int row : {-1, 198, 1000, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(row);
    // A new capture for each round, so the single expected entry belongs to this one refused call.
    engine::LogCapture log;
    EXPECT_FALSE(country.SelectCountry(row));
    EXPECT_EQ(country.selectedCountryName, "Andorra");
    EXPECT_EQ(country.limitedDigit, 6);
    EXPECT_TRUE(country.isLimitedDigit);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries().front().level, engine::LogLevel::Warning);
  }
}

// ---- The dialling-code label -----------------------------------------------------------------------------------

TEST(CountryLabel, GetCountryNameFindsTheFirstRowOfTheWrittenCode) {
  // The plus is optional here and blanks around it and around the code are ignored, but a second
  // plus, a blank between digits or a stray letter gives no country. The code must match as a
  // whole: "+ 1268" finds Antigua-and-Barbuda and not the row for 1. A shared code gives its first
  // row, so a label cannot tell the United States from Canada.
  const std::pair<std::string_view, std::optional<std::string_view>> cases[] = {
      {"+ 1", "Canada"},
      {"7", "Kazakhstan"},
      {"212", "Morocco"},
      {"+ 98", "Iran"},
      {"+98", "Iran"},
      {"  +   98 \t", "Iran"},
      {"+ 1268", "Antigua-and-Barbuda"},
      {"+ 682", "the-Cook-Islands"},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+", std::nullopt},
      {"+ ", std::nullopt},
      {"++1", std::nullopt},
      {"+ 9 8", std::nullopt},
      {"+ 999", std::nullopt},
      {"+ 98x", std::nullopt},
  };
  for (const auto& [label, name] : cases) {
    SCOPED_TRACE("label \"" + std::string(label) + "\"");
    EXPECT_EQ(Country::GetCountryName(label), name);
  }
}

TEST(CountryLabel, GetTrimePrefixDropsTheFirstCharacterWhateverItIs) {
  // Unlike GetCountryName, which also takes a bare code, this look-up needs the sign in front.
  // Blanks on both sides of the dropped character go as well: "  +  1268  " comes out as "1268".
  // The character is a UTF-8 one, so the three bytes of the full-width plus leave together and no
  // broken bytes stay in front of the code.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"+ 98", "98"},
      {"  +  1268  ", "1268"},
      {"+7", "7"},
      {"98", "8"},  // a bare code loses its first digit: the label always starts with the "+"
      {"\xEF\xBC\x8B 98", "98"},  // a full-width plus is one character, dropped whole
      {"", ""},
      {"  ", ""},
      {"+", ""},
      {"+  ", ""},
  };
  for (const auto& [label, code] : cases) {
    SCOPED_TRACE("label \"" + std::string(label) + "\"");
    EXPECT_EQ(Country::GetTrimePrefix(label), code);
  }
}

TEST(CountryLabel, EveryRowsLabelGivesBackItsCodeAndTheFirstRowOfThatCode) {
  const auto rows = CountryRows();
  for (const account::CountryRow& row : rows) {
    SCOPED_TRACE(std::string(row.englishName));
    // Ties the writer of the label to its two readers: a change to the format made by
    // PrefixLabelText has to keep both look-ups working for all rows.
    const std::string label = account::PrefixLabelText(row.callingCode);
    EXPECT_EQ(label, "+ " + std::string(row.callingCode));
    EXPECT_EQ(Country::GetTrimePrefix(label), row.callingCode);
    // The search cannot come up empty, because the row itself has this code, so reading through
    // first is valid. For the United States it stops at Canada, which is what GetCountryName must
    // return too.
    const auto first = std::find_if(rows.begin(), rows.end(),
                                    [&](const account::CountryRow& r) { return r.callingCode == row.callingCode; });
    EXPECT_EQ(Country::GetCountryName(label), first->englishName);
  }
}

// ---- Keypad, cut and confirm -----------------------------------------------------------------------------------

TEST(PhoneKeypad, AppendsDigitsUpToTheLimitButNoLeadingZero) {
  struct Case {
    std::string_view label;
    std::string_view country;
    std::string before;
    int digit;
    PhoneDigitResult result;
    std::string after;
  };
  // A zero is ignored only while the number is empty; in a full number it counts as one digit too
  // many and gives NumberFull. Keys outside 0 to 9 leave the number alone. With the open length of
  // Tajikistan, ten digits still take an eleventh and the twelfth is refused.
  const Case cases[] = {
      {"first 9", "Iran", "", 9, PhoneDigitResult::Appended, "9"},
      {"leading 0", "Iran", "", 0, PhoneDigitResult::LeadingZeroIgnored, ""},
      {"later 0", "Iran", "9", 0, PhoneDigitResult::Appended, "90"},
      {"tenth digit", "Iran", "912345678", 9, PhoneDigitResult::Appended, "9123456789"},
      {"eleventh digit", "Iran", "9123456789", 1, PhoneDigitResult::NumberFull, "9123456789"},
      {"eleventh 0 of a full number", "Iran", "9123456789", 0, PhoneDigitResult::NumberFull, "9123456789"},
      {"open length to 11", "Tajikistan", "1234567890", 5, PhoneDigitResult::Appended, "12345678905"},
      {"open length full", "Tajikistan", "12345678905", 5, PhoneDigitResult::NumberFull, "12345678905"},
      {"short country full", "Andorra", "123456", 7, PhoneDigitResult::NumberFull, "123456"},
      {"key 10", "Iran", "91", 10, PhoneDigitResult::NotADigit, "91"},
      {"key -1", "Iran", "91", -1, PhoneDigitResult::NotADigit, "91"},
      {"key INT_MIN", "Iran", "", INT_MIN, PhoneDigitResult::NotADigit, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label));
    const Country country = Chosen(c.country);
    std::string number = c.before;
    EXPECT_EQ(TypePhoneDigit(country, number, c.digit), c.result);
    EXPECT_EQ(number, c.after);
  }
}

// NumberFull hides the strip although the number did not change, so a caller has to ask this
// function and cannot just compare the number before and after the key.
TEST(PhoneKeypad, EveryKeyButTheIgnoredOnesHidesTheMessageStrip) {
  EXPECT_TRUE(account::HidesMessageStrip(PhoneDigitResult::Appended));
  EXPECT_TRUE(account::HidesMessageStrip(PhoneDigitResult::NumberFull));
  EXPECT_FALSE(account::HidesMessageStrip(PhoneDigitResult::LeadingZeroIgnored));
  EXPECT_FALSE(account::HidesMessageStrip(PhoneDigitResult::NotADigit));
}

TEST(PhoneCut, ALongerLimitKeepsTheNumberAShorterOneCutsIt) {
  Country country;
  std::string number;
  for (char c : std::string("9123456789")) TypePhoneDigit(country, number, c - '0');
  ASSERT_EQ(number, "9123456789");

  // Germany allows 11 digits and the number has 10, so nothing is removed and the return value is
  // false.
  ASSERT_TRUE(country.SelectCountry(RowOf("Germany")));
  EXPECT_FALSE(CutPhoneNumberToLimit(country, number));
  EXPECT_EQ(number, "9123456789");

  ASSERT_TRUE(country.SelectCountry(RowOf("Andorra")));
  // The return value tells that digits were removed. Andorra's limit is 6, so the first six stay
  // and the last four go.
  EXPECT_TRUE(CutPhoneNumberToLimit(country, number));
  EXPECT_EQ(number, "912345");

  std::string empty;
  EXPECT_FALSE(CutPhoneNumberToLimit(country, empty));
  EXPECT_EQ(empty, "");
}

TEST(PhoneCut, ANonsenseLimitCutsToNothingInsteadOfFailing) {
  Country country;
  // Written straight into the public field, as no row of the table leads to a negative limit. It
  // has to count as zero: turned unchecked into an unsigned length, -3 would become a huge number
  // and cut nothing. With a limit of zero even the empty number is full, so the 9 below is
  // refused.
  country.limitedDigit = -3;
  std::string number = "912";
  EXPECT_TRUE(CutPhoneNumberToLimit(country, number));
  EXPECT_EQ(number, "");
  EXPECT_EQ(TypePhoneDigit(country, number, 9), PhoneDigitResult::NumberFull);
}

TEST(PhoneConfirm, ChecksEmptyThenValidThenLength) {
  struct Case {
    std::string_view label;
    std::string_view country;
    std::string_view number;
    PhoneNumberCheck result;
  };
  // The order of the checks shows where two faults meet: "812" for Iran is both short and wrongly
  // started, and gives NotValid. "912345678" starts well but has nine of ten digits, so it is
  // TooShort. Without a fixed length a single digit is enough, while twelve digits pass the limit
  // of 11 and are NotValid. The entries marked "not typed" cannot come from TypePhoneDigit, so the
  // check does not rely on the keypad's rules.
  const Case cases[] = {
      {"Iran empty", "Iran", "", PhoneNumberCheck::Empty},
      {"Iran full mobile", "Iran", "9123456789", PhoneNumberCheck::Accepted},
      {"Iran not starting with 9", "Iran", "8123456789", PhoneNumberCheck::NotValid},
      {"Iran short and not 9: validity first", "Iran", "812", PhoneNumberCheck::NotValid},
      {"Iran nine digits", "Iran", "912345678", PhoneNumberCheck::TooShort},
      {"Germany eleven", "Germany", "15123456789", PhoneNumberCheck::Accepted},
      {"Germany ten", "Germany", "1512345678", PhoneNumberCheck::TooShort},
      {"Andorra six", "Andorra", "312345", PhoneNumberCheck::Accepted},
      {"Tajikistan three", "Tajikistan", "123", PhoneNumberCheck::Accepted},
      {"Tajikistan one", "Tajikistan", "5", PhoneNumberCheck::Accepted},
      {"Tajikistan empty", "Tajikistan", "", PhoneNumberCheck::Empty},
      {"not typed: letters", "Iran", "91234a6789", PhoneNumberCheck::NotValid},
      {"not typed: Persian digits", "Tajikistan", "\xDB\xB9\xDB\xB1", PhoneNumberCheck::NotValid},
      {"not typed: too long", "Iran", "91234567890", PhoneNumberCheck::NotValid},
      {"not typed: open length too long", "Tajikistan", "123456789012", PhoneNumberCheck::NotValid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label));
    EXPECT_EQ(CheckPhoneNumber(Chosen(c.country), c.number), c.result);
  }
}

TEST(PhoneConfirm, OnlyIranRequiresTheFirstDigitNine) {
  for (std::string_view name : {"Afghanistan", "United-States", "Turkey", "Kazakhstan"}) {
    const Country country = Chosen(name);
    for (char first = '1'; first <= '9'; ++first) {
      SCOPED_TRACE(std::string(name) + " starting with " + first);
      // Fills the number up to the country's exact length so that the first digit is the one thing
      // that varies: for Afghanistan, with limit 9, that is the first digit and eight fives.
      const std::string number = first + std::string(static_cast<std::size_t>(country.limitedDigit) - 1, '5');
      EXPECT_EQ(CheckPhoneNumber(country, number), PhoneNumberCheck::Accepted);
    }
  }
  // Choosing Iran again brings its rule back.
  Country country = Chosen("Turkey");
  ASSERT_TRUE(country.SelectCountry(0));
  // The number has Iran's full ten digits, so its first digit is what makes it fail.
  EXPECT_EQ(CheckPhoneNumber(country, "5123456789"), PhoneNumberCheck::NotValid);
}

}  // namespace
