/*
 * Pins down how the JSON layer parses text, navigates a tree, converts values and prints them.
 * Text goes through the Parse functions into an optional Json tree, and a JsonView then points
 * into that tree without copying it, so the tests keep the tree in a local variable for as long as
 * its views are used. A view may also point at nothing, the missing state, which broken lookups
 * lead to and which further lookups and conversions accept. Conversions and parsing are checked
 * through tables run as parameterised tests; access, iteration and printing have tests of their
 * own.
 */
#include "platform/json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using platform::Json;
using platform::JsonView;

// ---- conversions --------------------------------------------------------------------------------------------------

// One JSON value and what every accessor makes of it. `valueJson` nullptr stands for a missing value.
struct ConversionCase {
  const char* name;
  const char* valueJson;
  // Strings come back unchanged, padding included. Numbers are printed in shortest form, so 7.0
  // gives "7" and 1e21 gives "1e+21". Null gives an empty text, while objects, arrays and a
  // missing value give none.
  std::optional<std::string> text;
  // Strings count if they hold one whole number with an optional sign, and blanks around it are
  // allowed: " 12\t" gives 12, "+-5" gives nothing. The real number 7.0 gives 7, but the string
  // "7.0" does not. Values beyond int, such as 3000000000, are refused and not cut down.
  std::optional<int> wholeInt;
  // Same rules with the wider range. 9223372036854775808 is 2^63, one past the largest int64, so
  // as a string it gives nothing here and still converts as a real.
  std::optional<std::int64_t> wholeInt64;
  // Strings in decimal or exponent form convert; hex, "inf", "nan" and a value that overflows,
  // such as "1e400", do not.
  std::optional<double> real;
  // Accepts JSON true and false and nothing else, not even the numbers 0 and 1.
  std::optional<bool> strictBool;
  // Also accepts 0 and 1 as numbers or strings, and the words true and false in spellings such as
  // "True" and " FALSE "; 2 and "yes" stay without a result.
  std::optional<bool> lenientBool;
};

// GoogleTest prints a parameter through this operator, so a failure shows the case name; without
// it the struct would appear as a dump of bytes.
std::ostream& operator<<(std::ostream& out, const ConversionCase& c) { return out << c.name; }

constexpr std::nullopt_t no = std::nullopt;

