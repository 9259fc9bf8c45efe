// The cockpit start-up scene in the running game: the project's scenario
// builds a cockpit whose every switch and button can be aimed at, the scene
// opens on the battery hint, and a cockpit without MFDs or switches leaves
// nothing to pick but still ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Control/Cockpit/cub_boot.h"
#include "Control/cub_common_calc.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/cockpit/cub_cockpit_models.h"
#include "Object/cub_obj_3d.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/game/game_fixture.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

constexpr double kPi = 3.14159265358979323846;

// ---- the models ----

TEST(CockpitModels, CountsExtentsNamedPointsAndTextures) {
  namespace M = CubCockpitModels;
  struct Case {
    const char* name;
    const CubCockpitModel& model;
    std::size_t points, faces;
    std::int32_t images;  // textures per set
    std::int32_t lo[3], hi[3];
    std::int32_t lowest_texture;
  } cases[] = {
      {"shell", M::Shell(), 99, 56, 56, {-120, -344, -648}, {120, 0, -448}, 1},
      {"mfd", M::Mfd(), 332, 182, 32, {-288, -272, -16}, {288, 272, 24}, 0},
      {"volume", M::Volume(), 20, 17, 4, {-64, -64, -100}, {64, 64, 0}, 0},
      {"gauge", M::Gauge(), 12, 3, 3, {-104, -104, 0}, {104, 104, 16}, 0},
      {"toggle", M::Toggle(), 9, 5, 5, {-8, -8, 0}, {8, 8, 64}, 0},
      {"button", M::Button(), 9, 5, 10, {-40, -40, -24}, {40, 40, 0}, 0},
      {"wheel", M::Wheel(), 12, 12, 6, {-12, -28, -56}, {12, 0, 56}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.model.points.size(), c.points);
    EXPECT_EQ(c.model.faces.size(), c.faces);
    std::int32_t lo[3] = {1 << 30, 1 << 30, 1 << 30}, hi[3] = {-(1 << 30), -(1 << 30), -(1 << 30)};
    for (const CubModelPoint& p : c.model.points) {
      const std::int32_t v[3] = {p.x, p.y, p.z};
      for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], v[k]);
        hi[k] = std::max(hi[k], v[k]);
      }
    }
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(lo[k], c.lo[k]) << "axis " << k;
      EXPECT_EQ(hi[k], c.hi[k]) << "axis " << k;
    }
    for (const CubCockpitFace& f : c.model.faces) {
      EXPECT_GE(f.texture, c.lowest_texture);
      EXPECT_LT(f.texture, c.images);
      for (std::int32_t corner : f.corners) {
        EXPECT_GE(corner, 0);
        EXPECT_LT(static_cast<std::size_t>(corner), c.points);
      }
    }
  }
  // The MFD's screen is face 0 and its buttons' centres are points 308..327.
  const CubCockpitModel& mfd = M::Mfd();
  EXPECT_EQ(mfd.faces[0].texture, 0);
  const std::int32_t across[5] = {-160, -80, 0, 80, 160};
  for (int i = 0; i < 5; ++i) {
    const CubModelPoint* row[4] = {&mfd.points[308 + i], &mfd.points[313 + i],
                                   &mfd.points[318 + i], &mfd.points[323 + i]};
    EXPECT_EQ(row[0]->x, across[i]);
    EXPECT_EQ(row[0]->y, -240);
    EXPECT_EQ(row[1]->x, across[i]);
    EXPECT_EQ(row[1]->y, 240);
    EXPECT_EQ(row[2]->x, -256);
    EXPECT_EQ(row[2]->y, across[i]);
    EXPECT_EQ(row[3]->x, 256);
    EXPECT_EQ(row[3]->y, across[i]);
    for (const CubModelPoint* p : row) EXPECT_EQ(p->z, -16);
  }
  // The shell shows the annunciator panel on exactly one face.
  int panel_faces = 0;
  for (const CubCockpitFace& f : M::Shell().faces) panel_faces += f.texture == 2 ? 1 : 0;
  EXPECT_EQ(panel_faces, 1);
  const CubModelPoint& tip = M::Toggle().points[M::kLeverTip];
  EXPECT_EQ(tip.z, 64);
  EXPECT_EQ(M::Button().points[M::kButtonFront].z, -24);
}

// ---- the project's cockpit ----

class BootSceneTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    const std::filesystem::path scenario =
        std::filesystem::path(harness::GameFolder()) / "senario" / "Senario03000.sen";
    std::filesystem::create_directories(std::filesystem::path(dir()) / "senario");
    std::filesystem::copy_file(scenario,
                               std::filesystem::path(dir()) / "senario" / "Senario03000.sen");
  }
  CubBoot_CL& boot() { return root().Director.Boot; }
};

