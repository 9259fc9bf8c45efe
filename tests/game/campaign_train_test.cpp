// Mission 6's train as a player meets it. Flown by the input-only test pilot
// (steer points, the enemies the DLS panel marks and the captions it can
// read) from start dates of its own, the mission is cleared; in the running
// game the panel marks the train as soon as a unit of the player's side has it
// in sight, while it still runs in the play area; and after judge 06's
// withdrawal call (radio 93, in Japanese) an English line tells the player's
// machine what it means for it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Control/Hud/cub_game_gui.h"
#include "Control/Sound/cub_radio_messages.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/missions/cub_stage_judge01.h"
#include "Object/Concreate/vehicles/cub_siberia_train01.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tests/game/campaign_pilot.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

constexpr int kMission = 6;
constexpr int kCcvKind = 3;
// Beyond judge 06's last time rule, with its wind-down.
constexpr int kPassBound = 7200;

// Dates nobody flew this mission from before; the first is one where the
// pilot lost it: it never saw the train.
constexpr const char* kDates[] = {"2026-12-31T23:10:10", "2026-06-15T08:30:00", "2026-09-09T17:45:20",
                                  "2026-04-02T03:03:03", "2026-10-21T14:00:50"};

std::string DateName(const testing::TestParamInfo<const char*>& info) {
  std::string name = "From";
  for (const char* c = info.param; *c; ++c)
    if (std::isdigit(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

CubObjBase_CL* Locomotive(CubSystemManager_CL& root) {
  for (CubUnitListNode* n = root.ObjectManager.Units.first; n; n = n->next)
    if (n->object->GetTypeId() == CubSiberiaTrain01_CL::kTypeId && !n->object->RemoveFlag) return n->object;
  return nullptr;
}

class TrainMission : public testing::TestWithParam<const char*> {};

TEST_P(TrainMission, ThePilotMeetsTheTrainAndClearsTheMission) {
  const campaign_pilot::Flight& f = campaign_pilot::Flown(kMission, GetParam());
  ASSERT_TRUE(f.ran) << "undecided";
  EXPECT_EQ(f.outcome, CubStageOutcome::Cleared) << campaign_pilot::Describe(f);
}

INSTANTIATE_TEST_SUITE_P(Mission6, TrainMission, testing::ValuesIn(kDates), DateName);

// Flown with every frame drawn: the first frame a unit of the player's side
// has the locomotive in sight, the panel built from that frame carries its
// enemy mark (the HUD notes it as shown, and the marker's red stands at the
// train's place on the panel), and that happens while the train still runs
// inside the play area, with time left to stop it.
TEST(TrainMission, TheDlsPanelMarksTheTrainOnceThePlayersSideSeesIt) {
  std::int32_t seen = -1, marked = -1, red = 0;
  bool inside = false;
  const campaign_pilot::Flight f =
      campaign_pilot::FlyWatched(kMission, kDates[0], [&](CubSystemManager_CL& root) {
        CubObjBase_CL* train = Locomotive(root);
        const CubObjBase_CL* me = root.ObjectManager.GetPlayer();
        if (!train || !me || marked >= 0) return;
        const auto t = static_cast<std::int32_t>(root.FrameCounter);
        if (seen < 0 && train->LastSpottedFrame != 0) {
          seen = train->LastSpottedFrame;
          const CubGround_CL* ground = root.ObjectManager.GetGround();
          const std::int64_t bound = ground ? (std::int64_t{ground->MapWidth} - 30) * 3072 / 2 : 0;
          inside = train->Pose.x > -bound && train->Pose.x < bound;
        }
        if (train->ContactShown == 0) return;
        marked = t;
        // The panel of the last drawn frame: the player and the train's kept
        // pose are still those it was built from.
        const CubGameGui_CL& gui = root.Director.GameGui;
        std::int32_t u = static_cast<std::int32_t>((std::int64_t{me->Pose.x} - train->PreviousPose.x) / 1800);
        std::int32_t v = static_cast<std::int32_t>((std::int64_t{train->PreviousPose.z} - me->Pose.z) / 1800);
        CubGameGui_CL::RotatePoint(&u, &v, me->Angles.heading);
        // The enemy red, within the screen picture's rounding.
        const std::uint32_t want = GetColor(255, 50, 0);
        const auto near = [&](std::uint32_t p) {
          for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((want >> shift) & 255)) > 2)
              return false;
          return true;
        };
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) red += near(kit::test::GraphPixel(gui.PanelMarkers, u + 70 + dx, v + 130 + dy));
      });
  ASSERT_GE(seen, 0) << "no unit of the player's side ever had the train in sight; "
                     << campaign_pilot::Describe(f);
  EXPECT_TRUE(inside) << "first seen at " << seen << " once it had left the play area";
  ASSERT_GE(marked, 0) << "seen at " << seen << ", never marked";
  EXPECT_LE(marked, seen + 2) << "seen at " << seen;
  EXPECT_GE(red, 5) << "the panel shows no enemy mark where the train is";
}

