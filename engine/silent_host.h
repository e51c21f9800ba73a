// A run's host that shows nothing and asks nothing: for runs whose result is
// read from the files they leave or from the writers, and for reading data
// files again after their problems were reported.
#pragma once

#include <string>

#include "data_file_run.h"

namespace rbtk {

class SilentHost final : public GenerationHost {
 public:
  // `passOverFailedLines`: every failed line is passed over (see
  // RunHost::ContinueAfterFailedLine), else the run ends at the first.
  explicit SilentHost(bool passOverFailedLines = false) : passOverFailedLines_(passOverFailedLines) {}

  void DataFileStarting(const std::string&) override {}
  void DataFileDone(const std::string&, bool, const RunTally&) override {}
  void SetProgressMaximum(std::size_t) override {}
  void SetProgressPosition(std::size_t) override {}
  void SetStatus(int, const std::string&) override {}
  void ProcessPendingMessages() override {}
  void RegisterDataFile(int) override {}
  bool ContinueAfterFailedLine(const EngineError&) override { return passOverFailedLines_; }

 private:
  bool passOverFailedLines_;
};

}  // namespace rbtk
