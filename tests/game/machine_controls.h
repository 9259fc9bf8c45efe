// Tries a player's machine by the keys and the mouse alone, as a player
// sitting down in it would: hold the forward key and see it go where it
// faces, press fire and see a shot leave it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Control/cub_common_calc.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "kit/kit_test.h"

namespace machine_controls {

// The default key assignment and the kit's scan codes.
constexpr int kKeyW = 17;
constexpr int kKey1 = 2;
constexpr int kKey2 = 3;
constexpr int kKey3 = 4;
constexpr int kMouseLeft = 1;

// The type each machine kind drives (the Type-12 is type 0).
inline std::int32_t MachineType(int kind) { return kind == 0 ? 0 : 90000 + kind - 1; }

// -18000..18000.
inline std::int32_t Wrap(std::int32_t a) {
  a %= 36000;
  if (a > 18000) a -= 36000;
  if (a < -18000) a += 36000;
  return a;
}

// The heading of a horizontal move: 0 towards -z, 9000 towards -x, 18000
// towards +z (the way the machines face).
inline std::int32_t HeadingOf(std::int64_t dx, std::int64_t dz) {
  const double a = std::atan2(-static_cast<double>(dx), -static_cast<double>(dz)) * 18000.0 / M_PI;
  return Wrap(static_cast<std::int32_t>(std::lround(a)));
}

// Runs from a harness pass hook: call Pass() at every pass; it waits until the
// kind's machine has stood in the player's place for `settle` passes, then
// drives it and records what it saw. Keys go through the kit's input, so the
// game reads them as it reads a player's.
class Probe {
 public:
  explicit Probe(int kind, int settle) : kind_(kind), settle_(settle) {}

  void Pass(CubSystemManager_CL& root) {
    CubObjBase_CL* object = root.ObjectManager.GetPlayer();
    CubPlayer_CL* p = object ? CubPlayerOf(object) : nullptr;
    if (stage_ == kDone) return;
    if (!p || p->GetMachineKind() != MachineType(kind_)) {
      seen_ = 0;
      return;
    }
    const CubPose at = p->GetPose();
    switch (stage_) {
      case kWait:
        if (++seen_ < settle_) return;
        idle_from_ = at;
        stage_ = kIdle;
        count_ = 0;
        return;
      case kIdle:
        // The same span with no key held: what drift alone does.
        if (++count_ < kIdleSpan) return;
        idle_ = Horizontal(idle_from_, at);
        walk_from_ = at;
        heading_ = p->Angles.heading;
        kit::test::SetKey(kKeyW, true);
        stage_ = kWalk;
        count_ = 0;
        return;
      case kWalk:
        if (++count_ < kSpan) return;
        kit::test::SetKey(kKeyW, false);
        walked_ = Horizontal(walk_from_, at);
        walk_heading_ = HeadingOf(at.x - walk_from_.x, at.z - walk_from_.z);
        // A weapon taken first, as a player would after lessons that left
        // the radar in hand: the first, the gun, for most machines. The CCV
        // fires the support item in hand; the AGM is item 2. The V19E1 takes
        // its guns (2), whose charge refills by itself: the lesson that holds
        // it at the range leaves its main gun empty.
        {
          const int key = kind_ == 3 || kind_ == 4 ? kKey2 : kKey1;
          kit::test::QueueKeyEvent(key, true);
          kit::test::QueueKeyEvent(key, false);
        }
        stage_ = kAim;
        count_ = 0;
        return;
      case kAim:
        first_new_id_ = root.ObjectFactory.NextObjectId;
        confirmation_before_ = root.SoundManager.IsSePlaying(kSupportConfirmation);
        kit::test::SetMouseButton(kMouseLeft, true);
        stage_ = kFire;
        count_ = 0;
        return;
      case kFire:
        if (++count_ == 3) kit::test::SetMouseButton(kMouseLeft, false);
        if (!shot_) shot_ = FindShot(root, *p);
        if (kind_ == 3 && !confirmation_before_ && root.SoundManager.IsSePlaying(kSupportConfirmation))
          confirmed_ = true;
        if (!shot_ && count_ < kSpan) return;
        stage_ = kDone;
        return;
      case kDone:
        return;
    }
  }

