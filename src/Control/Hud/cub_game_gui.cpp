/*
 * Keeps the in-game HUD: it loads pictures and fonts, counts down effect timers, and paints
 * flashes, help pictures, captions and fades. Load releases what was held, then fills the slots
 * and resets the state; Update advances the timers and the open menu; the Draw methods read that
 * state and paint it. SetPicture and SetCaption only store what a later draw shows. A handle of -1
 * means nothing is loaded, and drawing code that changes the blend mode ends with BlendOff. The
 * open menu and the player HUD are owned here and deleted when replaced or closed.
 */
#include "Control/Hud/cub_game_gui.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "Control/Hud/cub_game_gui_base.h"
#include "Control/Hud/cub_sub_menu.h"
#include "Control/cub_object_factory.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "kit/kit.h"

// Counts the bytes of the leading displayable text, two for a double-byte character, and stops at
// the first byte that fits neither range. The terminator, control bytes and a double quote all end
// the count, so ab"cd gives 2. Null gives 0.
std::uint32_t CountTextColumns(const char* text) {
  if (!text) return 0;
  std::uint32_t columns = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  for (;;) {
    const unsigned char c = *p;
    if (c >= 0x20 && c <= 0x7E && c != '"') {
      columns += 1;
      p += 1;
      continue;
    }
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEF);
    // The second byte is read only after a lead byte, which is never the terminator, so the read
    // stays within the string even when the text ends in a lone lead.
    const unsigned char t = lead ? p[1] : 0;
    if (lead && ((t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC))) {
      columns += 2;
      p += 2;
      continue;
    }
    return columns;
  }
}

