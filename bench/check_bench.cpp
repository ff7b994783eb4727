// Opening the bundled example and running it, whole, from a cold process:
// each iteration starts quelmar-check on the example (a new process, so the
// store's pages, the reading and the run are all paid again) and waits for
// it. The program is started from an argument list, never through a shell.
// Besides the wall time it reports the processor time of the child, which a
// busy machine does not inflate. QUELMAR_CHECK_PROGRAM in the environment
// names another build of the program to time (to compare two builds).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

extern char** environ;

namespace {

// Runs the check on the example with its output thrown away; the exit
// status of the check, or -1 when it could not be started. cpuSeconds gets
// the child's user and system time.
int RunCheckOnExample(double& cpuSeconds) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const char* chosen = std::getenv("QUELMAR_CHECK_PROGRAM");
  std::string program = chosen != nullptr && *chosen != '\0' ? chosen : QUELMAR_CHECK_PROGRAM;
  std::string example = QUELMAR_EXAMPLE_PROJECT;
  char* argv[] = {program.data(), example.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return -1;
  cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_OpenAndRunExampleColdProcess(benchmark::State& state) {
  double cpu = 0.0;
  for (auto _ : state) {
    double one = 0.0;
    const int status = RunCheckOnExample(one);
    if (status != 0) {
      state.SkipWithError("quelmar-check did not finish the example with every case converged");
      break;
    }
    cpu += one;
  }
  state.counters["child_cpu_ms"] =
      benchmark::Counter(1000.0 * cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenAndRunExampleColdProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
