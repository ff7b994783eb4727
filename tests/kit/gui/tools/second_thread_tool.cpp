// A stand-in for a desktop tool that does its work on a second thread while
// its first waits for that one: the second keeps running until the file
// named by the argument exists.
#include <sys/stat.h>

#include <thread>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const char* go = argv[1];
  std::thread worker([go] {
    struct stat found;
    while (::stat(go, &found) != 0) {
    }
  });
  worker.join();
  return 0;
}
