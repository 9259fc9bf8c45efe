#include "tests/game/campaign_pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Control/Hud/cub_hud_units.h"
#include "Control/cub_common_calc.h"
#include "Control/cub_frame_input.h"
#include "Control/cub_scenario_command.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_jh7.h"
#include "Object/Concreate/missions/cub_stage_judge01.h"
#include "Object/Concreate/missions/cub_stage_judge11.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/player/cub_player_dummy.h"
#include "Object/Concreate/weapons/cub_bullet03.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/game/script_lines.h"
#include "tests/harness/harness.h"

namespace campaign_pilot {
namespace {

// Rows of the key table the pilot uses.
namespace Row {
constexpr int Forward = 15, Backward = 16, SlideLeft = 17, SlideRight = 18;
constexpr int Fire = 34, SelectGun = 37, SelectMg = 38, SelectRockets = 39, SelectMissile = 40;
constexpr int Jump = 42, SteerNext = 46;
}  // namespace Row

constexpr int kGun = 1, kMg = 2, kRockets = 3, kMissile = 4;
constexpr int kPassBound = 13000;  // beyond the longest time rule of any judge, with its wind-down

// Hundredths of a degree wrapped into -18000..17999.
std::int32_t Wrap(std::int64_t a) {
  a %= 36000;
  if (a < -18000) a += 36000;
  if (a >= 18000) a -= 36000;
  return static_cast<std::int32_t>(a);
}

// The heading that faces from `from` to `to`: heading g looks along (-sin g, -cos g).
std::int32_t HeadingTo(const CubPose& from, const CubPose& to) {
  const double dx = double(to.x) - from.x, dz = double(to.z) - from.z;
  return Wrap(static_cast<std::int64_t>(std::atan2(-dx, -dz) * 18000.0 / M_PI));
}

double Ground(const CubPose& a, const CubPose& b) { return std::hypot(double(a.x) - b.x, double(a.z) - b.z); }

// A contact as the HUD marks it. The marker stands where the unit was at the
// HUD's last refresh (once a second); two refreshes give its motion, from
// which the pilot leads.
struct Contact {
  std::int32_t id = 0;
  CubPose at;
  bool air = false;
  bool firing = false;       // its marker flashes: it has just fired
  std::int32_t seen = 0;     // frame counter when last marked
  std::int32_t sampled = 0;  // frame counter when the marker last moved
  double vx = 0, vy = 0, vz = 0;  // per frame, from the last two places
  // Where the unit will be `ahead` frames from `now`.
  CubPose At(std::int32_t now, double ahead) const {
    const double f = std::min(now - sampled + ahead, 60.0);
    CubPose p = at;
    p.x = static_cast<std::int32_t>(at.x + vx * f);
    p.y = static_cast<std::int32_t>(at.y + vy * f);
    p.z = static_cast<std::int32_t>(at.z + vz * f);
    return p;
  }
};

// How the pilot plays: hunting what the HUD marks, keeping to the briefed
// route and fighting on it, keeping to it without firing, or waiting for the
// post without firing (FlyBystander).
enum class Way { Hunt, Route, RouteUnarmed, Bystander };

class Pilot {
 public:
  Pilot(Flight* log, Way way)
      : log_(log), keep_route_(way == Way::Route || way == Way::RouteUnarmed), unarmed_(way == Way::RouteUnarmed),
        bystander_(way == Way::Bystander) {}

  void Fly(CubSystemManager_CL& root);
  void LetGo() { ReleaseAll(); }

 private:
  // Input, through the key assignment in force.
  void Hold(CubSystemManager_CL& root, int row, bool down);
  void Tap(CubSystemManager_CL& root, int row);
  void Send(int code, bool down);
  void Mouse(std::int32_t dx, std::int32_t dy);
  void ReleaseAll();

  void Look(CubSystemManager_CL& root, const CubPlayer_CL& me);
  void Steer(CubSystemManager_CL& root, const CubPlayer_CL& me, const CubPose& to, bool move);
  void Walk(CubSystemManager_CL& root, const CubPlayer_CL& me, double wx, double wz);
  bool NearEdge(CubSystemManager_CL& root, const CubPose& p, int cells) const;
  void Fight(CubSystemManager_CL& root, const CubPlayer_CL& me, const Contact& target);
  void Choose(CubSystemManager_CL& root, const CubPlayer_CL& me, int weapon);
  void KeepRoute(CubSystemManager_CL& root, const CubPlayer_CL& me);
  void Stand(CubSystemManager_CL& root, const CubPlayer_CL& me);
  void Leash(const CubPlayer_CL& me, std::int32_t t, double& wx, double& wz) const;

