// The campaign in the running game: every entry opens for every machine kind
// and sets the chosen machine down unhurt in the player's hands, the survival stages start with the
// enemies their judges count, every outcome scene reaches the result screen
// (recording the clear only where it should), and the front end leads from
// the title into mission 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_stage_judge01.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/walkers/korat/cub_kerv_korat.h"
#include "Object/Concreate/walkers/type13/cub_kerv_type13.h"
#include "Object/Concreate/weapons/cub_bullet02.h"
#include "Object/Concreate/weapons/cub_missile.h"
#include "Object/Concreate/weapons/cub_resuplly.h"
#include "Object/cub_ground.h"
#include "Object/cub_game_object.h"
#include "Object/cub_geometry.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/game/campaign_pilot.h"
#include "tests/game/lesson_tasks.h"
#include "tests/game/machine_controls.h"
#include "tests/game/script_lines.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

constexpr int kEnter = 28;

namespace fs = std::filesystem;

using RunFolder = harness::LinkedGameDir;

bool IsJudge(std::int32_t type) { return (type >= 40200 && type <= 40213) || type == 40299; }

CubObjBase_CL* FindJudge(CubSystemManager_CL& root) {
  for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next)
    if (IsJudge(n->object->GetTypeId()) && !n->object->RemoveFlag) return n->object;
  return nullptr;
}

// The number after "key": in a JSON object of the state summary.
long long JsonNumber(const std::string& json, const std::string& key) {
  const std::string k = "\"" + key + "\": ";
  const std::size_t at = json.find(k);
  if (at == std::string::npos) return -999999;
  return std::stoll(json.substr(at + k.size()));
}

// Pictures, sounds, music and scripts the run asked for and did not find (the
// settings and record files are the player's, made on first use).
void ExpectNoContentMissing(const harness::RunResult& r) {
  for (const std::string& f : r.missing_files)
    for (const char* kind : {".bmp", ".png", ".jpg", ".wav", ".ogg", ".sen"})
      EXPECT_EQ(f.find(kind), std::string::npos) << "missing " << f;
}

struct Opening {
  int entry, kind;
};

std::string OpeningName(const testing::TestParamInfo<Opening>& info) {
  return "Entry" + std::to_string(info.param.entry) + "Kind" + std::to_string(info.param.kind);
}

class CampaignOpening : public testing::TestWithParam<Opening> {};

TEST_P(CampaignOpening, StartsWithItsJudgePlayerGroundAndEnemies) {
  const auto [entry, kind] = GetParam();
  RunFolder dir;
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.enter_state = CubSceneState::Mission;
  o.mission = entry;
  o.kind = kind;
  o.frames = 300;
  long long enemies_at_t29 = -1;
  long long counted_at_judge_age1 = -1;
  std::int32_t judge_type = 0;
  bool player = false, ground = false, computer_ccv = false;
  std::int32_t machine = -1;
  std::int64_t hit_points = -1, full_hit_points = -1;
  // Once it stands unhurt after the walk-in, the player drives it.
  machine_controls::Probe probe(kind, 1);
  o.on_pass = [&](int pass) {
    CubSystemManager_CL& root = *CurrentRoot();
    if (pass > 150) probe.Pass(root);
    // Well after the hand-over: the machine the kind chose drives.
    if (pass == 100)
      if (const CubPlayer_CL* p = CubPlayerOf(root.ObjectManager.GetPlayer())) machine = p->GetMachineKind();
    // Six seconds in, long after the chosen machine touched down.
    if (pass == 150)
      if (const CubPlayer_CL* p = CubPlayerOf(root.ObjectManager.GetPlayer())) {
        hit_points = p->GetHitPoints();
        full_hit_points = p->MaxHitPoints;
      }
    if (root.FrameCounter == 60) enemies_at_t29 = root.Director.EnemyAliveCount;
    if (CubObjBase_CL* judge = FindJudge(root)) {
      // Before the judge's own update at age 1, which writes its count.
      if (judge->Age == 1 && counted_at_judge_age1 < 0) counted_at_judge_age1 = root.Director.EnemyAliveCount;
      judge_type = judge->GetTypeId();
    }
    if (pass == o.frames) {
      player = root.ObjectManager.GetPlayer() != nullptr;
      ground = root.ObjectManager.GetGround() != nullptr;
      for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next)
        if (n->object->GetTypeId() == 6 && !n->object->RemoveFlag && n->object != root.ObjectManager.GetPlayer())
          computer_ccv = true;
    }
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);

  ASSERT_FALSE(r.fatal.has_value()) << r.fatal->source << " " << r.fatal->line;
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.passes, 300);
  ExpectNoContentMissing(r);
  EXPECT_EQ(judge_type, 40199 + entry);
  EXPECT_TRUE(player);
  EXPECT_EQ(machine, kind == 0 ? 0 : 90000 + kind - 1);
  // The walk-in sets the machine down softly: no hit points lost landing.
  EXPECT_GT(full_hit_points, 0);
  EXPECT_EQ(hit_points, full_hit_points);
  EXPECT_TRUE(ground);
  probe.Expect("entry " + std::to_string(entry));
  if (entry <= 13) {
    EXPECT_GT(enemies_at_t29, 0);
  }
  // A friendly CCV commands in every mission but 3, unless the player drives it.
  if (entry <= 11) {
    EXPECT_EQ(computer_ccv, entry != 3 && kind != 3);
  }
  // Every opening still runs with the machine left idle: the survival rings
  // hold out of reach until well after the hand-over.
  EXPECT_EQ(JsonNumber(r.state.at("mission"), "outcome"), 0) << r.state.at("mission");
  EXPECT_EQ(r.state.at("scene_state"), std::to_string(CubSceneState::Mission));
  // The survival judges take the count at age 1: the scene must have created
  // exactly as many counted enemies.
  if (entry >= 12) {
    EXPECT_EQ(counted_at_judge_age1, (entry == 12 ? 13 : entry == 13 ? 7 : 0));
  }
}

std::vector<Opening> AllOpenings() {
  std::vector<Opening> v;
  for (int entry = 1; entry <= 14; ++entry)
    for (int kind = 0; kind <= 5; ++kind) v.push_back({entry, kind});
  return v;
}

INSTANTIATE_TEST_SUITE_P(EveryEntryAndKind, CampaignOpening, testing::ValuesIn(AllOpenings()), OpeningName);

// ---- the CCV in the survival stages ----

// A player who takes the CCV into a survival stage from the mission select
// leads a squad there, as in every mission: once it has spotted an enemy, the
// sight on the enemy, key 1 and the fire button designate it, and each of the
// four support calls goes out onto it.
class SurvivalSupport : public testing::TestWithParam<int> {};

