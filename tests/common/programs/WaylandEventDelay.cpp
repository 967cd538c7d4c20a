// A library a test preloads into a program to make a race of Qt's Wayland
// client likely: each time one of Qt's Wayland event threads is woken from a
// wait, it lets the other threads run first for a while (TOLV_EVENT_DELAY_US
// microseconds, default 30000). A program whose main thread then destroys
// the application object quits that thread without giving up the read the
// main thread prepared for it, which left Qt's other event thread waiting
// for good: the program's exit hung.
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

using CondWait = int (*)(pthread_cond_t*, pthread_mutex_t*);

bool OnAWaylandEventThread() {
  char name[16] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  return std::strncmp(name, "WaylandEventThr", 15) == 0;
}

useconds_t Delay() {
  const char* given = std::getenv("TOLV_EVENT_DELAY_US");
  return given ? static_cast<useconds_t>(std::strtoul(given, nullptr, 10)) : 30000;
}

}  // namespace

extern "C" int pthread_cond_wait(pthread_cond_t* condition, pthread_mutex_t* mutex) {
  static const auto real = reinterpret_cast<CondWait>(dlvsym(RTLD_NEXT, "pthread_cond_wait", "GLIBC_2.3.2"));
  const int result = real(condition, mutex);
  if (OnAWaylandEventThread()) {
    // The mutex is given up meanwhile, as a spurious wake-up would.
    pthread_mutex_unlock(mutex);
    usleep(Delay());
    pthread_mutex_lock(mutex);
  }
  return result;
}
