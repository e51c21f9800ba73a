/*
 * Reads the process's running total of bytes read, so a caller can subtract two results to measure
 * work.
 */
#include "bytes_read.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace rbtk::testing {

long long BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  for (long long value; io >> key >> value;) {
    if (key == "rchar:") return value;
  }
  ADD_FAILURE() << "no rchar in /proc/self/io";
  return 0;
}

}  // namespace rbtk::testing
