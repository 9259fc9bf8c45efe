// The steer point's clock: the HUD shows a steer point's due time as
// "ETA  00:MM:SS/-NNNsec" (early) or "/+NNNsec" (late), two digits of minutes
// and three of seconds. Every point a scene script lays on the player's route
// is due at a time that line can show and the player can meet, and the
// tutorial draws the line so, in the own view and in the remote view's status
// panel, the DLS map lesson included.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "Control/cub_scenario_command.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_senario_executant.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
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

// A route point's due time is a frame of the mission clock, as written; the
// clock reads 00:00:00 at frame 31, where a scene's clock starts, so the
// point's line runs no earlier than frame 31 plus its scene frame.
struct RoutePoint {
  int line;
  std::uint32_t frame;
  std::int32_t kind, due;
};

std::vector<RoutePoint> RouteOf(const fs::path& script) {
  std::vector<RoutePoint> route;
  CubSenarioExecutant_CL parser;
  std::ifstream in(script);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    CubScenarioCommand* c = parser.ParseLine(line.c_str());
    if (!c) continue;
    if (c->target == CubScenarioTarget::Ply && c->code == CubScenarioCode::Wayp)
      route.push_back({number, c->startFrame, c->params[0], c->params[1]});
    CubFreeCommandList(c);
  }
  return route;
}

constexpr std::int32_t kFramesPerSecond = 15;
constexpr std::int32_t kClockStart = 31;         // the frame the clock reads 00:00:00
constexpr std::int32_t kClockSeconds = 60 * 60;  // "00:MM:SS" up to 59:59
constexpr std::int32_t kEtaSeconds = 999;        // the "NNN" of "-NNNsec"

// Every steer point of every scene script: due within the clock's hour,
// after the earliest frame its line can run and at most 999 seconds after
// it, and later than the point before it, so that a player on time at one
// point is early at the next.
TEST(SteerPointClock, EveryRoutePointIsDueWithinTheClockAndAfterThePointBefore) {
  int points = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(harness::GameFolder()) / "senario")) {
    const std::vector<RoutePoint> route = RouteOf(e.path());
    std::int64_t before = -1;
    for (const RoutePoint& p : route) {
      SCOPED_TRACE(e.path().filename().string() + ":" + std::to_string(p.line));
      ++points;
      const std::int64_t given = std::int64_t{kClockStart} + p.frame;
      EXPECT_LT((p.due - kClockStart) / kFramesPerSecond, kClockSeconds) << p.due << ": past the clock's hour";
      EXPECT_GT(p.due, given) << p.due << ": due before it is given";
      EXPECT_LE((p.due - given) / kFramesPerSecond, kEtaSeconds) << p.due << ": too far ahead for the ETA's seconds";
      EXPECT_GT(p.due, before) << p.due << ": due no later than the point before";
      before = p.due;
    }
  }
  EXPECT_GT(points, 0);
}

// One ETA line as a drawn frame showed it.
struct EtaRead {
  std::int32_t scene;
  int x, y;
  std::string text;
  int width;         // in pixels, by the kit's own font
  bool newlyCurrent;  // drawn in the first pass after its point became current
};

// The ETA lines of the last drawn pass, from the call log: the own view's at
// (10, 215) (its outline's copies, one pixel off, left out) and the status
// panel's at (498, 89).
std::vector<EtaRead> EtaLines(std::int32_t scene, bool newly_current) {
  std::vector<EtaRead> out;
  for (const kit::test::CallEntry& c : kit::test::CallLog()) {
    if (c.name != "DrawStringToHandle") continue;
    int x = 0, y = 0, used = 0;
    if (std::sscanf(c.args.c_str(), "%d %d %n", &x, &y, &used) != 2) continue;
    std::string text = c.args.substr(static_cast<std::size_t>(used));
    // The colour, the font and the edge colour follow the text.
    std::size_t end = text.size();
    for (int i = 0; i < 3 && end != std::string::npos; ++i) end = text.rfind(' ', end - 1);
    if (end == std::string::npos) continue;
    int font = -1;
    std::sscanf(text.c_str() + end, " %*u %d", &font);
    text.resize(end);
    const bool own_view = x == 10 && y == 215, panel = x == 498 && y == 89;
    if (text.rfind("ETA", 0) != 0 || (!own_view && !panel)) continue;
    const int width = GetDrawStringWidthToHandle(text.c_str(), static_cast<int>(text.size()), font);
    out.push_back({scene, x, y, text, width, newly_current});
  }
  return out;
}