  bool Finished() const { return stage_ == kDone; }
  std::int64_t Idle() const { return idle_; }
  std::int64_t Walked() const { return walked_; }
  // The way it went, against the way it faced when the key went down.
  std::int32_t WalkOffHeading() const { return Wrap(walk_heading_ - heading_); }
  bool Shot() const { return shot_; }

  // Every expectation in one place, for tables over kinds and scenes.
  void Expect(const std::string& where) const {
    SCOPED_TRACE(where + ", kind " + std::to_string(kind_));
    ASSERT_TRUE(Finished()) << "the machine never stood in the player's place long enough";
    EXPECT_GT(Walked(), 1500) << "held forward " << kSpan << " passes, idle drift " << Idle();
    // Twice what drift alone covers in the same time.
    EXPECT_GT(Walked(), 2 * Idle() * kSpan / kIdleSpan + 500);
    // Rollers on a side slope run off downhill as they gather speed (mission
    // 8's start: 22 degrees); feet and hulls hold their line.
    const std::int32_t off_line = kind_ == 4 ? 3000 : 2000;
    EXPECT_LE(std::abs(WalkOffHeading()), off_line) << "went " << walk_heading_ << ", faced " << heading_ << ", " << walked_ << " held, " << idle_ << " idle";
    if (kind_ == 3 && !sight_needed_for_a_shot_) {
      // The CCV calls support onto the unit in its sight; with none there
      // headquarters only answers.
      EXPECT_TRUE(Shot() || confirmed_) << "the CCV's fire button went unanswered";
    } else {
      EXPECT_TRUE(Shot()) << "nothing left the machine on the fire button";
    }
  }

  // Where the scene puts an enemy in the CCV's sight, a support call must leave.
  void ExpectSupportShot() { sight_needed_for_a_shot_ = true; }

  static constexpr int kSupportConfirmation = 21;
  static constexpr int kIdleSpan = 10;
  static constexpr int kSpan = 30;

 private:
  enum Stage { kWait, kIdle, kWalk, kAim, kFire, kDone };

  static std::int64_t Horizontal(const CubPose& a, const CubPose& b) {
    return std::llround(std::hypot(static_cast<double>(b.x - a.x), static_cast<double>(b.z - a.z)));
  }

  // A projectile made since the button went down that the machine fired (its
  // owner), or, for the CCV's support, one that headquarters sent (owner 0).
  bool FindShot(CubSystemManager_CL& root, CubPlayer_CL& p) const {
    for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next) {
      CubObjBase_CL* o = n->object;
      if (o->ObjectId < first_new_id_) continue;
      if (o->OwnerId == p.ObjectId) return true;
      if (kind_ == 3 && o->GetTypeId() == 40011) return true;
    }
    return false;
  }

  int kind_;
  int settle_;
  Stage stage_ = kWait;
  int seen_ = 0;
  int count_ = 0;
  CubPose idle_from_{}, walk_from_{};
  std::int64_t idle_ = -1, walked_ = -1;
  std::int32_t heading_ = 0, walk_heading_ = 0;
  std::int32_t first_new_id_ = 0;
  bool shot_ = false;
  bool confirmation_before_ = false;
  bool confirmed_ = false;
  bool sight_needed_for_a_shot_ = false;
};

