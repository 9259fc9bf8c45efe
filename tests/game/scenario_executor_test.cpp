// The scene script walk: due and looped commands, jumps, conditional blocks and
// the SEN commands.
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Control/cub_input_bits.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_senario_executant.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// Plays short scene scripts, written to disk as text, and checks which commands take effect on
// which frame. Run writes script 100 and starts it, each Step plays one frame, and the effects are
// read from the frame counter, the command list and the director. AVWP serves as a trace: when it
// runs it appends a route start with its script number, so the list of numbers tells which
// commands ran and in what order. Fatal errors surface as exceptions, because the fixture installs
// a process-end handler that throws.
class ScenarioExecutorTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  }
  void TearDown() override {
    // The handler would outlive the fixture unless cleared, and later tests would inherit the
    // throwing one.
    SetCubEndProcessHandler(nullptr);
    GameFixture::TearDown();
  }

  void Script(int number, const std::string& text) {
    // Five digits with leading zeros: 100 becomes senario/Senario00100.sen.
    char name[64];
    std::snprintf(name, sizeof name, "senario/Senario%05d.sen", number);
    dir_->WriteFile(name, text);
  }
  // Starts `text` as scene script 100.
  void Run(const std::string& text) {
    Script(100, text);
    ex_.Start(&root(), 100);
  }
  // The frame counter before each of `steps` steps.
  std::vector<std::uint32_t> Counters(int steps) {
    std::vector<std::uint32_t> seen;
    for (int i = 0; i < steps; ++i) {
      seen.push_back(ex_.GetFrameCount());
      ex_.Step();
    }
    return seen;
  }
  std::vector<std::int32_t> RouteScripts() {
    std::vector<std::int32_t> scripts;
    for (const CubRouteStart* r = root().Director.RouteStarts; r; r = r->next)
      scripts.push_back(r->script);
    return scripts;
  }
  const CubScenarioCommand* Node(int index) {
    // Commands stand in the order of the script's lines and stay listed after they have run; an
    // index past the end gives null.
    const CubScenarioCommand* n = ex_.GetRunningList();
    while (n && index-- > 0) n = n->next;
    return n;
  }
  static std::string ReadLog() {
    // Binary mode keeps the bytes as written for an exact match; with no log file the result is an
    // empty text.
    std::ifstream in("error_v300.log", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The tests' own executant, stepped by hand. It acts on the shared root, whose director holds
  // another one, Executant.
  CubSenarioExecutant_CL ex_;
};

std::vector<std::uint32_t> Range(std::uint32_t from, std::uint32_t to) {
  std::vector<std::uint32_t> v;
  for (std::uint32_t i = from; i <= to; ++i) v.push_back(i);
  return v;
}

std::vector<std::uint32_t> Join(std::initializer_list<std::vector<std::uint32_t>> parts) {
  std::vector<std::uint32_t> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

TEST_F(ScenarioExecutorTest, TheFrameCounterFollowsTheScript) {
  const struct {
    const char* name;
    const char* script;
    // What the counter shows before each step, so the length of the list is also the number of
    // steps. A script stops two past its last command: 3 gives 5, 30 gives 32. A GOTO at 20 makes
    // the next value 10, with no 21 until its two jumps are spent.
    std::vector<std::uint32_t> counters;
  } cases[] = {
      {"empty script", "", {0, 0, 0}},
      {"comments only", "// nothing\n\n", {0, 0, 0}},
      {"ends after its last command", "3 SEN SAVE 0\n", {0, 1, 2, 3, 4, 5, 5, 5}},
      {"a frame of -1 never comes", "-1 SEN SAVE 0\n", Range(0, 6)},
      {"GOTO 0 with loop 0 loops for ever", "5 SEN GOTO 0 0\n",
       Join({Range(0, 5), Range(0, 5), Range(0, 5)})},
      {"GOTO 10 with loop 2 jumps twice", "20 SEN GOTO 10 2\n30 SEN SAVE 0\n",
       Join({Range(0, 20), Range(10, 20), Range(10, 20), Range(21, 32), {32, 32}})},
  };
  for (const auto& c : cases) {
    Run(c.script);
    EXPECT_EQ(Counters(static_cast<int>(c.counters.size())), c.counters) << c.name;
  }
}

TEST_F(ScenarioExecutorTest, GotoRearmsTheCommandsOfTheFramesItJumpsBackOver) {
  Run("5 CMR ZMOV 1 3\n"   // before the target frame: runs once only
      "10 CMR ZMOV 1 2\n"  // at the target frame: re-armed
      "12 CMR ZMOV 1 3\n"
      "15 SEN AVWP 15 0 0 0\n"
      "20 SEN GOTO 10 2\n"
      "25 SEN AVWP 25 0 0 0\n");
  // Runs of each looped node, seen as drops of its loops left.
  std::vector<int> runs(3, 0);
  // A step that runs a looped command lowers its count, while a jump back raises it again;
  // counting only the drops leaves the re-arming out.
  std::vector<std::uint32_t> left(3);
  for (int k = 0; k < 3; ++k) left[k] = Node(k)->loopsLeft;
  // Frames 0 to 25 take 26 steps, and each of the two jumps replays 10 to 20, eleven frames.
  for (int i = 0; i < 26 + 22; ++i) {
    ex_.Step();
    for (int k = 0; k < 3; ++k) {
      runs[k] += Node(k)->loopsLeft < left[k];
      left[k] = Node(k)->loopsLeft;
    }
  }
  EXPECT_EQ(runs, (std::vector<int>{3, 6, 9}));  // the later two in each of three passes
  EXPECT_EQ(RouteScripts(), (std::vector<std::int32_t>{15, 15, 15, 25}));
}

TEST_F(ScenarioExecutorTest, ConditionalBlocksRunOrPassOverTheirCommands) {
  const struct {
    const char* name;
    const char* script;
    // IFVE compares this value, and IFPT the machine kind, with the second argument. The first
    // argument picks the test: -2 is below, -1 at most, 0 equal, 1 at least, 2 above, and 3 fails.
    // The compare is unsigned, so 105 is below -1, read as 4294967295. Conditions inside a false
    // block are not counted, so the first EDIF ends it; an EDIF with no block open does nothing.
    std::int32_t logic_version;
    std::uint8_t machine;
    std::vector<std::int32_t> routes;
  } cases[] = {
      {"IFVE >= 105 under 105", "0 SEN IFVE 1 105\n1 SEN AVWP 1 0 0 0\n2 SEN EDIF\n3 SEN AVWP 2 0 0 0\n",
       105, 0, {1, 2}},
      {"IFVE >= 105 under 104", "0 SEN IFVE 1 105\n1 SEN AVWP 1 0 0 0\n2 SEN EDIF\n3 SEN AVWP 2 0 0 0\n",
       104, 0, {2}},
      {"IFPT < 4", "0 SEN IFPT -2 4\n1 SEN AVWP 1 0 0 0\n2 SEN EDIF\n", 105, 3, {1}},
      {"IFPT <= 3", "0 SEN IFPT -1 3\n1 SEN AVWP 1 0 0 0\n2 SEN EDIF\n", 105, 3, {1}},
      {"IFPT = 2", "0 SEN IFPT 0 2\n1 SEN AVWP 1 0 0 0\n2 SEN EDIF\n", 105, 3, {}},
      {"IFPT >= 4", "0 SEN IFPT 1 4\n1 SEN AVWP 1 0 0 0\n2 SEN EDIF\n", 105, 3, {}},
      {"IFPT > 2", "0 SEN IFPT 2 2\n1 SEN AVWP 1 0 0 0\n2 SEN EDIF\n", 105, 3, {1}},
      {"unknown operator", "0 SEN IFPT 3 3\n1 SEN AVWP 1 0 0 0\n2 SEN EDIF\n", 105, 3, {}},
      {"unsigned compare", "0 SEN IFVE -2 -1\n1 SEN AVWP 1 0 0 0\n2 SEN EDIF\n", 105, 0, {1}},
      {"nested true blocks", "0 SEN IFVE 0 105\n0 SEN IFPT 0 1\n1 SEN AVWP 1 0 0 0\n2 SEN EDIF\n"
       "3 SEN AVWP 2 0 0 0\n4 SEN EDIF\n5 SEN AVWP 3 0 0 0\n", 105, 1, {1, 2, 3}},
      {"the first EDIF closes a false block", "0 SEN IFVE 0 1\n0 SEN IFPT 0 0\n1 SEN EDIF\n"
       "2 SEN AVWP 7 0 0 0\n3 SEN EDIF\n4 SEN AVWP 8 0 0 0\n", 105, 0, {7, 8}},
      {"EDIF without a block", "0 SEN EDIF\n1 SEN AVWP 1 0 0 0\n", 105, 0, {1}},
      {"a fatal line in a false block is never examined",
       "0 SEN IFVE 0 1\n1 POB DEAD\n1 JNT STAX 1 2 3 4\n1 SEN AUTO\n2 SEN EDIF\n", 105, 0, {}},
  };
  for (const auto& c : cases) {
    // Route starts pile up in the director across runs, so each case has to begin with an empty
    // list.
    root().Director.ClearRouteStarts();
    root().LogicVersion = c.logic_version;
    root().Director.MachineKind = c.machine;
    Run(c.script);
    Counters(8);
    EXPECT_EQ(RouteScripts(), c.routes) << c.name;
    EXPECT_EQ(ex_.GetDepth(), 0) << c.name;
  }
}

TEST_F(ScenarioExecutorTest, AFalseBlockCancelsItsLoopedCommands) {
  root().LogicVersion = 104;
  // 104 fails the test for 105, so the block is false. Its looped commands lose their counts;
  // otherwise they would still have runs due after the EDIF. Five steps cover frames 0 to 4, so
  // the last command has run once: 3 - 1 = 2.
  Run("0 SEN IFVE 1 105\n0 CMR ZMOV 5 4\n2 SCR FEDO 3\n3 SEN EDIF\n4 SCR FEDI 3\n");
  Counters(5);
  EXPECT_EQ(Node(1)->loopsLeft, 0u);
  EXPECT_EQ(Node(2)->loopsLeft, 0u);
  EXPECT_EQ(Node(4)->loopsLeft, 2u);  // after the block it runs: one of three done
}

TEST_F(ScenarioExecutorTest, SixtyThreeOpenBlocksFitAndOneMoreIsFatal) {
  std::string deep;
  for (int i = 0; i < 63; ++i) deep += "0 SEN IFVE 0 105\n";
  Run(deep);
  ex_.Step();
  EXPECT_EQ(ex_.GetDepth(), 63);
  EXPECT_TRUE(ex_.GetCondition());

  Run(deep + "1 SEN IFVE 0 105\n");
  ex_.Step();
  // The first step opens 63 blocks on frame 0; the 64th is due on frame 1, so it is the second
  // step that fails.
  EXPECT_THROW(ex_.Step(), CubProcessEnded);
  EXPECT_NE(ReadLog().find("Control/cub_senario_executant 2460\n"
                           "シナリオの条件ブロックの入れ子が深すぎます。\n"),
            std::string::npos);
}

TEST_F(ScenarioExecutorTest, WrongTargetsAndWordsAreFatalOnlyWhenDue) {
  const struct {
    const char* line;
    int report;
    const char* message;
  } cases[] = {
      {"4 POB DEAD\n", 3548, "シナリオファイルに、オブジェクト用のターゲットコマンドが指定されました。"},
      {"4 JNT STAX 1 2 3 4\n", 3552, "予期しないターゲット・コマンドです。"},
      {"4 SEN AUTO\n", 2450, "予期しないシナリオ用コマンドです。"},
      {"4 SEN BGDC 1 2 3 4 5 6 7\n", 2450, "予期しないシナリオ用コマンドです。"},
  };
  for (const auto& c : cases) {
    // Two cases write the same report, so an old log would let the second pass without writing
    // anything.
    std::remove("error_v300.log");
    Run(std::string("0 SEN SAVE 0\n") + c.line);
    EXPECT_EQ(Counters(4), Range(0, 3)) << c.line;
    EXPECT_THROW(ex_.Step(), CubProcessEnded) << c.line;
    const std::string report =
        "Control/cub_senario_executant " + std::to_string(c.report) + "\n" + c.message + "\n";
    EXPECT_NE(ReadLog().find(report), std::string::npos) << c.line;
  }
}

TEST_F(ScenarioExecutorTest, SenCommandsReachTheDirectorAndTheRoot) {
  using Check = std::function<void(CubSystemManager_CL&, CubSenarioExecutant_CL&)>;
  using Setup = std::function<void(CubSystemManager_CL&)>;
  const Setup none = [](CubSystemManager_CL&) {};
  const struct {
    const char* name;
    const char* script;
    Setup setup;
    // Setup runs after the shared fields are reset and before the script starts; check runs after
    // three steps.
    Check check;
  } cases[] = {
      {"SAVE", "0 SEN SAVE 9\n", none,
       [](CubSystemManager_CL& r, CubSenarioExecutant_CL&) { EXPECT_EQ(r.Director.MissionCleared, 1); }},
      {"KYNX on", "0 SEN KYNX 5\n", none,
       [](CubSystemManager_CL& r, CubSenarioExecutant_CL&) { EXPECT_EQ(r.Director.KeyNextWait, 1); }},
      {"KYNX off", "0 SEN KYNX 0\n", [](CubSystemManager_CL& r) { r.Director.SetKeyNextWait(1); },
       [](CubSystemManager_CL& r, CubSenarioExecutant_CL&) { EXPECT_EQ(r.Director.KeyNextWait, 0); }},
      {"DIFC as a byte", "0 SEN DIFC 263\n", none,
       [](CubSystemManager_CL& r, CubSenarioExecutant_CL&) { EXPECT_EQ(r.Director.SkillLevel, 7); }},
      {"DIFC 0 takes the mission's skill", "0 SEN DIFC 0\n",
       [](CubSystemManager_CL& r) {
         // The level starts at 2, so the 6 must come from the mission number.
         r.Director.MissionNumber = 9;
         r.Director.SkillLevel = 2;
       },
       [](CubSystemManager_CL& r, CubSenarioExecutant_CL&) { EXPECT_EQ(r.Director.SkillLevel, 6); }},
      {"AVWP appends in order", "0 SEN AVWP 4 1 2 3\n1 SEN AVWP 5 -1 -2 -3\n", none,
       [](CubSystemManager_CL& r, CubSenarioExecutant_CL&) {
         const CubRouteStart* a = r.Director.RouteStarts;
         ASSERT_NE(a, nullptr);
         ASSERT_NE(a->next, nullptr);
         EXPECT_EQ((std::vector<int>{a->script, a->x, a->y, a->z}), (std::vector<int>{4, 1, 2, 3}));
         const CubRouteStart* b = a->next;
         EXPECT_EQ((std::vector<int>{b->script, b->x, b->y, b->z}), (std::vector<int>{5, -1, -2, -3}));
       }},
      {"GMOV", "0 SEN GMOV\n", none,
       [](CubSystemManager_CL& r, CubSenarioExecutant_CL&) {
         EXPECT_EQ(r.Director.GetState(), CubSceneState::MissionSelect);
       }},
      {"JUMP", "0 SEN JUMP 101\n0 SEN SAVE 0\n", none,
       [](CubSystemManager_CL& r, CubSenarioExecutant_CL& e) {
         EXPECT_EQ(e.Number, 101);
         EXPECT_EQ(r.Director.MissionCleared, 0);  // the walk ended with the jump
         EXPECT_EQ(r.Director.KeyNextWait, 1);     // and script 101 ran from frame 0
       }},
      {"PTEQ on the machine kind as a byte", "0 SEN PTEQ 258 101\n0 SEN SAVE 0\n",
       [](CubSystemManager_CL& r) { r.Director.MachineKind = 2; },
       [](CubSystemManager_CL& r, CubSenarioExecutant_CL& e) {
         // The 258 is cut to a byte, 258 - 256 = 2, which equals the machine kind, so the jump is
         // taken and SAVE is not reached.
         EXPECT_EQ(e.Number, 101);
         EXPECT_EQ(r.Director.MissionCleared, 0);
       }},
      {"PTEQ on another kind", "0 SEN PTEQ 1 101\n0 SEN SAVE 0\n",
       [](CubSystemManager_CL& r) { r.Director.MachineKind = 2; },
       [](CubSystemManager_CL& r, CubSenarioExecutant_CL& e) {
         EXPECT_EQ(e.Number, 100);
         EXPECT_EQ(r.Director.MissionCleared, 1);
       }},
  };
  // The target of JUMP and PTEQ; its KYNX leaves a mark in the director that shows it ran.
  Script(101, "0 SEN KYNX 1\n");
  for (const auto& c : cases) {
    root().Director.ClearRouteStarts();
    root().Director.MissionCleared = 0;
    root().Director.SetKeyNextWait(0);
    c.setup(root());
    Run(c.script);
    Counters(3);
    c.check(root(), ex_);
  }
}

TEST_F(ScenarioExecutorTest, TitlLeadsToTheResultAndNextThenLoadsScriptZero) {
  Script(0, "0 SEN SAVE 0\n");
  // Set away from 31, so the value found after TITL must be a new one.
  root().FrameCounter = 500;
  auto* object = new CubObjBase_CL;
  root().ObjectManager.Register(object, CubRegisterKind::Append);
  Run("2 SEN TITL\n3 SEN NEXT\n4 SEN AVWP 1 0 0 0\n");
  Counters(3);
  // The object is still read through its pointer, so TITL marks it as removed and does not free it
  // at once.
  EXPECT_TRUE(object->IsRemoved());
  EXPECT_EQ(root().Director.GetState(), CubSceneState::Result);
  EXPECT_EQ(root().FrameCounter, 31);
  EXPECT_EQ(ex_.Number, -1);
  // The list goes on after TITL, so NEXT is reached on frame 3. It loads script 0 but leaves frame
  // 0 for the following step, and the AVWP on frame 4 goes with the old list.
  ex_.Step();  // NEXT
  EXPECT_EQ(ex_.Number, 0);
  EXPECT_EQ(ex_.GetFrameCount(), 0u);
  EXPECT_EQ(root().Director.MissionCleared, 0);
  ex_.Step();
  EXPECT_EQ(root().Director.MissionCleared, 1);
  EXPECT_EQ(RouteScripts(), std::vector<std::int32_t>{});
}

TEST_F(ScenarioExecutorTest, ScenarioNinetyNineNineNineNineIsSticky) {
  Script(99999, "0 SEN SAVE 0\n");
  Script(5, "");
  Run("0 SEN JUMP 99999\n");
  ex_.Step();
  EXPECT_EQ(ex_.Number, 99999);
  // Start keeps script 99999 although it is given 5. Script 5 is empty, so finding SAVE in the
  // list shows which one is loaded.
  ex_.Start(&root(), 5);
  EXPECT_EQ(ex_.Number, 99999);
  ASSERT_NE(ex_.GetRunningList(), nullptr);
  EXPECT_EQ(ex_.GetRunningList()->code, CubScenarioCode::Save);
  // NEXT and JUMP still leave it.
  ex_.StartScenario(5);
  EXPECT_EQ(ex_.Number, 5);
  ex_.Start(&root(), 5);
  EXPECT_EQ(ex_.Number, 5);
}

TEST_F(ScenarioExecutorTest, WaitHoldsTheWalkUntilDecideOrCancelIsReleased) {
  CubGameDirector_CL& d = root().Director;
  for (std::uint32_t release : {CubInputBits::Decide, CubInputBits::Cancel}) {
    d.ClearRouteStarts();
    Script(2000, "1 SEN WAIT\n1 SEN AVWP 1 0 0 0\n2 SEN AVWP 2 0 0 0\n");
    d.MissionNumber = 0;
    d.SetState(CubSceneState::Briefing);  // starts scene script 2000 and steps frame 0
    d.Update();                           // frame 1: the wait begins, the frame's walk goes on
    EXPECT_EQ(d.ModalWait, 1);
    EXPECT_EQ(RouteScripts(), std::vector<std::int32_t>{1});
    d.Update();
    d.Update();
    // Another key does not end the wait, and neither do further updates: the counter stays at 2.
    d.OnKeysReleased(CubInputBits::FireWeapon);
    d.Update();
    EXPECT_EQ(d.Executant.GetFrameCount(), 2u);
    d.OnKeysReleased(release);
    // The release clears the wait at once, but the frame-2 command runs only with the next update.
    EXPECT_EQ(d.ModalWait, 0);
    d.Update();
    EXPECT_EQ(RouteScripts(), (std::vector<std::int32_t>{1, 2})) << release;
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
