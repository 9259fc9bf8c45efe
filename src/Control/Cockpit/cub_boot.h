// The cockpit start-up checklist of state 11: the Type-12 pilot looks round
// the dark cockpit, aims at switches and MFD buttons and wakes the machine
// (battery, fuel, APU, engines, avionics), guided by hints. Cancel leaves for
// the mission.
//
// The cockpit objects read the published members below every frame.
#pragma once

#include <cstdint>

class CubSystemManager_CL;
class CubObjBase_CL;

// One MFD's page record, cleared whenever a page is chosen.
struct CubBootMfdPage {
  std::int32_t field[4] = {0, 0, 0, 0};
};

// A data-link track on the TAD page.
struct CubBootTrack {
  std::int32_t x = 0, y = 0, prevX = 0, prevY = 0;
};

// A cockpit part: the object and the model point that stands for it.
struct CubBootPart {
  CubObjBase_CL* object = nullptr;
  std::int32_t point = 0;
};

// The toggle switches, by their place after the 40 MFD buttons.
namespace CubBootSwitch {
inline constexpr int Battery = 0, Inverter = 1, ApuGen = 2, AcGenL = 3, AcGenR = 4, Feed = 5,
                     Pump = 6, Filter = 7, Refuel = 8, Apu = 9, Eng1 = 10, Eng2 = 11, Cam = 12,
                     Flir = 13, LsRng = 14, Hud = 15, MainMonitor = 16, Mfd1 = 17, Mfd2 = 18,
                     Hsi = 19, Rwr = 20, Tws = 21, Egi = 22, Cdu = 23, Jtrs = 24, Iff = 25,
                     LightMode = 26;
inline constexpr int kCount = 27;
}  // namespace CubBootSwitch

class CubBoot_CL {
 public:
  static constexpr int kPartCount = 67;
  static constexpr int kFirstToggle = 40;
  static constexpr int kSoundCount = 15;
  static constexpr int kFontCount = 4;
  static constexpr std::int32_t kLeverOff = 30300;
  static constexpr std::int32_t kLeverOn = 34300;
  static constexpr std::uint32_t kQuickFrame = 1830;
  static constexpr std::int32_t kNoPart = 67;

  CubBoot_CL();
  ~CubBoot_CL();
  CubBoot_CL(const CubBoot_CL&) = delete;
  CubBoot_CL& operator=(const CubBoot_CL&) = delete;

  void Load(CubSystemManager_CL* root);
  void Update();
  void RenderScreens();
  void Draw();
  void OnKeysPressed(std::uint32_t word);
  void OnKeysHeld(std::uint32_t word);
  void OnKeysReleased(std::uint32_t word);
  void OnAnalogInput(std::int32_t dx, std::int32_t dy, std::uint8_t channels);

  void SetSoundVolume(int k, std::int32_t base);
  void CollectCockpitParts();
  void DrawStepHint(std::int32_t step);
  // The procedure step the cockpit's state matches (0..31).
  std::int32_t EvaluateStep() const;
  // The hint text and the part it points at (kNoPart for none).
  static const char* StepHint(std::int32_t step);
  static std::int32_t StepPart(std::int32_t step);
  // The label of a part, "" out of range; OSB labels are written into buf.
  static const char* PartLabel(std::int32_t part, char* buf, unsigned size);
  // The OSB number 1..20 of a part index of one MFD (0..19).
  static std::int32_t OsbOfPart(std::int32_t p);

  // MFDs.
  void PressOsb(std::uint8_t* page, std::uint32_t on_clock, CubBootMfdPage* record,
                std::int32_t osb);
  void RenderMfd(std::uint8_t page, std::uint32_t on_clock, CubBootMfdPage* record, int screen);
  void DrawOsbLabel(std::int32_t osb, const char* first, const char* second, bool inverted);
  void UpdateMfdState();
  void MoveTracks();

  // Screens.
  void RenderWarningDisplay();
  void RenderPanel();
  void RenderHsi();
  void RenderRwr();
  void RenderMainMonitor();

  std::uint8_t Sw(int s) const { return Switches[s]; }
  bool EndRequested() const { return EndCountdown > 0; }

