// The campaign's scripts as the game reads them: every script the game starts
// for an entry, an outcome, a survival wave, the An-225 and the training
// helpers exists and parses; what the scripts name (types, object and motion
// scripts, pictures, music, jump targets) exists; the numbers the program opens
// itself are not taken for anything else; each entry creates its judge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Control/Hud/cub_game_gui.h"
#include "Control/cub_scenario_command.h"
#include "Control/cub_senario_executant.h"
#include "Control/cub_type_table.h"
#include "Object/Concreate/missions/cub_survival_wave.h"
#include "Object/cub_ground.h"
#include "tests/game/game_fixture.h"
#include "tests/game/script_lines.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace fs = std::filesystem;
namespace Code = CubScenarioCode;
using Target = std::int32_t;

constexpr Target kSen = CubScenarioTarget::Sen;
constexpr Target kObj = CubScenarioTarget::Obj;
constexpr Target kBgm = CubScenarioTarget::Bgm;
constexpr Target kPob = CubScenarioTarget::Pob;

constexpr std::int32_t Id(std::int32_t code) { return code >> 16; }
constexpr std::int32_t kWaypId = 49;
constexpr std::int32_t kAtakId = 26;
constexpr std::int32_t kSpwnId = 59;
constexpr std::int32_t kAddjId = 39;
constexpr std::int32_t kJintId = 33;
constexpr std::int32_t kAvwpId = 58;
constexpr std::int32_t kPteqId = 70;
constexpr std::int32_t kLoadId = 55;
constexpr std::int32_t kEdifId = 72;
constexpr std::int32_t kIfptId = 74;
constexpr Target kPly = CubScenarioTarget::Ply;
constexpr Target kScr = CubScenarioTarget::Scr;

constexpr int kFirstEntry = 1;
constexpr int kLastEntry = 14;
constexpr int kFirstMissionJudge = 40200;  // entry n creates 40199 + n
constexpr std::int32_t kGiantTransport = 36;

std::string Path(const char* pattern, std::int32_t number) {
  char name[64];
  std::snprintf(name, sizeof name, pattern, number);
  return name;
}
std::string ScenePath(std::int32_t n) { return Path("senario/Senario%05d.sen", n); }
std::string ObjectPath(std::int32_t n) { return Path("obj_senario/ObjSenario%05d.sen", n); }
std::string MotionPath(std::int32_t n) { return Path("joint_senario/JointSenario%05d.sen", n); }

// Object scripts the program itself opens (judges, survival waves, training
// targets); no scene script may hand them to an object of its own.
bool ProgramOpened(std::int32_t n) {
  return n == 800 || (n >= 1308 && n <= 1318) || (n >= 1431 && n <= 1472) || n == 1500 ||
         (n >= 99995 && n <= 99997);
}

// The tutorial's scene scripts, and the lesson each training target ends
// with. Targets that wait for steer point node 5 (the CCV is spared it by
// 41013 and 41014) need the player's route to hold five nodes by then.
constexpr std::int32_t kTutorialScenes[] = {1000, 1001, 1010, 1020, 1021, 1040, 1042, 1050, 1101,
                                            1111, 1112, 1113, 1114, 1115, 1501, 1601, 1900};
constexpr std::int32_t kFreePractice = 1900;
constexpr std::int32_t kFreePracticeJudge = 40299;
struct LessonTarget {
  std::int32_t type;
  std::int32_t next[2];  // 0: none
  bool steerFive;
  bool ccvSpared;
};
constexpr LessonTarget kLessonTargets[] = {
    {41000, {1010, 1001}, false, false}, {41001, {1020, 0}, false, false},
    {41002, {1021, 0}, false, false},    {41004, {1040, 0}, false, false},
    {41006, {1042, 0}, true, false},     {41007, {1050, 0}, false, false},
    {41008, {1101, 0}, false, false},    {41009, {1111, 1112}, false, false},
    {41010, {1113, 0}, false, false},    {41011, {1114, 0}, false, false},
    {41012, {1115, 0}, false, false},    {41013, {1900, 0}, true, true},
    {41014, {1501, 0}, true, true},      {41015, {1900, 0}, false, false},
    {41016, {1601, 0}, true, false},     {41018, {1900, 0}, false, false},
};

