// Tries a player's machine by the keys and the mouse alone, as a player
// sitting down in it would: hold the forward key and see it go where it
// faces, press fire and see a shot leave it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Control/cub_common_calc.h"
#include "Control/Hud/cub_sub_menu.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_c17_lalo.h"
#include "Object/Concreate/aircraft/cub_f15c_dog_fight.h"
#include "Object/Concreate/aircraft/cub_f2_support.h"
#include "Object/Concreate/missions/cub_sim_target09.h"
#include "Object/Concreate/missions/cub_sim_target10.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/weapons/cub_long_missile.h"
#include "Object/Concreate/player/cub_player_ccv_type82.h"
#include "Object/Concreate/player/cub_player_v19e1.h"
#include "Object/cub_geometry.h"
#include "Control/cub_scene_state.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace machine_controls {

// The default key assignment and the kit's scan codes.
constexpr int kKeyW = 17;
constexpr int kKey1 = 2;
constexpr int kKey2 = 3;
constexpr int kKey3 = 4;
constexpr int kKey4 = 5;
constexpr int kKey5 = 6;
constexpr int kMouseLeft = 1;

// The scene script of free practice.
constexpr std::int32_t kFreePractice = 1900;

constexpr int kLeft = 203;
constexpr int kEnter = 28;

inline harness::InputEvent Key(int pass, int code, bool down) {
  return {pass, harness::InputEvent::kKey, code, 0, 0, 0, down, ""};
}

// A fresh save puts the cursor on mission 1; the tutorial stands left of it.
inline std::vector<harness::InputEvent> IntoTheTraining() {
  return {Key(20, kLeft, true), Key(21, kLeft, false), Key(24, kEnter, true), Key(25, kEnter, false)};
}

// The mission select with the kind chosen, the keys that open the training.
inline harness::RunOptions FromTheSelect(const harness::LinkedGameDir& dir, int kind, int frames) {
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.enter_state = CubSceneState::MissionSelect;
  o.kind = kind;
  o.frames = frames;
  o.input = IntoTheTraining();
  return o;
}

// Runs the game; a fatal report ends the run instead of the test program.
inline harness::RunResult RunGame(const harness::RunOptions& o) {
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  return r;
}

// The type each machine kind drives (the Type-12 is type 0).
inline std::int32_t MachineType(int kind) { return kind == 0 ? 0 : 90000 + kind - 1; }

// The heading of a horizontal move: 0 towards -z, 9000 towards -x, 18000
// towards +z (the way the machines face).
inline std::int32_t HeadingOf(std::int64_t dx, std::int64_t dz) {
  const double a = std::atan2(-static_cast<double>(dx), -static_cast<double>(dz)) * 18000.0 / M_PI;
  return CubCommonCalc_CL::NormalizeAngle(static_cast<std::int32_t>(std::lround(a)));
}

// Moves the mouse towards the wanted heading and pitch of the sight, a hand's
// sweep at a time; returns how far off the heading still is.
inline std::int32_t LookTowards(const CubPlayer_CL& p, std::int32_t heading, std::int32_t pitch) {
  const std::int32_t dh = AngleDiff(p.Angles.heading + p.TurretYaw, heading);
  const std::int32_t dp = AngleDiff(p.Angles.pitch, pitch);
  const int dx = std::clamp(dh / 12, -60, 60);
  const int dy = std::clamp(dp / 16, -30, 30);
  if (dx != 0 || dy != 0) kit::test::MoveMouse(dx, dy);
  return dh;
}

// Moves the mouse towards where the unit stands on the screen, a hand's sweep
// at a time (towards its heading while it is behind); returns how far from
// the sight's centre it still is, in pixels.
inline std::int32_t AimAt(const CubPlayer_CL& p, CubObjBase_CL& unit) {
  CubPose seen = unit.GetPose();
  CubAngles view = p.Angles;
  view.heading += p.TurretYaw;
  CubPose eye{};
  eye.y = -400;
  const std::int32_t off = CubCommonCalc_CL::ProjectPoint(&seen, p.GetPose(), eye, view);
  if (seen.depth < 1) {
    const CubPose at = p.GetPose(), aim = unit.GetPose();
    LookTowards(p, HeadingOf(aim.x - at.x, aim.z - at.z), 0);
    return 1000;
  }
  const int dx = std::clamp((seen.screenX - 320) * 3 / 4, -60, 60);
  const int dy = std::clamp((seen.screenY - 240) / 2, -30, 30);
  if (dx != 0 || dy != 0) kit::test::MoveMouse(dx, dy);
  return off;
}

// What the map and the sight show of an enemy: one some unit of the side
// spotted within the last 15 frames.
inline bool SpottedLately(const CubSystemManager_CL& root, const CubObjBase_CL& u) {
  return root.FrameCounter - static_cast<std::uint32_t>(u.LastSpottedFrame) <= 15;
}

// The CCV's part as a player at the screen plays it: the sight swung onto a
// unit it may call onto (an enemy its squad spotted lately, or, while none
// is, a friend), key 1 and the fire button to designate it, then each support
// item's key and the button, one call after another. It records what
// headquarters sent for each call: the missile or the flight the call makes.
class SupportCalls {
 public:
  // `keys`: the items to call, 2 AGM, 3 CAS, 4 LALO, 5 FS. With
  // `enemies_only` the sight waits for a spotted enemy; without `designate`
  // the calls go out with no designation first.
  // `pick`, when given, says which of the units the sight takes may be
  // called onto.
  SupportCalls(std::vector<int> keys, bool enemies_only, bool designate = true,
               std::function<bool(const CubObjBase_CL&)> pick = nullptr)
      : keys_(std::move(keys)), sent_(keys_.size(), false), enemies_only_(enemies_only),
        pick_(std::move(pick)), next_(designate ? -1 : 0) {}