// A new row needs a unique name of letters, digits and underscores, since it becomes the test
// name. Keep -77, -7.25 and "fallback" out of the results, because the test uses them to recognise
// a fallback.
const ConversionCase kConversionCases[] = {
    // name, value as JSON, then the results: text, int, int64, real, strict bool, lenient bool
    {"StringPlain", R"("abc")", "abc", no, no, no, no, no},
    {"StringPersian", R"("اشکالی پیش آمده")", "اشکالی پیش آمده", no, no, no, no, no},
    {"StringEscapes", R"("a\"b\\c\u00e9")", "a\"b\\c\xC3\xA9", no, no, no, no, no},
    {"StringEmpty", R"("")", "", no, no, no, no, no},
    {"StringBlank", R"("   ")", "   ", no, no, no, no, no},
    {"StringWholeNumber", R"("106")", "106", 106, 106, 106.0, no, no},
    {"StringWholeNumberPadded", R"(" 12\t")", " 12\t", 12, 12, 12.0, no, no},
    {"StringPlusSign", R"("+7")", "+7", 7, 7, 7.0, no, no},
    {"StringMinusSign", R"("-3")", "-3", -3, -3, -3.0, no, no},
    {"StringLeadingZeros", R"("007")", "007", 7, 7, 7.0, no, no},
    {"StringSignOnly", R"("-")", "-", no, no, no, no, no},
    {"StringDoubleSign", R"("+-5")", "+-5", no, no, no, no, no},
    {"StringTwoNumbers", R"("1 2")", "1 2", no, no, no, no, no},
    {"StringNumberThenLetters", R"("12abc")", "12abc", no, no, no, no, no},
    {"StringReal", R"("7.5")", "7.5", no, no, 7.5, no, no},
    {"StringRealWithoutFraction", R"("7.0")", "7.0", no, no, 7.0, no, no},
    {"StringExponent", R"(" -1e3 ")", " -1e3 ", no, no, -1000.0, no, no},
    {"StringHex", R"("0x10")", "0x10", no, no, no, no, no},
    {"StringInfinity", R"("inf")", "inf", no, no, no, no, no},
    {"StringNan", R"("nan")", "nan", no, no, no, no, no},
    {"StringRealOverflow", R"("1e400")", "1e400", no, no, no, no, no},
    {"StringBeyondInt", R"("3000000000")", "3000000000", no, 3000000000LL, 3e9, no, no},
    {"StringBeyondInt64", R"("9223372036854775808")", "9223372036854775808", no, no, 9223372036854775808.0, no, no},
    {"StringOne", R"("1")", "1", 1, 1, 1.0, no, true},
    {"StringZero", R"(" 0 ")", " 0 ", 0, 0, 0.0, no, false},
    {"StringTrue", R"("true")", "true", no, no, no, no, true},
    {"StringTrueCapital", R"("True")", "True", no, no, no, no, true},
    {"StringFalseUpper", R"(" FALSE ")", " FALSE ", no, no, no, no, false},
    {"StringYes", R"("yes")", "yes", no, no, no, no, no},
    {"IntegerPositive", "106", "106", 106, 106, 106.0, no, no},
    {"IntegerNegative", "-5", "-5", -5, -5, -5.0, no, no},
    {"IntegerZero", "0", "0", 0, 0, 0.0, no, false},
    {"IntegerOne", "1", "1", 1, 1, 1.0, no, true},
    {"IntegerTwo", "2", "2", 2, 2, 2.0, no, no},
    {"IntegerBeyondInt", "3000000000", "3000000000", no, 3000000000LL, 3e9, no, no},
    {"IntegerInt64Min", "-9223372036854775808", "-9223372036854775808", no, INT64_MIN, -9223372036854775808.0, no, no},
    {"IntegerUint64Max", "18446744073709551615", "18446744073709551615", no, no, 18446744073709551615.0, no, no},
    {"RealWithFraction", "7.5", "7.5", no, no, 7.5, no, no},
    {"RealWhole", "7.0", "7", 7, 7, 7.0, no, no},
    {"RealOne", "1.0", "1", 1, 1, 1.0, no, true},
    {"RealNegativeZero", "-0.0", "-0", 0, 0, -0.0, no, false},
    {"RealShortestRoundTrip", "0.30000000000000004", "0.30000000000000004", no, no, 0.30000000000000004, no, no},
    {"RealLatitude", "35.6892", "35.6892", no, no, 35.6892, no, no},
    {"RealLarge", "1e21", "1e+21", no, no, 1e21, no, no},
    {"RealTiny", "1e-7", "1e-07", no, no, 1e-7, no, no},
    {"True", "true", "true", no, no, no, true, true},
    {"False", "false", "false", no, no, no, false, false},
    {"Null", "null", "", no, no, no, no, no},
    {"ObjectEmpty", "{}", no, no, no, no, no, no},
    {"Object", R"({"a":1})", no, no, no, no, no, no},
    {"ArrayEmpty", "[]", no, no, no, no, no, no},
    {"Array", "[1]", no, no, no, no, no, no},
    {"Missing", nullptr, no, no, no, no, no, no},
};

class JsonConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(JsonConversion, TryAndAsFormsGiveTheTabledResult) {
  const ConversionCase& c = GetParam();
  const std::string document = c.valueJson == nullptr ? "{}" : std::string(R"({"v":)") + c.valueJson + "}";
  const std::optional<Json> root = platform::ParseJsonObject(document);
  ASSERT_TRUE(root.has_value()) << document;
  const JsonView value = JsonView(*root)["v"];
  ASSERT_EQ(value.IsMissing(), c.valueJson == nullptr);

  EXPECT_EQ(value.TryText(), c.text);
  EXPECT_EQ(value.TryInt(), c.wholeInt);
  EXPECT_EQ(value.TryInt64(), c.wholeInt64);
  EXPECT_EQ(value.TryDouble(), c.real);
  EXPECT_EQ(value.TryBool(), c.strictBool);
  EXPECT_EQ(value.TryBoolLenient(), c.lenientBool);

