// Reader of the download record file. It is not a general object deserializer: it knows exactly three object
// kinds (the record, a list of strings, the list's string array) plus strings, and nothing in the file decides what
// gets created. Reading runs in two passes:
//   1. parse the record stream into small tables keyed by object id, checking every length against the bytes left
//      and every class, member and type against the expected shape;
//   2. resolve the references (which may point forward) from the root down and build the two key lists.
// Memory use follows the bytes actually read: an array's declared length never sizes an allocation (runs of nulls
// are kept as one entry), and the total key text returned is capped.

#include "platform/nrbf_levels_file.h"

#include "platform/nrbf_format.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace platform {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Thrown inside the reader only; ReadLevelsDownloadData turns it into the error text.
struct Unreadable {
  std::string reason;
  std::optional<size_t> offset;
};

[[noreturn]] void Fail(std::string reason, std::optional<size_t> offset = std::nullopt) {
  throw Unreadable{std::move(reason), offset};
}

// Bounds-checked little-endian reads. Failures name the start of the record being read.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Remaining() const { return bytes_.size() - offset_; }
  size_t Offset() const { return offset_; }
  void MarkRecordStart() { recordStart_ = offset_; }
  [[noreturn]] void Fail(std::string reason) const { platform::Fail(std::move(reason), recordStart_); }

  uint8_t Byte() {
    Need(1);
    return bytes_[offset_++];
  }

  int32_t Int32() {
    Need(4);
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= uint32_t{bytes_[offset_++]} << (8 * i);
    return static_cast<int32_t>(bits);
  }

  // A length-prefixed string: 7-bit groups, least significant first, at most five, value within int32.
  std::string String() {
    uint32_t length = 0;
    for (int group = 0;; ++group) {
      const uint8_t b = Byte();
      if (group == nrbf::kMaxLengthPrefixBytes - 1 && b > 0x07) Fail("string length prefix out of range");
      length |= uint32_t{b & 0x7Fu} << (7 * group);
      if ((b & 0x80) == 0) break;
    }
    Need(length);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
    offset_ += length;
    if (!nrbf::IsWellFormedUtf8(text)) Fail("string is not well-formed UTF-8");
    return text;
  }

 private:
  void Need(size_t count) const {
    if (count > Remaining()) Fail("data ends inside a record");
  }

  std::span<const uint8_t> bytes_;
  size_t offset_ = 0;
  size_t recordStart_ = 0;
};

// The three serialised fields of a list, in the order its class record declares them.
enum class ListField { Items, Size, Version };
using ListLayout = std::array<ListField, 3>;

// A member that holds a list (or an array): null, or the id of the object.
struct Link {
  bool isNull = true;
  int32_t id = 0;
};

struct ListObject {
  Link items;
  int32_t size = 0;
};

// One or more consecutive array slots: a string (by id) or a run of nulls.
struct ArraySlots {
  int32_t stringId = 0;  // 0 for a null run
  int32_t count = 1;
};

struct ArrayObject {
  int32_t length = 0;
  std::vector<ArraySlots> slots;
};

enum class ObjectKind { Record, List, Array, String };

struct ObjectEntry {
  ObjectKind kind;
  size_t index;  // into the table of its kind
  bool referenced = false;
};

struct RootObject {
  int32_t id = 0;
  Link downloadedLevels;
  Link levelsForUpdate;
};

// One member of a class record's member type information.
struct MemberType {
  BinaryType type;
  std::optional<uint8_t> primitive;  // Primitive, PrimitiveArray
  std::string className;             // SystemClass, Class
};

bool IsStringListClassName(std::string_view name) {
  if (!name.starts_with(nrbf::kStringListNamePrefix) || !name.ends_with("]]")) return false;
  std::string_view qualifier = name.substr(nrbf::kStringListNamePrefix.size());
  qualifier.remove_suffix(2);
  if (!qualifier.empty() && qualifier.front() != ',') return false;
  return qualifier.find_first_of("[]") == std::string_view::npos;
}

class LevelsFileReader {
 public:
  explicit LevelsFileReader(std::span<const uint8_t> bytes) : in_(bytes) {}

  LevelsDownloadRecord Read() {
    const int32_t rootId = ReadHeader();
    ReadRecordsUntilEnd();
    if (in_.Remaining() > 0) Fail("data after the end record", in_.Offset());
    return Resolve(rootId);
  }

