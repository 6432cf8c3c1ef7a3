/*
 * Converts between the preference store and its JSON file: an object with a "format" number and
 * one table each for strings, ints and floats. Read() loads the text under a size limit and feeds
 * it to EntryReader, which adds good entries to the result as they arrive and notes the bad ones;
 * the format is judged only afterwards. Serialise() goes the other way. KeepAside() moves a file
 * out of the way so that a new one can be written at its path.
 */
#include "engine/prefs_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine::prefs_file {
namespace {

using Json = nlohmann::json;

constexpr off_t kMaxFileBytes = 4 * 1024 * 1024;
constexpr std::size_t kMaxLoggedKeyBytes = 64;

// Reads the whole file; nullopt with a reason when it cannot be read (`missing` when there is no file).
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& problem, bool& missing) {
  missing = false;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Read() treats a missing file as an empty store, and any other failure as damage.
    missing = errno == ENOENT;
    problem = std::strerror(errno);
    return std::nullopt;
  }
  // Every failure after the open goes through here, so the descriptor is closed. The reason is
  // built before close() runs, which could change errno.
  auto fail = [&](std::string reason) {
    problem = std::move(reason);
    ::close(fd);
    return std::nullopt;
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return fail("not a regular file");
  const std::string tooLarge = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
  if (info.st_size > kMaxFileBytes) return fail(tooLarge);
  std::string text;
  char buffer[8192];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before any data came; this is not a failure, so try again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(std::strerror(errno));
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    // Checked again while reading, because the file may have grown since fstat().
    if (static_cast<off_t>(text.size()) > kMaxFileBytes) return fail(tooLarge);
  }
  ::close(fd);
  return text;
}

// None means outside any table. Skip marks a part whose contents are passed over: an unknown name,
// or a table that is not an object.
enum class Table { None, Strings, Ints, Floats, Skip };

const char* TableName(Table table) {
  switch (table) {
    case Table::Strings: return "strings";
    case Table::Ints: return "ints";
    case Table::Floats: return "floats";
    default: return "";
  }
}

Table TableNamed(const std::string& name) {
  if (name == "strings") return Table::Strings;
  if (name == "ints") return Table::Ints;
  if (name == "floats") return Table::Floats;
  return Table::Skip;
}

// Reads the file event by event, so that everything before a break (and everything around a bad entry) is kept.
// Parse errors carry text of the file in their message: only the byte position is ever kept from them.
class EntryReader final : public nlohmann::json_sax<Json> {
 public:
  explicit EntryReader(ReadResult& out) : out_(out) {}

  bool null() override { return Scalar(Kind::Other, {}); }
  bool boolean(bool) override { return Scalar(Kind::Other, {}); }
  bool number_integer(number_integer_t v) override { return Scalar(Kind::Integer, Number{static_cast<double>(v), v, 0, false}); }
  // The parser reports whole numbers without a minus sign here and negative ones through
  // number_integer, so both forms must be carried: 5 arrives as unsigned, -5 as signed.
  bool number_unsigned(number_unsigned_t v) override {
    return Scalar(Kind::Integer, Number{static_cast<double>(v), 0, v, true});
  }
  bool number_float(number_float_t v, const string_t&) override { return Scalar(Kind::Real, Number{v, 0, 0, false}); }
  bool string(string_t& v) override {
    // The string belongs to the parser and is used within this same event, where Entry() may move
    // it out.
    text_ = &v;
    return Scalar(Kind::Text, {});
  }
  bool binary(binary_t&) override { return Scalar(Kind::Other, {}); }
  bool start_object(std::size_t) override { return Open(true); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& k) override {
    // A following key shows that the number before it was complete, so it no longer needs to be
    // withdrawn.
    lastNumberKey_.reset();
    // Deeper keys are ignored: they lie inside a container that Open() has already dropped as one
    // entry, or inside a skipped table.
    if (depth_ == 1) rootKey_ = k;
    if (depth_ == 2) entryKey_ = k;
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    out_.damaged = true;
    out_.problem = "not valid JSON from byte " + std::to_string(position);
    // If 1250 is cut off after "12", the parser first delivers a valid 12 and only then reports
    // the error, so the entry has to be taken out again.
    if (lastNumberKey_) {  // the number may have been cut short by the break
      out_.values.erase(*lastNumberKey_);
      Drop(*lastNumberKey_, "a number right before the break, which may be cut short");
    }
    // Returning false from a handler stops the parse; what was read so far stays in the result.
    return false;
  }

