// Writer of the download record file. It reproduces BinaryFormatter's order: the root object, its two lists as
// references, the lists (the second one reusing the first one's class record), then their item arrays, then the end
// record. Object ids are handed out in the order BinaryFormatter's id generator would hand them out.

#include "platform/nrbf_levels_file.h"

#include "platform/nrbf_format.h"

#include <map>
#include <stdexcept>

namespace platform {
namespace {

using nrbf::AppendInt32;
using nrbf::AppendLengthPrefixedString;
using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kFirstListId = 3;
constexpr int32_t kSecondListId = 4;
constexpr int32_t kFirstArrayId = 5;
// Keeps the list capacity (a power of two) within a 32-bit count.
constexpr size_t kMaxKeysPerList = size_t{1} << 30;

// Capacity of a framework list after `count` single adds to an empty list: 0, then 4, doubling when full.
int32_t ListCapacityFor(size_t count) {
  if (count == 0) return 0;
  int64_t capacity = 4;
  while (static_cast<size_t>(capacity) < count) capacity *= 2;
  return static_cast<int32_t>(capacity);
}

class LevelsFileWriter {
 public:
  std::vector<uint8_t> Write(const LevelsDownloadRecord& record) {
    if (record.downloadedLevels.size() > kMaxKeysPerList || record.levelsForUpdate.size() > kMaxKeysPerList) {
      throw std::length_error("nrbf: more keys than a list of the record file can hold");
    }
    const bool shareEmptyArray = record.downloadedLevels.empty() && record.levelsForUpdate.empty();
    const int32_t firstArrayId = kFirstArrayId;
    const int32_t secondArrayId = shareEmptyArray ? kFirstArrayId : kFirstArrayId + 1;
    nextId_ = secondArrayId + 1;

    WriteHeader();
    WriteLibrary();
    WriteRootClass();
    Record(RecordType::MemberReference);
    AppendInt32(out_, kFirstListId);
    Record(RecordType::MemberReference);
    AppendInt32(out_, kSecondListId);

    WriteListClass(kFirstListId);
    WriteListValues(firstArrayId, record.downloadedLevels.size());
    Record(RecordType::ClassWithId);
    AppendInt32(out_, kSecondListId);
    AppendInt32(out_, kFirstListId);
    WriteListValues(secondArrayId, record.levelsForUpdate.size());

    WriteItemsArray(firstArrayId, record.downloadedLevels);
    if (!shareEmptyArray) WriteItemsArray(secondArrayId, record.levelsForUpdate);
    Record(RecordType::MessageEnd);
    return std::move(out_);
  }

 private:
  void Record(RecordType type) { out_.push_back(static_cast<uint8_t>(type)); }
  void Byte(auto value) { out_.push_back(static_cast<uint8_t>(value)); }

  void WriteHeader() {
    Record(RecordType::SerializationHeader);
    AppendInt32(out_, kRootId);
    AppendInt32(out_, nrbf::kHeaderIdNoHeaders);
    AppendInt32(out_, nrbf::kMajorVersion);
    AppendInt32(out_, nrbf::kMinorVersion);
  }

  void WriteLibrary() {
    Record(RecordType::BinaryLibrary);
    AppendInt32(out_, kLibraryId);
    AppendLengthPrefixedString(out_, kLevelsDownloadLibraryName);
  }

  void WriteRootClass() {
    Record(RecordType::ClassWithMembersAndTypes);
    AppendInt32(out_, kRootId);
    AppendLengthPrefixedString(out_, nrbf::kLevelsClassName);
    AppendInt32(out_, 2);
    AppendLengthPrefixedString(out_, nrbf::kDownloadedLevelsMember);
    AppendLengthPrefixedString(out_, nrbf::kLevelsForUpdateMember);
    Byte(BinaryType::SystemClass);
    Byte(BinaryType::SystemClass);
    AppendLengthPrefixedString(out_, nrbf::kStringListClassName);
    AppendLengthPrefixedString(out_, nrbf::kStringListClassName);
    AppendInt32(out_, kLibraryId);
  }

  void WriteListClass(int32_t id) {
    Record(RecordType::SystemClassWithMembersAndTypes);
    AppendInt32(out_, id);
    AppendLengthPrefixedString(out_, nrbf::kStringListClassName);
    AppendInt32(out_, 3);
    AppendLengthPrefixedString(out_, nrbf::kListItemsMember);
    AppendLengthPrefixedString(out_, nrbf::kListSizeMember);
    AppendLengthPrefixedString(out_, nrbf::kListVersionMember);
    Byte(BinaryType::StringArray);
    Byte(BinaryType::Primitive);
    Byte(BinaryType::Primitive);
    Byte(PrimitiveType::Int32);
    Byte(PrimitiveType::Int32);
  }

  // `_items` (a reference to the array written later), `_size`, `_version`.
  void WriteListValues(int32_t arrayId, size_t count) {
    Record(RecordType::MemberReference);
    AppendInt32(out_, arrayId);
    AppendInt32(out_, static_cast<int32_t>(count));
    AppendInt32(out_, static_cast<int32_t>(count));
  }

  void WriteItemsArray(int32_t id, const std::vector<std::string>& keys) {
    const int32_t capacity = ListCapacityFor(keys.size());
    Record(RecordType::ArraySingleString);
    AppendInt32(out_, id);
    AppendInt32(out_, capacity);
    for (const std::string& rawKey : keys) {
      std::string key = nrbf::ToWellFormedUtf8(rawKey);
      // The reader counts every key, repeats too, against its cap: a file past it would read as unreadable.
      if (key.size() > kMaxLevelsKeyTextBytes - keyTextBytes_) {
        throw std::length_error("nrbf: more key text than a record file may hold");
      }
      keyTextBytes_ += key.size();
      auto [it, isNew] = stringIds_.try_emplace(std::move(key), nextId_);
      if (isNew) {
        Record(RecordType::BinaryObjectString);
        AppendInt32(out_, nextId_++);
        AppendLengthPrefixedString(out_, it->first);
      } else {
        Record(RecordType::MemberReference);
        AppendInt32(out_, it->second);
      }
    }
    WriteNullRun(capacity - static_cast<int32_t>(keys.size()));
  }

  // BinaryFormatter's encoding of consecutive null entries: one ObjectNull, a one-byte count below 256, else a
  // four-byte count.
  void WriteNullRun(int32_t count) {
    if (count <= 0) return;
    if (count == 1) {
      Record(RecordType::ObjectNull);
    } else if (count < 256) {
      Record(RecordType::ObjectNullMultiple256);
      Byte(count);
    } else {
      Record(RecordType::ObjectNullMultiple);
      AppendInt32(out_, count);
    }
  }

  std::vector<uint8_t> out_;
  std::map<std::string, int32_t, std::less<>> stringIds_;
  int32_t nextId_ = 0;
  size_t keyTextBytes_ = 0;
};

}  // namespace

std::vector<uint8_t> WriteLevelsDownloadData(const LevelsDownloadRecord& record) {
  return LevelsFileWriter().Write(record);
}

}  // namespace platform
