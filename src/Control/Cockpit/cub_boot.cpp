/*
 * Runs an interactive cockpit start-up in which the player throws switches and on-screen hints
 * lead through 32 numbered steps. Load resets the state and acquires sounds, images and off-screen
 * buffers; it must run before Update, which uses Root unchecked. The input handlers write
 * Switches, Zoom, HeadSlide and Frame, and Update turns these into timers, PowerLevel, lamps, head
 * position, the aimed part and the current step. Draw then shows the hint, crosshair and label,
 * and also runs down two display timers, so it belongs once after each Update.
 */
#include "Control/Cockpit/cub_boot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Control/cub_common_calc.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_object_factory.h"
#include "Control/Sound/cub_sound_files.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/cockpit/cub_cockpit_mfd.h"
#include "Object/Concreate/cockpit/cub_cockpit_toggle.h"
#include "Object/cub_geometry.h"
#include "Object/cub_obj_base.h"
#include "kit/kit.h"

namespace {

namespace S = CubBootSwitch;

constexpr int kFontLarge = 0;   // 20/7
constexpr int kFontHint = 1;    // 14/3
constexpr int kFontSmall = 2;   // 12/5
constexpr int kFontLabel = 3;   // 12/8
// Rows follow the four font constants above; Load passes the two columns as the size and thickness
// of the font.
constexpr int kFontSizes[4][2] = {{20, 7}, {14, 3}, {12, 5}, {12, 8}};

constexpr std::int32_t kMfdType = 37501;
constexpr std::int32_t kToggleType = 37511;
constexpr std::int32_t kOsbFirstPoint = 308;
constexpr std::int32_t kLeverTipPoint = 8;

// Indexed by switch number, so the order must match CubBootSwitch. PartLabel returns these texts
// whole, so a slash here is displayed, unlike the slash in the step hints.
constexpr const char* kToggleLabels[CubBootSwitch::kCount] = {
    "ELEC PWR / BATTERY", "ELEC PWR / INVERTER", "ELEC PWR / APU GEN PWR",
    "ELEC PWR / AC GEN PWR L", "ELEC PWR / AC GEN PWR R", "FUEL / FEED", "FUEL / PUMP",
    "FUEL / FILTER", "FUEL / REFUEL", "POWER SOURCE / APU", "POWER SOURCE / ENG1",
    "POWER SOURCE / ENG2", "HEAD SENSOR / CAM", "HEAD SENSOR / FLIR", "HEAD SENSOR / LS RNG",
    "HUD", "MAIN MONITOR", "MFD1", "MFD2", "HSI", "RWR", "TWS", "EGI", "CDU", "JTRS", "IFF",
    "LIGHT MODE",
};

// The part each step's hint points at; 67 for none.
constexpr std::uint8_t kStepParts[32] = {67, 40, 41, 45, 46, 49, 67, 42, 50, 67, 51,
                                         67, 43, 44, 42, 49, 52, 53, 54, 56, 55, 59,
                                         62, 63, 64, 65, 61, 60, 57, 58, 67, 67};

// Indexed by step, in parallel with kStepParts. DrawStepHint starts a new line at each slash and
// keeps at most eight lines.
constexpr const char* kStepHints[32] = {
    "このヒント表示はTORVAXの起動手順を誘導します。/ヒント表示は暗視装置切替キー（初期値ではＸキー）で非表示にすることができます。/設定画面ではヒント表示を永続的に非表示に設定することもできます。",
    "バッテリー電源を接続し、起動に必要な電力を確保します。",
    "起動に関する機器への電力供給を開始します。",
    "燃料のカットオフバルブを開放します。",
    "エンジンに燃料供給するためのポンプを起動します。",
    "ＡＰＵ（補助動力装置）を起動します。",
    "ＡＰＵが起動するまで、コクピット正面右の/警告ディスプレイに「APU START CYCLE」が表示されます。/起動が完了すると「BOOT READY」と表示されます。",
    "起動したＡＰＵによる電力供給を開始します。",
    "左エンジン（エンジン１）の起動を開始します。",
    "左エンジンが起動するまで警告ディスプレイに/「ENG1 START CYCLE」が表示されます。/起動が完了すると「BOOT READY」と表示されます。",
    "右エンジン（エンジン２）の起動を開始します。",
    "右エンジンが起動するまで警告ディスプレイに/「ENG2 START CYCLE」が表示されます。/起動が完了すると「BOOT READY」と表示されます。",
    "起動した両エンジンによる電力供給を開始します。/左エンジンの電力供給を設定します。",
    "右エンジンの電力供給を設定します。",
    "両エンジンが起動して電力供給が開始したので/ＡＰＵ（補助動力装置）による電力供給を停止します。",
    "ＡＰＵを停止します。",
    "アヴィオニクス関連の機器の電源を入れて起動します。/メインカメラを起動します。",
    "ＦＬＩＲ（赤外線暗視装置）を起動します。",
    "レーザー測距装置を起動します。",
    "メインモニタを起動します。/コクピット正面の大型ディスプレイに映像が表示されることを確認してください。",
    "ＨＵＤを起動します。/メインモニタ上に航法や機体制御関連の情報が表示されることを確認してください。",
    "ＨＳＩ（水平位置指示器）を起動します。/コクピット正面左の小型ディスプレイが起動することを確認してください。",
    "ＥＧＩ（ＧＰＳ組込慣性航法装置）を起動します。",
    "ＣＤＵ（航法管制入力装置）を起動します。",
    "ＪＴＲＳ（統合戦術無線システム）を起動します。",
    "ＩＦＦ（敵味方識別装置）を起動します。",
    "ＴＷＳ（脅威警戒装置）を起動します。",
    "ＲＷＲ（レーダー警戒受信装置）を起動します。/コクピット正面右の円形ディスプレイが起動することを確認してください。",
    "ＭＦＤ１（左の多機能ディスプレイ）を起動します。/コクピット正面手前の左側のディスプレイが起動することを確認してください。",
    "ＭＦＤ２（右の多機能ディスプレイ）を起動します。/コクピット正面手前の右側のディスプレイが起動することを確認してください。",
    "起動が完了しました。/マウス右クリック（キャンセルキー）で、ブートデモを終了します。",
    "他のスイッチを操作して、起動手順が解らなくなった時は、/一旦全てのスイッチをOFFに戻して、最初から操作してください。",
};

// The avionics switches steps 17..30 add, in order.
constexpr int kAvionicsOrder[14] = {S::Cam,  S::Flir, S::LsRng, S::MainMonitor, S::Hud,
                                    S::Hsi,  S::Egi,  S::Cdu,   S::Jtrs,        S::Iff,
                                    S::Tws,  S::Rwr,  S::Mfd1,  S::Mfd2};

constexpr double kPi = 3.14159265358979323846;

// A handle of -1 means that nothing is held. Resetting it after the delete makes a second call
// harmless.
void DeleteImage(int& handle) {
  if (handle != -1) DeleteGraph(handle, 0);
  handle = -1;
}

void LoadImage(int& handle, const char* file) {
  DeleteImage(handle);
  handle = LoadGraphWithFallback(file);
}

// The screen position of a part's model point; false when it lies behind the eye.
bool ProjectPart(const CubBootPart& part, std::int32_t* x, std::int32_t* y) {
  if (!part.object) return false;
  CubObjBase_CL* o = part.object;
  // The negative test must come before the unsigned cast, which would otherwise turn -1 into a
  // huge index.
  if (!o->ModelPoints || part.point < 0 ||
      static_cast<std::uint32_t>(part.point) >= o->ModelPointCount)
    return false;
  const CubModelPoint& m = o->ModelPoints[part.point];
  // ProjectToScreen leaves its result in the pose it is given, so the model point is copied into a
  // local one and the shared model data stays as it was.
  CubPose at;
  at.x = m.x;
  at.y = m.y;
  at.z = m.z;
  o->ProjectToScreen(&at);
  if (at.depth <= 0) return false;
  *x = at.screenX;
  *y = at.screenY;
  return true;
}

}  // namespace

