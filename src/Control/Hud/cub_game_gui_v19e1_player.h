// The V19E1's own head-up display: two weapon tags side by side for the pair
// in its hands, a seven-row list with L and R marks, its yellow seeker, and
// the wingman command sheet while the order key is held.
#pragma once

#include <cstdint>

#include "Control/Hud/cub_game_gui_base.h"

class CubPlayerV19e1_CL;

class CubGameGuiV19E1Player_CL : public CubGameGuiBase_CL {
 public:
  static constexpr std::int32_t kMachine = 90003;
  static constexpr int kCommandImages = 8;

  CubGameGuiV19E1Player_CL();
  // The sheet pictures are ours for the HUD's life.
  ~CubGameGuiV19E1Player_CL() override;

  void Init(CubSystemManager_CL* system) override;
  void DrawHud() override;
  void DrawStatus(unsigned int colour) override;
  std::int32_t GetMachineKind() const override { return kMachine; }

  // Tiles of the command sheet picture, 4 columns by 2 rows; -1 none.
  int CommandImages[kCommandImages];

 private:
  void ReleaseImages();
  void DrawSeeker(const CubPlayerV19e1_CL& player) const;
  void DrawTags(std::int32_t x0, std::int32_t x1) const;
  void DrawList(const CubPlayerV19e1_CL& player, std::int32_t x0, std::int32_t x1) const;
  // A charge bar over (x1, y1)-(x2, y2): the part above `threshold` of `span`
  // fills the width in blue; at or below it the field blinks red.
  void DrawChargeBar(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                     std::uint32_t charge, std::uint32_t threshold, std::uint32_t span,
                     bool tag) const;
  void DrawCommandSheet(const CubPlayerV19e1_CL& player) const;
};