namespace {

struct SlotFile {
  const char* file;
  std::int32_t columns, rows, width, height;  // 0 columns: a single picture
};

// The HUD pictures in slot order; a gridded file fills one slot per tile.
constexpr SlotFile kSlotFiles[] = {
    {"./Res/gui/damage_alert.png", 0, 0, 0, 0},
    {"./Res/gui/mission complete.png", 0, 0, 0, 0},
    {"./Res/gui/mission incomplete.png", 0, 0, 0, 0},
    {"./Res/gui/over time limit.png", 0, 0, 0, 0},
    {"./Res/gui/youve left combat area.png", 0, 0, 0, 0},
    {"./Res/gui/all systems broken down.png", 0, 0, 0, 0},
    {"./Res/gui/camera_feathering.png", 0, 0, 0, 0},
    {"./Res/gui/missile_alert.png", 1, 2, 128, 13},
    {"./Res/gui/missile_guide.png", 1, 3, 64, 16},
    {"./Res/gui/help_jump_check.png", 0, 0, 0, 0},
    {"./Res/gui/help_missile_check.png", 0, 0, 0, 0},
    {"./Res/gui/help_look.png", 0, 0, 0, 0},
    {"./Res/gui/help_move.png", 0, 0, 0, 0},
    {"./Res/gui/help_jump.png", 0, 0, 0, 0},
    {"./Res/gui/help_attack.png", 0, 0, 0, 0},
    {"./Res/gui/help_wp.png", 0, 0, 0, 0},
    {"./Res/gui/help_supply.png", 0, 0, 0, 0},
    {"./Res/gui/help_long_missile.png", 0, 0, 0, 0},
    {"./Res/gui/help_camera.png", 0, 0, 0, 0},
    {"./Res/gui/help_dls.png", 0, 0, 0, 0},
    {"./Res/gui/help_check_dls1.png", 2, 1, 200, 280},
    {"./Res/gui/help_check_dls2.png", 2, 1, 200, 230},
    {"./Res/gui/help_check_dls3.png", 2, 1, 200, 180},
    {"./Res/gui/help_check_dls4.png", 2, 1, 200, 130},
    {"./Res/gui/help_support.png", 0, 0, 0, 0},
    {"./Res/gui/help_smoke.png", 0, 0, 0, 0},
    {"./Res/gui/help_frare.png", 0, 0, 0, 0},
    {"./Res/gui/help_ccv_ui.png", 0, 0, 0, 0},
    {"./Res/gui/help_ccv_dls.png", 0, 0, 0, 0},
};

// The tutorial's pictures that name the control of the action they teach, by
// picture slot: the help pages, and the DLS map lesson's checklist strips
// (both frames of each). A picture is painted at build time; the control it
// names is the one the player's own styles and key assignment give.
enum class HelpAction { Jump, Fire, SteerNext, Flare, Zoom, MapZoom, MapTurn, MapPan, MenuChoose };
struct HelpKey {
  std::int32_t slot;
  HelpAction action;
};
// Slots follow from kSlotFiles by counting tiles: seven single pictures take 0 to 6, the alert's
// two tiles 7 and 8, the guide's three 9 to 11, so help_jump_check is 12. Adding or moving a file
// shifts these numbers, the checklist range below and the slots used directly in the draw methods.
constexpr HelpKey kHelpKeys[] = {
    {12, HelpAction::Jump},      {16, HelpAction::Jump},      {17, HelpAction::Fire},
    {18, HelpAction::SteerNext}, {21, HelpAction::Zoom},      {33, HelpAction::Flare},
    {23, HelpAction::MapZoom},   {24, HelpAction::MapZoom},   {25, HelpAction::MapTurn},
    {26, HelpAction::MapTurn},   {27, HelpAction::MapPan},    {28, HelpAction::MapPan},
    {29, HelpAction::MenuChoose}, {30, HelpAction::MenuChoose},
};
constexpr std::int32_t kFirstChecklistSlot = 23, kLastChecklistSlot = 30;

// An unbound key becomes an empty string, which the callers test before they join names.
std::string KeyOf(const CubSystemManager_CL& root, std::int32_t row) {
  const char* name = root.CommonCalc.GetKeyName(row);
  return name ? name : "";
}

// "A / B" of the two keys of a pair, the one bound when the other is not.
std::string PairOf(const CubSystemManager_CL& root, std::int32_t first, std::int32_t second) {
  const std::string a = KeyOf(root, first), b = KeyOf(root, second);
  if (a.empty() || b.empty()) return a + b;
  return a + " / " + b;
}

// What turns the machine, and so moves the map's cursor: the turn keys, a
// stick or the mouse (the settings' own words).
std::string TurnControl(const CubSystemManager_CL& root) {
  switch (root.TurnStyle) {
    case 0: return "turn keys";
    case 1: return "AnalogL";
    case 2: return "AnalogR";
    default: return "drag";
  }
}

// The control of a help action under the player's styles; "" when none is bound.
std::string HelpControl(const CubSystemManager_CL& root, HelpAction action) {
  // Pairs fall back to the one bound key, but a combination with a held key returns empty when
  // that key is unbound, because the turn control alone would not do the action.
  switch (action) {
    case HelpAction::Jump: return KeyOf(root, 42);
    case HelpAction::Fire: return KeyOf(root, 34);
    case HelpAction::SteerNext: return KeyOf(root, 46);
    case HelpAction::Flare: return KeyOf(root, 48);
    case HelpAction::Zoom: return root.ZoomStyle == 0 ? KeyOf(root, 45) : "MouseWheel";
    case HelpAction::MapPan: {
      // The fire button held while the cursor moves drags the map.
      const std::string fire = KeyOf(root, 34);
      return fire.empty() ? "" : fire + " + " + TurnControl(root);
    }
    case HelpAction::MenuChoose: {
      // A command menu's row is chosen by the release of the fire control.
      const std::string fire = KeyOf(root, 34);
      return fire.empty() ? "" : fire + " to choose";
    }
    case HelpAction::MapZoom:
    case HelpAction::MapTurn: {
      // The map zooms on the forward and back bits and turns on the slide bits.
      const bool zoom = action == HelpAction::MapZoom;
      switch (root.MoveStyle) {
        case 0: return zoom ? PairOf(root, 15, 16) : PairOf(root, 17, 18);
        case 1: {
          if (zoom) return PairOf(root, 19, 20);
          const std::string slide = KeyOf(root, 21);
          return slide.empty() ? "" : slide + " + " + TurnControl(root);
        }
        case 2: return "AnalogL";
        case 3: return "AnalogR";
        case 4: return "Mouse";
        case 5: return zoom ? PairOf(root, 22, 23) : PairOf(root, 24, 25);
        default: return "";
      }
    }
  }
  return "";
}

// Resetting the handle to -1 makes a second call do nothing, so Release can run from both Load and
// the destructor.
void DeleteGraphOnce(int& handle) {
  if (handle != -1) DeleteGraph(handle);
  handle = -1;
}

void BlendOff() { SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255); }

}  // namespace

