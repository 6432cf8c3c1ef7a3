/*
 * Turns the program's argument strings into a CommandLine and builds the usage text. The argc/argv
 * overload copies its strings into a vector for the other one, which walks them once from left to
 * right: split off an inline value, refuse a repeat, then store what the flag asks for. A fault
 * inside the walk returns at once with the error set, while rules between two flags wait until the
 * walk is over. No path is looked up here; that is left to the host.
 */
#include "engine/driver/command_line.h"

#include <charconv>
#include <cmath>
#include <set>

namespace engine::driver {
namespace {

// from_chars stops at the first character it cannot use, so the end check is what refuses "30x".
// On false, out may already hold the part that was read (30 here), so callers must not use it.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// The isfinite test is needed because from_chars reads "inf" and "nan" as good doubles.
bool ParseReal(std::string_view text, double& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// 1280x720 splits at index 4. A second x, as in 1280x720x2, leaves "720x2" for the height, which
// ParseWhole refuses.
bool ParseScreen(std::string_view text, int& width, int& height) {
  std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ParseWhole(text.substr(0, x), width) && ParseWhole(text.substr(x + 1), height) && width >= 1 &&
         width <= 16384 && height >= 1 && height <= 16384;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  HeadlessOptions& o = result.options;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string flag = arguments[i];
    std::optional<std::string> inlineValue;
    // The split is at the first =, so --data-dir=a=b gives the value a=b. The value is copied out
    // before resize cuts it off the flag.
    if (std::size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = flag.substr(eq + 1);
      flag.resize(eq);
    }
    // The two repeatable flags skip the insert through the short circuit. The flag is already cut
    // at this point, so --fps=30 and --fps 60 count as a repeat.
    if (flag != "--known-faults" && flag != "--open-faults" && !seen.insert(flag).second) {
      result.error = flag + " is given twice";
      return result;
    }
    // Without an inline value the next argument is taken as it stands, even one that looks like a
    // flag, and ++i keeps the loop from parsing it again.
    auto takeValue = [&](std::string& value) -> bool {
      if (inlineValue) {
        value = *inlineValue;
        return true;
      }
      if (i + 1 >= arguments.size()) {
        result.error = flag + " needs a value";
        return false;
      }
      value = arguments[++i];
      return true;
    };
    // An inline value that is empty but present, as in --mouse=, is refused too.
    auto noValue = [&]() -> bool {
      if (inlineValue) result.error = flag + " takes no value";
      return !inlineValue;
    };
    auto bad = [&](const std::string& value, const char* what) {
      result.error = "bad " + flag + " \"" + value + "\": " + what;
      return result;
    };

    std::string value;
    if (flag == "--headless") {
      if (!noValue()) return result;
      o.headless = true;
    } else if (flag == "--mouse") {
      if (!noValue()) return result;
      o.mouse = true;
    } else if (flag == "--watch-screen") {
      if (!noValue()) return result;
      o.watchScreen = true;
    } else if (flag == "--help" || flag == "-h") {
      // Parsing goes on after help, so a bad argument later in the line still makes an error.
      if (!noValue()) return result;
      o.help = true;
    } else if (flag == "--script" || flag == "--scene" || flag == "--data-dir" || flag == "--content" ||
               flag == "--assets" || flag == "--settings" || flag == "--play-level" || flag == "--level-name") {
      if (!takeValue(value)) return result;
      // In HeadlessOptions an empty string means not given, so --scene= would otherwise quietly
      // fall back to the default.
      if (value.empty()) return bad(value, "must not be empty");
      if (flag == "--script") o.scriptPath = value;
      else if (flag == "--scene") o.scene = value;
      else if (flag == "--data-dir") o.dataDir = value;
      else if (flag == "--content") o.contentDir = value;
      else if (flag == "--assets") o.assetDir = value;
      else if (flag == "--play-level") o.playLevel = value;
      else if (flag == "--level-name") o.levelName = value;
      else o.settingsPath = value;
    } else if (flag == "--known-faults" || flag == "--open-faults") {
      if (!takeValue(value)) return result;
      if (value.empty()) return bad(value, "must not be empty");
      (flag == "--known-faults" ? o.knownFaultFiles : o.openFaultFiles).push_back(value);
    } else if (flag == "--seed") {
      if (!takeValue(value)) return result;
      // Read into a local so that a failed parse leaves the optional unset; seed 0 stays distinct
      // from no seed.
      std::uint64_t seed = 0;
      if (!ParseWhole(value, seed)) return bad(value, "a whole number from 0 to 18446744073709551615");
      o.seed = seed;
    } else if (flag == "--fps") {
      if (!takeValue(value)) return result;
      // RunHeadless divides 1.0 by this value, so zero must not get through.
      if (!ParseWhole(value, o.fps) || o.fps < 1 || o.fps > 1000) return bad(value, "a whole number from 1 to 1000");
    } else if (flag == "--screen") {
      if (!takeValue(value)) return result;
      if (!ParseScreen(value, o.screenWidth, o.screenHeight)) {
        return bad(value, "WIDTHxHEIGHT in pixels, each from 1 to 16384");
      }
    } else if (flag == "--max-seconds") {
      if (!takeValue(value)) return result;
      double s = 0;
      if (!ParseReal(value, s) || s <= 0.0) return bad(value, "seconds above 0");
      o.maxSeconds = s;
    } else {
      result.error = "unknown argument \"" + arguments[i] + "\"";
      return result;
    }
  }
  // Checked after the loop so that the order of the flags does not matter. When several of these
  // rules fail, the last message is the one kept.
  if (!o.levelName.empty() && o.playLevel.empty()) result.error = "--level-name needs --play-level";
  if (o.mouse && o.headless) result.error = "--mouse needs a window; it cannot go with --headless";
  if (o.watchScreen && o.scriptPath.empty()) result.error = "--watch-screen needs --script";
  return result;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
  return ParseCommandLine(arguments);
}

std::string UsageText(std::string_view program, const std::vector<std::string>& scenes,
                      std::string_view defaultScene) {
  std::string p(program);
  std::string sceneList;
  // Scenes a and b with default a give "scenes: a b (default a)"; without scenes the default is
  // not shown either.
  if (!scenes.empty()) {
    sceneList = "scenes:";
    for (const std::string& scene : scenes) sceneList += " " + scene;
    if (!defaultScene.empty()) sceneList += " (default " + std::string(defaultScene) + ")";
    sceneList += "\n";
  }
  // The defaults and ranges quoted here are typed by hand and must follow HeadlessOptions, the
  // checks above and the host's kDefaultRunSeconds.
  return "usage: " + p +
         " [options]\n"
         "  --headless         run without a window (without it, a program with a window opens one on a display)\n"
         "  --script FILE      run a driver script (see docs/driver.md); exit 0 passed, 1 failed, 2 bad input\n"
         "  --scene NAME       scene to load first\n"
         "  --seed N           seed of the random generator (default: drawn and logged)\n"
         "  --fps N            frames per second, 1..1000 (default 60)\n"
         "  --screen WxH       screen size in pixels (default 1920x1080)\n"
         "  --max-seconds S    stop after S seconds (default 30 without a script, no limit with one)\n"
         "  --data-dir DIR     persistent data folder (default: a fresh temporary folder per run)\n"
         "  --content DIR      content folder (default: the repository's content/)\n"
         "  --assets DIR       the content's generated pictures and sounds (default: the build's assets/)\n"
         "  --settings FILE    settings file (default: CONTENT/settings.json)\n"
         "  --mouse            in a window, the script's touches move the desktop's pointer and press its button\n"
         "  --play-level KEY   open the content package KEY as a level once the first scene is loaded\n"
         "  --watch-screen     check the drawn screen over the whole script (faults that stay 0.5 s fail it)\n"
         "  --known-faults FILE  faults of the drawn screen to pass over while what they name moves, one regular\n"
         "                     expression a line (repeatable)\n"
         "  --open-faults FILE  findings of the drawn screen still to mend, passed over moving or still (repeatable)\n"
         "  --level-name NAME  the level name the game reads, with --play-level\n"
         "  --help             this text\n" +
         sceneList;
}

}  // namespace engine::driver
