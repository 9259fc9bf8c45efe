// The words of an object's own script, read from script files as the game reads them.
#include <gtest/gtest.h>

#include <time.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Control/cub_scenario_command.h"
#include "Control/Sound/cub_speak_message.h"
#include "Control/cub_type_table.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_obj_base.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// The failure tests search the error log for this number as a line of its own ("\n4242\n"), so a
// change here must be made in those strings too.
constexpr std::int32_t kProbeType = 4242;
// Scripts can't use the constant, so their SPWN and ADDJ lines spell the number out. It has to
// stay equal to those literals and to the entry in kEntries.
constexpr std::int32_t kPartType = 900700;

// Records what the script asks of it.
class Probe : public CubObjBase_CL {
 public:
  std::int32_t GetTypeId() override { return kProbeType; }
  void OnMessage(std::uint32_t message) override { messages.push_back(message); }
  void OnDestroyed(CubObjBase_CL* attacker) override {
    ++destroyed;
    last_attacker = attacker;
    // As the aircraft do: a destroyed one runs no more of its script.
    if (clears_on_destruction) ClearScenario();
  }
  void SetAttackTarget(const CubPose& point, std::int32_t frames) override {
    aims.push_back({point.x, point.y, point.z, frames});
  }
  std::vector<std::uint32_t> messages;
  // Off by default, so that DEAD leaves the rest of a script running, as SimpleWordsActOnTheObject
  // relies on.
  bool clears_on_destruction = false;
  int destroyed = 0;
  // Starts as the probe itself, a value DEAD does not pass. A null found here later therefore
  // proves that OnDestroyed was called with null, not that it was never called.
  CubObjBase_CL* last_attacker = this;
  // One entry for each call: x, y, z and the frame count as received.
  std::vector<std::vector<std::int32_t>> aims;
};

class Part : public CubObjBase_CL {
 public:
  std::int32_t GetTypeId() override { return kPartType; }
};

// A jointed machine: a part of this type can take parts of its own.
constexpr std::int32_t kMachineType = 900701;
// Because each Machine brings its own joint manager, a part of this type can run ADDJ itself. That
// is what lets the chain tests nest parts inside parts.
class Machine : public CubObjBase_CL {
 public:
  std::int32_t GetTypeId() override { return kMachineType; }
  void Init(CubSystemManager_CL* system, CubPose pose, CubAngles angles) override {
    CubObjBase_CL::Init(system, pose, angles);
    AttachJointManager(new CubJointManager_CL);
    // The machine is its own root joint, with no parent. Path 0 in an ADDJ line refers to this
    // joint, so it has to exist before the script's first update.
    GetJointManager()->AddJoint(nullptr, this, 0);
  }
};

// SetUp puts these into the type table for the length of one test, so that the numbers in SPWN and
// ADDJ lines create the classes above.
const CubTypeEntry kEntries[] = {{.first = kPartType, .make = CubClass<Part>()},
                                 {.first = kMachineType, .make = CubClass<Machine>()}};

