// The tutorial's supply helicopter, as the lessons that show its help page
// promise it: in the resupply lesson it is on its zone, landed and within
// reach, however long the player takes before walking up, and the next lesson
// begins once he is refilled; when the course comes back to it before the
// last exercise it stands at the steer point, and a player who walks under it
// is refilled. A slow course leaves the steer point's clock reading as a
// quick one does. One the player shoots down is replaced by another that sets
// down beside the steer point, clear of a machine waiting on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Control/cub_scenario_command.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_senario_executant.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/cub_game_object.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/game/lesson_tasks.h"
#include "tests/game/machine_controls.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace fs = std::filesystem;
using machine_controls::kKeyW;
constexpr int kKeyShift = 42;  // the jump

constexpr int kHelpPage = 19;              // "STAND UNDER THE SUPPLY HELICOPTER"
constexpr std::int32_t kHelicopter = 4;    // the CH-47J's type
constexpr std::int32_t kResupplyTarget = 41007;
constexpr std::int32_t kRoute = 1040, kResupply = 1042, kAfterResupply = 1050;
constexpr std::int32_t kLastExercise = 1601, kFreePractice = 1900;
constexpr std::uint8_t kStayNode = 5;
constexpr int kStart = 62;  // after the hand-over and the kinds' branches

// The tutorial scenes that put up the supply helicopter's help page.
std::set<std::int32_t> SupplyScenes() {
  std::set<std::int32_t> out;
  CubSenarioExecutant_CL parser;
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(harness::GameFolder()) / "senario")) {
    int number = 0;
    if (std::sscanf(e.path().filename().string().c_str(), "Senario%d.sen", &number) != 1) continue;
    if (number < 1001 || number > 1900) continue;
    std::ifstream in(e.path());
    for (std::string line; std::getline(in, line);) {
      CubScenarioCommand* c = parser.ParseLine(line.c_str());
      if (!c) continue;
      if (c->target == CubScenarioTarget::Scr && c->code == CubScenarioCode::Char && c->params[0] == kHelpPage &&
          c->params[2] == 1)
        out.insert(number);
      CubFreeCommandList(c);
    }
  }
  return out;
}

CubObjBase_CL* Helicopter(CubSystemManager_CL& root) {
  for (CubUnitListNode* n = root.ObjectManager.Units.first; n; n = n->next)
    if (n->object && !n->object->IsRemoved() && n->object->GetTypeId() == kHelicopter) return n->object;
  return nullptr;
}

std::int64_t Apart(const CubPose& a, std::int32_t x, std::int32_t z) {
  return Hypot2D(a.x - x, a.z - z);
}

// Walks up to the landed helicopter by the mouse and the forward key and
// stands beside it, where its zones reach.
class ToTheHelicopter {
 public:
  void Pass(CubSystemManager_CL& root, CubPlayer_CL& p) {
    CubObjBase_CL* heli = Helicopter(root);
    if (!heli) return Walk(false);
    const CubPose at = p.GetPose(), to = heli->GetPose();
    if (Apart(at, to.x, to.z) <= 2500) return Walk(false);
    // Walking into a house it stands still: a jump takes it over.
    if (++since_sample_ >= 15) {
      since_sample_ = 0;
      if (walking_ && p.IsOnGround() && Apart(at, sample_.x, sample_.z) < 300) {
        kit::test::QueueKeyEvent(kKeyShift, true);
        kit::test::QueueKeyEvent(kKeyShift, false);
      }
      sample_ = at;
    }
    const std::int32_t off = machine_controls::LookTowards(p, machine_controls::HeadingOf(to.x - at.x, to.z - at.z), 0);
    Walk(std::abs(off) < 3000);
  }
  void Walk(bool on) {
    if (on == walking_) return;
    kit::test::SetKey(kKeyW, on);
    walking_ = on;
  }

 private:
  bool walking_ = false;
  int since_sample_ = 0;
  CubPose sample_{};
};

