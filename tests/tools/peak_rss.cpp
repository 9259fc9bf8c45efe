// peak_rss: runs a command and prints the most memory it held at once, so a
// test can compare the footprint of two runs.
//   peak_rss COMMAND [ARGS...]
// Prints "peak_rss_kb N" on standard output and exits with the command's status
// (128 + the signal when a signal ended it, 127 when it could not start).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: peak_rss COMMAND [ARGS...]\n");
    return 2;
  }
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    std::perror("peak_rss: fork");
    return 127;
  }
  if (child == 0) {
    execvp(argv[1], argv + 1);
    std::perror("peak_rss: exec");
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0) {
    if (errno == EINTR) continue;
    std::perror("peak_rss: wait");
    return 127;
  }
  // Linux reports ru_maxrss in kilobytes.
  std::printf("peak_rss_kb %ld\n", usage.ru_maxrss);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 127;
}