TEST_P(SurvivalSupport, TheCcvDesignatesAnEnemyAndEveryCallGoesOut) {
  using namespace machine_controls;
  constexpr int kRight = 205;
  const int entry = GetParam();
  RunFolder dir;
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.enter_state = CubSceneState::MissionSelect;
  o.kind = 3;
  o.frames = 1200;  // a bound; the run closes once the calls are made
  // A fresh save lists entries 0 to 3, 12 and 13, and on New Year's day 14;
  // the cursor stands on 1.
  o.date = "2026-01-01T12:00:00";
  int at = 20;
  for (int i = 0; i < entry - 9; ++i, at += 3) {
    o.input.push_back(Key(at, kRight, true));
    o.input.push_back(Key(at + 1, kRight, false));
  }
  o.input.push_back(Key(at, kEnter, true));
  o.input.push_back(Key(at + 1, kEnter, false));
  SupportCalls calls({kKey2, kKey3, kKey4, kKey5}, true);
  std::int32_t mission = -1;
  int closed_at = 0;
  std::int64_t hit_points = -1, full_hit_points = 0;  // the CCV's, as its last call went out
  o.on_pass = [&](int pass) {
    CubSystemManager_CL& root = *CurrentRoot();
    if (root.Director.GetState() != CubSceneState::Mission || closed_at) return;
    mission = root.Director.MissionNumber;
    CubPlayer_CL* p = CubPlayerOf(root.ObjectManager.GetPlayer());
    if (!p || p->GetMachineKind() != MachineType(3)) return;
    calls.Pass(root, *p);
    hit_points = p->GetHitPoints();
    full_hit_points = p->MaxHitPoints;
    if (calls.Finished()) {
      kit::test::RequestClose();
      closed_at = pass;
    }
  };
  const harness::RunResult r = RunGame(o);
  ASSERT_FALSE(r.fatal.has_value()) << r.fatal->source << " " << r.fatal->line;
  EXPECT_EQ(mission, entry);
  EXPECT_NE(closed_at, 0) << "no enemy came under the sight, spotted; the CCV had " << hit_points
                           << " hit points";
  EXPECT_GT(calls.DesignatedSide(), 0) << "no enemy designated";
  EXPECT_EQ(calls.Sent(), std::vector<bool>(4, true)) << "AGM, CAS, LALO, FS";
  // The calls are all the CCV has to fight with: a player makes them while it
  // is still fit to fight on, not with the stage's opening fire already
  // wearing it down.
  EXPECT_GT(2 * hit_points, full_hit_points)
      << "the calls went out with " << hit_points << " of " << full_hit_points << " hit points left";
  RecordProperty("closed_at", closed_at);
}

INSTANTIATE_TEST_SUITE_P(EveryStage, SurvivalSupport, testing::Values(12, 13, 14));

// The CCV's squad fights for it on its own: a CCV player who only watches sees
// the squad meet the enemies as they close in, its rounds and missiles carry
// its members as their owners, the kills they make are put to the members'
// names in the mission's record, and it holds the enemy off long after first
// contact, where a squad that only stood let the CCV fall within seconds.
class SurvivalSquad : public testing::TestWithParam<int> {};

TEST_P(SurvivalSquad, FightsWhatComesAndBuysTheCcvTime) {
  constexpr std::int64_t kContact = 30000;  // an enemy this near the CCV is in the fight
  constexpr int kHeldFrames = 250;          // how long after contact the CCV must still stand
  constexpr std::size_t kShots = 10;
  constexpr int kFrames = 1400;  // a bound; the run closes once the CCV is lost and the record has caught up
  const int entry = GetParam();
  RunFolder dir;
  harness::RunOptions o = harness::MissionRun(dir.path(), entry, 3, kFrames);
  std::set<std::int32_t> squad, shots;
  int contact = 0, lost = 0;
  std::map<std::int32_t, int> kills;  // destroyer -> units its record names
  o.on_pass = [&](int pass) {
    CubSystemManager_CL& root = *CurrentRoot();
    if (root.Director.GetState() != CubSceneState::Mission) return;
    CubPlayer_CL* ccv = CubPlayerOf(root.ObjectManager.GetPlayer());
    if (!ccv || ccv->GetMachineKind() != machine_controls::MachineType(3)) return;
    for (CubUnitListNode* n = root.ObjectManager.Units.first; n; n = n->next) {
      CubObjBase_CL* u = n->object;
      if (!u || u == ccv) continue;
      if (u->Side == 0 && (dynamic_cast<CubKervType13_CL*>(u) || dynamic_cast<CubKervKorat_CL*>(u)))
        squad.insert(u->ObjectId);
      const std::int64_t dx = u->GetPose().x - ccv->GetPose().x, dz = u->GetPose().z - ccv->GetPose().z;
      if (!contact && u->Side == 1 && u->HitPoints > 0 && dx * dx + dz * dz <= kContact * kContact)
        contact = pass;
    }
    for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next) {
      CubObjBase_CL* shot = n->object;
      const std::int32_t type = shot->GetTypeId();
      if ((type == CubBullet02_CL::kTypeId || type == CubMissile_CL::kTypeId) && squad.count(shot->OwnerId))
        shots.insert(shot->ObjectId);
    }
    if (!lost && ccv->GetHitPoints() == 0) lost = pass;
    // The record names a destroyer 30 frames back, so it is read after that.
    if ((lost && pass == lost + 31) || pass == kFrames) {
      for (const auto& block : root.Replay.Blocks)
        for (std::uint32_t i = 0; i < block->frameCount; ++i)
          if (block->frames[i].destroyedObject != 0) ++kills[block->frames[i].destroyer];
      kit::test::RequestClose();
    }
  };
  const harness::RunResult r = machine_controls::RunGame(o);
  ASSERT_FALSE(r.fatal.has_value()) << r.fatal->source << " " << r.fatal->line;
  ASSERT_FALSE(squad.empty());
  ASSERT_NE(contact, 0) << "no enemy came within reach of the CCV";
  EXPECT_GE(shots.size(), kShots) << "the squad fired " << shots.size() << " rounds and missiles of its own";
  int squad_kills = 0;
  for (const auto& [destroyer, n] : kills)
    if (squad.count(destroyer)) squad_kills += n;
  EXPECT_GE(squad_kills, 1) << "no kill was put to a member of the squad";
  // An idle CCV is lost in the end; it must not be lost within seconds.
  const int held = (lost ? lost : r.passes) - contact;
  EXPECT_GE(held, kHeldFrames) << "first contact at pass " << contact << ", the CCV lost at " << lost;
  RecordProperty("held", held);
  RecordProperty("squad_kills", squad_kills);
}

INSTANTIATE_TEST_SUITE_P(FirstAndSecond, SurvivalSquad, testing::Values(12, 13));

// The squad goes where its CCV goes: a CCV player who drives off across the
// field, and then stops, has every member of the squad that still stands
// back at its side, not left where the stage set them down.
TEST(SurvivalSquad, KeepsWithACcvThatDrivesAway) {
  constexpr int kDrive = 100;             // passes the forward key is held
  constexpr int kWait = 300;              // passes the squad has to catch up
  constexpr std::int64_t kAway = 30000;   // at least this far the CCV must have driven
  constexpr std::int64_t kSide = 20000;   // how near the squad must be then
  RunFolder dir;
  harness::RunOptions o = harness::MissionRun(dir.path(), 12, 3, 1200);
  int in_hand = 0;
  CubPose start{};
  std::int64_t driven = -1;
  std::map<std::int32_t, std::int64_t> apart;  // member -> distance from the CCV at the end
  o.on_pass = [&](int pass) {
    CubSystemManager_CL& root = *CurrentRoot();
    if (root.Director.GetState() != CubSceneState::Mission || driven >= 0) return;
    CubPlayer_CL* ccv = machine_controls::MachineInHand(root, 3);
    if (!ccv) return;
    if (!in_hand) {
      in_hand = pass;
      start = ccv->GetPose();
      kit::test::SetKey(machine_controls::kKeyW, true);
    }
    if (pass == in_hand + kDrive) kit::test::SetKey(machine_controls::kKeyW, false);
    if (pass < in_hand + kDrive + kWait) return;
    const CubPose at = ccv->GetPose();
    driven = static_cast<std::int64_t>(std::hypot(static_cast<double>(at.x - start.x), static_cast<double>(at.z - start.z)));
    for (CubUnitListNode* n = root.ObjectManager.Units.first; n; n = n->next) {
      CubObjBase_CL* u = n->object;
      if (!u || u->Side != 0 || u->HitPoints == 0 ||
          !(dynamic_cast<CubKervType13_CL*>(u) || dynamic_cast<CubKervKorat_CL*>(u)))
        continue;
      apart[u->ObjectId] = static_cast<std::int64_t>(
          std::hypot(static_cast<double>(u->GetPose().x - at.x), static_cast<double>(u->GetPose().z - at.z)));
    }
    kit::test::RequestClose();
  };
  const harness::RunResult r = machine_controls::RunGame(o);
  ASSERT_FALSE(r.fatal.has_value()) << r.fatal->source << " " << r.fatal->line;
  ASSERT_GE(driven, kAway) << "the CCV never got far from where it took over";
  ASSERT_FALSE(apart.empty()) << "no member of the squad stood";
  for (const auto& [id, d] : apart) EXPECT_LE(d, kSide) << "member " << id << " after the CCV drove " << driven;
}

