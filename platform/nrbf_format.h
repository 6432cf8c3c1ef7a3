#pragma once
// Building blocks of the .NET Remoting Binary Format (MS-NRBF) that the download record file uses: record type
// codes, member type codes, the fixed class and member names, and the length-prefixed UTF-8 string helpers. Shared
// by the record file's writer and reader; nothing here reads or writes a file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::nrbf {

// First byte of every record.
enum class RecordType : uint8_t {
  SerializationHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

// How a class record declares the type of one member.
enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// The primitive type codes this file uses (the format defines more; the reader rejects the others).
enum class PrimitiveType : uint8_t {
  Int32 = 8,
};

// The serialization header as BinaryFormatter writes it for a graph without remoting headers.
inline constexpr int32_t kHeaderIdNoHeaders = -1;
inline constexpr int32_t kMajorVersion = 1;
inline constexpr int32_t kMinorVersion = 0;

// The record class and its two members.
inline constexpr std::string_view kLevelsClassName = "LevelsDownloadData";
inline constexpr std::string_view kDownloadedLevelsMember = "downloadedLevels";
inline constexpr std::string_view kLevelsForUpdateMember = "levelsForUpdate";

// The generic list of strings, as the framework names it, and its serialised fields.
inline constexpr std::string_view kStringListClassName =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view kStringListNamePrefix = "System.Collections.Generic.List`1[[System.String, mscorlib";
inline constexpr std::string_view kListItemsMember = "_items";
inline constexpr std::string_view kListSizeMember = "_size";
inline constexpr std::string_view kListVersionMember = "_version";

// A length prefix is at most five 7-bit groups; the value is a non-negative 32-bit integer.
inline constexpr int kMaxLengthPrefixBytes = 5;

// True when `text` is well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogate
// code points, nothing above U+10FFFF.
bool IsWellFormedUtf8(std::string_view text);

// `text` with every ill-formed UTF-8 sequence replaced by U+FFFD (the text unchanged when it is well-formed).
std::string ToWellFormedUtf8(std::string_view text);

// Appends `value` (little-endian) / `length` as a 7-bit-encoded length prefix / `text` as a length-prefixed string.
void AppendInt32(std::vector<uint8_t>& out, int32_t value);
void AppendLengthPrefix(std::vector<uint8_t>& out, uint32_t length);
void AppendLengthPrefixedString(std::vector<uint8_t>& out, std::string_view text);

}  // namespace platform::nrbf