  void Pass(CubSystemManager_CL& root, CubPlayer_CL& ccv) {
    if (Finished()) return;
    if (button_down_) {
      kit::test::SetMouseButton(kMouseLeft, false);
      button_down_ = false;
    }
    CubObjBase_CL* target = target_id_ ? root.ObjectManager.FindById(target_id_) : nullptr;
    if (!target || !Callable(root, ccv, *target)) {
      target = Choose(root, ccv);
      target_id_ = target ? target->ObjectId : 0;
      phase_ = kAiming;
      if (!target) return;
    }
    AimAt(ccv, *target);
    switch (phase_) {
      case kAiming:
        // The HUD marks the unit as the one under the sight.
        if (ccv.RadarCandidateId != target->ObjectId) return;
        kit::test::QueueKeyEvent(next_ < 0 ? kKey1 : keys_[next_], true);
        kit::test::QueueKeyEvent(next_ < 0 ? kKey1 : keys_[next_], false);
        phase_ = kKeyed;
        return;
      case kKeyed:
        if (ccv.RadarCandidateId != target->ObjectId) return;
        first_new_id_ = root.ObjectFactory.NextObjectId;
        kit::test::SetMouseButton(kMouseLeft, true);
        button_down_ = true;
        phase_ = kClicked;
        waited_ = 0;
        return;
      case kClicked:
        if (next_ < 0 && ccv.RadarLockId == target->ObjectId) {
          designated_side_ = target->Side;
        } else if (next_ >= 0 && SentSince(root, keys_[next_])) {
          sent_[next_] = true;
        } else if (++waited_ < kWait) {
          return;
        }
        ++next_;
        phase_ = kAiming;
        return;
    }
  }

  bool Finished() const { return next_ >= static_cast<int>(keys_.size()); }
  // The side of the unit key 1 designated, -1 while none was.
  std::int32_t DesignatedSide() const { return designated_side_; }
  // Whether the call of each item in `keys` went out, in their order.
  const std::vector<bool>& Sent() const { return sent_; }
  bool AllSent() const { return std::find(sent_.begin(), sent_.end(), false) == sent_.end(); }

 private:
  enum Phase { kAiming, kKeyed, kClicked };
  static constexpr int kWait = 5;

  // A unit the CCV's sight takes: a friend, or an enemy seen by some unit
  // within the last 15 frames.
  bool Callable(CubSystemManager_CL& root, const CubPlayer_CL& ccv, const CubObjBase_CL& u) const {
    if (&u == &ccv || u.RemoveFlag || u.HitPoints == 0) return false;
    if (pick_ && !pick_(u)) return false;
    if (u.Side == 0) return !enemies_only_;
    return SpottedLately(root, u);
  }

  // The nearest spotted enemy, else (unless only enemies will do) the nearest friend.
  CubObjBase_CL* Choose(CubSystemManager_CL& root, const CubPlayer_CL& ccv) const {
    CubObjBase_CL* best = nullptr;
    std::int64_t best_d = 0;
    for (const bool enemy : {true, false}) {
      for (CubUnitListNode* n = root.ObjectManager.Units.first; n; n = n->next) {
        CubObjBase_CL* u = n->object;
        if (!u || (u->Side != 0) != enemy || !Callable(root, ccv, *u)) continue;
        const std::int64_t dx = u->GetPose().x - ccv.GetPose().x, dz = u->GetPose().z - ccv.GetPose().z;
        if (!best || dx * dx + dz * dz < best_d) best = u, best_d = dx * dx + dz * dz;
      }
      if (best) return best;
    }
    return nullptr;
  }

  // What the item's call makes, created since the button went down.
  bool SentSince(CubSystemManager_CL& root, int key) const {
    for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next) {
      CubObjBase_CL* o = n->object;
      if (o->ObjectId < first_new_id_) continue;
      if ((key == kKey2 && dynamic_cast<CubLongMissile_CL*>(o)) ||
          (key == kKey3 && dynamic_cast<CubF2Support_CL*>(o)) ||
          (key == kKey4 && dynamic_cast<CubC17Lalo_CL*>(o)) ||
          (key == kKey5 && dynamic_cast<CubF15cDogFight_CL*>(o)))
        return true;
    }
    return false;
  }

  std::vector<int> keys_;
  std::vector<bool> sent_;
  bool enemies_only_;
  std::function<bool(const CubObjBase_CL&)> pick_;
  std::int32_t target_id_ = 0;
  int next_;  // -1: the designation, then the index into keys_
  Phase phase_ = kAiming;
  int waited_ = 0;
  bool button_down_ = false;
  std::int32_t first_new_id_ = 0;
  std::int32_t designated_side_ = -1;
};