// Takes a walking machine through the route and combat lessons as a player
// at the screen would: it looks for the lesson's targets and its steer point,
// and answers only with the mouse and the keys. With a target in the field it
// stands, takes the missile (key 3), swings the sight onto the target and
// fires once the seeker's tone holds; with none left it turns towards the
// steer point and walks on until the route's last point is the steer point.
class LessonPilot {
 public:
  void Pass(CubSystemManager_CL& root) {
    CubObjBase_CL* object = root.ObjectManager.GetPlayer();
    CubPlayer_CL* p = object ? CubPlayerOf(object) : nullptr;
    if (!p) return;
    if (missiles_at_start_ < 0) missiles_at_start_ = p->Missiles;
    missiles_now_ = p->Missiles;
    if (fire_release_) {
      kit::test::SetMouseButton(kMouseLeft, false);
      fire_release_ = false;
    }
    if (key_release_) {
      kit::test::SetKey(kKey3, false);
      key_release_ = false;
    }
    if (wait_ > 0) --wait_;
    CubObjBase_CL* target = NearestTarget(root, *p);
    if (target) {
      Walk(false);
      if (p->Weapon != CubPlayer_CL::kWeaponMissile) {
        if (wait_ == 0) {
          kit::test::SetKey(kKey3, true);
          key_release_ = true;
          wait_ = 2;
        }
        return;
      }
      // The targets stand about level with the sight: only the heading is swung.
      const CubPose at = p->GetPose(), aim = target->GetPose();
      Look(*p, HeadingOf(aim.x - at.x, aim.z - at.z), 0);
      // The tone holds steady once the seeker has the unit.
      if (p->SeekerTargetId != 0 && p->SeekerLock >= 100 && wait_ == 0) {
        kit::test::SetMouseButton(kMouseLeft, true);
        fire_release_ = true;
        wait_ = 45;  // the missile's flight before another try
      }
      return;
    }
    if (!p->SteerPoint || p->SteerPoint->sequence == kLastNode) {
      Walk(false);
      return;
    }
    const std::int32_t off =
        Look(*p, HeadingOf(p->SteerPoint->x - p->GetPose().x, p->SteerPoint->z - p->GetPose().z), 0);
    Walk(std::abs(off) < 3000);
  }

  // Missiles that left the machine while the pilot flew it.
  int MissilesFired() const { return missiles_at_start_ - missiles_now_; }

 private:
  static constexpr std::uint8_t kLastNode = 5;

  // The lesson boards and the truck: the enemies the lessons count.
  static CubObjBase_CL* NearestTarget(CubSystemManager_CL& root, const CubPlayer_CL& p) {
    CubObjBase_CL* best = nullptr;
    std::int64_t best_d = 0;
    for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next) {
      CubObjBase_CL* o = n->object;
      const std::int32_t t = o->GetTypeId();
      if (o->RemoveFlag || o->GetHitPoints() <= 0 || (t != 41003 && t != 41005 && t != 41017)) continue;
      const std::int64_t dx = o->GetPose().x - p.GetPose().x, dz = o->GetPose().z - p.GetPose().z;
      const std::int64_t d = dx * dx + dz * dz;
      if (!best || d < best_d) best = o, best_d = d;
    }
    return best;
  }

  // Moves the mouse towards the wanted heading and pitch, a hand's sweep at a
  // time; returns how far off the heading still is.
  static std::int32_t Look(const CubPlayer_CL& p, std::int32_t heading, std::int32_t pitch) {
    const std::int32_t dh = Wrap(heading - (p.Angles.heading + p.TurretYaw));
    const std::int32_t dp = Wrap(pitch - p.Angles.pitch);
    const int dx = std::clamp(dh / 12, -60, 60);
    const int dy = std::clamp(dp / 16, -30, 30);
    if (dx != 0 || dy != 0) kit::test::MoveMouse(dx, dy);
    return dh;
  }

  void Walk(bool on) {
    if (on == walking_) return;
    kit::test::SetKey(kKeyW, on);
    walking_ = on;
  }

  bool walking_ = false;
  bool fire_release_ = false;
  bool key_release_ = false;
  int wait_ = 0;
  int missiles_at_start_ = -1;
  int missiles_now_ = 0;
};

}  // namespace machine_controls
