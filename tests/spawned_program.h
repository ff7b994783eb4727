#pragma once
// Runs a program of the build as a user's shell would and waits for it, with
// chosen output streams (1 standard output, 2 error output) written to one
// file, so a test can read what the program said.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace quelmar::spawned_program {

// The program's exit status; -1 when it could not be started or did not end
// by exiting.
inline int Run(std::vector<std::string> words, const std::filesystem::path& output,
               std::initializer_list<int> streams) {
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  bool first = true;
  for (int stream : streams) {
    if (first)
      posix_spawn_file_actions_addopen(&actions, stream, output.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
    else
      posix_spawn_file_actions_adddup2(&actions, *streams.begin(), stream);
    first = false;
  }
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int raw = 0;
    if (waitpid(pid, &raw, 0) == pid && WIFEXITED(raw)) status = WEXITSTATUS(raw);
  }
  posix_spawn_file_actions_destroy(&actions);
  return status;
}

}  // namespace quelmar::spawned_program