// Where object script numbers belong; a file outside every range is a number
// someone took without a home.
struct Range {
  std::int32_t first, last;
  const char* owner;
};
constexpr Range kObjectScriptRanges[] = {
    {800, 800, "the An-225 of judge 09"},
    {1000, 1299, "the training ground and the sample scenes"},
    {1308, 1318, "survival 12 waves"},
    {1431, 1472, "survival 13 waves"},
    {1500, 1500, "survival 14 waves"},
    {3610, 3611, "the training ground's MLRS and CCV fire points"},
    {20100, 21199, "briefing routes"},
    {33100, 33100, "the training ground's battery"},
    {50100, 51199, "mission bodies 1-11"},
    {52000, 52999, "survival stages, outcome and drop helpers"},
    {90001, 90099, "the ending"},
    {99995, 99997, "training target helpers"},
};

struct Parsed {
  bool exists = false;
  std::vector<CubScenarioCommand> commands;  // copies without the list links
  std::vector<std::string> strings;          // the string of each command, "" for none
};

class CampaignValidator {
 public:
  CampaignValidator(const std::string& folder, CubSenarioExecutant_CL& ex) : folder_(folder), ex_(ex) {}

  std::vector<std::string> Run() {
    // What the game starts.
    Scene(0);
    if (Exists(ScenePath(0)) && !Load(ScenePath(0)).commands.empty())
      Problem(ScenePath(0) + ": scene script 0 must stay empty");
    for (int kind = 0; kind <= 5; ++kind)
      for (int n = kFirstEntry; n <= kLastEntry; ++n) Entry(n, kind);
    for (int base : {100, 200, 300})
      for (int k = 0; k <= 4; ++k) Scene(base + k);
    Scene(105);
    for (int n = 2001; n <= 2011; ++n) Scene(n);
    Scene(90000);  // the ending and its credits
    Scene(90010);
    Object(800);
    for (const auto* table : {&waves12_, &waves13_, &waves14_})
      for (const CubSurvivalWave& w : *table)
        for (std::int32_t s = w.firstScenario; s <= w.lastScenario; ++s) Object(s);
    for (std::int32_t s = 99995; s <= 99997; ++s) Object(s);
    Waves();
    for (int kind = 0; kind <= 5; ++kind) Tutorial(kind);
    DlsLesson();
    Ranges();
    return problems_;
  }

 private:
  bool Exists(const std::string& rel) const { return fs::is_regular_file(folder_ + "/" + rel); }

