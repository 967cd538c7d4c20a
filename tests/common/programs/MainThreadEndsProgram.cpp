// A program whose main thread ends while another thread of it works on, as
// a program that calls pthread_exit in main does: /proc then shows the
// process as a zombie, and its own environment as empty, while it runs.
// Given a path, it writes its pid there (whole, through a rename) once its
// worker runs, just before its main thread ends.
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

void* WorkOn(void*) {
  for (;;) ::pause();
}

}  // namespace

int main(int argc, char** argv) {
  pthread_t worker;
  if (::pthread_create(&worker, nullptr, WorkOn, nullptr) != 0) return 1;
  if (argc > 1) {
    const std::string written = std::string(argv[1]) + ".new";
    if (FILE* file = std::fopen(written.c_str(), "w")) {
      std::fprintf(file, "%d\n", static_cast<int>(::getpid()));
      std::fclose(file);
      std::rename(written.c_str(), argv[1]);
    }
  }
  ::pthread_exit(nullptr);
}