// Returns the whole log from the working directory. If the file can't be opened the result is an
// empty string, and the searches made in it then fail as npos.
std::string ReadLog() {
  std::ifstream in("error_v300.log", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each test writes its script to a file, has the Director's Executant load it and hands the
// command list to an object. It then calls Update once for each frame and looks at the object's
// state.
class ObjectCommandsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    root().Camera.SetPose(At(0, 0, 0), CubAngles{});
    entries_ = std::make_unique<CubScopedTypeEntries>(kEntries);
  }
  void TearDown() override {
    // The throwing handler goes first, so that it can't be called during the rest of the teardown.
    // The probes follow while the base fixture is still up, since they were initialised with the
    // address of root().
    SetCubEndProcessHandler(nullptr);
    owned_.clear();
    entries_.reset();
    GameFixture::TearDown();
  }
  void WriteObjectScript(int number, const std::string& text) {
    char name[64];
    // The number is padded to five digits: 7 becomes ObjSenario00007.sen, the name
    // ExpectChainReport looks for in the log.
    std::snprintf(name, sizeof name, "obj_senario/ObjSenario%05d.sen", number);
    dir_->WriteFile(name, text);
  }
  CubScenarioCommand* ObjectScript(int number, const std::string& text) {
    WriteObjectScript(number, text);
    return root().Director.Executant.LoadObjectScenario(number);
  }
  // An object at the point running the script.
  Probe* Run(const std::string& script, const CubPose& at = At(0, 0, 1000)) {
    owned_.push_back(std::make_unique<Probe>());
    Probe* p = owned_.back().get();
    p->Init(&root(), at, CubAngles{});
    // Scripts are numbered from 1 within each test. Files a test writes under a fixed number, such
    // as 8 or 90, must stay clear of the numbers handed out here.
    p->SetScenario(ObjectScript(next_script_++, script), 0);
    return p;
  }
  // Gives the words that refer to the player, such as RMOV and SAME, a player to work from. Loops
  // that call this again reset the object manager between cases, so that the earlier player is
  // gone.
  CubObjBase_CL* AddPlayer(const CubPose& at, const CubAngles& angles) {
    auto* player = new SpyPlayer;
    player->Init(&root(), at, angles);
    root().ObjectManager.Register(player, 1);
    return player;
  }

  std::unique_ptr<CubScopedTypeEntries> entries_;
  // Held by pointer, so that the Probe* returned by Run stays valid when the vector grows.
  std::vector<std::unique_ptr<Probe>> owned_;
  int next_script_ = 1;
};

// ---- the pass: loops, jumps, waits ----

TEST_F(ObjectCommandsTest, ALoopedMoveRunsOnEachFrameOfItsLoop) {
  Probe* o = Run("0 POB MOVE 0 0 100 0 0 0 30\n");
  for (std::uint32_t age = 0; age < 40; ++age) {
    o->Update();
    // The loop count of 30 covers ages 0 to 29: z is 1100 after the first update, reaches 4000 at
    // age 29 and stays there.
    EXPECT_EQ(o->GetPose().z, 1000 + 100 * static_cast<std::int32_t>(std::min(age + 1, 30u)))
        << "age " << age;
  }
  EXPECT_EQ(o->ScenarioList, nullptr);  // run out and freed
}

// A command whose effect clears the list it is read from ends the pass there;
// the list is freed after the pass, not under it (the sanitized suite checks).
TEST_F(ObjectCommandsTest, ADeadThatClearsTheScriptEndsThePassThere) {
  owned_.push_back(std::make_unique<Probe>());
  Probe* o = owned_.back().get();
  o->clears_on_destruction = true;
  o->Init(&root(), At(0, 0, 1000), CubAngles{});
  // ATAK 1 is delivered, then DEAD clears the list. ATAK 2, due in the same frame, and ATAK 3, due
  // at age 3, must both be lost.
  o->SetScenario(ObjectScript(next_script_++, "0 POB ATAK 1\n0 POB DEAD\n0 POB ATAK 2\n3 POB ATAK 3\n"), 0);
  o->Update();
  EXPECT_EQ(o->destroyed, 1);
  EXPECT_EQ(o->messages, std::vector<std::uint32_t>{1});
  EXPECT_EQ(o->ScenarioList, nullptr);
  // Four more updates go past age 3, when the last ATAK would have been due.
  for (int i = 0; i < 4; ++i) o->Update();
  EXPECT_EQ(o->messages, std::vector<std::uint32_t>{1});
}

TEST_F(ObjectCommandsTest, AGotoWithALoopCountRepeatsTheFramesBetweenThatManyTimes) {
  Probe* o = Run(
      "10 POB MOVE 1 0 0 0 0 0 0\n"
      "30 POB MOVE 0 0 1 0 0 0 31\n"
      "60 POB GOTO 10 3\n"
      "61 POB MOVE 0 1 0 0 0 0 0\n",
      At(0, 0, 0));
  // First pass ages 0..60, three more of ages 10..60, then age 61.
  for (int i = 0; i < 61; ++i) o->Update();
  EXPECT_EQ(o->Age, 10u);  // the GOTO held the frame
  // Ages 10 to 60 make 51 frames, so three repeats take 153 updates and the next one is the first
  // to reach age 61.
  for (int i = 0; i < 3 * 51; ++i) o->Update();
  EXPECT_EQ(o->GetPose().x, 4);
  // The looped MOVE covers ages 30 to 60, 31 frames, in each of the four passes, 124 in all. This
  // holds only if the jump back gives the command its full loop count again.
  EXPECT_EQ(o->GetPose().z, 4 * 31);
  EXPECT_EQ(o->GetPose().y, 0);
  o->Update();
  EXPECT_EQ(o->GetPose().y, 1);
  for (int i = 0; i < 100; ++i) o->Update();
  EXPECT_EQ(o->GetPose().x, 4);
  EXPECT_EQ(o->ScenarioList, nullptr);
}

