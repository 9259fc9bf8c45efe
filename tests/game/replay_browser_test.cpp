// The replay browser of scene 12: the local list with its moves, rows and
// deletion, the submenu, and the server pages against a stand-in service.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Control/cub_input_bits.h"
#include "Control/Replay/cub_local_replay_entry.h"
#include "Control/Replay/cub_replay.h"
#include "Control/cub_scene_state.h"
#include "Control/Replay/cub_server_replay_entry.h"
#include "Control/Online/cub_vlsim_inet_control.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace fs = std::filesystem;
namespace Bits = CubInputBits;

std::string Name(int i) {
  char name[64];
  std::snprintf(name, sizeof name, "201012%02d_180509_M03_0_%06dpts.dat", i + 1, i * 100);
  return name;
}

// A service with `total` rows in its list, answering pages as asked, and
// remembering every list request.
class FakeService : public CubVLSimInetControl_CL {
 public:
  struct Request {
    std::string sort;
    std::uint8_t ascending;
    std::string filter;
    std::int32_t offset, range;
  };
  FakeService() {
    LatestVersion = 105;
    UserId = 7;
  }
  // Published news and an account, without the real start-up's fetch.
  void StartUp(CubSystemManager_CL* root) override {
    Root = root;
    StartupPending = 0;
  }
  bool Authenticate() override { return signed_in; }
  std::string PromptText(const char* const*, std::int32_t) override { return typed; }
  bool GetMyReplays(CubLocalReplayEntry* first) override {
    for (CubLocalReplayEntry* e = first; e; e = e->next)
      for (const std::string& n : uploaded)
        if (e->name == n) e->uploaded = 1;
    return true;
  }
  bool UploadReplay(const std::string& name, const CubReplaySummary&) override {
    uploads.push_back(name);
    return true;
  }
  bool DeleteReplayById(std::int32_t id) override {
    deleted.push_back(id);
    --total;
    return true;
  }
  // Asked for, and never there: the playback stops after the request.
  bool DownloadReplay(std::int32_t id) override {
    downloads.push_back(id);
    return false;
  }
  CubServerReplayEntry* GetReplayIndex(const std::string& sort, std::uint8_t ascending,
                                       const std::string& filter, std::int32_t offset,
                                       std::int32_t range, std::int32_t* out_total,
                                       std::int32_t* rows, std::int32_t* page) override {
    requests.push_back({sort, ascending, filter, offset, range});
    const std::int32_t n = std::max(0, std::min(range, total - offset));
    *out_total = total;
    *rows = n;
    *page = n ? offset / 100 + 1 : 0;
    CubServerReplayEntry *first = nullptr, *last = nullptr;
    for (std::int32_t i = 0; i < n; ++i) {
      auto* e = new CubServerReplayEntry;
      e->Row = i + 1;
      e->ReplayId = first_id + offset + i;
      e->UserId = (offset + i) % 2 ? 7 : 8;
      e->Prev = last;
      (last ? last->Next : first) = e;
      last = e;
    }
    return first;
  }

  bool signed_in = true;
  std::int32_t total = 0, first_id = 1000;
  std::string typed;
  std::vector<std::string> uploaded, uploads;
  std::vector<std::int32_t> deleted, downloads;
  std::vector<Request> requests;
};

class ReplayBrowserTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
    fs::create_directory("replay");
    auto fake = std::make_unique<FakeService>();
    service_ = fake.get();
    root().InetControl = std::move(fake);
    root().Director.SetState(CubSceneState::Replay);
  }
  void TearDown() override {
    SetCubEndProcessHandler(nullptr);
    GameFixture::TearDown();
  }
  CubReplay_CL& replay() { return root().Replay; }
  void Files(int n) {
    for (int i = 0; i < n; ++i) std::ofstream("replay/" + Name(i)) << "x";
    replay().ListLocalReplays();
  }
  void Release(std::uint32_t bits) { replay().OnKeysReleased(bits); }
  // Sounds played by the next action, by number.
  std::vector<int> Sounds(const std::function<void()>& action) {
    auto& volumes = root().SoundManager.LastVolumes;
    std::fill(std::begin(volumes), std::end(volumes), 0);
    action();
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(std::size(volumes)); ++i)
      if (volumes[i]) out.push_back(i);
    return out;
  }
  // Into mode 2 with the first page loaded.
  void ServerMode(std::int32_t total) {
    service_->total = total;
    replay().ListMode = 2;
    replay().ModeChanged = 1;
    replay().ServerListStale = 1;
    replay().Update();
  }

  FakeService* service_ = nullptr;
};

