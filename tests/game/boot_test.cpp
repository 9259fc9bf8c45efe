// The cockpit start-up scene: the procedure's steps, the simulated systems,
// the switches, the end of the scene, the screens and the MFD buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Control/Cockpit/cub_boot.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_scene_state.h"
#include "Object/Concreate/cockpit/cub_cockpit_indicater.h"
#include "Object/Concreate/cockpit/cub_cockpit_mfd.h"
#include "Object/Concreate/cockpit/cub_cockpit_toggle.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace S = CubBootSwitch;
namespace B = CubInputBits;

class BootTest : public GameFixture {
 public:
  void SetUp() override {
    GameFixture::SetUp();
    // The scene's own sounds, so that each has a handle of its own.
    const std::filesystem::path sounds =
        std::filesystem::path(harness::GameFolder()) / "Res" / "Sound" / "boot";
    if (std::filesystem::is_directory(sounds)) {
      std::filesystem::create_directories(std::filesystem::path(dir()) / "Res" / "Sound");
      std::filesystem::copy(sounds, std::filesystem::path(dir()) / "Res" / "Sound" / "boot",
                            std::filesystem::copy_options::recursive);
    }
    root().SoundManager.SeLevel = 9;
    boot().Load(&root());
    kit::test::EnableCallLog(true);
  }

  CubBoot_CL& boot() { return root().Director.Boot; }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) boot().Update();
  }
  void Set(std::initializer_list<int> switches, std::uint8_t value = 1) {
    for (int s : switches) boot().Switches[s] = value;
  }
  // Both engines running on their generators, the APU off: the base
  // configuration, as the procedure leaves it before the avionics.
  void Base() {
    Set({S::Battery, S::Inverter, S::Feed, S::Pump, S::Eng1, S::Eng2, S::AcGenL, S::AcGenR});
    boot().Eng1Timer = boot().Eng2Timer = 1;
    Run(1);
  }
  std::vector<std::string> Calls(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& c : kit::test::CallLog())
      if (c.name == name) out.push_back(c.args);
    return out;
  }
  bool Called(const std::string& name, const std::string& args) const {
    const auto calls = Calls(name);
    return std::find(calls.begin(), calls.end(), args) != calls.end();
  }
  std::string H(int sound) { return std::to_string(boot().Sounds[sound]); }
  bool Played(int sound, int type) {
    return Called("PlaySoundMem", H(sound) + " " + std::to_string(type) + " 1");
  }
  // The texts drawn with a font handle, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& args : Calls("DrawStringToHandle")) {
      // "x y text colour font edge": the text sits between the second space
      // and the last three fields.
      std::size_t a = args.find(' ');
      a = args.find(' ', a + 1);
      std::size_t e = args.size();
      for (int k = 0; k < 3; ++k) e = args.rfind(' ', e - 1);
      out.push_back(args.substr(a + 1, e - a - 1));
    }
    return out;
  }
  bool Shows(const std::string& text) const {
    const auto t = Texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
};

