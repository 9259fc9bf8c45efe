/*
 * Sends out rows of sand puffs near the camera. Age counts the frames since the last burst; when
 * it reaches Timer, Update resets it, moves the emitter to a random spot on the ground around the
 * eye and creates the puffs there.
 */
#include "Object/Concreate/effects/cub_sand_smoke_source.h"

#include "Control/cub_object_factory.h"
#include "Object/Concreate/effects/effect_helpers.h"

using namespace cub_effects;

void CubSandSmokeSource_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose,
                                          CubAngles angles, const int* image_table) {
  Timer = system->CommonCalc.Random(15);
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  SetSpriteReach(this, 50000, 6000);
}

void CubSandSmokeSource_CL::Update() {
  if (Age == static_cast<std::uint32_t>(Timer)) {
    Age = 0;
    CubPose eye;
    CubAngles view;
    System->Camera.GetPose(&eye, &view);
    // The random square is centred about 7350 and 2450 units upwind, matching the 3 to 1 drift of
    // the puffs in x and z.
    Pose.x = eye.x + System->CommonCalc.Random(40000) - 27350;
    Pose.z = eye.z + System->CommonCalc.Random(40000) - 22450;
    Timer = System->CommonCalc.Random(15) + 30;
    std::int32_t h = 0;
    if (GroundHeight(*System, Pose.x, Pose.z, &h)) {
      Pose.y = h + 300;
      // Blowing off a ridge: move back up onto it.
      std::int32_t beyond = 0;
      GroundHeight(*System, Pose.x + 8700, Pose.z + 2900, &beyond);
      // Larger y is lower, so this is true when the ground downwind lies more than 1000 units
      // below the emitter's.
      if (beyond + 300 - Pose.y > 1000) {
        Pose.x -= 11700;
        Pose.z -= 3900;
        GroundHeight(*System, Pose.x, Pose.z, &h);
        Pose.y = h + 300;
      }
    }
    // Six puffs along an arc.
    for (int deg = 0; deg <= 25; deg += 5) {
      // Angle 0 puts a puff at x + 6000; 25 degrees puts it near x + 5438, z + 2536.
      const std::int32_t x = Pose.x + static_cast<std::int32_t>(6000.0f * CosDegrees(deg));
      const std::int32_t z = Pose.z + static_cast<std::int32_t>(6000.0f * SinDegrees(deg));
      System->ObjectFactory.CreateObject(kSandSmoke, Offset(x, Pose.y, z), Angles, 0);
    }
  }
  CubObjBillbord_CL::Update();
}
