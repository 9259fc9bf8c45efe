// The player's JagdPanther seen from outside: its body model follows the
// machine's state (burner level, exhaust shimmer, motions, joint poses).
#include <algorithm>
#include <cstdlib>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_heat_haze.h"
#include "Object/Concreate/player/cub_player_jagd_panther.h"
#include "Object/Concreate/walkers/jagd_panther/cub_jagd_panther_body.h"
#include "Object/cub_geometry.h"
#include "Object/cub_joint_manager.h"

namespace {

constexpr std::int32_t kHeatHaze = 32009;
constexpr std::int32_t kFlamePoint = 2;

// Share of a signed value up to 300, scaled to k: trunc(|v| / 300 * k), at most k.
std::int32_t Part(std::int32_t v, std::int32_t k) {
  const auto share = static_cast<std::int32_t>(static_cast<float>(std::abs(v)) / 300.0f *
                                               static_cast<float>(k));
  return std::min(share, k);
}

void SetPitch(CubJointManager_CL& j, std::uint32_t path, std::int32_t x) {
  CubAngles a = j.GetJointAngles(path);
  a.pitch = x;
  j.SetJointAngles(path, a);
}

void SetRoll(CubJointManager_CL& j, std::uint32_t path, std::int32_t z) {
  CubAngles a = j.GetJointAngles(path);
  a.roll = z;
  j.SetJointAngles(path, a);
}

// Opening grows the pitch by 600 a frame up to the limit; closing takes 600 a
// frame off and rests at 0 once it would leave 0..18000.
void OpenOrClose(CubJointManager_CL& j, std::uint32_t path, bool open, std::int32_t limit) {
  CubAngles a = j.GetJointAngles(path);
  if (open) {
    a.pitch = std::min(a.pitch + 600, limit);
  } else {
    a.pitch -= 600;
    if (a.pitch < 0 || a.pitch > 18000) a.pitch = 0;
  }
  j.SetJointAngles(path, a);
}

}  // namespace