CubGameGui_CL::CubGameGui_CL() {
  for (int& handle : Pictures) handle = -1;
  ColorWhite = GetColor(255, 255, 255);
  ColorBlack = GetColor(0, 0, 0);
  ColorCaptionBox = GetColor(50, 50, 50);
}

CubGameGui_CL::~CubGameGui_CL() {
  CloseMenu();
  Release();
  ReleasePlayerHud();
}

void CubGameGui_CL::Release() {
  for (int* font : {&Font14, &Font20, &Font12, &Font60, &CaptionFont, &Font9}) {
    if (*font != -1) DeleteFontToHandle(*font);
    *font = -1;
  }
  for (std::string& line : CaptionLines) line.clear();
  for (int& handle : Pictures) DeleteGraphOnce(handle);
  DeleteGraphOnce(NextMessagePicture);
  DeleteGraphOnce(PanelMarkers);
  DeleteGraphOnce(PanelTerrain);
  DeleteGraphOnce(PanelRanges);
  for (int& handle : DamageFrames) DeleteGraphOnce(handle);
  DeleteGraphOnce(ScanLinePicture);
  DeleteGraphOnce(ThreatPicture);
  DeleteGraphOnce(TransitionScreen);
  DeleteGraphOnce(MapDetailPicture);
  DeleteGraphOnce(MapPicture);
  // The map view is reset with its pictures, so a new mission starts unpanned, unrotated and at
  // zoom 1.
  MapPanX = MapPanY = MapRotation = 0;
  MapZoom = 1.0;
}

void CubGameGui_CL::Load(CubSystemManager_CL* root) {
  // The old handles must go before new ones are written over them, or they would leak on a second
  // Load.
  Release();
  System = root;
  struct FontSpec {
    int* handle;
    int size, thickness;
  };
  for (const FontSpec& f : {FontSpec{&Font14, 14, 3}, FontSpec{&Font20, 20, 3},
                            FontSpec{&Font12, 12, 3}, FontSpec{&Font60, 60, 9},
                            FontSpec{&CaptionFont, 12, 3}, FontSpec{&Font9, 9, 3}}) {
    if (*f.handle == -1) *f.handle = CreateFontToHandle(nullptr, f.size, f.thickness, 0);
  }
  CaptionBoxX = 160;
  CaptionBoxY = 409;
  CaptionBoxWidth = 312;
  // The caption width is measured in double-byte characters: a 12-pixel glyph gives 312 / 12 = 26
  // per line. A missing font or a failed measurement gives 1, which also avoids a division by
  // zero.
  const int wide = CaptionFont == -1 ? -1 : GetDrawStringWidthToHandle("あ", 2, CaptionFont);
  CaptionLineChars = wide > 0 ? 312 / wide : 1;
  Visible = 1;

  int slot = 0;
  for (const SlotFile& f : kSlotFiles) {
    if (f.columns == 0) {
      Pictures[slot++] = LoadGraphWithFallback(f.file);
    } else {
      const std::int32_t n = f.columns * f.rows;
      // A grid writes its tiles straight into consecutive slots, and slot then advances by the
      // tile count; a 2 by 1 sheet at slot 23 fills 23 and 24.
      LoadGraphGrid(f.file, n, f.columns, f.rows, f.width, f.height, &Pictures[slot]);
      slot += n;
    }
  }
  char detail[64];
  // The mission number is padded to two digits, so mission 3 loads dls_map_detail03.bmp; without a
  // root the number is 0.
  std::snprintf(detail, sizeof detail, "./Res/gui/dls_map_detail%02d.bmp",
                root ? root->Director.MissionNumber : 0);
  MapDetailPicture = LoadGraphWithFallback(detail);
  // Together with UpdateCount at 0, this makes the first Update build the map picture.
  MapPicture = -1;
  for (PictureSlot& s : PictureSlots) s = PictureSlot{};
  PanelMarkers = MakeScreen(140, 200, 0);
  PanelTerrain = MakeScreen(140, 200, 0);
  PanelRanges = MakeScreen(140, 200, 0);
  LoadGraphGrid("./Res/gui/DLS.png", 4, 4, 1, 150, 220, DamageFrames);
  ScanLinePicture = LoadGraphWithFallback("./Res/gui/scan_line.png");
  ThreatPicture = LoadGraphWithFallback("./Res/gui/tws.png");
  NextMessagePicture = LoadGraphWithFallback("./Res/gui/next_message.png");

  FlashFrames = FlashPictureIndex = 0;
  UpdateCount = 0;
  ResultFlag = EndFlag = 0;
  Phase = ResupplyTimer = 0;
  // A menu left open at the last mission's end goes with it.
  CloseMenu();
  LightningFlash = ScreenFlash = MissileAlert = MissileInFlight = MissileHoming = 0;
  ThreatFrame = TargetId = ThreatCount = 0;
  GuidedMissile = 0;
  KervAlertTimer = AircraftAlertTimer = 0;
  ObstacleTimer = KillCounterShown = FadeLevel = TransitionLevel = NextMessageMark = 0;
  CaptionTimer = 0;
  TacticalMapShown = 1;
  // Both contact timers start at 210 and reach zero after that many updates.
  ContactAlarmTimer = ContactReportTimer = 210;
  ColorHudText = GetColor(250, 250, 250);
  FlashColours[0] = GetColor(200, 200, 255);
  FlashColours[1] = GetColor(255, 255, 200);
  FlashColours[2] = GetColor(255, 200, 200);
  FlashColours[3] = GetColor(255, 200, 200);
  GunImpactRange = kNoImpact;
  TransitionScreen = MakeScreen(kScreenWidth, kScreenHeight, 0);
  LastReticle.clear();
  LastRemoteView = 0;
  LastFlashSlots[0] = LastFlashSlots[1] = -1;
}