  Flight* log_;
  bool keep_route_;
  bool unarmed_;    // keeps the route without a shot
  bool bystander_;  // waits for the post without a shot
  bool set_off_ = false;
  std::int32_t leg_ = -1;        // the steer point kept to, by its number
  bool leg_reached_ = false;
  CubPose leg_from_, leg_to_;    // the leg on the way to it
  std::int32_t leg_due_ = 0;
  double leg_radius_ = 0;
  std::set<int> held_;
  std::vector<int> taps_;      // released at the next pass
  std::int32_t seated_ = -1;        // frame the pilot got the controls
  std::string caption_;             // the caption on screen
  std::int32_t caption_since_ = 0;  // frame it came up
  std::int32_t objective_ = -1;     // frame the first caption after the take-over came up
  bool flying_ = false;
  std::map<std::int32_t, Contact> contacts_;
  std::int32_t strafe_ = 1, strafe_until_ = 0;
  std::int32_t missile_wait_ = 0, fire_wait_ = 0;
  std::int32_t rockets_held_until_ = 0;  // a salvo would burst on itself: the gun meanwhile
  CubPose last_pos_;
  std::int32_t stuck_ = 0;
  std::string told_;        // the caption last read for a steer point it names
  std::int32_t goal_ = 0;   // the numbered steer point a caption sent the pilot to
};


void Pilot::Send(int code, bool down) {
  harness::InputEvent e;
  if (code == CubKeyBuffer::kMouseLeft || code == CubKeyBuffer::kMouseRight ||
      code == CubKeyBuffer::kMouseMiddle) {
    e.kind = harness::InputEvent::kButton;
    e.a = code == CubKeyBuffer::kMouseLeft    ? MOUSE_INPUT_LEFT
          : code == CubKeyBuffer::kMouseRight ? MOUSE_INPUT_RIGHT
                                              : MOUSE_INPUT_MIDDLE;
  } else {
    e.kind = harness::InputEvent::kKey;
    e.a = code;
  }
  e.down = down;
  harness::ApplyInput(e);
}

void Pilot::Hold(CubSystemManager_CL& root, int row, bool down) {
  const int code = root.KeyTable[row];
  if (code == 0) return;
  if (down == (held_.count(code) != 0)) return;
  Send(code, down);
  if (down)
    held_.insert(code);
  else
    held_.erase(code);
}

void Pilot::Tap(CubSystemManager_CL& root, int row) {
  const int code = root.KeyTable[row];
  if (code == 0 || held_.count(code)) return;
  Send(code, true);
  held_.insert(code);
  taps_.push_back(code);
}

void Pilot::ReleaseAll() {
  for (int code : held_) Send(code, false);
  held_.clear();
  taps_.clear();
}

void Pilot::Mouse(std::int32_t dx, std::int32_t dy) {
  dx = std::clamp(dx, -300, 300);
  dy = std::clamp(dy, -200, 200);
  if (dx == 0 && dy == 0) return;
  harness::InputEvent e;
  e.kind = harness::InputEvent::kMouse;
  e.a = dx;
  e.b = dy;
  harness::ApplyInput(e);
}

// The enemies the HUD marks this frame, added to those it marked before.
void Pilot::Look(CubSystemManager_CL& root, const CubPlayer_CL& me) {
  const std::int32_t t = root.FrameCounter;
  if (me.RemoteViewBlocked != 0) return;  // the data link is down: no markers
  for (CubUnitListNode* n = root.ObjectManager.Units.first; n; n = n->next) {
    const CubObjBase_CL* u = n->object;
    if (!CubHudUnits::ShownOnPanel(u, &me, t) || CubHudUnits::IsFriend(u)) continue;
    const CubPose& mark = u->PreviousPose;
    auto [it, fresh] = contacts_.try_emplace(u->ObjectId);
    Contact& c = it->second;
    if (fresh) {
      c.id = u->ObjectId;
      c.at = mark;
      c.sampled = t;
    } else if (mark.x != c.at.x || mark.y != c.at.y || mark.z != c.at.z) {
      const double dt = std::max(1, t - c.sampled);
      c.vx = (mark.x - double(c.at.x)) / dt;
      c.vy = (mark.y - double(c.at.y)) / dt;
      c.vz = (mark.z - double(c.at.z)) / dt;
      c.at = mark;
      c.sampled = t;
    } else if (t - c.sampled > 16) {
      c.vx = c.vy = c.vz = 0;  // it stood still through a refresh
    }
    c.air = u->AirFlag == 1;
    c.firing = u->FireCooldown != 0;
    c.seen = t;
  }
}

void Pilot::Choose(CubSystemManager_CL& root, const CubPlayer_CL& me, int weapon) {
  if (me.Weapon == weapon) return;
  static constexpr int rows[] = {0, Row::SelectGun, Row::SelectMg, Row::SelectRockets, Row::SelectMissile};
  Tap(root, rows[weapon]);
}

// Turns toward `to` with the mouse and walks or dashes there when `move`.
void Pilot::Steer(CubSystemManager_CL& root, const CubPlayer_CL& me, const CubPose& to, bool move) {
  const std::int32_t off = Wrap(std::int64_t{HeadingTo(me.Pose, to)} - me.Angles.heading);
  // The turn channel turns by 12 hundredths per count over the zoom.
  const double zoom = root.Camera.GetZoomRaw();
  const double speed = (root.MouseSpeed + 1) / 10.0;
  Mouse(static_cast<std::int32_t>(off * zoom / 12.0 / speed), 0);
  Hold(root, Row::Forward, move && std::abs(off) < 3000);
}

// Whether p lies outside the band `cells` cells inside the map's edge, the
// edge the DLS panel draws (the play area ends 30 cells in).
bool Pilot::NearEdge(CubSystemManager_CL& root, const CubPose& p, int cells) const {
  const CubGround_CL* ground = root.ObjectManager.GetGround();
  if (!ground) return false;
  const double bx = (double(ground->MapWidth) - cells) * 3072 / 2;
  const double bz = (double(ground->MapHeight) - cells) * 3072 / 2;
  return std::abs(double(p.x)) > bx || std::abs(double(p.z)) > bz;
}

// Holds the movement keys that carry the machine along (wx, wz) whatever way
// it faces: forward is along its heading, a left slide along the heading's
// right angle.
void Pilot::Walk(CubSystemManager_CL& root, const CubPlayer_CL& me, double wx, double wz) {
  const double g = me.Angles.heading / 100.0 * M_PI / 180.0;
  const double length = std::hypot(wx, wz);
  const double ahead = length > 0 ? (wx * -std::sin(g) + wz * -std::cos(g)) / length : 0;
  const double left = length > 0 ? (wx * std::cos(g) + wz * -std::sin(g)) / length : 0;
  Hold(root, Row::Forward, ahead > 0.38);
  Hold(root, Row::Backward, ahead < -0.38);
  Hold(root, Row::SlideLeft, left > 0.38);
  Hold(root, Row::SlideRight, left < -0.38);
}

// Frames a gun shell takes to cover `range`, and how far it has dropped by then.
double ShellFrames(double range) { return range / 3500.0; }
double ShellDrop(double frames) {
  double drop = 0, fall = 0;
  for (int i = 0; i < static_cast<int>(frames); ++i) drop += (fall = std::min(fall + 10, 200.0));
  return drop;
}

// Whether a salvo fired now could burst within its own blast of the machine:
// each rocket is flown along the pods' spread round the sight, by the rocket's
// own speed and fall, until it meets the ground or reaches the target, which
// the sight is on. The machine's own movement over the short flight is the
// margin.
bool OwnBlastReaches(CubSystemManager_CL& root, const CubPlayer_CL& me, const CubPose& target) {
  using Rocket = CubBullet03_CL;
  constexpr double kMargin = 1000;
  const double reach = Rocket::kBlastRadius + kMargin;
  const auto near = [&](const CubPose& p) {
    return std::hypot(Ground(me.Pose, p), double(p.y) - me.Pose.y) < reach;
  };
  if (near(target)) return true;
  const CubGround_CL* ground = root.ObjectManager.GetGround();
  if (!ground) return false;
  const double to_target = Ground(me.Pose, target);
  const std::int32_t aim = me.Angles.heading + me.TurretYaw;
  const CubPose launch = me.GetPointWorld(0);
  for (std::int32_t pitch : {-CubPlayer_CL::kRocketPitchLow, 0,
                             CubPlayer_CL::kRocketPitchRange - CubPlayer_CL::kRocketPitchLow})
    for (std::int32_t heading : {-CubPlayer_CL::kRocketHeadingLow, 0,
                                 CubPlayer_CL::kRocketHeadingRange - CubPlayer_CL::kRocketHeadingLow}) {
      CubAngles angles{me.Angles.pitch + pitch, aim + heading, 0};
      CubPose step{0, 0, -Rocket::kSpeed};
      CubCommonCalc_CL::RotateVector(&step, &angles);
      CubPose p = launch;
      std::int32_t fall = 0;
      for (int age = 0; age < Rocket::kLifeFrames && Ground(launch, p) < to_target; ++age) {
        fall = std::min(fall + Rocket::kFallStep, Rocket::kFallLimit);
        p.x += step.x;
        p.y += step.y + fall;
        p.z += step.z;
        if (p.y >= ground->HeightAt(p.x, p.y, p.z)) {
          if (near(p)) return true;
          break;
        }
      }
    }
  return false;
}

void Pilot::Fight(CubSystemManager_CL& root, const CubPlayer_CL& me, const Contact& target) {
  const double zoom = root.Camera.GetZoomRaw();
  const double speed = (root.MouseSpeed + 1) / 10.0;
  const std::int32_t t = root.FrameCounter;
  // The marker stands where the enemy was at the last refresh: range and
  // heading are judged by where its motion has taken it since.
  const CubPose now_at = target.At(t, 0);
  const double range = Ground(me.Pose, now_at);

  // Weapons: missiles from afar, rockets close in, else the gun, the machine gun last.
  int weapon = kMg;
  if (me.Missiles > 0 && !target.air && range > 8000 && range < 70000) weapon = kMissile;
  else if (me.Rockets > 0 && !target.air && range < 12000 && t >= rockets_held_until_) weapon = kRockets;
  else if (me.GunRounds > 0) weapon = kGun;
  Choose(root, me, weapon);

  // Lead the marker by the round's flight; the missile homes by itself.
  double lead = 0;
  if (weapon == kGun) lead = ShellFrames(range);
  if (weapon == kRockets) lead = range / 2300.0;
  if (weapon == kMg) lead = range / 4500.0;
  CubPose mark = target.At(t, lead);
  if (weapon == kGun) mark.y -= static_cast<std::int32_t>(ShellDrop(lead));
  // Where that point stands from the sight, as the sensors project it.
  const CubPose eye{0, -400, 0};
  CubAngles aim = me.Angles;
  aim.heading += me.TurretYaw;
  CubCommonCalc_CL::ProjectPoint(&mark, me.Pose, eye, aim);
  const std::int32_t off = Wrap(std::int64_t{HeadingTo(me.Pose, mark)} - me.Angles.heading);
  const bool ahead = mark.depth > 0 && std::abs(off) < 4000;
  const std::int32_t ex = mark.screenX - 320, ey = mark.screenY - 240;
  std::int32_t dx, dy = 0;
  if (ahead) {
    // A pixel off the sight is about 9.8 hundredths of a degree at zoom 1.
    dx = static_cast<std::int32_t>(std::lround(ex * 9.8 * 0.8 / 12.0 * zoom / speed));
    dy = static_cast<std::int32_t>(std::lround(ey * 9.8 * 0.8 / 16.0 * zoom / speed));
  } else {
    dx = static_cast<std::int32_t>(off * zoom / 12.0 / speed);
  }
  Mouse(dx, dy);
  const int slack = weapon == kGun ? 6 : 15;  // rockets and bullets spread anyway
  const bool on_it = ahead && std::abs(ex) <= slack && std::abs(ey) <= slack;

  // Movement: close in from afar, weave at fighting range, back off when too near.
  if (t >= strafe_until_) {
    strafe_ = -strafe_;
    strafe_until_ = t + 30 + static_cast<std::int32_t>(range) % 17;
  }
  // Missiles are fired from afar; without them the gun wants it nearer.
  // Inside the band the machine weaves across the line of fire; near the
  // map's edge it turns back in.
  // Badly hurt (the damage frame shows it), it keeps away and fights from afar.
  const bool hurt = std::int64_t{me.HitPoints} * 100 < std::int64_t{me.MaxHitPoints} * 35;
  const double standoff = me.Missiles > 0 || hurt ? 50000 : me.Rockets > 0 && !target.air ? 4000 : 25000;
  const double tx = now_at.x - double(me.Pose.x), tz = now_at.z - double(me.Pose.z);
  double wx = -tz * strafe_, wz = tx * strafe_;
  if (range > standoff + 10000) wx = tx, wz = tz;
  if (range < (me.Missiles > 0 || hurt ? 30000 : 6000)) wx = -tx, wz = -tz;
  if (keep_route_) Leash(me, t, wx, wz);
  if (NearEdge(root, me.Pose, 46)) wx = -me.Pose.x, wz = -me.Pose.z;
  Walk(root, me, wx, wz);

  if (missile_wait_ > 0) --missile_wait_;
  if (fire_wait_ > 0) --fire_wait_;
  if (me.Weapon != weapon || !ahead) {
    Hold(root, Row::Fire, false);
    return;
  }
  switch (weapon) {
    case kMissile:
      // The seeker box has closed on this very marker.
      // One at a time, and a look whether it told before the next.
      if (me.SeekerLock >= 100 && me.SeekerTargetId == target.id && missile_wait_ == 0) {
        Tap(root, Row::Fire);
        missile_wait_ = 15 + static_cast<std::int32_t>(range / 2000);
        ++log_->missiles_fired;
      }
      break;
    case kGun:
      if (on_it && range < 50000 && fire_wait_ == 0) {
        Tap(root, Row::Fire);
        fire_wait_ = 6;
        ++log_->gun_shots;
      }
      break;
    case kRockets:
      // A salvo that would burst on the machine itself waits; the gun fights meanwhile.
      if (on_it && OwnBlastReaches(root, me, mark)) {
        rockets_held_until_ = t + 45;
        Hold(root, Row::Fire, false);
        break;
      }
      Hold(root, Row::Fire, on_it && range < 12000);
      break;
    default:
      Hold(root, Row::Fire, on_it && range < 20000);
      break;
  }
}

void Pilot::Fly(CubSystemManager_CL& root) {
  for (int code : taps_) {
    Send(code, false);
    held_.erase(code);
  }
  taps_.clear();
  if (root.Director.GetState() != CubSceneState::Mission) return;
  CubObjBase_CL* object = root.ObjectManager.GetPlayer();
  const CubPlayer_CL* me = CubPlayerOf(object);
  if (!me || dynamic_cast<const CubPlayerDummy_CL*>(me) || !me->IsInputEnabled()) {
    ReleaseAll();
    return;
  }
  const std::int32_t t = root.FrameCounter;
  const CubGameGui_CL& hud = root.Director.GameGui;
  // Sits still while the objective is read: five seconds from the first
  // caption to come up after it got the controls, or from then when one
  // stands through them (half a minute at most without one).
  if (!flying_) {
    if (seated_ < 0) seated_ = t;
    const std::string caption = hud.CaptionTimer != 0 ? hud.CaptionLines[0] + hud.CaptionLines[1] : "";
    if (caption != caption_) {
      caption_ = caption;
      caption_since_ = t;
      if (!caption.empty() && t > seated_ && objective_ < 0) objective_ = t;
    }
    const bool stood = !caption_.empty() && t - std::max(caption_since_, seated_) >= 75;
    const bool read = stood || (objective_ >= 0 && t - objective_ >= 75) || t - seated_ >= 450;
    if (!read) return;
    flying_ = true;
    log_->took_over = static_cast<std::uint32_t>(t - 31);
    last_pos_ = me->Pose;
  }

  Look(root, *me);
  // Forget contacts that a look at their place shows gone, and old ones.
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    const bool marked = it->second.seen == t;
    const bool stale = t - it->second.seen > 900;
    const bool checked = !marked && Ground(me->Pose, it->second.at) < 15000;
    it = stale || checked ? contacts_.erase(it) : std::next(it);
  }

