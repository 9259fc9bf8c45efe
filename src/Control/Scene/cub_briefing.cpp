/*
 * Runs the mission briefing as two pages over one set of picture and sound handles: a flat map
 * with rising narration, then a 3-D map whose routes follow MapTime. Init loads the handles and
 * resets the clocks, Update moves the volumes, narration, camera and MapTime, DrawRouteArrows
 * renders the routes into WorkScreen, and Draw lays the page's frame and text over that picture.
 * The key handlers switch MapPage and start FadeOut; while FadeOut runs they change nothing on the
 * page, and Update counts down to the next scene.
 */
#include "Control/Scene/cub_briefing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Control/cub_input_bits.h"
#include "Control/cub_object_factory.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/briefing/cub_briefing_arrow.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kCockpitStartMission = 11;
// The text window of the map page.
constexpr int kTextLeft = 20, kTextTop = 352, kTextRight = 590, kTextBottom = 462;
constexpr std::int32_t kTextWindowHeight = kTextBottom - kTextTop;
constexpr int kCompassX = 584, kCompassY = 56;
// The page's frame over the map: a strip along the top, the area name's
// plate left of the compass, the explanation window's frame and the tab
// above it.
constexpr std::int32_t kFrameStrip = 6, kAreaPlateLeft = 360, kAreaPlateBottom = 31,
                       kTextTabLeft = 14, kTextTabRight = 214, kTextTabTop = 330, kTextFrameTop = 346;

// The handle goes back to -1, so a second Release, or the destructor after one, finds nothing left
// to delete.
void Drop(std::int32_t& handle) {
  if (handle != -1) DeleteGraph(handle);
  handle = -1;
}

std::int32_t LoadNumbered(const char* pattern, int mission) {
  char name[96];
  std::snprintf(name, sizeof name, pattern, mission);
  return LoadGraphWithFallback(name);
}

void PlaySe(CubSystemManager_CL* root, std::int32_t id) { root->SoundManager.PlaySe(id, 0, 255, -1); }

// Every own route: type 37000 of kind 0.
template <class F>
void ForEachArrow(CubSystemManager_CL& root, F f) {
  // The next link is read after f returns, so f must not take the visited node out of the list.
  for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next) {
    if (!n->object || n->object->GetTypeId() != CubBriefingArrow_CL::kTypeId) continue;
    if (auto* arrow = dynamic_cast<CubBriefingArrow_CL*>(n->object)) f(*arrow);
  }
}

// The last moment of one route's clock: 15 past the final waypoint's timeout, but at least 5150.
// That is when Update's camera reaches its ceiling, as -191000 - 60 * 5150 = -500000. A route
// without waypoints ends at 5150 too.
std::uint32_t RouteEnd(const CubBriefingArrow_CL& arrow) {
  const CubWaypoint* last = arrow.RouteList;
  while (last && last->next) last = last->next;
  const std::uint32_t end = last ? last->timeout + 15 : 0;
  return std::max<std::uint32_t>(end, 5150);
}

}  // namespace

CubBriefing_CL::~CubBriefing_CL() { Release(); }

void CubBriefing_CL::Release() {
  Drop(MapPicture);
  Drop(MapFadePicture);
  Drop(MissionWindow);
  Drop(StartWindow);
  Drop(Compass);
  Drop(ExplanationText);
  Drop(ScrollUpMark);
  Drop(ScrollDownMark);
  Drop(NarrationPicture);
  Drop(WorkScreen);
  if (NarrationVoice != -1) DeleteSoundMem(NarrationVoice);
  NarrationVoice = -1;
}

// Level 9 leaves v as it is and each level below divides it by 1.8 once more: v 255 gives 255 at
// level 9 and 141 at level 8. Levels above 9 count as 9, and level 0 is silent. At any other level
// a v of 0 comes out as 1.
int CubBriefing_CL::VoiceVolume(int v, std::uint8_t level) {
  if (level == 0) return 0;
  double scaled = v / std::pow(1.8, 9 - std::min<int>(level, 9));
  if (scaled <= 0.0) scaled = 1.0;
  return static_cast<int>(scaled);
}