TEST_F(ObjectCommandsTest, AGotoWithoutALoopCountRepeatsForEver) {
  Probe* o = Run(
      "0 POB MOVE 1 0 0 0 0 0 0\n"
      "4 POB GOTO 0 0\n",
      At(0, 0, 0));
  for (int i = 0; i < 5 * 40; ++i) o->Update();
  // One round is ages 0 to 4, five frames with a single MOVE, so 200 updates give 40 steps.
  EXPECT_EQ(o->GetPose().x, 40);
}

TEST_F(ObjectCommandsTest, AStartFrameOfMinusOneBlocksEverythingAfterIt) {
  Probe* o = Run(
      "0 POB MOVE 1 0 0 0 0 0 0\n"
      "-1 POB MOVE 0 1 0 0 0 0 0\n"
      "5 POB MOVE 0 0 1 0 0 0 0\n",
      At(0, 0, 0));
  for (int i = 0; i < 20; ++i) o->Update();
  const CubPose at = o->GetPose();
  EXPECT_EQ(at.x, 1);
  EXPECT_EQ(at.y, 0);
  EXPECT_EQ(at.z, 0);
  // The list isn't freed: the blocked commands are still waiting, although the age has long passed
  // the 5 of the last one.
  EXPECT_NE(o->ScenarioList, nullptr);
}

// ---- conditions ----

TEST_F(ObjectCommandsTest, IfptRunsItsBlockOnlyForItsMachineKind) {
  for (std::uint8_t kind = 0; kind < 6; ++kind) {
    root().Director.MachineKind = kind;
    Probe* o = Run(
        "0 POB IFPT 0 2\n"
        "0 POB MOVE 0 0 1 0 0 0 5\n"
        "0 POB EDIF\n"
        "3 POB MOVE 1 0 0 0 0 0 0\n",
        At(0, 0, 0));
    // The list starts with IFPT, so the next command is the MOVE with five loops inside the block.
    // Its pointer is taken before the update that decides the condition.
    const CubScenarioCommand* looped = o->ScenarioList->next;
    o->Update();
    if (kind != 2) {
      // Skipping the command once isn't enough. With loops left it would run in the following
      // frames, when the IFPT is no longer in front of it.
      EXPECT_EQ(looped->loopsLeft, 0u) << "cancelled";
    }
    for (int i = 0; i < 9; ++i) o->Update();
    EXPECT_EQ(o->GetPose().z, kind == 2 ? 5 : 0) << "kind " << int{kind};
    EXPECT_EQ(o->GetPose().x, 1) << "kind " << int{kind};
  }
}

TEST_F(ObjectCommandsTest, ConditionOperatorsCompareUnsigned) {
  struct Case {
    std::int32_t op, value;
    bool runs;
  } const cases[] = {{-2, 106, true}, {-2, 105, false}, {-1, 105, true}, {-1, 104, false},
                     {0, 105, true},  {0, 104, false},  {1, 105, true},  {1, 106, false},
                     {2, 104, true},  {2, 105, false},  {3, 105, false}, {-2, -1, true}};
  for (const Case& c : cases) {
    Probe* o = Run("0 POB IFVE " + std::to_string(c.op) + " " + std::to_string(c.value) +
                       "\n0 POB MOVE 1 0 0 0 0 0 0\n0 POB EDIF\n",
                   At(0, 0, 0));
    o->Update();
    EXPECT_EQ(o->GetPose().x, c.runs ? 1 : 0) << c.op << " " << c.value;
    // EDIF must close the block whether it ran or was passed over, or the depth would grow with
    // each false condition.
    EXPECT_EQ(o->ConditionalDepth, 0);
  }
}

