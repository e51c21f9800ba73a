// rbtk-bytes-read: how many bytes a program reads and writes, its own and none
// of the measuring's:
//
//   rbtk-bytes-read RESULT COMMAND [ARGUMENT...]
//
// runs COMMAND and, once it has ended, appends to the file RESULT one line
// "READ WRITTEN": the bytes that its read calls returned and those that its
// write calls took (rchar and wchar of /proc/PID/io: from or to the page
// cache or the disk alike, the dynamic loader's reads and the writes to
// standard output too, and those of any threads), then exits with COMMAND's
// status. The figures are taken while COMMAND's process is still there to
// ask, ended and not yet reaped.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// rchar and wchar of /proc/PID/io; -1 where they cannot be read.
struct Bytes {
  long long read = -1;
  long long written = -1;
};

Bytes BytesOf(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  Bytes bytes;
  std::string name;
  long long value = 0;
  while (io >> name >> value) {
    if (name == "rchar:") bytes.read = value;
    if (name == "wchar:") bytes.written = value;
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: rbtk-bytes-read RESULT COMMAND [ARGUMENT...]\n");
    return 2;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    return 1;
  }
  if (pid == 0) {
    execvp(argv[2], argv + 2);
    std::perror(argv[2]);
    _exit(127);
  }
  siginfo_t ended{};
  if (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT) != 0) {
    std::perror("waitid");
    return 1;
  }
  const Bytes bytes = BytesOf(pid);
  int status = 0;
  waitpid(pid, &status, 0);
  if (bytes.read < 0 || bytes.written < 0) {
    std::fprintf(stderr, "rbtk-bytes-read: /proc/%d/io cannot be read\n", static_cast<int>(pid));
    return 1;
  }
  std::FILE* result = std::fopen(argv[1], "a");
  if (!result || std::fprintf(result, "%lld %lld\n", bytes.read, bytes.written) < 0 || std::fclose(result) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}