// The release methods and the font creation in Load test for -1, so these handles need that value
// before either runs.
CubBoot_CL::CubBoot_CL() {
  for (int& s : Sounds) s = -1;
  for (int& f : Fonts) f = -1;
  for (auto& set : LampTiles)
    for (int& t : set) t = -1;
}

// Fonts are released here and nowhere else in this code; Load keeps those that already exist,
// while sounds and images are replaced on each Load.
CubBoot_CL::~CubBoot_CL() {
  for (int& f : Fonts) {
    if (f != -1) DeleteFontToHandle(f);
    f = -1;
  }
  ReleaseSounds();
  ReleaseImages();
}

void CubBoot_CL::ReleaseSounds() {
  for (int& s : Sounds) {
    if (s != -1) {
      StopSoundMem(s);
      DeleteSoundMem(s, 0);
    }
    s = -1;
  }
}

// Covers the off-screen buffers as well as the loaded pictures. A new image member has to be added
// here, or a repeated Load would leak it.
void CubBoot_CL::ReleaseImages() {
  for (int* h : {&WarningScreen, &PanelScreen, &HsiScreen, &RwrScreen, &MonitorScreen,
                 &IconLamp, &CameraPicture, &CameraBlurred, &HintRing, &HintArrow, &Mfd1Screen,
                 &Mfd2Screen, &ColorBar, &RadarPicture})
    DeleteImage(*h);
  for (int& h : PanelBackgrounds) DeleteImage(h);
  for (auto& set : LampTiles)
    for (int& h : set) DeleteImage(h);
  for (int i = 0; i < 3; ++i) {
    DeleteImage(TadMaps[i]);
    DeleteImage(TadRoads[i]);
    DeleteImage(TadExpressways[i]);
    DeleteImage(TadCities[i]);
  }
  for (int& h : RadarMasks) DeleteImage(h);
}