// The CCV fought as a player fights it, by the keys and the mouse, from what
// the HUD and the map show: its own pose, its squad, the enemies its side
// has spotted and the support it has left.
// - First the reinforcement, dropped by a friend: the Type-12 comes before
//   the enemy does.
// - Then, over and over: the long missile onto a spotted enemy, the sight
//   kept on it while the missile flies; the air strike onto an enemy that
//   stands off far out (its bombs fall on whoever is near it some seconds
//   later, the CCV as well); the fighters and the second drop onto an enemy.
// - All the while it keeps its friends on the ground between itself and the
//   enemies near, and drives off when it is hit with no enemy near.
class CcvCommander {
 public:
  void Pass(CubSystemManager_CL& root, CubPlayer_CL& ccv) {
    Watch(root, ccv);
    Drive(root, ccv);
    Call(root, ccv);
  }

 private:
  static constexpr std::int64_t kNear = 30000;      // no call onto an enemy nearer the CCV
  static constexpr std::int64_t kStrikeFar = 50000;  // an air strike only this far out
  static constexpr int kStandingFor = 30;            // passes an enemy stood for a strike
  static constexpr std::int64_t kThreat = 40000;     // enemies this near move the CCV
  static constexpr std::int64_t kBehind = 12000;     // how far behind its squad it keeps
  static constexpr std::int32_t kField = 80000;      // it stays within this of the middle
  static constexpr int kRoundPasses = 90;            // how long it looks for a unit to call onto
  static constexpr int kDodgePasses = 60;            // how long it drives off when hit
  static constexpr int kKeyA = 30, kKeyD = 32;

  struct Seen {
    CubPose at;
    int standing = 0;
  };

  static bool Spotted(CubSystemManager_CL& root, const CubObjBase_CL& u) {
    return u.Side != 0 && u.HitPoints > 0 && !u.RemoveFlag && SpottedLately(root, u);
  }

  static std::int64_t Distance2(const CubObjBase_CL& a, const CubObjBase_CL& b) {
    const std::int64_t dx = a.GetPose().x - b.GetPose().x, dz = a.GetPose().z - b.GetPose().z;
    return dx * dx + dz * dz;
  }

  // Where each spotted enemy stands, looked at twice a second: how long it
  // has stood still.
  void Watch(CubSystemManager_CL& root, const CubPlayer_CL& ccv) {
    if (++watch_ % 15 != 0) return;
    std::map<std::int32_t, Seen> now;
    for (CubUnitListNode* n = root.ObjectManager.Units.first; n; n = n->next) {
      CubObjBase_CL* u = n->object;
      if (!u || u == &ccv || !Spotted(root, *u)) continue;
      Seen s{u->GetPose(), 0};
      if (const auto was = seen_.find(u->ObjectId); was != seen_.end()) {
        const std::int64_t dx = s.at.x - was->second.at.x, dz = s.at.z - was->second.at.z;
        if (dx * dx + dz * dz < 1000LL * 1000) s.standing = was->second.standing + 15, s.at = was->second.at;
      }
      now[u->ObjectId] = s;
    }
    seen_ = std::move(now);
  }

  void Call(CubSystemManager_CL& root, CubPlayer_CL& ccv) {
    ++round_passes_;
    if (calls_.Finished() || round_passes_ > kRoundPasses) {
      // The long missile steers at the sight's lock: the sight stays on its
      // enemy while it flies.
      bool missile = false;
      for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next)
        if (dynamic_cast<CubLongMissile_CL*>(n->object) && !n->object->RemoveFlag) missile = true;
      CubObjBase_CL* locked = ccv.RadarLockId ? root.ObjectManager.FindById(ccv.RadarLockId) : nullptr;
      if (missile && locked && calls_.Finished()) {
        AimAt(ccv, *locked);
        return;
      }
      round_ = (round_ + 1) % 3;
      round_passes_ = 0;
      const CubPlayer_CL* self = &ccv;
      auto far_enough = [self](const CubObjBase_CL& u) { return Distance2(u, *self) >= kNear * kNear; };
      auto standing_off = [this, self](const CubObjBase_CL& u) {
        const auto s = seen_.find(u.ObjectId);
        return Distance2(u, *self) >= kStrikeFar * kStrikeFar && s != seen_.end() &&
               s->second.standing >= kStandingFor;
      };
      if (round_ == 0) calls_ = SupportCalls({kKey2}, true, true, far_enough);
      if (round_ == 1) calls_ = SupportCalls({kKey3}, true, true, standing_off);
      if (round_ == 2) calls_ = SupportCalls({kKey5, kKey4}, true, true, far_enough);
    }
    calls_.Pass(root, ccv);
  }

  void Drive(CubSystemManager_CL& root, const CubPlayer_CL& ccv) {
    const CubPose at = ccv.GetPose();
    double ax = 0, az = 0, sx = 0, sz = 0;
    int squad = 0;
    bool threat = false;
    for (CubUnitListNode* n = root.ObjectManager.Units.first; n; n = n->next) {
      CubObjBase_CL* u = n->object;
      if (!u || u == &ccv || u->HitPoints == 0) continue;
      const double dx = u->GetPose().x - at.x, dz = u->GetPose().z - at.z;
      const double d2 = dx * dx + dz * dz;
      if (u->Side == 0 && u->AirFlag == 0 && d2 <= 1.0 * kThreat * kThreat) {
        sx += u->GetPose().x, sz += u->GetPose().z, ++squad;
      } else if (Spotted(root, *u) && d2 <= 1.0 * kThreat * kThreat) {
        // Away from each, the nearer the more.
        ax -= dx / d2, az -= dz / d2;
        threat = true;
      }
    }
    bool go = false;
    std::int32_t off = 0;
    // Under fire with no enemy near to keep the squad against: off out of
    // the shooter's sight for a while, through the middle of the field.
    if (ccv.GetHitPoints() < last_hit_points_) dodge_ = kDodgePasses;
    last_hit_points_ = ccv.GetHitPoints();
    if (dodge_ > 0) --dodge_;
    if (!threat && dodge_ > 0) {
      go = true;
      off = at.x * at.x + static_cast<std::int64_t>(at.z) * at.z > 1LL * kThreat * kThreat
                ? AngleDiff(ccv.Angles.heading, HeadingOf(-at.x, -at.z))
                : 0;
    }
    if (threat) {
      const double m = std::hypot(ax, az);
      ax /= m, az /= m;
      double gx = squad ? sx / squad + ax * kBehind : at.x + ax * 2 * kBehind;
      double gz = squad ? sz / squad + az * kBehind : at.z + az * 2 * kBehind;
      gx = std::clamp(gx, -1.0 * kField, 1.0 * kField);
      gz = std::clamp(gz, -1.0 * kField, 1.0 * kField);
      const auto dx = static_cast<std::int64_t>(gx - at.x), dz = static_cast<std::int64_t>(gz - at.z);
      go = dx * dx + dz * dz > 4000LL * 4000;
      off = AngleDiff(ccv.Angles.heading, HeadingOf(dx, dz));
    }
    Hold(kKeyW, go, forward_);
    // The A key turns the hull to the left (the heading falls).
    Hold(kKeyA, go && off < -800, left_);
    Hold(kKeyD, go && off > 800, right_);
  }

  static void Hold(int key, bool on, bool& held) {
    if (on == held) return;
    kit::test::SetKey(key, on);
    held = on;
  }

  static bool Friend(const CubObjBase_CL& u) { return u.Side == 0 && u.AirFlag == 0; }

  // The first call: the reinforcement onto a friend.
  SupportCalls calls_{{kKey4}, false, false, Friend};
  int round_ = 2;
  int round_passes_ = 0;
  int watch_ = 0;
  std::map<std::int32_t, Seen> seen_;
  bool forward_ = false, left_ = false, right_ = false;
  std::uint32_t last_hit_points_ = 0;
  int dodge_ = 0;
};