TEST_F(BootTest, TheStepIsTheProcedureStateTheCockpitMatches) {
  struct Case {
    const char* name;
    std::function<void(BootTest&)> arrange;
    std::int32_t step;
  } cases[] = {
      {"all off at frame 375", [](BootTest& t) { t.Run(375); }, 0},
      {"all off at frame 376", [](BootTest& t) { t.Run(376); }, 1},
      {"battery alone", [](BootTest& t) { t.Set({S::Battery}); t.Run(1); }, 2},
      {"base with every avionics switch but CAM",
       [](BootTest& t) {
         t.Set({S::Flir, S::LsRng, S::Hud, S::MainMonitor, S::Mfd1, S::Mfd2, S::Hsi, S::Rwr,
                S::Tws, S::Egi, S::Cdu, S::Jtrs, S::Iff});
         t.Base();
       },
       16},
      {"power 11 with the APU running",
       [](BootTest& t) {
         t.Set({S::Apu, S::ApuGen});
         t.boot().ApuTimer = 1;
         t.Base();
       },
       14},
      {"APU GEN off with the APU running",
       [](BootTest& t) {
         t.Set({S::Apu});
         t.boot().ApuTimer = 1;
         t.Base();
       },
       15},
      {"then the APU off",
       [](BootTest& t) {
         t.Set({S::Apu});
         t.boot().ApuTimer = 1;
         t.Base();
         t.Set({S::Apu}, 0);
         t.Run(1);
       },
       16},
      {"INVERTER off after step 2",
       [](BootTest& t) {
         t.Base();
         t.Set({S::Inverter}, 0);
         t.Run(1);
       },
       31},
      {"final configuration",
       [](BootTest& t) {
         t.Set({S::Cam, S::Flir, S::LsRng, S::Hud, S::MainMonitor, S::Mfd1, S::Mfd2, S::Hsi,
                S::Rwr, S::Tws, S::Egi, S::Cdu, S::Jtrs, S::Iff});
         t.Base();
       },
       30},
      {"MFD2 before CAM asks for CAM",
       [](BootTest& t) {
         t.Set({S::Mfd2});
         t.Base();
       },
       16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boot().Load(&root());
    c.arrange(*this);
    EXPECT_EQ(boot().Step, c.step);
  }
}

TEST_F(BootTest, TheProcedureRunsThePowerLevelsGaugesAndSounds) {
  auto& b = boot();
  // Unpowered gauges.
  Run(1);
  EXPECT_EQ(b.PowerLevel, 0);
  EXPECT_EQ(b.OilPress, 22500);
  EXPECT_EQ(b.Fuel, 17000);
  EXPECT_EQ(b.Flow, 21000);
  EXPECT_EQ(b.Eng1Rpm, 0);

  Set({S::Battery, S::Inverter, S::Feed, S::Pump});
  Run(1);
  EXPECT_EQ(b.PowerLevel, 1);
  EXPECT_EQ(b.OilPress, 6000);
  EXPECT_EQ(b.Fuel, 2500);
  Set({S::Apu});
  Run(1);
  EXPECT_EQ(b.ApuTimer, 450);
  EXPECT_TRUE(Called("SetSoundCurrentTime", "30000 " + H(3)));
  EXPECT_TRUE(Played(3, DX_PLAYTYPE_LOOP));
  Run(449);
  EXPECT_EQ(b.ApuTimer, 1);
  EXPECT_EQ(b.Flow, 18007);
  Set({S::ApuGen});
  Run(1);
  EXPECT_EQ(b.PowerLevel, 3);
  Set({S::Eng1});
  Run(1);
  EXPECT_EQ(b.Eng1Timer, 480);
  EXPECT_TRUE(Called("SetSoundCurrentTime", "32191 " + H(5)));
  EXPECT_TRUE(Called("SetPanSoundMem", "-300 " + H(5)));
  Run(479);
  EXPECT_EQ(b.Eng1Timer, 1);
  EXPECT_EQ(b.Eng1Rpm, 20956);
  Set({S::Eng2});
  Run(480);
  EXPECT_EQ(b.Eng2Timer, 1);
  EXPECT_EQ(b.Flow, 2041);
  Set({S::AcGenL});
  Run(1);
  EXPECT_EQ(b.PowerLevel, 7);
  Set({S::AcGenR});
  Run(1);
  EXPECT_EQ(b.PowerLevel, 11);
  // Engines started on the APU's bleed run on without it.
  Set({S::ApuGen}, 0);
  Run(1);
  EXPECT_EQ(b.PowerLevel, 9);
  Set({S::Apu}, 0);
  Run(1);
  EXPECT_EQ(b.ApuTimer, 0);
  EXPECT_TRUE(Played(4, DX_PLAYTYPE_BACK));
  Run(5);
  EXPECT_EQ(b.Eng1Timer, 1);
  EXPECT_EQ(b.Eng2Timer, 1);
  EXPECT_EQ(b.Flow, 5034);
  EXPECT_EQ(b.Eng2Rpm, 20956);
  EXPECT_EQ(b.Step, 16);

  // FEED off stops both engines with their run-down sounds, panned apart.
  kit::test::ClearCallLog();
  Set({S::Feed}, 0);
  Run(1);
  EXPECT_EQ(b.Eng1Timer, 0);
  EXPECT_EQ(b.Eng2Timer, 0);
  EXPECT_EQ(b.Switches[S::Eng1], 0);
  EXPECT_EQ(b.Switches[S::Eng2], 0);
  EXPECT_TRUE(Played(6, DX_PLAYTYPE_BACK));
  EXPECT_TRUE(Played(8, DX_PLAYTYPE_BACK));
  EXPECT_TRUE(Called("SetPanSoundMem", "-300 " + H(6)));
  EXPECT_TRUE(Called("SetPanSoundMem", "300 " + H(8)));
  EXPECT_TRUE(Called("StopSoundMem", H(5)));
  EXPECT_TRUE(Called("StopSoundMem", H(7)));
}

TEST_F(BootTest, FeedNeedsALiveBusAndItsLeverKeepsTurning) {
  auto& b = boot();
  CubObjBase_CL* lever = root().ObjectFactory.CreateObject(37511, At(0, 0, 0), CubAngles{30300, 0, 0}, 0);
  b.Parts[b.kFirstToggle + S::Feed] = CubBootPart{lever, 8};
  b.Frame = 200;
  auto press = [&]() {
    b.PickedPart = b.kFirstToggle + S::Feed;
    b.OnKeysPressed(B::FireWeapon);
    Run(1);
  };
  struct Expect {
    bool battery;
    std::int32_t lever;
    std::uint8_t feed;
  } presses[] = {{false, 34300, 0}, {true, 30300, 0}, {true, 34300, 1}};
  for (const Expect& e : presses) {
    Set({S::Battery}, e.battery ? 1 : 0);
    press();
    EXPECT_EQ(lever->GetAngles().pitch, e.lever);
    EXPECT_EQ(b.Switches[S::Feed], e.feed);
  }
  // The press moved the frame up to the next multiple of 30 each time.
  EXPECT_EQ(b.Frame % 30, 1u);
}

TEST_F(BootTest, LightModeReadsTheLeverTheOtherWayRound) {
  auto& b = boot();
  CubObjBase_CL* lever = root().ObjectFactory.CreateObject(37511, At(0, 0, 0), CubAngles{34300, 0, 0}, 0);
  b.Parts[b.kFirstToggle + S::LightMode] = CubBootPart{lever, 8};
  b.Frame = 200;
  b.PickedPart = b.kFirstToggle + S::LightMode;
  b.OnKeysPressed(B::FireWeapon);
  EXPECT_EQ(lever->GetAngles().pitch, 30300);
  EXPECT_EQ(b.Switches[S::LightMode], 1);
  Set({S::Battery});
  Run(1);
  EXPECT_EQ(b.Lighting, 1);
}

TEST_F(BootTest, TheIntroSkipsCancelsAndPlaysTheAmbienceOnlyAtFrame15) {
  auto& b = boot();
  Run(2);
  b.OnKeysPressed(B::Cancel);
  EXPECT_EQ(b.EndCountdown, 0);
  Run(1);
  b.OnKeysPressed(B::FireWeapon);  // skips the intro
  EXPECT_EQ(b.Frame, 123u);
  Run(20);
  EXPECT_FALSE(Played(0, DX_PLAYTYPE_BACK));
  b.Load(&root());
  Run(15);
  EXPECT_TRUE(Played(0, DX_PLAYTYPE_BACK));
}

TEST_F(BootTest, CancelEndsTheSceneFifteenFramesLaterAndMarksAQuickStartUp) {
  dir_->WriteFile("senario/Senario00011.sen", "");
  struct Case {
    std::int32_t completion;
    std::uint8_t quick;
  } cases[] = {{1829, 1}, {1830, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.completion);
    boot().Load(&root());
    root().Director.SceneState = CubSceneState::Boot;
    Run(3);
    boot().CompletionFrame = static_cast<std::uint32_t>(c.completion);
    boot().OnKeysPressed(B::Cancel);
    EXPECT_EQ(boot().EndCountdown, 15);
    Run(14);
    EXPECT_EQ(root().Director.GetState(), CubSceneState::Boot);
    Run(1);
    EXPECT_EQ(root().Director.GetState(), CubSceneState::Mission);
    EXPECT_EQ(root().Director.MedalStats[CubMedalStat::QuickStartUp], c.quick);
    EXPECT_DOUBLE_EQ(root().Camera.Zoom, 1.0);
  }
}

TEST_F(BootTest, TheEarliestStep30FrameIsKept) {
  Set({S::Cam, S::Flir, S::LsRng, S::Hud, S::MainMonitor, S::Mfd1, S::Mfd2, S::Hsi, S::Rwr,
       S::Tws, S::Egi, S::Cdu, S::Jtrs, S::Iff});
  root().FrameCounter = 1000;
  Base();
  EXPECT_EQ(boot().CompletionFrame, 1000u);
  root().FrameCounter = 1200;
  Set({S::Cam}, 0);
  Run(1);
  Set({S::Cam});
  Run(1);
  EXPECT_EQ(boot().Step, 30);
  EXPECT_EQ(boot().CompletionFrame, 1000u);
}

TEST_F(BootTest, PartsFillTheTableInListOrderAndNothingPastItsEnd) {
  // Three MFDs and ten levers: the third MFD takes the last 20 entries, the
  // levers after it the 7 left; the rest stay unused.
  std::vector<CubObjBase_CL*> mfds, levers;
  for (int i = 0; i < 3; ++i)
    mfds.push_back(root().ObjectFactory.CreateObject(37501, At(0, 0, 0), CubAngles{}, 0));
  for (int i = 0; i < 10; ++i)
    levers.push_back(root().ObjectFactory.CreateObject(37511, At(0, 0, 0), CubAngles{}, 0));
  boot().CollectCockpitParts();
  for (int i = 0; i < CubBoot_CL::kPartCount; ++i) {
    ASSERT_NE(boot().Parts[i].object, nullptr) << i;
    EXPECT_EQ(boot().Parts[i].object, i < 60 ? mfds[i / 20] : levers[i - 60]) << i;
    EXPECT_EQ(boot().Parts[i].point, i < 60 ? 308 + i % 20 : 8) << i;
  }
  EXPECT_EQ(dynamic_cast<CubCockpitMfd_CL*>(mfds[0])->MfdNumber, 0);
  EXPECT_EQ(dynamic_cast<CubCockpitMfd_CL*>(mfds[1])->MfdNumber, 1);
  EXPECT_EQ(dynamic_cast<CubCockpitToggle_CL*>(levers[0])->LitInDark, 1);
  EXPECT_EQ(dynamic_cast<CubCockpitToggle_CL*>(levers[1])->LitInDark, 0);
}

TEST_F(BootTest, ASecondVisitReleasesTheSoundsOfTheFirst) {
  const int first = boot().Sounds[0];
  kit::test::ClearCallLog();
  boot().Load(&root());
  EXPECT_EQ(Calls("DeleteSoundMem").size(), 15u);
  EXPECT_EQ(Calls("LoadSoundMem").size(), 15u);
  EXPECT_TRUE(Called("DeleteSoundMem", std::to_string(first) + " 0"));
}

TEST_F(BootTest, TheWarningDisplayCountsMemoryThenTheBootLog) {
  auto& b = boot();
  struct Case {
    std::uint32_t powered;
    const char* text;
  } cases[] = {
      {187, "MEMORY 505mb"}, {225, "MEMORY 1024mb"}, {226, "MEMORY 1024mb ... OK"}};
  for (const Case& c : cases) {
    kit::test::ClearCallLog();
    b.PoweredFrames = c.powered;
    b.RenderWarningDisplay();
    EXPECT_TRUE(Shows(c.text)) << c.powered;
  }
  // Past the count, the APU starting, then ready.
  b.PoweredFrames = 300;
  b.PowerLevel = 1;
  b.ApuTimer = 300;
  kit::test::ClearCallLog();
  b.RenderWarningDisplay();
  EXPECT_TRUE(Shows("APU START CYCLE"));
  b.ApuTimer = 1;
  kit::test::ClearCallLog();
  b.RenderWarningDisplay();
  EXPECT_TRUE(Shows("BOOT READY"));
}

TEST_F(BootTest, EveryLampIsLitThroughTheLampTest) {
  auto& b = boot();
  b.Lighting = 0;
  auto lamps = [&]() {
    int n = 0;
    for (const auto& args : Calls("DrawRotaGraph")) {
      int x = 0, y = 0;
      std::sscanf(args.c_str(), "%d %d", &x, &y);
      for (int i = 0; i < 32; ++i)
        if (x == 78 + 17 * (i / 4) && y == 199 - 48 * (i % 4)) ++n;
    }
    return n;
  };
  struct Case {
    std::uint32_t powered;
    std::uint32_t mask;
    int lit;
  } cases[] = {{75, 0, 32}, {76, 0, 0}, {76, 1u << 3 | 1u << 9, 2}};
  for (const Case& c : cases) {
    kit::test::ClearCallLog();
    b.PoweredFrames = c.powered;
    b.LampMask = c.mask;
    b.RenderPanel();
    EXPECT_EQ(lamps(), c.lit) << c.powered;
  }
  // No power: only the dark background.
  b.Lighting = 2;
  b.PoweredFrames = 0;
  kit::test::ClearCallLog();
  b.RenderPanel();
  EXPECT_EQ(lamps(), 0);
}

TEST_F(BootTest, TheRwrShowsNothingForFiveSecondsThenE2) {
  auto& b = boot();
  for (std::uint32_t c : {75u, 76u}) {
    kit::test::ClearCallLog();
    b.RwrFrames = c;
    b.RenderRwr();
    EXPECT_EQ(Shows("E2"), c == 76) << c;
  }
}

TEST_F(BootTest, TheHudTestWaitsAtItsReadyScreenForTheMonitor) {
  auto& b = boot();
  Set({S::Hud});
  Base();
  // Without the monitor it cycles back from 150 to 75.
  std::uint32_t highest = 0;
  for (int i = 0; i < 200; ++i) {
    Run(1);
    highest = std::max(highest, b.HudFrames);
    ASSERT_GE(b.HudFrames, i < 75 ? 1u : 75u);
  }
  EXPECT_EQ(highest, 150u);
  Set({S::MainMonitor});
  Run(60);
  EXPECT_LE(b.HudFrames, 150u);
  kit::test::ClearCallLog();
  b.SceneClock = 0;
  b.RenderMainMonitor();
  EXPECT_TRUE(Shows("BIT TEST RDY"));
  Run(100);
  EXPECT_GT(b.HudFrames, 150u);
}

TEST_F(BootTest, GaugesReadTheirOwnSceneValue) {
  Base();
  struct Case {
    std::int32_t type;
    std::int32_t value;
  } cases[] = {{37635, 6000}, {37636, 20956}, {37638, 2500}, {37639, 5034}, {37640, 20956},
               {37502, 0}, {37633, 0}};
  for (const Case& c : cases) {
    CubObjBase_CL* o = root().ObjectFactory.CreateObject(c.type, At(0, 0, 0), CubAngles{}, 0);
    auto* g = dynamic_cast<CubCockpitIndicater_CL*>(o);
    ASSERT_NE(g, nullptr) << c.type;
    EXPECT_EQ(g->Type, c.type);
    EXPECT_EQ(g->GetTypeId(), 37502);
    EXPECT_EQ(g->Scale, 28.0);
    EXPECT_EQ(g->ReadTarget(), c.value) << c.type;
  }
}

TEST_F(BootTest, NeedlesFollowTheirValuesWithASprungMotion) {
  auto gauge = [&](std::int32_t type) {
    return dynamic_cast<CubCockpitIndicater_CL*>(
        root().ObjectFactory.CreateObject(type, At(0, 0, 0), CubAngles{}, 0));
  };
  // The engine climbs about 44 a frame: each step is under ten of the
  // needle's steps, so a resting needle takes it at once.
  CubCockpitIndicater_CL* engine = gauge(37636);
  ASSERT_NE(engine, nullptr);
  for (std::int32_t timer = 480; timer >= 1; --timer) {
    engine->Target = (480 - timer) * 21000 / 480;
    engine->MoveNeedle();
    ASSERT_EQ(engine->Angle, engine->Target) << timer;
  }
  EXPECT_EQ(engine->Angle, 20956);
  EXPECT_EQ(engine->Speed, 0);

  // Oil at rest on 22500 told 6000: speeds up to 500 a frame, swings past to
  // 4700 and settles.
  CubCockpitIndicater_CL* oil = gauge(37635);
  ASSERT_NE(oil, nullptr);
  oil->Angle = 22500;
  oil->Speed = 0;
  oil->Target = 6000;
  std::int32_t fastest = 0, lowest = 22500;
  for (int i = 0; i < 200; ++i) {
    oil->MoveNeedle();
    fastest = std::max(fastest, -oil->Speed);
    lowest = std::min(lowest, oil->Angle);
  }
  EXPECT_EQ(fastest, 500);
  EXPECT_EQ(lowest, 4700);
  EXPECT_EQ(oil->Angle, 6000);
  EXPECT_EQ(oil->Speed, 0);

  // Pushed past its stop, it turns back.
  oil->Angle = -4400;
  oil->Speed = -500;
  oil->MoveNeedle();
  EXPECT_EQ(oil->Angle, -4500);
  EXPECT_GT(oil->Speed, 0);
}

TEST_F(BootTest, OsbsActOnlyOnceTheMfdHasRunAndTheDataIsLoaded) {
  auto& b = boot();
  CubBootMfdPage record;
  std::uint8_t page = 0;
  b.PressOsb(&page, 300, &record, 12);
  EXPECT_EQ(b.DtsState, 0);
  b.PressOsb(&page, 301, &record, 1);
  EXPECT_EQ(page, 0);
  b.PressOsb(&page, 301, &record, 12);
  EXPECT_EQ(b.DtsState, 1);
  EXPECT_EQ(b.DtsCountdown, 75u);
  // Loading needs the generators; both MFDs share it.
  Set({S::Mfd1, S::Mfd2});
  Base();
  Run(73);
  EXPECT_EQ(b.DtsState, 1);
  Run(1);
  EXPECT_EQ(b.DtsState, 2);
  EXPECT_EQ(b.MfdPage[0], 0);
  EXPECT_EQ(b.MfdPage[1], 0);
}

TEST_F(BootTest, AStationNeedsTwoPressesAndArmingClearsIt) {
  auto& b = boot();
  Set({S::Mfd1});
  Base();
  b.DtsState = 2;
  std::uint8_t& page = b.MfdPage[0];
  CubBootMfdPage& record = b.MfdPageRecords[0];
  b.PressOsb(&page, 400, &record, 2);  // DSMS
  ASSERT_EQ(page, 2);
  b.PressOsb(&page, 400, &record, 18);  // station 3
  EXPECT_EQ(record.field[0], 3);
  EXPECT_EQ(b.ActiveStation, 0);
  b.PressOsb(&page, 400, &record, 18);
  EXPECT_EQ(b.ActiveStation, 3);
  b.PressOsb(&page, 400, &record, 15);  // master arm
  EXPECT_EQ(b.MasterArm, 1);
  EXPECT_EQ(b.ActiveStation, 0);
  b.PressOsb(&page, 400, &record, 18);
  EXPECT_EQ(b.ActiveStation, 3);
  // The seeker growls at 16800 Hz, then, cooled, at its own pitch.
  kit::test::ClearCallLog();
  Run(1);
  EXPECT_TRUE(Played(14, DX_PLAYTYPE_LOOP));
  EXPECT_TRUE(Called("SetFrequencySoundMem", "16800 " + H(14)));
  b.PressOsb(&page, 400, &record, 12);  // COOL
  EXPECT_EQ(b.SeekerFlags & 1, 1);
  kit::test::ClearCallLog();
  Run(1);
  EXPECT_TRUE(Called("SetFrequencySoundMem", "-1 " + H(14)));
  EXPECT_FALSE(Called("StopSoundMem", H(14)));
}

TEST_F(BootTest, RwsElevationHidesAndShowsTheTargets) {
  auto& b = boot();
  b.DtsState = 2;
  b.FcrMode = 5;
  b.SceneClock = 600;
  CubBootMfdPage record;
  const std::string green = std::to_string(GetColor(30, 180, 0));
  auto targets = [&](std::int32_t elevation) {
    record.field[1] = elevation;
    kit::test::ClearCallLog();
    b.RenderMfd(1, 400, &record, b.Mfd1Screen);
    int n = 0;
    for (const auto& args : Calls("DrawBox")) {
      int x1, y1, x2, y2;
      unsigned colour;
      int fill;
      std::sscanf(args.c_str(), "%d %d %d %d %u %d", &x1, &y1, &x2, &y2, &colour, &fill);
      if (x2 - x1 == 12 && y2 - y1 == 6 && fill == 1 && std::to_string(colour) == green) ++n;
    }
    return n;
  };
  struct Case {
    std::int32_t elevation;
    int shown;
  } cases[] = {{0, 2}, {3, 0}, {4, 1}, {5, 1}};
  for (const Case& c : cases) EXPECT_EQ(targets(c.elevation), c.shown) << c.elevation;
}

TEST_F(BootTest, ATracksHeadingStickPointsTheWayItMovesOnTheTad) {
  // Every track is drawn at (x / 3, y / 3) about the centre at scale 10; its
  // stick runs from 4 to 8 pixels out along its motion on the page (screen y
  // grows downwards). Moving by (3, -4) the stick points at 0.6 across and
  // -0.8 down: from (2, -3) to (4, -6) off the track.
  struct Case {
    const char* what;
    std::int32_t dx, dy;
    int x1, y1, x2, y2;  // off the track's spot
  };
  const Case cases[] = {
      {"right", 30, 0, 4, 0, 8, 0},       {"left", -30, 0, -4, 0, -8, 0},
      {"down", 0, 30, 0, 4, 0, 8},        {"up", 0, -30, 0, -4, 0, -8},
      {"up and right", 3, -4, 2, -3, 4, -6},
  };
  auto& b = boot();
  b.DtsState = 2;
  Set({S::Jtrs});
  b.TadScale = 10;
  CubBootMfdPage record;
  const std::string blue = std::to_string(GetColor(0, 70, 255));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (CubBootTrack& t : b.Tracks) t = CubBootTrack{300, 150, 300 - c.dx, 150 - c.dy};
    kit::test::ClearCallLog();
    b.RenderMfd(3, 400, &record, b.Mfd1Screen);
    // The track sits at (300, 250); its stick is the blue line drawn over
    // the dark one.
    const std::string want = std::to_string(300 + c.x1) + " " + std::to_string(250 + c.y1) + " " +
                             std::to_string(300 + c.x2) + " " + std::to_string(250 + c.y2) + " " +
                             blue + " 1";
    EXPECT_TRUE(Called("DrawLine", want)) << want;
  }
}