TEST(ReplayRows, TextsOfBothLocalPages) {
  struct Case {
    const char* name;
    bool uploads;
    const char* text;
  } cases[] = {
      {"20101224_180509_M03_0_012345pts.dat", false,
       "2010/12/24 18:05:09      03           ZUZI12     12345pts"},
      {"20101224_180509_M13_0_000005pts.dat", false,
       "2010/12/24 18:05:09  Survival02       ZUZI12         5pts"},
      {"20101224_180509_M03_7_000005pts.dat", false,
       "2010/12/24 18:05:09      03      -----------         5pts"},
      {"20101224_180509_M03_1_000005pts.dat", false,
       "2010/12/24 18:05:09      03      JagdPanther         5pts"},
      {"20101224_180509_M14_5_000005pts.dat", false,
       "2010/12/24 18:05:09  Survival03         ZO-1         5pts"},
      // A score of seven digits shows whole.
      {"20101224_180509_M03_0_1234567pts.dat", false,
       "2010/12/24 18:05:09      03           ZUZI12    1234567pts"},
      {"20101224_180509_M03_0_012345pts.dat", true,
       "Done  2010/12/24 18:05:09     03          ZUZI12  12345pts"},
      {"20101224_180509_M12_3_012345pts.dat", true,
       "Done  2010/12/24 18:05:09 Survival01  ZEZ ADIR82  12345pts"},
  };
  for (const Case& c : cases) {
    const std::string text = c.uploads ? CubReplay_CL::UploadRowText(c.name, true)
                                       : CubReplay_CL::LocalRowText(c.name);
    EXPECT_EQ(text, c.text) << c.name;
  }
  EXPECT_EQ(CubReplay_CL::UploadRowText("20101224_180509_M03_0_012345pts.dat", false).substr(0, 6),
            "      ");
}

TEST_F(ReplayBrowserTest, LocalListListsLongNamesAndMovesWithKeysMouseAndWheel) {
  Files(12);
  std::ofstream("replay/20101201_180509_M03_0_00100pts.dat") << "x";  // 34 characters
  fs::create_directory("replay/20101231_180509_M03_0_000100pts.dat");  // not a file
  replay().ListLocalReplays();
  CubReplay_CL& r = replay();
  ASSERT_EQ(r.LocalCount, 12u);
  EXPECT_EQ(r.LocalList->name, Name(0));

  for (int i = 0; i < 10; ++i) r.SelectNext();
  EXPECT_EQ(r.LocalCursor, 10u);
  EXPECT_EQ(r.LocalTop, 0u);
  r.SelectNext();
  EXPECT_EQ(r.LocalTop, 1u);
  r.SelectNext();  // wraps
  EXPECT_EQ(r.LocalCursor, 0u);
  EXPECT_EQ(r.LocalTop, 0u);
  r.SelectPrevious();
  EXPECT_EQ(r.LocalCursor, 11u);
  EXPECT_EQ(r.LocalTop, 1u);

  // A held key: at the press, then 4 frames later, then every 2.
  r.SelectNext();  // back to 0
  std::vector<int> moves;
  for (int frame = 0; frame < 9; ++frame) {
    const std::uint32_t before = r.LocalCursor;
    if (frame == 0) r.OnKeysPressed(Bits::Backward);
    r.OnKeysHeld(Bits::Backward);
    r.Update();
    if (r.LocalCursor != before) moves.push_back(frame);
  }
  EXPECT_EQ(moves, (std::vector<int>{0, 4, 6, 8}));

  const std::uint32_t at = r.LocalCursor;
  r.OnAnalogInput(0, 250, 0);
  EXPECT_EQ(r.LocalCursor, at + 1);
  EXPECT_EQ(r.MouseSumY, 0);
  r.OnAnalogInput(0, 60, 0);
  EXPECT_EQ(r.LocalCursor, at + 1);
  root().Director.WheelNotches = -3;
  r.OnAnalogInput(0, 0, 0);
  EXPECT_EQ(r.LocalCursor, at + 4);
  EXPECT_EQ(r.MouseSumY, 0);  // a move clears the sums
}