TEST_F(ObjectCommandsTest, AConditionInsideAFalseBlockDoesNotNest) {
  root().Director.MachineKind = 0;
  // IFPT is false for kind 0, and the IFVE inside it is passed over without being counted. The
  // first EDIF therefore ends the outer block and MOVE runs; the second finds nothing open and
  // leaves the depth at 0.
  Probe* o = Run(
      "0 POB IFPT 0 2\n"
      "0 POB IFVE 0 105\n"
      "0 POB EDIF\n"
      "0 POB MOVE 1 0 0 0 0 0 0\n"
      "0 POB EDIF\n",
      At(0, 0, 0));
  o->Update();
  EXPECT_EQ(o->GetPose().x, 1);
  EXPECT_EQ(o->ConditionalDepth, 0);
}

// ---- words acting on the object ----

TEST_F(ObjectCommandsTest, RmovPlacesTheObjectFartherAlongThePlayersAxisEachFrame) {
  AddPlayer(At(1000, 0, 2000), {0, 18000, 0});
  Probe* o = Run("0 POB RMOV 3000 500 10\n");
  // The roll is set to show that RMOV rewrites the heading but keeps the roll.
  o->SetAngles({0, 0, 250});
  for (int k = 1; k <= 10; ++k) {
    o->Update();
    const CubPose at = o->GetPose();
    // The step is added before the first placement: frame 1 is at 3000 + 500 = 3500, which puts z
    // at -1500.
    EXPECT_EQ(at.z, 2000 - (3000 + 500 * k)) << "frame " << k;
    EXPECT_NEAR(at.x, 1000, 1) << "frame " << k;
    EXPECT_EQ(o->GetAngles().heading, 0);  // the player's heading turned about
    EXPECT_EQ(o->GetAngles().roll, 250);
  }
}