 private:
  // ---- pass 1: the record stream ----

  RecordType NextRecord() {
    in_.MarkRecordStart();
    const uint8_t code = in_.Byte();
    if (code > static_cast<uint8_t>(RecordType::ArraySingleString)) {
      in_.Fail("unknown record type " + std::to_string(code));
    }
    return static_cast<RecordType>(code);
  }

  [[noreturn]] void Unexpected(RecordType type, const char* where) {
    in_.Fail("unexpected record type " + std::to_string(static_cast<int>(type)) + " " + where);
  }

  int32_t ReadHeader() {
    if (NextRecord() != RecordType::SerializationHeader) in_.Fail("no serialization header");
    const int32_t rootId = in_.Int32();
    in_.Int32();  // header id: only meaningful for remoting headers, which would show up as other records
    const int32_t major = in_.Int32();
    const int32_t minor = in_.Int32();
    if (major != nrbf::kMajorVersion || minor != nrbf::kMinorVersion) in_.Fail("unsupported format version");
    return rootId;
  }

  void ReadRecordsUntilEnd() {
    for (;;) {
      const RecordType type = NextRecord();
      switch (type) {
        case RecordType::BinaryLibrary: ReadLibrary(); break;
        case RecordType::ClassWithMembersAndTypes: ReadRecordObject(); break;
        case RecordType::SystemClassWithMembersAndTypes: ReadListWithTypes(); break;
        case RecordType::ClassWithId: ReadListWithId(); break;
        case RecordType::ArraySingleString: ReadStringArray(); break;
        case RecordType::MessageEnd: return;
        default: Unexpected(type, "between objects");
      }
    }
  }

  void ReadLibrary() {
    const int32_t id = in_.Int32();
    in_.String();  // any library name: the app's own library is renamed with every build setting
    if (id <= 0) in_.Fail("library id is not positive");
    if (!libraries_.insert(id).second) in_.Fail("repeated library id " + std::to_string(id));
  }

  // Checks an id and enters the object into the id table.
  void Register(int32_t id, ObjectKind kind, size_t index) {
    if (id <= 0) in_.Fail("object id is not positive");
    if (!objects_.try_emplace(id, ObjectEntry{kind, index}).second) {
      in_.Fail("repeated object id " + std::to_string(id));
    }
  }

  // Member names of a class record: exactly `expected` of them, each once.
  std::vector<std::string> ReadMemberNames(int32_t count, std::initializer_list<std::string_view> expected) {
    if (count != static_cast<int32_t>(expected.size())) in_.Fail("class has an unexpected member count");
    std::vector<std::string> names;
    for (int32_t i = 0; i < count; ++i) {
      std::string name = in_.String();
      bool known = false;
      for (std::string_view want : expected) known = known || name == want;
      if (!known) in_.Fail("class has an unexpected member");
      for (const std::string& seen : names) {
        if (seen == name) in_.Fail("class names a member twice");
      }
      names.push_back(std::move(name));
    }
    return names;
  }

