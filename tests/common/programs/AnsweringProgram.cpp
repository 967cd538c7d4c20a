// A program that an installer test bundle runs before the install: it
// answers through the desktop's clipboard as such a program would, with the
// desktop's clipboard tools. Its answers lie beside it, in the file named as
// it is with ".answers" added, one a line:
//
//   MILLISECONDS TOOL TEXT
//
// the time after its start at which it writes TEXT, with the tool "wl-copy"
// (a Wayland client) or "xclip" (an X11 one, on the clipboard selection).
// A tool given as "wl-copy/MS" or "xclip/MS" serves its text for MS
// milliseconds and is then ended, as a tool serving a fixed count of reads
// or a program that writes and exits leaves the clipboard to nobody.
// In place of the time, "@NAME" writes TEXT once a file of that name lies
// beside it, which a test puts there when the program should have finished.
// Each answer is written before the next one is due; the tools keep serving
// their text in the background, as they do. As each is begun, the file
// with ".begun" added holds how many have been (a tool and the desktop may
// carry a text before the program hears the tool's end). Once all are
// written, the file with ".written" added tells when each was (milliseconds
// after the start, a line each). Where the desktop runs X11 programs
// (DISPLAY), the file with ".carried" added tells, as soon as it is known,
// when any of its answers could first be read from the X11 side of the
// clipboard, where an X11 installer reads it, in milliseconds after the
// program was spawned ("-" for a program with no answers, "never" where none
// could within 30 s, "heard" where the installer took the clipboard back,
// as it does once it has read one): a Wayland tool's text takes the
// desktop's time to come across, so that a test knows an answer that came
// late. A tool that fails ends the program with 1, named on its error
// output.
#include <fcntl.h>
#include <time.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace {

struct Answer {
  long milliseconds = 0;
  std::string awaited;  // the file awaited, in place of the time
  std::string tool;
  long servedMs = 0;  // how long the tool serves the text before it is ended; 0: until another replaces it
  std::string text;
};

std::vector<Answer> ReadAnswers(const std::string& path) {
  std::vector<Answer> answers;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    std::istringstream fields(line);
    Answer answer;
    if (fields.peek() == '@') {
      fields.get();
      fields >> answer.awaited;
    } else {
      fields >> answer.milliseconds;
    }
    fields >> answer.tool;
    if (const std::size_t slash = answer.tool.find('/'); slash != std::string::npos) {
      answer.servedMs = std::stol(answer.tool.substr(slash + 1));
      answer.tool.resize(slash);
    }
    fields.get();  // the space before the text
    std::getline(fields, answer.text);
    answers.push_back(answer);
  }
  return answers;
}