TEST_F(BootSceneTest, EveryPartCanBeAimedAtWithinTheLookLimits) {
  root().Director.SetState(CubSceneState::Boot);
  root().Director.Update();
  CubBoot_CL& b = boot();
  for (int i = 0; i < CubBoot_CL::kPartCount; ++i) ASSERT_NE(b.Parts[i].object, nullptr) << i;
  CubObjBase_CL* head = root().ObjectManager.GetPlayer();
  ASSERT_NE(head, nullptr);
  ASSERT_TRUE(head->IsInputEnabled());
  b.Frame = 200;

  for (int part = 0; part < CubBoot_CL::kPartCount; ++part) {
    SCOPED_TRACE(part);
    bool picked = false;
    // The head slides sideways for the far buttons; a slide of 1 a frame
    // keeps it where it is.
    for (std::int32_t x : {0, 8000, -8000, 15500, -15500}) {
      b.HeadSlide = 1;
      CubPose at = head->GetPose();
      at.x = x;
      head->SetPosition(at);
      CubAngles a{0, 0, 0};
      for (int round = 0; round < 6; ++round) {
        head->SetAngles(a);
        b.OnAnalogInput(0, 0, 0);  // the look limits
        root().Director.Update();
        const CubBootPart& p = b.Parts[part];
        const CubModelPoint& m = p.object->ModelPoints[p.point];
        CubPose world;
        world.x = m.x;
        world.y = m.y;
        world.z = m.z;
        p.object->ProjectToScreen(&world);
        if (b.PickedPart == part) {
          picked = true;
          break;
        }
        // Turn towards the point by its offset on the screen.
        const double focal = 585.0 * b.Zoom;
        a = head->GetAngles();
        a.heading += static_cast<std::int32_t>(std::atan((world.screenX - 320) / focal) * 18000 / kPi);
        a.pitch += static_cast<std::int32_t>(std::atan((world.screenY - 240) / focal) * 18000 / kPi);
        a.heading = CubCommonCalc_CL::NormalizeAngle(a.heading);
        a.pitch = CubCommonCalc_CL::NormalizeAngle(a.pitch);
      }
      if (picked) break;
    }
    EXPECT_TRUE(picked);
  }
}

TEST_F(BootSceneTest, ACockpitWithoutMfdsOrSwitchesHasNothingToPickAndStillEnds) {
  dir_->WriteFile("senario/Senario03000.sen",
                  "0 OBJ CREA 37509 -1 0 -14000 -97000 0 18000 0\n"
                  "0 OBJ CREA 37604 -1 0 -37000 -96000 0 18000 0\n"
                  "0 OBJ CREA 9000 -1 0 -1000 0 0 0 0\n0 PLY MANU\n0 CMR AUTO\n");
  dir_->WriteFile("senario/Senario00011.sen", "");
  root().Director.MissionNumber = 11;
  root().Director.SetState(CubSceneState::Boot);
  for (int i = 0; i < 5; ++i) root().Director.Update();
  EXPECT_EQ(boot().Parts[0].object, nullptr);
  // A lamp button made under an id without pictures has nothing to show.
  int buttons = 0;
  for (CubObjectListNode* n = root().ObjectManager.MainList.first; n; n = n->next) {
    if (n->object->GetTypeId() != 37504) continue;
    ++buttons;
    EXPECT_EQ(static_cast<CubObj3d_CL*>(n->object)->TextureTable, nullptr);
  }
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(boot().PickedPart, -1);
  boot().OnKeysPressed(CubInputBits::Cancel);
  for (int i = 0; i < 15; ++i) root().Director.Update();
  EXPECT_EQ(root().Director.GetState(), CubSceneState::Mission);
}

// The project's content through the real game, as `headless_run --enter 11
// --mission 11 --kind 0` runs it.
TEST(BootGame, TheCockpitOpensOnTheBatteryHint) {
  harness::TempGameDir dir(true);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 400;
  o.enter_state = CubSceneState::Boot;
  o.mission = 11;
  o.kind = 0;
  int amber_in_box = 0, amber_above = 0;
  o.on_pass = [&](int pass) {
    if (pass != 400) return;
    for (int y = 430; y < 480; ++y)
      for (int x = 240; x < 640; ++x) {
        const std::uint32_t p = kit::test::PresentedPixel(x, y);
        const int r = (p >> 16) & 255, g = (p >> 8) & 255, bl = p & 255;
        if (r > 200 && g > 150 && g < 230 && bl < 150) (y >= 452 ? amber_in_box : amber_above)++;
      }
  };
  const harness::RunResult r = harness::Run(o);
  EXPECT_EQ(r.exit_status, 0) << r.error;
  // Only the settings a first start has not written yet may be missing.
  for (const std::string& f : r.missing_files) EXPECT_EQ(f, "./config.dat");
  const std::string boot = r.state.count("boot") ? r.state.at("boot") : "";
  EXPECT_NE(boot.find("\"parts\": 67"), std::string::npos) << boot;
  EXPECT_NE(boot.find("\"step\": 1,"), std::string::npos) << boot;
  EXPECT_GT(amber_in_box, 0);
  EXPECT_EQ(amber_above, 0);
}