// May be called again for a new visit. Root may be null here, which merely selects the standard
// cockpit colours.
void CubBoot_CL::Load(CubSystemManager_CL* root) {
  Root = root;
  for (int i = 0; i < kFontCount; ++i)
    if (Fonts[i] == -1)
      Fonts[i] = CreateFontToHandle(nullptr, kFontSizes[i][0], kFontSizes[i][1],
                                    DX_FONTTYPE_NORMAL);
  // The sounds of an earlier visit go first, or each visit would keep 15 more.
  ReleaseSounds();
  for (int i = 0; i < kSoundCount; ++i) Sounds[i] = LoadSoundMem(kCubBootSoundFiles[i], 3);

  Frame = 0;
  Zoom = 1.0;
  HeadSlide = 0;
  Lighting = 2;
  std::memset(Switches, 0, sizeof Switches);
  HsiSwitch = 0;
  ShowLabels = 1;
  for (CubBootPart& p : Parts) p = CubBootPart{};
  PickedPart = -1;
  LookActivity = LabelTimer = 0;
  ApuTimer = Eng1Timer = Eng2Timer = 0;
  PowerLevel = 0;
  // The gauge values set here last until the first Update, where UpdateSystems overwrites them.
  OilPress = 22500;
  Eng1Rpm = Eng2Rpm = 0;
  Fuel = 18000;
  Flow = 20000;
  PoweredFrames = RwrFrames = GpsCountdown = IconFrames = LampMask = 0;
  MasterCaution = 0;
  MonitorFrames = CameraFrames = HudFrames = 0;
  Step = 0;
  // The largest value stands for "not completed": Update takes the minimum with the current frame
  // counter, so the first completion replaces it and later ones cannot.
  CompletionFrame = 0xFFFFFFFFu;
  EndCountdown = 0;
  WarnPageFrames = 0;

  Mfd1Frames = Mfd2Frames = 0;
  MfdPage[0] = MfdPage[1] = 0;
  MfdPageRecords[0] = MfdPageRecords[1] = CubBootMfdPage{};
  DtsState = 0;
  DtsCountdown = 0;
  FcrMode = 0;
  SeekerFlags = 0;
  WaypointMask = 255;
  MasterArm = 0;
  ActiveStation = 0;
  TadScale = 10;
  TadMapLayer = 1;
  TadLineLayer = 0;
  TadWaypointsOff = 0;
  SceneClock = ScanClock = 0;
  ScanFreeze = 0;
  ScanDirection = 0;
  ScanAngle = ScanPaintedLower = ScanPaintedUpper = 0;
  constexpr std::int32_t kTrackStart[8][2] = {{-50, 20},     {-10, -50},    {-12, -60},
                                              {1300, 1000},  {2000, -1900}, {2100, -1950},
                                              {3100, -2300}, {3150, -2350}};
  for (int i = 0; i < 8; ++i) {
    Tracks[i] = CubBootTrack{};
    Tracks[i].x = kTrackStart[i][0];
    Tracks[i].y = kTrackStart[i][1];
  }

  // LoadImage frees the handle it replaces, but the screen handles below are simply assigned, so
  // the old ones must be released first.
  ReleaseImages();
  // The blue variant replaces the second panel background and both lamp sheets; the first and
  // third backgrounds are shared by both variants.
  const bool blue = root && root->BlueCockpit == 1;
  LoadImage(PanelBackgrounds[0], "./Res/texture/boot/cockpit/day/Tex03.bmp");
  LoadImage(PanelBackgrounds[1], blue ? "./Res/texture/boot/cockpit/blue/Tex03.bmp"
                                      : "./Res/texture/boot/cockpit/night/Tex03.bmp");
  LoadImage(PanelBackgrounds[2], "./Res/texture/boot/cockpit/dark/Tex03.bmp");
  const char* sheets[2] = {
      blue ? "./Res/texture/boot/cockpit/blue/on-day_b.bmp" : "./Res/texture/boot/cockpit/on-day.bmp",
      blue ? "./Res/texture/boot/cockpit/blue/on-night_b.bmp"
           : "./Res/texture/boot/cockpit/on-night.bmp"};
  for (int set = 0; set < 2; ++set) {
    LoadGraphGrid(sheets[set], 32, 4, 8, 48, 17, LampTiles[set]);
  }
  LoadImage(IconLamp, "./Res/texture/boot/cockpit/zuzi12_icon_lamp.bmp");
  LoadImage(CameraPicture, "./res/texture/cockpit_main_mnt.bmp");
  LoadImage(CameraBlurred, "./res/texture/cockpit_main_mnt_pinto.bmp");
  LoadImage(HintRing, "./res/gui/switch_cr.bmp");
  LoadImage(HintArrow, "./res/gui/switch_ar.bmp");
  LoadImage(ColorBar, "./res/texture/color_bar.bmp");
  // The scales become part of the file names: index 0 gives map10.bmp, 10_road.bmp, 10_exp.bmp and
  // 10_city.bmp.
  const int scales[3] = {10, 20, 40};
  char file[96];
  for (int i = 0; i < 3; ++i) {
    std::snprintf(file, sizeof file, "./res/texture/boot/mfd/map/map%d.bmp", scales[i]);
    LoadImage(TadMaps[i], file);
    std::snprintf(file, sizeof file, "./res/texture/boot/mfd/map/%d_road.bmp", scales[i]);
    LoadImage(TadRoads[i], file);
    std::snprintf(file, sizeof file, "./res/texture/boot/mfd/map/%d_exp.bmp", scales[i]);
    LoadImage(TadExpressways[i], file);
    std::snprintf(file, sizeof file, "./res/texture/boot/mfd/map/%d_city.bmp", scales[i]);
    LoadImage(TadCities[i], file);
  }
  LoadImage(RadarPicture, "./res/texture/radar_gm_image.bmp");
  LoadImage(RadarMasks[0], "./res/texture/radar_gm_mask.bmp");
  LoadImage(RadarMasks[1], "./res/texture/radar_gm_mask.bmp");

  WarningScreen = MakeScreen(203, 400, 0);
  PanelScreen = MakeScreen(550, 256, 0);
  HsiScreen = MakeScreen(150, 150, 0);
  RwrScreen = MakeScreen(150, 150, 0);
  MonitorScreen = MakeScreen(640, 480, 0);
  Mfd1Screen = MakeScreen(400, 400, 0);
  Mfd2Screen = MakeScreen(400, 400, 0);
}

// Sets the volume of sound k from a base of 0 to 255 and the effect level. Every level below 9
// divides the base by 1.8: with base 255, level 9 gives 255 and level 7 gives 255 / 3.24, cut to
// 78. Level 0 mutes, while other levels give at least 1. Without Root, level 9 is assumed.
void CubBoot_CL::SetSoundVolume(int k, std::int32_t base) {
  if (k < 0 || k >= kSoundCount) return;
  const std::uint8_t level = Root ? Root->SoundManager.SeLevel : 9;
  int volume = 0;
  if (level > 0) {
    // Capping the level at 9 keeps the exponent from going negative, so the result never exceeds
    // the base.
    const double v = base / std::pow(1.8, 9 - std::min<int>(level, 9));
    volume = std::max(1, static_cast<int>(static_cast<std::uint8_t>(static_cast<int>(v))));
  }
  ChangeVolumeSoundMem(volume, Sounds[k]);
}

// Background playback returns at once, so the frame is not held up. The volume is set anew for
// each play, so a changed effect level applies from the next sound on.
void CubBoot_CL::PlayOnce(int k) {
  SetSoundVolume(k, 255);
  PlaySoundMem(Sounds[k], DX_PLAYTYPE_BACK, 1);
}

void CubBoot_CL::StopAllSounds() {
  for (int s : Sounds)
    if (s != -1) StopSoundMem(s);
}

// Fills Parts by position: 20 entries per MFD, then one per toggle. Other methods take entries
// below kFirstToggle as MFD keys and the rest as switches in CubBootSwitch order, so the object
// list must hold both MFDs first and the toggles in that order. Parts keeps bare pointers, so the
// objects must live as long as the table is used.
void CubBoot_CL::CollectCockpitParts() {
  if (!Root) return;
  int filled = 0;
  int mfds = 0;
  bool first_toggle = true;
  for (CubObjectListNode* n = Root->ObjectManager.MainList.first; n && filled < kPartCount;
       n = n->next) {
    CubObjBase_CL* o = n->object;
    if (!o || o->IsRemoved()) continue;
    const std::int32_t type = o->GetTypeId();
    if (type == kMfdType) {
      if (auto* mfd = dynamic_cast<CubCockpitMfd_CL*>(o))
        mfd->MfdNumber = static_cast<std::uint8_t>(mfds == 0 ? 0 : 1);
      ++mfds;
      // An MFD found late fills only what is left of the table.
      for (int k = 0; k < 20 && filled < kPartCount; ++k)
        Parts[filled++] = CubBootPart{o, kOsbFirstPoint + k};
    } else if (type == kToggleType) {
      if (auto* toggle = dynamic_cast<CubCockpitToggle_CL*>(o)) {
        // Just the first toggle is marked, which is the battery switch when the list is in the
        // expected order. It is the one needed while the cockpit has no power.
        if (first_toggle) toggle->LitInDark = 1;
      }
      first_toggle = false;
      Parts[filled++] = CubBootPart{o, kLeverTipPoint};
    }
  }
}