  bool sawRoot() const { return sawRoot_; }
  const std::optional<Json>& format() const { return format_; }

 private:
  enum class Kind { Integer, Real, Text, Other, Container };
  struct Number {
    double real = 0;
    std::int64_t integer = 0;
    std::uint64_t positive = 0;
    bool isUnsigned = false;
  };

  bool Scalar(Kind kind, Number number) {
    lastNumberKey_.reset();
    if (depth_ == 0) return NotAnObject();
    if (depth_ == 1) {
      if (rootKey_ == "format") {
        if (kind == Kind::Integer) {
          format_ = number.isUnsigned ? Json(number.positive) : Json(number.integer);
        } else {
          // Text in place of a number records what was wrong; Read() tells the two apart with
          // is_number().
          format_ = Json("not a whole number");
        }
      } else if (TableNamed(rootKey_) != Table::Skip) {
        TableNotAnObject(rootKey_);
      }
      return true;
    }
    if (depth_ == 2 && table_ != Table::Skip && table_ != Table::None) Entry(kind, number);
    return true;
  }

  bool Open(bool object) {
    lastNumberKey_.reset();
    if (depth_ == 0) {
      if (!object) return NotAnObject();
      sawRoot_ = true;
    } else if (depth_ == 1) {
      table_ = TableNamed(rootKey_);
      if (rootKey_ == "format") format_ = Json("not a number");
      if (!object && table_ != Table::Skip) TableNotAnObject(rootKey_);
      // For "ints": [1, 2] the table is reported once, and Skip then keeps its elements from being
      // taken as entries.
      if (!object) table_ = Table::Skip;
    } else if (depth_ == 2 && table_ != Table::Skip) {
      // A container in place of a value counts as one bad entry, however much it holds.
      Entry(Kind::Container, {});
    }
    // Raised only now, because the tests above need the depth at which the container stands.
    ++depth_;
    return true;
  }

  bool Close() {
    lastNumberKey_.reset();
    --depth_;
    // Back at the root level, so the table has ended.
    if (depth_ == 1) table_ = Table::None;
    return true;
  }

  bool NotAnObject() {
    out_.damaged = true;
    out_.problem = "the top level is not an object";
    return false;
  }

  void TableNotAnObject(const std::string& name) {
    out_.damaged = true;
    out_.dropped.push_back("the table \"" + name + "\" (not an object)");
  }

  void Drop(const std::string& key, const std::string& why) {
    out_.damaged = true;
    out_.dropped.push_back(std::string("\"") + TableName(table_) + "\" entry " + KeyForLog(key) + " (" + why + ")");
  }

  void Entry(Kind kind, Number number) {
    std::optional<Value> value;
    const char* expected = "";
    switch (table_) {
      case Table::Strings:
        expected = "not a string";
        // Moves the parser's string out rather than copying it.
        if (kind == Kind::Text) value = std::move(*text_);
        break;
      case Table::Ints:
        expected = "not a 32-bit whole number";
        if (kind == Kind::Integer) {
          // An unsigned value is compared as unsigned, so 3000000000 is refused instead of
          // wrapping to a negative int.
          const bool fits = number.isUnsigned
                                ? number.positive <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                : number.integer >= std::numeric_limits<int>::min() &&
                                      number.integer <= std::numeric_limits<int>::max();
          if (fits) value = static_cast<int>(number.isUnsigned ? static_cast<std::int64_t>(number.positive)
                                                               : number.integer);
        }
        break;
      case Table::Floats:
        expected = "not a finite number";
        // Tested as a double before narrowing, since converting a value outside float's range is
        // undefined. 1e39 is refused; a whole number such as 5 is accepted.
        if ((kind == Kind::Integer || kind == Kind::Real) && std::isfinite(number.real) &&
            std::fabs(number.real) <= std::numeric_limits<float>::max()) {
          value = static_cast<float>(number.real);
        }
        break;
      default:
        return;
    }
    if (!value) return Drop(entryKey_, expected);
    // emplace() does not overwrite, so the first value in the file wins. This also holds across
    // tables, because all three fill one map.
    if (!out_.values.emplace(entryKey_, std::move(*value)).second) return Drop(entryKey_, "the key appears twice");
    // Reached only when the entry was really added. A refused duplicate therefore cannot make
    // parse_error() erase the earlier, good value.
    if (kind == Kind::Integer || kind == Kind::Real) lastNumberKey_ = entryKey_;
  }