// The main monitor, powered with the camera on, shows the camera's picture
// through the glass laid over it: the upper half of its screen is sky (blue
// well above red), where the unpowered glass is near black.
TEST(BootGame, ThePoweredMonitorShowsTheCameraThroughItsGlass) {
  namespace S = CubBootSwitch;
  auto sky_share = [](bool powered) {
    harness::TempGameDir dir(true);
    harness::RunOptions o;
    o.data_dir = dir.path();
    o.frames = 160;
    o.enter_state = CubSceneState::Boot;
    o.mission = 11;
    int sky = 0, samples = 0;
    o.on_pass = [&](int pass) {
      CubSystemManager_CL* root = CurrentRoot();
      if (!root) return;
      CubBoot_CL& b = root->Director.Boot;
      if (powered && pass >= 2) {
        // Both engines on their generators, as the procedure leaves them, and
        // the monitor, camera and HUD switched on.
        for (int sw : {S::Battery, S::Inverter, S::Feed, S::Pump, S::Eng1, S::Eng2, S::AcGenL,
                       S::AcGenR, S::Cam, S::Hud, S::MainMonitor})
          b.Switches[sw] = 1;
        b.Eng1Timer = b.Eng2Timer = 1;
      }
      if (pass != o.frames) return;
      // The monitor's screen fills the middle of the first view.
      for (int y = 70; y < 120; y += 4)
        for (int x = 190; x < 450; x += 4) {
          const std::uint32_t p = kit::test::PresentedPixel(x, y);
          const int r = (p >> 16) & 255, bl = p & 255;
          ++samples;
          sky += bl > 150 && bl > r + 40;
        }
    };
    const harness::RunResult r = harness::Run(o);
    EXPECT_EQ(r.exit_status, 0) << r.error;
    return samples ? static_cast<double>(sky) / samples : 0.0;
  };
  EXPECT_LT(sky_share(false), 0.05);
  EXPECT_GT(sky_share(true), 0.6);
}

// Presses cockpit parts as a player does, from a harness pass hook: each step
// waits for what the cockpit must show first, turns the head with the mouse
// until the part sits in the sight (the scene picks it), then clicks.
class CockpitHand {
 public:
  struct Step {
    int part;
    std::function<bool(const CubBoot_CL&)> ready;
  };
  explicit CockpitHand(std::vector<Step> steps) : steps_(std::move(steps)) {}

  void Pass(CubBoot_CL& b) {
    if (clicked_) {
      kit::test::SetMouseButton(kMouseLeft, false);
      if (slide_key_) kit::test::SetKey(slide_key_, false);
      slide_key_ = 0;
      clicked_ = false;
      stuck_ = 0;
      ++done_;
      return;
    }
    // The scene turns the head from its 120th frame on.
    if (Done() || b.Frame < 130 || !steps_[done_].ready(b)) return;
    const int part = steps_[done_].part;
    if (b.PickedPart == part) {
      kit::test::SetMouseButton(kMouseLeft, true);
      clicked_ = true;
      return;
    }
    const CubBootPart& p = b.Parts[part];
    if (!p.object) return;
    const CubModelPoint& m = p.object->ModelPoints[p.point];
    CubPose at;
    at.x = m.x;
    at.y = m.y;
    at.z = m.z;
    p.object->ProjectToScreen(&at);
    // A part the head cannot turn far enough for: lean towards it (A or D
    // held) until it is pressed.
    stuck_ = at.screenX == last_x_ && at.screenY == last_y_ ? stuck_ + 1 : 0;
    last_x_ = at.screenX;
    last_y_ = at.screenY;
    if (stuck_ > 3 && !slide_key_) {
      slide_key_ = at.screenX < 320 ? kKeyA : kKeyD;
      kit::test::SetKey(slide_key_, true);
    }
    // A hand's sweep at a time, smaller as the part comes near the sight.
    const int dx = std::clamp((at.screenX - 320) / 4, -20, 20);
    const int dy = std::clamp((at.screenY - 240) / 4, -20, 20);
    kit::test::MoveMouse(dx != 0 ? dx : (at.screenX > 320) - (at.screenX < 320),
                         dy != 0 ? dy : (at.screenY > 240) - (at.screenY < 240));
  }
  bool Done() const { return done_ >= steps_.size(); }
  std::size_t StepsDone() const { return done_; }