  // Stuck against something: the HUD's obstacle notice, or no headway while walking.
  const double moved = Ground(me->Pose, last_pos_);
  last_pos_ = me->Pose;
  stuck_ = (held_.count(root.KeyTable[Row::Forward]) && moved < 20) || hud.ObstacleTimer > 0 ? stuck_ + 1 : 0;
  if (stuck_ > 8 && me->JumpCharges > 0 && !me->InJump) {
    Tap(root, Row::Jump);
    stuck_ = 0;
  }

  if (bystander_) {
    Stand(root, *me);
    return;
  }
  if (keep_route_) {
    KeepRoute(root, *me);
    return;
  }

  // A caption that names a steer point sends the pilot there, and on along the
  // route from it, as the DLS panel numbers the route.
  std::string shown;
  if (hud.CaptionTimer != 0)
    for (const std::string& line : hud.CaptionLines) shown += line;
  if (shown != told_) {
    told_ = shown;
    if (const std::vector<int> named = NamedSteerPoints(shown); !named.empty()) goal_ = named.front();
  }

  // The nearest marked enemy, those flashing as they fire first, aircraft last.
  // One beyond the play area is left until it comes in: chased, it held the
  // machine against the area's edge for minutes.
  const Contact* target = nullptr;
  double best = 1e18;
  for (const auto& [id, c] : contacts_) {
    if (c.seen != t || NearEdge(root, c.at, 30)) continue;
    const double d = Ground(me->Pose, c.at) + (c.air ? 60000 : 0) - (c.firing ? 20000 : 0);
    if (d < best) best = d, target = &c;
  }
  if (target) {
    Fight(root, *me, *target);
    return;
  }
  Hold(root, Row::Fire, false);
  Hold(root, Row::Backward, false);
  Hold(root, Row::SlideLeft, false);
  Hold(root, Row::SlideRight, false);
  // No enemy marked: the steer point a caption named, and on along the route.
  while (goal_ > 0) {
    const CubWaypoint* w = me->RouteList;
    while (w && w->sequence != goal_) w = w->next;
    if (!w) {
      goal_ = 0;
      break;
    }
    CubPose to;
    to.x = w->x;
    to.z = w->z;
    if (Ground(me->Pose, to) < std::max<double>(w->radius, 3000)) {
      ++goal_;
      continue;
    }
    Steer(root, *me, to, true);
    return;
  }
  // Else the last place an enemy was seen, else the steer point.
  const Contact* last = nullptr;
  for (const auto& [id, c] : contacts_)
    if (!NearEdge(root, c.at, 46) && (!last || Ground(me->Pose, c.at) < Ground(me->Pose, last->at))) last = &c;
  if (last) {
    Steer(root, *me, last->at, true);
    return;
  }
  if (const CubWaypoint* w = me->SteerPoint) {
    CubPose to;
    to.x = w->x;
    to.z = w->z;
    // Reached a timed point early: on to the next.
    if (Ground(me->Pose, to) < std::max<double>(w->radius, 3000) && w->next) Tap(root, Row::SteerNext);
    Steer(root, *me, to, true);
    return;
  }
  // The route flown: back to the friendly force the panel shows.
  double fx = 0, fz = 0;
  int friends = 0;
  for (CubUnitListNode* n = root.ObjectManager.Units.first; n; n = n->next) {
    const CubObjBase_CL* u = n->object;
    if (!CubHudUnits::ShownOnPanel(u, me, t) || !CubHudUnits::IsFriend(u) || u->AirFlag == 1) continue;
    fx += u->PreviousPose.x;
    fz += u->PreviousPose.z;
    ++friends;
  }
  if (friends > 0) {
    CubPose to;
    to.x = static_cast<std::int32_t>(fx / friends);
    to.z = static_cast<std::int32_t>(fz / friends);
    if (Ground(me->Pose, to) > 20000) {
      Steer(root, *me, to, true);
      return;
    }
  }
  Hold(root, Row::Forward, false);
  Mouse(60, 0);  // look round
}

// A bystander's post: the route's resupply point (its kind-1 steer point),
// else its last point. It sets off so as to be there kEarly frames before
// the point is due, walking straight, and stands on it.
constexpr double kPostPace = 300;  // a dash makes 330-375 a frame; the rest is for the way round what stands
constexpr std::int32_t kEarly = 2400;
constexpr double kOnPost = 1000, kOffPost = 2500;

void Pilot::Stand(CubSystemManager_CL& root, const CubPlayer_CL& me) {
  const std::int32_t t = root.FrameCounter;
  const CubWaypoint* post = nullptr;
  for (const CubWaypoint* w = me.RouteList; w; w = w->next) {
    post = w;
    if (w->kind == 1) break;
  }
  Hold(root, Row::Fire, false);
  if (!post) {
    Hold(root, Row::Forward, false);
    return;
  }
  const std::int32_t due = static_cast<std::int32_t>(post->timeout);
  log_->post_due = due - 31;
  CubPose to;
  to.x = post->x;
  to.z = post->z;
  const double away = Ground(me.Pose, to);
  if (!set_off_ && t + away / kPostPace + kEarly >= due) set_off_ = true;
  const bool there = log_->arrived >= 0;
  if (!set_off_ || away <= (there ? kOffPost : kOnPost)) {
    if (set_off_ && !there) log_->arrived = t - 31;
    Hold(root, Row::Forward, false);
    return;
  }
  Steer(root, me, to, true);
}

// How far the weapon the pilot would take to a contact reaches: missiles at
// ground targets, then the gun, the rockets, the machine gun last.
double Reach(const CubPlayer_CL& me, const Contact& c) {
  if (!c.air && me.Missiles > 0) return 70000;
  if (me.GunRounds > 0) return 50000;
  if (!c.air && me.Rockets > 0) return 12000;
  return 20000;
}

// The point of the leg from `a` to `b` nearest p.
CubPose Nearest(const CubPose& a, const CubPose& b, const CubPose& p) {
  const double lx = double(b.x) - a.x, lz = double(b.z) - a.z;
  const double len2 = lx * lx + lz * lz;
  const double u = len2 > 0 ? std::clamp(((double(p.x) - a.x) * lx + (double(p.z) - a.z) * lz) / len2, 0.0, 1.0) : 0;
  CubPose q;
  q.x = static_cast<std::int32_t>(a.x + lx * u);
  q.z = static_cast<std::int32_t>(a.z + lz * u);
  return q;
}

// While it fights, a route keeper stays within kRouteReach of the leg it is
// on (or of the point it holds at): at the edge it slides along it rather
// than out, and it walks on along the leg, aiming as it goes, once it must go
// to be at the point by its time.
void Pilot::Leash(const CubPlayer_CL& me, std::int32_t t, double& wx, double& wz) const {
  constexpr double kPace = 200;      // units a frame, walking while aiming elsewhere
  constexpr double kSpare = 300;     // frames kept in hand for the way
  const double to_go = Ground(me.Pose, leg_to_);
  if (!leg_reached_ && leg_due_ > 0 && to_go > leg_radius_ && t + to_go / kPace + kSpare >= leg_due_) {
    wx = double(leg_to_.x) - me.Pose.x, wz = double(leg_to_.z) - me.Pose.z;
    return;
  }
  const CubPose q = leg_reached_ ? leg_to_ : Nearest(leg_from_, leg_to_, me.Pose);
  const double ox = double(me.Pose.x) - q.x, oz = double(me.Pose.z) - q.z;
  const double out = std::hypot(ox, oz);
  if (out > kRouteReach) {
    wx = -ox, wz = -oz;
  } else if (out > kRouteReach - 3000) {
    const double along = (wx * ox + wz * oz) / out;
    if (along > 0) wx -= along * ox / out, wz -= along * oz / out;
  }
}

// The route kept: the steer point kept to, waiting there for its time before
// going on to the one the HUD shows next (the HUD gives each its time); one
// that passes before the pilot is there (a resupply point at its time) is
// left for the one the HUD shows next. On the way and while it waits it
// fights the enemy the HUD marks that its weapons reach from within
// kRouteReach of the leg, those flashing as they fire first, aircraft last,
// the nearest first; it chases nothing further.
void Pilot::KeepRoute(CubSystemManager_CL& root, const CubPlayer_CL& me) {
  const std::int32_t t = root.FrameCounter;
  if (leg_ < 0 && me.RouteList) {
    leg_ = me.RouteList->sequence;
    leg_from_ = me.Pose;
  }
  const CubWaypoint* w = me.RouteList;
  while (w && w->sequence != leg_) w = w->next;
  // The kept point, if the HUD has not passed it: its steer point is the kept
  // one or one before it.
  const auto ahead = [&](const CubWaypoint* point) {
    for (const CubWaypoint* s = me.SteerPoint; s; s = s->next)
      if (s == point) return true;
    return false;
  };
  if (w) {
    CubPose to;
    to.x = w->x;
    to.z = w->z;
    // The HUD's own rule for a point reached.
    const std::uint32_t radius = std::max<std::uint32_t>(w->radius, 3000);
    if (!leg_reached_ && static_cast<std::uint32_t>(Hypot2D(w->x - me.Pose.x, w->z - me.Pose.z)) <= radius) {
      leg_reached_ = true;
      ++log_->reached;
      log_->late = std::max(log_->late, t - static_cast<std::int32_t>(w->timeout));
    }
    const bool passed = !leg_reached_ && !ahead(w);
    const bool held = leg_reached_ && t >= static_cast<std::int32_t>(w->timeout);
    if (passed) ++log_->missed;
    if ((passed || held) && me.SteerPoint && me.SteerPoint != w) {
      leg_from_ = leg_reached_ ? to : me.Pose;
      leg_ = me.SteerPoint->sequence;
      leg_reached_ = false;
      w = me.SteerPoint;
    } else if (passed) {
      leg_reached_ = true;  // the route is over: it holds where it is bound
    }
  } else if (me.SteerPoint) {
    leg_from_ = me.Pose;
    leg_ = me.SteerPoint->sequence;
    leg_reached_ = false;
    w = me.SteerPoint;
  }
  if (w) {
    leg_to_.x = w->x;
    leg_to_.z = w->z;
    leg_due_ = static_cast<std::int32_t>(w->timeout);
    leg_radius_ = std::max<double>(w->radius, 3000);
  }

  const Contact* target = nullptr;
  double best = 1e18;
  for (const auto& [id, c] : contacts_) {
    if (c.seen != t || !w || unarmed_) continue;
    const CubPose at = c.At(t, 0);
    const CubPose q = leg_reached_ ? leg_to_ : Nearest(leg_from_, leg_to_, at);
    if (Ground(q, at) > kRouteReach + Reach(me, c) - 5000) continue;
    const double d = Ground(me.Pose, at) + (c.air ? 60000 : 0) - (c.firing ? 20000 : 0);
    if (d < best) best = d, target = &c;
  }
  if (target) {
    Fight(root, me, *target);
    return;
  }
  Hold(root, Row::Fire, false);
  Hold(root, Row::Backward, false);
  Hold(root, Row::SlideLeft, false);
  Hold(root, Row::SlideRight, false);
  if (!w || leg_reached_) {
    Hold(root, Row::Forward, false);
    Mouse(60, 0);  // look round while it waits
    return;
  }
  Steer(root, me, leg_to_, true);
}

// Notes each JH-7 in the pass in which it is shot down (falling, no hit
// points left).
void NoteJh7Losses(CubSystemManager_CL& root, Flight& flight) {
  const CubGround_CL* ground = root.ObjectManager.GetGround();
  for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next) {
    CubObjBase_CL* jet = n->object;
    if (jet->GetTypeId() != CubJh7_CL::kTypeId || jet->HitPoints != 0) continue;
    const auto seen = [&](const Flight::Loss& l) { return l.id == jet->ObjectId; };
    if (std::any_of(flight.jh7_lost.begin(), flight.jh7_lost.end(), seen)) continue;
    const bool beyond = ground && !CubStageJudge01_CL::Inside(*ground, jet->Pose.x, jet->Pose.z, 30);
    flight.jh7_lost.push_back({jet->ObjectId, jet->Pose.x, jet->Pose.z, beyond});
  }
}

