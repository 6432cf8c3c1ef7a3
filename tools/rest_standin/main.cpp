// kidlearn-rest-standin: the loopback stand-in of the app's REST server, for the demo run and scripts.
//
//   kidlearn-rest-standin [--port N] [--settings FILE] [--ready-file FILE]
//                         [--secret-key TEXT] [--access-key TEXT] [--fixed-code DIGITS]
//                         [--no-sample-user] [--progress-without-sign-in] [--help]
//
// Listens on 127.0.0.1 (port 0 or none: any free port), prints "rest stand-in listening on 127.0.0.1:PORT", writes
// the port to the ready file when asked (written whole, then renamed into place), and runs until SIGINT or SIGTERM.
// The expected app keys come from the settings file (default content/settings.json, keys server.secretKey and
// server.accessKey); --secret-key and --access-key replace them, and are needed when the file is missing.

#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "tools/rest_standin/rest_standin.h"
#include "tools/rest_standin/settings_keys.h"

namespace {

// The two keys are optional so that "not given" differs from "given": a given key replaces the one
// from the settings file, even when it is empty, and main then stops at its check for empty keys.
// An empty readyFile means that no file is written.
struct Arguments {
  int port = 0;
  std::string settingsPath = "content/settings.json";
  std::string readyFile;
  std::optional<std::string> secretKey;
  std::optional<std::string> accessKey;
  std::string fixedCode;
  bool sampleUser = true;
  bool progressNeedsSignIn = true;
  bool help = false;
};

constexpr const char* kUsage =
    "usage: kidlearn-rest-standin [--port N] [--settings FILE] [--ready-file FILE]\n"
    "                             [--secret-key TEXT] [--access-key TEXT] [--fixed-code DIGITS]\n"
    "                             [--no-sample-user] [--progress-without-sign-in] [--help]\n";

constexpr const char* kHelp =
    "The loopback stand-in of the app's REST server (docs/rest-stand-in.md). Listens on 127.0.0.1 until SIGINT or\n"
    "SIGTERM.\n"
    "  --port N                   port to listen on, 0 (default) for any free one\n"
    "  --settings FILE            settings file with the expected app keys (default content/settings.json)\n"
    "  --ready-file FILE          write the port there once listening\n"
    "  --secret-key, --access-key the expected app keys, instead of the settings file's\n"
    "  --fixed-code DIGITS        every one-time code is DIGITS\n"
    "  --no-sample-user           do not seed the sample user\n"
    "  --progress-without-sign-in take progress uploads without headers or token\n"
    "  --help                     this text\n";

// Reads the arguments from left to right, so a repeated flag takes its last value. An empty result
// means the reason is already on stderr, and main just exits. Help returns at once: arguments
// after it are not looked at, but a mistake before it is still reported.
std::optional<Arguments> ParseArguments(int argc, char** argv) {
  Arguments arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      arguments.help = true;
      return arguments;
    }
    // Takes the next argument and moves i on, so the loop does not read it again as a flag.
    // Whatever follows is accepted as the value: "--settings --help" sets the settings path to
    // "--help".
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    // The conditions below compare the flag first and only then call value(), so i moves only for
    // the flag that matched. If that flag is the last argument, text stays empty, the remaining
    // comparisons fail and the usage text is printed.
    std::optional<std::string> text;
    if (flag == "--no-sample-user") {
      arguments.sampleUser = false;
    } else if (flag == "--progress-without-sign-in") {
      arguments.progressNeedsSignIn = false;
    } else if (flag == "--port" && (text = value())) {
      int port = -1;
      const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), port);
      // from_chars stops at the first character that is not part of the number, so the end must be
      // checked as well: "80x" parses as 80 but leaves "x" and is refused. "70000" fails the range
      // check, and a number too large for int sets error.
      if (error != std::errc() || end != text->data() + text->size() || port < 0 || port > 65535) {
        std::cerr << "kidlearn-rest-standin: --port wants a number from 0 to 65535\n";
        return std::nullopt;
      }
      arguments.port = port;
    } else if (flag == "--settings" && (text = value())) {
      arguments.settingsPath = *text;
    } else if (flag == "--ready-file" && (text = value())) {
      arguments.readyFile = *text;
    } else if (flag == "--secret-key" && (text = value())) {
      arguments.secretKey = *text;
    } else if (flag == "--access-key" && (text = value())) {
      arguments.accessKey = *text;
    } else if (flag == "--fixed-code" && (text = value())) {
      arguments.fixedCode = *text;
    } else {
      std::cerr << kUsage;
      return std::nullopt;
    }
  }
  return arguments;
}