// One ETA line as a drawn frame showed it: the own view's at (10, 215) and
// the status panel's at (498, 89), their outline copies left out.
std::vector<std::string> EtaLines() {
  std::vector<std::string> out;
  for (const kit::test::CallEntry& c : kit::test::CallLog()) {
    if (c.name != "DrawStringToHandle") continue;
    int x = 0, y = 0, used = 0;
    if (std::sscanf(c.args.c_str(), "%d %d %n", &x, &y, &used) != 2) continue;
    if (!((x == 10 && y == 215) || (x == 498 && y == 89))) continue;
    std::string text = c.args.substr(static_cast<std::size_t>(used));
    if (text.rfind("ETA", 0) != 0) continue;
    // The colour, the font and the edge colour follow the text.
    std::size_t end = text.size();
    for (int i = 0; i < 3 && end != std::string::npos; ++i) end = text.rfind(' ', end - 1);
    if (end != std::string::npos) text.resize(end);
    out.push_back(text);
  }
  return out;
}

struct SupplyRun {
  harness::RunResult result;
  std::vector<std::int32_t> scenes;
  int idled = 0;                 // passes the player stood idle in the resupply lesson
  bool resupplyEnded = false;     // the next lesson's scene started
  bool refilledThere = false;     // the lesson's stores were full when it ended
  // At the start of the lesson before the last exercise: the helicopter's
  // distance from the steer point, and whether it stood on the ground.
  std::int64_t heliFromSteerPoint = -1;
  bool heliLanded = false;
  bool refilledAtSteerPoint = false;  // a store rose while the player stood under it
  bool lacking = false;  // the machine lacked something then (the lessons may leave it full)
  std::vector<std::string> eta;       // ETA lines drawn after the clock's last restart
};