void CubPlayerJagdPanther_CL::AnimateBody() {
  if (!BodyModel) return;
  CubJointManager_CL* joints = BodyModel->GetJointManager();
  if (!joints) return;
  CubJointManager_CL& j = *joints;
  const std::int32_t f = ForwardSpeed;
  const std::int32_t s = SlideSpeed;
  const std::int32_t ti = TurnInput;

  // Burner level, read by the burners' flame pictures.
  if (auto* body = dynamic_cast<CubJagdPantherBody_CL*>(BodyPart(1))) {
    CubBurnerLevel& l = body->BurnerLevel;
    if (l.countdown > 0) {
      --l.countdown;
    } else if (DashingNow && f < 0) {
      l.level = static_cast<std::uint8_t>(std::min(l.level + 1, 3));
      l.countdown = 2;
    } else if (InJump) {
      l.level = static_cast<std::uint8_t>(std::min(l.level + 1, 7));
      l.countdown = 3;
    } else if (l.level > 0) {
      --l.level;
      l.countdown = 1;
    }
  }

  // Exhaust shimmer, one burner every fourth frame.
  if (InJump || DashingNow) {
    const std::uint32_t burner = Age % 8 == 0 ? 14 : Age % 8 == 4 ? 15 : 0;
    CubObjBase_CL* part = burner ? BodyPart(burner) : nullptr;
    if (part) {
      CubCommonCalc_CL& calc = System->CommonCalc;
      CubObjBase_CL* haze = System->ObjectFactory.CreateObject(
          kHeatHaze, part->GetPointWorld(kFlamePoint), Angles, 0);
      if (auto* h = dynamic_cast<CubHeatHaze_CL*>(haze)) {
        h->VelocityY = calc.Random(10) - 5;
        h->VelocityZ = calc.Random(30) + f + 10;
        h->VelocityX = calc.Random(10) + s - 5;
      }
    }
  }

  // Stage judges pose the machine themselves in an outro.
  if (MotionOff) return;

  // Motion choice; a dash always starts forward.
  std::int32_t motion = 0;
  if (InJump && !JumpingBefore) {
    motion = 1003;
  } else if (InJump) {
  } else if (IdleNow && !IdleBefore) {
    motion = 1000;
  } else if (DashingNow && !DashingBefore) {
    motion = 1001;
  } else if (DashingNow) {
  } else if (WalkingNow && !WalkingBefore) {
    motion = 1002;
  } else if (WalkingNow) {
  } else if (TurningNow && !TurningBefore) {
    motion = ti > 0 ? 1008 : 1009;
  }
  auto start = [&](std::int32_t m) {
    BodyMotion = m;
    j.SetMotionScript(System->Director.Executant.LoadJointScenario(m));
  };
  if (motion) start(motion);
  if (WalkingNow) {
    const std::int32_t walk = f == 0 ? (s > 0 ? 1006 : 1007) : 1002;
    if (BodyMotion != walk) start(walk);
  }

  // Stride, as the Type-12 keeps it.
  if (WalkingNow || DashingNow) {
    StrideLevel = static_cast<std::uint8_t>(std::min<std::int32_t>(StrideLevel + 1, 200));
    const std::uint8_t hold = DashingNow ? 20 : 14;
    StrideLevel = std::min(StrideLevel, hold);
  } else if (StrideLevel > 0) {
    --StrideLevel;
  }

  // Wing and burners.
  OpenOrClose(j, 13, InJump != 0, 9000);
  OpenOrClose(j, 14, InJump || DashingNow, 5000);
  OpenOrClose(j, 15, InJump || DashingNow, 5000);

  // Turn rate follows the turn input while the machine moves.
  if (DashingNow || WalkingNow || InJump) {
    if (std::abs(ti - TurnRate) <= 30) {
      TurnRate = ti;
    } else {
      TurnRate += ti > TurnRate ? 30 : -30;
    }
    TurnRate = std::clamp(TurnRate, -300, 300);
  } else {
    TurnRate = 0;
  }
  const std::int32_t tr = TurnRate;

  // Dash legs.
  if (DashingNow) {
    const std::int32_t v = Part(tr, 1000);
    if (tr < 0) {
      j.SetJointAngles(21, {33000, 0, 35000});
      SetPitch(j, 211, 6000 - v);
      SetPitch(j, 2111, 32000);
      j.SetJointAngles(22, {2 * v + 33000, v, v / 2 + 1000});
      SetPitch(j, 221, 6000);
      SetPitch(j, 2211, 32000);
    } else if (tr > 0) {
      j.SetJointAngles(21, {2 * v + 33000, -v, 35000 - v / 2});
      SetPitch(j, 211, 6000 - v);
      SetPitch(j, 2111, 32000);
      j.SetJointAngles(22, {33000, 0, 1000});
      SetPitch(j, 221, 6000);
      SetPitch(j, 2211, 32000);
    } else {
      j.SetJointAngles(21, {33000, 0, 35000});
      j.SetJointAngles(22, {33000, 0, 1000});
      SetPitch(j, 211, 6000);
      SetPitch(j, 221, 6000);
      SetPitch(j, 2111, 32000);
      SetPitch(j, 2211, 32000);
    }
    const std::int32_t b = Part(s, 500);
    if (s < 0) {
      j.AddJointAngles(21, {0, 0, -2 * b});
      j.AddJointAngles(22, {0, 0, -b});
    } else if (s > 0) {
      j.AddJointAngles(21, {0, 0, b});
      j.AddJointAngles(22, {0, 0, 2 * b});
    }
  }

  // Jump legs, once the crouch of the jump motion is over (the Type-12's pose).
  if (InJump && j.GetMotionClock() > 13) {
    for (std::uint32_t leg : {21u, 22u}) {
      CubAngles a = j.GetJointAngles(leg);
      a.pitch = 500;
      a.roll = 0;
      j.SetJointAngles(leg, a);
    }
    const std::int32_t m2 = Part(s, 500);
    if (s < 0) {
      SetRoll(j, 21, -3 * m2);
      SetRoll(j, 22, -2 * m2);
    } else if (s > 0) {
      SetRoll(j, 21, 2 * m2);
      SetRoll(j, 22, 3 * m2);
    }
    const std::int32_t m1 = Part(tr, 1000);
    if (tr < 0) {
      j.AddJointAngles(22, {0, 0, m1});
      SetPitch(j, 22, 2 * m1 + 500);
      j.AddJointAngles(21, {0, 0, m1});
    } else if (tr > 0) {
      j.AddJointAngles(22, {0, 0, -m1});
      j.AddJointAngles(21, {0, 0, -m1});
      SetPitch(j, 21, 2 * m1 + 500);
    }
  }

  // Upper body: it turns with the whole turret and both arms follow the pitch.
  if (InputEnabled) {
    const std::int32_t p = AngleDiff(0, Angles.pitch);
    j.SetJointAngles(1, {p / 3, TurretYaw, 0});
    j.SetJointAngles(11, {2 * (p / 3), 0, 0});
    j.SetJointAngles(12, {2 * (p / 3), 0, 0});
  } else {
    j.SetJointAngles(1, {0, 0, 0});
    j.SetJointAngles(11, {0, 0, 0});
    j.SetJointAngles(12, {0, 0, 0});
  }
}