// Engine 0 uses sounds 5 and 6, engine 1 uses 7 and 8, for running and running down. Setting the
// timer to 480 begins the start-up, which UpdateSystems counts down to 1.
void CubBoot_CL::StartEngine(int which) {
  const int run = which == 0 ? 5 : 7, end = which == 0 ? 6 : 8;
  SetSoundCurrentTime(32191, Sounds[run]);
  SetPanSoundMem(which == 0 ? -300 : 300, Sounds[run]);
  SetSoundVolume(run, 255);
  PlaySoundMem(Sounds[run], DX_PLAYTYPE_LOOP, 1);
  StopSoundMem(Sounds[end]);
  (which == 0 ? Eng1Timer : Eng2Timer) = 480;
}

void CubBoot_CL::StopEngine(int which) {
  const int run = which == 0 ? 5 : 7, end = which == 0 ? 6 : 8;
  SetSoundVolume(end, 255);
  PlaySoundMem(Sounds[end], DX_PLAYTYPE_BACK, 1);
  SetPanSoundMem(which == 0 ? -300 : 300, Sounds[end]);
  StopSoundMem(Sounds[run]);
  (which == 0 ? Eng1Timer : Eng2Timer) = 0;
  // Clearing the switch keeps the engine from restarting by itself once fuel and power return; it
  // has to be switched on again.
  Switches[which == 0 ? S::Eng1 : S::Eng2] = 0;
}

// Advances the power model by one frame. The three timers share one code: 0 is stopped, above 1 is
// starting and exactly 1 is running. The order matters: the fuel valves look at last frame's
// timers, then the APU, the engines, PowerLevel and the gauges each build on the values just
// computed.
void CubBoot_CL::UpdateSystems() {
  // 3. The fuel valves need a live bus (timers of the previous frame).
  const bool bus = Sw(S::Battery) || (Sw(S::ApuGen) && Sw(S::Apu) && ApuTimer == 1) ||
                   (Sw(S::AcGenL) && Sw(S::Eng1) && Eng1Timer == 1) ||
                   (Sw(S::AcGenR) && Sw(S::Eng2) && Eng2Timer == 1);
  // Without a bus both fuel switches drop out, so the APU and the engines below lose their run
  // conditions and stop in this same frame.
  if (!bus) Switches[S::Feed] = Switches[S::Pump] = 0;

  // 4. APU.
  if (Sw(S::Battery) && Sw(S::Feed) && Sw(S::Pump) && Sw(S::Apu)) {
    // The APU needs battery, feed, pump and its own switch throughout, not just to start. It goes
    // from 450 to 1 in 449 further frames and then stays at 1.
    if (ApuTimer == 0) {
      SetSoundCurrentTime(30000, Sounds[3]);
      SetSoundVolume(3, 255);
      PlaySoundMem(Sounds[3], DX_PLAYTYPE_LOOP, 1);
      StopSoundMem(Sounds[4]);
      ApuTimer = 450;
    } else if (ApuTimer > 1) {
      --ApuTimer;
    }
  } else if (ApuTimer > 0) {
    SetSoundVolume(4, 255);
    PlaySoundMem(Sounds[4], DX_PLAYTYPE_BACK, 1);
    StopSoundMem(Sounds[3]);
    ApuTimer = 0;
    // As with the engines, a stopped APU stays off until its switch is set again.
    Switches[S::Apu] = 0;
  }

  // 5, 6. Engines: kept by their own run, started by the APU's bleed or across.
  for (int which = 0; which < 2; ++which) {
    std::int32_t& timer = which == 0 ? Eng1Timer : Eng2Timer;
    const bool own = Sw(which == 0 ? S::Eng1 : S::Eng2) != 0;
    const std::int32_t other = which == 0 ? Eng2Timer : Eng1Timer;
    // The other engine can supply the start, but only when it is fully running with its switch and
    // its own AC generator on.
    const bool cross = other == 1 && Sw(which == 0 ? S::Eng2 : S::Eng1) &&
                       Sw(which == 0 ? S::AcGenR : S::AcGenL);
    // A running engine (timer 1) sustains itself. One still starting needs the APU or the other
    // engine in each frame, so losing that supply halfway stops it instead of pausing the start.
    const bool runs = Sw(S::Feed) && Sw(S::Pump) && own &&
                      (timer == 1 || (ApuTimer == 1 && Sw(S::ApuGen)) || cross);
    if (runs) {
      if (timer == 0)
        StartEngine(which);
      else if (timer > 1)
        --timer;
    } else if (timer > 0) {
      StopEngine(which);
    }
  }

  // 7.
  PowerLevel = (Sw(S::Battery) ? 1 : 0) + (Sw(S::ApuGen) && ApuTimer == 1 ? 2 : 0) +
               (Sw(S::AcGenL) && Eng1Timer == 1 ? 4 : 0) +
               (Sw(S::AcGenR) && Eng2Timer == 1 ? 4 : 0);

  // 8. Gauges.
  const bool powered = Sw(S::Inverter) && PowerLevel > 0;
  if (powered) {
    OilPress = 6000;
    Fuel = 2500;
    // Starting units lower Flow step by step. The APU begins at 450, so its share runs from 30 *
    // 3000 / 480 = 187 to 2993, while an engine's runs from 0 to 7983. With all three running,
    // Flow is 21000 - 2993 - 7983 - 7983 = 2041.
    const std::int32_t a = ApuTimer >= 1 ? (480 - ApuTimer) * 3000 / 480 : 0;
    const std::int32_t b = Eng1Timer >= 1 ? (480 - Eng1Timer) * 8000 / 480 : 0;
    const std::int32_t c = Eng2Timer >= 1 ? (480 - Eng2Timer) * 8000 / 480 : 0;
    Flow = 21000 - a - b - c;
  } else {
    OilPress = 22500;
    Fuel = 17000;
    Flow = 21000;
  }
  // Rises from 0 at timer 480 through 10500 at 240 to 20956 at 1, then holds because the timer
  // rests at 1. The test for 1 or more keeps a stopped engine at 0.
  Eng1Rpm = Eng1Timer >= 1 ? (480 - Eng1Timer) * 21000 / 480 : 0;
  Eng2Rpm = Eng2Timer >= 1 ? (480 - Eng2Timer) * 21000 / 480 : 0;

  // 9.
  Lighting = PowerLevel < 1 ? 2 : (Sw(S::LightMode) == 1 ? 1 : 0);
  HsiSwitch = Sw(S::Hsi);

  // 10. Clocks.
  if (powered) {
    ++PoweredFrames;
  } else {
    PoweredFrames = 0;
    WarnPageFrames = 0;
  }
  if (Sw(S::Rwr) && PowerLevel > 3)
    ++RwrFrames;
  else
    RwrFrames = 0;
  // Counts from 60 down to 1, plays its sound on arrival and rests at 1, so the sound comes once
  // per power-up. Losing the switch or the power returns it to 0 and the wait starts over.
  if (Sw(S::Egi) && PowerLevel > 3) {
    if (GpsCountdown == 0) {
      GpsCountdown = 60;
    } else if (GpsCountdown > 1) {
      if (--GpsCountdown == 1) PlayOnce(11);
    }
  } else {
    GpsCountdown = 0;
  }
  if (RwrFrames == 75 || RwrFrames == 120) PlayOnce(9);
  // The repeating sound first plays at frame 180, then at 330, 480 and so on.
  if (RwrFrames > 179 && RwrFrames % 150 == 30) PlayOnce(10);
}

