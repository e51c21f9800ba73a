// A generation host that shows nothing and asks nothing: for runs whose
// result is checked in the files they leave.
#pragma once

#include "data_file_run.h"

namespace rbtk::testing {

class QuietHost : public GenerationHost {
 public:
  void DataFileStarting(const std::string&) override {}
  void DataFileDone(const std::string&, bool, const RunTally&) override {}
  void SetProgressMaximum(std::size_t) override {}
  void SetProgressPosition(std::size_t) override {}
  void SetStatus(int, const std::string&) override {}
  void ProcessPendingMessages() override {}
  void RegisterDataFile(int) override {}
};

}  // namespace rbtk::testing