// The captions in the caption box, in order, with the frame each came up;
// every frame drawn (the radio's subtitles come up as the HUD draws).
std::vector<std::pair<std::int32_t, std::string>> Captions(int kind, std::int32_t until) {
  harness::LinkedGameDir dir;
  harness::RunOptions o = harness::MissionRun(dir.path(), kMission, kind, kPassBound);
  o.summary = false;  // judged by its own look
  std::vector<std::pair<std::int32_t, std::string>> out;
  o.on_pass = [&](int) {
    CubSystemManager_CL& root = *CurrentRoot();
    if (root.Director.GetState() != CubSceneState::Mission) return;
    const auto t = static_cast<std::int32_t>(root.FrameCounter) - 31;
    if (t > until) kit::test::RequestClose();
    const CubGameGui_CL& gui = root.Director.GameGui;
    std::string shown;
    if (gui.CaptionTimer != 0)
      for (const std::string& line : gui.CaptionLines) shown += line;
    if (!shown.empty() && (out.empty() || out.back().second != shown)) out.emplace_back(t, shown);
  };
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  harness::Run(o);
  SetCubEndProcessHandler(nullptr);
  return out;
}

std::string Unbroken(const char* text) {
  std::string out;
  for (const char* c = text; *c; ++c) {
    if (c[0] == '\\' && c[1] == 'n') {
      ++c;
      continue;
    }
    out += *c;
  }
  return out;
}

// The mission time as the HUD's clock shows it.
std::string Clock(std::int32_t frames) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", frames / 15 / 60, frames / 15 % 60);
  return text;
}

// Judge 06: a CCV player wins by leaving over the south edge from 3825 on;
// every other machine by holding the area until 6750.
class TrainWithdrawal : public testing::TestWithParam<std::tuple<int, std::int32_t>> {};

TEST_P(TrainWithdrawal, AnEnglishLineAfterRadio93SaysWhatItMeansForTheMachine) {
  const auto [kind, deciding] = GetParam();
  const std::string radio93 = Unbroken(CubRadioSubtitleFormat(93));
  const auto captions = Captions(kind, 3600);
  std::size_t call = 0;
  while (call < captions.size() && captions[call].second != radio93) ++call;
  ASSERT_LT(call, captions.size()) << "radio 93 never showed";
  bool told = false;
  for (std::size_t i = call + 1; i < captions.size() && captions[i].first < captions[call].first + 600; ++i) {
    const std::string& text = captions[i].second;
    told = told || (text.find(Clock(deciding)) != std::string::npos && text.find("train") != std::string::npos);
  }
  EXPECT_TRUE(told) << "no English line after radio 93 (at " << captions[call].first << ") names "
                    << Clock(deciding) << " and the train";
}

INSTANTIATE_TEST_SUITE_P(Mission6, TrainWithdrawal,
                         testing::Values(std::make_tuple(0, 6750), std::make_tuple(kCcvKind, 3825)),
                         [](const testing::TestParamInfo<std::tuple<int, std::int32_t>>& run) {
                           return std::get<0>(run.param) == kCcvKind ? std::string("Ccv")
                                                                       : std::string("Type12");
                         });

}  // namespace TORVAX_TEST_FILE
}  // namespace
