#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace waves::testing {

// The read-out cases shared by the window tests of every platform and the
// browser tests: a scroll bar moved to a value, the label that answers, its
// text, and the text box's text afterwards ("-" where it is not checked).
struct ReadoutStep {
  std::string bar;
  int value = 0;
  std::string label, labelText, ratios;
};

inline std::vector<ReadoutStep> ReadoutSteps() {
  std::ifstream in(WAVES_TEST_DATA_DIR "/readout_steps.tsv");
  std::vector<ReadoutStep> steps;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    ReadoutStep s;
    std::string value;
    std::getline(fields, s.bar, '\t');
    std::getline(fields, value, '\t');
    std::getline(fields, s.label, '\t');
    std::getline(fields, s.labelText, '\t');
    std::getline(fields, s.ratios, '\t');
    s.value = std::stoi(value);
    steps.push_back(s);
  }
  EXPECT_GE(steps.size(), 10U) << "the shared read-out cases were not found";
  return steps;
}

}  // namespace waves::testing