// The Type-12 takes the lessons from the route's on by the keys and the
// mouse (the lesson before it done directly), through the remote view and
// the DLS map lesson; the ETA line is read from the frames as drawn, every
// second and on each pass after a steer point became current. It reads two
// digits of minutes below 60 and three of seconds, early when its point
// becomes current (the pilot walks straight at the machine's pace), and in
// the remote view it ends inside the status panel (its right edge at x 630).
TEST(SteerPointClock, TheTutorialDrawsTheEtaLineWithinTheClockAndThePanel) {
  constexpr int kStart = 62;  // after the hand-over and the kinds' branches
  constexpr std::int32_t kBeforeTheRoute = 1021, kRoute = 1040, kMapLesson = 1111, kAfterTheMap = 1112;
  machine_controls::LessonPilot pilot(machine_controls::kKey4);
  std::vector<EtaRead> reads;
  std::vector<std::int32_t> scenes;
  const CubWaypoint* current = nullptr;
  bool drawn = false, newly_current = false, closed = false;
  std::int32_t drawn_scene = 0;

  harness::RunOptions o;
  o.data_dir = harness::GameFolder();
  o.frames = 5000;  // a bound: the run closes once the map lesson is done
  o.kind = 0;
  o.enter_state = CubSceneState::Tutorial;
  o.log_calls = true;
  o.log_categories = kit::test::kDrawCalls;
  o.on_pass = [&](int pass) {
    if (drawn) {
      const std::vector<EtaRead> got = EtaLines(drawn_scene, newly_current);
      reads.insert(reads.end(), got.begin(), got.end());
    }
    kit::test::ClearCallLog();
    drawn = false;
    CubSystemManager_CL* root = CurrentRoot();
    if (!root || closed || root->Director.GetState() != CubSceneState::Tutorial) return;
    root->FrameSkip = 2;
    const std::int32_t n = root->Director.Executant.Number;
    if (scenes.empty() || scenes.back() != n) scenes.push_back(n);
    if (pass == kStart) {
      if (CubObjBase_CL* t = lesson_tasks::First(*root, 41000)) t->Remove();
      root->Director.Executant.StartScenario(kBeforeTheRoute);
      return;
    }
    if (pass < kStart) return;
    if (n == kAfterTheMap) {
      kit::test::RequestClose();
      closed = true;
      return;
    }
    CubPlayer_CL* player = CubPlayerOf(root->ObjectManager.GetPlayer());
    if (n == kBeforeTheRoute) {
      // Its enemies and its truck, gone at once.
      for (std::int32_t type : {41003, 41005})
        for (CubObjBase_CL* e : lesson_tasks::OfType(*root, type))
          if (player && e->GetHitPoints() > 0) e->TakeDamage(100000, player);
      return;
    }
    pilot.Pass(*root);
    const CubWaypoint* now = player ? player->SteerPoint : nullptr;
    newly_current = now && now != current;
    current = now;
    if (newly_current || pass % kFramesPerSecond == 0) {
      root->FrameSkip = 0;
      drawn = true;
      drawn_scene = n;
    }
  };
  const harness::RunResult r = machine_controls::RunGame(o);
  ASSERT_FALSE(r.fatal.has_value()) << r.fatal->source << " " << r.fatal->line;
  ASSERT_TRUE(closed) << "the map lesson never ended, " << r.passes << " passes";

  const std::regex line(R"(ETA  00:[0-5][0-9]:[0-5][0-9]/[-+][0-9]{3}sec)");
  std::map<std::int32_t, int> own, panel;
  int newly = 0;
  for (const EtaRead& e : reads) {
    SCOPED_TRACE(std::to_string(e.scene) + " at (" + std::to_string(e.x) + ", " + std::to_string(e.y) + ")");
    EXPECT_TRUE(std::regex_match(e.text, line)) << e.text;
    if (e.x == 498) {
      ++panel[e.scene];
      EXPECT_LE(e.x + e.width, 630) << e.text << " is " << e.width << " pixels wide";
    } else {
      ++own[e.scene];
    }
    if (e.newlyCurrent) {
      ++newly;
      EXPECT_NE(e.text.find("/-"), std::string::npos) << e.text << ": already late";
    }
  }
  // Read in every lesson from the route's to the map's, and in the panel of
  // the map lesson's remote view.
  for (const std::int32_t scene : scenes) {
    if (scene < kRoute || scene == kAfterTheMap) continue;
    EXPECT_GT(own[scene] + panel[scene], 0) << "no ETA line read in " << scene;
  }
  EXPECT_GT(panel[kMapLesson], 0);
  EXPECT_GE(newly, 5) << "the route's five points as each became current";
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