void CubGameGui_CL::OpenNewMenu(CubSubMenu_CL* menu) {
  // Passing the menu that is already open must return here, since CloseMenu would delete the very
  // object about to be stored. Null closes the current menu.
  if (menu == OpenMenu) return;
  CloseMenu();
  OpenMenu = menu;
}

void CubGameGui_CL::CloseMenu() {
  CubSubMenu_CL* menu = OpenMenu;
  // The member is cleared before the delete, so code reached from the menu's destructor finds no
  // open menu instead of a half-destroyed one.
  OpenMenu = nullptr;
  delete menu;
}

// Takes ownership of hud and deletes a different one held before. Passing the same hud keeps it
// and updates just the owner.
void CubGameGui_CL::SetPlayerHud(CubGameGuiBase_CL* hud, const CubObjBase_CL* owner) {
  if (hud != PlayerHud) {
    ReleasePlayerHud();
    PlayerHud = hud;
  }
  PlayerHudOwner = owner;
}

// Links the HUD to its owner by id once the object has one. The pointer serves only to recognise
// the object and is dropped after the match, so from then on ReleasePlayerHudOf compares ids.
void CubGameGui_CL::OwnerNumbered(const CubObjBase_CL* object) {
  if (!PlayerHud || !object || object != PlayerHudOwner) return;
  PlayerHud->OwnerId = object->ObjectId;
  PlayerHudOwner = nullptr;
}

void CubGameGui_CL::ReleasePlayerHud() {
  CubGameGuiBase_CL* hud = PlayerHud;
  PlayerHud = nullptr;
  PlayerHudOwner = nullptr;
  delete hud;
}

void CubGameGui_CL::ReleasePlayerHudOf(std::int32_t owner_id) {
  if (PlayerHud && PlayerHud->OwnerId == owner_id) ReleasePlayerHud();
}

bool CubGameGui_CL::IsPictureVisible(std::int32_t slot) const {
  return slot >= 0 && slot < kPictureSlots && PictureSlots[slot].visible != 0;
}