// The counted stores a machine fires from: rounds, rockets, missiles, flares,
// special charges, the V19E1's marker smoke and the CCV's support calls.
// Gauges that fill again by themselves are left out.
struct Stores {
  std::int32_t gun = 0, rockets = 0, missiles = 0, flares = 0, special = 0, smoke = 0;
  std::int32_t support[4] = {0, 0, 0, 0};
  bool operator==(const Stores&) const = default;
};

inline Stores StoresOf(const CubPlayer_CL& p) {
  Stores s;
  s.gun = p.GunRounds;
  s.rockets = p.Rockets;
  s.missiles = p.Missiles;
  s.flares = p.Flares;
  s.special = p.SpecialAmmo;
  if (const auto* v = dynamic_cast<const CubPlayerV19e1_CL*>(&p)) s.smoke = v->SmokeGrenades;
  if (const auto* c = dynamic_cast<const CubPlayerCcvType82_CL*>(&p))
    std::copy(std::begin(c->SupportStock), std::end(c->SupportStock), s.support);
  return s;
}

inline std::ostream& operator<<(std::ostream& out, const Stores& s) {
  return out << "gun " << s.gun << ", rockets " << s.rockets << ", missiles " << s.missiles << ", flares "
             << s.flares << ", special " << s.special << ", smoke " << s.smoke << ", support " << s.support[0]
             << "/" << s.support[1] << "/" << s.support[2] << "/" << s.support[3];
}

// The kind's machine, once it is in the player's hands.
inline CubPlayer_CL* MachineInHand(CubSystemManager_CL& root, int kind) {
  CubObjBase_CL* object = root.ObjectManager.GetPlayer();
  CubPlayer_CL* p = object ? CubPlayerOf(object) : nullptr;
  return p && p->GetMachineKind() == MachineType(kind) && p->IsInputEnabled() ? p : nullptr;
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
        // the radar in hand: the first, the gun, for most machines. The V19E1
        // takes its guns (2), whose charge refills by itself: the lesson that
        // holds it at the range leaves its main gun empty. The CCV takes its
        // items as it calls.
        if (kind_ != 3) {
          const int key = kind_ == 4 ? kKey2 : kKey1;
          kit::test::QueueKeyEvent(key, true);
          kit::test::QueueKeyEvent(key, false);
        }
        stage_ = kind_ == 3 ? kCall : kAim;
        count_ = 0;
        return;
      case kAim:
        first_new_id_ = root.ObjectFactory.NextObjectId;
        kit::test::SetMouseButton(kMouseLeft, true);
        stage_ = kFire;
        count_ = 0;
        return;
      case kFire:
        if (++count_ == 3) kit::test::SetMouseButton(kMouseLeft, false);
        if (!shot_) shot_ = FindShot(root, *p);
        if (!shot_ && count_ < kSpan) return;
        stage_ = kDone;
        return;
      case kCall:
        // The CCV has no gun: it calls an AGM onto a unit in its sight.
        calls_.Pass(root, *p);
        if (!calls_.Finished() && ++count_ < kCallSpan) return;
        shot_ = calls_.AllSent();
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
  std::int32_t WalkOffHeading() const { return AngleDiff(heading_, walk_heading_); }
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
    EXPECT_LE(std::abs(WalkOffHeading()), off_line)
        << "went " << walk_heading_ << ", faced " << heading_ << ", " << walked_ << " held, " << idle_
        << " idle";
    EXPECT_TRUE(Shot()) << (kind_ == 3 ? "no support call went out"
                                       : "nothing left the machine on the fire button");
  }

  static constexpr int kIdleSpan = 10;
  static constexpr int kSpan = 30;
  // The CCV's sight onto a unit, its designation and the call.
  static constexpr int kCallSpan = 90;

 private:
  enum Stage { kWait, kIdle, kWalk, kAim, kFire, kCall, kDone };

  static std::int64_t Horizontal(const CubPose& a, const CubPose& b) {
    return std::llround(std::hypot(static_cast<double>(b.x - a.x), static_cast<double>(b.z - a.z)));
  }

  // A projectile made since the button went down that the machine fired.
  bool FindShot(CubSystemManager_CL& root, CubPlayer_CL& p) const {
    for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next) {
      CubObjBase_CL* o = n->object;
      if (o->ObjectId >= first_new_id_ && o->OwnerId == p.ObjectId) return true;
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
  SupportCalls calls_{{kKey2}, false};
};

