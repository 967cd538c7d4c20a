// Expanding an archive of 10,000 small files in 100 folders with
// ZipFileToFolder, against bsdtar -xf of the same archive (a process of its
// own, so its CPU time is taken from the children's usage) and against
// libarchive's own disk writer with its secure flags in this process. Each
// reports the CPU seconds of one expansion (cpu_s), the figure the ratios
// compare; the output folder is removed between runs with the clock paused.
#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>
#include <errno.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "installer/ZipFileToFolder.h"
#include "RatioReporter.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 100;

// A text of some hundred bytes that differs from file to file.
std::string FileText(int folder, int file) {
  std::string text;
  for (int line = 0; line < 8 + (folder * 7 + file) % 16; ++line) {
    text += "folder " + std::to_string(folder) + " file " + std::to_string(file) + " line " +
            std::to_string(line) + ": the quick brown fox jumps over the lazy dog\n";
  }
  return text;
}

void AddEntry(archive* zip, const std::string& name, unsigned type, const std::string& bytes) {
  archive_entry* entry = archive_entry_new();
  archive_entry_set_pathname(entry, name.c_str());
  archive_entry_set_filetype(entry, type);
  archive_entry_set_perm(entry, type == AE_IFDIR ? 0755 : 0644);
  archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
  archive_entry_set_mtime(entry, 1'700'000'000, 0);
  archive_write_header(zip, entry);
  if (!bytes.empty()) archive_write_data(zip, bytes.data(), bytes.size());
  archive_entry_free(entry);
}

// The work folder with the archive; made once.
const fs::path& WorkFolder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "tolv-zip-bench-XXXXXX").string();
    const fs::path made = ::mkdtemp(pattern.data());
    archive* zip = archive_write_new();
    archive_write_set_format_zip(zip);
    archive_write_open_filename(zip, (made / "tree.zip").c_str());
    for (int folder = 0; folder < kFolders; ++folder) {
      const std::string name = "App/folder" + std::to_string(folder) + "/";
      AddEntry(zip, name, AE_IFDIR, "");
      for (int file = 0; file < kFilesPerFolder; ++file) {
        AddEntry(zip, name + "file" + std::to_string(file) + ".txt", AE_IFREG, FileText(folder, file));
      }
    }
    archive_write_close(zip);
    archive_write_free(zip);
    return made;
  }();
  return folder;
}

double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A fresh output folder, made with the clock paused.
std::string FreshOutput(benchmark::State& state) {
  state.PauseTiming();
  const fs::path out = WorkFolder() / "out";
  fs::remove_all(out);
  fs::create_directory(out);
  state.ResumeTiming();
  return out.string();
}

void ReportCpu(benchmark::State& state, double seconds) {
  state.counters["cpu_s"] = benchmark::Counter(seconds, benchmark::Counter::kAvgIterations);
}

void BM_ZipFileToFolder(benchmark::State& state) {
  const std::string archive = (WorkFolder() / "tree.zip").string();
  double cpu = 0;
  for (auto _ : state) {
    const std::string out = FreshOutput(state);
    const double start = CpuSeconds(RUSAGE_SELF);
    std::string reason;
    if (!ViewConst::ZipFileToFolder(archive, out, false, reason)) {
      state.SkipWithError(reason.c_str());
      break;
    }
    cpu += CpuSeconds(RUSAGE_SELF) - start;
  }
  ReportCpu(state, cpu);
}

void BM_BsdtarXf(benchmark::State& state) {
  const std::string archive = (WorkFolder() / "tree.zip").string();
  double cpu = 0;
  for (auto _ : state) {
    const std::string out = FreshOutput(state);
    const char* args[] = {"bsdtar", "-xf", archive.c_str(), "-C", out.c_str(), nullptr};
    const double start = CpuSeconds(RUSAGE_CHILDREN);
    pid_t child = 0;
    int status = -1;
    const int spawned = posix_spawnp(&child, "bsdtar", nullptr, nullptr, const_cast<char**>(args), environ);
    if (spawned == ENOENT) {
      state.SkipWithError("bsdtar is missing: install libarchive-tools (tools/setup.sh does)");
      break;
    }
    if (spawned != 0 || ::waitpid(child, &status, 0) != child || status != 0) {
      state.SkipWithError("bsdtar failed");
      break;
    }
    const double seconds = CpuSeconds(RUSAGE_CHILDREN) - start;
    state.SetIterationTime(seconds);
    cpu += seconds;
  }
  ReportCpu(state, cpu);
}

// What bsdtar does inside, without its process: names taken relative to the
// output folder as the working folder, written with the secure flags.
void BM_ArchiveWriteDisk(benchmark::State& state) {
  const std::string archivePath = (WorkFolder() / "tree.zip").string();
  const fs::path before = fs::current_path();
  double cpu = 0;
  for (auto _ : state) {
    const std::string out = FreshOutput(state);
    const double start = CpuSeconds(RUSAGE_SELF);
    fs::current_path(out);
    archive* reader = archive_read_new();
    archive_read_support_format_zip(reader);
    archive* disk = archive_write_disk_new();
    archive_write_disk_set_options(disk, ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                             ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS | ARCHIVE_EXTRACT_PERM |
                                             ARCHIVE_EXTRACT_TIME);
    bool ok = archive_read_open_filename(reader, archivePath.c_str(), 64 * 1024) == ARCHIVE_OK;
    archive_entry* entry = nullptr;
    while (ok && archive_read_next_header(reader, &entry) == ARCHIVE_OK) {
      ok = archive_read_extract2(reader, entry, disk) == ARCHIVE_OK;
    }
    archive_write_free(disk);
    archive_read_free(reader);
    fs::current_path(before);
    if (!ok) state.SkipWithError("libarchive's disk writer failed");
    cpu += CpuSeconds(RUSAGE_SELF) - start;
  }
  ReportCpu(state, cpu);
}

}  // namespace

BENCHMARK(BM_ZipFileToFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BsdtarXf)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ArchiveWriteDisk)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  const int result = RunWithRatios(argc, argv,
                                   {{"BM_ZipFileToFolder", "BM_BsdtarXf", "cpu_s"},
                                    {"BM_ZipFileToFolder", "BM_ArchiveWriteDisk", "cpu_s"}});
  fs::remove_all(WorkFolder());
  return result;
}
