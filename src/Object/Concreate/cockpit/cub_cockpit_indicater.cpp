/*
 * Turns scene values into needle gauges. Init3d picks the motion limits by Type and makes an
 * off-screen image; each Update then reads the target, moves the needle and redraws that image,
 * which DrawQuad lays over the dial. A Type outside the table stays fixed and shows plain pictures
 * throughout.
 */
#include "Object/Concreate/cockpit/cub_cockpit_indicater.h"

#include <algorithm>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/cockpit/cub_cockpit_look.h"
#include "kit/kit.h"

namespace {

// Angles are in hundredths of a degree and speeds in the same unit per frame; step is the speed
// gained each frame.
struct GaugeKind {
  std::int32_t type, min, max, step, maxSpeed;
  bool mirrored;
};
constexpr GaugeKind kMoving[] = {
    {37635, -4500, 22500, 20, 500, true},   // oil_press
    {37636, 0, 27000, 20, 20, false},       // engine 1
    {37638, 1000, 17000, 20, 800, false},   // fuel, two needles
    {37639, -9000, 21000, 15, 300, true},   // flow
    {37640, 0, 27000, 20, 20, false},       // engine 2
};
constexpr std::int32_t kFuel = 37638;
constexpr double kRadiansPerHundredth = 3.14159265358979323846 / 18000.0;

}  // namespace

CubCockpitIndicater_CL::~CubCockpitIndicater_CL() {
  // The object owns this screen handle, and -1 means that none has been made.
  if (NeedleScreen != -1) DeleteGraph(NeedleScreen, 0);
}

void CubCockpitIndicater_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Body.Build(this, CubCockpitModels::Gauge());
}

void CubCockpitIndicater_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                    const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(0);
  DrawDistance = 800000;
  DetailDistance = 800000;
  FadeBand = 40000;
  Fixed = 1;
  Spring = Mirrored = 0;
  StepSize = MaxSpeed = MinAngle = MaxAngle = 0;
  for (const GaugeKind& k : kMoving) {
    if (k.type != Type) continue;
    Fixed = 0;
    Spring = 1;
    Mirrored = k.mirrored ? 1 : 0;
    MinAngle = k.min;
    MaxAngle = k.max;
    StepSize = k.step;
    MaxSpeed = k.maxSpeed;
  }
  // The needle starts on the current value, so it does not sweep up from zero on the first frame.
  Target = Fixed ? 0 : ReadTarget();
  Angle = Target;
  Speed = 0;
  // A repeated Init3d would otherwise leak the previous screen.
  if (NeedleScreen != -1) DeleteGraph(NeedleScreen, 0);
  int w = 0, h = 0;
  if (!texture_table || GetGraphSize(texture_table[0], &w, &h) == -1 || w <= 0 || h <= 0)
    w = h = 32;
  NeedleWidth = w;
  NeedleHeight = h;
  NeedleScreen = MakeScreen(w, h, 0);
  Body.AddFaces(this, CubCockpitModels::Gauge());
}

std::int32_t CubCockpitIndicater_CL::ReadTarget() const {
  const CubBoot_CL* s = CubCockpitLook::Scene(System);
  if (!s) return 0;
  switch (Type) {
    case 37635: return s->OilPress;
    case 37636: return s->Eng1Rpm;
    case 37638: return s->Fuel;
    case 37639: return s->Flow;
    case 37640: return s->Eng2Rpm;
    default: return 0;
  }
}

// Speed grows by StepSize while heading for the target. At rest or moving away, it gets a push of
// five steps instead, and the needle snaps to the target if two frames at that speed would pass
// it. With step 20, a resting needle less than 200 from its target therefore jumps there at once.
// From 0 towards 1000 with a limit of 500, it runs 100, 220, 360 and on to 1120, swings out to
// 1260, falls back to 940 and then settles on 1000.
void CubCockpitIndicater_CL::MoveNeedle() {
  if (Fixed) {
    Angle = Target;
    Speed = 0;
    return;
  }
  const std::int32_t s = StepSize;
  // Braked five times harder than it speeds up; it settles once its next two
  // frames would no longer reach the target.
  auto settle_or_push = [&](std::int32_t push, bool (*reaches)(std::int32_t, std::int32_t)) {
    bool goes_on = false;
    if (Spring) {
      Speed += push;
      goes_on = reaches(Angle + 2 * Speed, Target);
    }
    if (!goes_on) {
      Angle = Target;
      Speed = 0;
    }
  };
  if (Angle < Target) {
    if (Speed > 0)
      Speed += s;
    else
      settle_or_push(5 * s, [](std::int32_t a, std::int32_t t) { return a <= t; });
  } else if (Angle > Target) {
    if (Speed < 0)
      Speed -= s;
    else
      settle_or_push(-5 * s, [](std::int32_t a, std::int32_t t) { return a >= t; });
  }
  // The settling test above uses the speed before this limit, so an engine gauge limited to 20
  // still tests with its push of 100.
  Speed = std::clamp(Speed, -MaxSpeed, MaxSpeed);
  Angle += Speed;
  // The needle bounces off its stops.
  if (Angle < MinAngle) {
    Angle = MinAngle;
    Speed = -Speed;
  } else if (Angle > MaxAngle) {
    Angle = MaxAngle;
    Speed = -Speed;
  }
}

void CubCockpitIndicater_CL::Update() {
  Target = ReadTarget();
  MoveNeedle();
  if (!Fixed) DrawNeedle();
  CubObj3d_CL::Update();
}

void CubCockpitIndicater_CL::DrawNeedle() {
  if (Fixed) return;
  const int needle =
      CubCockpitLook::Image(TextureTable, CubCockpitLook::Set(System), kImagesPerSet, 1);
  const double turn = (Mirrored ? -Angle : Angle) * kRadiansPerHundredth;
  // The needle is drawn on the current draw screen, copied into NeedleScreen and wiped again. This
  // erases whatever that screen held, so it has to run before the frame's picture is drawn there,
  // as it does from Update.
  ClearDrawScreen();
  DrawRotaGraph(NeedleWidth / 2, NeedleHeight / 2, 1.0, turn, needle, 1);
  // The second fuel needle mirrors the first: at 4500 they stand 45 degrees either side of
  // upright.
  if (Type == kFuel) DrawRotaGraph(NeedleWidth / 2, NeedleHeight / 2, 1.0, -turn, needle, 1);
  GetDrawScreenGraph(0, 0, NeedleWidth, NeedleHeight, NeedleScreen);
  ClearDrawScreen();
}

void CubCockpitIndicater_CL::DrawQuad(CubModelQuad* quad) {
  if (quad->textureIndex == 1 && !Fixed) {
    DrawQuadWithGraph(quad, NeedleScreen);
    return;
  }
  DrawQuadWithGraph(quad, CubCockpitLook::Image(TextureTable, CubCockpitLook::Set(System),
                                                kImagesPerSet, quad->textureIndex));
}