// Settles zoom and head position for this frame, after the input handlers have changed Zoom and
// HeadSlide. Angles are in hundredths of a degree, so pitches from 18001 up are negative ones.
void CubBoot_CL::UpdateHead() {
  CubObjBase_CL* head = Root->ObjectManager.GetPlayer();
  if (!head) return;
  // Zoom falls back by 0.05 per frame unless input raises it. Above 1.7 it is capped without the
  // decay, so a held key keeps it at 1.7 instead of making it flicker.
  if (Zoom > 1.7)
    Zoom = 1.7;
  else
    Zoom -= 0.05;
  if (Zoom < 1.0) Zoom = 1.0;
  Root->Camera.SetZoom(Zoom);
  CubPose slide;
  slide.x = HeadSlide;
  head->MoveBy(slide);
  const std::int32_t p = head->GetAngles().pitch;
  CubPose at = head->GetPose();
  std::int32_t w = 0;
  // Tilting past 5 degrees on the negative side widens the sideways range: pitch 35000 adds 500 *
  // 1500 / 1000 = 750, and the most it can add is 2250.
  if (p >= 18001 && p <= 35499) w = std::min(35500 - p, 1500) * 1500 / 1000;
  std::int32_t x = std::clamp(at.x, -15500 - w, 15500 + w);
  // Zooming pushes the head further outward after the clamp, so x may pass the limit: 9000 at zoom
  // 1.5 becomes 9500.
  x = static_cast<std::int32_t>(x + (Zoom - 1.0) * (x / 9));
  std::int32_t v = 20000;
  // Scales how far zoom shifts y. It is 20000 near level pitch, fades between 34999 and 32500
  // (33750 gives 10000) and is 0 further down. At full scale, zoom 1.5 gives y = 9000 and zoom 1.0
  // gives -1000.
  if (p >= 18001 && p <= 34999) v = p > 32499 ? (p - 32500) * 20000 / 2500 : 0;
  const std::int32_t y = static_cast<std::int32_t>(v * Zoom - v - 1000);
  // With no slide active the head drifts back to the centre, and the cut-off ends the approach: at
  // zoom 1.0, 900 goes to 600, 400, 266, 177, 118 and then 0.
  if (HeadSlide == 0) {
    x = static_cast<std::int32_t>(x / 1.5);
    if (x >= -99 && x <= 99) x = 0;
  }
  at.x = x;
  at.y = y;
  head->SetPosition(at);
}

// Picks the part whose projected point lies nearest the screen centre (320, 240), within 20
// pixels. On a tie the lower index wins.
void CubBoot_CL::UpdatePicking() {
  const std::int32_t before = PickedPart;
  std::int32_t picked = -1;
  if (Parts[0].object) {
    std::int32_t best = 21;
    for (int i = 0; i < kPartCount; ++i) {
      std::int32_t x = 0, y = 0;
      // Entries without an object have nothing to aim at.
      if (!ProjectPart(Parts[i], &x, &y)) continue;
      const std::int32_t d = Hypot2D(x - 320, y - 240);
      if (d <= 20 && d < best) {
        best = d;
        picked = i;
      }
    }
  }
  // The label timer restarts only when a different part is aimed at, so a label runs out even
  // while the aim stays on the same part.
  PickedPart = picked;
  if (picked < 0)
    LabelTimer = 0;
  else if (picked != before)
    LabelTimer = 60;
}