void CubBriefing_CL::Init(CubSystemManager_CL* root) {
  Root = root;
  MapTime = 0;
  FrameCount = 0;
  FadeOut = 0;
  TextScroll = 0;
  ZoomIn = 0;
  RepeatCounter = 0;
  MusicState = 0;
  MapPage = 0;
  FollowHeading = 0;
  Loader.Init(root);
  // Frees the handles of an earlier briefing before the loads below overwrite them. On the first
  // run they are all -1 and nothing is deleted.
  Release();
  WorkScreen = MakeScreen(640, 480, 0);

  const int mission = root->Director.MissionNumber;
  MapPicture = LoadNumbered("./Res/gui/briefing_map_%02d.bmp", mission);
  MapFadePicture = LoadNumbered("./Res/gui/briefing_map_fade_%02d.bmp", mission);
  MissionWindow = LoadNumbered("./Res/gui/briefing_exp_win_m%02d.bmp", mission);
  ExplanationText = LoadNumbered("./Res/gui/briefing_exp_text_m%02d.bmp", mission);
  StartWindow = LoadGraphWithFallback("./Res/gui/briefing_exp_win_start.bmp");
  Compass = LoadGraphWithFallback("./Res/gui/briefing_compass.bmp");
  ScrollUpMark = LoadGraphWithFallback("./Res/gui/briefing_exp_win_up.bmp");
  ScrollDownMark = LoadGraphWithFallback("./Res/gui/briefing_exp_win_dwn.bmp");

  int width = 0, height = 0;
  // A text 300 pixels high can scroll by 300 - 110 = 190. A text that is missing or shorter than
  // the window leaves 0, so the limit is not negative, which the clamp in OnKeysHeld relies on.
  TextScrollLimit = 0;
  if (ExplanationText != -1 && GetGraphSize(ExplanationText, &width, &height) == 0 &&
      height >= kTextWindowHeight)
    TextScrollLimit = height - kTextWindowHeight;

  NarrationPicture = LoadNumbered("./Res/gui/Narration%02d.bmp", mission);
  NarrationOffset = -30;
  char voice[64];
  std::snprintf(voice, sizeof voice, "./Res/sound/voice/na4%02d.wav", mission);
  NarrationVoice = LoadSoundMem(voice, 3);
}

void CubBriefing_CL::Update() {
  if (!Root) return;
  CubSystemManager_CL& root = *Root;
  CubSoundManager_CL& sound = root.SoundManager;

  // The music steps aside for the narrator, and comes back after the voice.
  if (FrameCount >= 31 && FrameCount <= 60)
    sound.SetMusicVolume(static_cast<std::uint8_t>(255 - 4 * (FrameCount - 30)));
  // Starts the return of the music once per Init, since the state ends at 1 and not at 0. The wait
  // for frame 76 lets the dip finish and the voice begin first; a voice that failed to load does
  // not count as playing, so the music still comes back.
  if (MusicState == 0 && CheckSoundMem(NarrationVoice) != 1 && FrameCount >= 76) MusicState = 30;
  // The dip above ends at 255 - 4 * 30 = 135, and the first step here takes 30 to 29 and sets 139,
  // so the volume climbs on without a jump.
  if (MusicState >= 3) {
    --MusicState;
    sound.SetMusicVolume(static_cast<std::uint8_t>(255 - 4 * MusicState));
  } else if (MusicState == 2) {
    sound.SetMusicVolume(255);
    MusicState = 1;
  }
  ++FrameCount;

  // OnKeysReleased starts this at 7, so the first step gives 6 * 255 / 15 = 102. The step that
  // reaches 0 stops the voice and changes the scene; the return below keeps narration, camera and
  // route clock still meanwhile.
  if (FadeOut > 0) {
    --FadeOut;
    const int v = std::clamp(FadeOut * 255 / 15, 0, 255);
    ChangeVolumeSoundMem(VoiceVolume(v, sound.VoiceLevel), NarrationVoice);
    if (FadeOut == 0) {
      StopSoundMem(NarrationVoice);
      CubGameDirector_CL& d = root.Director;
      if (d.MissionNumber == kCockpitStartMission && root.BootOn == 1 && d.MachineKind == 0)
        d.SetState(CubSceneState::Boot);
      else
        d.SetState(CubSceneState::Mission);
    }
    return;
  }

  // Four pixels every three frames; the voice starts as the picture comes in.
  const std::int32_t before = NarrationOffset;
  NarrationOffset += root.FrameCounter % 3 == 2 ? 2 : 1;
  // Tests for crossing zero rather than for equality, because a step of 2 can go from -1 to 1. The
  // offset only grows after Init, so the voice starts once.
  if (before < 0 && NarrationOffset >= 0) {
    ChangeVolumeSoundMem(VoiceVolume(255, sound.VoiceLevel), NarrationVoice);
    PlaySoundMem(NarrationVoice, DX_PLAYTYPE_BACK);
  }

  // The narration above moves on both pages, so a voice that has not begun still starts after the
  // player has opened the map.
  if (MapPage != 1) return;
  if (ZoomIn > 0) --ZoomIn;
  ForEachArrow(root, [&](CubBriefingArrow_CL& arrow) {
    // The walk also yields arrows of other kinds, but only an Own route steers the camera and
    // bounds the clock.
    if (arrow.Kind != CubBriefingArrowKind::Own) return;
    CubPose eye;
    CubAngles angles;
    root.Camera.GetPose(&eye, &angles);
    eye.x = arrow.Head.x;
    eye.z = arrow.Head.z;
    // Down from high over the zoom-in, then rising with the clock to a ceiling.
    eye.y = ZoomIn > 0 ? (-5 - ZoomIn) * 40000
                       : static_cast<std::int32_t>(std::max<std::int64_t>(
                             -191000 - std::int64_t{60} * MapTime, -500000));
    // Headings are in hundredths of a degree: the view turns by at most 10 degrees per update
    // towards the bearing less 90 degrees. Without following, it goes straight back to heading 0.
    if (FollowHeading == 1) {
      const std::int32_t turn =
          std::clamp(AngleDiff(angles.heading, arrow.Bearing - 9000), -1000, 1000);
      angles.heading = CubCommonCalc_CL::NormalizeAngle(angles.heading + turn);
    } else {
      angles.heading = 0;
    }
    root.Camera.SetPose(eye, angles);
    // Holds the clock at the end of the route, which also catches the fast forward of OnKeysHeld.
    // With several own routes the earliest end wins.
    MapTime = std::min(MapTime, RouteEnd(arrow));
  });
  MapTime += 10;
}