void CubGameGui_CL::Update() {
  // The caption text is cleared on the update that brings the timer to zero; a timer already at
  // zero is left alone.
  if (CaptionTimer != 0 && --CaptionTimer == 0) ClearCaption();
  for (std::int32_t* t : {&FlashFrames, &ContactAlarmTimer, &ContactReportTimer, &ResupplyTimer,
                          &KervAlertTimer, &AircraftAlertTimer}) {
    if (*t != 0) --*t;
  }
  // These counters are unsigned bytes, so decrementing one at zero would wrap to 255 and restart
  // its effect.
  for (std::uint8_t* t : {&ObstacleTimer, &ScreenFlash, &LightningFlash}) {
    if (*t != 0) --*t;
  }
  if (System) {
    const std::int32_t n = ThreatCount;
    if (!System->Camera.IsLocked() && n > 0) {
      // The warning sound repeats faster with more threats: one gives every 15 frames, three every
      // 5. Above 15 the division yields 0, and the lower limit of 1 keeps the modulo below valid.
      const std::int32_t every = std::max(15 / n, 1);
      if (System->FrameCounter % every == 0) System->SoundManager.PlaySe(14, 0, 255, -1);
    }
  }
  // Tried on the first update after Load only; UpdateCount then moves on, so a failed build is not
  // repeated each frame.
  if (UpdateCount == 0 && MapPicture == -1) BuildMapPicture();
  ++UpdateCount;
  if (PlayerHud) PlayerHud->Tick();
  if (OpenMenu) OpenMenu->RefreshItems();

  // The pan range grows with zoom but never falls below 300 by 220: zoom 0.5 gives 0.7, raised to
  // 1, while zoom 1 gives 1.4 and limits of about 420 and 308.
  const double k = std::max(1.4 * MapZoom, 1.0);
  MapPanX = std::clamp(MapPanX, static_cast<std::int32_t>(-300 * k),
                       static_cast<std::int32_t>(300 * k));
  MapPanY = std::clamp(MapPanY, static_cast<std::int32_t>(-220 * k),
                       static_cast<std::int32_t>(220 * k));

  if (System && PlayerHud) {
    CubPlayer_CL* player = CubPlayerOf(System->ObjectManager.GetPlayer());
    // Outside weapons 5 to 10 the track distance is reset on every update, so a value left from an
    // earlier weapon does not stay on the HUD.
    if (player && (player->Weapon < 5 || player->Weapon > 10))
      PlayerHud->MissileTrackDistance = CubGameGuiBase_CL::kNoTrack;
  }
}

void CubGameGui_CL::DrawScreenFlash() {
  const std::int32_t n = ScreenFlash;
  if (n == 0) return;
  const std::int32_t level = std::min(n, 4);
  // The overlay gets denser as the counter runs out: 4 or more gives alpha 100, then 125, 150 and
  // 175 at 1.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100 + 25 * (4 - level));
  // The colour table ends at level 3; the first frame of a flash shares its colour.
  DrawBox(0, 0, kScreenWidth, kScreenHeight, FlashColours[std::min(level, 3)], 1);
  BlendOff();
}

void CubGameGui_CL::DrawLightningFlash() {
  const std::int32_t n = LightningFlash;
  if (n == 0) return;
  // Alpha climbs from 10 at a count of 5 or more to 90 at 1, in steps of 20.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 10 + 20 * (5 - std::min(n, 5)));
  DrawBox(0, 0, kScreenWidth, kScreenHeight, GetColor(210, 210, 255), 1);
  BlendOff();
}

void CubGameGui_CL::DrawZoomVignette() {
  if (!System) return;
  const double z = System->Camera.GetZoomRaw();
  if (z == 1.0) return;
  // Strength follows the zoom above 1: a zoom of 2 gives 0.5 * 140 = 70. The mask keeps the blend
  // parameter within a byte.
  SetDrawBlendMode(DX_BLENDMODE_MULA,
                   static_cast<std::int32_t>((z - 1) * 0.5 * 140) & 0xFF);
  DrawGraph(0, 0, Pictures[6], 1);
  BlendOff();
}

void CubGameGui_CL::DrawPictureFlash() {
  const std::int32_t f = FlashFrames;
  // The picture blinks with the countdown: in each run of seven frames, remainders 0 to 4 are
  // drawn and 5 and 6 are skipped.
  if (f <= 0 || f % 7 > 4) return;
  if (FlashPictureIndex < 0 || FlashPictureIndex >= kPictureSlots) return;
  const int picture = Pictures[FlashPictureIndex];
  int w = 0, h = 0;
  if (GetGraphSize(picture, &w, &h) == -1) return;
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 200);
  DrawGraph(320 - w / 2, 200 - h / 2, picture, 1);
  BlendOff();
  LastFlashSlots[0] = FlashPictureIndex;
}