// Works out the step from the present switches and timers alone, with no memory of earlier steps,
// so undoing a switch moves the hint back. Within a case later matches override earlier ones. Any
// combination outside the expected sequence leaves 31, whose hint advises starting over.
std::int32_t CubBoot_CL::EvaluateStep() const {
  const std::int32_t a = ApuTimer, e1 = Eng1Timer, e2 = Eng2Timer;
  auto on = [&](int s) { return Switches[s] != 0; };
  auto all_on = [&](std::initializer_list<int> list) {
    for (int s : list)
      if (!on(s)) return false;
    return true;
  };
  std::int32_t step = 31;
  // PowerLevel tells which sources are live: battery 1, APU generator 2, each engine generator 4.
  // So 3 is battery plus APU, 7 adds one engine, 11 has them all, and 9 is what remains once the
  // APU generator is off.
  switch (PowerLevel) {
    case 0:
      if (a == 0 && e1 == 0 && e2 == 0) {
        if (Frame < 376) step = 0;
        if (!on(S::Battery) && Frame > 375) step = 1;
      }
      break;
    case 1:
      if (!on(S::Battery) || e1 != 0 || e2 != 0) break;
      if (!on(S::Inverter) && a == 0) step = 2;
      if (on(S::Inverter) && !on(S::Feed) && a == 0) step = 3;
      if (all_on({S::Inverter, S::Feed}) && !on(S::Pump) && a == 0) step = 4;
      if (all_on({S::Inverter, S::Feed, S::Pump}) && !on(S::Apu) && a == 0) step = 5;
      if (all_on({S::Inverter, S::Feed, S::Pump, S::Apu}) && a > 0) step = 6;
      if (all_on({S::Inverter, S::Feed, S::Pump, S::Apu}) && a == 1 && !on(S::ApuGen)) step = 7;
      break;
    case 3:
      if (!all_on({S::Battery, S::Inverter, S::Feed, S::Pump, S::Apu, S::ApuGen}) || a != 1)
        break;
      if (!on(S::Eng1) && e1 == 0 && e2 == 0) step = 8;
      if (on(S::Eng1) && e1 > 0 && e2 == 0) step = 9;
      if (on(S::Eng1) && e1 == 1 && !on(S::Eng2) && e2 == 0) step = 10;
      if (all_on({S::Eng1, S::Eng2}) && e1 == 1 && e2 > 0) step = 11;
      if (all_on({S::Eng1, S::Eng2}) && e1 == 1 && e2 == 1 && !on(S::AcGenL)) step = 12;
      break;
    case 7:
      if (a == 1 && e1 == 1 && e2 == 1 &&
          all_on({S::Battery, S::Inverter, S::Feed, S::Pump, S::Apu, S::ApuGen, S::Eng1,
                  S::Eng2, S::AcGenL}) &&
          !on(S::AcGenR))
        step = 13;
      break;
    case 11:
      if (a == 1 && e1 == 1 && e2 == 1 &&
          all_on({S::Battery, S::Inverter, S::Feed, S::Pump, S::Apu, S::ApuGen, S::Eng1,
                  S::Eng2, S::AcGenL, S::AcGenR}))
        step = 14;
      break;
    case 9: {
      const bool engines = e1 == 1 && e2 == 1 &&
                           all_on({S::Battery, S::Inverter, S::Feed, S::Pump, S::Eng1, S::Eng2,
                                   S::AcGenL, S::AcGenR});
      if (!engines) break;
      if (a == 1 && on(S::Apu) && !on(S::ApuGen)) step = 15;
      if (a == 0 && !on(S::ApuGen) && !on(S::Apu)) {
        step = 16;
        // Stops at the first avionics switch that is still off, so switches thrown ahead of order
        // do not count yet. None on leaves 16, the first two on give 18, and all fourteen give 30.
        for (int k = 0; k < 14 && on(kAvionicsOrder[k]); ++k) step = 17 + k;
      }
      break;
    }
    default:
      break;
  }
  return step;
}

// Advances the scene by one frame. Systems come first because the counters, lamps and step read
// their results. The simulation keeps running during the closing fade until the countdown reaches
// 0.
void CubBoot_CL::Update() {
  ++Frame;
  if (EndCountdown > 0) {
    if (--EndCountdown == 0) {
      StopAllSounds();
      Root->Camera.SetZoom(1.0);
      Root->Director.SetState(14);
      // After the state change: the mission's entry clears the medal statistics.
      if (CompletionFrame < kQuickFrame)
        Root->Director.MedalStats[CubMedalStat::QuickStartUp] = 1;
      return;
    }
  }
  // Parts are collected on the first Update instead of in Load. Input cannot skip this frame,
  // since key presses alter Frame only from 3 on.
  if (Frame == 1) CollectCockpitParts();
  // A skip pressed during frames 3 to 14 jumps past 15, and this sound is then not played.
  if (Frame == 15) PlayOnce(0);

  UpdateSystems();
  UpdateMfdState();

  // 12, 13.
  if (PowerLevel >= 4)
    ++IconFrames;
  else
    IconFrames = 0;
  const bool avionics_power = PowerLevel > 3;
  if (Sw(S::MainMonitor) && avionics_power)
    ++MonitorFrames;
  else
    MonitorFrames = 0;
  if (Sw(S::Cam) && avionics_power)
    ++CameraFrames;
  else
    CameraFrames = 0;
  // If the monitor is not ready when the count reaches 150, it goes back to 75, so the count
  // circles between 75 and 150 until the monitor has run for more than 60 frames.
  if (Sw(S::Hud) && avionics_power) {
    // The self-test waits at its ready screen until the monitor has warmed up.
    if (HudFrames < 150 || (Sw(S::MainMonitor) && MonitorFrames > 60))
      ++HudFrames;
    else
      HudFrames = 75;
  } else {
    HudFrames = 0;
  }

  // 14. Master caution.
  const bool powered = Sw(S::Inverter) && PowerLevel > 0;
  MasterCaution = 0;
  if (powered) {
    // The caution clears only in the finished configuration: both engines carrying the load, APU
    // off, Filter and Refuel off, and the switches listed below on. The FLIR, JTRS and LIGHT MODE
    // switches have no influence.
    bool final_config = PowerLevel == 9 && ApuTimer == 0 && Eng1Timer == 1 && Eng2Timer == 1 &&
                        !Sw(S::ApuGen) && !Sw(S::Apu) && !Sw(S::Filter) && !Sw(S::Refuel);
    for (int s : {S::Battery, S::AcGenL, S::AcGenR, S::Feed, S::Pump, S::Eng1, S::Eng2, S::Cam,
                  S::LsRng, S::Hud, S::MainMonitor, S::Mfd1, S::Mfd2, S::Hsi, S::Rwr, S::Tws,
                  S::Egi, S::Cdu, S::Iff})
      if (!Sw(s)) final_config = false;
    MasterCaution = final_config ? 0 : 1;
  }

  // 15. Lamps.
  LampMask = 0;
  if (PowerLevel > 0) {
    if (PowerLevel < 9) LampMask |= 1u << 3;
    if (ApuTimer > 0 && PowerLevel < 8) LampMask |= 1u << 11;
    if (PowerLevel > 3 && !Sw(S::Iff)) LampMask |= 1u << 9;
    // The lamp test overwrites the bits set above, switching all lamps on and off for 10 frames
    // each. Bit 27 and the caution are added afterwards, so they stay lit through the dark halves
    // and on to frame 750.
    if (HudFrames >= 150 && HudFrames <= 300) LampMask = HudFrames % 20 < 10 ? 0xFFFFFFFFu : 0;
    if (HudFrames >= 150 && HudFrames <= 750) {
      LampMask |= 1u << 27;
      MasterCaution = 1;
    }
  }

  // 16.
  if (Frame % 15 == 0) MoveTracks();
  // 17-19.
  UpdateHead();
  // Picking must follow UpdateHead, because the parts are projected through the view that it has
  // just moved.
  UpdatePicking();
  Step = EvaluateStep();
  if (Step == 30) {
    // Completion is timed with Root's counter because Frame is no true clock: OnKeysPressed moves
    // it forward on skips and clicks.
    const auto now = static_cast<std::uint32_t>(Root->FrameCounter);
    CompletionFrame = std::min(CompletionFrame, now);
  }
}