// Takes a walking machine through its lessons as a player at the screen
// would: it looks for the lesson's targets, its steer point and the other
// things a lesson asks for, and answers only with the mouse and the keys.
// With a target in the field it stands, takes the missile, swings the sight
// onto the target and fires once the seeker's tone holds; with none left it
// turns towards the steer point and walks on until the route's last point is
// the steer point. The Type-12's own lessons before those (the circling
// target, the marker, the jump, the refill, the designation, the remote view
// and its map, the CCV's support fire) are answered as their pages ask.
class LessonPilot {
 public:
  // The missile's key: 3 on the JagdPanther, 4 on the Type-12.
  explicit LessonPilot(int missile_key = kKey3) : missile_key_(missile_key) {}

  void Pass(CubSystemManager_CL& root) {
    CubObjBase_CL* object = root.ObjectManager.GetPlayer();
    CubPlayer_CL* p = object ? CubPlayerOf(object) : nullptr;
    if (!p) return;
    if (missiles_at_start_ < 0) missiles_at_start_ = p->Missiles;
    if (missiles_now_ >= 0 && p->Missiles > missiles_now_)
      missiles_at_start_ += p->Missiles - missiles_now_;  // a lesson's refill
    missiles_now_ = p->Missiles;
    for (const int key : released_) kit::test::SetKey(key, false);
    released_.clear();
    if (fire_release_) {
      kit::test::SetMouseButton(kMouseLeft, false);
      fire_release_ = false;
    }
    if (right_release_) {
      kit::test::SetMouseButton(kMouseRight, false);
      right_release_ = false;
    }
    if (wait_ > 0) --wait_;
    HopWhenStuck(*p);
    if (Type12Lesson(root, *p)) return;
    CubObjBase_CL* target = NearestTarget(root, *p);
    if (target && Resupply(root, *p)) return;
    if (target) {
      if (!Take(*p, CubPlayer_CL::kWeaponMissile, missile_key_)) {
        Walk(false);
        return;
      }
      const std::int32_t off = AimAt(*p, *target);
      // The tone holds steady once the seeker has the unit (or another of the
      // lesson's); while it has a friend in the line or none, the machine
      // closes in.
      CubObjBase_CL* seen = p->SeekerTargetId ? root.ObjectManager.FindById(p->SeekerTargetId) : nullptr;
      if (seen && IsTarget(*seen)) {
        Walk(false);
        if (p->SeekerLock >= 100 && wait_ == 0) {
          Click();
          wait_ = 45;  // the missile's flight before another try
        }
        return;
      }
      const std::int64_t dx = target->GetPose().x - p->GetPose().x, dz = target->GetPose().z - p->GetPose().z;
      // Near it with nothing in the seeker, something stands in the line (a
      // house): on past it.
      const std::int64_t far = seen ? 8000 : 3000;
      Walk(off < 60 && dx * dx + dz * dz > far * far);
      return;
    }
    WalkRoute(*p);
  }

  // Missiles that left the machine while the pilot flew it.
  int MissilesFired() const { return missiles_at_start_ - missiles_now_; }

 private:
  static constexpr std::uint8_t kLastNode = 5;
  static constexpr int kKeyA = 30;
  static constexpr int kKeyShift = 42;
  static constexpr int kMouseRight = 2;

  // Out of missiles with targets left, the machine goes to the landed supply
  // helicopter and stands beside it until the zones it lays have given some
  // back; true while it does.
  bool Resupply(CubSystemManager_CL& root, CubPlayer_CL& p) {
    CubObjBase_CL* heli = First(root, 4);
    auto* landed = dynamic_cast<CubGameObject_CL*>(heli);
    if (!resupplying_ && (p.Missiles > 0 || !landed || !landed->IsOnGround())) return false;
    if (!resupplying_) {
      resupplying_ = true;
      resupply_frames_ = 0;
    }
    if (!heli || p.Missiles >= 4 || ++resupply_frames_ > 900) {
      resupplying_ = false;
      return false;
    }
    const std::int64_t dx = heli->GetPose().x - p.GetPose().x, dz = heli->GetPose().z - p.GetPose().z;
    if (dx * dx + dz * dz > 2500LL * 2500) {
      WalkTo(p, heli->GetPose().x, heli->GetPose().z);
      return true;
    }
    Walk(false);
    return true;
  }

