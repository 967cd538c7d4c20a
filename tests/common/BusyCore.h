#pragma once
#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <thread>

// A busy loop on one core of the machine, while this lives: a program held
// to that core shares it, as on a loaded machine, where races show.
class BusyCore {
public:
  explicit BusyCore(int core) : fCore(core) {
    fThread = std::thread([this] {
      cpu_set_t set;
      CPU_ZERO(&set);
      CPU_SET(fCore, &set);
      pthread_setaffinity_np(pthread_self(), sizeof set, &set);
      while (!fStop.load(std::memory_order_relaxed)) {
      }
    });
  }
  ~BusyCore() {
    fStop = true;
    fThread.join();
  }
  BusyCore(const BusyCore&) = delete;
  BusyCore& operator=(const BusyCore&) = delete;

  int Core() const { return fCore; }

private:
  int fCore;
  std::atomic<bool> fStop{false};
  std::thread fThread;
};