TEST_F(ReplayBrowserTest, DeletionWithItsConfirmation) {
  Files(3);
  CubReplay_CL& r = replay();
  r.LocalCursor = 2;
  EXPECT_EQ(Sounds([&] { Release(Bits::FlirToggle); }), std::vector<int>{23});
  ASSERT_EQ(r.DeleteConfirm, 1);
  Release(Bits::SlideRight);  // nothing while the box is shown
  EXPECT_EQ(r.ListMode, 0);
  EXPECT_EQ(Sounds([&] { Release(Bits::Cancel); }), std::vector<int>{26});
  EXPECT_EQ(r.DeleteConfirm, 0);
  EXPECT_EQ(root().Director.GetState(), CubSceneState::Replay);

  // The last entry under the cursor: the cursor moves up.
  Release(Bits::FlirToggle);
  EXPECT_EQ(Sounds([&] { Release(Bits::Decide); }), std::vector<int>{24});
  EXPECT_FALSE(fs::exists("replay/" + Name(2)));
  EXPECT_EQ(r.LocalCount, 2u);
  EXPECT_EQ(r.LocalCursor, 1u);

  // A file that cannot be removed keeps its row.
  fs::remove("replay/" + Name(1));
  fs::create_directories("replay/" + Name(1) + "/inside");
  Release(Bits::FlirToggle);
  EXPECT_EQ(Sounds([&] { Release(Bits::Decide); }), std::vector<int>{26});
  EXPECT_EQ(r.LocalCount, 2u);
  fs::remove_all("replay/" + Name(1));

  // The mouse still moves the cursor under the box; the entry then under it goes.
  Release(Bits::FlirToggle);
  r.OnAnalogInput(0, -100, 0);
  EXPECT_EQ(r.LocalCursor, 0u);
  Release(Bits::Decide);
  ASSERT_EQ(r.LocalCount, 1u);
  EXPECT_EQ(r.LocalList->name, Name(1));
  // Its file is gone already: the row leaves.
  Release(Bits::FlirToggle);
  Release(Bits::Decide);
  EXPECT_EQ(r.LocalCount, 0u);
  EXPECT_EQ(r.LocalList, nullptr);
  EXPECT_EQ(r.LocalCursor, 0u);
  EXPECT_EQ(r.LocalTop, 0u);
  // An empty list: no prompt, no playback, no sound.
  EXPECT_TRUE(Sounds([&] { Release(Bits::FlirToggle | Bits::Decide | Bits::Flare); }).empty());
  EXPECT_EQ(r.StartCountdown, 0u);
}

TEST_F(ReplayBrowserTest, StartCountdownIgnoresInputAndFades) {
  Files(2);
  CubReplay_CL& r = replay();
  Release(Bits::Flare);
  EXPECT_EQ(r.StartCountdown, 7u);
  EXPECT_EQ(r.ContinuousPlayback, 1);
  std::vector<int> alphas;
  for (int frame = 0; frame < 6; ++frame) {
    r.Update();
    Release(Bits::Cancel | Bits::SlideRight);
    r.OnKeysPressed(Bits::Backward);
    kit::test::EnableCallLog(true);
    kit::test::ClearCallLog();
    r.DrawList();
    // The veil is the frame's last blended drawing.
    int last = -1;
    for (const auto& e : kit::test::CallLog()) {
      int mode = 0, param = 0;
      if (e.name == "SetDrawBlendMode" &&
          std::sscanf(e.args.c_str(), "%d %d", &mode, &param) == 2 && mode == DX_BLENDMODE_ALPHA)
        last = param;
    }
    alphas.push_back(last);
  }
  EXPECT_EQ(r.ListMode, 0);
  EXPECT_EQ(r.LocalCursor, 0u);
  EXPECT_EQ(root().Director.GetState(), CubSceneState::Replay);
  EXPECT_EQ(alphas, (std::vector<int>{153, 170, 187, 204, 221, 238}));
  // The files are no replays: the start is refused and the scene stays.
  r.Update();
  EXPECT_EQ(r.StartCountdown, 0u);
  EXPECT_EQ(root().Director.GetState(), CubSceneState::Replay);
}

