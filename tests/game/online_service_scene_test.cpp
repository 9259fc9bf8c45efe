// The browser's online pages in the running game against the stand-in
// service: update news, sign-in with a preset account, the own uploads, a
// download the service spoils, the registration typed into the name box, and
// no secret left anywhere the game writes or shows.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "Control/Replay/cub_replay.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "kit/kit_test.h"
#include "main.h"
#include "tools/online_test_service/online_test_service.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace fs = std::filesystem;

constexpr char kPhrase[] = "ScenePhraseOf22Letters";
// MD5 of the server key "K1" followed by the phrase.
constexpr char kTokenOfK1[] = "171873f71393b9c521bac40511db446b";
constexpr char kUploaded[] = "20101224_180509_M05_0_001200pts.dat";
constexpr char kNotUploaded[] = "20101225_090000_M06_1_000800pts.dat";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string Settings(const OnlineTestService& service) {
  return "InfoUrl:" + service.BaseUrl() + "vlsim_latest_info.txt\r\n" + "TokenPhrase:" + kPhrase +
         "\r\n";
}

// Runs the browser for `frames` passes with the keys of `script`, keeping the
// online state of every pass (the dialogs block the game, not the passes).
harness::RunResult RunBrowser(const harness::TempGameDir& dir, int frames,
                              const std::string& script, std::vector<std::string>* online_states,
                              bool log_calls = false) {
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = frames;
  o.enter_state = CubSceneState::Replay;
  o.log_calls = log_calls;
  std::string error;
  EXPECT_TRUE(harness::ParseInputScript(script, &o.input, &error)) << error;
  o.on_pass = [&](int) {
    if (CubSystemManager_CL* root = CurrentRoot())
      online_states->push_back(harness::ExtraStateFields()["online"](*root));
  };
  return harness::Run(o);
}

// How many times a dialog of `kind` with these lines was put up; one stays up
// for several passes, so a run of passes showing it counts once.
int DialogsShown(const std::vector<std::string>& states, const std::string& kind,
                 const std::vector<std::string>& lines) {
  std::string modal = "\"modal\": {\"kind\": \"" + kind + "\", \"lines\": [";
  for (std::size_t i = 0; i < lines.size(); ++i)
    modal += (i ? ", " : "") + harness::JsonString(lines[i]);
  modal += "]}";
  int shown = 0;
  bool up = false;
  for (const std::string& s : states) {
    const bool now = s.find(modal) != std::string::npos;
    if (now && !up) ++shown;
    up = now;
  }
  return shown;
}

std::string CallLogText() {
  std::string out;
  for (const kit::test::CallEntry& e : kit::test::CallLog()) out += e.name + " " + e.args + "\n";
  return out;
}

TEST(OnlineServiceScene, BrowserFetchesNewsAndSignsIn) {
  OnlineTestService service{kPhrase};
  ASSERT_NE(service.Start(), 0);
  service.SetInfo(106, "news of the day");
  service.AddAccount("Abc", 12);
  service.SetNextKey("K1");
  service.SetAnswer("replay_records/my_datas",
                    "OK\n{KEY}\n" + std::string(kUploaded) + "\nnot_here.dat\n");
  harness::TempGameDir dir;
  dir.WriteFile("online.cfg", Settings(service));
  dir.WriteFile("user_signature.dat", "Abc\r\n12\r\n105\r\nold news\r\n");
  dir.WriteFile(std::string("replay/") + kUploaded, "x");
  dir.WriteFile(std::string("replay/") + kNotUploaded, "x");

  // D (slide right) opens the own-uploads page; Return answers each notice.
  std::vector<std::string> online_states;
  const harness::RunResult r = RunBrowser(dir, 20,
                                          "4 key 32 down\n5 key 32 up\n"
                                          "8 key 28 down\n9 key 28 up\n"
                                          "11 key 28 down\n12 key 28 up\n",
                                          &online_states);
  ASSERT_EQ(r.error, "");
  ASSERT_TRUE(r.state.count("online"));
  const std::string online = r.state.at("online");
  for (const char* part : {"\"startup_pending\": 0", "\"user_name\": \"Abc\"", "\"user_id\": 12",
                           "\"latest_version\": 106", "\"last_seen_version\": 106",
                           "\"message\": \"news of the day\"", "\"signed_in\": true",
                           "\"modal\": null"})
    EXPECT_NE(online.find(part), std::string::npos) << part << " in " << online;
  // Both notices once each, each answered by its own key press.
  EXPECT_EQ(DialogsShown(online_states, "ok",
                         {"Latest version found.", "", "official page URL:", "  "}),
            1);
  EXPECT_EQ(DialogsShown(online_states, "ok",
                         {"(!) Information", "----------------------------------------",
                          "news of the day"}),
            1);

  const auto requests = service.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].path, "vlsim_latest_info.txt");
  EXPECT_EQ(requests[1].path, "users/auth");
  EXPECT_EQ(requests[1].fields.at("user[name]"), "Abc");
  // The own uploads carry the token of the key the sign-in handed out.
  EXPECT_EQ(requests[2].method, "GET");
  EXPECT_EQ(requests[2].path, "replay_records/my_datas");
  EXPECT_EQ(requests[2].fields.at("user[name]"), "Abc");
  EXPECT_EQ(requests[2].fields.at("user[token]"), kTokenOfK1);

  // The page marks the file the service named, and only it.
  const std::string replay = r.state.at("replay");
  EXPECT_NE(replay.find("\"list_mode\": 1"), std::string::npos) << replay;
  EXPECT_EQ(r.state.at("scene_state"), std::to_string(CubSceneState::Replay));
  for (const auto& [name, uploaded] : {std::pair{kUploaded, true}, std::pair{kNotUploaded, false}})
    EXPECT_NE(replay.find(harness::JsonString(CubReplay_CL::UploadRowText(name, uploaded))),
              std::string::npos)
        << name << " in " << replay;
  EXPECT_EQ(CubReplay_CL::UploadRowText(kUploaded, true).rfind("Done", 0), 0u);
  EXPECT_NE(CubReplay_CL::UploadRowText(kNotUploaded, false).rfind("Done", 0), 0u);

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
    EXPECT_EQ(value.find(kTokenOfK1), std::string::npos) << name;
  }
}

