// The command menu in the running training ground: the wheel looks through
// the wingman ahead, a right click opens the menu at the map's centre, and a
// left click on a row orders the wingman or switches the map off.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "kit/kit.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

harness::InputEvent Event(int pass, harness::InputEvent::Kind kind, int a, int b = 0,
                          bool down = false) {
  harness::InputEvent e;
  e.pass = pass;
  e.kind = kind;
  e.a = a;
  e.b = b;
  e.down = down;
  return e;
}

struct Order {
  std::uint8_t kind = 0;
  std::uint8_t sequence = 0;
};

class CommandMenuScene : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::make_unique<harness::TempGameDir>(true);
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  }
  void TearDown() override {
    SetCubEndProcessHandler(nullptr);
    dir_.reset();
  }

  // Looks through the wingman, opens the menu at the centre, moves the
  // cursor by the mouse (half speed on the DLS map) and, from pass 38,
  // clicks the left button.
  harness::RunResult Run(int frames, int mouse_y, bool click) {
    using E = harness::InputEvent;
    harness::RunOptions o;
    o.data_dir = dir_->path();
    o.frames = frames;
    o.enter_state = CubSceneState::Tutorial;
    o.input = {Event(5, E::kWheel, 1), Event(12, E::kWheel, 1),
               Event(30, E::kButton, MOUSE_INPUT_RIGHT, 0, true),
               Event(31, E::kButton, MOUSE_INPUT_RIGHT, 0, false),
               Event(35, E::kMouse, 40, mouse_y), Event(36, E::kMouse, 0, 1)};
    if (click) {
      o.input.push_back(Event(38, E::kButton, MOUSE_INPUT_LEFT, 0, true));
      o.input.push_back(Event(39, E::kButton, MOUSE_INPUT_LEFT, 0, false));
    }
    o.on_pass = [&](int pass) {
      CubSystemManager_CL* root = CurrentRoot();
      if (!root) return;
      for (CubUnitListNode* n = root->ObjectManager.Units.first; n; n = n->next) {
        if (n->object->GetTypeId() != 9998 || !n->object->RouteList) continue;
        orders_[pass] = Order{n->object->RouteList->kind, n->object->RouteList->sequence};
      }
      if (const CubPlayer_CL* p = CubPlayerOf(root->ObjectManager.GetPlayer()))
        viewed_[pass] = p->RemoteViewId;
    };
    return harness::Run(o);
  }
  std::int32_t Wingman(const harness::RunResult& r) {
    const std::string& w = r.state.at("wingmen");
    const auto at = w.find("\"id\": ");
    return at == std::string::npos ? 0 : std::stoi(w.substr(at + 6));
  }

  std::unique_ptr<harness::TempGameDir> dir_;
  std::map<int, Order> orders_;
  std::map<int, std::int32_t> viewed_;
};

TEST_F(CommandMenuScene, TheMenuOpensOverTheWingmanAndItsMapRowClosesTheMap) {
  const harness::RunResult open = Run(37, 238, false);
  ASSERT_EQ(open.exit_status, 0) << open.error;
  ASSERT_NE(Wingman(open), 0);
  EXPECT_EQ(viewed_[37], Wingman(open));
  const std::string& hud = open.state.at("hud");
  const std::string rows =
      "\"rows\": [{\"text\": \"pass point\", \"enabled\": 1}, "
      "{\"text\": \"stay here\", \"enabled\": 1}, "
      "{\"text\": \"combat patrol\", \"enabled\": 1}, "
      "{\"text\": \"follow me\", \"enabled\": 1}, "
      "{\"text\": \"cover me\", \"enabled\": 1}, "
      "{\"text\": \"support fire\", \"enabled\": 0}, {\"text\": \"\", \"enabled\": 0}, "
      "{\"text\": \"cancel command\", \"enabled\": 1}, {\"text\": \"\", \"enabled\": 0}, "
      "{\"text\": \"DLS map ON/OFF\", \"enabled\": 1}], \"child\": null}";
  EXPECT_NE(hud.find("\"submenu\": {\"left\": 334, \"top\": 233, "), std::string::npos) << hud;
  EXPECT_NE(hud.find("\"hover\": 9, " + rows), std::string::npos) << hud;
  EXPECT_NE(hud.find("\"map\": {\"shown\": 1"), std::string::npos) << hud;

  const harness::RunResult closed = Run(41, 238, true);
  ASSERT_EQ(closed.exit_status, 0) << closed.error;
  const std::string& after = closed.state.at("hud");
  EXPECT_NE(after.find("\"submenu\": null"), std::string::npos) << after;
  EXPECT_NE(after.find("\"map\": {\"shown\": 0"), std::string::npos) << after;
}

TEST_F(CommandMenuScene, StayHereReachesTheWingmansRoute) {
  const harness::RunResult r = Run(42, 28, true);  // the cursor onto "stay here"
  ASSERT_EQ(r.exit_status, 0) << r.error;
  // on_pass sees what the pass before left: the release of pass 39 orders.
  for (int pass = 30; pass <= 39; ++pass)
    EXPECT_FALSE(orders_.count(pass) && orders_[pass].sequence == 255) << pass;
  ASSERT_TRUE(orders_.count(40));
  EXPECT_EQ(orders_[40].kind, 1);
  EXPECT_EQ(orders_[40].sequence, 255);
  EXPECT_NE(r.state.at("hud").find("\"submenu\": null"), std::string::npos);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