Flight Fly(int mission, const std::string& date, const Watch& watch = nullptr, Way way = Way::Hunt) {
  harness::LinkedGameDir dir;
  harness::RunOptions o = harness::MissionRun(dir.path(), mission, kKind, kPassBound);
  o.date = date;
  o.summary = false;
  Flight flight;
  Pilot pilot(&flight, way);
  o.on_pass = [&](int) {
    CubSystemManager_CL& root = *CurrentRoot();
    root.FrameSkip = watch ? 0 : 2;  // drawn when watched: the HUD builds its panel as it draws
    if (flight.ran || root.Director.GetState() != CubSceneState::Mission) return;
    if (watch) watch(root);
    NoteJh7Losses(root, flight);
    if (flight.Watch(root)) {
      if (const CubObjBase_CL* me = root.ObjectManager.GetPlayer()) flight.hit_points = me->HitPoints;
      return;
    }
    pilot.Fly(root);
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  return flight;
}

}  // namespace

std::vector<int> NamedSteerPoints(const std::string& text) {
  std::vector<int> out;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const auto digit = [&](std::size_t i) { return i < text.size() && byte(i) >= '0' && byte(i) <= '9'; };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = byte(i);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      ++i;
      continue;
    }
    if (c == 'W' && i + 1 < text.size() && text[i + 1] == 'P' && digit(i + 2) && digit(i + 3))
      out.push_back((byte(i + 2) - '0') * 10 + (byte(i + 3) - '0'));
  }
  return out;
}