// The CCV's own fight pays: a player who fights the stage from the CCV
// (machine_controls::CcvCommander: the reinforcement first, then the long
// missile, air strikes onto enemies standing off and the fighters, with the
// squad kept between the CCV and the enemies) holds out clearly longer than
// one who only watches, who falls. Both play by input events alone, at the
// start dates where the fighter's lead came out thinnest of ten tried in
// each stage.
struct CcvDuel {
  int entry;
  const char* date;
};

void PrintTo(const CcvDuel& d, std::ostream* out) { *out << "entry " << d.entry << " at " << d.date; }

std::string DuelName(const testing::TestParamInfo<CcvDuel>& info) {
  std::string date = info.param.date;
  date.erase(std::remove_if(date.begin(), date.end(), [](char c) { return c < '0' || c > '9'; }), date.end());
  return "Entry" + std::to_string(info.param.entry) + "At" + date.substr(4, 4);
}

class SurvivalCcv : public testing::TestWithParam<CcvDuel> {};

// The pass at which the CCV was lost; the bound when it still stood there.
int CcvLostAt(int entry, const char* date, bool fight, int frames) {
  using namespace machine_controls;
  RunFolder dir;
  harness::RunOptions o = harness::MissionRun(dir.path(), entry, 3, frames);
  o.date = date;
  CcvCommander commander;
  int lost = 0;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL& root = *CurrentRoot();
    // Nothing here needs the pictures.
    root.FrameSkip = 2;
    if (root.Director.GetState() != CubSceneState::Mission || lost) return;
    CubPlayer_CL* ccv = MachineInHand(root, 3);
    if (!ccv) return;
    if (ccv->GetHitPoints() == 0) {
      lost = pass;
      kit::test::RequestClose();
      return;
    }
    if (fight) commander.Pass(root, *ccv);
  };
  const harness::RunResult r = RunGame(o);
  EXPECT_FALSE(r.fatal.has_value());
  if (lost) return lost;
  // Standing at the bound, still in the stage (not ended by leaving the area).
  EXPECT_EQ(JsonNumber(r.state.at("mission"), "outcome"), 0) << r.state.at("mission");
  EXPECT_EQ(r.state.at("scene_state"), std::to_string(CubSceneState::Mission));
  return r.passes;
}

TEST_P(SurvivalCcv, AFighterOutlivesAnIdler) {
  constexpr int kIdleBound = 2000;  // the idle CCV must fall before this
  constexpr int kMargin = 200;      // some thirteen seconds
  const auto [entry, date] = GetParam();
  const int idle = CcvLostAt(entry, date, false, kIdleBound);
  ASSERT_LT(idle, kIdleBound) << "the idle CCV still stood after " << kIdleBound << " passes";
  const int fighting = CcvLostAt(entry, date, true, idle + kMargin);
  EXPECT_GE(fighting - idle, kMargin) << "idle CCV lost at pass " << idle << ", fighting one at " << fighting;
  RecordProperty("idle", idle);
  RecordProperty("fighting", fighting);
}

INSTANTIATE_TEST_SUITE_P(FirstAndSecond, SurvivalCcv,
                         testing::Values(CcvDuel{12, "2026-02-02T08:00:00"}, CcvDuel{13, "2026-01-01T12:00:00"},
                                         CcvDuel{13, "2026-04-10T04:10:00"}),
                         DuelName);

// ---- free practice ----

// A player reaches free practice from the mission select, whose globe and
// backdrop stay loaded, and through the whole lesson chain of the machine,
// whose pictures stay loaded too: the training scene starts without a flush.
// Free practice then fields one machine of nearly every family; its heaviest
// moment is the air wave, frames 610 to 640 of its script, and what the
// fighting after it brings. Every machine kind must get through with room to
// spare in the factory's table of 10000 pictures: a player's own shots and
// the wrecks of a longer fight load groups this run never asks for.
class FreePracticePictures : public testing::TestWithParam<int> {};

TEST_P(FreePracticePictures, TheRealPathLeavesRoomInThePictureTable) {
  constexpr int kLeft = 203;
  constexpr std::int32_t kGlobePictures = 481;  // groups 30998 and 30997
  constexpr std::uint32_t kFreePracticeFrames = 900;  // the wave and a minute after it
  constexpr std::uint32_t kMargin = 9000;
  const int kind = GetParam();
  RunFolder dir;
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.enter_state = CubSceneState::MissionSelect;
  o.kind = kind;
  o.frames = 2500;  // a bound; the run stops once free practice has run its frames
  // A fresh save puts the cursor on mission 1; the tutorial stands left of it.
  o.input = {{20, harness::InputEvent::kKey, kLeft, 0, 0, 0, true, ""},
             {21, harness::InputEvent::kKey, kLeft, 0, 0, 0, false, ""},
             {24, harness::InputEvent::kKey, kEnter, 0, 0, 0, true, ""},
             {25, harness::InputEvent::kKey, kEnter, 0, 0, 0, false, ""}};
  std::uint32_t peak = 0;
  long long loaded_on_entry = -1;
  std::vector<std::int32_t> scenes;
  bool wave = false;
  bool closed = false;
  lesson_tasks::Tasks done;
  // Free practice hands the machine to the player: it must answer there too.
  machine_controls::Probe probe(kind, 30);
  o.on_pass = [&](int) {
    CubSystemManager_CL& root = *CurrentRoot();
    peak = std::max(peak, root.ObjectFactory.HandleCount);
    if (root.Director.GetState() != CubSceneState::Tutorial || closed) return;
    if (loaded_on_entry < 0) loaded_on_entry = root.ObjectFactory.HandleCount;
    const std::int32_t n = root.Director.Executant.Number;
    if (scenes.empty() || scenes.back() != n) scenes.push_back(n);
    if (n != 1900) {
      lesson_tasks::DoTheTask(root, done);
      return;
    }
    probe.Pass(root);
    for (CubObjectListNode* p = root.ObjectManager.MainList.first; p; p = p->next)
      if (p->object->GetTypeId() == 8999) wave = true;  // the drop, the wave's last
    if (root.Director.Executant.GetFrameCount() >= kFreePracticeFrames) {
      kit::test::RequestClose();
      closed = true;
    }
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);

  ASSERT_FALSE(r.fatal.has_value()) << r.fatal->source << " " << r.fatal->line << " at peak " << peak;
  EXPECT_GE(loaded_on_entry, kGlobePictures) << "the tutorial began without the mission select's pictures";
  // Each kind's own lessons, all of them: the Type-12 takes the whole course;
  // the CCV and the V19E1 finish at 1115, the others go on by 1501 and 1601.
  const std::vector<std::int32_t> lessons =
      kind == 0 ? std::vector<std::int32_t>{1000, 1010, 1020, 1021, 1040, 1042, 1050, 1101,
                                            1111, 1112, 1113, 1114, 1115, 1501, 1601, 1900}
      : kind == 3 || kind == 4 ? std::vector<std::int32_t>{1000, 1115, 1900}
                               : std::vector<std::int32_t>{1000, 1115, 1501, 1601, 1900};
  EXPECT_EQ(scenes, lessons);
  EXPECT_TRUE(closed) << "free practice ended early";
  EXPECT_TRUE(wave) << "the air wave never came";
  EXPECT_LT(peak, kMargin);
  RecordProperty("peak", static_cast<int>(peak));
  probe.Expect("free practice");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FreePracticePictures, testing::Range(0, 6));