  std::string ReadFile(const std::string& rel) const {
    std::ifstream in(folder_ + "/" + rel, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  void Problem(const std::string& text) { problems_.push_back(text); }

  // Parses a script with the game's own line parser; a line it refuses is
  // reported with the file and line number.
  const Parsed& Load(const std::string& rel) {
    auto [it, fresh] = parsed_.try_emplace(rel);
    Parsed& p = it->second;
    if (!fresh) return p;
    p.exists = Exists(rel);
    if (!p.exists) return p;
    std::istringstream in(ReadFile(rel));
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (line.size() > CubSenarioExecutant_CL::kMaxLineLength) {
        Problem(rel + ":" + std::to_string(number) + ": line too long");
        continue;
      }
      CubScenarioCommand* c = nullptr;
      try {
        c = ex_.ParseLine(line.c_str());
      } catch (const CubProcessEnded&) {
        Problem(rel + ":" + std::to_string(number) + ": does not parse: " + line);
        continue;
      }
      if (!c) continue;
      CubScenarioCommand copy = *c;
      p.strings.push_back(c->string ? c->string : "");
      copy.string = nullptr;
      copy.next = nullptr;
      p.commands.push_back(copy);
      CubFreeCommandList(c);
    }
    return p;
  }

  const Parsed* Require(const std::string& rel, const std::string& by) {
    const Parsed& p = Load(rel);
    if (!p.exists) {
      Problem(rel + ": missing (named by " + by + ")");
      return nullptr;
    }
    return &p;
  }

  void NeedFile(const std::string& game_path, const std::string& by) {
    std::string rel = game_path;
    if (rel.rfind("./", 0) == 0) rel = rel.substr(2);
    // The kit resolves each path component without regard to case, from the
    // game folder the validator runs in.
    const auto resolved = CubSenarioExecutant_CL::ResolveDataFile(game_path.c_str());
    if (!resolved || !fs::is_regular_file(*resolved)) Problem(rel + ": missing (named by " + by + ")");
  }

  void Scene(std::int32_t n, const std::string& by = "the game") {
    if (!scenes_.insert(n).second) return;
    const std::string rel = ScenePath(n);
    const Parsed* p = Require(rel, by);
    if (!p) return;
    for (std::size_t i = 0; i < p->commands.size(); ++i) Check(rel, p->commands[i], p->strings[i], false);
  }

  void Object(std::int32_t n, const std::string& by = "the game") {
    if (!objects_.insert(n).second) return;
    const std::string rel = ObjectPath(n);
    const Parsed* p = Require(rel, by);
    if (!p) return;
    for (std::size_t i = 0; i < p->commands.size(); ++i) {
      const CubScenarioCommand& c = p->commands[i];
      Check(rel, c, p->strings[i], true);
      // The An-225 drops a JagdPanther running the script its message names.
      if (transportScripts_.count(n) && Id(c.code) == kAtakId && c.params[0] >= 800 && c.params[0] <= 99999)
        Object(c.params[0], rel);
    }
  }

  void Motion(std::int32_t n, const std::string& by) {
    if (!motions_.insert(n).second) return;
    const std::string rel = MotionPath(n);
    if (Require(rel, by)) {
      // Parsed for its lines; motion scripts name nothing further here.
    }
  }

  void Type(std::int32_t type, const std::string& rel) {
    if (!CubTypeTable::Find(type)) Problem(rel + ": unknown type id " + std::to_string(type));
  }

  void Check(const std::string& rel, const CubScenarioCommand& c, const std::string& text, bool object_script) {
    const std::int32_t* p = c.params;
    const std::int32_t id = Id(c.code);
    if (c.target == kObj && c.code == Code::Crea) {
      Type(p[0], rel);
      if (static_cast<std::uint32_t>(p[1]) <= 99999) {
        if (ProgramOpened(p[1]))
          Problem(rel + ": hands the program's own object script " + std::to_string(p[1]) + " to type " +
                  std::to_string(p[0]));
        if (p[0] == kGiantTransport) transportScripts_.insert(p[1]);
        Object(p[1], rel);
      }
    }
    if (c.target == kObj && id == kLoadId) Type(p[0], rel);
    if (c.target == kObj && (c.code == Code::Timg || c.code == Code::Bimg)) NeedFile(text, rel);
    if (c.target == kBgm && (c.code == Code::Play || c.code == Code::Loop)) NeedFile(text, rel);
    if (c.target == kSen && c.code == Code::Jump) Scene(p[0], rel);
    if (c.target == kSen && id == kPteqId) Scene(p[1], rel);
    if (c.target == kSen && id == kAvwpId) {
      if (ProgramOpened(p[0])) Problem(rel + ": routes units on the program's own script " + std::to_string(p[0]));
      Object(p[0], rel);
    }
    if (object_script && c.target == kPob) {
      if (id == kSpwnId) {
        Type(p[0], rel);
        if (static_cast<std::uint32_t>(p[1]) <= 99999) Object(p[1], rel);
      }
      if (id == kAddjId) {
        Type(p[0], rel);
        if (p[3] != -1) Object(p[3], rel);
      }
      if (id == kJintId) Motion(p[0], rel);
    }
  }

  // The scene script that entry n of a machine kind starts, and the judge
  // its chain of jumps creates.
  void Entry(int n, int kind) {
    const std::int32_t number = kind == 0 ? n : (kind + 9) * 1000 + n;
    Scene(number);
    std::set<std::int32_t> seen;
    std::set<std::int32_t> judges;
    std::vector<std::int32_t> todo{number};
    while (!todo.empty()) {
      const std::int32_t s = todo.back();
      todo.pop_back();
      if (!seen.insert(s).second) continue;
      const Parsed& p = Load(ScenePath(s));
      for (const CubScenarioCommand& c : p.commands) {
        if (c.target == kSen && c.code == Code::Jump) todo.push_back(c.params[0]);
        if (c.target == kSen && Id(c.code) == kPteqId && c.params[0] == kind) todo.push_back(c.params[1]);
        if (c.target == kObj && c.code == Code::Crea && c.params[0] >= 40200 && c.params[0] <= 40299)
          judges.insert(c.params[0]);
      }
    }
    const std::int32_t judge = kFirstMissionJudge - 1 + n;
    if (judges != std::set<std::int32_t>{judge})
      Problem(ScenePath(number) + ": entry " + std::to_string(n) + " of kind " + std::to_string(kind) +
              " must create judge " + std::to_string(judge) + " and no other");
  }

  // The lesson chain of one machine kind, as the scripts' kind blocks and
  // the targets they create lead it: from 1000 to free practice, one lesson
  // target at a time, five steer points before a target waits for node 5,
  // and free practice under the field's referee ending in the result.
  void Tutorial(int kind) {
    for (std::int32_t n : kTutorialScenes) Scene(n);
    const std::string who = " for kind " + std::to_string(kind);
    struct Step {
      std::int32_t scene;
      int waypoints;
      bool judge;
    };
    std::vector<Step> todo{{1000, 0, false}};
    std::set<std::int32_t> seen;
    bool free_practice = false;
    while (!todo.empty()) {
      const Step step = todo.back();
      todo.pop_back();
      if (!seen.insert(step.scene).second) continue;
      Scene(step.scene, "the tutorial");
      const std::string rel = ScenePath(step.scene);
      const Parsed& p = Load(rel);
      if (!p.exists) continue;
      int waypoints = step.waypoints;
      bool judge = step.judge, result = false;
      std::int32_t jump = 0;
      std::vector<const LessonTarget*> targets;
      std::vector<bool> levels;
      for (const CubScenarioCommand& c : p.commands) {
        const std::int32_t id = Id(c.code);
        const bool sen = c.target == kSen;
        if (sen && id == kEdifId) {
          if (!levels.empty()) levels.pop_back();
          continue;
        }
        if (!levels.empty() && !levels.back()) continue;  // a false block opens nothing
        if (sen && id == kIfptId) {
          levels.push_back(Compare(static_cast<std::uint32_t>(kind), c.params[0], c.params[1]));
          continue;
        }
        if (sen && id == kPteqId && c.params[0] == kind) jump = c.params[1];
        if (sen && c.code == Code::Jump) jump = c.params[0];
        if (jump) break;
        if (c.target == kPly && id == kWaypId) ++waypoints;
        if (sen && c.code == Code::Titl) result = true;
        if (c.target == kObj && c.code == Code::Crea) {
          if (c.params[0] == kFreePracticeJudge) judge = true;
          for (const LessonTarget& t : kLessonTargets)
            if (t.type == c.params[0]) targets.push_back(&t);
        }
      }
      if (jump) {
        todo.push_back({jump, waypoints, judge});
        continue;
      }
      if (step.scene == kFreePractice) {
        free_practice = true;
        if (!judge) Problem(rel + ": free practice" + who + " runs without judge " + std::to_string(kFreePracticeJudge));
        if (!result) Problem(rel + ": free practice" + who + " never ends in the result (TITL)");
        continue;
      }
      if (step.scene == 1111) continue;  // the remote-view marker runs on into 1112
      if (targets.size() != 1) {
        Problem(rel + ": lesson" + who + " creates " + std::to_string(targets.size()) +
                " lesson targets, not one");
        continue;
      }
      const LessonTarget& t = *targets.front();
      if (t.steerFive && !(t.ccvSpared && kind == 3) && waypoints < 5)
        Problem(rel + ": target " + std::to_string(t.type) + who + " waits for steer point node 5 of a route of " +
                std::to_string(waypoints) + " steer points");
      for (std::int32_t next : t.next)
        if (next) todo.push_back({next, waypoints, judge});
    }
    if (!free_practice) Problem("the tutorial never reaches free practice (1900)" + who);
  }

  // IFPT's comparison of the machine kind v with p.
  static bool Compare(std::uint32_t v, std::int32_t op, std::int32_t p) {
    const std::uint32_t u = static_cast<std::uint32_t>(p);
    switch (op) {
      case -2: return v < u;
      case -1: return v <= u;
      case 0: return v == u;
      case 1: return v >= u;
      case 2: return v > u;
      default: return false;
    }
  }

  // The DLS lesson shows the help page and the four checks still to do.
  void DlsLesson() {
    const std::string rel = ScenePath(1111);
    const Parsed& p = Load(rel);
    if (!p.exists) return;
    std::set<std::int32_t> shown;
    for (const CubScenarioCommand& c : p.commands)
      if (c.target == kScr && c.code == Code::Char && c.params[2] == 1) shown.insert(c.params[0]);
    for (std::int32_t slot : {22, 23, 25, 27, 29})
      if (!shown.count(slot)) Problem(rel + ": the DLS lesson never shows picture " + std::to_string(slot));
  }

  // Survival waves: a route row's scripts start with the entry point the
  // judge lines the wave up from; every wave script leads to the middle.
  void Waves() {
    struct Stage {
      const std::vector<CubSurvivalWave>* table;
      std::int32_t routeLimit;  // first scripts below this are route rows
    };
    for (const Stage& st : {Stage{&waves12_, 1318}, Stage{&waves13_, 1468}, Stage{&waves14_, 0}}) {
      for (const CubSurvivalWave& w : *st.table) {
        for (std::int32_t s = w.firstScenario; s <= w.lastScenario; ++s) {
          const Parsed& p = Load(ObjectPath(s));
          if (!p.exists || p.commands.empty()) continue;
          const CubScenarioCommand& first = p.commands.front();
          const std::string rel = ObjectPath(s);
          if (w.firstScenario < st.routeLimit) {
            if (first.target != kPob || Id(first.code) != kWaypId)
              Problem(rel + ": a route row's script must start with its entry point (POB WAYP)");
            else if (first.params[3] == 0 && first.params[5] == 0)
              Problem(rel + ": the entry point lies in the middle of the field");
          }
          bool centre = false;
          for (const CubScenarioCommand& c : p.commands)
            if (c.target == kPob && Id(c.code) == kWaypId && c.params[3] == 0 && c.params[5] == 0) centre = true;
          if (!centre) Problem(rel + ": the wave never makes for the middle of the field");
        }
      }
    }
  }

  void Ranges() {
    const fs::path dir = fs::path(folder_) / "obj_senario";
    if (!fs::is_directory(dir)) return;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      std::int32_t n = -1;
      if (std::sscanf(name.c_str(), "ObjSenario%d.sen", &n) != 1) continue;
      bool home = false;
      for (const Range& r : kObjectScriptRanges) home = home || (n >= r.first && n <= r.last);
      if (!home) Problem("obj_senario/" + name + ": number outside every stated range");
    }
  }

