#include "size_cycle.h"

#include "command_line.h"

namespace fenstra {
namespace {

constexpr const char* kSteps[3] = {"s2", "s5", "s3"};

int StepOf(const std::string& arg) {
  for (int i = 0; i < 3; ++i)
    if (IsKeyword(arg, kSteps[i])) return i;
  return -1;
}

// The arguments `steps` steps along the cycle: each cycling size keyword moved on alike.
std::array<std::string, 5> Stepped(const std::array<std::string, 5>& args, int steps) {
  std::array<std::string, 5> out = args;
  for (int k = 2; k <= 3; ++k) {
    const int at = StepOf(args[k]);
    if (at >= 0) out[k] = kSteps[(at + steps) % 3];
  }
  return out;
}

}  // namespace

bool HasCyclingSize(const std::array<std::string, 5>& args) { return StepOf(args[2]) >= 0 || StepOf(args[3]) >= 0; }

std::array<std::string, 5> CycleArguments(const PlacementInput& in) {
  if (!HasCyclingSize(in.args)) return in.args;
  const Box frame = FrameOf(in.window, in.frameInsets);
  PlacementInput probe = in;
  for (int step = 0; step < 3; ++step) {
    probe.args = Stepped(in.args, step);
    const auto place = ComputeFramePlacement(probe);
    if (place && *place == frame) return Stepped(in.args, step + 1);
  }
  return in.args;
}

}  // namespace fenstra
