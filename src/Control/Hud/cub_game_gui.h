// The mission HUD: scenario pictures, captions, flashes, fades, unit markers,
// the DLS panel and the per-machine HUD. It is also the blackboard that the
// scenario, the machines and the judges write the mission's presentation on.
#pragma once

#include <cstdint>
#include <string>

#include "Control/cub_array.h"
#include "Object/cub_types.h"

class CubGameGuiBase_CL;
class CubPlayer_CL;
class CubObjBase_CL;
class CubSubMenu_CL;
class CubSystemManager_CL;

// Display width of a code page 932 text in half-width columns: a printable
// ASCII byte counts 1, a double-byte character 2. The count stops at the first
// byte that is neither (a double quote, a control byte, half-width katakana,
// a broken pair); null counts 0.
std::uint32_t CountTextColumns(const char* text);

class CubGameGui_CL {
 public:
  static constexpr int kPictureSlots = 36;
  static constexpr int kCaptionLines = 3;
  static constexpr int kScreenWidth = 640;
  static constexpr int kScreenHeight = 480;
  static constexpr int kLabelColumns = 10;
  static constexpr int kLabelRows = 40;
  static constexpr std::int32_t kNoImpact = 0x7FFFFFF;

  struct PictureSlot {
    std::int32_t x = 0;
    std::uint8_t mirror = 0;
    std::uint8_t visible = 0;
  };

  CubGameGui_CL();
  virtual ~CubGameGui_CL();
  CubGameGui_CL(const CubGameGui_CL&) = delete;
  CubGameGui_CL& operator=(const CubGameGui_CL&) = delete;

  void Load(CubSystemManager_CL* root);
  void Update();
  // Builds the DLS panel on the back buffer, so it runs before the frame is drawn.
  void DrawDlsMap();
  void Draw();
  void SetNextMessageMark(std::uint8_t on) { NextMessageMark = on; }
  void FlashPicture(std::int32_t slot, std::int32_t frames) {
    FlashPictureIndex = slot;
    FlashFrames = frames;
  }
  void ClearCaption();
  // False for slots outside 0..35.
  bool IsPictureVisible(std::int32_t slot) const;

  // ---- what the scene scripts call ----
  void Show() { Visible = 1; }
  void Hide() { Visible = 0; }
  // Up to three lines, broken at the two characters '\' 'n' or when a line is
  // full; shown for frames + 1 frames, or by the text's length when frames <= 0.
  void SetCaption(const char* text, std::int32_t frames);
  // Slots outside 0..35 are ignored.
  void SetPicture(std::int32_t slot, std::int32_t x, bool visible, bool mirror);
  void SetResultFlag(bool on) { ResultFlag = on ? 1 : 0; }
  void SetEndFlag(bool on) { EndFlag = on ? 1 : 0; }

  // ---- the per-machine HUD ----
  // Takes the HUD over, deleting the one installed before. `owner` is the
  // machine installing it: machines are numbered after their Init3d, so its
  // id reaches the HUD when the factory numbers it (OwnerNumbered).
  void SetPlayerHud(CubGameGuiBase_CL* hud, const CubObjBase_CL* owner = nullptr);
  void OwnerNumbered(const CubObjBase_CL* object);
  // Deletes the installed HUD and forgets it; nothing when there is none.
  void ReleasePlayerHud();
  // Deletes the per-player HUD only when the machine `owner_id` installed it,
  // so that every machine may call it as it goes, once or more.
  void ReleasePlayerHudOf(std::int32_t owner_id);

  // ---- the command menu: the HUD owns the one open tree ----
  // Deletes the tree open before and holds the new one.
  void OpenNewMenu(CubSubMenu_CL* menu);
  // Deletes the open tree, if any.
  void CloseMenu();

  // ---- the DLS panel ----
  void BuildMapPicture();
  void RenderRangePanel();
  // Turns (x, y) by the angle in hundredths of a degree, in place.
  static void RotatePoint(std::int32_t* x, std::int32_t* y, std::int32_t angle);
  static void DrawSectorOutline(std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t d,
                                std::int32_t h, unsigned int colour);
  static void DrawSector(std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t d,
                         std::int32_t h, unsigned int colour);
  static void DrawRingSector(std::int32_t cx, std::int32_t cy, std::int32_t r1, std::int32_t r2,
                             std::int32_t d, std::int32_t h, unsigned int colour);