// Plays the tutorial by the keys and the mouse: for the Type-12 from the
// route's lesson on (the lessons before it are not about the helicopter),
// idling `idle` passes at the start of the resupply lesson before walking up
// to the helicopter; for another kind from its own first lesson. From the
// lesson before the last exercise the player walks under the helicopter
// until a store rises, then takes the last exercise. With `read_clock` the
// ETA lines of the lessons after the last clock restart are read every second
// from the frames as drawn.
SupplyRun Play(int kind, int idle, int frames, bool read_clock) {
  SupplyRun run;
  const std::set<std::int32_t> supply_scenes = SupplyScenes();
  // The missile's key: 4 on the Type-12, 3 on the JagdPanther.
  const int missile_key = kind == 0 ? machine_controls::kKey4 : machine_controls::kKey3;
  auto pilot = std::make_unique<machine_controls::LessonPilot>(missile_key);
  ToTheHelicopter walk;
  bool idling = false, drawn = false, closed = false;
  machine_controls::Stores before{}, full{};
  bool have_full = false;
  std::int64_t hp_before = 0;
  harness::LinkedGameDir dir;
  harness::RunOptions o =
      kind == 0 ? harness::RunOptions{} : machine_controls::FromTheSelect(dir, kind, frames);
  if (kind == 0) {
    o.data_dir = harness::GameFolder();
    o.frames = frames;
    o.enter_state = CubSceneState::Tutorial;
  }
  o.log_calls = read_clock;
  o.log_categories = kit::test::kDrawCalls;
  o.on_pass = [&](int pass) {
    if (drawn) {
      for (std::string& s : EtaLines()) run.eta.push_back(s);
      drawn = false;
    }
    if (read_clock) kit::test::ClearCallLog();
    CubSystemManager_CL* root = CurrentRoot();
    if (!root || closed || root->Director.GetState() != CubSceneState::Tutorial) return;
    root->FrameSkip = 2;
    const std::int32_t n = root->Director.Executant.Number;
    const bool new_scene = run.scenes.empty() || run.scenes.back() != n;
    if (new_scene) run.scenes.push_back(n);
    CubPlayer_CL* p = CubPlayerOf(root->ObjectManager.GetPlayer());
    if (kind == 0 && pass == kStart) {
      if (CubObjBase_CL* t = lesson_tasks::First(*root, 41000)) t->Remove();
      root->Director.Executant.StartScenario(kRoute);
      return;
    }
    if (kind == 0 && pass < kStart) return;
    if (!p) return;
    if (!have_full) {
      full = machine_controls::StoresOf(*p);  // as the training hands it over
      have_full = true;
    }
    if (n == kFreePractice) {
      kit::test::RequestClose();
      closed = true;
      return;
    }
    if (n == kAfterResupply && !run.resupplyEnded) {
      run.resupplyEnded = true;
      run.refilledThere = p->Rockets == 120 && p->GunRounds == 95 &&
                          static_cast<std::int64_t>(p->GetHitPoints()) == p->MaxHitPoints;
    }
    if (n == kResupply && run.idled < idle) {
      // Hands off the controls; the lesson waits.
      if (!idling) {
        kit::test::SetKey(kKeyW, false);
        idling = true;
      }
      ++run.idled;
      return;
    }
    if (idling) {
      idling = false;
      pilot = std::make_unique<machine_controls::LessonPilot>(missile_key);
    }
    const bool before_last = supply_scenes.count(n) && n != kResupply;
    if (before_last && new_scene) {
      if (CubObjBase_CL* heli = Helicopter(*root)) {
        if (p->SteerPoint)
          run.heliFromSteerPoint = Apart(heli->GetPose(), p->SteerPoint->x, p->SteerPoint->z);
        run.heliLanded = dynamic_cast<CubGameObject_CL*>(heli)->IsOnGround();
      }
      before = machine_controls::StoresOf(*p);
      hp_before = p->GetHitPoints();
      run.lacking = before.gun < full.gun || before.rockets < full.rockets || before.missiles < full.missiles ||
                    before.flares < full.flares || hp_before < p->MaxHitPoints;
      kit::test::SetKey(kKeyW, false);
      pilot = std::make_unique<machine_controls::LessonPilot>(missile_key);
    }
    if ((before_last || n == kLastExercise) && !run.refilledAtSteerPoint && run.heliFromSteerPoint >= 0 &&
        run.lacking) {
      // A store that rose above the lowest it has been since: the zone gave.
      const machine_controls::Stores now = machine_controls::StoresOf(*p);
      const std::int64_t hp = p->GetHitPoints();
      if (now.gun > before.gun || now.rockets > before.rockets || now.missiles > before.missiles ||
          now.flares > before.flares || hp > hp_before) {
        run.refilledAtSteerPoint = true;
        walk.Walk(false);
      } else {
        before.gun = std::min(before.gun, now.gun);
        before.rockets = std::min(before.rockets, now.rockets);
        before.missiles = std::min(before.missiles, now.missiles);
        before.flares = std::min(before.flares, now.flares);
        hp_before = std::min(hp_before, hp);
        walk.Pass(*root, *p);
        return;
      }
    }
    if (read_clock && n > 1115 && pass % 15 == 0) {
      root->FrameSkip = 0;
      drawn = true;
    }
    pilot->Pass(*root);
  };
  run.result = machine_controls::RunGame(o);
  return run;
}

std::string Scenes(const std::vector<std::int32_t>& v) {
  std::string out;
  for (std::int32_t n : v) out += std::to_string(n) + " ";
  return out;
}

// The helicopter's help page stands in the resupply lesson and in the one
// before the last exercise; the rows below are those two.
TEST(SupplyLessons, TheHelpPageStandsInTheResupplyLessonAndBeforeTheLastExercise) {
  EXPECT_EQ(SupplyScenes(), (std::set<std::int32_t>{kResupply, 1501}));
}

