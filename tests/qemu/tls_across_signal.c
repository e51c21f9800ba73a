/* An i386 Linux program that tells whether an emulator keeps each thread's
   TLS across a signal handler, as Linux does: the main thread starts a
   second thread, handles a signal, and then must still find its own thread
   pointer in %gs, not the second thread's. 32-bit Wine's threads take
   signals all the time; an emulator that fails this makes them share
   errno, malloc's per-thread cache and their locks' owners.
   Exits 0 when the TLS stayed, 1 when it did not. */
#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <stdio.h>

static sem_t started, finish;

/* What %gs selects: glibc's thread pointer, which the TCB holds at 0. */
static void *ThreadPointer(void) {
  void *pointer;
  __asm__ volatile("movl %%gs:0, %0" : "=r"(pointer));
  return pointer;
}

static void OnSignal(int signal_number) { (void)signal_number; }

static void *Second(void *second_pointer) {
  *(void **)second_pointer = ThreadPointer();
  sem_post(&started);
  sem_wait(&finish);
  return NULL;
}

int main(void) {
  void *second_pointer = NULL;
  pthread_t second;
  sem_init(&started, 0, 0);
  sem_init(&finish, 0, 0);
  signal(SIGUSR1, OnSignal);

  void *before = ThreadPointer();
  if (pthread_create(&second, NULL, Second, &second_pointer) != 0) {
    fprintf(stderr, "tls_across_signal: no second thread\n");
    return 2;
  }
  sem_wait(&started);
  raise(SIGUSR1);
  void *after = ThreadPointer();
  sem_post(&finish);
  pthread_join(second, NULL);

  if (after != before) {
    fprintf(stderr,
            "tls_across_signal: after a signal the main thread's thread pointer is %p, not its own %p "
            "(the second thread's is %p)\n",
            after, before, second_pointer);
    return 1;
  }
  printf("tls_across_signal: each thread keeps its TLS across a signal\n");
  return 0;
}
