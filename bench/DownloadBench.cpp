// An option's download of 1 GiB from a server in this process, streamed into
// its file, against writing the same bytes to a file from one buffer. Besides
// the time, each reports how far the process's peak memory grew (peak_MB):
// a download must not hold its reply, so both stay far below the reply's size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "installer/InstallerFiles.h"
#include "installer/SetwellStubWindow.h"
#include "tests/installer/PeakMemory.h"
#include "tests/installer/TinyWebServer.h"
#include "RatioReporter.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

constexpr qint64 kReplyBytes = 1LL << 30;

QTemporaryDir* gFolder = nullptr;

void ReportPeak(benchmark::State& state, const PeakMemory& memory) {
  state.counters["peak_MB"] = static_cast<double>(memory.Growth()) / 1e6;
  state.SetBytesProcessed(state.iterations() * kReplyBytes);
}

void BM_Download1GiB(benchmark::State& state) {
  ScopedFakeUI fake;
  TinyWebServer server;
  server.fReplies["/large.zip"] = {200, {}, -1, kReplyBytes};
  SetwellStubWindow window;
  window.fDownloadTimeoutMs = 600'000;
  const std::string folder = gFolder->path().toStdString() + "/Tool_Option";
  const PeakMemory memory;
  for (auto _ : state) {
    std::string reason;
    // Written whole, then refused as no zip archive, and removed.
    const bool expanded = window.DownloadURL(server.Url("/large.zip"), "large.zip", folder, false, reason);
    if (expanded || reason.empty()) state.SkipWithError("the download was not refused as no archive");
  }
  ReportPeak(state, memory);
}

void BM_WriteFileYardstick(benchmark::State& state) {
  const std::vector<char> chunk(64 * 1024, '\0');
  const std::string path = gFolder->path().toStdString() + "/yardstick.bin";
  const PeakMemory memory;
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    for (qint64 left = kReplyBytes; left > 0; left -= static_cast<qint64>(chunk.size())) {
      ViewConst::WriteAll(fd, chunk.data(), chunk.size());
    }
    ::close(fd);
    ::unlink(path.c_str());
  }
  ReportPeak(state, memory);
}

}  // namespace

BENCHMARK(BM_Download1GiB)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFileYardstick)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QTemporaryDir folder;
  gFolder = &folder;
  return RunWithRatios(argc, argv, {{"BM_Download1GiB", "BM_WriteFileYardstick"}});
}