TEST_F(BootTest, TwoTracksMovingApartEachPointTheirOwnWayOnTheTad) {
  // At scale 20 a track is drawn at (x / 6, y / 6) about the centre. One at
  // (600, -300) moving by (-5, 12) sits at (300, 150), its stick along
  // (-5, 12) / 13: 4 out (-1.54, 3.69), 8 out (-3.08, 7.38). One at
  // (-600, 300) moving by (12, 5) sits at (100, 250), its stick along
  // (12, 5) / 13: (3.69, 1.54) and (7.38, 3.08).
  auto& b = boot();
  b.DtsState = 2;
  Set({S::Jtrs});
  b.TadScale = 20;
  for (CubBootTrack& t : b.Tracks) t = CubBootTrack{0, 0, 0, -30};  // the rest at the centre
  b.Tracks[2] = CubBootTrack{600, -300, 605, -312};
  b.Tracks[6] = CubBootTrack{-600, 300, -612, 295};
  CubBootMfdPage record;
  kit::test::ClearCallLog();
  b.RenderMfd(3, 400, &record, b.Mfd1Screen);
  const std::string blue = std::to_string(GetColor(0, 70, 255));
  struct Case {
    const char* what;
    const char* spot;   // the blue circle, radius 3
    const char* stick;  // the blue line
  } cases[] = {
      {"down and left", "300 150 3", "299 153 297 157"},
      {"right and down", "100 250 3", "103 251 107 253"},
      {"the others, down", "200 200 3", "200 204 200 208"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Called("DrawCircle", std::string(c.spot) + " " + blue + " 0"));
    EXPECT_TRUE(Called("DrawLine", std::string(c.stick) + " " + blue + " 1"));
  }
}

