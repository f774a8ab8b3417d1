// A file that a test channel writes to, read back once the channel is gone.
#ifndef PLMTESK_TESTS_CHANNEL_OUTPUT_H_
#define PLMTESK_TESTS_CHANNEL_OUTPUT_H_

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// Files are named after the test process, so that suites can run in parallel.
class ChannelOutput {
 public:
  explicit ChannelOutput(std::string const& tag)
      : _path(testing::TempDir() + "plmtesk_" + std::to_string(getpid()) + "_" + tag + ".trace") {
    std::remove(_path.c_str());
  }
  ~ChannelOutput() { std::remove(_path.c_str()); }

  char const* Path() const { return _path.c_str(); }

  // Everything written so far; call it after the channels have been destroyed.
  std::string Read() const {
    std::ifstream in(_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::string _path;
};

#endif  // PLMTESK_TESTS_CHANNEL_OUTPUT_H_