void CubBoot_CL::OnKeysPressed(std::uint32_t word) {
  namespace B = CubInputBits;
  if (EndCountdown > 0) return;
  if ((word & (B::Cancel | B::TurretModifier)) && Frame >= 3) {
    EndCountdown = 15;
    return;
  }
  if (word & B::FlirToggle) Root->HintOn = Root->HintOn ? 0 : 1;
  if (!(word & B::FireWeapon) || Frame < 3) return;
  // Firing during the opening blackout skips it: any frame from 3 to 119 lands beyond 120, for
  // example 50 becomes 170.
  if (Frame < 120) {
    Frame += 120;
    return;
  }
  if (PickedPart < 0 || PickedPart >= kPartCount || !Parts[PickedPart].object) return;
  // Moves Frame to the next multiple of 30, so 130 becomes 150 and 150 becomes 180. This restarts
  // the hint arrow's pulse, which depends on Frame % 30.
  Frame = Frame - Frame % 30 + 30;
  if (PickedPart < kFirstToggle) {
    PlayOnce(2);
    const int mfd = PickedPart / 20;
    if (Sw(mfd == 0 ? S::Mfd1 : S::Mfd2))
      PressOsb(&MfdPage[mfd], mfd == 0 ? Mfd1Frames : Mfd2Frames, &MfdPageRecords[mfd],
               OsbOfPart(PickedPart % 20));
    return;
  }
  const int s = PickedPart - kFirstToggle;
  CubObjBase_CL* lever = Parts[PickedPart].object;
  CubAngles a = lever->GetAngles();
  // The lever's own angle decides the direction, not Switches, which UpdateSystems may have
  // cleared in the meantime.
  const bool moves_on = a.pitch == kLeverOff;
  a.pitch = moves_on ? kLeverOn : kLeverOff;
  // LIGHT MODE reads the other way round.
  if (s == S::LightMode)
    Switches[s] = moves_on ? 0 : 1;
  else
    Switches[s] = moves_on ? 1 : 0;
  lever->SetAngles(a);
  PlayOnce(1);
}

void CubBoot_CL::OnKeysHeld(std::uint32_t word) {
  namespace B = CubInputBits;
  if (Frame < 120 || EndCountdown > 0 || !Root->ObjectManager.GetPlayer()) return;
  // This outweighs the 0.05 that UpdateHead takes back, leaving a gain of 0.10 per frame if called
  // once a frame.
  if (word & B::Forward) Zoom += 0.15;
  if (word & B::Backward) Zoom -= 0.1;
  // The slide speed builds up for as long as the key is held; a release sets it to 0, and
  // UpdateHead then brings the head back to the centre.
  if (word & B::SlideLeft) HeadSlide += 150;
  if (word & B::SlideRight) HeadSlide -= 150;
}

void CubBoot_CL::OnKeysReleased(std::uint32_t word) {
  namespace B = CubInputBits;
  if (Frame < 120 || EndCountdown > 0) return;
  if (word & (B::SlideLeft | B::SlideRight)) HeadSlide = 0;
}

// Lets the head turn by the input, then forces its angles back into the allowed view. A head
// shifted to one side loses turning range on that side: at x = -4000, f drops from 500 to 300, and
// at -10000 it is 0.
void CubBoot_CL::OnAnalogInput(std::int32_t dx, std::int32_t dy, std::uint8_t channels) {
  if (Frame < 120 || EndCountdown > 0) return;
  if (CubObjBase_CL* head = Root->ObjectManager.GetPlayer()) {
    if (head->IsInputEnabled()) head->OnAnalogInput(0, dx, dy, channels);
    const std::int32_t d = head->GetPose().x;
    std::int32_t f = 500, e = 500;
    if (d < 0) f = (10000 - std::min(-d, 10000)) / 20;
    if (d > 0) e = (10000 - std::min(d, 10000)) / 20;
    CubAngles a = head->GetAngles();
    // The limits below tell the two turning directions apart by comparing with 18000, so both
    // angles must first be brought into a single turn.
    a.heading = CubCommonCalc_CL::NormalizeAngle(a.heading);
    a.pitch = CubCommonCalc_CL::NormalizeAngle(a.pitch);
    // Centred at zoom 1.0, the limits are 1680 and 34320, or 16.8 degrees either way. Zooming in
    // widens them.
    const auto left = static_cast<std::int32_t>(1180 + f * Zoom);
    const auto right = static_cast<std::int32_t>(34820 - e * Zoom);
    if (a.heading > left && a.heading < 18000) a.heading = left;
    if (a.heading > 18000 && a.heading < right) a.heading = right;
    if (a.pitch >= 2201 && a.pitch <= 17999) a.pitch = 2200;
    if (a.pitch >= 18001 && a.pitch <= 31899) a.pitch = 31900;
    head->SetAngles(a);
  }
  const std::int32_t moved = std::abs(dx) + std::abs(dy);
  // Even the smallest movement adds 1, so the crosshair shows. The cap of 45 bounds how long it
  // lingers, as Draw takes off 1 per call.
  if (moved > 0) LookActivity = std::min(45, LookActivity + std::max(moved / 2, 1));
}

const char* CubBoot_CL::StepHint(std::int32_t step) {
  return step >= 0 && step < 32 ? kStepHints[step] : "";
}

std::int32_t CubBoot_CL::StepPart(std::int32_t step) {
  return step >= 0 && step < 32 ? kStepParts[step] : kNoPart;
}

