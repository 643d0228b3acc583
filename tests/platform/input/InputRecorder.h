#pragma once
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/PointerListener.h"
#include "platform/time/Time.h"

namespace sa::testing {

/// Records every finger event it is told as "frame phase finger x,y".
class InputRecorder final : public PointerListener {
 public:
  void OnFingerDown(const PointerEvent& e) override { Record("down", e); }
  void OnFingerSet(const PointerEvent& e) override { Record("held", e); }
  void OnFingerUp(const PointerEvent& e) override { Record("up", e); }

  int frame = 0;
  std::vector<std::string> lines;

 private:
  void Record(const char* phase, const PointerEvent& e) {
    lines.push_back(std::to_string(frame) + " " + phase + " " + std::to_string(e.fingerId) + " " +
                    std::to_string(static_cast<int>(e.position.x)) + "," +
                    std::to_string(static_cast<int>(e.position.y)));
  }
};

/// An input system with a recorder, stepped one input phase per frame.
struct InputHarness {
  InputHarness() { input.AddListener(recorder); }
  void Frame() {
    ++recorder.frame;
    time.BeginFrame(1.0 / 60.0);
    input.OnInput(time);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  Time time;
  Input input;
  InputRecorder recorder;
};

}  // namespace sa::testing
