// Runs a program and writes its peak resident memory and CPU time to a file:
//
//   ft_bench_peak_run RESULT_FILE PROGRAM [ARG…]
//
// A child's peak memory as the kernel counts it includes the memory of the
// process it was started from, so the benches start their children through
// this small program instead of from their own, larger, process. The exit
// code is the program's.
#include <cerrno>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc < 3)
        return 125;
    const pid_t pid = fork();
    if (pid < 0)
        return 126;
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR)
            return 126;
    if (FILE *f = std::fopen(argv[1], "w")) {
        std::fprintf(f, "%ld %ld.%06ld %ld.%06ld\n", usage.ru_maxrss, long(usage.ru_utime.tv_sec),
                     long(usage.ru_utime.tv_usec), long(usage.ru_stime.tv_sec),
                     long(usage.ru_stime.tv_usec));
        std::fclose(f);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
