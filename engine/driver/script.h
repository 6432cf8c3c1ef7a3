#pragma once
// The driver's script language: one command a line, "#" starts a comment (outside quotes), blank lines are
// ignored. Words are separated by spaces; a word in double quotes may hold spaces and "#" (\" is a quote, \\ a
// backslash inside quotes). Object paths: engine/driver/object_path.h. Numbers are decimal seconds or pixels.
//
//   wait SECONDS                                     wait-until active PATH [TIMEOUT]
//   wait-until scene NAME [TIMEOUT]                  wait-until log TEXT [TIMEOUT]
//   tap PATH                                         drag PATH PATH [SECONDS]
//   touch-down [ID] X Y   touch-move [ID] X Y   touch-up [ID]   (finger ID 0 .. kMaxFingers-1, 0 when left out)
//   expect active PATH  expect inactive PATH         expect text PATH TEXT
//   expect visible PATH expect readable PATH         check-screen
//   watch-screen on     watch-screen off
//   expect scene NAME   expect log TEXT              expect pref KEY VALUE
//   expect field PATH COMPONENT FIELD VALUE          dump [PATH]
//   play-level KEY [LEVEL-NAME]                     screenshot FILE
//
// Parsing checks everything that can be known before the run: the command words, the number and form of the
// arguments, that numbers are finite (seconds from 0 to kMaxScriptSeconds), and that touch commands pair up per finger
// (touch-move and touch-up need a touch-down of that finger before them, touch-down needs the finger lifted; tap and
// drag use finger 0 and need it lifted). Every bad line is
// reported with its number; a script with any error has no commands to run.

#include <string>
#include <string_view>
#include <vector>

#include "engine/driver/object_path.h"
#include "engine/math/vector2.h"

namespace engine::driver {

inline constexpr double kDefaultWaitTimeoutSeconds = 10.0;
inline constexpr double kDefaultDragSeconds = 1.0;
// The longest wait, time-out or drag a script may ask for: one day of driver time.
inline constexpr double kMaxScriptSeconds = 86400.0;
// How many fingers a script can hold at once (touch-down 0 .. 3).
inline constexpr int kMaxFingers = 4;

enum class CommandKind {
  Wait,
  WaitUntilActive,
  WaitUntilScene,
  WaitUntilLog,
  Tap,
  Drag,
  TouchDown,
  TouchMove,
  TouchUp,
  ExpectActive,
  ExpectInactive,
  ExpectText,
  ExpectScene,
  ExpectLog,
  ExpectPref,
  ExpectField,
  ExpectVisible,
  ExpectReadable,
  CheckScreen,
  WatchScreen,
  Dump,
  PlayLevel,
  Screenshot,
};

struct Command {
  CommandKind kind = CommandKind::Wait;
  int line = 0;          // 1-based line in the file
  std::string text;      // the command as written, comment and outer spaces removed (for messages)
  ObjectPath path;       // tap, drag start, wait-until/expect active, expect text/field, dump (when hasPath)
  ObjectPath path2;      // drag end
  bool hasPath = false;  // true whenever `path` is set
  std::string name;      // scene name, log text, pref key, component type name, level content key, screenshot file
  std::string field;     // expect field: the field name
  std::string value;     // expected text, pref value, field value, level name (quotes removed); watch-screen on|off
  std::string valueRaw;  // the same word as written (quotes kept), for a field value that is an object path
  double seconds = 0.0;  // wait; wait-until timeout; drag duration
  Vector2 point;         // touch-down / touch-move, screen pixels (unless hasPath: at that object's tap point)
  int finger = 0;        // touch-down / touch-move / touch-up: the script's finger, 0 .. kMaxFingers-1
};

struct ScriptError {
  std::string file;
  int line = 0;
  std::string message;
  // "file:line: message"
  std::string Describe() const;
};

struct Script {
  std::string file;  // the name used in messages
  std::vector<Command> commands;
  std::vector<ScriptError> errors;  // in line order; when not empty, commands is empty
  bool ok() const { return errors.empty(); }
};

// Parses script text. `file` names the script in messages.
Script ParseScript(std::string_view text, std::string file);
// Reads and parses a file. An unreadable file (or one over 1 MiB) gives one error at line 0.
Script LoadScript(const std::string& path);

// The words of one line as the script sees them: `raw` as written (quotes kept, for paths), `value` with the
// quotes removed and escapes resolved. Stops at a "#" outside quotes. Returns false (and sets *error) on an
// unterminated quote.
struct Word {
  std::string raw;
  std::string value;
};
bool SplitWords(std::string_view line, std::vector<Word>& words, std::string* error);

}  // namespace engine::driver
