// The browser's online page in the running game against the stand-in
// service: update news, sign-in with a preset account, the account file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Control/cub_scene_state.h"
#include "tools/online_test_service/online_test_service.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

constexpr char kPhrase[] = "ScenePhraseOf22Letters";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(OnlineServiceScene, BrowserFetchesNewsAndSignsIn) {
  OnlineTestService service{kPhrase};
  ASSERT_NE(service.Start(), 0);
  service.SetInfo(106, "news of the day");
  service.AddAccount("Abc", 12);
  service.SetNextKey("SrvKeyQ7x");
  harness::TempGameDir dir;
  dir.WriteFile("online.cfg", "InfoUrl:" + service.BaseUrl() + "vlsim_latest_info.txt\r\n" +
                                  "TokenPhrase:" + kPhrase + "\r\n");
  dir.WriteFile("user_signature.dat", "Abc\r\n12\r\n105\r\nold news\r\n");

  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = 12;
  o.enter_state = CubSceneState::Replay;
  std::string error;
  // D (slide right) opens the own-uploads page.
  ASSERT_TRUE(harness::ParseInputScript("4 key 32 down\n5 key 32 up\n", &o.input, &error)) << error;
  const harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.error, "");
  ASSERT_TRUE(r.state.count("online"));
  const std::string online = r.state.at("online");
  for (const char* part : {"\"startup_pending\": 0", "\"user_name\": \"Abc\"", "\"user_id\": 12",
                           "\"latest_version\": 106", "\"last_seen_version\": 106",
                           "\"message\": \"news of the day\"", "\"signed_in\": true"})
    EXPECT_NE(online.find(part), std::string::npos) << part << " in " << online;

  const auto requests = service.Requests();
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "vlsim_latest_info.txt");
  EXPECT_EQ(requests[1].path, "users/auth");
  EXPECT_EQ(requests[1].fields.at("user[name]"), "Abc");

  // (Sign-in read the account file again after the start-up rewrote it.)
  // The account file took the news; it is the owner's alone; neither it nor
  // the state tells the phrase or the key.
  const std::string account = dir.path() + "/user_signature.dat";
  EXPECT_EQ(ReadAll(account), "Abc\r\n12\r\n106\r\nnews of the day\r\n");
  struct stat info {};
  ASSERT_EQ(stat(account.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  for (const auto& [name, value] : r.state) {
    EXPECT_EQ(value.find(kPhrase), std::string::npos) << name;
    EXPECT_EQ(value.find("SrvKeyQ7x"), std::string::npos) << name;
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
