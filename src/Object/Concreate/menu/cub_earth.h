// The globe of the mission select: the world map on a sphere, with the
// selected mission's map laid over it, and two full-screen popups that play
// once the globe has turned to the mission's area.
#pragma once

#include <cstdint>

#include "Object/cub_obj_3d.h"

class CubEarth_CL : public CubObj3d_CL {
 public:
  static constexpr std::int32_t kTypeId = 30998;
  static constexpr int kPoints = 362;
  static constexpr int kQuads = 384;
  static constexpr int kColumns = 24;
  static constexpr int kRows = 16;
  static constexpr int kPopupFrames = 16;
  static constexpr int kBackgroundImage = 384;

  CubEarth_CL();
  ~CubEarth_CL() override;
  CubEarth_CL(const CubEarth_CL&) = delete;
  CubEarth_CL& operator=(const CubEarth_CL&) = delete;

  void BuildModel(std::uint8_t far_flag) override;
  std::int32_t GetTypeId() override { return kTypeId; }
  void Update() override;
  void Draw() override;
  void DrawQuad(CubModelQuad* quad) override;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;

  // Loads the mission's map and popups; a negative mission only clears them.
  // Every call stops the popups.
  void SetMission(std::int32_t mission);
  // The popup frame shown at popup counter c (-1 for none), and the height
  // of the wipe's clip (480 once the wipe is over). first is 3 for popup 1
  // and 6 for popup 2.
  static std::int32_t PopupFrame(std::uint32_t c, std::int32_t first, std::int32_t frames);
  static std::int32_t WipeHeight(std::uint32_t c, std::int32_t first);

  CubModelPoint Points[kPoints];
  CubModelQuad Quads[kQuads];
  int MapTiles[kQuads];
  int Popup1[kPopupFrames];
  int Popup2[kPopupFrames];
  std::int32_t Popup1Frames = 0;
  std::int32_t Popup2Frames = 0;
  std::uint32_t PopupCounter = 0;

 private:
  void ReleaseMaps();
  std::int32_t LoadPopup(const char* file, int* frames);
  void DrawPopup(const int* frames, std::int32_t count, std::int32_t first);
};
