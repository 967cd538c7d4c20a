#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fakes/FakeUIServices.h"

// What every fuzz program shares. FuzzSupport.cpp defines LLVMFuzzerInitialize:
// once per process it starts a headless QApplication, points HOME,
// XDG_CONFIG_HOME and XDG_RUNTIME_DIR at a private temporary folder (removed
// at exit), initialises the module globals and puts quiet fake UI services
// in force, so no input ever waits for a person or touches the user's files.
namespace FuzzSupport {

// Fake UI services whose modal windows are recorded but never shown: showing
// a window costs milliseconds, a hundred times the work of an input.
class QuietUIServices : public FakeUIServices {
public:
  void RunModal(QWidget& window) override;
};

// Puts fresh quiet services in force for its lifetime (one input), so that
// nothing shown piles up, and restores the services before.
class ScopedQuietUI {
public:
  ScopedQuietUI();
  ~ScopedQuietUI();
  ScopedQuietUI(const ScopedQuietUI&) = delete;
  ScopedQuietUI& operator=(const ScopedQuietUI&) = delete;

  QuietUIServices* operator->() { return fQuiet; }

private:
  QuietUIServices* fQuiet;
  std::unique_ptr<UIServices> fPrevious;
};

// The private temporary folder, ending with "/".
const std::string& PrivateFolder();

// Replaces the file at path with exactly these bytes (a plain write: the
// readers, not the atomic writer, are under test).
void WriteBytes(const std::string& path, std::string_view bytes);

// Stops the process with a message when a property fails, so that libFuzzer
// keeps the input that broke it.
void Require(bool condition, const char* what);

// The same for two texts that must be equal; both are printed, escaped, when not.
void RequireSame(std::string_view first, std::string_view second, const char* what);

// What the reader made of one input: refused, with the reason it gave, or
// accepted (reason ""). refusals are those the reader declares where it is
// declared, each a pattern of its reasons ("*" standing for any text), or,
// for a reader that gives no reason (none, false, an outcome value), the
// program's name of each; a refusal whose reason matches none stops the
// program, naming it, so that fuzzing finds a refusal that is not declared.
// Every program reports each input so: the seed check (fuzz/SeedCheck.cpp,
// a test) runs it over its seeds and names each declared refusal, and
// acceptance, that no seed reaches.
void Reached(std::span<const std::string_view> refusals, std::string_view reason);
void Reached(std::initializer_list<std::string_view> refusals, std::string_view reason);
// The same for a reader that has one refusal and gives no reason (none,
// false): refused or not, the refusal named by the program.
void ReachedOne(std::string_view refusal, bool refused);

// Whether any input was reported; the declared refusals, and acceptance
// (""), that no input reported reached.
bool AnyReached();
std::vector<std::string> Unreached();

// Splits off the input's first byte (0 when there is none) as a choice of mode.
std::uint8_t TakeByte(const std::uint8_t*& data, std::size_t& size);

}  // namespace FuzzSupport
