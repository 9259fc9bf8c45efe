// Tries a player's machine by the keys and the mouse alone, as a player
// sitting down in it would: hold the forward key and see it go where it
// faces, press fire and see a shot leave it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "kit/kit_test.h"

namespace machine_controls {

// The default key assignment and the kit's scan codes.
constexpr int kKeyW = 17;
constexpr int kKey2 = 3;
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
        // The CCV fires the support item in hand; the AGM is item 2.
        if (kind_ == 3) {
          kit::test::QueueKeyEvent(kKey2, true);
          kit::test::QueueKeyEvent(kKey2, false);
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

}  // namespace machine_controls