  // ---- the full-screen DLS map ----
  void DrawTacticalMap(CubObjBase_CL* viewed);
  // A screen point of the map into a world point (x, z), in place.
  void ScreenToWorld(std::int32_t* x, std::int32_t* y) const;
  bool IsOnMap(std::int16_t x, std::int16_t y) const;
  // The nearest friend within 16 pixels of the map point, 0 for none.
  std::int32_t PickUnitAt(std::int16_t x, std::int16_t y);
  // Selects the friends whose map points lie in the rectangle; true when any.
  bool SelectUnitsInRect(std::int16_t x, std::int16_t y, std::int32_t w, std::int32_t h);
  void DrawUnitOrders(CubObjBase_CL* unit, std::int32_t alpha, const CubPose& player_pose,
                      const CubAngles& player_angles);

  // Takes the first free row of the 10 x 40 label grid for a label at x of the
  // given width, trying `steps` rows further down (and up when alternating);
  // y moves to the row taken when it is not the first.
  static bool PlaceLabel(std::uint8_t* grid, std::int32_t x, std::int32_t width, std::int32_t* y,
                         std::int32_t steps, bool alternate);

  // The painted scenario elements, in the order Draw calls them.
  void DrawScreenFlash();
  void DrawLightningFlash();
  void DrawZoomVignette();
  void DrawPictureFlash();
  void DrawMissileAlert();
  void DrawScenarioPictures();
  // The key a help page's action is bound to, on the page drawn at (x, y).
  void DrawHelpKey(std::int32_t slot, std::int32_t x, std::int32_t y, std::int32_t width);
  void DrawCaptionBox();
  void DrawTransition();
  void DrawFade();

  CubSystemManager_CL* System = nullptr;
  std::string CaptionLines[kCaptionLines];  // empty when unused
  int PanelMarkers = -1;
  int PanelTerrain = -1;
  int MapPicture = -1;
  int DamageFrames[4] = {-1, -1, -1, -1};
  int ScanLinePicture = -1;
  int ThreatPicture = -1;
  int PanelRanges = -1;
  int MapDetailPicture = -1;
  std::int32_t CaptionBoxX = 0;
  std::int32_t CaptionBoxY = 0;
  std::int32_t CaptionBoxWidth = 0;
  std::int32_t CaptionLineChars = 1;
  int NextMessagePicture = -1;
  std::uint32_t DrawCount = 0;
  std::uint32_t UpdateCount = 0;
  unsigned int FlashColours[4] = {};
  std::uint8_t LabelGrid[kLabelColumns * kLabelRows] = {};
  std::int32_t ThreatCount = 0;
  std::uint8_t Visible = 1;
  std::uint8_t NextMessageMark = 0;
  std::uint8_t ResultFlag = 0;  // nothing reads it
  std::uint8_t EndFlag = 0;     // nothing reads it
  std::int32_t FlashFrames = 0;
  std::int32_t FlashPictureIndex = 0;
  std::int32_t ResupplyTimer = 0;
  std::int32_t QuietTimer = 0;
  std::int32_t Phase = 0;  // nothing reads it
  std::int32_t ContactAlarmTimer = 0;
  std::int32_t ContactReportTimer = 0;
  std::int32_t KervAlertTimer = 0;
  std::int32_t AircraftAlertTimer = 0;
  std::int32_t TargetId = 0;  // the unit under the sight, 0 none
  std::int32_t MapPanX = 0;
  std::int32_t MapPanY = 0;
  std::int32_t MapRotation = 0;
  double MapZoom = 1.0;
  // The camera tilts by it; the machines set it as the gun-recoil timer.
  std::uint8_t ScreenFlash = 0;
  std::uint8_t MissileAlert = 0;  // a missile closes on the player
  std::uint8_t TacticalMapShown = 0;
  std::uint8_t MissileInFlight = 0;
  std::uint8_t MissileHoming = 0;
  // Set by the mission judges (5 for rain); the rain and ground effects read it.
  std::uint8_t LightningFlash = 0;
  // The object id of this frame's long-range missile, 0 for none; republished
  // by the missile every frame. Readers look it up: a missile that burst or
  // expired in the frame is gone by the time the HUD draws.
  std::int32_t GuidedMissile = 0;
  std::int32_t CaptionTimer = 0;  // frames left; 0 = no caption
  int Font14 = -1;
  int Font20 = -1;
  int Font12 = -1;
  int Font60 = -1;
  int CaptionFont = -1;
  int Font9 = -1;
  unsigned int ColorWhite = 0;
  unsigned int ColorBlack = 0;
  unsigned int ColorCaptionBox = 0;
  unsigned int ColorHudText = 0;  // what the machine HUDs draw with
  int Pictures[kPictureSlots];
  PictureSlot PictureSlots[kPictureSlots];
  std::int32_t GunImpactRange = 0;
  std::int32_t ThreatFrame = 0;
  std::uint8_t TargetInSight = 0;   // a unit lies under the sight
  std::uint8_t ObstacleTimer = 0;   // frames left of the obstacle notice
  std::uint8_t KillCounterShown = 0;
  std::uint8_t FadeLevel = 0;        // black over the whole screen at this alpha
  std::uint8_t TransitionLevel = 0;  // 255 holds the frame, lower dissolves it
  int TransitionScreen = -1;         // the held frame, a 640 x 480 screen
  CubSubMenu_CL* OpenMenu = nullptr;
  CubGameGuiBase_CL* PlayerHud = nullptr;  // owned
  const CubObjBase_CL* PlayerHudOwner = nullptr;  // until the factory numbers it

