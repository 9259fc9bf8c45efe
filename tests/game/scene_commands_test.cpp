// The scene script commands of the targets PLY, CMR, OBJ, SCR, BGM and SND,
// and the mission HUD state they write.
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Control/cub_senario_executant.h"
#include "Control/cub_type_table.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// A player machine that also keeps the waypoints it is given.
class RoutePlayer : public SpyPlayer {
 public:
  // Only stores the waypoint and does not call the base class, so a test sees exactly what the
  // command handed over.
  void AppendWaypoint(const CubWaypoint& w) override { waypoints.push_back(w); }
  std::vector<CubWaypoint> waypoints;
};

class Prop : public CubObj3d_CL {
 public:
  // Has to match the row in kTestTypes, because Objects() finds the created units by this number.
  std::int32_t GetTypeId() override { return 900500; }
};

class Picture : public CubObjBillbord_CL {
 public:
  // The number under which the objects made by OBJ TIMG and OBJ BIMG are looked up.
  std::int32_t GetTypeId() override { return 99999; }
};

// A unit that counts itself among the living enemies, as real ones do.
class Enemy : public CubObj3d_CL {
 public:
  std::int32_t GetTypeId() override { return 900501; }
};
// Reaches the director through the object's System pointer, so it can only run once that pointer
// is set.
void CountEnemy(CubCreation& c) { ++c.object->System->Director.EnemyAliveCount; }

// Only 900501 has a hook. The rows take effect while a CubScopedTypeEntries built from this table
// is alive.
const CubTypeEntry kTestTypes[] = {
    {.first = 900500, .make = CubClass<Prop>()},
    {.first = 900501, .make = CubClass<Enemy>(), .afterRegister = &CountEnemy},
    {.first = 99999, .make = CubClass<Picture>()},
};