 private:
  static constexpr int kMouseLeft = 1, kKeyA = 30, kKeyD = 32;
  std::vector<Step> steps_;
  std::size_t done_ = 0;
  bool clicked_ = false;
  int slide_key_ = 0, stuck_ = 0, last_x_ = -1, last_y_ = -1;
};

// The radar's ground map, reached by hand: battery, fuel, APU, its generator,
// engine 1 and its generator bring the power up, MFD1 is switched on, its
// data loaded (LOAD at OSB12), then FCR (OSB01) and GM (OSB18). After 60
// frames, one whole sweep, the page shows the radar picture within the swept
// sector, +/-31.8 degrees about straight up from (200, 400), on both sides,
// and hides the ground beyond it.
TEST(BootGame, TheGroundMapShowsTheSweptSectorAndHidesTheRest) {
  namespace S = CubBootSwitch;
  const auto toggle = [](int s) { return CubBoot_CL::kFirstToggle + s; };
  const auto osb = [](int n) {  // MFD1's part of OSB n
    for (int p = 0; p < 20; ++p)
      if (CubBoot_CL::OsbOfPart(p) == n) return p;
    return -1;
  };
  const auto now = [](const CubBoot_CL&) { return true; };
  CockpitHand hand({
      {toggle(S::Battery), now},
      {toggle(S::Feed), now},
      {toggle(S::Pump), now},
      {toggle(S::Apu), now},
      {toggle(S::ApuGen), [](const CubBoot_CL& b) { return b.ApuTimer == 1; }},
      {toggle(S::Eng1), now},
      {toggle(S::AcGenL), [](const CubBoot_CL& b) { return b.Eng1Timer == 1; }},
      {toggle(S::Mfd1), now},
      {osb(12), [](const CubBoot_CL& b) { return b.Mfd1Frames > 310; }},
      {osb(1), [](const CubBoot_CL& b) { return b.DtsState == 2; }},
      {osb(18), now},
  });
  harness::TempGameDir dir(true);
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 2400;
  o.enter_state = CubSceneState::Boot;
  o.mission = 11;
  o.kind = 0;
  int gm_frames = -1;
  struct Sample {
    const char* where;
    double degrees;
    bool shown;
  };
  const Sample samples[] = {
      {"left in the sweep", -20, true},  {"right in the sweep", 20, true},
      {"left near the edge", -29, true}, {"right near the edge", 29, true},
      {"left beyond it", -60, false},    {"right beyond it", 60, false},
  };
  std::vector<std::string> seen;
  o.on_pass = [&](int) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root || root->Director.GetState() != CubSceneState::Boot) return;
    CubBoot_CL& b = root->Director.Boot;
    if (!hand.Done()) {
      hand.Pass(b);
      return;
    }
    if (gm_frames < 0) gm_frames = 0;
    if (++gm_frames != 60) return;
    // The page's pixels, read from its screen, against the radar picture's at
    // the same place on three radii (the beam may cross one). The page's
    // drawing may round a channel by one or two.
    const auto near = [](std::uint32_t p, std::uint32_t q, int within) {
      for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((q >> shift) & 255)) > within)
          return false;
      return true;
    };
    for (const Sample& s : samples) {
      int shown = 0, dark = 0;
      for (int r : {100, 150, 200}) {
        const double t = s.degrees * kPi / 180;
        const int x = static_cast<int>(200 + r * std::sin(t)), y = static_cast<int>(400 - r * std::cos(t));
        const std::uint32_t page = kit::test::GraphPixel(b.Mfd1Screen, x, y);
        shown += near(page, kit::test::GraphPixel(b.RadarPicture, x, y), 2);
        dark += near(page, 0x0A0A0Au, 2);
      }
      const bool ok = s.shown ? shown >= 2 : dark == 3;
      if (!ok) seen.push_back(std::string(s.where) + ": " + std::to_string(shown) + " shown, " +
                              std::to_string(dark) + " dark");
    }
    kit::test::RequestClose();
  };
  const harness::RunResult r = harness::Run(o);
  EXPECT_EQ(r.exit_status, 0) << r.error;
  ASSERT_TRUE(hand.Done()) << "steps done: " << hand.StepsDone();
  ASSERT_EQ(gm_frames, 60);
  for (const std::string& s : seen) ADD_FAILURE() << s;
}

TEST(BootGame, WithoutTheStartUpScenarioTheRunEndsWithStatus1) {
  harness::TempGameDir dir(true);
  std::filesystem::remove(std::filesystem::path(dir.path()) / "senario" / "Senario03000.sen");
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 20;
  o.enter_state = CubSceneState::Boot;
  o.mission = 11;
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  const harness::RunResult r = harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  EXPECT_EQ(r.exit_status, 1);
  ASSERT_TRUE(r.fatal.has_value());
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