TEST_F(ObjectCommandsTest, RmovPlacesTheObjectBehindThePlayerAtAnyHeading) {
  // (0, 0, 3500) in the player's frame is 3500 behind its nose, which points
  // along (-sin h, -cos h): at 90 degrees (3500, 0) from it, at 30 degrees
  // (1750, 3031). The object turns about to face the player.
  struct Case {
    std::int32_t heading;
    CubPose at;
    std::int32_t facing;
  } const cases[] = {
      {9000, At(1000 + 3500, 0, 2000), 27000},
      {3000, At(1000 + 1750, 0, 2000 + 3031), 21000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    root().ObjectManager.Reset(&root());
    AddPlayer(At(1000, 0, 2000), {0, c.heading, 0});
    Probe* o = Run("0 POB RMOV 3000 500 2\n");
    o->Update();  // the first frame of the loop: 3000 + 500
    // Positions are whole numbers, so the results of sine and cosine may be one unit off.
    EXPECT_NEAR(o->GetPose().x, c.at.x, 1);
    EXPECT_NEAR(o->GetPose().z, c.at.z, 1);
    EXPECT_EQ(o->GetAngles().heading, c.facing);
  }
}

TEST_F(ObjectCommandsTest, VmovMovesAlongTheObjectsOwnAxes) {
  // (300, 0, -1000) in the object's frame: 1000 ahead along (-sin h, -cos h)
  // and 300 along its +x, (cos h, -sin h). At 90 degrees: (-1000, -300); at
  // 30 degrees: (259.8 - 500, -866 - 150) = (-240, -1016).
  struct Case {
    std::int32_t heading;
    CubPose moved;
  } const cases[] = {
      {9000, At(-1000, 0, -300)},
      {3000, At(-240, 0, -1016)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    Probe* o = Run("0 POB VMOV 300 0 -1000 0\n", At(0, 0, 0));
    o->SetAngles({0, c.heading, 0});
    o->Update();
    EXPECT_NEAR(o->GetPose().x, c.moved.x, 1);
    EXPECT_NEAR(o->GetPose().z, c.moved.z, 1);
  }
}

TEST_F(ObjectCommandsTest, PlayerWordsDoNothingWithoutAPlayer) {
  Probe* o = Run(
      "0 POB RMOV 3000 500 1\n"
      "0 POB SAME 100 1\n"
      "0 POB REVE 100 1\n"
      "0 POB PLOK 100 1\n",
      At(5, 6, 7));
  o->Update();
  // RMOV would have moved the object from x = 5 and the turning words would have changed its
  // heading. Without a player each leaves it as it was.
  EXPECT_EQ(o->GetPose().x, 5);
  EXPECT_EQ(o->GetAngles().heading, 0);
}

TEST_F(ObjectCommandsTest, TurningWordsTurnAtMostTheLimitPerFrame) {
  struct Case {
    const char* word;
    std::int32_t player_heading, limit, frames, heading;
  } const cases[] = {
      {"SAME", 1000, 100, 5, 500},     {"SAME", 1000, -100, 20, 1000},
      {"SAME", 35000, 300, 2, 35400},  {"REVE", 0, 20000, 1, 18000},
      {"REVE", 17000, 500, 1, 35500},
  };
  for (const Case& c : cases) {
    AddPlayer(At(0, 0, 0), {0, c.player_heading, 0});
    Probe* o = Run("0 POB " + std::string(c.word) + " " + std::to_string(c.limit) + " " +
                   std::to_string(c.frames) + "\n");
    for (int i = 0; i < c.frames; ++i) o->Update();
    EXPECT_EQ(o->GetAngles().heading, c.heading) << c.word << " " << c.player_heading;
    root().ObjectManager.Reset(&root());
  }
}

TEST_F(ObjectCommandsTest, TlokTurnsTowardThePointInTheCamerasConvention) {
  // Heading 9000 looks along +x, so the model's -z front faces away from the point.
  Probe* o = Run("0 POB TLOK 1000 0 1000 4500 3\n", At(0, 0, 1000));
  o->Update();
  EXPECT_EQ(o->GetAngles().heading, 4500);
  o->Update();
  o->Update();
  // Two steps of 4500 reach the target; the third frame of the loop must not turn past it.
  EXPECT_EQ(o->GetAngles().heading, 9000);
  EXPECT_EQ(o->GetAngles().pitch, 0);
}

TEST_F(ObjectCommandsTest, SimpleWordsActOnTheObject) {
  Probe* o = Run(
      "0 POB LMOV 1 2 3 0\n"
      "0 POB SCAL 250\n"
      "0 POB ATAK 77\n"
      "0 POB DEAD\n"
      "0 POB AIMP 10 20 30 4\n"
      "1 POB INIT 5 6 7 100 200 300\n"
      "2 POB VMOV 0 0 100 0\n"
      "3 POB DIFC 7\n"
      "4 POB FINL\n");
  o->Update();
  EXPECT_EQ(o->ModelOffset.z, 3);
  // SCAL is given in hundredths, so 250 is a factor of 2.5.
  EXPECT_DOUBLE_EQ(o->Scale, 2.5);
  EXPECT_EQ(o->messages, std::vector<std::uint32_t>{77});
  EXPECT_EQ(o->destroyed, 1);
  EXPECT_EQ(o->last_attacker, nullptr);
  // The script's frame count of 4 reaches SetAttackTarget as 3.
  EXPECT_EQ(o->aims, (std::vector<std::vector<std::int32_t>>{{10, 20, 30, 3}}));
  o->Update();
  EXPECT_EQ(o->GetPose().x, 5);
  EXPECT_EQ(o->GetAngles().roll, 300);
  // Besides setting the pose and angles, INIT undoes the LMOV offset and the SCAL factor of the
  // frame before.
  EXPECT_EQ(o->ModelOffset.z, 0);
  EXPECT_DOUBLE_EQ(o->Scale, 1.0);
  // Turned half round before the VMOV at age 2, so that +100 on the object's own z axis becomes
  // -100 in the world.
  o->SetAngles({0, 18000, 0});
  o->Update();
  EXPECT_EQ(o->GetPose().z, 7 - 100);  // along its own axes
  o->Update();
  EXPECT_EQ(o->SkillLevel, 7);
  EXPECT_FALSE(o->IsRemoved());
  o->Update();
  EXPECT_TRUE(o->IsRemoved());
}

TEST_F(ObjectCommandsTest, DifcZeroRestoresTheMissionSkillLevel) {
  root().Director.MissionNumber = 5;
  root().Director.SkillLevel = 9;
  Probe* o = Run("0 POB DIFC 0\n");
  o->Update();
  // The 9 set above is overwritten in the Director too, not only in the object: both return to 4,
  // the level for mission 5.
  EXPECT_EQ(root().Director.SkillLevel, 4);
  EXPECT_EQ(o->SkillLevel, 4);
}

TEST_F(ObjectCommandsTest, WaypAppendsATimedNodeFromTheFrameCounter) {
  root().FrameCounter = 31;
  Probe* o = Run("0 POB WAYP 1 50 500 100 200 300\n");
  o->Update();
  ASSERT_NE(o->RouteList, nullptr);
  const CubWaypoint& w = *o->RouteList;
  EXPECT_EQ(w.kind, 1);
  // The script gives a duration of 50 frames, while the node stores the frame at which it ends: 31
  // + 50.
  EXPECT_EQ(w.timeout, 81u);
  EXPECT_EQ(w.radius, 10000u);
  EXPECT_EQ(w.sequence, 1);
  EXPECT_EQ(w.x, 100);
  EXPECT_EQ(w.y, 200);
  EXPECT_EQ(w.z, 300);
}

TEST_F(ObjectCommandsTest, SpekGivesTheObjectASpeechBubble) {
  Probe* o = Run("0 POB SPEK 45 \"HELLO\"\n1 POB SPEK 0 \"AGAIN\"\n");
  o->Update();
  CubSpeakMessage_CL* bubble = o->GetSpeechBubble();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->Messages[4].time, 45);
  o->Update();
  EXPECT_EQ(o->GetSpeechBubble(), bubble);
  // The second SPEK reuses the bubble. Its text takes index 4 and pushes the first one down to
  // index 3, where it keeps its time of 45.
  EXPECT_EQ(bubble->Messages[3].time, 45);
}

// ---- words that create ----

TEST_F(ObjectCommandsTest, SpwnCreatesAChildWithItsOwnScript) {
  WriteObjectScript(90, "0 POB MOVE 0 0 1 0 0 0 0\n");
  Probe* o = Run("0 POB SPWN 900700 90\n", At(1, 2, 3));
  o->SetAngles({0, 4500, 0});
  o->Update();
  CubObjBase_CL* child = root().ObjectManager.FindByTypeId(kPartType);
  ASSERT_NE(child, nullptr);
  // The child starts at its maker's position and heading. Its own MOVE has not run yet, since that
  // waits for the object manager's update, which this test does not call.
  EXPECT_EQ(child->GetPose().z, 3);
  EXPECT_EQ(child->GetAngles().heading, 4500);
  ASSERT_NE(child->ScenarioList, nullptr);
  EXPECT_EQ(child->ScenarioList->code, CubScenarioCode::Move);
}

TEST_F(ObjectCommandsTest, AddjJoinsANewPartAndJintInstallsAMotion) {
  WriteObjectScript(91, "0 POB MOVE 0 0 1 0 0 0 0\n");
  dir_->WriteFile("joint_senario/JointSenario00005.sen", "0 JNT STAX 0 100 0 0\n");
  Probe* o = Run(
      "0 POB ADDJ 900700 0 3 91 0 9000 0\n"
      "0 POB ADDJ 900700 1 4 -1 0 0 0\n"
      "0 POB ADDJ 900700 7 4 -1 0 0 0\n"
      "0 POB JINT 5\n"
      "1 POB SCAL 200\n");
  auto* m = new CubJointManager_CL;
  o->AttachJointManager(m);
  // The root joint has to be in place before the first update, because the ADDJ lines at age 0
  // look up their paths in it.
  m->AddJoint(nullptr, o, 0);
  o->Update();

  CubJointNode* first = m->FindJoint(1);
  ASSERT_NE(first, nullptr);
  CubObjBase_CL* part = first->part;
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(first->attachPoint, 3);
  EXPECT_TRUE(part->IsAttached());
  EXPECT_EQ(part->GetParent(), o);
  EXPECT_EQ(o->LodPoints[0], 3);
  // The tree, not the object manager, updated it, with its own script.
  EXPECT_EQ(part->Age, 1u);
  ASSERT_NE(part->ScenarioList, nullptr);
  EXPECT_EQ(part->ScenarioList->code, CubScenarioCode::Move);

  CubJointNode* second = m->FindJoint(11);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->part->GetParent(), part);
  // A path to no joint leaves the part free.
  CubObjBase_CL* stray = nullptr;
  // All three parts were created, so the one that is neither of the joined two must be the part
  // whose path was not found.
  for (CubObjectListNode* n = root().ObjectManager.MainList.first; n; n = n->next)
    if (n->object != part && n->object != second->part) stray = n->object;
  ASSERT_NE(stray, nullptr);
  EXPECT_FALSE(stray->IsAttached());

  // JINT's motion ran in the same update and tilted the root.
  EXPECT_EQ(o->JointAngles.pitch, 100);
  o->Update();
  EXPECT_DOUBLE_EQ(part->Scale, 2.0);
  // SCAL at age 1 is passed down the whole tree, to the part of a part as well.
  EXPECT_DOUBLE_EQ(second->part->Scale, 2.0);
}