TEST_F(ReplayBrowserTest, SubmenuItemsAndTheQueries) {
  CubReplay_CL& r = replay();
  ServerMode(0);
  // No row selected: the first enabled item is Reload.
  Release(Bits::Decide);
  ASSERT_EQ(r.SubmenuOpen, 1);
  EXPECT_EQ(r.SubmenuCursor, 4);
  r.SelectPrevious();  // 1 and 2 need a row: wraps to 50, which needs one too
  EXPECT_EQ(r.SubmenuCursor, 46);
  Release(Bits::Cancel);
  EXPECT_EQ(r.SubmenuOpen, 0);
  EXPECT_EQ(root().Director.GetState(), CubSceneState::Replay);

  ServerMode(5);
  ASSERT_NE(r.SelectedEntry, nullptr);  // row 0 of user 8
  Release(Bits::Decide);
  EXPECT_EQ(r.SubmenuCursor, 1);
  r.SelectPrevious();
  EXPECT_EQ(r.SubmenuCursor, 50);
  EXPECT_EQ(r.SubmenuTop, 31);
  EXPECT_FALSE(r.SubmenuItemEnabled(48));  // not this user's
  r.SelectNext();
  EXPECT_EQ(r.SubmenuCursor, 1);
  EXPECT_EQ(r.SubmenuTop, 0);

  auto choose = [&](int item) {
    r.SubmenuOpen = 1;
    r.SubmenuCursor = static_cast<std::uint8_t>(item);
    Release(Bits::Decide);
    EXPECT_EQ(r.SubmenuOpen, 0) << item;
    return service_->requests.back();
  };
  choose(21);
  choose(27);
  EXPECT_EQ(choose(33).filter, "player_type=0 AND is_cleared=1 AND mission_no=1");
  EXPECT_EQ(choose(25).filter, "is_cleared=1 AND player_type=4");
  choose(25);
  choose(33);
  EXPECT_EQ(choose(21).filter, "player_type=0 AND is_cleared=1 AND mission_no=1");

  FakeService::Request q = choose(11);
  EXPECT_EQ(q.sort, "total_score");
  EXPECT_EQ(q.ascending, 0);
  q = choose(11);
  EXPECT_EQ(q.sort, "total_score");
  EXPECT_EQ(q.ascending, 1);
  EXPECT_EQ(q.offset, 0);
  EXPECT_EQ(q.range, 100);

  service_->typed = " ni ght ";
  EXPECT_EQ(choose(32).filter, "player_type=0 AND is_cleared=1 AND tags.tag LIKE '%night%'");
  // Cancelled when off: the tag and the mission filters stay off.
  choose(33);
  service_->typed.clear();
  EXPECT_EQ(choose(32).filter, "player_type=0 AND is_cleared=1");

  // By this user keeps the uploader of the row selected when switched on.
  EXPECT_EQ(choose(7).filter, "");
  EXPECT_EQ(choose(19).filter, "replay_records.user_id=8");
  EXPECT_EQ(choose(20).filter, "replay_records.user_id=7");
}