  ReadResult& out_;
  // 0 is outside the root, 1 among the root's keys, 2 among a table's entries, and 3 or more
  // inside a nested value.
  int depth_ = 0;
  bool sawRoot_ = false;
  Table table_ = Table::None;
  std::string rootKey_;
  std::string entryKey_;
  string_t* text_ = nullptr;
  std::optional<Json> format_;
  std::optional<std::string> lastNumberKey_;  // the entry the last event added, when it was a number
};

// The float written as the shortest decimal that reads back as the same float (0.1f is stored as 0.1).
double ShortestDouble(float value) {
  char buffer[64];
  // Widening 0.1f directly would store 0.10000000149011612. The shortest text for the float is
  // "0.1", which then reads as the double 0.1.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  double parsed = value;
  std::from_chars(buffer, result.ptr, parsed);
  return parsed;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts {};
  ::gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

}  // namespace

ReadResult Read(const std::string& path) {
  ReadResult result;
  std::string problem;
  std::optional<std::string> text = ReadWholeFile(path, problem, result.missing);
  if (!text) {
    if (!result.missing) {
      result.damaged = true;
      result.problem = "cannot be read: " + problem;
    }
    return result;
  }
  EntryReader reader(result);
  const bool whole = Json::sax_parse(*text, &reader);
  // A parse that stopped early has already set its own problem, which must not be replaced by one
  // about the format.
  if (whole && reader.sawRoot()) {
    const std::optional<Json>& format = reader.format();
    if (!format) {
      result.damaged = true;
      result.problem = "no \"format\"";
    } else if (*format != kFormat) {
      // Entries already read are kept even when the format differs; the result is only marked
      // damaged.
      result.damaged = true;
      result.problem = format->is_number() ? "\"format\" is " + format->dump() + ", this program reads " +
                                                 std::to_string(kFormat)
                                           : "\"format\" is " + format->get<std::string>();
    }
  }
  return result;
}

std::string Serialise(const Store& values) {
  Json strings = Json::object();
  Json ints = Json::object();
  Json floats = Json::object();
  for (const auto& [key, value] : values) {
    if (const auto* s = std::get_if<std::string>(&value)) {
      strings[key] = *s;
    } else if (const auto* i = std::get_if<int>(&value)) {
      ints[key] = *i;
    } else {
      floats[key] = ShortestDouble(std::get<float>(value));
    }
  }
  Json root = Json::object();
  // The library sorts object keys, so "floats" is written before "format". A reader cannot count
  // on seeing the format first.
  root["format"] = kFormat;
  root["strings"] = std::move(strings);
  root["ints"] = std::move(ints);
  root["floats"] = std::move(floats);
  return root.dump(2) + "\n";
}

// Returns the new name on success. An empty string means there was nothing to move if problem is
// empty too, and a failure otherwise.
std::string KeepAside(const std::string& path, std::string& problem) {
  problem.clear();
  struct stat info {};
  // lstat() looks at a symbolic link itself, just as rename() moves the link and not its target.
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) problem = std::strerror(errno);
    return "";
  }
  const std::string base = path + ".unreadable-" + UtcStamp();
  for (int n = 1; n < 100; ++n) {
    const std::string target = n == 1 ? base : base + "-" + std::to_string(n);
    struct stat taken {};
    // rename() would silently replace an existing file, so taken names are skipped: first the
    // plain name, then -2 up to -99.
    if (::lstat(target.c_str(), &taken) == 0) continue;
    if (::rename(path.c_str(), target.c_str()) != 0) {
      problem = std::string("cannot rename it: ") + std::strerror(errno);
      return "";
    }
    // chmod() follows symbolic links, so a moved link is left alone to avoid changing the file it
    // points to.
    if (S_ISREG(info.st_mode)) ::chmod(target.c_str(), S_IRUSR | S_IWUSR);
    if (S_ISDIR(info.st_mode)) ::chmod(target.c_str(), S_IRWXU);
    return target;
  }
  problem = "every name " + base + "[-N] is taken";
  return "";
}

std::string KeyForLog(const std::string& key) {
  // dump() adds quotes and escapes control characters, so a key with a line break stays on one log
  // line.
  if (key.size() <= kMaxLoggedKeyBytes) return Json(key).dump();
  std::size_t cut = kMaxLoggedKeyBytes;
  while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  // The cut must fall between characters, or dump() would throw. With a three-byte character at
  // bytes 63 to 65, the cut moves from 64 back to 63.
  return Json(key.substr(0, cut)).dump() + "...";
}

}  // namespace engine::prefs_file