// Tests write a script with Run, advance it with Step or Steps and then look at the state under
// root(). A command with start frame 0 runs in the first Step, so one with start frame 1 needs
// two.
class SceneCommandsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Turns a fatal report inside Step into an exception that the test can catch.
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  }
  void TearDown() override {
    SetCubEndProcessHandler(nullptr);
    GameFixture::TearDown();
  }

  // Starts `text` as scene script 100.
  void Run(const std::string& text) {
    dir_->WriteFile("senario/Senario00100.sen", text);
    // Start only loads the script. Its commands, and the errors for words a target does not take,
    // come with the first Step.
    ex_.Start(&root(), 100);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) ex_.Step();
  }
  RoutePlayer* AddPlayer() {
    auto* player = new RoutePlayer;
    // The manager gets the raw pointer, and the tests never delete the player themselves.
    root().ObjectManager.Register(player, CubRegisterKind::Player);
    return player;
  }
  CubGameGui_CL& gui() { return root().Director.GameGui; }
  CubCamera_CL& camera() { return root().Camera; }
  std::vector<CubObjBase_CL*> Objects(std::int32_t type_id) {
    std::vector<CubObjBase_CL*> found;
    // Collects in list order, and tests that index the result rely on this being the order of
    // creation. The pointers are borrowed.
    for (CubObjectListNode* n = root().ObjectManager.MainList.first; n; n = n->next)
      if (n->object->GetTypeId() == type_id) found.push_back(n->object);
    return found;
  }
  static std::vector<std::string> Calls(const std::string& name) {
    std::vector<std::string> args;
    // The log has to be switched on with EnableCallLog first; the arguments come back in call
    // order.
    for (const auto& e : kit::test::CallLog())
      if (e.name == name) args.push_back(e.args);
    return args;
  }
  static std::string ReadLog() {
    std::ifstream in("error_v300.log", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // SetUp does not start it, so a test has to call Run before it steps.
  CubSenarioExecutant_CL ex_;
};

// ---- ramps ----

TEST_F(SceneCommandsTest, RampsStepOncePerFrameAndEndOnTheirLastValue) {
  using Read = std::function<int(CubSystemManager_CL&)>;
  const Read fade = [](CubSystemManager_CL& r) { return r.Director.GameGui.FadeLevel; };
  const Read transition = [](CubSystemManager_CL& r) {
    return r.Director.GameGui.TransitionLevel;
  };
  const Read master = [](CubSystemManager_CL& r) { return r.SoundManager.SeMaster; };
  // Index 1 is the sound number that the LPVL rows pass as their first parameter.
  const Read loop_volume = [](CubSystemManager_CL& r) { return r.SoundManager.LastVolumes[1]; };
  // Run k of n gives the start plus k/n of the way, rounded down: FEDO 4 goes 255/4 = 63, 510/4 =
  // 127, 765/4 = 191 and 255. TRNS differs in its first run, which gives a full 255; Draw takes
  // that level as the order to capture the screen. The rows with 0 loops are read twice to show
  // that the last value also holds after the command is done.
  const struct {
    const char* script;
    Read read;
    std::vector<int> levels;
  } cases[] = {
      {"0 SCR FEDO 4", fade, {63, 127, 191, 255}},
      {"0 SCR FEDI 4", fade, {191, 127, 63, 0}},
      {"0 SCR TRNS 4", transition, {255, 127, 63, 0}},
      {"0 SND MSVL 0 200 4", master, {50, 100, 150, 200}},
      {"0 SND LPVL 1 0 200 4", loop_volume, {50, 100, 150, 200}},
      {"0 SND LPVL 1 200 0 4", loop_volume, {150, 100, 50, 0}},
      {"0 SCR FEDO 1", fade, {255}},
      // Written without loops: the last run's value, no division by zero.
      {"0 SCR FEDO 0", fade, {255, 255}},
      {"0 SCR FEDI 0", fade, {0, 0}},
      {"0 SCR TRNS 0", transition, {0, 0}},
      {"0 SND MSVL 10 90 0", master, {90, 90}},
      {"0 SND LPVL 1 10 90 0", loop_volume, {90, 90}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    // 77 appears in no row, so a command that fails to write its level cannot pass by chance.
    gui().FadeLevel = gui().TransitionLevel = 77;
    root().SoundManager.SeMaster = 77;
    root().SoundManager.LastVolumes[1] = 77;
    Run(std::string(c.script) + "\n");
    std::vector<int> seen;
    // Reads after every step, so the whole course of the ramp is compared and not just its end.
    for (std::size_t i = 0; i < c.levels.size(); ++i) {
      ex_.Step();
      seen.push_back(c.read(root()));
    }
    EXPECT_EQ(seen, c.levels);
  }
}

TEST_F(SceneCommandsTest, VolmFadesTheMusicOutToItsFloor) {
  root().SoundManager.MusicLevel = 9;  // requests reach the kit unscaled
  kit::test::EnableCallLog(true);
  // With 4 runs the volume falls from 200 by 50 each time; the last run would reach 0 and asks for
  // 1 instead. With 0 loops a single request goes straight to 1.
  const struct {
    const char* script;
    int frames;
    std::vector<std::string> volumes;
  } cases[] = {
      {"0 BGM VOLM 4\n", 4, {"150", "100", "50", "1"}},  // the music never goes below 1
      {"0 BGM VOLM 0\n", 1, {"1"}},
  };
  for (const auto& c : cases) {
    // Keeps the requests of the previous row out of this row's list.
    kit::test::ClearCallLog();
    Run(c.script);
    Steps(c.frames);
    EXPECT_EQ(Calls("SetVolumeMusic"), c.volumes) << c.script;
  }
}

// ---- PLY and CMR ----

TEST_F(SceneCommandsTest, PlyCommandsDriveThePlayersMachine) {
  using Check = std::function<void(RoutePlayer&, CubSystemManager_CL&)>;
  // Each row runs its script for the given number of steps on a new machine at the origin. Angles
  // are in hundredths of a degree, so 9000 is a quarter turn. For KEYB, 0x105 has three bits set
  // for the three words that are not 0 (1, 7 and -1), so a word need not be 1 to count. TLOK takes
  // its limit without the sign: -500 over three frames turns the machine by 1500.
  const struct {
    const char* script;
    int frames;
    Check check;
  } cases[] = {
      {"0 PLY LMOV 5 5 5 0\n1 PLY INIT 100 200 300 10 9000 20\n", 2,
       [](RoutePlayer& p, CubSystemManager_CL&) {
         EXPECT_EQ(p.Pose.x, 100);
         EXPECT_EQ(p.Pose.z, 300);
         EXPECT_EQ(p.Angles.heading, 9000);
         EXPECT_EQ(p.Angles.roll, 20);
         EXPECT_EQ(p.ModelOffset.x, 0);  // INIT takes the offset back
       }},
      {"0 PLY MOVE 10 0 -5 0 100 0 3\n", 5,
       [](RoutePlayer& p, CubSystemManager_CL&) {
         // Three runs of 10, -5 and 100 give 30, -15 and 300. The two extra steps show that the
         // command stops after its last run.
         EXPECT_EQ(p.Pose.x, 30);
         EXPECT_EQ(p.Pose.z, -15);
         EXPECT_EQ(p.Angles.heading, 300);
       }},
      {"0 PLY INIT 0 0 0 0 9000 0\n1 PLY VMOV 0 0 -1000 1\n", 2,
       [](RoutePlayer& p, CubSystemManager_CL&) {
         // Forward along the machine's own axis: heading 9000 faces -x.
         EXPECT_NEAR(p.Pose.x, -1000, 1);
         // The move of -1000 along z is turned by the heading and ends up on the x axis; the
         // tolerance leaves room for rounding in that rotation.
         EXPECT_NEAR(p.Pose.z, 0, 1);
       }},
      {"0 PLY SCAL 250\n0 PLY LMOV 1 2 3 2\n0 PLY RECV\n", 2,
       [](RoutePlayer& p, CubSystemManager_CL&) {
         // The script gives the scale in percent, so 250 becomes 2.5. LMOV adds its offset once
         // per run, so 3 over two runs gives 6.
         EXPECT_EQ(p.Scale, 2.5);
         EXPECT_EQ(p.ModelOffset.z, 6);
         EXPECT_EQ(p.HitPoints, 0u);
       }},
      {"0 PLY AUTO\n", 1,
       [](RoutePlayer& p, CubSystemManager_CL&) { EXPECT_FALSE(p.IsInputEnabled()); }},
      {"0 PLY AUTO\n0 PLY MANU\n", 1,
       [](RoutePlayer& p, CubSystemManager_CL&) { EXPECT_TRUE(p.IsInputEnabled()); }},
      {"0 PLY KEYB 1 0 7 0 -1 0\n", 1,
       [](RoutePlayer&, CubSystemManager_CL& r) { EXPECT_EQ(r.InjectedKeyBits, 0x105u); }},
      {"0 PLY MUSB 0 1 5 -7 0\n", 1,
       [](RoutePlayer&, CubSystemManager_CL& r) {
         EXPECT_EQ(r.InjectedPointerBits, 0x40000100u);
         EXPECT_EQ(r.InjectedPointerX, 5);
         EXPECT_EQ(r.InjectedPointerY, -7);
       }},
      {"0 PLY WAYP 260 90 5000 1 2 3\n", 1,
       [](RoutePlayer& p, CubSystemManager_CL&) {
         // Index 0 is read next, so the test has to stop here if no waypoint arrived.
         ASSERT_EQ(p.waypoints.size(), 1u);
         const CubWaypoint& w = p.waypoints[0];
         // 260 does not fit into a byte: 260 - 256 = 4.
         EXPECT_EQ(w.kind, 4);       // the kind as a byte
         EXPECT_EQ(w.timeout, 90u);  // no frame added
         EXPECT_EQ(w.radius, 5000u);
         EXPECT_EQ(w.x, 1);
         EXPECT_EQ(w.z, 3);
       }},
      // The point lies behind: the machine swings round by the limit a frame.
      {"0 PLY TLOK 0 0 -10000 -500 3\n", 3,
       [](RoutePlayer& p, CubSystemManager_CL&) { EXPECT_EQ(p.Angles.heading, 1500); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    // Drops the player of the previous row, so the commands can only reach the one added below.
    root().ObjectManager.Reset(&root());
    // These live in the root and not in the player, so the reset above does not cover them.
    root().InjectedKeyBits = root().InjectedPointerBits = 0;
    root().InjectedPointerX = root().InjectedPointerY = 0;
    RoutePlayer* player = AddPlayer();
    // Input on and 100 hit points are set first, so that the AUTO and RECV rows show a real
    // change.
    player->SetInputEnabled(1);
    player->HitPoints = 100;
    Run(c.script);
    Steps(c.frames);
    c.check(*player, root());
  }
}

// ZOOM is no PLY word and is fatal once a player exists, which is why the test for foreign words
// adds one first.
TEST_F(SceneCommandsTest, PlyCommandsWithoutAPlayerDoNothing) {
  Run("0 PLY INIT 1 2 3 0 0 0\n0 PLY KEYB 1 1 1 1 1 0\n0 PLY ZOOM 5\n");
  EXPECT_NO_THROW(Steps(1));  // with no machine not even a foreign word is looked at
  EXPECT_EQ(root().InjectedKeyBits, 0u);
}

TEST_F(SceneCommandsTest, CmrCommandsMoveAndAimTheCamera) {
  using Check = std::function<void(CubCamera_CL&)>;
  // ZOOM is in percent and ZMOV adds its step per run: 1.0 less three times 0.2 is 0.4, compared
  // with a tolerance because such sums are not exact in binary. In the last TLOK row the point is
  // as far up as it is ahead, 10000 each, which makes a pitch of 45 degrees, or 4500. Negative y
  // is up.
  const struct {
    const char* script;
    int frames;
    Check check;
  } cases[] = {
      {"0 CMR MANU\n0 CMR INIT 100 -200 300 10 9000 0\n", 1,
       [](CubCamera_CL& c) {
         EXPECT_FALSE(c.IsFollow());
         EXPECT_EQ(c.Position.x, 100);
         EXPECT_EQ(c.Position.y, -200);
         EXPECT_EQ(c.Angles.heading, 9000);
       }},
      {"0 CMR MANU\n0 CMR AUTO\n", 1, [](CubCamera_CL& c) { EXPECT_TRUE(c.IsFollow()); }},
      {"0 CMR MOVE 10 0 0 0 -100 0 3\n", 4,
       [](CubCamera_CL& c) {
         EXPECT_EQ(c.Position.x, 30);
         // Three turns of -100 give -300, which wraps round to 36000 - 300 = 35700.
         EXPECT_EQ(c.Angles.heading, 35700);
       }},
      {"0 CMR INIT 0 0 0 0 9000 0\n1 CMR VMOV 0 0 -1000 1\n", 2,
       [](CubCamera_CL& c) {
         EXPECT_NEAR(c.Position.x, -1000, 1);
         EXPECT_NEAR(c.Position.z, 0, 1);
         EXPECT_EQ(c.Angles.heading, 9000);
       }},
      {"0 CMR ZOOM 250\n", 1, [](CubCamera_CL& c) { EXPECT_DOUBLE_EQ(c.GetZoomRaw(), 2.5); }},
      {"0 CMR ZOOM 100\n1 CMR ZMOV -20 3\n", 4,
       [](CubCamera_CL& c) { EXPECT_NEAR(c.GetZoomRaw(), 0.4, 1e-9); }},
      {"0 CMR TLOK 10000 0 0 20000 1\n", 1,
       [](CubCamera_CL& c) { EXPECT_EQ(c.Angles.heading, 9000); }},  // +x, within the limit
      {"0 CMR TLOK 0 0 -10000 500 2\n", 2,
       [](CubCamera_CL& c) { EXPECT_EQ(c.Angles.heading, 1000); }},  // behind: the limit
      {"0 CMR TLOK 0 -10000 10000 0 2\n", 2,
       [](CubCamera_CL& c) {
         EXPECT_EQ(c.Angles.pitch, 0);  // limit 0: no turn at all
         EXPECT_EQ(c.Angles.heading, 0);
       }},
      {"0 CMR TLOK 0 -10000 10000 90000 1\n", 1,
       [](CubCamera_CL& c) { EXPECT_EQ(c.Angles.pitch, 4500); }},  // up is a positive pitch
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    // The camera outlives the row, so it goes back to the origin, unturned, before each script.
    camera().Init(&root(), CubPose{}, CubAngles{});
    Run(c.script);
    Steps(c.frames);
    c.check(camera());
  }
}

TEST_F(SceneCommandsTest, CmrCommandsThatFollowThePlayer) {
  Run("0 CMR PLOK 100000 1\n0 CMR SYNC 1\n");
  camera().Init(&root(), CubPose{}, CubAngles{});
  Steps(1);  // no player: neither moves the camera
  EXPECT_EQ(camera().Angles.heading, 0);
  EXPECT_EQ(camera().Position.x, 0);

  RoutePlayer* player = AddPlayer();
  // SYNC carries the camera by the difference between this pose and the current one, 1250 - 1000 =
  // 250. Both are set by hand, as ex_.Step() is all that runs here.
  player->StartOfFramePose = At(1000, 0, 0);
  player->Pose = At(1250, 0, 0);
  player->ModelOffset = At(0, 0, 0);
  // The commands of the first script have already run, so it has to be started again now that
  // there is a player.
  Run("0 CMR PLOK 100000 1\n0 CMR SYNC 1\n");
  Steps(1);
  EXPECT_EQ(camera().Angles.heading, 9000);  // turned to the machine at +x
  EXPECT_EQ(camera().Position.x, 250);       // carried along by its move
}

// ---- OBJ ----

TEST_F(SceneCommandsTest, CreaMakesAnObjectAndGivesItItsScript) {
  // Makes the test types known to the object factory until the end of the test.
  CubScopedTypeEntries types(kTestTypes);
  dir_->WriteFile("obj_senario/ObjSenario00007.sen", "5 POB DEAD\n");
  Run("0 OBJ CREA 900500 -1 100 200 300 10 9000 20\n"
      "1 OBJ CREA 900500 7 0 0 0 0 0 0\n"
      "2 OBJ CREA 900500 100000 0 0 0 0 0 0\n");
  // The three objects have start frames 0, 1 and 2, so each step creates one and their order in
  // the list is fixed.
  Steps(3);
  const std::vector<CubObjBase_CL*> made = Objects(900500);
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0]->Pose.x, 100);
  EXPECT_EQ(made[0]->Pose.z, 300);
  EXPECT_EQ(made[0]->Angles.heading, 9000);
  EXPECT_EQ(made[0]->ScenarioList, nullptr);
  ASSERT_NE(made[1]->ScenarioList, nullptr);
  // Start frame 5 is the one written in ObjSenario00007.sen, so the right file was loaded.
  EXPECT_EQ(made[1]->ScenarioList->startFrame, 5u);
  EXPECT_EQ(made[1]->ScenarioParameter, 7);
  EXPECT_EQ(made[2]->ScenarioList, nullptr);  // 100000 is no script number
}

TEST_F(SceneCommandsTest, DeleAndClefClearTheWorld) {
  CubScopedTypeEntries types(kTestTypes);
  const struct {
    const char* word;
    bool playerStays;
  } cases[] = {{"DELE", false}, {"CLEF", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    root().ObjectManager.Reset(&root());
    RoutePlayer* player = AddPlayer();
    // Set to 1 so that the 0 expected below can only come from the clearing command.
    root().DrawList.WireView = 1;
    Run(std::string("0 OBJ CREA 900500 -1 0 0 0 0 0 0\n1 OBJ ") + c.word + "\n");
    Steps(1);
    // Has to be fetched between the two steps: the first creates the prop, the second clears the
    // world. The clearing marks the object as removed, and its flag is read through this pointer
    // afterwards.
    CubObjBase_CL* prop = Objects(900500).at(0);
    Steps(1);
    EXPECT_TRUE(prop->IsRemoved());
    EXPECT_EQ(player->IsRemoved(), !c.playerStays);
    EXPECT_EQ(root().DrawList.WireView, 0);
  }
}

TEST_F(SceneCommandsTest, PicturesStandSideBySide) {
  CubScopedTypeEntries types(kTestTypes);
  dir_->WriteFile("Res/gui/sheet.png", "x");
  Run("0 OBJ TIMG 4 2 2 16 16 100 3 \"Res/gui/sheet.png\"\n"
      "0 OBJ BIMG 4 2 2 16 16 100 3 \"Res/gui/sheet.png\"\n");
  Steps(1);
  const std::vector<CubObjBase_CL*> pictures = Objects(99999);
  ASSERT_EQ(pictures.size(), 2u);
  // TIMG and BIMG share one PictureCount: the first picture stands at x = 0 and the second 2000
  // further on, although they come from different commands.
  EXPECT_EQ(pictures[0]->Pose.x, 0);
  EXPECT_EQ(pictures[1]->Pose.x, 2000);
  EXPECT_EQ(pictures[1]->Pose.y, -2000);
  EXPECT_EQ(pictures[1]->Pose.z, -8000);
  EXPECT_EQ(ex_.PictureCount, 2);
}

TEST_F(SceneCommandsTest, LoadPreloadsATypeWithoutCountingIt) {
  CubScopedTypeEntries types(kTestTypes);
  // Any value but 0 will do. The hook of type 900501 adds 1, so a preload that counted would leave
  // 4.
  root().Director.EnemyAliveCount = 3;
  Run("0 OBJ LOAD 900501\n0 OBJ TXTT 2\n");
  Steps(1);
  EXPECT_EQ(root().Director.EnemyAliveCount, 3);
  // The preload does put a real object on the list, but hidden and already marked as removed, so
  // it never takes part in the scene.
  CubObjBase_CL* loaded = Objects(900501).at(0);
  EXPECT_FALSE(loaded->IsVisible());
  EXPECT_TRUE(loaded->IsRemoved());
  EXPECT_EQ(root().ObjectFactory.TextureVariant, 2);
}

// ---- SCR ----

TEST_F(SceneCommandsTest, ScrCommandsSetTheHudState) {
  Run("0 SCR PHAS 7\n"
      "0 SCR HUDC 10 20 30\n"
      "0 SCR INVI\n"
      "0 SCR SPEK 40 \"了解。\\nゴースト\"\n"
      "0 SCR CHAR 12 150 1 1\n"
      "0 SCR CHAR 13 20 1 0\n"
      "0 SCR CHAR 14 20 2 2\n"
      "0 SCR CHAR 99 20 1 1\n"
      "0 SCR RSLT 5\n"
      "0 SCR GEND 0\n"
      "0 SCR CAPT 1 \"x\"\n"
      "0 SCR WARN 1\n"
      "0 SCR BGAC 1 2 3 4 5 6 7\n"  // no ground: nothing
      "1 SCR VISB\n");
  // Runs all the commands of frame 0 at once; VISB waits for frame 1, so INVI can be checked
  // first.
  Steps(1);
  const CubGameGui_CL& g = gui();
  EXPECT_EQ(g.Phase, 7);
  EXPECT_EQ(g.ColorHudText, GetColor(10, 20, 30));
  EXPECT_EQ(g.Visible, 0);
  // The script holds a backslash and an "n" as two characters, and the caption turns the pair into
  // a line break.
  EXPECT_EQ(g.CaptionLines[0], "了解。");
  EXPECT_EQ(g.CaptionLines[1], "ゴースト");
  // The 40 frames given plus one. Only the script is stepped here, not the HUD, so the timer has
  // not started to run down.
  EXPECT_EQ(g.CaptionTimer, 41);
  EXPECT_EQ(g.PictureSlots[12].x, 150);
  EXPECT_EQ(g.PictureSlots[12].visible, 1);
  EXPECT_EQ(g.PictureSlots[12].mirror, 1);
  EXPECT_EQ(g.PictureSlots[13].visible, 1);
  EXPECT_EQ(g.PictureSlots[13].mirror, 0);
  EXPECT_EQ(g.PictureSlots[14].visible, 0);  // only 1 means shown
  // RSLT 5 is stored as 1, so the flag only tells whether the value was 0. CHAR 99 names no slot
  // and is ignored without an error.
  EXPECT_EQ(g.ResultFlag, 1);
  EXPECT_EQ(g.EndFlag, 0);
  Steps(1);
  EXPECT_EQ(gui().Visible, 1);
}

TEST_F(SceneCommandsTest, ACommandATargetDoesNotTakeIsFatal) {
  // Without a player the PLY row would be skipped silently and not reported.
  AddPlayer();
  // The message is the same for all targets; only the number tells which of them refused the word.
  const struct {
    const char* line;
    int report;
  } cases[] = {
      {"0 PLY ZOOM 1\n", 2161}, {"0 CMR RECV\n", 1892}, {"0 OBJ AUTO\n", 2616},
      {"0 SCR AUTO\n", 2855},   {"0 BGM RING 1 2 3 4 5\n", 2920}, {"0 SND PLAY \"a\"\n", 3143},
  };
  for (const auto& c : cases) {
    std::remove("error_v300.log");
    // Stands outside the EXPECT_THROW because the line itself parses: each word exists, just not
    // for this target.
    Run(c.line);
    EXPECT_THROW(ex_.Step(), CubProcessEnded) << c.line;
    const std::string report = "Control/cub_senario_executant " + std::to_string(c.report) +
                               "\n予期しないシナリオ用コマンドです。\n";
    EXPECT_NE(ReadLog().find(report), std::string::npos) << c.line;
  }
}

// ---- BGM and SND ----

TEST_F(SceneCommandsTest, MusicPlaysOnlyFromTheDataFolders) {
  root().SoundManager.MusicLevel = 9;
  dir_->WriteFile("music/theme.ogg", "x");
  dir_->WriteFile("config.dat", "x");
  kit::test::EnableCallLog(true);
  // config.dat exists, so its rows show the folder rule at work and not a missing file.
  const struct {
    const char* line;
    std::size_t plays;
  } cases[] = {
      {"0 BGM PLAY \"music/theme.ogg\"\n", 1},
      {"0 BGM LOOP \"./Music/Theme.ogg\"\n", 1},
      {"0 BGM PLAY \"./music/../config.dat\"\n", 0},
      {"0 BGM PLAY \"../config.dat\"\n", 0},
      {"0 BGM PLAY \"/etc/passwd\"\n", 0},
      {"0 BGM PLAY \"config.dat\"\n", 0},
      {"0 BGM PLAY \"\"\n", 0},
  };
  for (const auto& c : cases) {
    kit::test::ClearCallLog();
    Run(c.line);
    Steps(1);
    const std::vector<std::string> plays = Calls("PlayMusic");
    // The row count is an ASSERT because plays[0] is read right after it.
    ASSERT_EQ(plays.size(), c.plays) << c.line;
    if (c.plays) {
      // The LOOP row asks for "./Music/Theme.ogg", yet the name played has the spelling of the
      // file on disk.
      EXPECT_NE(plays[0].find("music/theme.ogg"), std::string::npos) << plays[0];
    }
  }
}

TEST_F(SceneCommandsTest, RngtPlaysItsFixedSounds) {
  CubSoundManager_CL& sound = root().SoundManager;
  Run("0 SND RNGT 7\n0 SND RNGT 33\n0 SND RNGT 4\n");
  Steps(1);
  EXPECT_EQ(sound.LastVolumes[14], 255);
  EXPECT_EQ(sound.LastVolumes[26], 255);
  // Counts every other sound with a volume, so a number that set off an extra sound would show up
  // here.
  int others = 0;
  for (int id = 0; id < CubSoundManager_CL::kSoundCount; ++id)
    others += id != 14 && id != 26 && sound.LastVolumes[id] != 0;
  EXPECT_EQ(others, 0);
}

// ---- the HUD seam ----

TEST(GameGuiCaption, SetCaptionSplitsAndTimesTheText) {
  // What the 12-pixel caption font gives in the 312-pixel box.
  constexpr std::int32_t kLineChars = 26;
  // Three lines of 52 bytes hold 156, so 200 letters are more than the caption can take.
  const std::string long_text(200, 'a');
  const std::string line(2 * kLineChars, 'a');
  // A backslash at the line's last byte (51 of 0..51) is no break: the line
  // takes it, and the next one starts with the "n".
  const std::string late_break = std::string(51, 'a') + "\\nbc";
  // Given frames count plus one, so 40 becomes 41. With 0 or less, the time comes from the text:
  // half its bytes, rounded down, times 4, plus 15. Ten double-byte characters are 20 bytes and
  // give 55; the five bytes of "\nabc" give 2 * 4 + 15 = 23. Of the 200 letters only the 156 that
  // fit are counted.
  const struct {
    const char* name;
    const char* text;
    std::int32_t frames;
    std::int32_t timer;
    std::string lines[3];
  } cases[] = {
      {"given frames", "ABCD", 40, 41, {"ABCD", "", ""}},
      {"ten double-byte characters", "あいうえおかきくけこ", 0, 55,
       {"あいうえおかきくけこ", "", ""}},
      {"a break first", "\\nabc", 0, 23, {"", "abc", ""}},
      {"four breaks", "a\\nb\\nc\\nd", -3, 35, {"a", "b", "c"}},
      {"three full lines at most", long_text.c_str(), 0, 3 * 52 / 2 * 4 + 15, {line, line, line}},
      {"a quote ends the text", "ab\"cd", 5, 6, {"ab", "", ""}},
      {"a break at the line's last byte", late_break.c_str(), 0, 55 / 2 * 4 + 15,
       {std::string(51, 'a') + "\\", "nbc", ""}},
      {"no text", nullptr, 0, 15, {"", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CubGameGui_CL gui;
    gui.CaptionLineChars = kLineChars;
    // Fills all three lines first, so a line the new text does not reach must be emptied, not just
    // left alone.
    gui.SetCaption("old\\nold\\nold", 9);
    gui.SetCaption(c.text, c.frames);
    EXPECT_EQ(gui.CaptionTimer, c.timer);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gui.CaptionLines[i], c.lines[i]) << i;
  }
}

TEST(GameGuiCaption, TheCaptionGoesWhenItsTimeIsUp) {
  CubGameGui_CL gui;
  gui.CaptionLineChars = 26;
  // 2 frames set the timer to 3. It is at 1 after two updates, with the text still there, and the
  // third brings it to 0 and clears the line.
  gui.SetCaption("abc", 2);
  gui.Update();
  gui.Update();
  EXPECT_EQ(gui.CaptionLines[0], "abc");
  gui.Update();
  EXPECT_EQ(gui.CaptionTimer, 0);
  EXPECT_EQ(gui.CaptionLines[0], "");
}

TEST_F(SceneCommandsTest, DrawCoversTheScreenForFadesAndTransitions) {
  CubGameGui_CL& g = gui();
  const std::string screen = std::to_string(g.TransitionScreen);
  const std::string black = std::to_string(GetColor(0, 0, 0));
  // A transition at 255 draws nothing: it captures the screen into TransitionScreen. Lower levels
  // then draw that picture over the new one, ever fainter. Each blended draw sets the blend mode
  // back afterwards, so later drawing is not affected.
  const struct {
    std::uint8_t fade, transition;
    std::vector<std::string> calls;
  } cases[] = {
      {0, 0, {}},
      {128, 0, {"SetDrawBlendMode 1 128", "DrawBox 0 0 640 480 " + black + " 1",
                "SetDrawBlendMode 0 255"}},
      {0, 255, {"GetDrawScreenGraph 0 0 640 480 " + screen}},
      {0, 100, {"SetDrawBlendMode 1 100", "DrawGraph 0 0 " + screen + " 0",
                "SetDrawBlendMode 0 255"}},
  };
  // -1 would mean that no screen was made, and the expected strings above would be built from a
  // useless handle.
  ASSERT_NE(g.TransitionScreen, -1);
  kit::test::EnableCallLog(true);
  for (const auto& c : cases) {
    g.FadeLevel = c.fade;
    g.TransitionLevel = c.transition;
    kit::test::ClearCallLog();
    g.Draw();
    std::vector<std::string> calls;
    for (const auto& e : kit::test::CallLog()) calls.push_back(e.name + " " + e.args);
    // The levels are bytes and would print as characters without the conversion to int.
    EXPECT_EQ(calls, c.calls) << int{c.fade} << " " << int{c.transition};
  }

  // A full fade leaves nothing of the picture.
  DrawBox(0, 0, 640, 480, GetColor(255, 255, 255), 1);
  g.FadeLevel = 255;
  g.TransitionLevel = 0;
  g.Draw();
  EXPECT_EQ(kit::test::BackBufferPixel(320, 240), 0u);
}

}  // namespace

namespace {

// Walks each caption line character by character and fails if a lead byte is the last byte of its
// line. The two sizes at the end also show that no character was lost: 51 + 30 = 81 bytes, the
// whole text.
TEST(CaptionLines, NeverSplitADoubleByteCharacter) {
  CubGameGui_CL gui;
  gui.CaptionLineChars = 26;
  // An odd number of single bytes puts a double-byte character across the
  // 52-byte line end; "ソ" has 0x5C as its trail byte.
  std::string text = "A";
  for (int i = 0; i < 40; ++i) text += "ソ";
  gui.SetCaption(text.c_str(), 10);
  ASSERT_FALSE(gui.CaptionLines[0].empty());
  for (const std::string& line : gui.CaptionLines) {
    size_t i = 0;
    while (i < line.size()) {
      unsigned char c = static_cast<unsigned char>(line[i]);
      // The two ranges of Shift-JIS lead bytes; such a byte always takes the next one with it.
      bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
      ASSERT_LE(i + (lead ? 2 : 1), line.size()) << "a character is cut in: " << line;
      i += lead ? 2 : 1;
    }
  }
  // A 26th double-byte character would need bytes 52 and 53 of a 52-byte line, so it moves to the
  // next line whole and one byte stays unused.
  EXPECT_EQ(gui.CaptionLines[0].size(), 51u);  // "A" and 25 whole characters
  EXPECT_EQ(gui.CaptionLines[1].size(), 30u);  // the other 15 characters
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
