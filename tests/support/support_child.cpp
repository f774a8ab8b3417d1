// The child that the support library's own tests start. It does what its
// first argument says and reports on standard output:
//
//   support_child args ARGUMENT...  each argument on a line of its own
//   support_child env NAME...       "NAME=value", or "NAME unset", for each
//   support_child exit CODE         exits with CODE
//   support_child streams COUNT     COUNT lines on standard output and on
//                                   standard error, in turns
//   support_child write             exits with 3 when standard output fails
//   support_child read              exits with 4 when standard input fails
//   support_child wait              says "waiting" and waits to be killed
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  std::string const action = argc > 1 ? argv[1] : "";
  if (action == "args") {
    for (int i = 2; i < argc; ++i) std::printf("%s\n", argv[i]);
  } else if (action == "env") {
    for (int i = 2; i < argc; ++i) {
      char const* value = std::getenv(argv[i]);
      if (value != nullptr) {
        std::printf("%s=%s\n", argv[i], value);
      } else {
        std::printf("%s unset\n", argv[i]);
      }
    }
  } else if (action == "exit" && argc > 2) {
    return std::atoi(argv[2]);
  } else if (action == "streams" && argc > 2) {
    for (int i = 0; i < std::atoi(argv[2]); ++i) {
      std::printf("out %d\n", i);
      std::fprintf(stderr, "err %d\n", i);
    }
  } else if (action == "write") {
    if (std::fputs("written\n", stdout) == EOF || std::fflush(stdout) == EOF) return 3;
  } else if (action == "read") {
    std::getchar();
    if (std::ferror(stdin)) return 4;
  } else if (action == "wait") {
    std::printf("waiting\n");
    std::fflush(stdout);
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  } else {
    std::fprintf(stderr, "unknown action \"%s\"\n", action.c_str());
    return 2;
  }
  return 0;
}