  // The As forms give the same value, and the caller's fallback exactly where the Try form gives nothing.
  EXPECT_EQ(value.AsText("fallback"), c.text.value_or("fallback"));
  EXPECT_EQ(value.AsInt(-77), c.wholeInt.value_or(-77));
  EXPECT_EQ(value.AsInt64(-77), c.wholeInt64.value_or(-77));
  EXPECT_EQ(value.AsDouble(-7.25), c.real.value_or(-7.25));
  // A single bool fallback could equal the expected value by chance, so both are tried: for JSON
  // true, AsBool(false) must still give true.
  EXPECT_EQ(value.AsBool(true), c.strictBool.value_or(true));
  EXPECT_EQ(value.AsBool(false), c.strictBool.value_or(false));
  EXPECT_EQ(value.AsBoolLenient(true), c.lenientBool.value_or(true));
  EXPECT_EQ(value.AsBoolLenient(false), c.lenientBool.value_or(false));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, JsonConversion, testing::ValuesIn(kConversionCases),
                         [](const testing::TestParamInfo<ConversionCase>& param) { return param.param.name; });

TEST(JsonConversionDefaults, FallbacksDefaultToEmptyZeroAndFalse) {
  const JsonView missing;
  EXPECT_EQ(missing.AsText(), "");
  EXPECT_EQ(missing.AsInt(), 0);
  EXPECT_EQ(missing.AsInt64(), 0);
  EXPECT_EQ(missing.AsDouble(), 0.0);
  EXPECT_FALSE(missing.AsBool());
  EXPECT_FALSE(missing.AsBoolLenient());
}

TEST(JsonConversionBuiltInCode, NonFiniteRealsAreNoWholeNumber) {
  const Json infinite = std::numeric_limits<double>::infinity();
  const Json notANumber = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(JsonView(infinite).TryInt64(), std::nullopt);
  EXPECT_EQ(JsonView(notANumber).TryInt64(), std::nullopt);
  EXPECT_EQ(JsonView(notANumber).TryBoolLenient(), std::nullopt);
  // Doubles just below 2^63 are 1024 apart, and INT64_MAX itself rounds up to 2^63 as a double. A
  // range check written as value <= INT64_MAX would therefore let 2^63 through, and converting
  // that to int64 is undefined behaviour.
  const Json justBelowTwoTo63 = 9223372036854774784.0;  // the largest double below 2^63
  EXPECT_EQ(JsonView(justBelowTwoTo63).TryInt64(), INT64_C(9223372036854774784));
  const Json twoTo63 = 9223372036854775808.0;
  EXPECT_EQ(JsonView(twoTo63).TryInt64(), std::nullopt);
}

// ---- parsing ------------------------------------------------------------------------------------------------------

enum class Kind { NotJson, Null, Scalar, Object, Array };

struct ParseCase {
  const char* name;
  std::string text;
  Kind kind;
};

std::ostream& operator<<(std::ostream& out, const ParseCase& c) { return out << c.name; }

std::string Nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