// Renders routes and labels on the draw screen, copies the result into WorkScreen for Draw, and
// clears the screen again. It has to run before Draw in a frame, or Draw shows the routes of an
// earlier time. Labels take a second pass so that no route covers them, and they share one
// LabelSpace.
void CubBriefing_CL::DrawRouteArrows() {
  if (!Root || MapPage != 1 || FadeOut > 0) return;
  ClearDrawScreen();
  CubBriefingArrow_CL::LabelSpace labels = LabelSpace();
  ForEachArrow(*Root, [&](CubBriefingArrow_CL& arrow) { arrow.DrawRoute(MapTime); });
  ForEachArrow(*Root, [&](CubBriefingArrow_CL& arrow) { arrow.DrawLabel(MapTime, &labels); });
  GetDrawScreenGraph(0, 0, 640, 480, WorkScreen);
  ClearDrawScreen();
}

// What the page draws over the map, so that no label goes under it: the
// frame's strip along the top, the area name's plate and the turning compass
// in the top right corner, and the explanation window with its tab and the
// hint below it.
CubBriefingArrow_CL::LabelSpace CubBriefing_CL::LabelSpace() const {
  CubBriefingArrow_CL::LabelSpace space;
  int w = 0, h = 0;
  if (Compass != -1) GetGraphSize(Compass, &w, &h);
  // The picture's corners reach this far as it turns.
  const std::int32_t reach = (std::max(w, h) * 3 + 3) / 4;
  space.covered = {{0, 0, 639, kFrameStrip - 1},
                   {kAreaPlateLeft, 0, 639, kAreaPlateBottom},
                   {kCompassX - reach, kCompassY - reach, kCompassX + reach, kCompassY + reach},
                   {kTextTabLeft, kTextTabTop, kTextTabRight, kTextFrameTop - 1},
                   {0, kTextFrameTop, 639, 479}};
  return space;
}

