/*
 * Reads a driver script, one command a line, into a list of checked commands. LoadScript reads the
 * file and passes its text to ParseScript, which takes each line through SplitWords, ParseCommand
 * and CheckTouchOrder in turn. The helpers report failure as a non-empty message, which
 * ParseScript stores with the file and line before going on to the next line. Which fingers are
 * held is the one state carried from line to line, so commands must be checked in script order. A
 * script with an error anywhere comes back with no commands at all.
 */
#include "engine/driver/script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine::driver {
namespace {

// LoadScript tests this after each block it reads, so an oversized file is given up early instead
// of being read whole.
constexpr std::size_t kMaxScriptBytes = 1 << 20;

// Carriage return counts as a space, so lines ending in CR LF parse like those ending in LF. Line
// feed is absent because ParseScript has already cut the text at it.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsSpace(s[b])) ++b;
  while (e > b && IsSpace(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

// Accepts the text only if all of it is one finite number: "1.5" passes, while "1.5s", "" and
// "inf" fail. `out` may have been written even when the result is false.
bool ParseNumber(const std::string& text, double& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  // std::from_chars does not take a leading plus sign, so it is stepped over here.
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && end == last && first != last && std::isfinite(out);
}

// Parses the words after the command word(s) of one line into `command`; returns "" or the error text.
class LineParser {
 public:
  // Keeps a reference to `words`, which must outlive the parser and stay unchanged while it is
  // used.
  LineParser(const std::vector<Word>& words, std::size_t first) : words_(words), next_(first) {}

  // Unsigned, so next_ must not pass the end of words_. A line of one word can still get a parser
  // that starts at 2, but ParseCommand asks it nothing until the second word has matched.
  std::size_t left() const { return words_.size() - next_; }

  std::string Path(ObjectPath& out) {
    if (left() == 0) return "missing object path";
    std::string error;
    // The raw form goes to the path parser, so quotes and escapes inside the path are still there
    // for it to read.
    auto parsed = ParseObjectPath(words_[next_].raw, &error);
    if (!parsed) return "bad object path " + words_[next_].raw + ": " + error;
    out = std::move(*parsed);
    ++next_;
    return "";
  }
  std::string Text(std::string& out, const char* what) {
    if (left() == 0) return std::string("missing ") + what;
    out = words_[next_++].value;
    return "";
  }
  // Leaves `out` as it was when no word is left.
  void OptionalText(std::string& out) {
    if (left() > 0) out = words_[next_++].value;
  }
  // Gives both forms of one word: written as "5" with its quotes, `out` gets 5 and `raw` gets the
  // quotes too.
  std::string Text(std::string& out, std::string& raw, const char* what) {
    if (left() == 0) return std::string("missing ") + what;
    raw = words_[next_].raw;
    out = words_[next_++].value;
    return "";
  }
  std::string Seconds(double& out, const char* what) {
    if (left() == 0) return std::string("missing ") + what;
    const std::string& w = words_[next_].value;
    if (!ParseNumber(w, out) || out < 0.0) return std::string("bad ") + what + " \"" + w + "\" (seconds, 0 or more)";
    // Tested apart from the line above so that a well-formed but too long time gets its own
    // message.
    if (out > kMaxScriptSeconds) {
      return std::string("bad ") + what + " \"" + w + "\": at most " + std::to_string(static_cast<int>(kMaxScriptSeconds)) +
             " seconds (one day)";
    }
    ++next_;
    return "";
  }
  // A word that is present must be a valid time: in `wait-until log a b` the b is reported as a
  // bad timeout, not as an unexpected word.
  std::string OptionalSeconds(double& out, double fallback, const char* what) {
    if (left() == 0) {
      out = fallback;
      return "";
    }
    return Seconds(out, what);
  }
  std::string Coordinate(float& out, const char* what) {
    if (left() == 0) return std::string("missing ") + what;
    const std::string& w = words_[next_].value;
    double v = 0;
    // Negative pixels are allowed. The bound is tested on the double, before the value is narrowed
    // to float.
    if (!ParseNumber(w, v) || std::fabs(v) > 1e7) return std::string("bad ") + what + " \"" + w + "\" (screen pixels)";
    out = static_cast<float>(v);
    ++next_;
    return "";
  }
  // An optional finger number before the point (`words` numbers are left for the point): 0 when absent.
  std::string OptionalFinger(int& out, std::size_t pointWords) {
    out = 0;
    // The count of words decides, not their look: with two point words, `100 200` leaves finger 0,
    // while `1 100 200` takes 1 as the finger.
    if (left() <= pointWords) return "";
    const std::string& w = words_[next_].value;
    double v = -1;
    // CheckTouchOrder indexes an array of kMaxFingers with this number, so a negative, too large
    // or fractional one must stop here.
    if (!ParseNumber(w, v) || v < 0 || v >= kMaxFingers || v != std::floor(v)) {
      return "bad finger \"" + w + "\" (0 to " + std::to_string(kMaxFingers - 1) + ")";
    }
    out = static_cast<int>(v);
    ++next_;
    return "";
  }
  // Comes last in each command, so that a surplus word is an error rather than silently ignored.
  std::string End(std::string_view usage) {
    if (left() == 0) return "";
    return "unexpected \"" + words_[next_].raw + "\"; usage: " + std::string(usage);
  }

 private:
  const std::vector<Word>& words_;
  std::size_t next_;
};

// Makes the enclosing function return the first error, so it fits only functions that return
// std::string. The do-while makes it a single statement, usable with a semicolon anywhere one is
// allowed.
#define KL_TRY(expr)                  \
  do {                                \
    std::string e_ = (expr);          \
    if (!e_.empty()) return e_;       \
  } while (false)

// Needs at least one word. It stops at the first error, and `c` may then be partly filled;
// ParseScript drops it in that case.
std::string ParseCommand(const std::vector<Word>& words, Command& c) {
  const std::string& verb = words[0].value;
  // A missing word reads as an empty string, which matches no subcommand and so ends in the "needs
  // ..." messages.
  auto sub = [&](std::size_t n) -> std::string { return words.size() > n ? words[n].value : std::string(); };

  if (verb == "wait") {
    LineParser p(words, 1);
    c.kind = CommandKind::Wait;
    KL_TRY(p.Seconds(c.seconds, "seconds"));
    return p.End("wait SECONDS");
  }
  if (verb == "wait-until") {
    std::string what = sub(1);
    LineParser p(words, 2);
    if (what == "active") {
      c.kind = CommandKind::WaitUntilActive;
      c.hasPath = true;
      KL_TRY(p.Path(c.path));
      KL_TRY(p.OptionalSeconds(c.seconds, kDefaultWaitTimeoutSeconds, "timeout"));
      return p.End("wait-until active PATH [TIMEOUT]");
    }
    if (what == "scene" || what == "log") {
      c.kind = what == "scene" ? CommandKind::WaitUntilScene : CommandKind::WaitUntilLog;
      KL_TRY(p.Text(c.name, what == "scene" ? "scene name" : "log text"));
      KL_TRY(p.OptionalSeconds(c.seconds, kDefaultWaitTimeoutSeconds, "timeout"));
      return p.End(what == "scene" ? "wait-until scene NAME [TIMEOUT]" : "wait-until log TEXT [TIMEOUT]");
    }
    return what.empty() ? "wait-until needs active, scene or log"
                        : "unknown wait-until \"" + what + "\" (active, scene or log)";
  }
  if (verb == "tap") {
    LineParser p(words, 1);
    c.kind = CommandKind::Tap;
    c.hasPath = true;
    KL_TRY(p.Path(c.path));
    return p.End("tap PATH");
  }
  if (verb == "drag") {
    LineParser p(words, 1);
    c.kind = CommandKind::Drag;
    c.hasPath = true;
    KL_TRY(p.Path(c.path));
    KL_TRY(p.Path(c.path2));
    KL_TRY(p.OptionalSeconds(c.seconds, kDefaultDragSeconds, "seconds"));
    return p.End("drag PATH PATH [SECONDS]");
  }
  if (verb == "touch-down" || verb == "touch-move") {
    LineParser p(words, 1);
    c.kind = verb == "touch-down" ? CommandKind::TouchDown : CommandKind::TouchMove;
    // The point is X Y in screen pixels, or an object path (the touch goes where a tap on it would land).
    const bool atObject = words.size() >= 2 && words.back().raw.rfind('/', 0) == 0;
    // An object path takes one word and a point takes two; one word more than that is the finger.
    // So `touch-down 1 /A` is finger 1 on /A.
    KL_TRY(p.OptionalFinger(c.finger, atObject ? 1 : 2));
    if (atObject) {
      c.hasPath = true;
      KL_TRY(p.Path(c.path));
    } else {
      KL_TRY(p.Coordinate(c.point.x, "x"));
      KL_TRY(p.Coordinate(c.point.y, "y"));
    }
    return p.End(verb + " [ID] X Y or " + verb + " [ID] PATH");
  }
  if (verb == "touch-up") {
    LineParser p(words, 1);
    c.kind = CommandKind::TouchUp;
    // No point follows, so the first word after the verb, if there is one, is the finger.
    KL_TRY(p.OptionalFinger(c.finger, 0));
    return p.End("touch-up [ID]");
  }
  if (verb == "check-screen") {
    LineParser p(words, 1);
    c.kind = CommandKind::CheckScreen;
    return p.End("check-screen");
  }
  if (verb == "watch-screen") {
    const std::string what = sub(1);
    // Checked before the parser is built, because a parser starting at 2 needs the second word to
    // exist.
    if (what != "on" && what != "off") {
      return what.empty() ? "watch-screen needs on or off" : "unknown watch-screen \"" + what + "\" (on or off)";
    }
    LineParser p(words, 2);
    c.kind = CommandKind::WatchScreen;
    c.value = what;
    return p.End("watch-screen on|off");
  }
  if (verb == "expect") {
    std::string what = sub(1);
    LineParser p(words, 2);
    if (what == "active" || what == "inactive") {
      c.kind = what == "active" ? CommandKind::ExpectActive : CommandKind::ExpectInactive;
      c.hasPath = true;
      KL_TRY(p.Path(c.path));
      return p.End("expect " + what + " PATH");
    }
    if (what == "visible" || what == "readable") {
      c.kind = what == "visible" ? CommandKind::ExpectVisible : CommandKind::ExpectReadable;
      c.hasPath = true;
      KL_TRY(p.Path(c.path));
      return p.End("expect " + what + " PATH");
    }
    if (what == "text") {
      c.kind = CommandKind::ExpectText;
      c.hasPath = true;
      KL_TRY(p.Path(c.path));
      KL_TRY(p.Text(c.value, "expected text"));
      return p.End("expect text PATH TEXT (quote a text with spaces)");
    }
    if (what == "scene") {
      c.kind = CommandKind::ExpectScene;
      KL_TRY(p.Text(c.name, "scene name"));
      return p.End("expect scene NAME");
    }
    if (what == "log") {
      c.kind = CommandKind::ExpectLog;
      KL_TRY(p.Text(c.name, "log text"));
      return p.End("expect log TEXT (quote a text with spaces)");
    }
    if (what == "pref") {
      c.kind = CommandKind::ExpectPref;
      KL_TRY(p.Text(c.name, "preference key"));
      KL_TRY(p.Text(c.value, "expected value"));
      return p.End("expect pref KEY VALUE");
    }
    if (what == "field") {
      c.kind = CommandKind::ExpectField;
      c.hasPath = true;
      KL_TRY(p.Path(c.path));
      KL_TRY(p.Text(c.name, "component type"));
      KL_TRY(p.Text(c.field, "field name"));
      // The raw form is kept beside the value because the value alone no longer shows whether it
      // was quoted.
      KL_TRY(p.Text(c.value, c.valueRaw, "expected value"));
      return p.End("expect field PATH COMPONENT FIELD VALUE");
    }
    return what.empty() ? "expect needs active, inactive, text, scene, log, pref, field, visible or readable"
                        : "unknown expect \"" + what +
                              "\" (active, inactive, text, scene, log, pref, field, visible or readable)";
  }
  if (verb == "play-level") {
    LineParser p(words, 1);
    c.kind = CommandKind::PlayLevel;
    KL_TRY(p.Text(c.name, "level content key"));
    // A quoted empty word passes Text, since it is a word with an empty value, so it has to be
    // refused here.
    if (c.name.empty()) return "the level content key is empty";
    p.OptionalText(c.value);
    return p.End("play-level KEY [LEVEL-NAME]");
  }
  if (verb == "screenshot") {
    LineParser p(words, 1);
    c.kind = CommandKind::Screenshot;
    KL_TRY(p.Text(c.name, "PNG file"));
    if (c.name.empty()) return "the PNG file name is empty";
    return p.End("screenshot FILE");
  }
  if (verb == "dump") {
    LineParser p(words, 1);
    c.kind = CommandKind::Dump;
    // hasPath tells a dump with a path from one without.
    if (p.left() > 0) {
      c.hasPath = true;
      KL_TRY(p.Path(c.path));
    }
    return p.End("dump [PATH]");
  }
  return "unknown command \"" + words[0].raw + "\"";
}

#undef KL_TRY

// The touch-pairing check over the whole script: returns "" or the error for this command.
std::string CheckTouchOrder(const Command& c, bool (&held)[kMaxFingers]) {
  bool& touchHeld = held[c.finger];
  const std::string finger = c.finger == 0 ? "" : " " + std::to_string(c.finger);
  switch (c.kind) {
    case CommandKind::TouchDown:
      if (touchHeld) {
        return c.finger == 0 ? "touch-down while a touch is held (touch-up first)"
                             : "touch-down" + finger + " while finger" + finger + " is held (touch-up" + finger + " first)";
      }
      touchHeld = true;
      return "";
    case CommandKind::TouchMove:
      return touchHeld ? "" : "touch-move" + finger + " without a touch-down" + finger + " before it";
    case CommandKind::TouchUp:
      if (!touchHeld) return "touch-up" + finger + " without a touch-down" + finger + " before it";
      touchHeld = false;
      return "";
    // Parsing a tap or a drag does not set a finger, so the slot looked at is that of the
    // Command's initial finger.
    case CommandKind::Tap:
    case CommandKind::Drag:
      return touchHeld ? std::string(c.kind == CommandKind::Tap ? "tap" : "drag") +
                             " while a touch is held (touch-up first)"
                       : "";
    default:
      return "";
  }
}

}  // namespace

std::string ScriptError::Describe() const { return file + ":" + std::to_string(line) + ": " + message; }

// Each word gets two forms: raw as written, and value without quotes and escapes. Quotes may open
// inside a word, so /A/"B C" is one word with the value /A/B C. On failure `words` holds just the
// words completed before the open quote.
bool SplitWords(std::string_view line, std::vector<Word>& words, std::string* error) {
  words.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    if (IsSpace(line[i])) {
      ++i;
      continue;
    }
    // A # outside quotes starts a comment even right after a word: `wait 2#x` gives the words wait
    // and 2. Inside quotes it is plain text.
    if (line[i] == '#') break;
    Word w;
    while (i < line.size() && !IsSpace(line[i]) && line[i] != '#') {
      if (line[i] != '"') {
        w.raw += line[i];
        w.value += line[i];
        ++i;
        continue;
      }
      w.raw += '"';
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i];
        if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          w.raw += c;
          w.raw += line[i + 1];
          w.value += line[i + 1];
          i += 2;
        } else if (c == '"') {
          w.raw += '"';
          ++i;
          closed = true;
          break;
        } else {
          w.raw += c;
          w.value += c;
          ++i;
        }
      }
      if (!closed) {
        if (error != nullptr) *error = "unterminated quote";
        return false;
      }
    }
    // A pair of quotes with nothing between them still adds a word, with an empty value.
    words.push_back(std::move(w));
  }
  return true;
}