// Every machine enters free practice with the stores it had when the training
// began, whatever its lessons spent or emptied: at the training's start the
// player drops a flare and fires the weapon in hand by the keys and the mouse.
class FreePracticeStores : public testing::TestWithParam<int> {};

TEST_P(FreePracticeStores, EveryMachineStartsItFull) {
  constexpr int kFlareKey = 16;  // Q
  const int kind = GetParam();
  RunFolder dir;
  harness::RunOptions o = machine_controls::FromTheSelect(dir, kind, 2500);  // a bound
  machine_controls::ChainRun run;
  machine_controls::Stores spent;
  int in_hand = -1;
  lesson_tasks::Tasks done;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL& root = *CurrentRoot();
    if (root.Director.GetState() != CubSceneState::Tutorial || run.closed) return;
    const std::int32_t n = root.Director.Executant.Number;
    if (run.scenes.empty() || run.scenes.back() != n) run.scenes.push_back(n);
    machine_controls::NoteStores(root, kind, n, run);
    CubPlayer_CL* p = machine_controls::MachineInHand(root, kind);
    if (run.free_practice_seen) {
      kit::test::RequestClose();
      run.closed = true;
      return;
    }
    if (p && in_hand < 0) in_hand = pass;
    if (in_hand < 0) return;
    const int t = pass - in_hand;
    if (t == 1) {
      kit::test::QueueKeyEvent(kFlareKey, true);
      kit::test::QueueKeyEvent(kFlareKey, false);
    } else if (t == 3) {
      kit::test::SetMouseButton(machine_controls::kMouseLeft, true);
    } else if (t == 6) {
      kit::test::SetMouseButton(machine_controls::kMouseLeft, false);
    } else if (t == 8 && p) {
      spent = machine_controls::StoresOf(*p);
    } else if (t > 8 && n != machine_controls::kFreePractice) {
      lesson_tasks::DoTheTask(root, done);
    }
  };
  run.result = machine_controls::RunGame(o);
  const harness::RunResult& r = run.result;
  ASSERT_FALSE(r.fatal.has_value()) << r.fatal->source << " " << r.fatal->line;
  ASSERT_TRUE(run.closed) << "free practice never came, " << r.passes << " passes";
  // The CCV's button calls support only onto a unit in its sight.
  if (kind != 3) {
    EXPECT_NE(spent, run.at_start) << "the keys spent nothing";
  }
  machine_controls::ExpectStoresRefilled(run);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FreePracticeStores, testing::Range(0, 6));

// Free practice builds its field again to hand the machine over afresh. A
// player who comes to it through the lessons hears its chime ring out, not
// cut off by the field's referee, and finds every static of the lessons'
// field standing again where it stood, stacked only where the lessons stacked
// it: the machine steps up onto the rest there as in the lessons.
TEST(FreePracticeField, TheChimeRingsOutAndTheStaticsStandAsInTheLessons) {
  constexpr int kKind = 4;  // a short chain: 1000, 1115, free practice
  constexpr std::int32_t kChime = 23;
  constexpr std::uint32_t kPracticeFrames = 60;
  using Spot = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>;  // type, x, y, z
  using Flags = std::pair<int, int>;  // statics on the spot, stacked ones among them
  auto statics = [](CubSystemManager_CL& root) {
    std::map<Spot, Flags> out;
    for (auto& row : root.ObjectManager.GridB)
      for (CubObjectList& cell : row)
        for (CubObjectListNode* n = cell.first; n; n = n->next)
          if (!n->object->RemoveFlag) {
            const CubPose at = n->object->GetPose();
            Flags& f = out[{n->object->GetTypeId(), at.x, at.y, at.z}];
            ++f.first;
            f.second += n->object->StackedFlag != 0;
          }
    return out;
  };
  RunFolder dir;
  harness::RunOptions o = machine_controls::FromTheSelect(dir, kKind, 2500);  // a bound
  o.log_calls = true;
  o.log_categories = kit::test::kSoundCalls;
  std::map<Spot, Flags> lessons, practice;
  int chime = -1, practice_from = 0, closed_at = 0;
  std::vector<int> chime_silent;  // passes of free practice that began with the chime silent
  lesson_tasks::Tasks done;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL& root = *CurrentRoot();
    if (root.Director.GetState() != CubSceneState::Tutorial || closed_at) return;
    chime = root.SoundManager.SoundHandles[kChime];
    if (root.Director.Executant.Number != machine_controls::kFreePractice) {
      lesson_tasks::DoTheTask(root, done);
      return;
    }
    const std::uint32_t frame = root.Director.Executant.GetFrameCount();
    if (frame == 0) {
      lessons = statics(root);  // the last lesson's field, still standing
      practice_from = pass;
      return;
    }
    if (CheckSoundMem(chime) != 1) chime_silent.push_back(pass);
    if (frame >= kPracticeFrames) {
      practice = statics(root);
      kit::test::RequestClose();
      closed_at = pass;
    }
  };
  const harness::RunResult r = machine_controls::RunGame(o);
  ASSERT_FALSE(r.fatal.has_value()) << r.fatal->source << " " << r.fatal->line;
  ASSERT_NE(closed_at, 0) << "free practice never came, " << r.passes << " passes";

  // The chime is rung in free practice and sounds until it has run out.
  int rung = 0, stopped = 0;
  for (const kit::test::CallEntry& e : kit::test::CallLog()) {
    if (e.pass < practice_from || std::atoi(e.args.c_str()) != chime) continue;
    if (e.name == "PlaySoundMem" && !rung) rung = e.pass;
    if (e.name == "StopSoundMem" && rung && !stopped) stopped = e.pass;
  }
  ASSERT_NE(rung, 0) << "free practice rang no chime";
  const auto ran_out = std::find_if(chime_silent.begin(), chime_silent.end(), [&](int p) { return p > rung; });
  ASSERT_NE(ran_out, chime_silent.end()) << "the chime still sounds at the end of the run";
  EXPECT_TRUE(stopped == 0 || stopped >= *ran_out)
      << "rung at pass " << rung << ", stopped at " << stopped << ", would have run out at " << *ran_out;

  // Every static both fields hold stands stacked or free as in the lessons.
  int matched = 0;
  std::vector<Spot> restacked;
  for (const auto& [spot, flags] : practice) {
    const auto in_lessons = lessons.find(spot);
    if (in_lessons == lessons.end()) continue;
    ++matched;
    if (in_lessons->second != flags) restacked.push_back(spot);
  }
  EXPECT_GT(matched, 0) << "free practice rebuilt none of the lessons' statics";
  for (const auto& [type, x, y, z] : restacked)
    ADD_FAILURE() << "type " << type << " at " << x << " " << y << " " << z << " changed its stacked flag";
  RecordProperty("statics", matched);
}

// ---- the resupply the briefing promises ----

// Every mission scene with a judge whose briefed route has a resupply point
// (kind 1).
std::vector<int> ResupplyMissions() {
  std::vector<int> out;
  for (int n = 1; n < 100; ++n) {
    const std::vector<script_lines::Line> scene = script_lines::Scene(n);
    const bool judged = std::any_of(scene.begin(), scene.end(), [n](const script_lines::Line& l) {
      return l.target == CubScenarioTarget::Obj && l.code == CubScenarioCode::Crea && l.p[0] == 40199 + n;
    });
    const bool resupply = std::any_of(scene.begin(), scene.end(), [](const script_lines::Line& l) {
      return l.target == CubScenarioTarget::Ply && l.code == CubScenarioCode::Wayp && l.p[0] == 1;
    });
    if (judged && resupply) out.push_back(n);
  }
  return out;
}