TEST_F(ReplayBrowserTest, PagingScrollingAndContinuousPlayback) {
  CubReplay_CL& r = replay();
  ServerMode(250);
  EXPECT_EQ(r.PageCount, 100u);
  EXPECT_EQ(CubReplay_CL::PageHeaderText(1, 1, 100), "1st page ( 1 - 100 records )");
  r.SelectPrevious();  // from the first row: back to the last page
  FakeService::Request q = service_->requests.back();
  EXPECT_EQ(q.offset, 200);
  EXPECT_EQ(q.range, 50);
  EXPECT_EQ(r.SelectedIndex, 49u);
  EXPECT_EQ(r.SelectedEntry, r.LastEntry);
  EXPECT_EQ(r.FirstVisibleIndex, 40u);
  r.SelectNext();  // past the last row of all: the first page
  EXPECT_EQ(service_->requests.back().offset, 0);

  ServerMode(300);
  r.SelectPrevious();
  EXPECT_EQ(service_->requests.back().offset, 200);
  EXPECT_EQ(service_->requests.back().range, 100);

  ServerMode(25);
  for (int i = 0; i < 10; ++i) r.SelectNext();
  EXPECT_EQ(r.FirstVisibleIndex, 1u);
  EXPECT_EQ(r.FirstVisibleEntry->Row, 2);
  for (int i = 0; i < 10; ++i) r.SelectPrevious();
  EXPECT_EQ(r.FirstVisibleIndex, 0u);
  EXPECT_EQ(r.FirstVisibleEntry, r.FirstEntry);

  // Continuous playback stays on the page: past its last row, row 0.
  ServerMode(5);
  for (int i = 0; i < 4; ++i) r.SelectNext();
  r.ContinuousPlayback = 1;
  EXPECT_TRUE(r.HasServerSelection());
  const std::size_t loads = service_->requests.size();
  r.SelectNext();
  EXPECT_EQ(r.SelectedIndex, 0u);
  EXPECT_FALSE(r.HasServerSelection());
  EXPECT_EQ(service_->requests.size(), loads);

  struct Ordinal {
    std::uint32_t page;
    const char* text;
  } ordinals[] = {{1, "1st"}, {2, "2nd"},  {3, "3rd"},  {4, "4th"},   {11, "11th"},
                  {12, "12th"}, {13, "13th"}, {21, "21st"}, {111, "111th"}};
  for (const Ordinal& o : ordinals)
    EXPECT_EQ(CubReplay_CL::PageHeaderText(o.page, 1, 2),
              std::string(o.text) + " page ( 1 - 2 records )");
}

TEST_F(ReplayBrowserTest, DeletingServerRowsRelinksAndRecounts) {
  CubReplay_CL& r = replay();
  ServerMode(3);
  r.SelectNext();  // row 1, this user's
  ASSERT_TRUE(r.SubmenuItemEnabled(48));
  r.SubmenuOpen = 1;
  r.SubmenuCursor = 48;
  Release(Bits::Decide);
  EXPECT_EQ(service_->deleted, std::vector<std::int32_t>{1001});
  EXPECT_EQ(r.PageCount, 2u);
  EXPECT_EQ(r.TotalCount, 2u);
  EXPECT_EQ(r.SelectedEntry, r.FirstEntry);
  EXPECT_EQ(r.FirstEntry->Next, r.LastEntry);
  EXPECT_EQ(r.LastEntry->Prev, r.FirstEntry);
  EXPECT_EQ(r.SelectedIndex, 0u);

  // The only row of a page: the same query loads again.
  ServerMode(1);
  service_->UserId = 8;
  const std::size_t loads = service_->requests.size();
  r.SubmenuOpen = 1;
  r.SubmenuCursor = 48;
  Release(Bits::Decide);
  EXPECT_EQ(service_->requests.size(), loads + 1);
  EXPECT_EQ(r.FirstEntry, nullptr);
  EXPECT_EQ(r.TotalCount, 0u);
}

// A row without a real replay id is never asked for: cache id 0 would play
// the local row under the cursor.
TEST_F(ReplayBrowserTest, OnlyARowWithARealReplayIdIsDownloaded) {
  CubReplay_CL& r = replay();
  service_->first_id = -1;
  ServerMode(3);  // replay ids -1, 0 and 1
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    ASSERT_EQ(r.SelectedIndex, static_cast<std::uint32_t>(row));
    EXPECT_FALSE(r.PlayServerReplay());
    EXPECT_EQ(service_->downloads, row < 2 ? std::vector<std::int32_t>{}
                                           : std::vector<std::int32_t>{1});
    EXPECT_EQ(root().Director.GetState(), CubSceneState::Replay);
    r.SelectNext();
  }
}