  CubSystemManager_CL* Root = nullptr;
  std::uint32_t Frame = 0;
  int Sounds[kSoundCount];
  int Fonts[kFontCount];  // 20/7, 14/3, 12/5, 12/8
  double Zoom = 1.0;
  std::int32_t HeadSlide = 0;
  std::uint8_t Lighting = 2;
  std::uint8_t Switches[CubBootSwitch::kCount] = {};
  std::uint8_t HsiSwitch = 0;  // mirror of the HSI byte for the instruments
  std::uint8_t ShowLabels = 1;
  CubBootPart Parts[kPartCount];
  std::int32_t PickedPart = -1;
  std::int32_t LookActivity = 0;
  std::int32_t LabelTimer = 0;
  std::int32_t ApuTimer = 0;
  std::int32_t Eng1Timer = 0;
  std::int32_t Eng2Timer = 0;
  std::int32_t PowerLevel = 0;
  std::int32_t OilPress = 22500;
  std::int32_t Eng1Rpm = 0;
  std::int32_t Eng2Rpm = 0;
  std::int32_t Fuel = 18000;
  std::int32_t Flow = 20000;
  std::uint32_t PoweredFrames = 0;
  std::uint32_t RwrFrames = 0;
  std::uint32_t GpsCountdown = 0;
  std::uint32_t IconFrames = 0;
  std::uint32_t LampMask = 0;
  std::uint8_t MasterCaution = 0;
  std::uint32_t MonitorFrames = 0;
  std::uint32_t CameraFrames = 0;
  std::uint32_t HudFrames = 0;
  std::int32_t Step = 0;
  std::uint32_t CompletionFrame = 0xFFFFFFFFu;
  std::int32_t EndCountdown = 0;
  std::uint32_t WarnPageFrames = 0;

  // Screens.
  int WarningScreen = -1;
  int PanelScreen = -1;
  int HsiScreen = -1;
  int RwrScreen = -1;
  int MonitorScreen = -1;
  int PanelBackgrounds[3] = {-1, -1, -1};
  int LampTiles[2][32];
  int IconLamp = -1;
  int CameraPicture = -1;
  int CameraBlurred = -1;
  int HintRing = -1;
  int HintArrow = -1;

  // MFDs.
  int Mfd1Screen = -1;
  int Mfd2Screen = -1;
  std::uint32_t Mfd1Frames = 0;
  std::uint32_t Mfd2Frames = 0;
  std::uint8_t MfdPage[2] = {0, 0};
  CubBootMfdPage MfdPageRecords[2];
  std::uint8_t DtsState = 0;
  std::uint32_t DtsCountdown = 0;
  std::uint8_t FcrMode = 0;
  std::uint8_t SeekerFlags = 0;
  std::uint8_t WaypointMask = 255;
  std::uint8_t MasterArm = 0;
  std::uint8_t ActiveStation = 0;
  std::uint8_t TadScale = 10;
  std::uint8_t TadMapLayer = 1;
  std::uint8_t TadLineLayer = 0;
  std::uint8_t TadWaypointsOff = 0;
  std::uint32_t SceneClock = 0;
  std::uint32_t ScanClock = 0;
  std::uint8_t ScanFreeze = 0;
  std::uint8_t ScanDirection = 0;
  std::int32_t ScanAngle = 0;
  std::int32_t ScanPaintedLower = 0;
  std::int32_t ScanPaintedUpper = 0;
  CubBootTrack Tracks[8];
  int ColorBar = -1;
  int TadMaps[3] = {-1, -1, -1};
  int TadRoads[3] = {-1, -1, -1};
  int TadExpressways[3] = {-1, -1, -1};
  int TadCities[3] = {-1, -1, -1};
  int RadarPicture = -1;
  int RadarMasks[2] = {-1, -1};

 private:
  void ReleaseImages();
  void ReleaseSounds();
  void StopAllSounds();
  void PlayOnce(int k);
  void UpdateSystems();
  void UpdateHead();
  void UpdatePicking();
  void StopEngine(int which);
  void StartEngine(int which);
  void UpdateSeekerTone();
  void UpdateSweep();
};