// Mission n's scene as shipped but for its judge. A judge ends many a
// mission before the player's time at the zone for a player who does not
// fight (the friendly side lost, the enemy through); the resupply is the
// question here, not the outcome.
void WithoutTheJudge(RunFolder& dir, int n) {
  char name[40];
  std::snprintf(name, sizeof name, "senario/Senario%05d.sen", n);
  std::ifstream in(dir.path() + "/" + name, std::ios::binary);
  std::ostringstream scene;
  const std::string judge = "OBJ CREA " + std::to_string(40199 + n) + " ";
  for (std::string line; std::getline(in, line);)
    if (line.find(judge) == std::string::npos) scene << line << "\n";
  dir.WriteFile(name, scene.str());
}

constexpr std::int32_t kHelicopter = 4;

const CubGameObject_CL* SupplyHelicopter(CubSystemManager_CL& root) {
  const CubGameObject_CL* heli = nullptr;
  for (CubObjectListNode* n = root.ObjectManager.MainList.first; n; n = n->next)
    if (n->object->GetTypeId() == kHelicopter && !n->object->RemoveFlag)
      heli = dynamic_cast<const CubGameObject_CL*>(n->object);
  return heli;
}

// Down on the ground and standing there: where it lays its resupply zones.
bool Landed(const CubGameObject_CL& heli) {
  return heli.GetHitPoints() > 0 && heli.OnGround != 0 && heli.MoveState == CubGameObject_CL::kStateStand;
}

// The resupply point of the player's route (its kind-1 steer point): its
// due frame and place; false when the route has none.
bool ResupplyPoint(const CubPlayer_CL& p, std::uint32_t& due, std::int64_t& x, std::int64_t& z) {
  for (const CubWaypoint* w = p.RouteList; w; w = w->next)
    if (w->kind == 1) {
      due = w->timeout, x = w->x, z = w->z;
      return true;
    }
  return false;
}

std::int64_t Distance(const CubPose& a, std::int64_t x, std::int64_t z) {
  const double dx = static_cast<double>(a.x - x), dz = static_cast<double>(a.z - z);
  return static_cast<std::int64_t>(std::sqrt(dx * dx + dz * dz));
}

// A player who fires a burst, fights as the campaign pilot does until it is
// time to set off for the resupply point, goes there by its time, steering
// by the mouse with the forward key held, waits at the zone's edge for the
// helicopter, walks onto the point once it is down beside it and is
// resupplied there: the rounds fired come back.
//
// With the judge in place the mission may end first: won before the
// resupply's time by a player who fights (no refill needed, and said so), or
// lost, which fails.
void ExpectRefilledByInput(int n, bool judged, const char* date) {
  RunFolder dir;
  if (!judged) WithoutTheJudge(dir, n);
  harness::RunOptions o = harness::MissionRun(dir.path(), n, 0, 14000);  // a bound
  if (date) o.date = date;
  o.summary = false;
  campaign_pilot::Flight decided;  // the judge's decision, when it stays
  constexpr std::int64_t kPace = 250;  // units a frame, a little short of the Type-12's stride
  constexpr std::uint32_t kEarly = 450;
  constexpr std::int64_t kAside = 12000, kOnThePoint = 1500;
  int in_hand = -1;
  bool walking = false, closed = false, set_off = false;
  constexpr int kKeyJump = 42;  // left Shift
  bool hopping = false;
  int since_sample = 0;
  CubPose sample;
  std::int32_t rounds_at_start = -1, rounds_spent = -1, rounds_seen = -1, rounds_before = -1, rounds_refilled = -1;
  campaign_pilot::Hands pilot;
  std::uint32_t due = 0, refilled_at = 0;
  std::int64_t zx = 0, zz = 0, heli_off = -1;
  std::uint32_t player_lost = 0;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL& root = *CurrentRoot();
    root.FrameSkip = 2;
    if (closed || root.Director.GetState() != CubSceneState::Mission) return;
    if (judged && decided.Watch(root)) {
      closed = true;
      return;
    }
    const auto now = static_cast<std::uint32_t>(root.FrameCounter);
    CubPlayer_CL* p = machine_controls::MachineInHand(root, 0);
    if (in_hand >= 0 && (!p || p->GetHitPoints() == 0)) {
      player_lost = now;
      kit::test::RequestClose();
      closed = true;
      return;
    }
    if (!p) return;
    if (!due) ResupplyPoint(*p, due, zx, zz);
    if (in_hand < 0) in_hand = pass;
    const int t = pass - in_hand;
    // A few rounds on the way out.
    if (t == 4) rounds_at_start = p->GunRounds;
    if (t == 5) kit::test::SetMouseButton(machine_controls::kMouseLeft, true);
    if (t == 20) kit::test::SetMouseButton(machine_controls::kMouseLeft, false);
    if (t == 30) rounds_spent = rounds_seen = p->GunRounds;
    if (t < 30 || !due) return;
    const CubGameObject_CL* heli = SupplyHelicopter(root);
    if (p->GunRounds > rounds_seen) {
      rounds_before = rounds_seen;
      rounds_refilled = p->GunRounds;
      refilled_at = now;
      if (heli) heli_off = Distance(heli->GetPose(), p->GetPose().x, p->GetPose().z);
      kit::test::RequestClose();
      closed = true;
      return;
    }
    rounds_seen = p->GunRounds;
    if (now > due + 900) {  // long past the time, and no resupply
      kit::test::RequestClose();
      closed = true;
      return;
    }
    // The pilot flies until it is time to set off, so as to be there a
    // little before its time (waiting there from the opening drew the enemy
    // onto the zone), or until the helicopter comes in over a pilot that
    // stands on the zone.
    const std::int64_t to_zone = Distance(p->GetPose(), zx, zz);
    const bool making_room = heli && !Landed(*heli) && Distance(heli->GetPose(), zx, zz) < 40000 && to_zone < kAside;
    if (!set_off && !making_room && now + to_zone / kPace + kEarly < due) {
      pilot.Fly(root);
      return;
    }
    if (!set_off) {
      pilot.Release();
      kit::test::SetMouseButton(machine_controls::kMouseLeft, false);
      kit::test::SetKey(machine_controls::kKeyW, false);
      walking = false;
    }
    set_off = true;
    // To the edge of the zone, out of the helicopter's way while it comes
    // in; once it is down by the point, onto the point.
    std::int64_t x = zx, z = zz, near = kAside;
    bool away = false;
    if (heli && Landed(*heli) && Distance(heli->GetPose(), zx, zz) < 20000)
      near = kOnThePoint;
    else if (to_zone < kAside / 2)
      away = true;
    std::int64_t dx = x - p->GetPose().x, dz = z - p->GetPose().z;
    const bool there = !away && dx * dx + dz * dz < near * near;
    if (away) dx = -dx, dz = -dz;
    const std::int32_t off = machine_controls::LookTowards(*p, machine_controls::HeadingOf(dx, dz), 0);
    const bool walk = !there && std::abs(off) < 3000;
    if (walk != walking) kit::test::SetKey(machine_controls::kKeyW, walk);
    walking = walk;
    // Walking into a house or up a bank it stands still: a jump takes it
    // over, as a player would.
    if (hopping) kit::test::SetKey(kKeyJump, false);
    hopping = false;
    if (++since_sample >= 15) {
      since_sample = 0;
      const std::int64_t mx = p->GetPose().x - sample.x, mz = p->GetPose().z - sample.z;
      sample = p->GetPose();
      if (walking && p->IsOnGround() && mx * mx + mz * mz < 300LL * 300) {
        kit::test::SetKey(kKeyJump, true);
        hopping = true;
      }
    }
  };
  const harness::RunResult r = machine_controls::RunGame(o);
  ASSERT_FALSE(r.fatal.has_value()) << r.fatal->source << " " << r.fatal->line;
  ASSERT_GE(rounds_spent, 0) << "the machine never came into the player's hands";
  ASSERT_LT(rounds_spent, rounds_at_start) << "the fire button fired nothing";
  ASSERT_EQ(player_lost, 0u) << "the player was lost on the way, at frame " << player_lost << ", due at " << due;
  testing::Test::RecordProperty("due", static_cast<int>(due));
  if (decided.ran && rounds_refilled <= rounds_before) {
    ASSERT_EQ(decided.outcome, CubStageOutcome::Cleared)
        << "the mission ended before the resupply, due at " << due << ": " << campaign_pilot::Describe(decided);
    std::printf("mission %d from %s: won at t %u, before the resupply due at %u\n", n, date, decided.judge_t, due);
    testing::Test::RecordProperty("won_before_resupply", static_cast<int>(decided.judge_t));
    return;
  }
  ASSERT_GT(rounds_refilled, rounds_before) << "no resupply by frame " << due + 900 << ", due at " << due;
  EXPECT_GE(heli_off, 0) << "refilled with no helicopter";
  EXPECT_LT(heli_off, 8000) << "refilled away from the helicopter";
  testing::Test::RecordProperty("refilled_at", static_cast<int>(refilled_at));
}