// Maps a key's place among an MFD's 20 model points to its OSB number: 0-4 give 1-5, 5-9 give
// 15-11, 10-14 give 20-16 and 15-19 give 6-10, so every number from 1 to 20 occurs once.
std::int32_t CubBoot_CL::OsbOfPart(std::int32_t p) {
  if (p < 5) return p + 1;
  if (p < 10) return 20 - p;
  if (p < 15) return 30 - p;
  return p - 9;
}

// Returns either a constant text or buf, so buf must outlive the use of the result. Part 27 gives
// "MFD2 OSB13".
const char* CubBoot_CL::PartLabel(std::int32_t part, char* buf, unsigned size) {
  if (part < 0 || part >= kPartCount) return "";
  if (part >= kFirstToggle) return kToggleLabels[part - kFirstToggle];
  std::snprintf(buf, size, "MFD%d OSB%02d", part / 20 + 1, OsbOfPart(part % 20));
  return buf;
}

void CubBoot_CL::DrawStepHint(std::int32_t step) {
  if (!Root || Root->HintOn != 1) return;
  const std::int32_t part = StepPart(step);
  if (part < kPartCount) {
    std::int32_t px = 0, py = 0;
    if (ProjectPart(Parts[part], &px, &py)) {
      // Takes the direction from the part to the screen centre, turned by 90 degrees to orient the
      // pictures, and then converts hundredths of a degree to the radians DrawRotaGraph expects.
      const std::int32_t a = CubCommonCalc_CL::GetVectorAngle(320 - px, 240 - py) + 9000;
      const double turn = a / 100.0 * kPi / 180.0;
      SetDrawBlendMode(DX_BLENDMODE_ALPHA, 180);
      DrawRotaGraph(px, py, 0.4, turn, HintRing, 1);
      const double pulse = 100 + 100 * std::sin(2 * kPi * (Frame % 30) / 30.0);
      SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>(pulse));
      // The arrow is held inside the screen edges while the ring stays at the true position, so a
      // part outside the view still has a visible pointer.
      DrawRotaGraph(std::clamp(px, 30, 610), std::clamp(py, 30, 450), 0.6, turn, HintArrow, 1);
    }
  }
  // The text box in the lower right corner, one line per "/".
  const char* text = StepHint(step);
  const char* lines[8];
  std::int32_t lengths[8];
  int n = 0;
  std::int32_t longest = 0;
  for (const char* p = text; n < 8;) {
    const char* end = std::strchr(p, '/');
    const std::int32_t len = end ? static_cast<std::int32_t>(end - p)
                                 : static_cast<std::int32_t>(std::strlen(p));
    lines[n] = p;
    lengths[n] = len;
    longest = std::max(longest, len);
    ++n;
    if (!end) break;
    p = end + 1;
  }
  // The box is anchored at the lower right and grows with the text, at 7 pixels per byte and 16
  // per line. Two lines, the longer of 40 bytes, give left 346 and top 442.
  const std::int32_t left = 626 - 7 * longest, top = 474 - 16 * n;
  const unsigned int dark = GetColor(10, 10, 10);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 70);
  DrawBox(left - 6, top - 6, 632, 480, dark, 1);
  // Five nested translucent boxes, each 2 pixels further in, add up to a soft edge that darkens
  // towards the text.
  for (int j = 0; j < 5; ++j)
    DrawBox(left + 2 * j - 2, top + 2 * j - 2, 628 - 2 * j, 476 - 2 * j, dark, 1);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  const unsigned int amber = GetColor(255, 200, 100);
  char line[256];
  for (int i = 0; i < n; ++i) {
    // Lines point into the hint constant and are not zero-terminated, so each is copied out before
    // drawing, cut at 255 bytes.
    const std::int32_t len = std::min<std::int32_t>(lengths[i], sizeof line - 1);
    std::memcpy(line, lines[i], static_cast<std::size_t>(len));
    line[len] = 0;
    const std::int32_t y = top + 16 * i;
    constexpr int kAround[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // Four dark copies, each one pixel off, form an outline; the amber text has to be drawn last
    // to lie on top.
    for (const auto& d : kAround)
      DrawStringToHandle(left + d[0], y + d[1], line, dark, Fonts[kFontHint]);
    DrawStringToHandle(left, y, line, amber, Fonts[kFontHint]);
  }
}

void CubBoot_CL::Draw() {
  const unsigned int black = GetColor(0, 0, 0);
  if (Frame < 120) {
    // Solid black up to frame 90, then a fade over 30 frames: frame 105 gives 127.
    const int alpha = Frame <= 90 ? 255 : static_cast<int>((120 - Frame) * 255 / 30);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
    DrawBox(0, 0, 640, 480, black, 1);
    DrawStringToHandle(5, 461, "Press cancel button to skip boot demo.", GetColor(170, 170, 170),
                       Fonts[kFontHint]);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  } else {
    DrawStepHint(Step);
    if (LookActivity > 0) {
      // The crosshair stays opaque above 30 and then fades: 30 * 8.5 meets 255 without a jump, and
      // 10 gives 85.
      const int alpha = LookActivity > 30 ? 255 : static_cast<int>(LookActivity * 8.5);
      const unsigned int colour =
          PickedPart >= 0 ? GetColor(255, 255, 255) : GetColor(100, 100, 100);
      SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
      DrawLine(310, 240, 330, 240, colour);
      DrawLine(320, 230, 320, 250, colour);
      SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
    if (LabelTimer > 0 && ShowLabels == 1 && PickedPart >= 0) {
      char buf[32];
      const char* label = PartLabel(PickedPart, buf, sizeof buf);
      const auto len = static_cast<int>(std::strlen(label));
      DrawBox(328, 243, 346 + 7 * len, 261, black, 1);
      DrawStringToHandle(337, 245, label, GetColor(255, 255, 255), Fonts[kFontHint], black);
    }
  }
  // These timers run down here, so calling Draw more or less often than Update changes how long
  // the crosshair and label stay.
  if (LookActivity > 0) --LookActivity;
  if (LabelTimer > 0) --LabelTimer;
  if (EndCountdown > 0) {
    // The closing fade darkens as the countdown falls: 15 gives 0 and 1 gives 238, after which
    // Update leaves the scene.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, (15 - EndCountdown) * 255 / 15);
    DrawBox(0, 0, 640, 480, black, 1);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  }
}