TEST_F(BootTest, DeletingEveryWaypointOnTheNavPageLeavesNone) {
  // The first line of the list, at (100, 50), is the position of its first
  // entry, or "NONE" once nothing is left. Slot positions:
  const char* const slot[8] = {
      "N 035.40.31.5324 E 139.45.50.3785", "N 035.11.55.7012 E 139.04.26.4258",
      "N 035.19.54.9725 E 139.22.02.1207", "N 035.23.40.9201 E 139.31.35.2814",
      "N 035.27.36.9817 E 139.37.26.0021", "N 035.35.36.3620 E 139.44.26.1079",
      "N 035.43.49.0010 E 139.42.40.6615", "N 035.46.52.5828 E 139.35.51.9924"};
  auto& b = boot();
  auto first_line = [&](CubBootMfdPage* record) {
    kit::test::ClearCallLog();
    b.RenderMfd(4, 400, record, b.Mfd1Screen);
    for (const auto& args : Calls("DrawStringToHandle")) {
      if (args.rfind("100 50 ", 0) != 0) continue;
      std::size_t e = args.size();
      for (int k = 0; k < 3; ++k) e = args.rfind(' ', e - 1);
      return args.substr(7, e - 7);
    }
    return std::string();
  };
  struct Case {
    const char* what;
    int cursor_steps;       // OSB07 presses before the deletions
    const char* shown[9];   // before each deletion, then after the last
    std::uint8_t masks[8];  // after each deletion
  } cases[] = {
      // Always deleting the first entry: the list moves up a slot at a time.
      {"at the top",
       0,
       {slot[0], slot[1], slot[2], slot[3], slot[4], slot[5], slot[6], slot[7], "NONE"},
       {0xFE, 0xFC, 0xF8, 0xF0, 0xE0, 0xC0, 0x80, 0x00}},
      // At the last entry: the list starts cursor - 4 entries in while the
      // cursor is 5 or more, and the cursor keeps to the entries left.
      {"at the bottom",
       7,
       {slot[3], slot[2], slot[1], slot[0], slot[0], slot[0], slot[0], slot[0], "NONE"},
       {0x7F, 0x3F, 0x1F, 0x0F, 0x07, 0x03, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    b.Load(&root());
    b.DtsState = 2;
    std::uint8_t page = 0;
    CubBootMfdPage record;
    b.PressOsb(&page, 400, &record, 4);  // NAV
    ASSERT_EQ(page, 4);
    for (int i = 0; i < c.cursor_steps; ++i) b.PressOsb(&page, 400, &record, 7);
    for (int k = 0; k < 8; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(first_line(&record), c.shown[k]);
      b.PressOsb(&page, 400, &record, 11);  // DEL
      b.PressOsb(&page, 400, &record, 15);  // OK
      EXPECT_EQ(b.WaypointMask, c.masks[k]);
    }
    EXPECT_EQ(first_line(&record), c.shown[8]);
    // Near-black on a green box, with a rule under it.
    const unsigned int green = GetColor(30, 180, 0), dark = GetColor(10, 10, 10);
    EXPECT_TRUE(Called("DrawBox", "56 46 344 102 " + std::to_string(green) + " 1"));
    int dark_none = 0;
    for (const auto& args : Calls("DrawStringToHandle"))
      dark_none += args.rfind("100 50 NONE " + std::to_string(dark) + " ", 0) == 0;
    EXPECT_EQ(dark_none, 1);
    EXPECT_TRUE(Called("DrawLine", "60 104 340 104 " + std::to_string(green) + " 1"));
    // Nothing is left to delete, edit or insert before; a new one can be made.
    EXPECT_FALSE(Shows("DEL"));
    EXPECT_FALSE(Shows("EDIT"));
    EXPECT_FALSE(Shows("INS"));
    EXPECT_TRUE(Shows("NEW"));
  }

  // Every other route source shows "NONE" over a full list.
  struct Source {
    std::int32_t osb;
    const char* shown;
  } sources[] = {{19, "NONE"}, {18, "NONE"}, {17, "NONE"}, {20, slot[0]}};
  b.Load(&root());
  b.DtsState = 2;
  std::uint8_t page = 0;
  CubBootMfdPage record;
  b.PressOsb(&page, 400, &record, 4);
  for (const Source& s : sources) {
    b.PressOsb(&page, 400, &record, s.osb);
    EXPECT_EQ(first_line(&record), s.shown) << s.osb;
  }
}

TEST_F(BootTest, TheGroundMapOverrideStopsTheSweepClock) {
  auto& b = boot();
  b.DtsState = 2;
  b.FcrMode = 1;
  Set({S::Mfd1});
  Base();
  std::uint8_t& page = b.MfdPage[0];
  b.PressOsb(&page, 400, &b.MfdPageRecords[0], 1);
  b.PressOsb(&page, 400, &b.MfdPageRecords[0], 18);  // GM
  EXPECT_EQ(b.FcrMode, 6);
  EXPECT_NE(b.ScanDirection, 0);
  b.PressOsb(&page, 400, &b.MfdPageRecords[0], 11);  // override
  const std::uint32_t clock = b.ScanClock;
  const std::int32_t lower = b.ScanPaintedLower, upper = b.ScanPaintedUpper;
  Run(30);
  EXPECT_EQ(b.ScanClock, clock);
  EXPECT_EQ(b.ScanPaintedLower, lower);
  EXPECT_EQ(b.ScanPaintedUpper, upper);
}


TEST_F(BootTest, EveryMfdTextStaysInsideItsBox) {
  auto& b = boot();
  // Bold as they are, the label font keeps its 6 x 12 cell and the large one
  // its 10-pixel cell: the pages place and box their texts by these cells.
  const int large = b.Fonts[0], label = b.Fonts[3];
  for (const char* text : {"NOT SOI", "WPNS OFF", "DSMS", "M"}) {
    const int n = static_cast<int>(std::strlen(text));
    EXPECT_EQ(GetDrawStringWidthToHandle(text, n, label), 6 * n) << text;
    EXPECT_EQ(GetDrawStringWidthToHandle(text, n, large), 10 * n) << text;
  }

  // Each text's ink, drawn alone in white, lies inside the last filled box
  // drawn under its origin (the label's box, the "NOT SOI" plate, the tab).
  struct Box {
    int x1, y1, x2, y2;  // x2, y2 exclusive
  };
  std::vector<std::string> problems;
  auto check = [&](std::uint8_t page, CubBootMfdPage* record, const std::string& what) {
    kit::test::ClearCallLog();
    b.RenderMfd(page, 400, record, b.Mfd1Screen);
    const auto log = kit::test::CallLog();
    std::vector<Box> boxes;
    for (const auto& call : log) {
      if (call.name == "DrawBox") {
        Box box;
        unsigned colour;
        int fill;
        std::sscanf(call.args.c_str(), "%d %d %d %d %u %d", &box.x1, &box.y1, &box.x2, &box.y2, &colour, &fill);
        if (fill) boxes.push_back(box);
        continue;
      }
      if (call.name != "DrawStringToHandle") continue;
      int x, y, font;
      std::sscanf(call.args.c_str(), "%d %d", &x, &y);
      std::size_t a = call.args.find(' ');
      a = call.args.find(' ', a + 1);
      std::size_t e = call.args.size();
      for (int k = 0; k < 3; ++k) e = call.args.rfind(' ', e - 1);
      const std::string text = call.args.substr(a + 1, e - a - 1);
      std::sscanf(call.args.c_str() + e, " %*u %d", &font);
      const Box* under = nullptr;
      for (const Box& box : boxes)
        if (x >= box.x1 && x < box.x2 && y >= box.y1 && y < box.y2) under = &box;
      if (!under) continue;
      ClearDrawScreen();
      DrawStringToHandle(x, y, text.c_str(), GetColor(255, 255, 255), font);
      for (int py = y - 8; py < y + 32; ++py)
        for (int px = x - 8; px < x + 16 * static_cast<int>(text.size()) + 8; ++px) {
          if (!kit::test::BackBufferPixel(px, py)) continue;
          if (px < under->x1 || px >= under->x2 || py < under->y1 || py >= under->y2) {
            problems.push_back(what + ": \"" + text + "\" at " + std::to_string(x) + "," + std::to_string(y) +
                               " leaves its box " + std::to_string(under->x1) + "," + std::to_string(under->y1) +
                               "-" + std::to_string(under->x2) + "," + std::to_string(under->y2) + " at " +
                               std::to_string(px) + "," + std::to_string(py));
            py = y + 32;
            break;
          }
        }
    }
    ClearDrawScreen();
  };

  Set({S::Mfd1});
  Base();
  std::uint8_t& page = b.MfdPage[0];
  CubBootMfdPage& record = b.MfdPageRecords[0];
  check(page, &record, "the data transfer");
  b.PressOsb(&page, 400, &record, 12);  // LOAD
  Run(75);
  ASSERT_EQ(b.DtsState, 2);
  check(page, &record, "the menu");
  // Each page with the buttons pressed that change its labels.
  const struct {
    const char* what;
    std::vector<std::int32_t> presses;
  } pages[] = {
      {"FCR", {1, 20, 7, 8, 9, 19, 18, 11}},
      {"DSMS", {2, 18, 11, 12, 15, 18, 8, 8}},
      {"TAD", {3, 7, 7, 8, 8, 8, 9}},
      {"NAV", {4, 11, 11, 12, 12, 13, 13, 14, 14, 19, 20}},
  };
  for (const auto& p : pages)
    for (std::int32_t osb : p.presses) {
      b.PressOsb(&page, 400, &record, osb);
      check(page, &record, std::string(p.what) + " after OSB" + std::to_string(osb));
    }
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