// A player who idles a minute, or five, and then walks up to the helicopter
// is refilled by it and the next lesson begins.
TEST(SupplyLessons, APlayerWhoIdlesAndThenWalksUpIsRefilled) {
  for (const int idle : {900, 4500}) {
    SCOPED_TRACE("idle " + std::to_string(idle));
    const SupplyRun run = Play(0, idle, kStart + 700 + idle + 2500, false);
    ASSERT_FALSE(run.result.fatal.has_value()) << run.result.fatal->source << " " << run.result.fatal->line;
    EXPECT_EQ(run.idled, idle);
    EXPECT_TRUE(run.resupplyEnded) << Scenes(run.scenes) << "at pass " << run.result.passes;
    EXPECT_TRUE(run.refilledThere);
  }
}

// Past the resupply lesson, in the lesson that sends the player to wait at the
// steer point for the helicopter, it stands there, landed, and walking under
// it refills the machine: the Type-12 after a slow course (eighteen minutes
// idle in the resupply lesson), and the JagdPanther, whose course starts at
// the route. After the slow course the steer point's clock reads as after a
// quick one: two digits of minutes, three of seconds, the point due ahead.
TEST(SupplyLessons, TheHelicopterStandsAtTheSteerPointAndTheClockReadsRightAfterASlowCourse) {
  struct Row {
    int kind, idle, frames;
  };
  for (const Row row : {Row{0, 16500, 22000}, Row{1, 0, 6000}}) {
    SCOPED_TRACE("kind " + std::to_string(row.kind));
    const SupplyRun run = Play(row.kind, row.idle, row.frames, row.kind == 0);
    EXPECT_FALSE(run.result.fatal.has_value());
    EXPECT_NE(std::find(run.scenes.begin(), run.scenes.end(), kFreePractice), run.scenes.end())
        << Scenes(run.scenes) << "at pass " << run.result.passes;
    EXPECT_GE(run.heliFromSteerPoint, 0) << "no helicopter before the last exercise";
    EXPECT_LE(run.heliFromSteerPoint, 10000) << "the helicopter is not at the steer point";
    EXPECT_TRUE(run.heliLanded);
    // A machine the lessons left full has nothing to take.
    if (run.lacking) {
      EXPECT_TRUE(run.refilledAtSteerPoint);
    }
    if (row.kind != 0) continue;
    const std::regex line(R"(ETA  00:[0-5][0-9]:[0-5][0-9]/-[0-9]{3}sec)");
    EXPECT_FALSE(run.eta.empty());
    int wrong = 0;
    std::string first;
    for (const std::string& e : run.eta)
      if (!std::regex_match(e, line) && wrong++ == 0) first = e;
    EXPECT_EQ(wrong, 0) << "of " << run.eta.size() << " ETA lines, first " << first;
  }
}

// A machine waiting on a point stands within kOnThePoint of it; walking up
// to it, it lets go of the key kRunOn short of it.
constexpr std::int64_t kOnThePoint = 300, kRunOn = 2000;

// What became of the helicopter sent in for one the player shot down.
struct ReplacementRun {
  harness::RunResult result;
  int shotAt = 0, sentAt = 0, landedAt = 0, refilledAt = 0;  // passes
  std::int64_t fromPointLanded = -1;   // the machine from the steer point as it touched down
  std::int64_t fromPointRefilled = -1;  // and when a spent round came back
  std::int64_t heliFromPoint = -1;      // the landed helicopter's distance from the point
  // Last seen while it stood landed: its box, the machine's, the ground under it.
  CubBoundingBox heliBox{}, playerBox{};
  std::int32_t groundUnderHeli = 0;
};

