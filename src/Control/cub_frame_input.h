// One frame's input: the key buffer, the command mask and the analog channels,
// built from the devices by the settings in force and handed to the root.
#pragma once

#include <cstdint>

class CubSystemManager_CL;

// The 310-byte input snapshot of one frame. The key table stores indices into it.
struct CubKeyBuffer {
  static constexpr int kSize = 310;
  static constexpr int kMouseLeft = 260;
  static constexpr int kMouseRight = 261;
  static constexpr int kMouseMiddle = 262;
  static constexpr int kPadFirst = 270;  // + bit of the pad state
  static constexpr int kStickFirst = 302;

  std::uint8_t bytes[kSize] = {};

  bool Down(std::int32_t index) const { return index > 0 && index < kSize && bytes[index] != 0; }
};

// The state of the input that lives across frames, and the building of a frame.
class CubFrameInput {
 public:
  // Samples taken by the main loop: the mouse's offset from the screen centre
  // (the pointer is put back there at once) and both sticks of pad 1.
  // `replace` starts new mouse sums instead of adding to them.
  void SampleMouse(bool replace);
  void SampleSticks();

  // Everything of a frame up to the replay hook: clears the mask and the
  // sources, takes the frame's first samples, processes the analog sums, fills
  // the key buffer and builds the mask and the channels.
  void Build(CubSystemManager_CL& root);

  // The key buffer of a paused pass: keyboard, pad and mouse buttons only.
  void ReadPaused();

  // Hands the mask and the channels to the root (pressed, released, held,
  // analog), then zeroes the channels and keeps the mask for the next frame.
  void Dispatch(CubSystemManager_CL& root);

  CubKeyBuffer keys;
  std::uint32_t mask = 0;
  std::uint32_t previous_mask = 0;
  std::int32_t move_x = 0, move_y = 0;
  std::int32_t turn_x = 0, turn_y = 0;
  std::int32_t turret_x = 0, turret_y = 0;
  std::uint8_t move_source = 0, turn_source = 0, turret_source = 0;
  std::uint8_t move_style = 0, turret_style = 0;  // as the replay hook leaves them
  std::int32_t pointer_x = 0, pointer_y = 0;      // the menu pointer channel

  // Sums over the samples of a frame, and their processed values.
  std::int32_t mouse_sum_x = 0, mouse_sum_y = 0;
  std::int32_t mouse_x = 0, mouse_y = 0;
  std::int32_t left_x = 0, left_y = 0, right_1 = 0, right_2 = 0;

 private:
  void ProcessAnalog(CubSystemManager_CL& root);
  void FillKeyBuffer(CubSystemManager_CL& root);
  void BuildMask(CubSystemManager_CL& root);
  bool Row(const CubSystemManager_CL& root, int row) const;
  double speed_ = 0.1;  // J
};
