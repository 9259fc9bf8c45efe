// The DLS map lesson. First the player switches the view to the lesson's own
// wingman; then, with the map's help page shown, zooms, turns and pans the
// map and closes it. Each step ticks its box on the help page.
#pragma once

#include <cstdint>

#include "Object/Concreate/missions/cub_sim_target_board.h"

class CubSimTarget10_CL : public CubSimTargetBoard_CL {
 public:
  static constexpr std::int32_t kTypeId = 41009;
  static constexpr std::int32_t kHelpPicture = 22;

  // Bits of Checks.
  static constexpr std::uint8_t kZoomed = 1;
  static constexpr std::uint8_t kTurned = 2;
  static constexpr std::uint8_t kPanned = 4;
  static constexpr std::uint8_t kClosed = 8;
  static constexpr std::uint8_t kAllDone = 31;
  static constexpr std::uint8_t kFinished = 255;

  std::int32_t GetTypeId() override { return kTypeId; }
  void InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                     const int* image_table) override;
  void Update() override;

  std::uint8_t Stage = 0;
  std::uint8_t Checks = 0;
  // Kept by id: a wingman that leaves the world leaves nothing dangling.
  std::int32_t WingmanId = 0;
  std::int32_t SnapshotPanX = 0;
  std::int32_t SnapshotPanY = 0;
  std::int32_t SnapshotRotation = 0;
  double SnapshotZoom = 0.0;

 private:
  CubObjBase_CL* Wingman() const;
  void TakeSnapshot();
  void WatchRemoteView();
  void WatchMap();
  // Ticks one box of the help page.
  void Tick(std::uint8_t bit, std::int32_t off_picture);
  // Unlinks and frees the wingman's first route node when it is a priority one.
  void DropPriorityNode(CubObjBase_CL* wingman);
};
