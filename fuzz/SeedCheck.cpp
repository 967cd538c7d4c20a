// The check of a fuzz program's seeds, a test of the normal build: linked
// with the program's LLVMFuzzerTestOneInput in place of libFuzzer, it runs
// the program once over each seed of its corpus folder (the program's
// properties hold for each) and fails, naming the reader, the refusal and
// the folder, when a refusal the reader declares, or acceptance, is reached
// by no seed. A fuzz run that starts from such seeds reaches every refusal
// at once, and keeps looking from each.
//
//   seeds_<Name> fuzz/corpus/<Name>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> Seeds(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> seeds;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file()) seeds.push_back(entry.path());
  }
  std::sort(seeds.begin(), seeds.end());
  return seeds;
}

std::string SeedBytes(const std::filesystem::path& seed) {
  std::ifstream in(seed, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::string name = folder.filename().string();
  LLVMFuzzerInitialize(&argc, &argv);
  for (const auto& seed : Seeds(folder)) {
    const std::string bytes = SeedBytes(seed);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  if (!FuzzSupport::AnyReached()) {
    std::printf("%s: no seed in %s/ reports what the reader made of it: fuzz/%sFuzz.cpp calls "
                "FuzzSupport::Reached for every input, and the folder holds its seeds.\n",
                name.c_str(), folder.c_str(), name.c_str());
    return 1;
  }
  const std::vector<std::string> unreached = FuzzSupport::Unreached();
  for (const std::string& refusal : unreached) {
    if (refusal.empty()) {
      std::printf("%s: no seed in %s/ is accepted: add one there that the reader takes.\n", name.c_str(),
                  folder.c_str());
    } else {
      std::printf("%s: no seed in %s/ is refused for \"%s\" (\"*\" any text): add one there that the reader "
                  "refuses so.\n",
                  name.c_str(), folder.c_str(), refusal.c_str());
    }
  }
  return unreached.empty() ? 0 : 1;
}
