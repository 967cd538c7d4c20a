#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

// A real small file system for tests of a full disk: a tmpfs of the given
// size mounted on a fresh folder in the test's temporary folder, unmounted
// when the object goes, or by the reaper where the tests' process ended
// first (SystemState). Mounting needs root; where it cannot be done,
// Mounted() is false and WhyNot() says why, for the test's skip message.
class SmallDisk {
 public:
  explicit SmallDisk(std::uint64_t bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return fMounted; }
  const std::string& WhyNot() const { return fWhyNot; }
  const std::filesystem::path& Path() const { return fPath; }

  // Bytes a new file may still take.
  std::uint64_t FreeBytes() const;
  // Takes room with a hidden filler file ("/.filler") until at most `leave`
  // bytes are free; false when it could not.
  bool FillLeaving(std::uint64_t leave);

 private:
  std::filesystem::path fPath;
  bool fMounted = false;
  std::string fWhyNot;
};