void CubGameGui_CL::DrawMissileAlert() {
  if (MissileAlert != 1) return;
  int w = 0, h = 0;
  GetGraphSize(Pictures[7], &w, &h);
  // The two tiles alternate every three draws. Both come from one 128 by 13 grid, so the size of
  // slot 7 centres either: x is 320 - 64 = 256 and y is 200 - 6 - 20 = 174.
  const std::int32_t slot = DrawCount % 6 < 3 ? 7 : 8;
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 200);
  DrawGraph(320 - w / 2, 200 - h / 2 - 20, Pictures[slot], 1);
  BlendOff();
  LastFlashSlots[1] = slot;
}

void CubGameGui_CL::DrawScenarioPictures() {
  for (int slot = 0; slot < kPictureSlots; ++slot) {
    const PictureSlot& s = PictureSlots[slot];
    if (!s.visible) continue;
    int w = 0, h = 0;
    // A picture that failed to load has no size and is skipped. The others stand on the bottom
    // edge of the screen whatever their height.
    if (GetGraphSize(Pictures[slot], &w, &h) == -1) continue;
    if (s.mirror)
      DrawTurnGraph(s.x, kScreenHeight - h, Pictures[slot], 1);
    else
      DrawGraph(s.x, kScreenHeight - h, Pictures[slot], 1);
    DrawHelpKey(slot, s.x, kScreenHeight - h, w);
  }
}

void CubGameGui_CL::DrawHelpKey(std::int32_t slot, std::int32_t x, std::int32_t y, std::int32_t width) {
  if (!System || Font12 == -1) return;
  for (const HelpKey& k : kHelpKeys) {
    if (k.slot != slot) continue;
    const std::string name = HelpControl(*System, k.action);
    if (name.empty()) return;  // nothing bound: the picture names nothing
    // The extra 12 pixels are the cap's side margins, 6 each. On a page 200 wide, a name of 30
    // pixels gives w = 42 and left = x + 144, which leaves 14 pixels to the page's right edge.
    const std::int32_t w =
        GetDrawStringWidthToHandle(name.c_str(), static_cast<int>(name.size()), Font12) + 12;
    // A page: a key cap in its top right corner, beside its title. A
    // checklist strip: under its title, where the strip leaves room; the
    // close strip's under the menu row it names.
    const bool strip = slot >= kFirstChecklistSlot && slot <= kLastChecklistSlot;
    const bool choose = k.action == HelpAction::MenuChoose;
    const std::int32_t left = strip ? x + 40 : x + width - 14 - w;
    const std::int32_t top = choose ? y + 31 : strip ? y + 24 : y + 7;
    const std::int32_t height = choose ? 16 : strip ? 18 : 20;
    DrawBox(left, top, left + w, top + height, GetColor(60, 64, 70), 1);
    DrawBox(left, top, left + w, top + height, GetColor(150, 150, 160), 0);
    // The 12-pixel font is centred by height: a cap of 18 leaves 3 pixels above the text.
    DrawStringToHandle(left + 6, top + (height - 12) / 2, name.c_str(), GetColor(240, 240, 240), Font12);
    return;
  }
}

void CubGameGui_CL::DrawCaptionBox() {
  if (CaptionTimer == 0) return;
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 180);
  DrawBox(CaptionBoxX, CaptionBoxY, CaptionBoxX + CaptionBoxWidth + 30, CaptionBoxY + 64,
          ColorCaptionBox, 1);
  BlendOff();
  std::int32_t y = CaptionBoxY + 5;
  const std::int32_t x = CaptionBoxX + 5;
  for (const std::string& line : CaptionLines) {
    if (line.empty()) continue;
    const char* text = line.c_str();
    // Four black copies, each shifted by one pixel, form an outline under the white text and keep
    // it readable. They must be drawn before the white copy.
    DrawStringToHandle(x - 1, y, text, ColorBlack, CaptionFont);
    DrawStringToHandle(x + 1, y, text, ColorBlack, CaptionFont);
    DrawStringToHandle(x, y + 1, text, ColorBlack, CaptionFont);
    DrawStringToHandle(x, y - 1, text, ColorBlack, CaptionFont);
    DrawStringToHandle(x, y, text, ColorWhite, CaptionFont);
    // Empty lines take no height, because the loop skips them before this step. Three full lines
    // from offset 5 end at 59, inside the 64-pixel box.
    y += 18;
  }
  // The mark is drawn on 6 of every 14 draws, at remainders 8 to 13.
  if (NextMessageMark == 1 && DrawCount % 14 > 7)
    DrawGraph(CaptionBoxX + CaptionBoxWidth + 17, CaptionBoxY + 52, NextMessagePicture, 1);
}