  std::string folder_;
  CubSenarioExecutant_CL& ex_;
  std::vector<std::string> problems_;
  std::map<std::string, Parsed> parsed_;
  std::set<std::int32_t> scenes_, objects_, motions_, transportScripts_{800};
  std::vector<CubSurvivalWave> waves12_{CubSurvivalWaves12().begin(), CubSurvivalWaves12().end()};
  std::vector<CubSurvivalWave> waves13_{CubSurvivalWaves13().begin(), CubSurvivalWaves13().end()};
  std::vector<CubSurvivalWave> waves14_{CubSurvivalWaves14().begin(), CubSurvivalWaves14().end()};
};

class CampaignContentTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
    ex_.Start(&root(), 0);
  }
  void TearDown() override {
    SetCubEndProcessHandler(nullptr);
    GameFixture::TearDown();
  }
  std::vector<std::string> Validate(const std::string& folder) {
    harness::ScopedCwd cwd(folder);  // the kit resolves names from the game folder
    return CampaignValidator(folder, ex_).Run();
  }
  CubSenarioExecutant_CL ex_;
};

std::string Lines(const std::vector<std::string>& v) {
  std::string out;
  for (const std::string& s : v) out += s + "\n";
  return out;
}

TEST_F(CampaignContentTest, TheBuiltGameFolderPasses) {
  const std::vector<std::string> problems = Validate(harness::GameFolder());
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// Every kind of scenery, weather and light the game knows is seen somewhere:
// some shipped script creates it, and a C-17 in some mission drops something.
TEST_F(CampaignContentTest, EverySceneryAndWeatherKindIsPlacedSomewhere) {
  std::set<std::int32_t> created;
  std::map<std::int32_t, bool> drops;  // object script -> it holds a SPWN
  std::set<std::int32_t> transport_scripts;
  for (const char* sub : {"senario", "obj_senario"}) {
    for (const auto& e : fs::directory_iterator(fs::path(harness::GameFolder()) / sub)) {
      std::int32_t number = -1;
      const bool object = std::string(sub) == "obj_senario";
      std::sscanf(e.path().filename().string().c_str(), object ? "ObjSenario%d.sen" : "Senario%d.sen", &number);
      std::ifstream in(e.path(), std::ios::binary);
      for (std::string line; std::getline(in, line);) {
        CubScenarioCommand* c = ex_.ParseLine(line.c_str());
        if (!c) continue;
        if (c->target == kObj && c->code == Code::Crea) {
          created.insert(c->params[0]);
          if (c->params[0] == 11000 || c->params[0] == 11001) transport_scripts.insert(c->params[1]);
        }
        if (object && c->target == kPob && Id(c->code) == kSpwnId) drops[number] = true;
        CubFreeCommandList(c);
      }
    }
  }
  struct Wanted {
    const char* what;
    std::int32_t first, last;
    bool any;  // one id of the range is enough; else every one
  };
  const Wanted wanted[] = {
      {"fence", 31016, 31016, false},
      {"wire mesh", 31012, 31012, false},
      {"wire mesh, large", 31019, 31019, false},
      {"army fence", 31026, 31026, false},
      {"big containers and stalls", 12021, 12025, false},
      {"small crate", 12032, 12032, false},
      {"prefab hut", 12061, 12061, false},
      {"yard containers", 12100, 12111, false},
      {"small airport building", 12060, 12060, false},
      {"prefab row", 12070, 12070, false},
      {"garden walls", 33200, 33207, false},
      {"friendly radar site", 43, 43, false},
      {"snow", 33006, 33006, false},
      {"snowstorm", 33005, 33005, false},
      {"darkness", 34100, 34100, false},
      {"night-vision noise", 34102, 34102, false},
      {"night clouds", 34021, 34032, true},
      {"evening clouds", 34041, 34052, true},
      {"sand smoke", 31022, 31022, false},
  };
  for (const Wanted& w : wanted) {
    int found = 0;
    for (std::int32_t id = w.first; id <= w.last; ++id) {
      found += static_cast<int>(created.count(id));
      if (!w.any) {
        EXPECT_TRUE(created.count(id)) << w.what << ": no script creates " << id;
      }
    }
    if (w.any) {
      EXPECT_GT(found, 0) << w.what << ": no script creates one of " << w.first << ".." << w.last;
    }
  }
  bool dropped = false;
  for (std::int32_t s : transport_scripts) dropped = dropped || drops[s];
  EXPECT_TRUE(dropped) << "no C-17 drops anything";
}

// The validator is only worth its green if it turns red: each fault below is
// planted in a copy of the scripts and must be named.
TEST_F(CampaignContentTest, NamesEachPlantedFault) {
  struct Case {
    const char* what;
    const char* file;      // written over (or, with no bytes, removed)
    const char* bytes;     // null: remove the file
    const char* expected;  // must appear in a problem line
  };
  const Case cases[] = {
      {"a wave script removed", "obj_senario/ObjSenario01312.sen", nullptr, "obj_senario/ObjSenario01312.sen: missing"},
      {"an outcome removed", "senario/Senario00203.sen", nullptr, "senario/Senario00203.sen: missing"},
      {"an unknown type", "senario/Senario00014.sen",
       "0 OBJ CREA 424242 -1 0 0 0 0 0 0\n0 OBJ CREA 40213 -1 0 0 0 0 0 0\n", "unknown type id 424242"},
      {"a line that does not parse", "senario/Senario00102.sen", "0 SCR CHAR 1 x\n", "Senario00102.sen:1: does not parse"},
      {"music that is not made", "senario/Senario00101.sen", "0 BGM PLAY \"./music/none.ogg\"\n", "music/none.ogg: missing"},
      {"a wrong judge", "senario/Senario00013.sen", "0 OBJ CREA 40212 -1 0 0 0 0 0 0\n0 OBJ CREA 40200 -1 0 0 0 0 0 0\n",
       "entry 13 of kind 0 must create judge 40212"},
      {"a reserved script reused", "senario/Senario00012.sen",
       "0 OBJ CREA 19 1500 0 0 0 0 0 0\n0 OBJ CREA 40211 -1 0 0 0 0 0 0\n", "program's own object script 1500"},
      {"a route row without its entry point", "obj_senario/ObjSenario01440.sen", "0 POB DEAD\n",
       "must start with its entry point"},
      {"a number without a home", "obj_senario/ObjSenario07777.sen", "0 POB DEAD\n", "ObjSenario07777.sen: number outside"},
      {"scene script 0 not empty", "senario/Senario00000.sen", "0 SEN NEXT\n", "scene script 0 must stay empty"},
      {"a lesson removed", "senario/Senario01113.sen", nullptr, "senario/Senario01113.sen: missing"},
      {"a lesson without its target", "senario/Senario01601.sen", "0 SND RING 23 0 255 -1 0\n",
       "Senario01601.sen: lesson for kind 0 creates 0 lesson targets"},
      {"a lesson with two targets", "senario/Senario01010.sen",
       "0 OBJ CREA 41001 -1 0 0 0 0 0 0\n0 OBJ CREA 41002 -1 0 0 0 0 0 0\n", "creates 2 lesson targets"},
      {"node 5 with no route", "senario/Senario01040.sen", "0 OBJ CREA 41006 -1 0 0 0 0 0 0\n",
       "target 41006 for kind 0 waits for steer point node 5 of a route of 0"},
      {"a kind left without its branch", "senario/Senario01115.sen", "0 SEN IFPT 0 9\n0 SEN EDIF\n",
       "never reaches free practice (1900) for kind 4"},
      {"free practice that never ends", "senario/Senario01900.sen", "0 SCR FEDO 45\n",
       "Senario01900.sen: free practice for kind 0 never ends in the result"},
      {"a DLS check left hidden", "senario/Senario01111.sen", "0 SCR CHAR 22 336 1 0\n", "never shows picture 27"},
  };
  for (const Case& c : cases) {
    harness::TempGameDir copy(false);
    for (const char* sub : {"senario", "obj_senario", "joint_senario", "music"})
      fs::copy(fs::path(harness::GameFolder()) / sub, fs::path(copy.path()) / sub, fs::copy_options::recursive);
    if (c.bytes)
      copy.WriteFile(c.file, c.bytes);
    else
      fs::remove(fs::path(copy.path()) / c.file);
    const std::string found = Lines(Validate(copy.path()));
    EXPECT_NE(found.find(c.expected), std::string::npos) << c.what << ":\n" << found;
  }
}

// Free practice's airfield lies on the training ground's hills (made by scene
// 1000 at the origin). Every structure's pose is its base (the models rise
// from y 0): it must lie on the ground under its spot, and the ground under
// its whole plan, at heading 0, must stay close to it, so that no wall hangs
// in the air or sinks from view. Half plans are the models' extents times
// their scale; the runway lights are points.
class FreePracticeAirfield : public FactoryFixture {};

TEST_F(FreePracticeAirfield, EachStructureStandsOnTheGroundAtItsSpot) {
  struct Plan {
    std::int32_t type, halfX, halfZ;
    int expected;  // structures of the type on the field
  };
  const Plan plans[] = {
      {12043, 1920, 2560, 1},  // terminal: 192 x 256, scale 10
      {12044, 760, 760, 1},    // control tower: 152, scale 5
      {12045, 3040, 4000, 1},  // hangar: 152 x 200, scale 20
      {12046, 336, 308, 1},    // light mast: 48 x 44, scale 7
      {12047, 520, 640, 2},    // antenna mast: 104 x 128, scale 5
      {38, 408, 960, 1},       // airport radar: 68 x 160, scale 6
      {33102, 0, 0, 1},        {33103, 0, 0, 3}, {33104, 0, 0, 2},
  };
  auto* ground = dynamic_cast<CubGround_CL*>(factory().CreateObject(21999, At(0, 0, 0), CubAngles{}, 0));
  ASSERT_NE(ground, nullptr);

  std::ifstream in(harness::GameFolder() + "/" + ScenePath(1900));
  ASSERT_TRUE(in.good());
  CubSenarioExecutant_CL parser;
  std::map<std::int32_t, int> found;
  for (std::string text; std::getline(in, text);) {
    CubScenarioCommand* c = parser.ParseLine(text.c_str());
    if (!c) continue;
    const std::int32_t* p = c->params;
    const bool create = c->target == kObj && c->code == Code::Crea;
    for (const Plan& plan : plans) {
      if (!create || p[0] != plan.type) continue;
      SCOPED_TRACE(text);
      ++found[plan.type];
      EXPECT_EQ(p[6], 0) << "the plans are for heading 0";
      EXPECT_NEAR(p[3], ground->HeightAt(p[2], 0, p[4]), 50);
      std::int32_t worst = 0;
      for (std::int32_t dx = -plan.halfX; dx <= plan.halfX; dx += std::max(plan.halfX / 4, 1))
        for (std::int32_t dz = -plan.halfZ; dz <= plan.halfZ; dz += std::max(plan.halfZ / 4, 1))
          worst = std::max(worst, std::abs(ground->HeightAt(p[2] + dx, 0, p[4] + dz) - p[3]));
      EXPECT_LE(worst, 200);
    }
    CubSenarioExecutant_CL::FreeCommandList(c);
  }
  for (const Plan& plan : plans) EXPECT_EQ(found[plan.type], plan.expected) << plan.type;
}

// Every round a scene script makes (a type the table builds as a projectile)
// starts no deeper than the ground under its spot (a smoke screen's foot
// stands on it), on the ground the scene lays as the engine picks it: a shell
// made inside a hill bursts on the pass it is made, a rocket without moving.
class ScriptedRounds : public FactoryFixture {};

TEST_F(ScriptedRounds, EachStartsAboveTheGroundWhereItIsMade) {
  int rounds = 0;
  std::vector<std::int32_t> scenes;
  for (const auto& e : fs::directory_iterator(fs::path(harness::GameFolder()) / "senario")) {
    std::int32_t number = -1;
    if (std::sscanf(e.path().filename().string().c_str(), "Senario%d.sen", &number) == 1) scenes.push_back(number);
  }
  std::sort(scenes.begin(), scenes.end());
  for (const std::int32_t scene : scenes) {
    const std::vector<script_lines::Line> lines = script_lines::Scene(scene);
    if (script_lines::Rounds(lines).empty()) continue;
    // Its grounds are laid in file order, before the rounds that follow them.
    root().ObjectManager.ClearAll();
    for (const script_lines::Line& l : lines) {
      if (l.target != kObj || l.code != Code::Crea) continue;
      const std::int32_t* p = l.p;
      const CubTypeEntry* entry = CubTypeTable::Find(p[0]);
      if (entry && entry->kind == CubRegisterKind::Ground) {
        factory().CreateObject(p[0], At(p[2], p[3], p[4]), CubAngles{p[5], p[6], p[7]}, p[1]);
        continue;
      }
      if (!script_lines::IsProjectileType(p[0])) continue;
      ++rounds;
      const std::string what = ScenePath(scene) + ": type " + std::to_string(p[0]) + " at frame " +
                               std::to_string(l.frame) + " at " + std::to_string(p[2]) + " " + std::to_string(p[3]) +
                               " " + std::to_string(p[4]);
      const CubGround_CL* ground = root().ObjectManager.GetGround();
      if (!ground) {
        ADD_FAILURE() << what << " is made where the scene lays no ground";
        continue;
      }
      const std::int32_t under = ground->HeightAt(p[2], 0, p[4]);
      EXPECT_LE(p[3], under) << what << " starts " << p[3] - under << " deep in the ground (" << under << " there)";
    }
  }
  EXPECT_GT(rounds, 0) << "no scene makes a round";
}


// Every caption of every shipped scene script, split by the mission HUD as the
// game loads it, at the line width its caption font gives: the lines together
// are the text without its breaks (no break shown as text, nothing dropped),
// each line ends on a whole character, and a line that ends for want of room
// never cuts an English word in two.
class ShippedCaptions : public GameFixture {};

// The offsets of the text's characters and where its breaks (backslash, "n")
// lie, counted in the text without them.
struct CaptionText {
  std::string plain;
  std::set<std::size_t> starts;  // character starts in `plain`, with its end
  std::set<std::size_t> breaks;
};

CaptionText WithoutBreaks(const std::string& text) {
  CaptionText out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out.breaks.insert(out.plain.size());
      i += 2;
      continue;
    }
    const std::size_t width = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC) ? 2 : 1;
    out.starts.insert(out.plain.size());
    out.plain.append(text, i, width);
    i += width;
  }
  out.starts.insert(out.plain.size());
  return out;
}