TEST_F(ReplayBrowserTest, OnlinePagesWithoutAServiceLeadToTheTitle) {
  Files(2);
  // The game's own client, until the service arrives, publishes no update.
  root().InetControl = std::make_unique<CubVLSimInetControl_CL>();
  CubReplay_CL& r = replay();
  EXPECT_EQ(Sounds([&] { Release(Bits::SlideRight); }), std::vector<int>{19});
  EXPECT_EQ(Sounds([&] { r.Update(); }), std::vector<int>{26});
  EXPECT_EQ(root().Director.GetState(), CubSceneState::Title);
  EXPECT_EQ(r.ListMode, 1);  // kept for the next visit
}

TEST_F(ReplayBrowserTest, OwnUploadsFlagDoneAndUploadOnTheNextUpdate) {
  Files(2);
  service_->uploaded = {Name(0)};
  CubReplay_CL& r = replay();
  r.ServerListStale = 0;
  Release(Bits::SlideRight);
  r.Update();
  ASSERT_EQ(r.ListMode, 1);
  EXPECT_EQ(r.LocalList->uploaded, 1);
  EXPECT_EQ(r.ServerListStale, 1);
  EXPECT_EQ(Sounds([&] { Release(Bits::Decide); }), std::vector<int>{26});
  EXPECT_EQ(r.UploadWanted, 0);
  r.SelectNext();
  EXPECT_EQ(Sounds([&] { Release(Bits::FlirToggle); }), std::vector<int>{26});
  Release(Bits::Decide);
  EXPECT_EQ(r.UploadWanted, 1);
  EXPECT_TRUE(service_->uploads.empty());  // not by the key
  r.Update();
  EXPECT_EQ(r.UploadWanted, 0);
  // Not a replay: its header cannot be read, so nothing is sent.
  EXPECT_TRUE(service_->uploads.empty());
  EXPECT_EQ(r.LocalList->next->uploaded, 0);
}

// A row whose file is gone when its upload starts: the list is read again,
// and the rows the service listed as uploaded keep their mark, so none of
// them can be sent twice.
TEST_F(ReplayBrowserTest, AFileGoneAtUploadLeavesTheOtherRowsDone) {
  Files(3);
  service_->uploaded = {Name(0), Name(2)};
  CubReplay_CL& r = replay();
  r.ServerListStale = 0;
  Release(Bits::SlideRight);
  r.Update();
  ASSERT_EQ(r.ListMode, 1);
  fs::remove("replay/" + Name(1));
  r.SelectNext();
  Release(Bits::Decide);
  ASSERT_EQ(r.UploadWanted, 1);
  // The refusal's dialog is answered with Return.
  int polls = 0;
  kit::test::SetPumpHook([&polls](int) {
    const int step = ++polls % 3;
    kit::test::SetKey(KEY_INPUT_RETURN, step == 2);
  });
  r.Update();
  ASSERT_EQ(r.LocalCount, 2u);
  EXPECT_EQ(r.LocalList->name, Name(0));
  EXPECT_EQ(r.LocalList->uploaded, 1);
  EXPECT_EQ(r.LocalList->next->name, Name(2));
  EXPECT_EQ(r.LocalList->next->uploaded, 1);
  // The cursor stays on the second row, now Name(2)'s: Decide is refused.
  EXPECT_EQ(r.LocalCursor, 1u);
  EXPECT_EQ(Sounds([&] { Release(Bits::Decide); }), std::vector<int>{26});
  EXPECT_EQ(r.UploadWanted, 0);
  r.Update();
  kit::test::SetPumpHook(nullptr);
  kit::test::SetKey(KEY_INPUT_RETURN, false);
  EXPECT_TRUE(service_->uploads.empty());
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