TEST_F(ObjectCommandsTest, JointWordsNeedAJointManager) {
  Probe* o = Run(
      "0 POB ADDJ 900700 0 3 -1 0 0 0\n"
      "0 POB JINT 5\n");
  o->Update();
  // ADDJ must find out that there is no joint manager before it creates anything, or a loose part
  // would be left in the list.
  EXPECT_EQ(root().ObjectManager.MainList.first, nullptr);
}

// ---- failures ----

TEST_F(ObjectCommandsTest, WordsTheObjectCannotRunEndTheProgram) {
  struct Case {
    const char* line;
    int report;
  } const cases[] = {
      {"0 POB DELJ 1\n", 1448},
      {"0 POB CREA 1 2 3 4 5 6 7 8\n", 1608},
      {"0 POB STAX 0 1 2 3\n", 1608},
      {"0 SEN MOVE 0 0 0 0 0 0 1\n", 2412},
  };
  // Turns the fatal exit into an exception, so that the test can catch it and go on to read the
  // log.
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  for (const Case& c : cases) {
    Probe* o = Run(c.line);
    EXPECT_THROW(o->Update(), CubProcessEnded) << c.line;
    const std::string expected = "Object/cub_obj_base " + std::to_string(c.report) + "\n";
    const std::string log = ReadLog();
    // Takes the last match, since two of the cases share report 1608. The object's type number
    // must then follow it.
    const auto at = log.rfind(expected);
    ASSERT_NE(at, std::string::npos) << c.line;
    EXPECT_NE(log.find("\n4242\n", at), std::string::npos) << c.line;
  }
}