  // The Type-12's lessons that are not a route or a target to shoot; true
  // when one of them stands in the field and the pass went to it.
  bool Type12Lesson(CubSystemManager_CL& root, CubPlayer_CL& p) {
    // 01: keep the circling target in the sight.
    if (CubObjBase_CL* t = First(root, 41000)) {
      AimAt(p, *t);
      return true;
    }
    // 02: walk onto the marker.
    if (CubObjBase_CL* t = First(root, 41001)) {
      WalkTo(p, t->GetPose().x, t->GetPose().z);
      return true;
    }
    // 03: one jump; the boost carries it up and the machine lands by itself.
    if (First(root, 41002)) {
      Walk(false);
      // From a stand: a jump taken at a dash carries it far off the field.
      if (!jumped_ && p.IsOnGround() && p.ForwardSpeed == 0) {
        Tap(kKeyShift);
        jumped_ = true;
      }
      return true;
    }
    // 08: stand in the zone the landed helicopter lays round itself.
    if (First(root, 41007)) {
      if (CubObjBase_CL* heli = First(root, 4)) {
        const std::int64_t dx = heli->GetPose().x - p.GetPose().x, dz = heli->GetPose().z - p.GetPose().z;
        if (dx * dx + dz * dz > 2500LL * 2500) {
          WalkTo(p, heli->GetPose().x, heli->GetPose().z);
          return true;
        }
      }
      Walk(false);
      return true;
    }
    // 09: the radar on the truck, the fire button to designate it, and the
    // sight kept on it.
    auto* truck = dynamic_cast<CubSimTarget09_CL*>(First(root, 41008));
    if (CubObjBase_CL* t = truck && !truck->Done ? truck : nullptr) {
      Walk(false);
      if (!Take(p, CubPlayer_CL::kWeaponRadar, kKey5)) return true;
      AimAt(p, *t);
      if (p.RadarLockId != t->ObjectId && p.RadarCandidateId == t->ObjectId && wait_ == 0) {
        Click();
        wait_ = 4;
      }
      return true;
    }
    // 10 and the map lesson.
    if (CubObjBase_CL* t = First(root, 41009)) {
      Walk(false);
      RemoteViewLesson(root, p, *t);
      return true;
    }
    // 11: the CCV's support shot.
    if (CubObjBase_CL* t = First(root, 41010)) {
      Walk(false);
      SupportLesson(root, p, *t);
      return true;
    }
    return false;
  }

