/*
 * Builds a catalogue from JSON and answers which packages a key needs and how many bytes they come
 * to. FromJson reads the entries, resolves dependency keys to indices and then refuses cycles, in
 * that order, since each pass relies on the one before. Entries, the key index and the edge lists
 * share one numbering, the file order. LoadOrder and DownloadSize walk the edges without checking
 * for cycles themselves.
 */
#include "engine/assets/catalogue.h"

#include <fstream>
#include <limits>
#include <sstream>

#include "engine/assets/package_path.h"
#include "platform/json.h"

namespace engine {

namespace {

using content::JsonNode;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

// Gives the reason a URL is refused, or nothing; schemeLength counts the characters up to and
// including "://".
std::optional<std::string> UrlProblem(std::string_view url, std::size_t schemeLength) {
  for (char c : url) {
    // As unsigned, UTF-8 bytes from 0x80 up stay above 0x20; a signed char would make them
    // negative and have them refused as control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) return "the URL holds a space or control character";
    if (c == '\\') return "the URL holds a backslash";
  }
  const std::string_view rest = url.substr(schemeLength);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.empty()) return "the URL has no host";
  if (authority.find('@') != std::string_view::npos) return "the URL may not carry a user name";
  return std::nullopt;
}

std::string ReadKey(const JsonNode& node) {
  std::string key = node.String();
  // This check must come before front() and back(), which are undefined on an empty string.
  if (key.empty()) node.Fail("the key is empty");
  for (char c : key) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) node.Fail("the key holds a control character");
  }
  if (key.front() == ' ' || key.back() == ' ') node.Fail("the key starts or ends with a space");
  return key;
}

}  // namespace

// Sets remote on each path, including when a problem is returned. The http and https tests come
// first, so only other text is judged as a package path.
std::optional<std::string> CatalogueLocationProblem(std::string_view location, bool& remote) {
  remote = false;
  if (StartsWithNoCase(location, "https://")) {
    remote = true;
    return UrlProblem(location, 8);
  }
  if (StartsWithNoCase(location, "http://")) {
    remote = true;
    return UrlProblem(location, 7);
  }
  if (auto problem = PackagePathProblem(location)) {
    return *problem + " (a location is a relative path or an http(s) URL)";
  }
  return std::nullopt;
}

std::filesystem::path CatalogueEntry::LocalPath(const std::filesystem::path& catalogueFolder) const {
  if (remote) return {};
  return catalogueFolder / std::filesystem::path(location);
}