  std::vector<MemberType> ReadMemberTypes(size_t count) {
    std::vector<MemberType> types(count);
    for (MemberType& member : types) {
      const uint8_t code = in_.Byte();
      if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray)) in_.Fail("unknown member type");
      member.type = static_cast<BinaryType>(code);
    }
    for (MemberType& member : types) {
      switch (member.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: member.primitive = in_.Byte(); break;
        case BinaryType::SystemClass: member.className = in_.String(); break;
        case BinaryType::Class:
          member.className = in_.String();
          in_.Int32();  // library id; a member of this kind is rejected below anyway
          break;
        default: break;
      }
    }
    return types;
  }

  // ClassWithMembersAndTypes: the LevelsDownloadData object, then its two member values.
  void ReadRecordObject() {
    if (root_) in_.Fail("second LevelsDownloadData object");
    const int32_t id = in_.Int32();
    if (in_.String() != nrbf::kLevelsClassName) in_.Fail("unexpected class");
    const std::vector<std::string> names =
        ReadMemberNames(in_.Int32(), {nrbf::kDownloadedLevelsMember, nrbf::kLevelsForUpdateMember});
    for (const MemberType& member : ReadMemberTypes(names.size())) {
      if (member.type != BinaryType::SystemClass || !IsStringListClassName(member.className)) {
        in_.Fail("record member is not a list of strings");
      }
    }
    const int32_t libraryId = in_.Int32();
    if (!libraries_.contains(libraryId)) in_.Fail("class refers to a library not defined before it");
    Register(id, ObjectKind::Record, 0);
    root_ = RootObject{id, {}, {}};

    for (const std::string& name : names) {
      const Link value = ReadListMemberValue();
      (name == nrbf::kDownloadedLevelsMember ? root_->downloadedLevels : root_->levelsForUpdate) = value;
    }
  }

  // The value of a list member: a reference, null, or the list itself written in place.
  Link ReadListMemberValue() {
    const RecordType type = NextRecord();
    switch (type) {
      case RecordType::MemberReference: return Link{false, in_.Int32()};
      case RecordType::ObjectNull: return Link{};
      case RecordType::SystemClassWithMembersAndTypes: return Link{false, ReadListWithTypes()};
      case RecordType::ClassWithId: return Link{false, ReadListWithId()};
      default: Unexpected(type, "for a list member");
    }
  }

  // SystemClassWithMembersAndTypes: a list with its class description. Returns its id.
  int32_t ReadListWithTypes() {
    const int32_t id = in_.Int32();
    if (!IsStringListClassName(in_.String())) in_.Fail("unexpected class");
    const std::vector<std::string> names = ReadMemberNames(
        in_.Int32(), {nrbf::kListItemsMember, nrbf::kListSizeMember, nrbf::kListVersionMember});
    const std::vector<MemberType> types = ReadMemberTypes(names.size());
    ListLayout layout{};
    for (size_t i = 0; i < names.size(); ++i) {
      const bool isItems = names[i] == nrbf::kListItemsMember;
      const bool typeOk = isItems ? types[i].type == BinaryType::StringArray
                                  : types[i].type == BinaryType::Primitive &&
                                        types[i].primitive == static_cast<uint8_t>(PrimitiveType::Int32);
      if (!typeOk) in_.Fail("list field has an unexpected type");
      layout[i] = isItems ? ListField::Items
                          : names[i] == nrbf::kListSizeMember ? ListField::Size : ListField::Version;
    }
    RegisterList(id);
    listLayouts_.emplace(id, layout);
    ReadListValues(layout);
    return id;
  }

  // ClassWithId: a list that reuses the class description of an earlier list. Returns its id.
  int32_t ReadListWithId() {
    const int32_t id = in_.Int32();
    const int32_t metadataId = in_.Int32();
    const auto layout = listLayouts_.find(metadataId);
    if (layout == listLayouts_.end()) in_.Fail("object refers to a list class not described before it");
    RegisterList(id);
    ReadListValues(layout->second);
    return id;
  }

  void RegisterList(int32_t id) {
    Register(id, ObjectKind::List, lists_.size());
    lists_.emplace_back();
  }

  // Values of the list registered last, in its class's field order.
  void ReadListValues(const ListLayout& layout) {
    const size_t index = lists_.size() - 1;
    for (ListField field : layout) {
      switch (field) {
        case ListField::Items: lists_[index].items = ReadItemsValue(); break;
        case ListField::Size:
          lists_[index].size = in_.Int32();
          if (lists_[index].size < 0) in_.Fail("negative list size");
          break;
        case ListField::Version: in_.Int32(); break;
      }
    }
  }

  // The value of a list's `_items`: a reference or the array written in place; a list always has an array.
  Link ReadItemsValue() {
    const RecordType type = NextRecord();
    switch (type) {
      case RecordType::MemberReference: return Link{false, in_.Int32()};
      case RecordType::ArraySingleString: return Link{false, ReadStringArray()};
      case RecordType::ObjectNull: in_.Fail("list without an item array");
      default: Unexpected(type, "for a list's items");
    }
  }

  // ArraySingleString: strings written in place, references to strings, and runs of nulls. Returns its id.
  int32_t ReadStringArray() {
    const int32_t id = in_.Int32();
    const int32_t length = in_.Int32();
    if (length < 0) in_.Fail("negative array length");
    const size_t index = arrays_.size();
    Register(id, ObjectKind::Array, index);
    arrays_.push_back(ArrayObject{length, {}});

    int32_t filled = 0;
    auto addNulls = [&](int64_t count) {
      if (count < 1) in_.Fail("null run count is not positive");
      if (count > length - filled) in_.Fail("null run goes past the end of the array");
      std::vector<ArraySlots>& slots = arrays_[index].slots;
      if (!slots.empty() && slots.back().stringId == 0) {
        slots.back().count += static_cast<int32_t>(count);
      } else {
        slots.push_back(ArraySlots{0, static_cast<int32_t>(count)});
      }
      filled += static_cast<int32_t>(count);
    };

    while (filled < length) {
      const RecordType type = NextRecord();
      switch (type) {
        case RecordType::BinaryObjectString: {
          const int32_t stringId = in_.Int32();
          std::string text = in_.String();
          Register(stringId, ObjectKind::String, strings_.size());
          strings_.push_back(std::move(text));
          arrays_[index].slots.push_back(ArraySlots{stringId, 1});
          ++filled;
          break;
        }
        case RecordType::MemberReference: {
          const int32_t target = in_.Int32();
          if (target <= 0) in_.Fail("reference to an id that is not positive");
          arrays_[index].slots.push_back(ArraySlots{target, 1});
          ++filled;
          break;
        }
        case RecordType::ObjectNull: addNulls(1); break;
        case RecordType::ObjectNullMultiple256: addNulls(in_.Byte()); break;
        case RecordType::ObjectNullMultiple: addNulls(in_.Int32()); break;
        default: Unexpected(type, "in a string array");
      }
    }
    return id;
  }

  // ---- pass 2: references ----

  LevelsDownloadRecord Resolve(int32_t rootId) {
    if (!root_) Fail("no LevelsDownloadData object");
    if (root_->id != rootId) Fail("header names another root object");
    for (const ArrayObject& array : arrays_) {
      for (const ArraySlots& slot : array.slots) {
        if (slot.stringId != 0) Lookup(slot.stringId, ObjectKind::String, "a string");
      }
    }
    LevelsDownloadRecord record;
    record.downloadedLevels = ResolveList(root_->downloadedLevels);
    record.levelsForUpdate = ResolveList(root_->levelsForUpdate);
    for (const auto& [id, entry] : objects_) {
      const bool needsReference = entry.kind == ObjectKind::List || entry.kind == ObjectKind::Array;
      if (needsReference && !entry.referenced) Fail("object " + std::to_string(id) + " is not part of the record");
    }
    return record;
  }

  ObjectEntry& Lookup(int32_t id, ObjectKind kind, const char* what) {
    const auto found = objects_.find(id);
    if (found == objects_.end()) Fail("reference to undefined object " + std::to_string(id));
    if (found->second.kind != kind) Fail("object " + std::to_string(id) + " is not " + what);
    found->second.referenced = true;
    return found->second;
  }

  std::vector<std::string> ResolveList(const Link& link) {
    std::vector<std::string> keys;
    if (link.isNull) return keys;
    const ListObject& list = lists_[Lookup(link.id, ObjectKind::List, "a list").index];
    const ArrayObject& array = arrays_[Lookup(list.items.id, ObjectKind::Array, "a string array").index];
    if (list.size > array.length) Fail("list size is larger than its array");
    int32_t slotsLeft = list.size;
    for (const ArraySlots& slot : array.slots) {
      if (slotsLeft == 0) break;
      if (slot.stringId == 0) {
        slotsLeft -= std::min(slot.count, slotsLeft);  // null entries hold no key
        continue;
      }
      const std::string& key = strings_[objects_.at(slot.stringId).index];
      if (key.size() > kMaxLevelsKeyTextBytes - keyTextBytes_) Fail("more key text than a record file may hold");
      keyTextBytes_ += key.size();
      keys.push_back(key);
      --slotsLeft;
    }
    return keys;
  }

  Cursor in_;
  std::unordered_set<int32_t> libraries_;
  std::unordered_map<int32_t, ObjectEntry> objects_;
  std::unordered_map<int32_t, ListLayout> listLayouts_;
  std::optional<RootObject> root_;
  std::vector<ListObject> lists_;
  std::vector<ArrayObject> arrays_;
  std::vector<std::string> strings_;
  size_t keyTextBytes_ = 0;
};

}  // namespace

LevelsDownloadReadResult ReadLevelsDownloadData(std::span<const uint8_t> bytes) {
  try {
    return {LevelsFileReader(bytes).Read(), {}};
  } catch (const Unreadable& failure) {
    std::string error = "unreadable: " + failure.reason;
    if (failure.offset) error += " at byte " + std::to_string(*failure.offset);
    return {std::nullopt, std::move(error)};
  }
}

}  // namespace platform
