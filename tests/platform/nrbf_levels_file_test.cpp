/*
 * Exercises the writer and reader of LevelsDownloadData files in both directions, and checks each
 * against bytes that the writer did not produce. Files come from the writer, from one array
 * assembled by hand, or from FileBuilder, whose calls append one record after another in file
 * order. The parameterised suites pair a file with what must come out of it: an expected record
 * through MustRead, or part of an error text. Object ids tie the pieces together, so a builder
 * chain has to keep its own ids and references consistent; nothing in FileBuilder checks them. The
 * last tests damage a real file byte by byte and demand an error or a record that still
 * round-trips.
 */
#include "platform/nrbf_levels_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::LevelsDownloadRecord;
using platform::ReadLevelsDownloadData;
using platform::WriteLevelsDownloadData;
using Bytes = std::vector<uint8_t>;

constexpr std::string_view kGameLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// kGoldenSmallFile writes this name's length as the single byte 0x7F, the largest one-byte prefix.
// One more character would need the two bytes 0x80 0x01 there, so a longer text means changing
// those literals too.
constexpr std::string_view kListType =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// Record type codes, as the format defines them.
enum : uint8_t {
  // The enum is unscoped with uint8_t underneath, so its values pass straight into U8 and into the
  // byte lists of the capacity cases without a cast.
  kHeader = 0x00,
  kClassWithId = 0x01,
  // Unlike kClassWithMembersAndTypes, this record ends without a library id, which is why
  // ListClass writes none and RecordClass does.
  kSystemClassWithMembersAndTypes = 0x04,
  kClassWithMembersAndTypes = 0x05,
  kObjectString = 0x06,
  kBinaryArray = 0x07,
  kMemberPrimitiveTyped = 0x08,
  // The id may belong to an object that appears later in the file. The writer relies on this: the
  // record refers to its lists, and the lists to their arrays, before any of them is written.
  kMemberReference = 0x09,
  kObjectNull = 0x0A,
  kMessageEnd = 0x0B,
  kBinaryLibrary = 0x0C,
  // The count takes one byte here and four bytes in kNullMultiple, so a run of up to 255 nulls
  // fits this shorter form.
  kNullMultiple256 = 0x0D,
  kNullMultiple = 0x0E,
  kArraySingleObject = 0x10,
  kArraySingleString = 0x11,
};