// Texts with a NUL give their length explicitly: {"a":1}, the NUL and <html> make 7 + 1 + 6 = 14.
// A parser that stopped at the NUL would accept the first part. Two depth rows sit on either side
// of the default limit, and the million levels must be refused without exhausting the call stack.
// Brackets inside a string are not nesting, even after an escaped quote.
const ParseCase kParseCases[] = {
    {"Empty", "", Kind::NotJson},
    {"Blank", " \n\t ", Kind::NotJson},
    {"UnclosedObject", "{", Kind::NotJson},
    {"UnclosedString", R"({"a":"b)", Kind::NotJson},
    {"HtmlPage", "<html><body>502 Bad Gateway</body></html>", Kind::NotJson},
    {"TrailingText", "{} x", Kind::NotJson},
    {"TwoValues", "{}{}", Kind::NotJson},
    {"TrailingNul", std::string("{}\0", 3), Kind::NotJson},
    {"NulThenGarbage", std::string("{\"a\":1}\0<html>", 14), Kind::NotJson},
    {"NulInString", std::string("\"a\0b\"", 5), Kind::NotJson},
    {"TrailingComma", R"({"a":1,})", Kind::NotJson},
    {"SingleQuotes", "{'a':1}", Kind::NotJson},
    {"Comment", "// note\n{}", Kind::NotJson},
    {"BareWord", "success", Kind::NotJson},
    {"NanLiteral", "NaN", Kind::NotJson},
    {"NumberOverflow", "1e400", Kind::NotJson},
    {"InvalidUtf8InString", "{\"a\":\"\xFF\"}", Kind::NotJson},
    {"InvalidUtf8OutsideString", "{\"a\":1}\xFF", Kind::NotJson},
    {"OverlongUtf8", "{\"a\":\"\xC0\xAF\"}", Kind::NotJson},
    {"TruncatedUtf8", "{\"a\":\"\xD8\"}", Kind::NotJson},
    {"LoneSurrogateEscape", R"({"a":"\ud800"})", Kind::NotJson},
    {"ControlCharacterInString", "{\"a\":\"\x01\"}", Kind::NotJson},
    {"TooDeep", Nested(platform::kDefaultMaxJsonDepth + 1), Kind::NotJson},
    {"MillionDeep", Nested(1000000), Kind::NotJson},
    {"Null", "null", Kind::Null},
    {"Number", "12", Kind::Scalar},
    {"String", R"("x")", Kind::Scalar},
    {"True", "true", Kind::Scalar},
    {"EmptyObject", "{}", Kind::Object},
    {"ObjectWithSpaces", " \r\n{ \"a\" : [ 1 , 2 ] }\n", Kind::Object},
    {"ByteOrderMark", "\xEF\xBB\xBF{\"a\":1}", Kind::Object},
    {"Persian", R"({"message":"اشکالی پیش آمده"})", Kind::Object},
    {"BracketsInsideStrings", "{\"a\":\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"}",
     Kind::Object},
    {"EmptyArray", "[]", Kind::Array},
    {"AtDepthLimit", Nested(platform::kDefaultMaxJsonDepth), Kind::Array},
};

class JsonParse : public testing::TestWithParam<ParseCase> {};