// The Type-12 walks the route's lesson by the keys and the mouse until the
// assembly point is the one ahead and the lesson's helicopter has landed by
// it, shoots it down with the cannon, then walks onto the steer point and
// waits there until a round he spent comes back or `frames` run out.
ReplacementRun ShootItDownAndWait(const std::string& date, int frames) {
  constexpr std::int64_t kShootFrom = 7000;
  enum class Phase { Route, Shoot, Wait };
  ReplacementRun run;
  Phase phase = Phase::Route;
  auto pilot = std::make_unique<machine_controls::LessonPilot>(machine_controls::kKey4);
  std::int32_t shot_id = 0, sent_id = 0;
  bool closed = false, walking = false, pressed = false, pushed = false;
  int pushed_for = 0;
  CubPose last{};
  std::int32_t px = 0, pz = 0;
  std::int32_t rounds_low = -1;
  int since_sample = 0;
  CubPose sample{};
  harness::RunOptions o;
  o.data_dir = harness::GameFolder();
  o.frames = frames;
  o.date = date;
  o.enter_state = CubSceneState::Tutorial;
  o.summary = false;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root || closed || root->Director.GetState() != CubSceneState::Tutorial) return;
    root->FrameSkip = 2;
    if (pass == kStart) {
      if (CubObjBase_CL* t = lesson_tasks::First(*root, 41000)) t->Remove();
      root->Director.Executant.StartScenario(kRoute);
      return;
    }
    CubPlayer_CL* p = CubPlayerOf(root->ObjectManager.GetPlayer());
    if (pass < kStart || !p) return;
    CubObjBase_CL* heli = Helicopter(*root);
    const auto walk = [&](bool w) {
      if (w != walking) kit::test::SetKey(kKeyW, w);
      walking = w;
      // Walking into a house or a slope it stands still: a jump takes it over.
      if (!walking || !p->IsOnGround()) {
        since_sample = 0;
        sample = p->GetPose();
        return;
      }
      if (++since_sample < 15) return;
      if (Apart(p->GetPose(), sample.x, sample.z) < 300) {
        kit::test::QueueKeyEvent(kKeyShift, true);
        kit::test::QueueKeyEvent(kKeyShift, false);
      }
      since_sample = 0;
      sample = p->GetPose();
    };
    if (phase == Phase::Route) {
      if (!(p->SteerPoint && p->SteerPoint->sequence == kStayNode && heli &&
            dynamic_cast<CubGameObject_CL*>(heli)->IsOnGround())) {
        pilot->Pass(*root);
        return;
      }
      px = p->SteerPoint->x, pz = p->SteerPoint->z;
      shot_id = heli->ObjectId;
      walk(false);
      phase = Phase::Shoot;
      return;
    }
    if (phase == Phase::Shoot) {
      // A click is a press and, the next pass, the release.
      if (pressed) {
        kit::test::SetMouseButton(machine_controls::kMouseLeft, false);
        pressed = false;
        return;
      }
      if (!heli || heli->ObjectId != shot_id || heli->GetHitPoints() == 0) {
        walk(false);
        run.shotAt = pass;
        phase = Phase::Wait;
        return;
      }
      // The cannon: a round a click, the sight on it, from near enough to hit.
      if (p->Weapon != CubPlayer_CL::kWeaponGun) {
        if (pass % 4 == 0) kit::test::QueueKeyEvent(machine_controls::kKey1, true);
        if (pass % 4 == 1) kit::test::QueueKeyEvent(machine_controls::kKey1, false);
        return;
      }
      const std::int64_t apart = Apart(p->GetPose(), heli->GetPose().x, heli->GetPose().z);
      const std::int32_t off = machine_controls::AimAt(*p, *heli);
      walk(apart > kShootFrom && off < 200);
      if (apart <= kShootFrom + 2000 && off < 12 && p->GunRounds > 0) {
        kit::test::SetMouseButton(machine_controls::kMouseLeft, true);
        pressed = true;
      }
      return;
    }
    // Onto the steer point: walks up to it and lets the machine run on, then,
    // standing, steps onto it a short push of the key at a time.
    const std::int64_t to_point = Apart(p->GetPose(), px, pz);
    const bool still = Apart(p->GetPose(), last.x, last.z) == 0;
    last = p->GetPose();
    if (walking && (pushed ? ++pushed_for >= 2 : to_point < kRunOn)) {
      walk(false);
      pushed = false;
    } else if (!walking && still && to_point > kOnThePoint) {
      const std::int32_t off =
          machine_controls::LookTowards(*p, machine_controls::HeadingOf(px - p->GetPose().x, pz - p->GetPose().z), 0);
      if (std::abs(off) < 300) {
        pushed = to_point < kRunOn;
        pushed_for = 0;
        walk(true);
      }
    }
    if (heli && heli->ObjectId != shot_id && heli->GetHitPoints() > 0 && !sent_id) {
      sent_id = heli->ObjectId;
      run.sentAt = pass;
    }
    if (rounds_low < 0 || p->GunRounds < rounds_low) rounds_low = p->GunRounds;
    if (sent_id && heli && heli->ObjectId == sent_id && dynamic_cast<CubGameObject_CL*>(heli)->IsOnGround()) {
      if (!run.landedAt) {
        run.landedAt = pass;
        run.fromPointLanded = to_point;
      }
      run.heliFromPoint = Apart(heli->GetPose(), px, pz);
      run.heliBox = CubWorldBox(heli);
      run.playerBox = CubWorldBox(p);
      run.groundUnderHeli =
          root->ObjectManager.GetGround()->HeightAt(heli->GetPose().x, heli->GetPose().y, heli->GetPose().z);
    }
    if (sent_id && p->GunRounds > rounds_low) {
      run.refilledAt = pass;
      run.fromPointRefilled = to_point;
      walk(false);
      kit::test::RequestClose();
      closed = true;
    }
  };
  run.result = machine_controls::RunGame(o);
  return run;
}