  // The CCV's support fire onto the truck, as a player calls it: look through
  // the CCV (from the map, or by the wheel with it in the sight), open the
  // map, give "support fire" from the menu at the truck's map point, come
  // back to the own view and hold the truck in the radar's lock, at which
  // the CCV's long missile steers.
  void SupportLesson(CubSystemManager_CL& root, CubPlayer_CL& p, CubObjBase_CL& truck) {
    CubGameGui_CL& gui = root.Director.GameGui;
    CubObjBase_CL* ccv = nullptr;
    for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next)
      if (n->object->GetTypeId() == 6 && !n->object->RemoveFlag) ccv = n->object;
    // A view change under way: another click would only start it again.
    if (!ccv || wait_ > 0 || p.RemoteViewDelay > 0) return;
    if (support_ordered_) {
      if (p.RemoteViewId != 0) {
        kit::test::AddWheel(-1);
        wait_ = 3;
        return;
      }
      if (!Take(p, CubPlayer_CL::kWeaponRadar, kKey5)) return;
      AimAt(p, truck);
      if (p.RadarLockId != truck.ObjectId && p.RadarCandidateId == truck.ObjectId) {
        Click();
        wait_ = 4;
      }
      return;
    }
    if (p.RemoteViewId == 0) {
      // The wheel: zoom in with the CCV in the sight, then look through it.
      if (AimAt(p, *ccv) < 40) {
        kit::test::AddWheel(1);
        wait_ = 3;
      }
      return;
    }
    if (gui.OpenMenu) {
      const char* row = !gui.TacticalMapShown ? "DLS map ON/OFF"
                        : p.RemoteViewId == ccv->ObjectId ? "support fire" : nullptr;
      if (!row) return;
      if (ClickRow(p, *gui.OpenMenu, row)) {
        if (std::string(row) == "support fire") support_ordered_ = true;
        wait_ = 3;
      }
      return;
    }
    if (!gui.TacticalMapShown) {
      RightClick();
      return;
    }
    // On the map: a left click on the CCV looks through it; a right click at
    // the truck opens the menu there.
    const bool on_ccv = p.RemoteViewId != ccv->ObjectId;
    const CubObjBase_CL& mark = on_ccv ? *ccv : truck;
    if (!CursorOnto(gui, p, mark.GetPose().x, mark.GetPose().z)) return;
    if (on_ccv)
      Click();
    else
      RightClick();
    wait_ = 4;
  }

  // Moves the cursor on the map towards the world point (x, z), reading the
  // map as a player does: where the cursor stands and where a step takes it.
  static bool CursorOnto(const CubGameGui_CL& gui, const CubPlayer_CL& p, std::int32_t x, std::int32_t z) {
    auto world = [&gui](std::int32_t sx, std::int32_t sy) {
      gui.ScreenToWorld(&sx, &sy);
      return std::pair<double, double>(sx, sy);
    };
    const auto w0 = world(p.CursorX, p.CursorY);
    const auto wx = world(p.CursorX + 10, p.CursorY);
    const auto wy = world(p.CursorX, p.CursorY + 10);
    const double a = (wx.first - w0.first) / 10, b = (wy.first - w0.first) / 10;
    const double c = (wx.second - w0.second) / 10, d = (wy.second - w0.second) / 10;
    const double det = a * d - b * c;
    if (det == 0) return false;
    const double ex = x - w0.first, ez = z - w0.second;
    const auto dx = static_cast<std::int32_t>(std::lround((d * ex - b * ez) / det));
    const auto dy = static_cast<std::int32_t>(std::lround((a * ez - c * ex) / det));
    return CursorTo(p, p.CursorX + dx, p.CursorY + dy);
  }

  // Moves the cursor towards a screen point; true once it is there.
  static bool CursorTo(const CubPlayer_CL& p, std::int32_t x, std::int32_t y) {
    if (std::abs(x - p.CursorX) <= 1 && std::abs(y - p.CursorY) <= 1) return true;
    kit::test::MoveMouse(std::clamp(x - p.CursorX, -40, 40), std::clamp(y - p.CursorY, -40, 40));
    return false;
  }

  // The cursor onto a row of the open menu, then a click; true on the click.
  bool ClickRow(const CubPlayer_CL& p, const CubSubMenu_CL& menu, const std::string& text) {
    std::int32_t row = -1;
    for (std::int32_t i = 0; i < CubSubMenu_CL::kRows; ++i)
      if (menu.Items[i].text && text == menu.Items[i].text) row = i;
    if (row < 0) return false;
    const std::int32_t x = menu.Left + menu.Width / 2;
    const std::int32_t y = menu.Top + CubSubMenu_CL::kRowHeight * row + CubSubMenu_CL::kRowHeight / 2;
    if (!CursorTo(p, x, y)) return false;
    Click();
    return true;
  }

  void RightClick() {
    kit::test::SetMouseButton(kMouseRight, true);
    right_release_ = true;
    wait_ = 3;
  }

  // Looks through the lesson wingman by the wheel, then works its map.
  void RemoteViewLesson(CubSystemManager_CL& root, CubPlayer_CL& p, CubObjBase_CL& marker) {
    CubGameGui_CL& gui = root.Director.GameGui;
    if (p.RemoteViewId == 0 && p.PendingRemoteViewId == 0) {
      auto* lesson = dynamic_cast<CubSimTarget10_CL*>(&marker);
      CubObjBase_CL* wingman = lesson ? root.ObjectManager.FindById(lesson->WingmanId) : nullptr;
      if (!wingman) return;
      // Zoom in once, then the next notch looks through the friend in the sight.
      if (AimAt(p, *wingman) < 40 && wait_ == 0) {
        kit::test::AddWheel(1);
        wait_ = 3;
      }
      return;
    }
    if (p.RemoteViewId == 0 || !gui.IsPictureVisible(22) || wait_ > 0) return;
    // The map: the forward key zooms, the slide key turns it, the fire button
    // held drags it, and the right button's menu closes it.
    switch (map_step_) {
      case 0: kit::test::SetKey(kKeyW, true); released_.push_back(kKeyW); break;
      case 1: kit::test::SetKey(kKeyA, true); released_.push_back(kKeyA); break;
      case 2: kit::test::SetMouseButton(kMouseLeft, true); break;
      case 3: kit::test::MoveMouse(30, 10); break;
      case 4: kit::test::SetMouseButton(kMouseLeft, false); break;
      case 5: kit::test::SetMouseButton(kMouseRight, true); break;
      case 6: kit::test::SetMouseButton(kMouseRight, false); break;
      default: {
        const CubSubMenu_CL* menu = gui.OpenMenu;
        if (!menu || !gui.TacticalMapShown) return;
        // The cursor onto the row the menu shows for the map, then a click.
        std::int32_t map_row = -1;
        for (std::int32_t i = 0; i < CubSubMenu_CL::kRows; ++i)
          if (menu->Items[i].text && std::string(menu->Items[i].text) == "DLS map ON/OFF") map_row = i;
        if (map_row < 0) return;
        const std::int32_t x = menu->Left + menu->Width / 2;
        const std::int32_t y = menu->Top + CubSubMenu_CL::kRowHeight * map_row + CubSubMenu_CL::kRowHeight / 2;
        if (std::abs(x - p.CursorX) > 2 || std::abs(y - p.CursorY) > 2) {
          kit::test::MoveMouse(std::clamp(x - p.CursorX, -40, 40), std::clamp(y - p.CursorY, -40, 40));
          return;
        }
        Click();
        wait_ = 3;
        return;
      }
    }
    ++map_step_;
  }

  // A machine walking into a house or a slope stands still: a jump takes it
  // over, as a player would.
  void HopWhenStuck(CubPlayer_CL& p) {
    if (++since_sample_ < 15) return;
    since_sample_ = 0;
    const CubPose at = p.GetPose();
    const std::int64_t dx = at.x - sample_.x, dz = at.z - sample_.z;
    sample_ = at;
    if (walking_ && p.IsOnGround() && dx * dx + dz * dz < 300LL * 300) Tap(kKeyShift);
  }

  void WalkRoute(CubPlayer_CL& p) {
    if (!p.SteerPoint || p.SteerPoint->sequence == kLastNode) {
      Walk(false);
      return;
    }
    WalkTo(p, p.SteerPoint->x, p.SteerPoint->z);
  }

  void WalkTo(CubPlayer_CL& p, std::int64_t x, std::int64_t z) {
    const std::int32_t off = LookTowards(p, HeadingOf(x - p.GetPose().x, z - p.GetPose().z), 0);
    Walk(std::abs(off) < 3000);
  }

  // Presses the weapon's key until the machine holds it; true once it does.
  bool Take(CubPlayer_CL& p, std::uint8_t weapon, int key) {
    if (p.Weapon == weapon) return true;
    if (wait_ == 0) {
      kit::test::SetKey(key, true);
      released_.push_back(key);
      wait_ = 2;
    }
    return false;
  }

  void Tap(int key) {
    kit::test::QueueKeyEvent(key, true);
    kit::test::QueueKeyEvent(key, false);
  }

  void Click() {
    kit::test::SetMouseButton(kMouseLeft, true);
    fire_release_ = true;
  }

  static CubObjBase_CL* First(CubSystemManager_CL& root, std::int32_t type) {
    for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next)
      if (!n->object->RemoveFlag && n->object->GetTypeId() == type) return n->object;
    return nullptr;
  }

  // The lesson boards and trucks: the enemies the lessons count, and the
  // trucks the guided-missile lessons ask to hit.
  static CubObjBase_CL* NearestTarget(CubSystemManager_CL& root, const CubPlayer_CL& p) {
    CubObjBase_CL* best = nullptr;
    std::int64_t best_d = 0;
    for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next) {
      CubObjBase_CL* o = n->object;
      if (!IsTarget(*o)) continue;
      const std::int64_t dx = o->GetPose().x - p.GetPose().x, dz = o->GetPose().z - p.GetPose().z;
      const std::int64_t d = dx * dx + dz * dz;
      if (!best || d < best_d) best = o, best_d = d;
    }
    return best;
  }

  static bool IsTarget(CubObjBase_CL& o) {
    const std::int32_t t = o.GetTypeId();
    return !o.RemoveFlag && o.GetHitPoints() > 0 &&
           (t == 41003 || t == 41005 || t == 41017 || t == 41011 || t == 41012);
  }

  void Walk(bool on) {
    if (on == walking_) return;
    kit::test::SetKey(kKeyW, on);
    walking_ = on;
  }

  int missile_key_;
  bool walking_ = false;
  bool fire_release_ = false;
  std::vector<int> released_;
  int wait_ = 0;
  int missiles_at_start_ = -1;
  int missiles_now_ = -1;
  bool jumped_ = false;
  bool support_ordered_ = false;
  bool right_release_ = false;
  int map_step_ = 0;
  bool resupplying_ = false;
  int resupply_frames_ = 0;
  int since_sample_ = 0;
  CubPose sample_{};
};