Catalogue Catalogue::FromJson(const JsonNode& root) {
  root.AllowOnly({"packages"});
  const JsonNode packages = root["packages"];
  Catalogue catalogue;
  const std::size_t count = packages.Size();
  catalogue.entries_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const JsonNode node = packages.At(i);
    node.AllowOnly({"key", "location", "size", "dependencies"});
    CatalogueEntry entry;
    const JsonNode keyNode = node["key"];
    entry.key = ReadKey(keyNode);
    // Fails at the later of two equal keys, since the index holds just the entries read so far.
    if (catalogue.index_.count(entry.key) != 0) keyNode.Fail("key '" + entry.key + "' is listed twice");
    const JsonNode locationNode = node["location"];
    entry.location = locationNode.String();
    if (auto problem = CatalogueLocationProblem(entry.location, entry.remote)) locationNode.Fail(*problem);
    const JsonNode sizeNode = node["size"];
    entry.size = sizeNode.Int64();
    if (entry.size < 0) sizeNode.Fail("the size is a number of bytes >= 0");
    if (auto dependencies = node.Find("dependencies")) {
      for (std::size_t j = 0; j < dependencies->Size(); ++j) {
        const JsonNode dependency = dependencies->At(j);
        std::string key = dependency.String();
        for (const std::string& other : entry.dependencies) {
          if (other == key) dependency.Fail("dependency '" + key + "' is listed twice");
        }
        entry.dependencies.push_back(std::move(key));
      }
    }
    // The index copies the key here, before the next line moves the entry away.
    catalogue.index_.emplace(entry.key, i);
    catalogue.entries_.push_back(std::move(entry));
  }

  // Resolve dependencies, now that every key is known.
  catalogue.edges_.resize(count);
  // A separate pass lets an entry depend on one listed further down. Edges are added in listed
  // order, so edges_[i][j] belongs to dependencies[j]; the cycle check uses that to name the JSON
  // path.
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = 0; j < catalogue.entries_[i].dependencies.size(); ++j) {
      const std::string& key = catalogue.entries_[i].dependencies[j];
      auto it = catalogue.index_.find(key);
      if (it == catalogue.index_.end()) {
        packages.At(i)["dependencies"].At(j).Fail("unknown package key '" + key + "'");
      }
      catalogue.edges_[i].push_back(it->second);
    }
  }

  // Refuse cycles: depth-first over every entry in file order, without recursion (catalogues are outside input).
  enum : unsigned char { kNew, kOnPath, kDone };
  // kOnPath marks entries on the current path, so reaching one again closes a cycle. kDone marks
  // entries whose dependencies are all explored, which need no second visit.
  std::vector<unsigned char> mark(count, kNew);
  struct Frame {
    std::size_t entry;
    std::size_t next;
  };
  std::vector<Frame> path;
  for (std::size_t start = 0; start < count; ++start) {
    if (mark[start] != kNew) continue;
    path.push_back({start, 0});
    mark[start] = kOnPath;
    while (!path.empty()) {
      Frame& top = path.back();
      if (top.next == catalogue.edges_[top.entry].size()) {
        mark[top.entry] = kDone;
        path.pop_back();
        continue;
      }
      // Advance before the push below: push_back may reallocate path and leave top dangling.
      const std::size_t edge = top.next++;
      const std::size_t target = catalogue.edges_[top.entry][edge];
      if (mark[target] == kOnPath) {
        std::string cycle;
        bool inCycle = false;
        // Entries that merely lead to the cycle are left out: with path a, b, c and c depending on
        // b, the text is "b -> c -> b".
        for (const Frame& frame : path) {
          inCycle = inCycle || frame.entry == target;
          if (inCycle) cycle += catalogue.entries_[frame.entry].key + " -> ";
        }
        cycle += catalogue.entries_[target].key;
        packages.At(top.entry)["dependencies"].At(edge).Fail("dependency cycle: " + cycle);
      }
      if (mark[target] == kNew) {
        mark[target] = kOnPath;
        path.push_back({target, 0});
      }
    }
  }
  return catalogue;
}

Catalogue Catalogue::Parse(std::string_view text, const std::string& fileName) {
  const std::optional<platform::Json> json = platform::ParseJsonObject(text);
  if (!json) throw content::ContentError(fileName, "$", "not a JSON object (syntax error or not UTF-8)");
  return FromJson(JsonNode(*json, fileName));
}

std::optional<Catalogue> Catalogue::TryLoadFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  // Only content errors become the error text; other exceptions pass through to the caller.
  try {
    return Parse(text.str(), file.string());
  } catch (const content::ContentError& e) {
    error = e.what();
    return std::nullopt;
  }
}

// The pointer refers into entries_, so it must not outlive this catalogue.
const CatalogueEntry* Catalogue::Find(std::string_view key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second];
}

// Post-order walk with an explicit stack: an entry is added once its last dependency is finished.
// If a needs b and c, and b needs c, the order is c, b, a.
std::vector<const CatalogueEntry*> Catalogue::LoadOrder(std::string_view key) const {
  std::vector<const CatalogueEntry*> order;
  auto it = index_.find(key);
  if (it == index_.end()) return order;
  std::vector<bool> seen(entries_.size(), false);
  std::vector<std::pair<std::size_t, std::size_t>> stack{{it->second, 0}};
  seen[it->second] = true;
  while (!stack.empty()) {
    auto& [entry, next] = stack.back();
    if (next == edges_[entry].size()) {
      order.push_back(&entries_[entry]);
      stack.pop_back();
      continue;
    }
    const std::size_t target = edges_[entry][next++];
    // Marking on push keeps shared dependencies single. As the graph has no cycles, a target
    // already seen has also been added to the order, so skipping it is correct.
    if (!seen[target]) {
      seen[target] = true;
      stack.push_back({target, 0});
    }
  }
  return order;
}

std::int64_t Catalogue::DownloadSize(std::string_view key) const {
  std::int64_t total = 0;
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  // Compares against the room left because the sum itself could overflow, which is undefined for
  // signed integers. Sizes are >= 0, so kMost - total cannot overflow.
  for (const CatalogueEntry* entry : LoadOrder(key)) total = entry->size > kMost - total ? kMost : total + entry->size;
  return total;
}

}  // namespace engine