// The run ends with the update notice still open: the state is the one of
// that last pass, the notice in it, and the closing game asks the service
// nothing more (no sign-in after the notice is answered by the close).
TEST(OnlineServiceScene, ARunEndingOnAnOpenNoticeShowsItAndSendsNothingMore) {
  OnlineTestService service{kPhrase};
  ASSERT_NE(service.Start(), 0);
  service.SetInfo(106, "news of the day");
  service.AddAccount("Abc", 12);
  service.SetNextKey("K1");
  harness::TempGameDir dir;
  dir.WriteFile("online.cfg", Settings(service));
  dir.WriteFile("user_signature.dat", "Abc\r\n12\r\n105\r\nold news\r\n");
  std::vector<std::string> online_states;
  // D opens the own-uploads page, which starts the service: the notice comes.
  const harness::RunResult r = RunBrowser(dir, 8, "4 key 32 down\n5 key 32 up\n", &online_states);
  ASSERT_EQ(r.error, "");
  ASSERT_TRUE(r.state.count("online"));
  std::string notice = "\"modal\": {\"kind\": \"ok\", \"lines\": [";
  for (const char* line : {"Latest version found.", "", "official page URL:", "  "})
    notice += std::string(notice.back() == '[' ? "" : ", ") + harness::JsonString(line);
  EXPECT_NE(r.state.at("online").find(notice), std::string::npos) << r.state.at("online");
  const auto requests = service.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "vlsim_latest_info.txt");
}

// A download the service answers 200 with text instead of a replay: the
// broken-file dialog, nothing in the cache, no stray file; and through the
// whole run no file, output or drawn text holds the phrase or a token.
TEST(OnlineServiceScene, SpoiledDownloadLeavesTheCacheAndNothingTellsASecret) {
  OnlineTestService service{kPhrase};
  ASSERT_NE(service.Start(), 0);
  service.SetInfo(106, "news of the day");
  service.AddAccount("Abc", 12);
  service.SetNextKey("K1");
  service.SetAnswer("replay_records/index",
                    "OK\n{KEY}\n1\n1\n0,7,321,2,x,5,y,12000,916,3,2,10,1,2,4,Zed\n");
  OnlineTestService::Fault spoiled;
  spoiled.kind = OnlineTestService::FaultKind::Reply;
  spoiled.body = "NG\n";
  service.SetFault("replay_records/download", spoiled);
  harness::TempGameDir dir;
  dir.WriteFile("online.cfg", Settings(service));
  // The news already seen: no notice comes between the pages.
  dir.WriteFile("user_signature.dat", "Abc\r\n12\r\n106\r\nnews of the day\r\n");

  // D twice to the service's list, Return opens the row's menu, Return plays;
  // Return answers the dialog.
  std::vector<std::string> online_states;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const harness::RunResult r = RunBrowser(dir, 30,
                                          "4 key 32 down\n5 key 32 up\n"
                                          "8 key 32 down\n9 key 32 up\n"
                                          "12 key 28 down\n13 key 28 up\n"
                                          "15 key 28 down\n16 key 28 up\n"
                                          "25 key 28 down\n26 key 28 up\n",
                                          &online_states, true);
  const std::string printed =
      testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  ASSERT_EQ(r.error, "");

  std::vector<std::string> paths;
  std::vector<std::string> secrets = {kPhrase};
  for (const OnlineTestService::Request& q : service.Requests()) {
    paths.push_back(q.path);
    if (auto it = q.fields.find("user[token]"); it != q.fields.end()) secrets.push_back(it->second);
  }
  EXPECT_EQ(paths, (std::vector<std::string>{"vlsim_latest_info.txt", "users/auth",
                                             "replay_records/my_datas", "vlsim_latest_info.txt",
                                             "users/auth", "replay_records/index",
                                             "replay_records/download"}));
  ASSERT_EQ(secrets.size(), 4u);
  EXPECT_EQ(secrets[1], kTokenOfK1);
  EXPECT_EQ(service.Requests().back().fields.at("replay_record[id]"), "321");

  EXPECT_EQ(DialogsShown(online_states, "ok",
                         {"リプレイデータが壊れています。",
                          "----------------------------------------------------",
                          "This replay file is broken."}),
            1);
  ASSERT_TRUE(r.state.count("online"));
  EXPECT_NE(r.state.at("online").find("\"modal\": null"), std::string::npos);
  EXPECT_NE(r.state.at("replay").find("\"list_mode\": 2"), std::string::npos);
  EXPECT_EQ(r.state.at("scene_state"), std::to_string(CubSceneState::Replay));

  // The cache stays empty and nothing half-received is left anywhere.
  const fs::path cache = fs::path(dir.path()) / "replay" / "cache";
  EXPECT_TRUE(fs::is_directory(cache));
  EXPECT_TRUE(fs::is_empty(cache));
  std::vector<fs::path> written;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir.path())) {
    if (!e.is_regular_file()) continue;
    const fs::path relative = fs::relative(e.path(), dir.path());
    const std::string name = relative.filename().string();
    EXPECT_FALSE(name.ends_with(".tmp") || name.ends_with(".part") ||
                 name.find("download") != std::string::npos)
        << relative;
    // The build's own pictures and sounds are linked in; the game never writes them.
    std::error_code ec;
    if (fs::equivalent(e.path(), fs::path(harness::GameFolder()) / relative, ec)) continue;
    if (relative != "online.cfg") written.push_back(e.path());
  }

  // Every file the game could have written, the state of every pass, the
  // state summary, the sound log, every drawn text and all it printed.
  std::vector<std::pair<std::string, std::string>> outputs = {
      {"state", harness::StateJson(r)},
      {"sound log", harness::SoundLog()},
      {"call log", CallLogText()},
      {"printed", printed}};
  for (const std::string& s : online_states) outputs.emplace_back("online state", s);
  for (const fs::path& p : written) outputs.emplace_back(p.string(), ReadAll(p.string()));
  EXPECT_GT(written.size(), 0u);
  for (const auto& [where, text] : outputs)
    for (const std::string& secret : secrets)
      EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << where;
}