class ResupplyByInput : public testing::TestWithParam<int> {};

TEST_P(ResupplyByInput, APlayerHeadingForTheZoneMeetsTheHelicopterAndIsRefilled) {
  ExpectRefilledByInput(GetParam(), false, nullptr);
}

// The mission as shipped, judge and all, from a date of its own.
TEST_P(ResupplyByInput, WithTheJudgeInPlaceUnlessTheMissionIsWonFirst) {
  ExpectRefilledByInput(GetParam(), true, "2026-10-09T11:24:36");
}

std::string MissionName(const testing::TestParamInfo<int>& info) { return "Mission" + std::to_string(info.param); }

INSTANTIATE_TEST_SUITE_P(Campaign, ResupplyByInput, testing::ValuesIn(ResupplyMissions()), MissionName);

// The briefed route gives the player a time at its resupply point: the HUD
// shows it as that steer point's ETA. When that time comes the CH-47J is down
// beside the point, whatever the enemy has done meanwhile around a player who
// never moved: it does not wait in the enemy's way from the opening on, nor
// circle the zone while enemies stand near it. It stands where the zones it
// lays take in a machine waiting on the point, on the ground or hovering
// low, and clear of that machine: come down on top of it, it laid zones that
// missed it. An idle player does not live to that time (the judge ends the
// mission first), so the scene runs here without its judge; the rest is as
// shipped. A walking machine and a flying one, each from its own start date.
struct Resupply {
  int mission, kind;
  const char* date;
};

void PrintTo(const Resupply& r, std::ostream* out) {
  *out << "mission " << r.mission << " kind " << r.kind << " at " << r.date;
}

std::string ResupplyName(const testing::TestParamInfo<Resupply>& info) {
  return "Mission" + std::to_string(info.param.mission) + "Kind" + std::to_string(info.param.kind);
}

class BriefedResupply : public testing::TestWithParam<Resupply> {};

