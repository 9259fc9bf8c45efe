/*
 * Throws a piece of debris out at a random velocity and spin, pulls it down and swaps it for two
 * effects where it meets the ground. Init3d draws the random values, Update applies them and tests
 * the ground, and Land removes the piece and creates the effects through the object factory.
 * Heights grow downwards: an upward throw is negative, and a piece has landed once its y is no
 * less than the ground's. Draw adds a glow in FLIR view while the piece is young.
 */
#include "Object/Concreate/effects/cub_obj_debri.h"

#include <algorithm>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/effect_helpers.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "kit/kit.h"

using namespace cub_effects;

namespace {

constexpr std::int32_t kSmokeSplash = 31005;
constexpr std::int32_t kPuff = 38003;
constexpr std::int32_t kGlowImage = 0;

// The settings of the puff a landing piece leaves.
struct PuffSettings {
  std::int32_t speed, speedStep;
  double scaleStart;
  std::int32_t spin;
  double scaleEnd;
  std::int32_t life;
};

// The factory hands back a base pointer; if it is null or another kind of object, the cast yields
// null and nothing is set.
void SetPuff(CubObjBase_CL* puff, const PuffSettings& s) {
  if (auto* e = dynamic_cast<CubCommonEffect_CL*>(puff)) {
    e->Speed = s.speed;
    e->SpeedStep = s.speedStep;
    e->ScaleStart = s.scaleStart;
    e->Spin = s.spin;
    e->ScaleEnd = s.scaleEnd;
    e->Life = s.life;
  }
}

}  // namespace

void CubObjDebri_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Mesh.Build(CubEffectModels::kDebris, *this);
}

void CubObjDebri_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                            const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  CubCommonCalc_CL& calc = System->CommonCalc;
  Velocity[0] = calc.Random(400) - 200;
  Velocity[1] = -calc.Random(500) - 100;
  Velocity[2] = calc.Random(400) - 200;
  for (std::int32_t& s : Spin) s = calc.Random(6000) - 3000;
  // A small share of the pieces glows at four times the usual base size.
  GlowSize = calc.Random(100) <= 5 ? 2.0 : 0.5;
  GlowLife = calc.Random(60) + 15;
  DrawDistance = 112000;
  DetailDistance = 112000;
  FadeBand = 6000;
  BuildModel(0);
  Mesh.AddFaces(CubEffectModels::kDebris, *this);
}

void CubObjDebri_CL::Update() {
  // Gravity adds 30 a frame up to the limit: a throw at -100 goes on with -70, -40, -10 and 20, so
  // it turns downwards on the fourth frame.
  Velocity[1] = std::min(Velocity[1] + 30, kFastestFall);
  CubPose step;
  step.x = Velocity[0];
  step.y = Velocity[1];
  step.z = Velocity[2];
  MoveBy(step);
  AddAngles({Spin[0], Spin[1], Spin[2]});

  std::int32_t ground = 0;
  if (GroundHeight(*System, Pose.x, Pose.z, &ground)) {
    if (Pose.y >= ground) {
      // One unit above the ground, so that the splash Land creates at this position does not start
      // below the surface.
      Pose.y = ground - 1;
      Land();
    }
  } else if (Age >= kFallWithoutGround) {
    Remove();
  }
  CubObj3d_CL::Update();
}

// Called from Update once Pose rests on the ground. Pose, Angles and System are still read after
// Remove, so Remove must not destroy the piece on the spot.
void CubObjDebri_CL::Land() {
  Remove();
  CubObjectFactory_CL& factory = System->ObjectFactory;
  CubCommonCalc_CL& calc = System->CommonCalc;
  factory.CreateObject(kSmokeSplash, Pose, Angles, 0);

  CubPose at;
  at.x = Pose.x + calc.Random(200) - 100;
  at.y = Pose.y + calc.Random(200) - 100;
  at.z = Pose.z + calc.Random(200) - 100;
  CubAngles turn;
  turn.heading = Angles.heading + calc.Random(36000);
  turn.pitch = Angles.pitch + calc.Random(36000);
  turn.roll = Angles.roll;
  CubObjBase_CL* puff = factory.CreateObject(kPuff, at, turn, 0);
  const std::int32_t spin = calc.Random(200) - 100;
  // In field order: speed 10 without change, scale from 3 to 20, the random spin, and a life of
  // 30.
  SetPuff(puff, PuffSettings{10, 0, 3.0, spin, 20.0, 30});
}

void CubObjDebri_CL::DrawQuad(CubModelQuad* quad) { DrawFlatQuad(quad, 48, 48, 48); }

void CubObjDebri_CL::Draw() {
  CubObj3d_CL::Draw();
  if (!System->ObjectManager.IsFlirOn() || Age > static_cast<std::uint32_t>(GlowLife)) return;
  // Still hot: it glows in night vision.
  CubCommonCalc_CL& calc = System->CommonCalc;
  // Strength and size are drawn anew on each call, which makes the glow flicker.
  SetDrawBlendMode(DX_BLENDMODE_ADD, AsByte(calc.Random(70) + 50));
  const double size = calc.Random(5) / 10.0 + GlowSize;
  DrawSprite(TextureTable ? TextureTable[kGlowImage] : -1, 0, size, 0);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