bool Alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

TEST_F(ShippedCaptions, SplitWhereTheyAreMeantToBreak) {
  CubGameGui_CL& gui = root().Director.GameGui;
  ASSERT_GT(gui.CaptionLineChars, 1) << "the caption font did not load";
  std::vector<fs::path> scripts;
  for (const auto& e : fs::directory_iterator(fs::path(harness::GameFolder()) / "senario"))
    if (e.path().extension() == ".sen") scripts.push_back(e.path());
  std::sort(scripts.begin(), scripts.end());

  CubSenarioExecutant_CL parser;
  std::vector<std::string> problems;
  int captions = 0;
  for (const fs::path& script : scripts) {
    std::ifstream in(script, std::ios::binary);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      CubScenarioCommand* c = parser.ParseLine(line.c_str());
      if (!c) continue;
      const bool caption = c->target == kScr && c->code == Code::Spek && c->string;
      const std::string text = caption ? c->string : "";
      CubSenarioExecutant_CL::FreeCommandList(c);
      if (!caption) continue;
      ++captions;
      gui.SetCaption(text.c_str(), 0);

      const CaptionText want = WithoutBreaks(text);
      std::string shown, where = script.filename().string() + ":" + std::to_string(number) + ": ";
      std::vector<std::size_t> ends;  // where each shown line ends, in `plain`
      for (const std::string& l : gui.CaptionLines) {
        if (l.empty()) continue;
        shown += l;
        ends.push_back(shown.size());
      }
      std::string lines;
      for (const std::string& l : gui.CaptionLines) lines += " [" + kit::Cp932ToUtf8(l) + "]";
      if (shown != want.plain) {
        problems.push_back(where + "shows" + lines + " for \"" + kit::Cp932ToUtf8(text) + "\"");
        continue;
      }
      for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
        const std::size_t at = ends[k];
        if (!want.starts.count(at))
          problems.push_back(where + "a line ends in half a character:" + lines);
        else if (!want.breaks.count(at) && Alnum(want.plain[at - 1]) && Alnum(want.plain[at]))
          problems.push_back(where + "a word is cut at a line end:" + lines);
      }
    }
  }
  EXPECT_GT(captions, 0);
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
