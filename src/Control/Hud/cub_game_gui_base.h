// A player machine's own head-up display: what the mission HUD calls on it
// each frame, and the drawing elements the machine HUDs share.
#pragma once

#include <cstdint>

#include "Object/cub_types.h"

class CubPlayer_CL;
class CubSystemManager_CL;

class CubGameGuiBase_CL {
 public:
  static constexpr std::int32_t kNoTrack = 800000;

  CubGameGuiBase_CL() = default;
  virtual ~CubGameGuiBase_CL() = default;
  CubGameGuiBase_CL(const CubGameGuiBase_CL&) = delete;
  CubGameGuiBase_CL& operator=(const CubGameGuiBase_CL&) = delete;

  virtual void Init(CubSystemManager_CL* system);  // 1
  virtual void Tick() { ++FrameCount; }            // 2
  virtual void DrawOnMap() {}                      // 3
  virtual void DrawHud() {}                        // 4
  virtual void DrawStatus(unsigned int /*colour*/) {}  // 5
  // The machine kind the HUD was made for (slot 77's answer: 0 the Type-12).
  virtual std::int32_t GetMachineKind() const { return 0; }

  // The reticle the last DrawHud drew: "none", "mg", "rp", "atm", "radar".
  const char* Reticle = "none";

  CubSystemManager_CL* System = nullptr;
  std::uint32_t FrameCount = 0;
  std::int32_t MissileTrackDistance = 0;
  // The object id of the machine that installed it.
  std::int32_t OwnerId = 0;

  // ---- elements the machine HUDs share, with the machine's values as arguments ----
  CubAngles ViewAngles(CubPlayer_CL& player) const;
  void DrawHeading(const CubAngles& view) const;         // readout and compass tape
  void DrawAltitude(const CubPose& pose) const;          // scale and ladder
  void DrawHorizonLines() const;
  // Without the black circles the free ring keeps the blending it finds.
  void DrawSightRing(bool black_circles = true) const;
  void DrawTorsoTick(std::int32_t torso_yaw) const;
  // keep_blend: drawn with the blending the ring before left.
  void DrawMgCross(bool keep_blend = false) const;
  // lower_only: the two lower lines alone, no box.
  void DrawRpFrame(bool lower_only = false) const;
  void DrawAtmSeeker(std::int32_t lock_id, std::uint32_t lock_progress,
                     bool keep_blend = false) const;
  // Element 8: the radar track's blinking box, the designation arrow and the mode text.
  // The CCV draws it without the mode text; the ZO-1 with a fixed one.
  void DrawRadarTrack(CubPlayer_CL& player, bool mode_text = true,
                      const char* fixed_text = nullptr) const;
  // Element 9: the long-range missile's guide picture.
  void DrawMissileGuide() const;
  // Element 10: the range ring with the target's and the missile's dots; span
  // is the machine's radar span in world units.
  // With `capped`, targets beyond the span stay at its end of the ring.
  // The ring's two circles, then its dots (with the resets that follow them).
  void DrawRadarRing(CubPlayer_CL& player, std::int32_t span, bool capped = false);
  void DrawRadarCircles() const;
  void DrawRadarDots(CubPlayer_CL& player, std::int32_t span, bool capped);
  // Element 20: the predicted gun-shell arc and where it meets the ground.
  void DrawCannonArc(CubPlayer_CL& player) const;
  void DrawZoom(std::int32_t weapon) const;
  void DrawSteerPoint(CubPlayer_CL& player) const;
  // The mission clock and the ETA line; nothing without a steer point.
  void DrawClock(CubPlayer_CL& player, std::int32_t x, std::int32_t time_y, std::int32_t eta_y,
                 unsigned int colour, bool outlined = true) const;
  void DrawGearAndSpeed(CubPlayer_CL& player) const;
  // The same with the machine's own speed in km/h.
  void DrawGearAndSpeed(CubPlayer_CL& player, std::int32_t kmh) const;
  // km/h of a motion per frame.
  static std::int32_t SpeedKmh(std::int64_t per_frame);
  void DrawPitchLadder(const CubAngles& view) const;
  void DrawWeaponTag(std::int32_t x0) const;
  // The machine-gun charge bar; span is the maximum charge minus 40.
  void DrawMgBar(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                 std::uint32_t charge, std::int32_t span, bool list_row) const;
  void DrawFlares(std::int32_t flares) const;
  void DrawJumpGauge(std::uint32_t charges, std::uint32_t recharge) const;
  // The status panel's frame, damage line and clock rows; returns the y of the first count row.
  std::int32_t DrawStatusFrame(CubPlayer_CL& player, unsigned int colour, std::int32_t bottom,
                               std::int32_t green, std::int32_t yellow,
                               std::int32_t orange) const;

  // ---- runs of elements the walking machines' HUDs draw alike ----
  // Heading, altitude and the horizon lines.
  void DrawHeadingAltitudeHorizon(const CubAngles& view, const CubPose& pose) const;
  // How a machine draws its sight ring, torso tick and weapon reticle.
  struct SightLook {
    bool blackCircles = true;
    bool mgKeepBlend = false;
    bool rpLowerOnly = false;
    bool atmKeepBlend = false;
    const char* radarFixedText = nullptr;
    std::int32_t radarSpan = 170000;
  };
  // The sight ring, the torso tick and the reticle of the weapon in hand.
  void DrawSightAndReticle(CubPlayer_CL& player, const SightLook& look);
  // Zoom, steer point, clock, gear and speed, pitch ladder.
  void DrawNavigation(CubPlayer_CL& player, const CubAngles& view) const;
  // How a machine lists its weapons `first` to 5, in the Type-12's row order.
  struct WeaponPanelLook {
    std::int32_t first = 1;
    const std::int32_t* tagX = nullptr;  // by weapon 0..5
    std::int32_t unlistedTagX = -1;      // the tag's x for any other weapon; -1 none
    const char* const* names = nullptr;  // by weapon 0..5
    const char* lastRow = "RADAR";
    std::int32_t mgSpan = 40;
    std::int32_t boxBottom = 452;
  };
  // The chosen weapon's tag under the sight and the weapon list bottom right.
  void DrawWeaponPanel(CubPlayer_CL& player, const WeaponPanelLook& look) const;
};