void CubGameGui_CL::DrawTransition() {
  // Level 255 only captures the screen. Lower non-zero levels lay that capture over the current
  // frame with the level as its opacity, so a falling level reveals the new scene.
  if (TransitionLevel == 255) {
    // The frame the transition starts on is kept; the next frames dissolve it.
    if (TransitionScreen != -1)
      GetDrawScreenGraph(0, 0, kScreenWidth, kScreenHeight, TransitionScreen);
  } else if (TransitionLevel != 0 && TransitionScreen != -1) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, TransitionLevel);
    DrawGraph(0, 0, TransitionScreen, 0);  // opaque picture, blended
    BlendOff();
  }
}

void CubGameGui_CL::DrawFade() {
  if (FadeLevel == 0) return;
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, FadeLevel);
  DrawBox(0, 0, kScreenWidth, kScreenHeight, GetColor(0, 0, 0), 1);
  BlendOff();
}

void CubGameGui_CL::ClearCaption() {
  for (std::string& line : CaptionLines) line.clear();
  CaptionTimer = 0;
}

// Splits text into caption lines of at most line_bytes and starts the display timer. The old
// caption is cleared first, so text must not point into CaptionLines. Null counts as zero columns,
// and the loop then ends before text is read.
void CubGameGui_CL::SetCaption(const char* text, std::int32_t frames) {
  ClearCaption();
  const std::uint32_t line_bytes = 2 * static_cast<std::uint32_t>(std::max(CaptionLineChars, 1));
  std::uint32_t left = std::min(CountTextColumns(text), 3 * line_bytes);
  // An explicit duration gets one extra count. Otherwise the time follows the text length: 40
  // bytes give 20 * 4 + 15 = 95 updates.
  CaptionTimer = frames > 0 ? frames + 1 : static_cast<std::int32_t>(left / 2 * 4 + 15);
  // Lines are cut on whole characters only: a double-byte character that does
  // not fit goes to the next line, and a trail byte of 0x5C is never taken for
  // the backslash of a line break.
  auto is_lead = [](unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); };
  for (std::string& line : CaptionLines) {
    if (left == 0) break;
    const std::uint32_t n = std::min(left, line_bytes);
    std::uint32_t length = 0;
    std::uint32_t skip = 0;
    while (length < n) {
      const unsigned char c = static_cast<unsigned char>(text[length]);
      // Only a break that starts within the line's first n - 1 bytes counts.
      if (c == '\\' && length + 1 < n && text[length + 1] == 'n') {
        skip = 2;
        break;
      }
      const std::uint32_t width = is_lead(c) ? 2 : 1;
      // With 52 bytes per line, a double-byte character after 51 single bytes would reach 53, so
      // it opens the next line whole.
      if (length + width > n) break;  // also stops before a character cut by the cap
      length += width;
    }
    if (length == 0 && skip == 0) break;  // nothing fits: never loop on the same bytes
    line.assign(text, length);
    text += length + skip;
    // Break bytes are charged to the remaining count too, because CountTextColumns counted them as
    // ordinary characters.
    left -= std::min(left, length + skip);
  }
}

// Stores placement for DrawScenarioPictures; x and mirror are saved even when the picture is
// hidden, and an out-of-range slot is ignored.
void CubGameGui_CL::SetPicture(std::int32_t slot, std::int32_t x, bool visible, bool mirror) {
  if (slot < 0 || slot >= kPictureSlots) return;
  PictureSlot& s = PictureSlots[slot];
  s.x = x;
  s.visible = visible ? 1 : 0;
  s.mirror = mirror ? 1 : 0;
}