// A second, independent encoder of the format, for files the writer never produces.
class FileBuilder {
 public:
  FileBuilder& U8(uint8_t value) {
    bytes_.push_back(value);
    return *this;
  }
  FileBuilder& I32(int32_t value) {
    // Writes the low byte first. Converting to uint32_t before shifting gives negative values
    // their two's complement bytes, so -1 becomes FF FF FF FF and 424 becomes A8 01 00 00.
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
    return *this;
  }
  FileBuilder& Text(std::string_view text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  // Writes a length-prefixed string. The length counts bytes, not characters, and goes out in
  // groups of seven bits, lowest group first, with the top bit set on each byte that has another
  // after it. A text of 150 bytes gets the prefix 0x96 0x01.
  FileBuilder& Lps(std::string_view text) {
    for (size_t length = text.size(); ; length >>= 7) {
      // The test comes before the shift, so a length of zero still writes its one prefix byte.
      if (length < 0x80) {
        U8(static_cast<uint8_t>(length));
        break;
      }
      // The cast drops everything above the low eight bits; those higher bits are written by later
      // rounds, after the shift by seven.
      U8(static_cast<uint8_t>(length | 0x80));
    }
    return Text(text);
  }

  // The defaults describe a file whose root is object 1 in format version 1.0. The rejection cases
  // override them to get another root or version.
  FileBuilder& Header(int32_t rootId = 1, int32_t major = 1, int32_t minor = 0) {
    return U8(kHeader).I32(rootId).I32(-1).I32(major).I32(minor);
  }
  FileBuilder& Library(int32_t id, std::string_view name = kGameLibrary) {
    return U8(kBinaryLibrary).I32(id).Lps(name);
  }
  // The record's class; members named as given, each declared a list of strings of type `listType`.
  FileBuilder& RecordClass(int32_t id, std::vector<std::string> members = {"downloadedLevels", "levelsForUpdate"},
                           int32_t libraryId = 2, std::string_view listType = kListType) {
    // The member count is taken from the vector, so a case that passes one or three names yields a
    // record that is consistent in itself and is refused for its members, not for a broken layout.
    U8(kClassWithMembersAndTypes).I32(id).Lps("LevelsDownloadData").I32(static_cast<int32_t>(members.size()));
    for (const std::string& name : members) Lps(name);
    // The format lists the type codes of all members first and then the extra information for
    // each, hence two loops instead of one.
    for (size_t i = 0; i < members.size(); ++i) U8(3);  // SystemClass
    for (size_t i = 0; i < members.size(); ++i) Lps(listType);
    // Writes the class description without any values. The caller must append one value per member
    // next, in the order of `members`, either as references or as whole objects in place.
    return I32(libraryId);
  }
  // A list's class; `_items` is declared a string array, the other fields Int32 primitives.
  FileBuilder& ListClass(int32_t id, std::vector<std::string> fields = {"_items", "_size", "_version"},
                         std::string_view listType = kListType) {
    U8(kSystemClassWithMembersAndTypes).I32(id).Lps(listType).I32(static_cast<int32_t>(fields.size()));
    for (const std::string& name : fields) Lps(name);
    // Type code 6 is a string array and 0 a primitive. The loop below then adds a primitive type
    // code for the fields that are primitives, because a string array carries no extra
    // information.
    for (const std::string& name : fields) U8(name == "_items" ? 6 : 0);
    for (const std::string& name : fields) {
      // Primitive type 8 is Int32, which matches the four bytes that I32 writes for _size and
      // _version.
      if (name != "_items") U8(8);
    }
    return *this;
  }
  // Starts a further list that takes its class description from object `metadataId`. The values
  // that follow must therefore use the field order given to ListClass for that object.
  FileBuilder& ListWithId(int32_t id, int32_t metadataId) { return U8(kClassWithId).I32(id).I32(metadataId); }
  // The values of a list in the usual field order.
  FileBuilder& ListValues(int32_t itemsId, int32_t size, int32_t version = 0) {
    // This fits a class with the default fields _items, _size and _version. If ListClass was given
    // another order, the values have to be written one by one instead.
    return Ref(itemsId).I32(size).I32(version);
  }
  FileBuilder& Ref(int32_t id) { return U8(kMemberReference).I32(id); }
  FileBuilder& Null() { return U8(kObjectNull); }
  FileBuilder& Nulls256(uint8_t count) { return U8(kNullMultiple256).U8(count); }
  FileBuilder& Nulls(int32_t count) { return U8(kNullMultiple).I32(count); }
  // `length` is the number of slots, not of records that follow: one null run can fill many slots.
  // The caller must add entries that cover exactly that many, unless the case is about a mismatch.
  FileBuilder& StringArray(int32_t id, int32_t length) { return U8(kArraySingleString).I32(id).I32(length); }
  FileBuilder& Str(int32_t id, std::string_view text) { return U8(kObjectString).I32(id).Lps(text); }
  FileBuilder& End() { return U8(kMessageEnd); }

  // Header, library 2, the record (id 1) whose members refer to lists 3 and 4.
  static FileBuilder Prelude() {
    // Both member values are forward references, so a file built on this prelude still has to
    // define lists 3 and 4 to be readable. Ids 1 to 4 are taken; arrays and strings in the cases
    // start at 5.
    FileBuilder file;
    file.Header().Library(2).RecordClass(1).Ref(3).Ref(4);
    return file;
  }

  // Returns a copy, so the builder keeps its contents and can be extended afterwards.
  Bytes Build() const { return bytes_; }

 private:
  Bytes bytes_;
};

// A failed read is reported with the reader's own error text and then yields an empty record, so
// the caller's comparison can still run. The EXPECT_TRUE matters even when an empty record is
// expected: without it, a refused file would look like a correct result.
LevelsDownloadRecord MustRead(const Bytes& bytes) {
  const auto result = ReadLevelsDownloadData(bytes);
  // A fatal ASSERT cannot be used here, since GoogleTest allows it only in functions that return
  // void.
  EXPECT_TRUE(result.record.has_value()) << result.error;
  return result.record.value_or(LevelsDownloadRecord{});
}

// downloadedLevels {"a", "b"}, levelsForUpdate {}, assembled byte by byte.
const Bytes kGoldenSmallFile = [] {
  // The array is filled by a lambda that runs during static initialization. It uses literal bytes
  // and plain text instead of FileBuilder, so an error in the builder's integer or length encoding
  // cannot hide in this file.
  Bytes bytes = {
      // SerializationHeader: root id 1, header id -1, version 1.0
      0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      // BinaryLibrary: id 2, name of 70 bytes
      0x0C, 0x02, 0x00, 0x00, 0x00, 0x46};
  // Appends characters with no length prefix; each prefix is spelled out in the raw bytes just
  // before the text, so it must be adjusted by hand if a text changes.
  auto text = [&bytes](std::string_view s) { bytes.insert(bytes.end(), s.begin(), s.end()); };
  auto raw = [&bytes](std::initializer_list<uint8_t> b) { bytes.insert(bytes.end(), b); };
  text("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  // ClassWithMembersAndTypes: object id 1, class name (18 bytes), 2 members
  raw({0x05, 0x01, 0x00, 0x00, 0x00, 0x12});
  text("LevelsDownloadData");
  raw({0x02, 0x00, 0x00, 0x00, 0x10});
  text("downloadedLevels");
  raw({0x0F});
  text("levelsForUpdate");
  // member types: SystemClass, SystemClass; then each one's class name (127 bytes: a one-byte length)
  raw({0x03, 0x03, 0x7F});
  text(kListType);
  raw({0x7F});
  text(kListType);
  // library id 2
  raw({0x02, 0x00, 0x00, 0x00});
  // member values: MemberReference 3, MemberReference 4
  raw({0x09, 0x03, 0x00, 0x00, 0x00, 0x09, 0x04, 0x00, 0x00, 0x00});
  // SystemClassWithMembersAndTypes: object id 3, the list class, 3 members
  raw({0x04, 0x03, 0x00, 0x00, 0x00, 0x7F});
  text(kListType);
  raw({0x03, 0x00, 0x00, 0x00, 0x06});
  text("_items");
  raw({0x05});
  text("_size");
  raw({0x08});
  text("_version");
  // member types: StringArray, Primitive, Primitive; primitive types Int32, Int32
  raw({0x06, 0x00, 0x00, 0x08, 0x08});
  // values: _items -> MemberReference 5, _size 2, _version 2
  raw({0x09, 0x05, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00});
  // ClassWithId: object id 4, class of object 3; _items -> MemberReference 6, _size 0, _version 0
  raw({0x01, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00});
  raw({0x09, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
  // ArraySingleString: id 5, length 4 (the list's capacity)
  raw({0x11, 0x05, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00});
  // BinaryObjectString id 7 "a", BinaryObjectString id 8 "b", ObjectNullMultiple256 of 2
  raw({0x06, 0x07, 0x00, 0x00, 0x00, 0x01, 'a', 0x06, 0x08, 0x00, 0x00, 0x00, 0x01, 'b', 0x0D, 0x02});
  // ArraySingleString: id 6, length 0
  raw({0x11, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
  // MessageEnd
  raw({0x0B});
  return bytes;
}();

// Comparing the complete file pins the writer's order and numbering: record 1, library 2, lists 3
// and 4, arrays 5 and 6, then strings from 7 on. It also fixes _version to 2 for a list of two
// keys and the array length to 4.
TEST(NrbfLevelsFile, WriterProducesTheHandAssembledFileAndReaderReadsIt) {
  const LevelsDownloadRecord record{{"a", "b"}, {}};
  // Writer and reader are both held to the same fixed bytes, so a matching mistake in the two
  // would show here although a round trip would not notice it.
  EXPECT_EQ(WriteLevelsDownloadData(record), kGoldenSmallFile);
  const auto result = ReadLevelsDownloadData(kGoldenSmallFile);
  ASSERT_TRUE(result.record.has_value()) << result.error;
  EXPECT_EQ(*result.record, record);
  EXPECT_TRUE(result.error.empty());
}

// Both lists point at array 5, which has length 0 and is written once. When just one list is
// empty, as in kGoldenSmallFile, it gets a zero-length array of its own.
TEST(NrbfLevelsFile, WriterSharesOneEmptyArrayBetweenTwoEmptyLists) {
  const Bytes expected = FileBuilder::Prelude()
                             .ListClass(3).ListValues(5, 0)
                             .ListWithId(4, 3).ListValues(5, 0)
                             .StringArray(5, 0)
                             .End()
                             .Build();
  EXPECT_EQ(WriteLevelsDownloadData({}), expected);
}

// The key gets id 7 at its first use, and each later use is a reference, even from the other
// list's array. The first list has two keys in four slots and so ends in two nulls; the second has
// one key and ends in three.
TEST(NrbfLevelsFile, WriterRefersToARepeatedKeyInsteadOfWritingItAgain) {
  const Bytes expected = FileBuilder::Prelude()
                             .ListClass(3).ListValues(5, 2, 2)
                             .ListWithId(4, 3).ListValues(6, 1, 1)
                             .StringArray(5, 4).Str(7, "k").Ref(7).Nulls256(2)
                             .StringArray(6, 4).Ref(7).Nulls256(3)
                             .End()
                             .Build();
  EXPECT_EQ(WriteLevelsDownloadData({{"k", "k"}, {"k"}}), expected);
}

// The first list's array holds `keyCount` keys: its length is the list's capacity and its unused tail is one null
// run in the shortest form.
struct CapacityCase {
  // Serves as the test name suffix as well as the printed value, so it has to be unique within the
  // suite and made of letters and digits.
  const char* name;
  int keyCount;
  // The expected values start at 4 and double until the keys fit: 5 keys need 8 slots, 300 need
  // 512 and 600 need 1024.
  int32_t capacity;
  // The exact bytes expected right before the second array. For a full array there are no nulls,
  // and this holds the record of the last key instead.
  Bytes nullRun;
  // GoogleTest finds this overload through the argument's type and prints the short name in
  // messages, instead of a raw dump of the object's bytes.
  friend void PrintTo(const CapacityCase& c, std::ostream* os) { *os << c.name; }
};

class WriterCapacity : public testing::TestWithParam<CapacityCase> {};

TEST_P(WriterCapacity, ArrayLengthAndNullTailFollowListGrowth) {
  const CapacityCase& c = GetParam();
  LevelsDownloadRecord record;
  for (int i = 0; i < c.keyCount; ++i) record.downloadedLevels.push_back(std::to_string(i));
  // A key here gives the second list a non-empty array with id 6 and length 4. The header of that
  // array is the landmark that shows where the first array ends.
  record.levelsForUpdate = {"last"};
  const Bytes file = WriteLevelsDownloadData(record);

  // The header of the first array carries the expected capacity, so a wrong capacity makes this
  // search fail before the tail is looked at.
  const Bytes firstArray = FileBuilder().StringArray(5, c.capacity).Build();
  const auto arrayAt = std::search(file.begin(), file.end(), firstArray.begin(), firstArray.end());
  ASSERT_NE(arrayAt, file.end());
  const Bytes secondArray = FileBuilder().StringArray(6, 4).Build();
  // The search starts at the first array, so bytes earlier in the file cannot be mistaken for the
  // second one.
  const auto secondAt = std::search(arrayAt, file.end(), secondArray.begin(), secondArray.end());
  ASSERT_NE(secondAt, file.end());
  // Stepping back from `secondAt` by the length of the run must not pass the start of the first
  // array; this check keeps the iterator arithmetic below within the file.
  ASSERT_GE(secondAt - arrayAt, static_cast<std::ptrdiff_t>(c.nullRun.size()));
  // Compares the bytes that end where the second array begins. Nothing may lie between the two
  // arrays, otherwise this slice would not line up with the tail.
  EXPECT_EQ(Bytes(secondAt - static_cast<std::ptrdiff_t>(c.nullRun.size()), secondAt), c.nullRun);
  EXPECT_EQ(MustRead(file), record);
}

// The tail is the capacity minus the key count. For 300 keys it is 512 - 300 = 212, which fits one
// byte. For 600 keys it is 1024 - 600 = 424, or 0x1A8, which needs the four-byte form and appears
// as A8 01 00 00. A single null, as with 3 keys in 4 slots, uses the plain null record without a
// count.
INSTANTIATE_TEST_SUITE_P(
    NrbfLevelsFile, WriterCapacity,
    testing::Values(CapacityCase{"OneKey", 1, 4, {kNullMultiple256, 3}},
                    CapacityCase{"ThreeKeysLeaveOneNull", 3, 4, {kObjectNull}},
                    // a full array ends with its last key: BinaryObjectString id 10, "3"
                    CapacityCase{"FourKeysFillTheArray", 4, 4, {kObjectString, 10, 0, 0, 0, 1, '3'}},
                    CapacityCase{"FiveKeysDouble", 5, 8, {kNullMultiple256, 3}},
                    CapacityCase{"ShortTailInOneByte", 300, 512, {kNullMultiple256, 212}},
                    CapacityCase{"LongTailInFourBytes", 600, 1024, {kNullMultiple, 0xA8, 0x01, 0x00, 0x00}}),
    [](const auto& test) { return std::string(test.param.name); });

// Holds input and expectation in one: the record must come back unchanged. Keys with malformed
// UTF-8 do not belong here, because the writer alters them.
struct RoundTripCase {
  const char* name;
  LevelsDownloadRecord record;
  friend void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }
};

class RoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, ReadsBackWhatWasWritten) {
  const LevelsDownloadRecord& record = GetParam().record;
  EXPECT_EQ(MustRead(WriteLevelsDownloadData(record)), record);
}

std::string Repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// For 700 the first list gets 700 keys and the second 234, one for each multiple of 3 from 0 to
// 699. Both lists thus go through several doublings of capacity and have tails of different
// lengths.
LevelsDownloadRecord ManyKeys(int count) {
  LevelsDownloadRecord record;
  for (int i = 0; i < count; ++i) {
    record.downloadedLevels.push_back("Levels/Letters/level-" + std::to_string(i) + ".bundle");
    if (i % 3 == 0) record.levelsForUpdate.push_back("Levels/Numbers/" + std::to_string(i));
  }
  return record;
}

// The key with an embedded zero passes its length of 3 explicitly, because building a string from
// the bare literal would stop at the zero and leave just "a". The hundred Persian digits take two
// bytes each, so that key too needs a two-byte prefix.
INSTANTIATE_TEST_SUITE_P(
    NrbfLevelsFile, RoundTrip,
    testing::Values(
        RoundTripCase{"BothEmpty", {}},
        RoundTripCase{"OnlyForUpdate", {{}, {"x"}}},
        RoundTripCase{"PersianKeys", {{"حروف/الف", "اعداد/۱۲۳"}, {"شکل‌ها/دایره"}}},
        // 75 Persian letters: a key of 150 bytes takes a two-byte length prefix
        RoundTripCase{"LongPersianKey", {{Repeat("ب", 75)}, {Repeat("۱", 100)}}},
        RoundTripCase{"RepeatedKeyInAndAcrossLists", {{"a", "b", "a", "a"}, {"b", "a"}}},
        RoundTripCase{"EmptyKeyAndEmbeddedZero", {{"", std::string("a\0b", 3)}, {""}}},
        RoundTripCase{"ManyKeys", ManyKeys(700)}),
    [](const auto& test) { return std::string(test.param.name); });

// The reader refuses malformed UTF-8, so the writer has to substitute it before writing. What is
// read back then differs from what was passed in, which is why this is checked apart from the
// round trips.
TEST(NrbfLevelsFile, WriterReplacesBadUtf8SoTheFileStaysReadable) {
  const LevelsDownloadRecord record{{"ok", "bad\xC3", "\xED\xA0\x80"}, {}};
  const auto read = MustRead(WriteLevelsDownloadData(record));
  const std::string replacement = "\xEF\xBF\xBD";  // U+FFFD
  // The cut-off lead byte 0xC3 becomes one replacement. The encoded surrogate ED A0 80 becomes
  // three, one for each byte, so three bad bytes turn into nine written ones.
  EXPECT_EQ(read.downloadedLevels,
            (std::vector<std::string>{"ok", "bad" + replacement, replacement + replacement + replacement}));
}

// The writer refuses exactly what the reader would refuse for its key text: the cap counts repeats (a reference
// reads as the whole key again) and the replacement characters of bad UTF-8 (3 bytes for 1).
TEST(NrbfLevelsFile, WriterRefusesMoreKeyTextThanTheReaderReadsAndWritesUpToIt) {
  // The cases build on two halves adding up to the cap, which requires the cap to be even. With an
  // odd cap, half + half + 1 would land exactly on it and OneByteOver would be writable.
  const size_t half = platform::kMaxLevelsKeyTextBytes / 2;
  struct Case {
    const char* name;
    LevelsDownloadRecord record;
    bool writable;
  };
  // In ARepeatedKeyCountsTwice each key alone stays below the cap and the file would hold the text
  // once, yet the two uses together exceed it. In ReplacementsCountAsWritten, half / 3 + 1 bad
  // bytes grow to at least half + 1 bytes, so the total passes the cap only after replacement.
  const Case cases[] = {
      {"ExactlyTheCap", {{std::string(half, 'a')}, {std::string(half, 'b')}}, true},
      {"OneByteOver", {{std::string(half, 'a')}, {std::string(half + 1, 'b')}}, false},
      {"ARepeatedKeyCountsTwice", {{std::string(half + 1, 'a'), std::string(half + 1, 'a')}, {}}, false},
      {"ReplacementsCountAsWritten", {{std::string(half, 'a'), std::string(half / 3 + 1, '\xFF')}, {}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.writable) {
      // The refusal is an exception, not an empty or shortened file, so code that calls the writer
      // must be ready for std::length_error.
      EXPECT_THROW(WriteLevelsDownloadData(c.record), std::length_error);
      continue;
    }
    EXPECT_EQ(MustRead(WriteLevelsDownloadData(c.record)), c.record);
  }
}

// ---- files BinaryFormatter (or another writer of the format) may produce, that our writer does not ----

struct AcceptedCase {
  const char* name;
  // A function instead of finished bytes: the file is built inside the running test, not while the
  // suite is being registered.
  std::function<Bytes()> build;
  LevelsDownloadRecord expected;
  friend void PrintTo(const AcceptedCase& c, std::ostream* os) { *os << c.name; }
};

class AcceptedFile : public testing::TestWithParam<AcceptedCase> {};

// MustRead reports a refusal with its reason; the comparison then covers the content and order of
// both lists.
TEST_P(AcceptedFile, Reads) { EXPECT_EQ(MustRead(GetParam().build()), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    NrbfLevelsFile, AcceptedFile,
    testing::Values(
        AcceptedCase{"MembersAndListFieldsInOtherOrder",
                     [] {
                       // Values follow the order in which names are declared, so list 3 is
                       // levelsForUpdate and list 4 is downloadedLevels. Each list writes _version
                       // 9, then _size, then the array reference. ListWithId inherits that order
                       // from list 3, which is why ListValues cannot be used here.
                       return FileBuilder()
                           .Header().Library(2)
                           .RecordClass(1, {"levelsForUpdate", "downloadedLevels"}).Ref(3).Ref(4)
                           .ListClass(3, {"_version", "_size", "_items"}).I32(9).I32(1).Ref(5)
                           .ListWithId(4, 3).I32(9).I32(2).Ref(6)
                           .StringArray(5, 1).Str(7, "update")
                           .StringArray(6, 2).Str(8, "d1").Str(9, "d2")
                           .End().Build();
                     },
                     {{"d1", "d2"}, {"update"}}},
        AcceptedCase{"StringReferredToBeforeItIsWritten",
                     [] {
                       // Slot 0 of array 5 points at string 8, which first appears inside array 6.
                       // The reader therefore has to keep references open until the definitions
                       // have been read, and must still put "second" before "first".
                       return FileBuilder::Prelude()
                           .ListClass(3).ListValues(5, 2)
                           .ListWithId(4, 3).ListValues(6, 1)
                           .StringArray(5, 2).Ref(8).Str(7, "first")
                           .StringArray(6, 1).Str(8, "second")
                           .End().Build();
                     },
                     {{"second", "first"}, {"second"}}},
        AcceptedCase{"BothListsShareOneArray",
                     [] {
                       // Each list applies its own _size to the shared slots: list 3 takes two
                       // entries and list 4 takes one, from the same array 5.
                       return FileBuilder::Prelude()
                           .ListClass(3).ListValues(5, 2)
                           .ListWithId(4, 3).ListValues(5, 1)
                           .StringArray(5, 4).Str(6, "a").Str(7, "b").Nulls256(2)
                           .End().Build();
                     },
                     {{"a", "b"}, {"a"}}},
        AcceptedCase{"BothMembersReferToOneList",
                     [] {
                       // No list 4 exists, and none is needed, because both members name list 3.
                       // Each member receives the full content.
                       return FileBuilder()
                           .Header().Library(2).RecordClass(1).Ref(3).Ref(3)
                           .ListClass(3).ListValues(5, 1)
                           .StringArray(5, 1).Str(6, "a")
                           .End().Build();
                     },
                     {{"a"}, {"a"}}},
        AcceptedCase{"NullListReadsAsEmpty",
                     [] {
                       // The null record takes the place of the first member's value, so the
                       // single list in the file belongs to levelsForUpdate.
                       return FileBuilder()
                           .Header().Library(2).RecordClass(1).Null().Ref(3)
                           .ListClass(3).ListValues(5, 1)
                           .StringArray(5, 1).Str(6, "a")
                           .End().Build();
                     },
                     {{}, {"a"}}},
        AcceptedCase{"NullEntriesAreLeftOutAndTailsOfEveryForm",
                     [] {
                       // Array 5 fills its 8 slots as 1 + 1 + 2 + 1 + 1 + 2, with "b" in slot 4.
                       // Size 6 covers slots 0 to 5, so "b" counts, and the nulls between the keys
                       // leave no gap in the result. The run of 299 fills the rest of array 6 in
                       // the four-byte form.
                       return FileBuilder::Prelude()
                           .ListClass(3).ListValues(5, 6)
                           .ListWithId(4, 3).ListValues(6, 1)
                           .StringArray(5, 8).Str(7, "a").Null().Nulls256(2).Str(8, "b").Nulls(1).Nulls256(2)
                           .StringArray(6, 300).Str(9, "c").Nulls(299)
                           .End().Build();
                     },
                     {{"a", "b"}, {"c"}}},
        AcceptedCase{"EntriesPastSizeAreIgnored",
                     [] {
                       // Size 1 keeps just the first of three slots, and size 0 keeps none
                       // although its array refers to a real string. Entries past the size must
                       // still be valid: UnresolvedStringPastSize below shows a dangling one being
                       // refused.
                       return FileBuilder::Prelude()
                           .ListClass(3).ListValues(5, 1)
                           .ListWithId(4, 3).ListValues(6, 0)
                           .StringArray(5, 3).Str(7, "kept").Str(8, "stale").Ref(7)
                           .StringArray(6, 1).Ref(8)
                           .End().Build();
                     },
                     {{"kept"}, {}}},
        AcceptedCase{"ListsAndArraysWrittenInPlace",
                     [] {
                       // Objects stand where references normally would. List 3 is itself the first
                       // member's value, and array 5 with its entry "a" sits in the _items
                       // position, so the two numbers after the string are that list's _size and
                       // _version. The reader has to finish the inner object before it goes on
                       // with the outer one.
                       return FileBuilder()
                           .Header().Library(2).RecordClass(1)
                           .ListClass(3).U8(kArraySingleString).I32(5).I32(1).Str(6, "a").I32(1).I32(1)
                           .ListWithId(4, 3).U8(kArraySingleString).I32(7).I32(0).I32(0).I32(0)
                           .End().Build();
                     },
                     {{"a"}, {}}},
        AcceptedCase{"OtherLibraryAndFrameworkVersion",
                     [] {
                       constexpr std::string_view kOldList =
                           "System.Collections.Generic.List`1[[System.String, mscorlib, Version=2.0.0.0, "
                           "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
                       // The library has a different id, name and version, and the list type names
                       // framework version 2.0.0.0. The reader has to match the class and its
                       // element type without insisting on these details; the library id merely
                       // has to be defined before it is used.
                       return FileBuilder()
                           .Header().Library(9, "KidGame, Version=3.1.0.0, Culture=neutral, PublicKeyToken=null")
                           .RecordClass(1, {"downloadedLevels", "levelsForUpdate"}, 9, kOldList).Ref(3).Ref(4)
                           .ListClass(3, {"_items", "_size", "_version"}, kOldList).ListValues(5, 0)
                           .ListWithId(4, 3).ListValues(5, 0)
                           .StringArray(5, 0)
                           .End().Build();
                     },
                     {}},
        AcceptedCase{"HugeNullRunTakesNoMemory",
                     [] {
                       constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
                       // One five-byte record covers all 2,147,483,647 slots, and both lists claim
                       // that many entries. The reader must count slots without storing one item
                       // per null, and its counting has to reach the largest int32_t without going
                       // past it.
                       return FileBuilder::Prelude()
                           .ListClass(3).ListValues(5, kMax)
                           .ListWithId(4, 3).ListValues(5, kMax)
                           .StringArray(5, kMax).Nulls(kMax)
                           .End().Build();
                     },
                     {}},
        AcceptedCase{"LengthPrefixInMoreBytesThanNeeded",
                     [] {
                       // The prefix 0x81 0x80 0x00 carries the groups 1, 0 and 0, lowest first, so
                       // it means length 1. Lps would write the single byte 0x01, hence the string
                       // record spelled out by hand.
                       return FileBuilder::Prelude()
                           .ListClass(3).ListValues(5, 1)
                           .ListWithId(4, 3).ListValues(5, 1)
                           .StringArray(5, 1).U8(kObjectString).I32(6).U8(0x81).U8(0x80).U8(0x00).Text("z")
                           .End().Build();
                     },
                     {{"z"}, {"z"}}}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- files the reader must refuse, each with the reason it gives ----

struct RejectedCase {
  const char* name;
  std::function<Bytes()> build;
  const char* reason;  // part of the error text
  friend void PrintTo(const RejectedCase& c, std::ostream* os) { *os << c.name; }
};

class RejectedFile : public testing::TestWithParam<RejectedCase> {};

TEST_P(RejectedFile, IsUnreadable) {
  // The reader reports refusals through its result, not through exceptions, so the call needs no
  // guard.
  const auto result = ReadLevelsDownloadData(GetParam().build());
  EXPECT_FALSE(result.record.has_value());
  EXPECT_TRUE(result.error.starts_with("unreadable: ")) << result.error;
  // Matching the reason keeps a case from passing because the file was refused for some other
  // defect.
  EXPECT_NE(result.error.find(GetParam().reason), std::string::npos) << result.error;
}

// The usual two lists (3: {"a"}, 4: {}) and their arrays, after the prelude.
FileBuilder& UsualLists(FileBuilder& file) {
  return file.ListClass(3).ListValues(5, 1).ListWithId(4, 3).ListValues(6, 0).StringArray(5, 1).Str(7, "a")
      .StringArray(6, 0);
}

// Runs the callback on a fresh prelude. A callback may stop in the middle of the file: a reader
// that missed the intended defect would run on into the end of the data and report that reason
// instead, which fails the case.
Bytes Usual(std::function<void(FileBuilder&)> afterPrelude) {
  FileBuilder file = FileBuilder::Prelude();
  afterPrelude(file);
  return file.Build();
}

INSTANTIATE_TEST_SUITE_P(
    NrbfLevelsFile, RejectedFile,
    testing::Values(
        RejectedCase{"Empty", [] { return Bytes{}; }, "data ends"},
        RejectedCase{"NoHeader", [] { return FileBuilder().Library(2).Build(); }, "no serialization header"},
        RejectedCase{"OtherFormatVersion",
                     [] { return FileBuilder().Header(1, 2, 0).Build(); }, "unsupported format version"},
        RejectedCase{"UnknownRecordType", [] { return Usual([](FileBuilder& f) { f.U8(0x16); }); },
                     "unknown record type 22"},
        RejectedCase{"NoEndRecord", [] { return Usual([](FileBuilder& f) { UsualLists(f); }); }, "data ends"},
        RejectedCase{"DataAfterEnd", [] { return Usual([](FileBuilder& f) { UsualLists(f).End().U8(0); }); },
                     "data after the end record"},
        RejectedCase{"NoRecordObject",
                     [] { return FileBuilder().Header().Library(2).End().Build(); }, "no LevelsDownloadData"},
        RejectedCase{"HeaderNamesAnotherRoot",
                     [] {
                       // The header names object 7 as root while the record has id 1. Everything
                       // else is complete and consistent, so the root id is the sole reason to
                       // refuse.
                       FileBuilder file;
                       file.Header(7).Library(2).RecordClass(1).Ref(3).Ref(4);
                       return UsualLists(file).End().Build();
                     },
                     "header names another root"},
        RejectedCase{"OtherClass",
                     [] {
                       // The file stops right after the class name. The reader must therefore
                       // refuse a foreign class by its name, before it asks for members or values.
                       return FileBuilder().Header().Library(2).U8(kClassWithMembersAndTypes).I32(1)
                           .Lps("System.Diagnostics.Process").Build();
                     },
                     "unexpected class"},
        RejectedCase{"ListOfAnotherElementType",
                     [] {
                       return FileBuilder().Header().Library(2)
                           .RecordClass(1, {"downloadedLevels", "levelsForUpdate"}, 2,
                                        "System.Collections.Generic.List`1[[System.Int32, mscorlib]]")
                           .Build();
                     },
                     "not a list of strings"},
        RejectedCase{"ListClassOfAnotherElementType",
                     [] {
                       // The record still declares lists of strings; it is the class description
                       // of list 3 that names another element type. The two declarations have to
                       // be checked separately.
                       return Usual([](FileBuilder& f) {
                         f.ListClass(3, {"_items", "_size", "_version"},
                                     "System.Collections.Generic.List`1[[System.Object, mscorlib]]");
                       });
                     },
                     "unexpected class"},
        RejectedCase{"MissingMember",
                     [] { return FileBuilder().Header().Library(2).RecordClass(1, {"downloadedLevels"}).Build(); },
                     "unexpected member count"},
        RejectedCase{"ExtraMember",
                     [] {
                       return FileBuilder().Header().Library(2)
                           .RecordClass(1, {"downloadedLevels", "levelsForUpdate", "extra"}).Build();
                     },
                     "unexpected member count"},
        RejectedCase{"MemberNamedTwice",
                     [] {
                       return FileBuilder().Header().Library(2)
                           .RecordClass(1, {"downloadedLevels", "downloadedLevels"}).Build();
                     },
                     "names a member twice"},
        RejectedCase{"UnknownMemberName",
                     [] {
                       return FileBuilder().Header().Library(2).RecordClass(1, {"downloadedLevels", "other"})
                           .Build();
                     },
                     "unexpected member"},
        RejectedCase{"MemberDeclaredAsObject",
                     [] {
                       // The members are declared with type code 2, a plain object, which has no
                       // class name attached. So the library id follows the two codes directly, a
                       // layout that RecordClass cannot produce.
                       return FileBuilder().Header().Library(2).U8(kClassWithMembersAndTypes).I32(1)
                           .Lps("LevelsDownloadData").I32(2).Lps("downloadedLevels").Lps("levelsForUpdate")
                           .U8(2).U8(2).I32(2).Build();
                     },
                     "not a list of strings"},
        RejectedCase{"SizeDeclaredAsInt64",
                     [] {
                       return Usual([](FileBuilder& f) {
                         // Primitive type 9 is Int64, which would occupy eight bytes. Reading such
                         // a _size as four would shift every field after it, so the declared type
                         // has to be checked first. ListClass writes 8 for each primitive, hence
                         // the manual record.
                         f.U8(kSystemClassWithMembersAndTypes).I32(3).Lps(kListType).I32(3).Lps("_items")
                             .Lps("_size").Lps("_version").U8(6).U8(0).U8(0).U8(9).U8(8);
                       });
                     },
                     "list field has an unexpected type"},
        RejectedCase{"ItemsDeclaredAsObjectArray",
                     [] {
                       return Usual([](FileBuilder& f) {
                         // Type code 5 declares _items as an array of objects where 6, an array of
                         // strings, is required.
                         f.U8(kSystemClassWithMembersAndTypes).I32(3).Lps(kListType).I32(3).Lps("_items")
                             .Lps("_size").Lps("_version").U8(5).U8(0).U8(0).U8(8).U8(8);
                       });
                     },
                     "list field has an unexpected type"},
        RejectedCase{"ItemsAsObjectArrayRecord",
                     [] {
                       return Usual([](FileBuilder& f) {
                         // Here the class description is in order, but the value in the _items
                         // position is an object array record. The record type of the value is
                         // checked as well as the declared type.
                         f.ListClass(3).U8(kArraySingleObject).I32(5).I32(0).I32(0).I32(0);
                       });
                     },
                     "unexpected record type 16"},
        RejectedCase{"ItemsAsBinaryArray",
                     [] { return Usual([](FileBuilder& f) { f.ListClass(3).U8(kBinaryArray); }); },
                     "unexpected record type 7"},
        RejectedCase{"PrimitiveRecordForAList",
                     [] {
                       return FileBuilder().Header().Library(2).RecordClass(1).U8(kMemberPrimitiveTyped).Build();
                     },
                     "unexpected record type 8"},
        RejectedCase{"StringBetweenObjects",
                     [] { return Usual([](FileBuilder& f) { f.Str(9, "loose"); }); }, "between objects"},
        RejectedCase{"LibraryInsideAnArray",
                     [] {
                       return Usual([](FileBuilder& f) {
                         // The array still waits for its single entry when a library record
                         // arrives, which cannot fill a slot.
                         f.ListClass(3).ListValues(5, 1).StringArray(5, 1).Library(9);
                       });
                     },
                     "in a string array"},
        RejectedCase{"NullItems",
                     [] { return Usual([](FileBuilder& f) { f.ListClass(3).Null(); }); }, "without an item array"},
        RejectedCase{"RepeatedObjectId",
                     [] {
                       return Usual([](FileBuilder& f) {
                         // Array 5 defines two strings with id 7, so a reference to 7 would be
                         // ambiguous.
                         f.ListClass(3).ListValues(5, 2).ListWithId(4, 3).ListValues(5, 0)
                             .StringArray(5, 2).Str(7, "a").Str(7, "b").End();
                       });
                     },
                     "repeated object id 7"},
        RejectedCase{"StringReusesAListId",
                     [] {
                       return Usual([](FileBuilder& f) {
                         // Id 4 already belongs to the second list. Lists, arrays and strings
                         // share one set of ids, so a clash between different kinds counts as a
                         // repeat.
                         f.ListClass(3).ListValues(5, 1).ListWithId(4, 3).ListValues(5, 0)
                             .StringArray(5, 1).Str(4, "a").End();
                       });
                     },
                     "repeated object id 4"},
        RejectedCase{"ObjectIdZero",
                     [] {
                       return Usual([](FileBuilder& f) {
                         f.ListClass(3).ListValues(5, 1).ListWithId(4, 3).ListValues(5, 0)
                             .StringArray(5, 1).Str(0, "a").End();
                       });
                     },
                     "object id is not positive"},
        RejectedCase{"RepeatedLibraryId",
                     [] { return FileBuilder().Header().Library(2).Library(2, "Other").Build(); },
                     "repeated library id"},
        RejectedCase{"UndefinedLibrary",
                     [] {
                       return FileBuilder().Header().Library(2)
                           .RecordClass(1, {"downloadedLevels", "levelsForUpdate"}, 8).Build();
                     },
                     "library not defined"},
        RejectedCase{"UnresolvedList",
                     [] {
                       return Usual([](FileBuilder& f) {
                         // The record refers to lists 3 and 4, but the file ends properly without
                         // a list 4. Such a gap can be found only once everything has been read,
                         // because references may point forward.
                         f.ListClass(3).ListValues(5, 0).StringArray(5, 0).End();
                       });
                     },
                     "undefined object 4"},
        RejectedCase{"UnresolvedStringPastSize",
                     [] {
                       return Usual([](FileBuilder& f) {
                         // Both lists have size 0, so slot 0 would not be used by either. The
                         // reference to 42 is refused even so: entries past the size are ignored
                         // for their content, not for their validity.
                         f.ListClass(3).ListValues(5, 0).ListWithId(4, 3).ListValues(5, 0)
                             .StringArray(5, 1).Ref(42).End();
                       });
                     },
                     "undefined object 42"},
        RejectedCase{"ItemsReferToAString",
                     [] {
                       return Usual([](FileBuilder& f) {
                         // Object 7 does exist, but it is a string. References are checked for the
                         // kind of their target as well as for its presence, and the cases below
                         // do the same for an entry and for a record member.
                         f.ListClass(3).ListValues(5, 1).ListWithId(4, 3).ListValues(7, 0)
                             .StringArray(5, 1).Str(7, "a").End();
                       });
                     },
                     "object 7 is not a string array"},
        RejectedCase{"EntryRefersToAList",
                     [] {
                       return Usual([](FileBuilder& f) {
                         f.ListClass(3).ListValues(5, 1).ListWithId(4, 3).ListValues(5, 0)
                             .StringArray(5, 1).Ref(3).End();
                       });
                     },
                     "object 3 is not a string"},
        RejectedCase{"MemberRefersToTheRecord",
                     [] {
                       FileBuilder file;
                       // The first member points back at the record itself, so a reader that
                       // followed references without checking the kind would go round in a circle.
                       file.Header().Library(2).RecordClass(1).Ref(1).Ref(4);
                       return UsualLists(file).End().Build();
                     },
                     "object 1 is not a list"},
        RejectedCase{"ClassWithIdOfUnknownClass",
                     [] { return Usual([](FileBuilder& f) { f.ListWithId(3, 77); }); }, "not described before"},
        RejectedCase{"ClassWithIdOfTheRecordClass",
                     [] { return Usual([](FileBuilder& f) { f.ListWithId(3, 1); }); }, "not described before"},
        RejectedCase{"SecondRecordObject",
                     [] {
                       // The file is already complete except for the end record when a second
                       // object of the record class starts. Its different id 8 makes sure the
                       // refusal is not about a repeated id.
                       return Usual([](FileBuilder& f) { UsualLists(f).RecordClass(8).Ref(3).Ref(4); });
                     },
                     "second LevelsDownloadData"},
        RejectedCase{"ListNotPartOfTheRecord",
                     [] {
                       // List 9 is well formed and its array exists, yet no member leads to it.
                       // Each object in the file has to be reachable from the record.
                       return Usual([](FileBuilder& f) { UsualLists(f).ListWithId(9, 3).ListValues(5, 0).End(); });
                     },
                     "object 9 is not part of the record"},
        RejectedCase{"ArrayNotPartOfTheRecord",
                     [] { return Usual([](FileBuilder& f) { UsualLists(f).StringArray(9, 0).End(); }); },
                     "object 9 is not part of the record"},
        RejectedCase{"SizeLargerThanArray",
                     [] {
                       return Usual([](FileBuilder& f) {
                         // List 3 claims two entries from an array with a single slot.
                         f.ListClass(3).ListValues(5, 2).ListWithId(4, 3).ListValues(5, 0)
                             .StringArray(5, 1).Str(7, "a").End();
                       });
                     },
                     "list size is larger than its array"},
        RejectedCase{"NegativeSize",
                     [] { return Usual([](FileBuilder& f) { f.ListClass(3).ListValues(5, -1); }); },
                     "negative list size"},
        RejectedCase{"NegativeArrayLength",
                     [] {
                       return Usual([](FileBuilder& f) {
                         f.ListClass(3).ListValues(5, 0).ListWithId(4, 3).ListValues(5, 0).StringArray(5, -4);
                       });
                     },
                     "negative array length"},
        RejectedCase{"ArrayLongerThanTheData",
                     [] {
                       return Usual([](FileBuilder& f) {
                         // The length promises a million entries and the data ends after the
                         // first. It is a claim by the file that just the entries themselves can
                         // confirm.
                         f.ListClass(3).ListValues(5, 0).ListWithId(4, 3).ListValues(5, 0)
                             .StringArray(5, 1000000).Str(7, "a");
                       });
                     },
                     "data ends"},
        RejectedCase{"NullRunPastTheArray",
                     [] {
                       return Usual([](FileBuilder& f) {
                         // One key and a run of three make four entries for three slots.
                         f.ListClass(3).ListValues(5, 0).ListWithId(4, 3).ListValues(5, 0)
                             .StringArray(5, 3).Str(7, "a").Nulls256(3);
                       });
                     },
                     "null run goes past the end"},
        RejectedCase{"NullRunOfZero",
                     [] {
                       return Usual([](FileBuilder& f) {
                         // A run of zero would fill no slot, so reading it would bring the array
                         // no closer to its end.
                         f.ListClass(3).ListValues(5, 0).ListWithId(4, 3).ListValues(5, 0)
                             .StringArray(5, 3).Nulls(0);
                       });
                     },
                     "null run count is not positive"},
        RejectedCase{"NegativeNullRun",
                     [] {
                       return Usual([](FileBuilder& f) {
                         f.ListClass(3).ListValues(5, 0).ListWithId(4, 3).ListValues(5, 0)
                             .StringArray(5, 3).Nulls(-2);
                       });
                     },
                     "null run count is not positive"},
        RejectedCase{"StringPastTheEnd",
                     [] {
                       return Usual([](FileBuilder& f) {
                         // The prefix announces 40 bytes and five follow, so the length has to be
                         // compared with the remaining data before the text is taken.
                         f.ListClass(3).ListValues(5, 1).StringArray(5, 1).U8(kObjectString).I32(7).U8(40)
                             .Text("short");
                       });
                     },
                     "data ends"},
        RejectedCase{"LengthPrefixOverflow",
                     [] {
                       return Usual([](FileBuilder& f) {
                         // Four groups of seven set bits and a final 0x0F make 0xFFFFFFFF, which
                         // is beyond the largest int32_t and would turn into -1 if stored in one.
                         f.ListClass(3).ListValues(5, 1).StringArray(5, 1).U8(kObjectString).I32(7)
                             .U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x0F);
                       });
                     },
                     "length prefix out of range"},
        RejectedCase{"OverlongUtf8",
                     [] {
                       return Usual([](FileBuilder& f) {
                         // C0 AF is a two-byte spelling of the slash, whose proper form is the
                         // single byte 2F. Accepting it would allow two different byte sequences
                         // for one key.
                         f.ListClass(3).ListValues(5, 1).StringArray(5, 1).Str(7, "\xC0\xAF");
                       });
                     },
                     "not well-formed UTF-8"},
        RejectedCase{"SurrogateInUtf8",
                     [] {
                       return Usual([](FileBuilder& f) {
                         // ED A0 80 encodes the surrogate U+D800. The reader refuses the same
                         // bytes that the writer replaces in
                         // WriterReplacesBadUtf8SoTheFileStaysReadable.
                         f.ListClass(3).ListValues(5, 1).StringArray(5, 1).Str(7, "\xED\xA0\x80");
                       });
                     },
                     "not well-formed UTF-8"},
        RejectedCase{"KeyTextExpandsPastTheCap",
                     [] {
                       // one 1000-byte key, referred to from 17,000 slots: 17 MB of key text from 86 kB
                       constexpr int32_t kSlots = 17000;
                       FileBuilder file = FileBuilder::Prelude();
                       // List 4 has size 0 and adds no text, so the total comes from list 3 alone:
                       // 17,000 times 1000 bytes. If the cap is raised to 17,000,000 or more, this
                       // case needs more slots or a longer key.
                       file.ListClass(3).ListValues(5, kSlots).ListWithId(4, 3).ListValues(5, 0)
                           .StringArray(5, kSlots).Str(7, std::string(1000, 'k'));
                       // Starts at 1 because the string record already fills the first slot. Each
                       // reference costs five bytes in the file and stands for 1000 bytes of key
                       // text.
                       for (int32_t i = 1; i < kSlots; ++i) file.Ref(7);
                       return file.End().Build();
                     },
                     "more key text"}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- damaged copies of a real file ----

const Bytes& SampleFile() {
  static const Bytes file = WriteLevelsDownloadData(
      {{"Levels/Letters/alef", "حروف/ب", "Levels/Letters/alef", "Levels/Shapes/circle", "x"}, {"حروف/ب", "y"}});
  return file;
}

TEST(NrbfLevelsFile, EveryTruncationIsUnreadable) {
  const Bytes& file = SampleFile();
  // The full length is left out because the whole file is readable. Even the longest prefix lacks
  // the one-byte end record, so every length tested here must be refused.
  for (size_t length = 0; length < file.size(); ++length) {
    SCOPED_TRACE("length " + std::to_string(length));
    const auto result = ReadLevelsDownloadData(std::span(file.data(), length));
    EXPECT_FALSE(result.record.has_value());
    EXPECT_TRUE(result.error.starts_with("unreadable: ")) << result.error;
  }
}

TEST(NrbfLevelsFile, OneCorruptByteAnywhereNeverCrashesAndNeverYieldsAMalformedRecord) {
  const Bytes& file = SampleFile();
  for (size_t offset = 0; offset < file.size(); ++offset) {
    // Zero and 0xFF are the extremes. Flipping the lowest bit or adding one gives neighbouring
    // ids, counts and types, while flipping the top bit touches the continuation flag of length
    // prefixes and the markers of multi-byte UTF-8. The sum wraps, so 0xFF + 1 becomes 0x00.
    for (const uint8_t replacement : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t(file[offset] ^ 0x01),
                                      uint8_t(file[offset] ^ 0x80), uint8_t(file[offset] + 1)}) {
      // Where the substitute equals the original byte the file would be undamaged, so there is
      // nothing to test.
      if (replacement == file[offset]) continue;
      Bytes damaged = file;
      damaged[offset] = replacement;
      const auto result = ReadLevelsDownloadData(damaged);
      // Both outcomes are allowed. Changing the key "x" to "y" by its lowest bit, for example,
      // gives a different but perfectly valid file.
      if (!result.record) {
        EXPECT_TRUE(result.error.starts_with("unreadable: "));
        continue;
      }
      SCOPED_TRACE("offset " + std::to_string(offset) + " value " + std::to_string(replacement));
      // A record that still reads is a record in its own right (well-formed keys: it writes and reads back the
      // same) and holds no more than the file's arrays can carry: at most their 8 + 4 slots per list.
      EXPECT_EQ(MustRead(WriteLevelsDownloadData(*result.record)), *result.record);
      EXPECT_LE(result.record->downloadedLevels.size(), 12u);
      EXPECT_LE(result.record->levelsForUpdate.size(), 12u);
      for (const auto* list : {&result.record->downloadedLevels, &result.record->levelsForUpdate}) {
        // The text of a key is one continuous stretch of the file, so no key can be longer than
        // the file itself, whatever a damaged length prefix claims.
        for (const std::string& key : *list) EXPECT_LE(key.size(), file.size());
      }
    }
  }
}

}  // namespace