// A lesson chain taken from the mission select: the pilot flies every lesson,
// the probe tries the machine once free practice begins, and the run closes
// after it.
struct ChainRun {
  harness::RunResult result;
  std::vector<std::int32_t> scenes;  // each scene script in the order it started
  std::int32_t final_player_type = -1;
  bool closed = false;
  // What the machine carried when the training handed it over, and when
  // free practice did.
  Stores at_start, at_free_practice;
  bool start_seen = false, free_practice_seen = false;
};

// Free practice gives the machine back every store the lessons spent.
inline void ExpectStoresRefilled(const ChainRun& run) {
  ASSERT_TRUE(run.start_seen && run.free_practice_seen);
  EXPECT_EQ(run.at_free_practice, run.at_start) << "free practice began with stores spent";
}

// Notes the machine's stores when the training and when free practice hand
// it over.
inline void NoteStores(CubSystemManager_CL& root, int kind, std::int32_t scene, ChainRun& run) {
  CubPlayer_CL* p = MachineInHand(root, kind);
  if (!p) return;
  if (!run.start_seen) {
    run.at_start = StoresOf(*p);
    run.start_seen = true;
  }
  // Free practice's first frame hands the machine over.
  if (scene == kFreePractice && !run.free_practice_seen && root.Director.Executant.GetFrameCount() > 0) {
    run.at_free_practice = StoresOf(*p);
    run.free_practice_seen = true;
  }
}

inline ChainRun RunLessonChain(int kind, int frames, LessonPilot& pilot, Probe& probe) {
  harness::LinkedGameDir dir;
  harness::RunOptions o = FromTheSelect(dir, kind, frames);
  ChainRun run;
  o.on_pass = [&](int) {
    CubSystemManager_CL& root = *CurrentRoot();
    if (root.Director.GetState() != CubSceneState::Tutorial || run.closed) return;
    const std::int32_t n = root.Director.Executant.Number;
    if (run.scenes.empty() || run.scenes.back() != n) run.scenes.push_back(n);
    if (CubObjBase_CL* p = root.ObjectManager.GetPlayer()) run.final_player_type = p->GetTypeId();
    NoteStores(root, kind, n, run);
    if (n != kFreePractice) {
      pilot.Pass(root);
      return;
    }
    probe.Pass(root);
    if (probe.Finished()) {
      kit::test::RequestClose();
      run.closed = true;
    }
  };
  run.result = RunGame(o);
  return run;
}

}  // namespace machine_controls