void CubBriefing_CL::Draw() {
  if (!Root) return;
  const unsigned int black = GetColor(0, 0, 0);
  if (FadeOut > 0) {
    DrawBox(0, 0, 640, 480, black, 1);
  } else if (MapPage == 1) {
    // At time 0 WorkScreen may not hold a picture of this page yet, so black is drawn instead.
    if (MapTime == 0)
      DrawBox(0, 0, 640, 480, black, 1);
    else
      DrawGraph(0, 0, WorkScreen, 1);
    if (ZoomIn > 0) {
      // The flat map grows and fades into the 3-D one.
      const int a = ZoomIn * 255 / 15;
      const int d = 255 - a;
      SetDrawBlendMode(DX_BLENDMODE_ADD, a);
      DrawExtendGraph(-d, -d, 640 + d, 480 + d, MapPicture, 0);
      SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    }
    DrawGraph(0, 0, StartWindow, 1);
    CubAngles camera;
    Root->Camera.GetAngles(&camera);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawRotaGraph(kCompassX, kCompassY, 1.0, -(camera.heading / 100.0) * 3.14159265358979 / 180.0, Compass, 1);
    SetDrawMode(DX_DRAWMODE_NEAREST);
    // Clips the scrolled text to its window. The full area must be set again before the marks and
    // the frame are drawn, or they would be cut off as well.
    SetDrawArea(kTextLeft, kTextTop, kTextRight, kTextBottom);
    DrawGraph(kTextLeft, kTextTop - TextScroll, ExplanationText, 1);
    SetDrawArea(0, 0, 640, 480);
    if (TextScroll != 0) DrawGraph(0, 0, ScrollUpMark, 1);
    if (TextScroll != TextScrollLimit) DrawGraph(0, 0, ScrollDownMark, 1);
    DrawGraph(0, 0, MissionWindow, 1);
  } else {
    DrawGraph(0, 0, MapPicture, 0);
    DrawGraph(35, 480 - NarrationOffset, NarrationPicture, 1);
    // Drawn after the narration, so the rising text passes beneath it.
    DrawGraph(0, 0, MapFadePicture, 1);
  }
  if (FrameCount < 8) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>((8 - FrameCount) * 30));
    DrawBox(0, 0, 640, 480, black, 1);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  }
}

void CubBriefing_CL::OnKeysPressed(std::uint32_t) {
  if (FadeOut == 0) RepeatCounter = 0;
}

// The page's actions run on release, and OnKeysHeld calls this too for its repeat. Decide opens
// the map page first and starts the mission from there.
void CubBriefing_CL::OnKeysReleased(std::uint32_t word) {
  if (!Root || FadeOut > 0) return;
  CubSystemManager_CL& root = *Root;
  CubGameDirector_CL& d = root.Director;
  if (word & CubInputBits::Decide) {
    if (MapPage == 1) {
      root.SoundManager.StopMusic();
      root.SoundManager.SetMusicVolume(255);
      FadeOut = 7;
      PlaySe(Root, 28);
    } else {
      MapTime = 0;
      MapPage = 1;
      ZoomIn = 15;
      PlaySe(Root, 10);
    }
  }
  if (word & CubInputBits::Cancel) {
    // Read before the scene changes and handed to the select scene afterwards, so that it comes up
    // on the mission just left.
    const std::int32_t mission = d.MissionNumber;
    root.SoundManager.StopMusic();
    root.SoundManager.SetMusicVolume(255);
    d.SetState(CubSceneState::MissionSelect);
    PlaySe(Root, 26);
    StopSoundMem(NarrationVoice);
    d.SelectMission.SelectMission(mission);
  }
  constexpr std::uint32_t kToggle = CubInputBits::ChangeWeapon | CubInputBits::WheelWeaponPrevious |
                                    CubInputBits::WheelWeaponNext | CubInputBits::ZoomToggle |
                                    CubInputBits::FlirToggle | CubInputBits::Flare;
  if (word & kToggle) {
    FollowHeading = FollowHeading ? 0 : 1;
    PlaySe(Root, FollowHeading ? 21 : 22);
  }
}

void CubBriefing_CL::OnKeysHeld(std::uint32_t word) {
  if (!Root || FadeOut > 0) return;
  // The first repeat comes on the 11th held call and later ones on every 6th, as the counter
  // restarts from 5. OnKeysPressed sets it to 0 so that a new press waits in full.
  if (++RepeatCounter > 10) {
    RepeatCounter = 5;
    OnKeysReleased(word);
  }
  // Update adds 10 of its own, so one held call per update moves the clock by 90 either way.
  // MapTime is unsigned, hence the test that stops at 0 instead of wrapping.
  if (word & (CubInputBits::SteerPointNext | CubInputBits::SlideRight)) MapTime += 80;
  if (word & (CubInputBits::SteerPointPrevious | CubInputBits::SlideLeft))
    MapTime = MapTime <= 100 ? 0 : MapTime - 100;
  if (MapPage == 1) {
    if (word & CubInputBits::Backward) TextScroll += 5;
    if (word & CubInputBits::Forward) TextScroll -= 5;
  }
  // Bounded so that no count of notches can overflow the sum.
  const std::int32_t wheel = std::clamp(Root->Director.WheelNotches, -10000, 10000);
  if (wheel < 0) TextScroll += 20 * -wheel;
  if (wheel > 0) TextScroll -= 20 * wheel;
  TextScroll = std::clamp(TextScroll, 0, TextScrollLimit);
}