TEST_F(ObjectCommandsTest, SixtyThreeOpenBlocksFitAndOneMoreIsFatal) {
  std::string deep;
  // None of the blocks is closed, so each line adds one to the depth and it is still 63 after the
  // update.
  for (int i = 0; i < 63; ++i) deep += "0 POB IFVE 0 105\n";
  Probe* o = Run(deep + "0 POB MOVE 1 0 0 0 0 0 0\n", At(0, 0, 0));
  o->Update();
  EXPECT_EQ(o->ConditionalDepth, 63);
  EXPECT_EQ(o->GetPose().x, 1);  // the innermost block is the true one it opened

  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  o = Run(deep + "0 POB IFVE 0 105\n");
  EXPECT_THROW(o->Update(), CubProcessEnded);
  EXPECT_NE(ReadLog().find("Object/cub_obj_base 1600\n"
                           "シナリオの条件ブロックの入れ子が深すぎます。\n4242\n"),
            std::string::npos);
}

// ---- scripts that make objects running themselves ----

class ScriptChainTest : public ObjectCommandsTest {
 protected:
  void SetUp() override {
    ObjectCommandsTest::SetUp();
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  }
  // Walks the manager's main list, which holds joined parts as well as free objects.
  int CountOf(std::int32_t type) {
    int n = 0;
    for (CubObjectListNode* node = root().ObjectManager.MainList.first; node; node = node->next)
      n += node->object->GetTypeId() == type;
    return n;
  }
  // The report names the maker's type and the script it handed on.
  void ExpectChainReport(std::int32_t type, const char* script) {
    const std::string log = ReadLog();
    EXPECT_NE(log.find("Object/cub_obj_base 2780\n"
                       "オブジェクト用シナリオによるオブジェクト生成の入れ子が深すぎます。\n" +
                       std::to_string(type) + "\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(std::string(">./obj_senario/") + script + "\n"), std::string::npos) << log;
  }
  // <chrono> does not build with the game's code page; the monotonic clock does.
  static double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
  }
};

TEST_F(ScriptChainTest, APartThatAddsItselfEndsAtTheLimitInsteadOfRecursing) {
  CubObjBase_CL* machine =
      root().ObjectFactory.CreateObject(kMachineType, At(0, 0, 0), CubAngles{}, 0);
  // The script adds a part that runs the same script. The tree updates a new part within the same
  // update, so without a limit this would recurse without end.
  machine->SetScenario(ObjectScript(7, "0 POB ADDJ 900701 0 0 7 0 0 0\n"), 0);
  const double start = Now();
  EXPECT_THROW(machine->Update(), CubProcessEnded);
  EXPECT_LT(Now() - start, 1.0);
  // The machine and one part for each level of the chain.
  EXPECT_EQ(CountOf(kMachineType), 1 + CubObjBase_CL::kScriptChainLimit);
  ExpectChainReport(kMachineType, "ObjSenario00007.sen");
}

TEST_F(ScriptChainTest, AChildThatSpawnsItselfEndsAtTheLimitInsteadOfHanging) {
  Probe* o = Run("0 POB SPWN 900700 8\n");
  // The file is read when SPWN runs, so it is enough to write it before the first update.
  WriteObjectScript(8, "0 POB SPWN 900700 8\n");
  o->Update();
  ASSERT_EQ(CountOf(kPartType), 1);
  // Each child is updated behind its maker in the same pass and spawns at once.
  const double start = Now();
  EXPECT_THROW(root().ObjectManager.Update(), CubProcessEnded);
  EXPECT_LT(Now() - start, 1.0);
  // The child made by the probe is one of these. The one that would go past the limit is refused
  // before it is created.
  EXPECT_EQ(CountOf(kPartType), CubObjBase_CL::kScriptChainLimit);
  ExpectChainReport(kPartType, "ObjSenario00008.sen");
}

TEST_F(ScriptChainTest, ChildrenSpawnedInLaterFramesStartAChainAnew) {
  Probe* o = Run("0 POB SPWN 900700 9\n");
  WriteObjectScript(9, "1 POB SPWN 900700 9\n");  // each hands on one frame later
  o->Update();
  // Twice the limit, so a chain that was counted on from frame to frame would end the program
  // halfway.
  const int frames = 2 * CubObjBase_CL::kScriptChainLimit;
  for (int i = 0; i < frames; ++i) {
    // Only the object manager is run here, so the test has to move the frame counter on itself.
    ++root().FrameCounter;
    ASSERT_NO_THROW(root().ObjectManager.Update()) << "frame " << i;
  }
  // One a frame; the first child, made outside the pass, had its first update a frame late.
  EXPECT_EQ(CountOf(kPartType), frames);
}

TEST_F(ScriptChainTest, APartWithoutAScriptEndsTheChain) {
  // Parts of parts within the limit are made as written; one without a
  // script is never counted.
  WriteObjectScript(11, "0 POB ADDJ 900701 0 0 -1 0 0 0\n");
  CubObjBase_CL* machine =
      root().ObjectFactory.CreateObject(kMachineType, At(0, 0, 0), CubAngles{}, 0);
  machine->SetScenario(ObjectScript(10, "0 POB ADDJ 900701 0 0 11 0 0 0\n"), 0);
  machine->Update();
  // The machine, the part added by script 10 and the part which that one adds through script 11.
  EXPECT_EQ(CountOf(kMachineType), 3);
}

TEST_F(ObjectCommandsTest, AFalseBlockNeverExaminesTheWordsItPassesOver) {
  root().Director.MachineKind = 0;
  // Run on their own, DELJ and the SEN line end the program with reports 1448 and 2412. Inside the
  // false block they must be passed over without being checked, so that the MOVE after EDIF still
  // runs.
  Probe* o = Run(
      "0 POB IFPT 0 5\n"
      "0 POB DELJ 1\n"
      "0 SEN MOVE 0 0 0 0 0 0 1\n"
      "0 POB EDIF\n"
      "0 POB MOVE 1 0 0 0 0 0 0\n",
      At(0, 0, 0));
  o->Update();
  EXPECT_EQ(o->GetPose().x, 1);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