Script ParseScript(std::string_view text, std::string file) {
  Script script;
  script.file = std::move(file);
  std::vector<Command> commands;
  bool touchHeld[kMaxFingers] = {};
  int lineNumber = 0;
  std::size_t start = 0;
  std::vector<Word> words;
  // With <= a text that ends in a line feed yields one more, empty line, which is skipped below.
  // Empty text likewise gives one blank line and no error.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    ++lineNumber;
    // Moved on before the checks, since each `continue` below relies on it to reach the next line.
    start = end + 1;

    std::string error;
    if (!SplitWords(line, words, &error)) {
      script.errors.push_back({script.file, lineNumber, error});
      continue;
    }
    // Blank and comment lines give no command but have been counted, so reported line numbers
    // match the file.
    if (words.empty()) continue;
    Command c;
    c.line = lineNumber;
    // The command as written, without its comment.
    std::string shown;
    // Joining the raw words with single spaces evens out the layout: `wait   2  # pause` is shown
    // as `wait 2`.
    for (const Word& w : words) {
      if (!shown.empty()) shown += ' ';
      shown += w.raw;
    }
    c.text = Trim(shown);
    error = ParseCommand(words, c);
    // Runs only after a successful parse, which is what guarantees that the finger of a touch
    // command is in range.
    if (error.empty()) error = CheckTouchOrder(c, touchHeld);
    if (!error.empty()) {
      script.errors.push_back({script.file, lineNumber, error});
      continue;
    }
    commands.push_back(std::move(c));
    if (end == text.size()) break;
  }
  // All or nothing: one bad line withholds the good ones too, so a script is never returned half
  // usable.
  if (script.errors.empty()) script.commands = std::move(commands);
  return script;
}

Script LoadScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Script s;
    s.file = path;
    s.errors.push_back({path, 0, "cannot read the script file"});
    return s;
  }
  std::string text;
  char buffer[4096];
  // The last, shorter block makes read fail although bytes arrived, and gcount lets it in. The
  // next read gets nothing and ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // A file of exactly 1 MiB is still accepted.
    if (text.size() > kMaxScriptBytes) {
      Script s;
      s.file = path;
      s.errors.push_back({path, 0, "the script file is larger than 1 MiB"});
      return s;
    }
  }
  // The loop also ends on a read error, and parsing what had arrived by then could run a truncated
  // script.
  if (in.bad()) {
    Script s;
    s.file = path;
    s.errors.push_back({path, 0, "cannot read the script file"});
    return s;
  }
  return ParseScript(text, path);
}

}  // namespace engine::driver