// Runs the same text through all three functions. A valid text of the wrong kind gives nullopt
// from the narrower ones, just as broken text does: "12" passes ParseJson but neither
// ParseJsonObject nor ParseJsonArray.
TEST_P(JsonParse, GivesAValueOnlyForOneWholeJsonValueOfTheAskedKind) {
  const ParseCase& c = GetParam();
  const std::optional<Json> any = platform::ParseJson(c.text);
  const std::optional<Json> object = platform::ParseJsonObject(c.text);
  const std::optional<Json> array = platform::ParseJsonArray(c.text);
  EXPECT_EQ(any.has_value(), c.kind != Kind::NotJson);
  EXPECT_EQ(any.has_value() && any->is_null(), c.kind == Kind::Null);
  EXPECT_EQ(object.has_value(), c.kind == Kind::Object);
  EXPECT_EQ(array.has_value(), c.kind == Kind::Array);
  if (object) {
    EXPECT_TRUE(object->is_object());
  }
  if (array) {
    EXPECT_TRUE(array->is_array());
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonParse, testing::ValuesIn(kParseCases),
                         [](const testing::TestParamInfo<ParseCase>& param) { return param.param.name; });

// The second argument limits how many brackets may be open at once: [[[]]] passes a limit of 3 and
// [[[[]]]] does not. A limit of 0 still admits a scalar such as 7, but no array, not even an empty
// one.
TEST(JsonParseDetails, DepthLimitIsTheCallers) {
  EXPECT_TRUE(platform::ParseJson(Nested(3), 3).has_value());
  EXPECT_FALSE(platform::ParseJson(Nested(4), 3).has_value());
  EXPECT_TRUE(platform::ParseJson("7", 0).has_value());
  EXPECT_FALSE(platform::ParseJson("[]", 0).has_value());
}

TEST(JsonParseDetails, LaterDuplicateKeyWinsAndByteOrderMarkIsDropped) {
  const std::optional<Json> root = platform::ParseJsonObject("\xEF\xBB\xBF{\"a\":1,\"a\":\"second\"}");
  ASSERT_TRUE(root.has_value());
  const JsonView view(*root);
  EXPECT_EQ(view.Size(), 1u);
  EXPECT_EQ(view["a"].AsText(), "second");
}

// ---- access -------------------------------------------------------------------------------------------------------

// Each document breaks the chain data -> Main -> [0] -> key at a different link.
TEST(JsonAccess, BrokenChainsGiveMissingWherever) {
  // Lookups are strict about case and kind: "main" and "Key" do not match, an object does not
  // stand in for an array, and the member "0" of an object is not index 0.
  const char* const documents[] = {
      "{}",
      R"({"data":null})",
      R"({"data":"text"})",
      R"({"data":[]})",
      R"({"data":[{"Main":[{"key":"k"}]}]})",
      R"({"data":{"main":[{"key":"k"}]}})",
      R"({"data":{"Main":{}}})",
      R"({"data":{"Main":{"0":{"key":"k"}}}})",
      R"({"data":{"Main":[]}})",
      R"({"data":{"Main":["key"]}})",
      R"({"data":{"Main":[null]}})",
      R"({"data":{"Main":[{"Key":"k"}]}})",
  };
  for (const char* document : documents) {
    SCOPED_TRACE(document);
    const std::optional<Json> root = platform::ParseJsonObject(document);
    ASSERT_TRUE(root.has_value());
    // No step needs a check: a lookup that finds nothing returns a missing view, and indexing that
    // gives another missing view.
    const JsonView key = JsonView(*root)["data"]["Main"][0]["key"];
    EXPECT_TRUE(key.IsMissing());
    EXPECT_EQ(key.TryText(), std::nullopt);
    EXPECT_TRUE(key["deeper"][3]["still"].IsMissing());
  }
  const std::optional<Json> whole = platform::ParseJsonObject(R"({"data":{"Main":[{"key":"k"}]}})");
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(JsonView(*whole)["data"]["Main"][0]["key"].AsText(), "k");
}

TEST(JsonAccess, IndexesOutsideTheArrayAreMissing) {
  const Json array = Json::parse("[10, 20, 30]");
  const JsonView view(array);
  // The literal 0 is also a null pointer constant, so the overloads must still choose the index
  // form over the key form here. Index types of other widths and signs have to compile as well.
  EXPECT_EQ(view[0].AsInt(), 10);
  EXPECT_EQ(view[std::size_t{2}].AsInt(), 30);
  EXPECT_EQ(view[2u].AsInt(), 30);
  EXPECT_TRUE(view[3].IsMissing());
  // A negative index is a miss; it does not count from the end of the array.
  EXPECT_TRUE(view[-1].IsMissing());
  EXPECT_TRUE(view[std::int64_t{-1}].IsMissing());
  EXPECT_TRUE(view[SIZE_MAX].IsMissing());
  EXPECT_TRUE(view["0"].IsMissing());
  const Json text = "abc";
  EXPECT_TRUE(JsonView(text)[0].IsMissing());
  EXPECT_TRUE(JsonView(text)["a"].IsMissing());
}

// A view of a temporary tree would dangle at once; it must not compile.
static_assert(!std::is_constructible_v<JsonView, Json&&>);
static_assert(std::is_constructible_v<JsonView, const Json&>);

// Callers can tell a member set to null from one that is not there: Has and IsNull are true for
// the first, IsMissing for the second, and IsNull is false for a missing view.
TEST(JsonAccess, NullIsPresentButMissingIsNot) {
  const Json object = Json::parse(R"({"a":null,"b":{}})");
  const JsonView view(object);
  EXPECT_TRUE(view.Has("a"));
  EXPECT_TRUE(view["a"].IsNull());
  EXPECT_FALSE(view["a"].IsMissing());
  EXPECT_FALSE(view.Has("c"));
  EXPECT_FALSE(view["c"].IsNull());
  EXPECT_TRUE(view["c"].IsMissing());
  EXPECT_FALSE(JsonView()["a"].IsNull());
  EXPECT_FALSE(JsonView().Has("a"));
  EXPECT_TRUE(JsonView::FromPointer(nullptr).IsMissing());
  EXPECT_EQ(JsonView::FromPointer(&object).Raw(), &object);
  EXPECT_EQ(view["b"].Raw(), &object["b"]);
}

TEST(JsonAccess, KindTestsAndSizes) {
  const Json object = Json::parse(R"({"o":{"x":1,"y":2},"a":[1,2,3],"s":"abcd","n":5,"r":1.5,"t":true,"z":null})");
  const JsonView view(object);
  struct Expect {
    const char* key;
    bool isObject, isArray, isString, isNumber, isBool, isNull;
    // Elements of an array or members of an object. The other kinds have size 0, including the
    // string "abcd", whose length is not reported.
    std::size_t size;
  };
  const Expect expects[] = {
      {"o", true, false, false, false, false, false, 2}, {"a", false, true, false, false, false, false, 3},
      {"s", false, false, true, false, false, false, 0}, {"n", false, false, false, true, false, false, 0},
      {"r", false, false, false, true, false, false, 0}, {"t", false, false, false, false, true, false, 0},
      {"z", false, false, false, false, false, true, 0}, {"missing", false, false, false, false, false, false, 0},
  };
  for (const Expect& e : expects) {
    SCOPED_TRACE(e.key);
    const JsonView v = view[e.key];
    EXPECT_EQ(v.IsObject(), e.isObject);
    EXPECT_EQ(v.IsArray(), e.isArray);
    EXPECT_EQ(v.IsString(), e.isString);
    EXPECT_EQ(v.IsNumber(), e.isNumber);
    EXPECT_EQ(v.IsBool(), e.isBool);
    EXPECT_EQ(v.IsNull(), e.isNull);
    EXPECT_EQ(v.Size(), e.size);
  }
  EXPECT_EQ(view.Size(), 7u);
}

TEST(JsonIteration, ElementsOfArraysAndMembersOfObjectsOnly) {
  const Json object = Json::parse(R"({"list":["a",2,null],"map":{"b":2,"a":"1"},"text":"x"})");
  const JsonView view(object);

  std::vector<std::string> elements;
  for (JsonView element : view["list"].Elements()) elements.push_back(element.AsText("?"));
  // Null converts to an empty text, so its fallback "?" is not used.
  EXPECT_EQ(elements, (std::vector<std::string>{"a", "2", ""}));

  std::vector<std::pair<std::string, int>> members;
  for (const platform::JsonMember& member : view["map"].Members()) {
    members.emplace_back(std::string(member.key), member.View().AsInt(-1));
  }
  // Members come out sorted by key, a before b, although the document lists b first: the library
  // keeps objects in an ordered map. The string "1" is converted by AsInt.
  EXPECT_EQ(members, (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}}));

  // Asking for the wrong kind gives an empty range, not an error, so loops need no kind check
  // first. Both loops share this counter, which has to stay 0.
  int visits = 0;
  for (const char* key : {"map", "text", "missing"}) {
    for (JsonView element : view[key].Elements()) {
      (void)element;
      ++visits;
    }
  }
  for (const char* key : {"list", "text", "missing"}) {
    for (const platform::JsonMember& member : view[key].Members()) {
      (void)member;
      ++visits;
    }
  }
  EXPECT_EQ(visits, 0);
}