std::vector<int> Missions() {
  std::vector<int> out;
  for (int n = 1; n < 100; ++n)
    for (const script_lines::Line& l : script_lines::Scene(n))
      if (l.target == CubScenarioTarget::Obj && l.code == CubScenarioCode::Crea &&
          l.p[0] >= CubStageJudge01_CL::kTypeId && l.p[0] <= CubStageJudge11_CL::kTypeId) {
        out.push_back(n);
        break;
      }
  return out;
}

bool Decision::Watch(CubSystemManager_CL& root) {
  if (ran) return true;
  const std::uint32_t scene_frame = root.Director.Executant.GetFrameCount();
  if (scene_ahead < 0 && scene_frame == 100)
    scene_ahead = 100 - (static_cast<std::int64_t>(root.FrameCounter) - 31);
  for (CubObjectListNode* node = root.ObjectManager.MainList.first; node; node = node->next) {
    CubObjBase_CL* object = node->object;
    if (object->RemoveFlag || object->GetTypeId() < CubStageJudge01_CL::kTypeId ||
        object->GetTypeId() > CubStageJudge11_CL::kTypeId)
      continue;
    const auto* judge = static_cast<CubStageJudge01_CL*>(object);
    if (judge->Outcome == CubStageOutcome::None) continue;
    outcome = judge->Outcome;
    judge_t = static_cast<std::uint32_t>(root.FrameCounter) - 31u;
    ran = true;
    kit::test::RequestClose();
    return true;
  }
  return false;
}