TEST_P(BriefedResupply, TheHelicopterIsAtTheZoneAtThePlayersTime) {
  // Half the width of a machine on the point and of the helicopter's rotors
  // beside its box: the rotors and legs reach beyond the boxes they collide by.
  constexpr std::int64_t kMachine = 1000;
  const auto [n, kind, date] = GetParam();
  RunFolder dir;
  WithoutTheJudge(dir, n);
  harness::RunOptions o = harness::MissionRun(dir.path(), n, kind, 13000);
  o.date = date;
  o.summary = false;
  std::uint32_t due = 0;  // the player's time at the zone, on the frame counter
  std::int64_t zx = 0, zz = 0;
  int lost = 0;
  bool alive = false, landed = false;
  CubBoundingBox heli_box, machine_box, zone_box = CubResuplly_CL().GetBoundingBox();
  CubPose at;
  std::int32_t ground_there = 0, ground_at_point = 0;
  o.on_pass = [&](int) {
    CubSystemManager_CL& root = *CurrentRoot();
    root.FrameSkip = 2;
    if (root.Director.GetState() != CubSceneState::Mission) return;
    const auto now = static_cast<std::uint32_t>(root.FrameCounter);
    if (!due)
      if (CubPlayer_CL* p = machine_controls::MachineInHand(root, kind)) {
        machine_box = p->GetBoundingBox();
        ResupplyPoint(*p, due, zx, zz);
      }
    const CubGameObject_CL* heli = SupplyHelicopter(root);
    if (heli && heli->GetHitPoints() == 0 && !lost) lost = static_cast<int>(now);
    if (!due || now < due) return;
    alive = heli && heli->GetHitPoints() > 0;
    landed = heli && Landed(*heli);
    if (heli) {
      at = heli->GetPose();
      heli_box = const_cast<CubGameObject_CL*>(heli)->GetBoundingBox();
      const CubGround_CL* ground = root.ObjectManager.GetGround();
      ground_there = ground->HeightAt(at.x, at.y, at.z);
      ground_at_point = ground->HeightAt(static_cast<std::int32_t>(zx), 0, static_cast<std::int32_t>(zz));
    }
    kit::test::RequestClose();
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  ASSERT_FALSE(r.fatal.has_value());
  ASSERT_NE(due, 0u) << "no resupply point on the player's route";
  ASSERT_TRUE(alive) << "the helicopter was lost at frame " << lost << ", the player due at " << due;
  const std::int64_t dx = zx - at.x, dz = zz - at.z;
  ASSERT_TRUE(landed) << "the helicopter is not down at frame " << due << ", " << dx << " " << dz
                      << " from the point";
  // The zones it lays there take in the machine on the point (the two boxes
  // meet)...
  const std::int64_t mx = dx + machine_box.xMin, mz = dz + machine_box.zMin;
  EXPECT_TRUE(mx + machine_box.sizeX >= zone_box.xMin && mx <= zone_box.xMin + zone_box.sizeX &&
              mz + machine_box.sizeZ >= zone_box.zMin && mz <= zone_box.zMin + zone_box.sizeZ)
      << "the point, " << dx << " " << dz << " from it, is beyond its zones' reach";
  // ...on the ground there or hovering low over it, within the zones' height...
  EXPECT_LE(std::abs(ground_at_point - ground_there), zone_box.height)
      << "the ground at the point stands " << ground_at_point - ground_there << " below its own";
  // ...clear of the machine...
  EXPECT_FALSE(dx + kMachine >= heli_box.xMin && dx - kMachine <= heli_box.xMin + heli_box.sizeX &&
               dz + kMachine >= heli_box.zMin && dz - kMachine <= heli_box.zMin + heli_box.sizeZ)
      << "it stands over the point, " << dx << " " << dz << " from it";
  // ...and on the ground itself, not on something built there.
  EXPECT_NEAR(at.y + heli_box.yBottom, ground_there, 50) << "it stands on something at " << at.x << " " << at.z;
  RecordProperty("dx", static_cast<int>(dx));
  RecordProperty("dz", static_cast<int>(dz));
}

// Every such mission in the Type-12 and in the AH-64D.
std::vector<Resupply> BriefedResupplies() {
  std::vector<Resupply> out;
  for (int n : ResupplyMissions()) {
    out.push_back({n, 0, "2026-03-14T09:26:53"});
    out.push_back({n, 2, "2026-11-30T23:59:30"});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Campaign, BriefedResupply, testing::ValuesIn(BriefedResupplies()), ResupplyName);

// A player who takes the briefing at its word: goes to the resupply point by
// its time and waits on it, on the point's own place, until the helicopter
// has come and gone. The helicopter must come down where the zones it lays
// reach the machine standing there. The player sets off so as to be there
// well before its time, before the helicopter comes in, and stands still
// until then; the judge is set aside as above.
class ResupplyOnThePoint : public testing::TestWithParam<Resupply> {};

TEST_P(ResupplyOnThePoint, APlayerWaitingOnItIsRefilledBeforeTheHelicopterLeaves) {
  constexpr std::int64_t kOn = 400;    // on the point
  constexpr std::int64_t kOff = 1000;  // drifted off it: back on
  constexpr std::uint32_t kEarly = 900;  // on the point well before the helicopter comes in
  const auto [n, kind, date] = GetParam();
  constexpr std::int64_t kPace = 250;  // units a frame, a little short of the Type-12's stride
  RunFolder dir;
  WithoutTheJudge(dir, n);
  harness::RunOptions o = harness::MissionRun(dir.path(), n, kind, 14000);  // a bound
  o.date = date;
  o.summary = false;
  int in_hand = -1;
  bool closed = false, set_off = false, on = false, walking = false;
  machine_controls::Stores before, seen;
  std::uint32_t hp_seen = 0;
  std::uint32_t due = 0, refilled_at = 0, arrived = 0, landed_at = 0, left_at = 0, lost_at = 0;
  std::int64_t zx = 0, zz = 0, off_point = -1, heli_off = -1;
  std::int64_t heli_point = -1, heli_player = -1, player_point = -1;  // as the helicopter came down
  o.on_pass = [&](int pass) {
    CubSystemManager_CL& root = *CurrentRoot();
    root.FrameSkip = 2;
    if (closed || root.Director.GetState() != CubSceneState::Mission) return;
    const auto now = static_cast<std::uint32_t>(root.FrameCounter);
    const auto close = [&] {
      kit::test::RequestClose();
      closed = true;
    };
    CubPlayer_CL* p = machine_controls::MachineInHand(root, kind);
    if (in_hand >= 0 && (!p || p->GetHitPoints() == 0)) {
      lost_at = now;
      close();
      return;
    }
    if (!p) return;
    if (!due) ResupplyPoint(*p, due, zx, zz);
    if (in_hand < 0) in_hand = pass;
    const int t = pass - in_hand;
    // A burst on the way out, so that a refill shows.
    if (t == 5) kit::test::SetMouseButton(machine_controls::kMouseLeft, true);
    if (t == 20) kit::test::SetMouseButton(machine_controls::kMouseLeft, false);
    if (t < 30 || !due) return;
    const machine_controls::Stores stores = machine_controls::StoresOf(*p);
    if (t == 30) before = seen = stores, hp_seen = p->GetHitPoints();
    const CubGameObject_CL* heli = SupplyHelicopter(root);
    const std::int64_t to_point = Distance(p->GetPose(), zx, zz);
    const bool rose = stores.gun > seen.gun || stores.rockets > seen.rockets || stores.missiles > seen.missiles ||
                      stores.flares > seen.flares || p->GetHitPoints() > hp_seen;
    if (rose) {
      refilled_at = now;
      off_point = to_point;
      if (heli) heli_off = Distance(heli->GetPose(), p->GetPose().x, p->GetPose().z);
      close();
      return;
    }
    seen = stores, hp_seen = p->GetHitPoints();
    // The helicopter down and then away again, or long past the time.
    if (heli && Landed(*heli) && Distance(heli->GetPose(), zx, zz) < 20000) {
      if (!landed_at) {
        landed_at = now;
        heli_point = Distance(heli->GetPose(), zx, zz);
        heli_player = Distance(heli->GetPose(), p->GetPose().x, p->GetPose().z);
        player_point = to_point;
      }
      left_at = 0;
    } else if (landed_at && !left_at) {
      left_at = now;
    }
    if ((left_at && now > left_at + 150) || now > due + 1800) {
      off_point = to_point;

      close();
      return;
    }
    if (!set_off && now + to_point / kPace + kEarly < due) return;
    set_off = true;
    // Onto the point and still there: turn towards it, forward while it is
    // ahead, and once on it, stop.
    if (on && to_point > kOff) on = false;
    if (!on && to_point < kOn) {
      on = true;
      if (!arrived) arrived = now;
    }
    const std::int64_t dx = zx - p->GetPose().x, dz = zz - p->GetPose().z;
    const std::int32_t off = on ? 0 : machine_controls::LookTowards(*p, machine_controls::HeadingOf(dx, dz), 0);
    const bool walk = !on && std::abs(off) < 3000;
    if (walk != walking) kit::test::SetKey(machine_controls::kKeyW, walk);
    walking = walk;
  };
  const harness::RunResult r = machine_controls::RunGame(o);
  ASSERT_FALSE(r.fatal.has_value()) << r.fatal->source << " " << r.fatal->line;
  ASSERT_NE(due, 0u) << "no resupply point on the player's route";
  ASSERT_EQ(lost_at, 0u) << "the player was lost at frame " << lost_at << ", due at " << due;
  // Refilled on the way onto it, by a helicopter already down, will do.
  if (!refilled_at) {
    ASSERT_NE(arrived, 0u) << "the player never got onto the point, due at " << due << ", the helicopter down at "
                           << landed_at << ", away at " << left_at << ", the machine " << off_point << " from the point";
  }
  EXPECT_NE(refilled_at, 0u) << "not refilled on the point (arrived at " << arrived << ", due at " << due
                             << "; the helicopter down at " << landed_at << ", away at " << left_at << "; the machine "
                             << off_point << " from the point)";
  // The helicopter coming down may shove the machine aside; the zones it lays
  // reach 4000 from it. Down before the machine came, it refills it on its
  // way in, within the square its zones cover.
  if (arrived && arrived <= refilled_at)
    EXPECT_LE(off_point, 4000) << "refilled away from the point";
  else
    EXPECT_LE(heli_off, 5700) << "refilled beyond the helicopter's zones";
  EXPECT_GE(heli_off, 0) << "refilled with no helicopter";
  RecordProperty("due", static_cast<int>(due));
  RecordProperty("refilled_at", static_cast<int>(refilled_at));
  std::printf("mission %d from %s: due %u, on the point at %u, helicopter down at %u (%lld from the point, %lld from "
              "the machine, %lld off it), refilled at %u\n",
              n, date, due, arrived, landed_at, static_cast<long long>(heli_point),
              static_cast<long long>(heli_player), static_cast<long long>(player_point), refilled_at);
}

// Every such mission in the Type-12, from a date of its own.
std::vector<Resupply> WaitsOnThePoint() {
  std::vector<Resupply> out;
  for (int n : ResupplyMissions()) out.push_back({n, 0, "2026-05-18T13:52:27"});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Campaign, ResupplyOnThePoint, testing::ValuesIn(WaitsOnThePoint()), ResupplyName);

// ---- friends on their routes ----

// Every mission scene with a judge that starts a friendly unit on a route
// with a point to go to.
std::vector<int> FriendlyRouteMissions() {
  std::vector<int> out;
  for (int n : campaign_pilot::Missions()) {
    bool routed = false;
    for (const script_lines::Line& l : script_lines::Scene(n)) {
      if (l.target != CubScenarioTarget::Obj || l.code != CubScenarioCode::Crea) continue;
      const CubTypeEntry* type = CubTypeTable::Find(l.p[0]);
      if (!type || type->kind != CubRegisterKind::FriendlyUnit || l.p[1] <= 0) continue;
      for (const script_lines::Line& c : script_lines::ObjectScript(l.p[1]))
        routed = routed || (c.target == CubScenarioTarget::Pob && c.code == CubScenarioCode::Wayp && c.p[0] != 4 &&
                            c.p[0] != 5);
    }
    if (routed) out.push_back(n);
  }
  return out;
}

// A point of a friend's route: where, how near counts, and by when.
struct RoutePoint {
  std::int32_t x, z;
  std::uint32_t radius, due;
  std::uint32_t reached = 0;  // frame, 0 before
};

struct RoutedFriend {
  std::int32_t id, type;
  std::vector<RoutePoint> points;
  std::size_t next = 0;
  std::uint32_t lost = 0;  // frame it was destroyed, 0 while it stands
};

// The briefing shows each friendly column reaching its points by their times
// and holding the last one. So it does in the game: every friend on the
// ground that the mission starts on a route is within each point's radius,
// in turn, by the point's time, and at its hold by the route's last time.
// One destroyed on the way is excused from the points it can no longer reach.
// The judge is set aside and the player stands idle, so no early loss ends
// the run and no player clears the way.
class FriendlyRoutes : public testing::TestWithParam<int> {};

TEST_P(FriendlyRoutes, EveryFriendIsAtEachPointByItsTime) {
  const int n = GetParam();
  RunFolder dir;
  WithoutTheJudge(dir, n);
  harness::RunOptions o = harness::MissionRun(dir.path(), n, 0, 14000);  // a bound
  o.date = "2026-06-02T16:21:05";
  o.summary = false;
  std::vector<RoutedFriend> friends;
  std::uint32_t start = 0, last_due = 0;
  bool looked = false;
  o.on_pass = [&](int) {
    CubSystemManager_CL& root = *CurrentRoot();
    root.FrameSkip = 2;
    if (root.Director.GetState() != CubSceneState::Mission) return;
    const auto now = static_cast<std::uint32_t>(root.FrameCounter);
    if (!start) start = now;
    if (!looked) {
      // Set down from where they were made, the units stand on the ground.
      if (now < start + 30) return;
      looked = true;
      for (CubObjectListNode* node = root.ObjectManager.MainList.first; node; node = node->next) {
        auto* unit = dynamic_cast<CubGameObject_CL*>(node->object);
        if (!unit || unit == root.ObjectManager.GetPlayer() || unit->Side != 0 || unit->IsRemoved() ||
            unit->AirFlag != 0 || !(unit->OnGround || unit->WasOnGround))
          continue;
        RoutedFriend f{unit->ObjectId, unit->GetTypeId(), {}};
        for (const CubWaypoint* w = unit->RouteList; w; w = w->next) {
          if (w->kind == 4 || w->kind == 5) break;  // with the player from here on
          if (w->kind == 6 || w->kind == 7 || w->kind > 9) continue;
          f.points.push_back({w->x, w->z, w->radius, w->timeout});
        }
        // A hold at the route's end is due with the point it holds.
        if (f.points.size() >= 2 && unit->RouteList && [&] {
              const CubWaypoint* w = unit->RouteList;
              while (w->next) w = w->next;
              return w->kind == 1;
            }())
          f.points.back().due = f.points[f.points.size() - 2].due;
        if (f.points.empty()) continue;
        last_due = std::max(last_due, f.points.back().due);
        friends.push_back(f);
      }
      if (friends.empty()) kit::test::RequestClose();
      return;
    }
    for (RoutedFriend& f : friends) {
      if (f.lost) continue;
      const CubObjBase_CL* unit = root.ObjectManager.FindById(f.id);
      if (!unit || unit->GetHitPoints() == 0) {
        f.lost = now;
        continue;
      }
      // The route list's own rule for a point reached.
      while (f.next < f.points.size()) {
        RoutePoint& p = f.points[f.next];
        if (static_cast<std::uint32_t>(Hypot2D(p.x - unit->GetPose().x, p.z - unit->GetPose().z)) > p.radius) break;
        p.reached = now;
        ++f.next;
      }
    }
    if (now > last_due) kit::test::RequestClose();
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  ASSERT_FALSE(r.fatal.has_value());
  ASSERT_TRUE(looked);
  int on_time = 0, lost = 0;
  for (const RoutedFriend& f : friends) {
    for (std::size_t i = 0; i < f.points.size(); ++i) {
      const RoutePoint& p = f.points[i];
      if (f.lost && f.lost <= p.due && (!p.reached || p.reached > f.lost)) break;  // destroyed on its way there
      EXPECT_TRUE(p.reached && p.reached <= p.due)
          << "type " << f.type << " (object " << f.id << ") at point " << i + 1 << " of " << f.points.size() << " ("
          << p.x << " " << p.z << ", radius " << p.radius << ", due " << p.due << "): "
          << (p.reached ? "there at " + std::to_string(p.reached) : std::string("never there"));
    }
    if (f.lost) ++lost;
    else if (f.next == f.points.size()) ++on_time;
  }
  std::printf("mission %d: %zu friends on routes, %d through them, %d destroyed\n", n, friends.size(), on_time, lost);
}

INSTANTIATE_TEST_SUITE_P(Campaign, FriendlyRoutes, testing::ValuesIn(FriendlyRouteMissions()), MissionName);

// ---- outcome scenes ----

class CampaignOutcome : public testing::TestWithParam<int> {};

TEST_P(CampaignOutcome, ReachesTheResultAndRecordsOnlyAClear) {
  const int outcome = GetParam();
  RunFolder dir;
  // A field, a player, and the outcome as a judge would start it.
  dir.WriteFile("senario/Senario00001.sen",
                "0 OBJ CREA 21999 -1 0 0 0 0 0 0\n"
                "0 OBJ CREA 0 -1 0 -900 -6000 0 18000 0\n"
                "0 PLY MANU\n"
                "0 CMR AUTO\n"
                "5 SEN JUMP " + std::to_string(outcome) + "\n");
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.enter_state = CubSceneState::Mission;
  o.mission = 1;
  // Well inside the 1800 frames an outcome scene may take; the result screen
  // itself would only idle on.
  o.frames = 300;
  int result_pass = 0;
  long long cleared = -1;
  o.on_pass = [&](int pass) {
    CubSystemManager_CL& root = *CurrentRoot();
    if (result_pass == 0 && root.Director.GetState() == CubSceneState::Result) {
      result_pass = pass;
      cleared = root.Director.MissionCleared;
    }
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);

  ASSERT_FALSE(r.fatal.has_value()) << r.fatal->source << " " << r.fatal->line;
  ExpectNoContentMissing(r);
  ASSERT_GT(result_pass, 0) << "no result screen within 300 frames";
  const bool clear = outcome == 100 || outcome == 200 || outcome == 300;
  EXPECT_EQ(cleared, clear ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(All, CampaignOutcome,
                         testing::Values(100, 101, 102, 103, 104, 105, 200, 201, 202, 203, 204, 300, 301, 302, 303,
                                         304));

// ---- the front end's road into mission 1 ----

TEST(CampaignRoad, TitleSelectBriefingIntoMissionOneWithItsJudge) {
  RunFolder dir;
  for (const char* stale : {"save.dat", "score.dat", "emblem.dat", "sp_save.dat", "config.dat"})
    std::remove((dir.path() + "/" + stale).c_str());
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.date = "2026-06-01T12:00:00";
  auto tap = [&](int pass) {
    o.input.push_back({pass, harness::InputEvent::kKey, kEnter, 0, 0, 0, true, ""});
    o.input.push_back({pass + 1, harness::InputEvent::kKey, kEnter, 0, 0, 0, false, ""});
  };
  tap(20);   // title: GAME START
  tap(60);   // select: mission 1
  tap(90);   // briefing: the narrated map, then
  tap(110);  // the routes' map starts the mission
  o.frames = 200;
  std::vector<int> states;
  std::int32_t judge = 0;
  o.on_pass = [&](int) {
    CubSystemManager_CL& root = *CurrentRoot();
    const int s = root.Director.GetState();
    if (states.empty() || states.back() != s) states.push_back(s);
    if (CubObjBase_CL* j = FindJudge(root)) judge = j->GetTypeId();
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);

  ASSERT_FALSE(r.fatal.has_value()) << r.fatal->source << " " << r.fatal->line;
  EXPECT_EQ(states, (std::vector<int>{CubSceneState::Title, CubSceneState::MissionSelect, CubSceneState::Briefing,
                                      CubSceneState::Mission}));
  EXPECT_EQ(judge, 40200);
  EXPECT_EQ(JsonNumber(r.state.at("mission"), "number"), 1);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