bool Overlap(const CubBoundingBox& a, const CubBoundingBox& b) {
  return std::int64_t{a.xMin} + a.sizeX > b.xMin && std::int64_t{b.xMin} + b.sizeX > a.xMin &&
         std::int64_t{a.zMin} + a.sizeZ > b.zMin && std::int64_t{b.zMin} + b.sizeZ > a.zMin;
}

// The player shoots down the route lesson's helicopter where it stands by
// the assembly point and waits on the steer point itself; the lesson targets
// send in another, which sets down on the ground beside the point, not on
// the machine waiting there, and within a few minutes the zones it lays give
// him back a round he spent.
TEST(SupplyLessons, AHelicopterSentInForOneShotDownRefillsThePlayerOnTheSteerPoint) {
  constexpr int kThreeMinutes = 3 * 60 * 1000 / 63;  // in frames
  constexpr std::int64_t kZoneReach = 4000;
  for (const char* date : {"2026-01-01T12:00:00", "2026-08-14T21:37:05"}) {
    SCOPED_TRACE(date);
    const ReplacementRun run = ShootItDownAndWait(date, 3000 + kThreeMinutes);
    ASSERT_FALSE(run.result.fatal.has_value()) << run.result.fatal->source << " " << run.result.fatal->line;
    ASSERT_NE(run.shotAt, 0) << "the route lesson's helicopter was not shot down by pass " << run.result.passes;
    ASSERT_NE(run.sentAt, 0) << "no helicopter was sent in for it";
    ASSERT_NE(run.landedAt, 0) << "the one sent in never landed";
    EXPECT_LE(run.fromPointLanded, kOnThePoint) << "the machine was not waiting on the point when it came down";
    EXPECT_NE(run.refilledAt, 0) << "no round came back by pass " << run.result.passes << "; it came in at pass "
                                 << run.sentAt << ", landed at " << run.landedAt;
    if (run.refilledAt) {
      EXPECT_LE(run.refilledAt - run.shotAt, kThreeMinutes);
      EXPECT_LE(run.fromPointRefilled, kOnThePoint) << "refilled off the point";
    }
    // On the ground beside the point, clear of the machine standing there.
    EXPECT_NEAR(run.heliBox.yBottom, run.groundUnderHeli, 50) << "it stands on something";
    EXPECT_FALSE(Overlap(run.heliBox, run.playerBox)) << "it stands over the machine";
    EXPECT_LE(run.heliFromPoint, kZoneReach);
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