const std::vector<std::string>& StartDates() {
  static const std::vector<std::string> dates = {"2026-01-01T12:00:00", "2026-03-14T09:26:53"};
  return dates;
}

const Flight& Flown(int mission, const std::string& date) {
  static std::map<std::pair<int, std::string>, Flight> flights;
  auto it = flights.find({mission, date});
  if (it == flights.end()) it = flights.emplace(std::make_pair(mission, date), Fly(mission, date)).first;
  return it->second;
}

Hands::Hands() {
  struct Seat {
    Flight log;
    Pilot pilot{&log, Way::Hunt};
  };
  auto seat = std::make_shared<Seat>();
  fly_ = [seat](CubSystemManager_CL& root) { seat->pilot.Fly(root); };
  release_ = [seat] { seat->pilot.LetGo(); };
}

Flight FlyWatched(int mission, const std::string& date, const Watch& watch) {
  return Fly(mission, date, watch);
}

Flight FlyRoute(int mission, const std::string& date) { return Fly(mission, date, nullptr, Way::Route); }

Flight FlyRouteUnarmed(int mission, const std::string& date) {
  return Fly(mission, date, nullptr, Way::RouteUnarmed);
}

Flight FlyBystander(int mission, const std::string& date) { return Fly(mission, date, nullptr, Way::Bystander); }

const Flight* Won(int mission) {
  for (const std::string& date : StartDates()) {
    const Flight& f = Flown(mission, date);
    if (f.ran && f.outcome == CubStageOutcome::Cleared) return &f;
  }
  return nullptr;
}

std::string Describe(const Flight& f) {
  static const char* names[] = {"none", "Destroyed", "TimeOver", "OutOfArea", "CommandLost", "Cleared",
                                "ObjectiveLost"};
  std::ostringstream s;
  s << (f.outcome < 7 ? names[f.outcome] : "?") << " at t " << f.judge_t << " (flying from t "
    << f.took_over << ", hit points " << f.hit_points << ", missiles " << f.missiles_fired << ", shells "
    << f.gun_shots << ")";
  return s.str();
}

}  // namespace campaign_pilot
