// POSIX: the writer thread, woken through a semaphore, which stays sound in
// a child made by fork() as no mutex would.
#include <pthread.h>
#include <semaphore.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <initializer_list>

#include "WriterThread.h"

namespace kor_detail {

namespace {

struct Writer {
  sem_t wake;
  std::atomic<bool> due{false};  // a pass is due and the semaphore posted for it
  std::atomic<void (*)()> pass{nullptr};
  bool running = false;
};

// Never destroyed: the thread waits on it until the process ends.
Writer& TheWriter() {
  static Writer* const writer = new Writer();
  return *writer;
}

void* RunPasses(void*) {
  Writer& writer = TheWriter();
  for (;;) {
    while (sem_wait(&writer.wake) != 0 && errno == EINTR) {
    }
    // Cleared before the pass: a wake during it runs one more.
    writer.due.store(false, std::memory_order_seq_cst);
    writer.pass.load()();
  }
  return nullptr;
}

void Start() {
  Writer& writer = TheWriter();
  if (sem_init(&writer.wake, 0, 0) != 0) return;
  sigset_t blocked;
  sigfillset(&blocked);
  for (int crash : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigdelset(&blocked, crash);
  sigset_t previous;
  // The new thread inherits the mask of the one that creates it.
  pthread_sigmask(SIG_SETMASK, &blocked, &previous);
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  writer.running = pthread_create(&thread, &attributes, RunPasses, nullptr) == 0;
  pthread_attr_destroy(&attributes);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
#if defined(__GLIBC__)
  if (writer.running) pthread_setname_np(thread, "KorWriter");
#endif
}

}  // namespace

bool WakeWriterThread(void (*pass)()) {
  static pthread_once_t once = PTHREAD_ONCE_INIT;
  Writer& writer = TheWriter();
  writer.pass.store(pass);
  pthread_once(&once, Start);
  if (!writer.running) return false;
  if (!writer.due.exchange(true, std::memory_order_seq_cst)) sem_post(&writer.wake);
  return true;
}

}  // namespace kor_detail