// Without an account the page asks for a name: typed into the name box with
// real keys, a leading blank is refused, trailing blanks go, the confirmation
// and the success wait take Return; the account file and the backup follow.
TEST(OnlineServiceScene, RegistrationTypedIntoTheNameBox) {
  OnlineTestService service{kPhrase};
  ASSERT_NE(service.Start(), 0);
  service.SetInfo(105, "");  // no notice before the registration
  service.AddAccount("Abc", 12);
  harness::TempGameDir dir;
  dir.WriteFile("online.cfg", Settings(service));
  const std::string config("settings\0\x01\xff", 11);
  dir.WriteFile("config.dat", config);

  std::vector<std::string> online_states;
  const harness::RunResult r = RunBrowser(dir, 24,
                                          "4 key 32 down\n5 key 32 up\n"
                                          "7 text  x\n"
                                          "8 key 28 down\n9 key 28 up\n"
                                          "11 text Ab c  \n"
                                          "12 key 28 down\n13 key 28 up\n"
                                          "15 key 28 down\n16 key 28 up\n"
                                          "19 key 28 down\n20 key 28 up\n",
                                          &online_states, true);
  ASSERT_EQ(r.error, "");
  const std::string drawn = CallLogText();
  for (const char* text : {"White-spaces are not allowed at the before of the user name",
                           "  user name : \"Ab c\"", "Registration was successful."})
    EXPECT_NE(drawn.find(text), std::string::npos) << text;

  // Only the name without its trailing blanks went out, once.
  const auto requests = service.Requests();
  std::vector<std::string> paths;
  for (const OnlineTestService::Request& q : requests) paths.push_back(q.path);
  ASSERT_EQ(paths, (std::vector<std::string>{"vlsim_latest_info.txt", "users/create",
                                             "users/backup_config", "users/auth",
                                             "replay_records/my_datas"}));
  EXPECT_EQ(requests[1].fields, (std::map<std::string, std::string>{{"user[name]", "Ab c"}}));
  EXPECT_EQ(requests[2].fields.at("user[id]"), "13");
  EXPECT_EQ(service.BackedUpConfig(), config);
  EXPECT_EQ(requests[3].fields.at("user[name]"), "Ab c");
  EXPECT_EQ(requests[3].fields.at("user[id]"), "13");

  const std::string online = r.state.at("online");
  for (const char* part : {"\"user_name\": \"Ab c\"", "\"user_id\": 13", "\"signed_in\": true"})
    EXPECT_NE(online.find(part), std::string::npos) << part << " in " << online;
  const std::string account = dir.path() + "/user_signature.dat";
  EXPECT_EQ(ReadAll(account), "Ab c\r\n13\r\n105\r\n\r\n");
  struct stat info {};
  ASSERT_EQ(stat(account.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