// Writes to a neighbour file first and renames it, so a script polling for the path never reads a
// half-written number. For "run/port" the neighbour is "run/port.tmp", in the same directory,
// which lets the rename replace the target in one step.
bool WriteReadyFile(const std::string& path, int port) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << port << "\n";
    // The flush brings out write errors before the rename; a file that could not be opened fails
    // here too. The enclosing block closes the stream before the file gets its final name.
    if (!out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

}  // namespace

// Exit status 0 means help was shown or the server was stopped by a signal, 1 that it could not
// listen or write the ready file, and 2 that the arguments or app keys were unusable.
int main(int argc, char** argv) {
  const std::optional<Arguments> arguments = ParseArguments(argc, argv);
  if (!arguments) return 2;
  if (arguments->help) {
    std::cout << kUsage << kHelp;
    return 0;
  }

  standin::RestStandInOptions options;
  options.port = arguments->port;
  options.seedSampleUser = arguments->sampleUser;
  options.fixedCode = arguments->fixedCode;
  options.progressNeedsSignIn = arguments->progressNeedsSignIn;

  // A settings file that cannot be read is no error yet, because both keys may come from the
  // command line. The result is judged after the overrides, and the file's error text is used in
  // the message then.
  const standin::AppKeysResult fromFile = standin::ReadAppKeys(arguments->settingsPath);
  if (fromFile.keys) {
    options.secretKey = fromFile.keys->secretKey;
    options.accessKey = fromFile.keys->accessKey;
  }
  if (arguments->secretKey) options.secretKey = *arguments->secretKey;
  if (arguments->accessKey) options.accessKey = *arguments->accessKey;
  if (options.secretKey.empty() || options.accessKey.empty()) {
    std::cerr << "kidlearn-rest-standin: " << fromFile.error
              << "; give the expected values with --secret-key and --access-key\n";
    return 2;
  }

  // The server's threads inherit this mask, so the two signals reach only the sigwait below.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // This has to come before Start(), which creates the threads. A signal that arrives while the
  // server is starting stays pending, and sigwait picks it up at once instead of the process dying
  // midway.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  standin::RestStandIn server(std::move(options));
  const int port = server.Start();
  if (port == 0) {
    std::cerr << "kidlearn-rest-standin: " << server.LastError() << "\n";
    return 1;
  }
  std::printf("rest stand-in listening on 127.0.0.1:%d\n", port);
  // Output to a pipe is buffered in blocks; without the flush a script waiting for this line would
  // not see it while the server runs.
  std::fflush(stdout);
  // The file is written only after Start() has succeeded, so whoever reads the port from it can
  // connect straight away.
  if (!arguments->readyFile.empty() && !WriteReadyFile(arguments->readyFile, port)) {
    std::cerr << "kidlearn-rest-standin: cannot write the ready file " << arguments->readyFile << "\n";
    server.Stop();
    return 1;
  }

  int received = 0;
  // Waiting here, rather than in a signal handler, lets Stop() run as ordinary code that may take
  // locks and join threads. Which of the two signals came makes no difference.
  sigwait(&stopSignals, &received);
  server.Stop();
  std::printf("rest stand-in stopped\n");
  return 0;
}