// Starts the words as a program, the input on its standard input; its pid,
// or 0. Its output and errors are put away: a tool's background part would
// hold them open.
pid_t Spawn(std::vector<std::string> words, const std::string& input) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int in[2];
  if (pipe(in) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_addclose(&actions, in[0]);
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  for (std::size_t written = 0; started && written < input.size();) {
    const ssize_t n = write(in[1], input.data() + written, input.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  close(in[1]);
  return started ? pid : 0;
}

// Runs the words as a program, the input on its standard input, and waits
// for its end; true when it ended with 0.
bool Run(std::vector<std::string> words, const std::string& input) {
  const pid_t pid = Spawn(std::move(words), input);
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Serves the text with the tool in the foreground for that long, then ends
// it, beside the program's own work.
std::thread ServeFor(const std::string& tool, const std::string& text, long milliseconds) {
  const pid_t pid = tool == "xclip" ? Spawn({"xclip", "-selection", "clipboard", "-quiet"}, text)
                                    : Spawn({"wl-copy", "--foreground", "--", text}, "");
  return std::thread([pid, milliseconds] {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  });
}

// Weston 10 hands a Wayland client's clipboard on to XWayland only when
// its X11 window manager next handles an X11 event, which a desktop where
// nothing else happens may not give it within the second an answer has.
// An X11 client's window gives it one; reading the primary selection, which
// nobody holds, leaves the clipboard alone.
void WakeXWaylandsWindowManager() {
  for (int i = 0; i < 3; ++i) {
    if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Run({"xclip", "-o", "-selection", "primary"}, "");
  }
}

using Clock = std::chrono::steady_clock;

// What an X11 program reads from the clipboard now ("" for nothing), as
// the target given where one is, ended after a second where the desktop
// does not answer.
std::string X11Clipboard(const char* target = nullptr) {
  int out[2];
  if (pipe(out) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv = {const_cast<char*>("xclip"), const_cast<char*>("-o"), const_cast<char*>("-selection"),
                             const_cast<char*>("clipboard")};
  if (target) argv.insert(argv.end(), {const_cast<char*>("-t"), const_cast<char*>(target)});
  argv.push_back(nullptr);
  pid_t pid = 0;
  const bool started = posix_spawnp(&pid, "xclip", &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string read;
  const auto deadline = Clock::now() + std::chrono::seconds(1);
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  int status = 0;
  bool ended = !started;
  while (!ended && Clock::now() < deadline) {
    char chunk[256];
    for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;) read.append(chunk, static_cast<std::size_t>(n));
    ended = waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  close(out[0]);
  return read;
}

// The time since this process was made, in milliseconds: the installer
// counts its allowance from its spawn, and a loaded machine may take a
// while to run this program's first line.
long MillisecondsSinceItsSpawn() {
  std::ifstream stat("/proc/self/stat");
  std::string line;
  std::getline(stat, line);
  // The fields after the program's name, which may hold spaces, from the
  // third: the start is the 22nd, in clock ticks after the machine's boot.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string skipped;
  for (int field = 3; field < 22; ++field) fields >> skipped;
  unsigned long long started = 0;
  fields >> started;
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double seconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 -
                         static_cast<double>(started) / static_cast<double>(sysconf(_SC_CLK_TCK));
  return static_cast<long>(seconds * 1000);
}

// Watches the X11 side of the clipboard until one of the answers can be
// read there, and tells when, after the spawn, in the ".carried" file; or
// until the installer has taken the clipboard back, as it does once it
// has read an answer (its emptied text with a time of taking other than
// the one it had at the start): "heard" then, as the installer had
// heard the first answer in its time.
void TellWhenCarried(std::vector<std::string> texts, std::string carried) {
  const std::string emptiedAt = X11Clipboard("TIMESTAMP");
  std::string when = "never";
  while (MillisecondsSinceItsSpawn() < 30000) {
    const std::string now = X11Clipboard();
    if (std::find(texts.begin(), texts.end(), now) != texts.end()) {
      when = std::to_string(MillisecondsSinceItsSpawn());
      break;
    }
    if (now.empty() && !emptiedAt.empty()) {
      const std::string takenAt = X11Clipboard("TIMESTAMP");
      if (!takenAt.empty() && takenAt != emptiedAt) {
        when = "heard";
        break;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::ofstream(carried) << when << "\n";
}

bool Write(const Answer& answer) {
  if (answer.tool == "xclip") return Run({"xclip", "-selection", "clipboard"}, answer.text);
  if (answer.tool != "wl-copy" || !Run({"wl-copy", "--", answer.text}, "")) return false;
  WakeXWaylandsWindowManager();
  return true;
}

}  // namespace

int main(int, char** argv) {
  signal(SIGPIPE, SIG_IGN);  // a tool that ends early is told by its status
  const auto start = Clock::now();
  std::string written;
  const std::string folder = std::filesystem::path(argv[0]).parent_path().string();
  const std::vector<Answer> answers = ReadAnswers(std::string(argv[0]) + ".answers");
  const std::string carried = std::string(argv[0]) + ".carried";
  std::thread watching;
  if (answers.empty()) {
    std::ofstream(carried) << "-\n";
  } else if (std::getenv("DISPLAY")) {
    std::vector<std::string> texts;
    for (const Answer& answer : answers) texts.push_back(answer.text);
    watching = std::thread(TellWhenCarried, texts, carried);
  }
  std::vector<std::thread> serving;
  for (std::size_t begun = 0; begun < answers.size(); ++begun) {
    const Answer& answer = answers[begun];
    std::this_thread::sleep_until(start + std::chrono::milliseconds(answer.milliseconds));
    while (!answer.awaited.empty() && !std::filesystem::exists(folder + "/" + answer.awaited))
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ofstream(std::string(argv[0]) + ".begun") << begun + 1 << "\n";
    if (answer.servedMs > 0) {
      serving.push_back(ServeFor(answer.tool, answer.text, answer.servedMs));
      if (answer.tool == "wl-copy") WakeXWaylandsWindowManager();
    } else if (!Write(answer)) {
      std::cerr << "AnsweringProgram: " << answer.tool << " could not write \"" << answer.text << "\"\n";
      return 1;
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    written += std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()) + "\n";
  }
  std::ofstream(std::string(argv[0]) + ".written") << written;
  for (std::thread& tool : serving) tool.join();
  if (watching.joinable()) watching.join();
  return 0;
}