  // What the last Draw did, for the headless state report.
  std::string LastReticle;
  std::uint8_t LastRemoteView = 0;
  std::int32_t LastFlashSlots[2] = {-1, -1};
  std::int32_t LastDamageFrame = -1;
  std::int32_t LastContacts = 0;  // enemies on the DLS panel in its last build

 private:
  void Release();
  // ---- the DLS panel ----
  void PanelPoint(const CubPose& player, std::int32_t yaw, std::int32_t x, std::int32_t z,
                  std::int32_t* u, std::int32_t* v) const;
  void ContactRules(CubObjBase_CL* unit);
  void DrawPanelComposition(CubPlayer_CL& player);
  // The ZO-1's link state at the panel's top.
  void DrawLinkLines(const CubPlayer_CL& player);
  // ---- Draw ----
  void DrawMarkers(CubPlayer_CL& player, CubObjBase_CL* viewed);
  void DrawLabels();
  void DrawOwnViewNotices(CubPlayer_CL& player);
  void DrawRemoteView(CubPlayer_CL& player, CubObjBase_CL* viewed);
  void DrawThreatMarkers(CubObjBase_CL* viewed);
  void DrawViewSwitchBox(CubPlayer_CL& player);
  void DrawKillCounter();
  void DrawViewMessage(CubPlayer_CL& player);
  void DrawSpeechBubbles();
  // ---- the full-screen DLS map ----
  void MapPoint(const CubPose& player, std::int32_t x, std::int32_t z, std::int32_t* sx,
                std::int32_t* sy) const;
  bool WithinUnitBounds(const CubObjBase_CL* unit, std::int64_t extra_cells) const;
  // The player's route, numbered, on the DLS panel (turned by yaw) or the map.
  void DrawRouteMarks(const CubPlayer_CL& player, bool on_panel, const CubPose& pp,
                      std::int32_t yaw, unsigned int black, unsigned int green);

  CubArray_CL LabelStacks[3];
  // The remote view's package lists, counted by DrawMarkers.
  std::int32_t GroundCount = 0;
  std::int32_t AirCount = 0;
  std::int32_t ViewedGroundIndex = 255;
  std::int32_t ViewedAirIndex = 255;
};