// ---- printing -----------------------------------------------------------------------------------------------------

TEST(JsonDump, PrintsCompactlyAndNeverThrowsOnBadBytes) {
  const std::optional<Json> parsed = platform::ParseJsonObject(R"({ "b": [1, 2.5], "a": "x" })");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(platform::DumpJson(*parsed), R"({"a":"x","b":[1,2.5]})");
  EXPECT_EQ(JsonView(*parsed)["b"].Dump(), "[1,2.5]");
  EXPECT_EQ(JsonView().Dump(), "");

  // Dumping with the library's default strict handling would throw on the byte FF. Here it comes
  // out as EF BF BD, the UTF-8 form of U+FFFD, so printing such a value loses the byte but does
  // not fail.
  Json built;
  built["name"] = std::string("ok\xFFok");  // not UTF-8: only possible for values built in code
  EXPECT_EQ(platform::DumpJson(built), "{\"name\":\"ok\xEF\xBF\xBDok\"}");
}

TEST(JsonDump, TextRoundTripsThroughTheParser) {
  const std::string text =
      R"({"data":{"Main":[{"key":"max_age_value","value":"7"}],"now":1700000000},"message":"پیام"})";
  const std::optional<Json> first = platform::ParseJsonObject(text);
  ASSERT_TRUE(first.has_value());
  const std::optional<Json> second = platform::ParseJsonObject(platform::DumpJson(*first));
  ASSERT_TRUE(second.has_value());
  // Compares trees and not texts, since printing may reorder keys and drop blanks without changing
  // the value.
  EXPECT_EQ(*first, *second);
}

}  // namespace
