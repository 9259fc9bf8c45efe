// The online service's update check and account against the in-process
// stand-in service: the account file's bytes, the update information,
// registration, sign-in, the token and the settings backup.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Control/Online/cub_vlsim_inet_control.h"
#include "game_fixture.h"
#include "tools/online_test_service/online_test_service.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace fs = std::filesystem;
constexpr char kPhrase[] = "abcdefghijklmnopqrstuv";  // 22 characters, as the service shares

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The client with its dialogs, name box and key waits scripted.
class ScriptedClient : public CubVLSimInetControl_CL {
 public:
  void ShowOkDialog(const char* const* lines, std::int32_t count) override {
    dialogs.emplace_back(lines, lines + count);
  }
  std::int32_t InputUserName(char* buffer, std::int32_t max_bytes) override {
    if (names.empty()) return 2;
    const std::string name = names.front().substr(0, static_cast<std::size_t>(max_bytes));
    names.pop_front();
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return 1;
  }
  // OK at once: no one presses keys here.
  std::int32_t WaitOkKey() override { return KEY_INPUT_RETURN; }
  std::int32_t WaitKeysReleased() override { return 1; }
  std::int32_t WaitOkCancelKey() override {
    if (answers.empty()) return 0;
    const std::int32_t answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::vector<std::vector<std::string>> dialogs;
  std::deque<std::string> names;
  std::deque<std::int32_t> answers;
};

class OnlineAccountTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_NE(service.Start(), 0);
    WriteAll("online.cfg", "InfoUrl:" + service.BaseUrl() + "vlsim_latest_info.txt\r\n" +
                               "OfficialPage:https://example.org/torvax/\r\nTokenPhrase:" + kPhrase +
                               "\r\n");
    client.Root = &root();
    client.ReadOnlineSettings();
    client.BaseUrl = service.BaseUrl();
  }
  std::vector<OnlineTestService::Request> Sent(const std::string& path) {
    std::vector<OnlineTestService::Request> out;
    for (auto& r : service.Requests())
      if (r.path == path) out.push_back(r);
    return out;
  }
  OnlineTestService service{kPhrase};
  ScriptedClient client;
};

TEST_F(OnlineAccountTest, AccountFileReadsByItsByteRules) {
  struct Case {
    std::string file;
    bool account;
    std::string name;
    std::int32_t id;
    std::string message;  // LastSeenMessage after the read
  };
  const Case cases[] = {
      {"Abc\r\n12\r\n105\r\nnews\r\n", true, "Abc", 12, "news"},
      {"Abc\nletters\n105\nnews\n", false, "Abc", -1, "kept"},
      // Ids are 0..2147483647: one that wraps, or is no account's, is none;
      // the news seen is still read, as for a file written without one.
      {"Abc\n0\n105\nnews\n", true, "Abc", 0, "news"},
      {"Abc\n4294967295\n105\nnews\n", false, "Abc", -1, "news"},
      {"Abc\n-5\n105\nnews\n", false, "Abc", -1, "news"},
      {"Abc\n2147483648\n105\nnews\n", false, "Abc", -1, "news"},
      {"Abc\n2147483647\n105\nnews\n", true, "Abc", 2147483647, "news"},
      {"Abc\n12\n105\n", true, "Abc", 12, "kept"},  // three lines: the message stays
      {"ABCDEFGHIJKLMNOPQRST\n3\n0\n\n", true, "ABCDEFGHIJKLMNOP", 3, ""},
      {"ABCDEFGHIJKLMNO日本\n3\n0\n\n", true, "ABCDEFGHIJKLMNO", 3, ""},  // never half a character
      {"Abc\n12\nnone\n", false, "Abc", 12, "kept"},
      {"\n-1\n105\nnews\n", false, "", -1, "news"},  // written without an account
      {"\n-1\n105\n", false, "", -1, "kept"},
      // The name ends at a NUL, so what is read as an account writes back as one.
      {std::string("Ab\0cd\n12\n105\nnews\n", 18), true, "Ab", 12, "news"},
      {std::string("\r\r\0\0\r\n12\r\n105\r\n", 15), false, "", 12, "kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteAll("user_signature.dat", c.file);
    client.UserName = "?";
    client.UserId = 99;
    client.LastSeenMessage = "kept";
    EXPECT_EQ(client.ReadUserSignature(), c.account);
    EXPECT_EQ(client.UserName, c.name);
    EXPECT_EQ(client.UserId, c.id);
    EXPECT_EQ(client.LastSeenMessage, c.message);
  }
  // A version that wraps is none known; the account stands.
  WriteAll("user_signature.dat", "Abc\n12\n4294967401\nnews\n");
  client.LastSeenVersion = 7;
  EXPECT_TRUE(client.ReadUserSignature());
  EXPECT_EQ(client.LastSeenVersion, 0);
  fs::remove("user_signature.dat");
  EXPECT_FALSE(client.ReadUserSignature());
}

TEST_F(OnlineAccountTest, AccountFileIsWrittenWholeAndOwnerOnly) {
  client.UserName = "Abc";
  client.UserId = 12;
  client.LatestVersion = 106;
  client.Message = "ニュース";
  // Made new, it is the owner's alone from the start, whatever the umask lets through.
  fs::remove("user_signature.dat");
  const mode_t umask_was = ::umask(0);
  const bool made = client.WriteUserSignature();
  ::umask(umask_was);
  ASSERT_TRUE(made);
  struct stat made_as {};
  ASSERT_EQ(stat("user_signature.dat", &made_as), 0);
  EXPECT_EQ(made_as.st_mode & 0777, 0600u);
  // One there before is made so.
  WriteAll("user_signature.dat", "old");
  chmod("user_signature.dat", 0644);
  ASSERT_TRUE(client.WriteUserSignature());
  EXPECT_EQ(ReadAll("user_signature.dat"), "Abc\r\n12\r\n106\r\nニュース\r\n");
  struct stat info {};
  ASSERT_EQ(stat("user_signature.dat", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_FALSE(fs::exists("user_signature.dat.tmp"));
}

// As the other player files: one the player made read-only stays as it is,
// also for a game run as root, and the error log says why.
TEST_F(OnlineAccountTest, AReadOnlyAccountFileIsLeftAsItIs) {
  client.UserName = "Abc";
  client.UserId = 12;
  const std::string old = "Old\r\n3\r\n105\r\n\r\n";
  WriteAll("user_signature.dat", old);
  chmod("user_signature.dat", 0400);
  EXPECT_FALSE(client.WriteUserSignature());
  EXPECT_EQ(ReadAll("user_signature.dat"), old);
  struct stat info {};
  ASSERT_EQ(stat("user_signature.dat", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0400u);
  EXPECT_NE(ReadAll("error_v300.log")
                .find("./user_signature.dat: not written, as the game may not write to it"),
            std::string::npos);
}

TEST_F(OnlineAccountTest, UpdateInformationAndItsNotices) {
  service.SetInfoText("url:" + service.BaseUrl() + " \r\nver:106\r\nmes:hello\r\n");
  client.CheckLatestInfo();
  EXPECT_EQ(client.BaseUrl, service.BaseUrl());
  EXPECT_EQ(client.LatestVersion, 106);
  EXPECT_EQ(client.Message, "hello");
  EXPECT_TRUE(client.dialogs.empty());

  // An empty line stops the reading; "mes:" with one character empties it.
  service.SetInfoText("ver:107\n\nmes:later\n");
  client.CheckLatestInfo();
  EXPECT_EQ(client.LatestVersion, 107);
  EXPECT_EQ(client.Message, "hello");
  service.SetInfoText("mes:x\nver:108\n");
  client.CheckLatestInfo();
  EXPECT_EQ(client.Message, "");
  EXPECT_EQ(client.LatestVersion, 107);
  // A version that does not fit is refused: the one known stays.
  for (const char* info : {"ver:4294967401\n", "ver:-1\n"}) {
    service.SetInfoText(info);
    client.CheckLatestInfo();
    EXPECT_EQ(client.LatestVersion, 107) << info;
  }

  // Unreachable: the seven lines; a local failure (no address): nothing.
  service.SetFault("vlsim_latest_info.txt", {OnlineTestService::FaultKind::Status500, "", 0, 0});
  client.CheckLatestInfo();
  ASSERT_EQ(client.dialogs.size(), 1u);
  ASSERT_EQ(client.dialogs[0].size(), 7u);
  EXPECT_EQ(client.dialogs[0][0], "サーバに接続できませんでした。");
  EXPECT_EQ(client.dialogs[0][6], "Please try again after confirmation");
  EXPECT_EQ(client.LatestVersion, 107);
  client.InfoUrl.clear();
  client.CheckLatestInfo();
  EXPECT_EQ(client.dialogs.size(), 1u);

  client.ShowLatestVersion();
  EXPECT_EQ(client.dialogs.back(), (std::vector<std::string>{
                                       "Latest version found.", "", "official page URL:",
                                       "  https://example.org/torvax/"}));

  struct Case {
    std::size_t bytes;
    std::vector<std::size_t> lines;
  };
  for (const Case& c : {Case{120, {50, 50, 20}}, Case{400, {50, 50, 50, 50, 50, 150}}}) {
    client.Message = std::string(c.bytes, 'm');
    client.dialogs.clear();
    client.ShowInformation();
    ASSERT_EQ(client.dialogs.size(), 1u);
    const auto& lines = client.dialogs[0];
    ASSERT_EQ(lines.size(), c.lines.size() + 2);
    EXPECT_EQ(lines[0], "(!) Information");
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(lines[i + 2].size(), c.lines[i]);
  }
  // A double-byte character at byte 50 moves whole to the next line.
  client.Message = std::string(49, 'm') + "日本";
  client.dialogs.clear();
  client.ShowInformation();
  EXPECT_EQ(client.dialogs[0][2], std::string(49, 'm'));
  EXPECT_EQ(client.dialogs[0][3], "日本");
  // Seen already, or nothing to say: no dialog.
  client.LastSeenMessage = client.Message;
  client.ShowInformation();
  client.Message.clear();
  client.ShowInformation();
  EXPECT_EQ(client.dialogs.size(), 1u);
}

TEST_F(OnlineAccountTest, RegistrationTrimsAsksAgainAndTakesTheAnswer) {
  WriteAll("config.dat", "Screen:1\r\n");
  // A leading blank asks again; trailing blanks go, the inner one stays.
  client.names = {" x", "Ab c  "};
  client.answers = {1};
  ASSERT_TRUE(client.RegisterUser());
  auto created = Sent("users/create");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].body, "user[name]=Ab%20c");
  EXPECT_EQ(client.UserName, "Ab c");
  EXPECT_EQ(client.UserId, 1);
  EXPECT_EQ(ReadAll("user_signature.dat").substr(0, 9), "Ab c\r\n1\r\n");
  EXPECT_EQ(service.BackedUpConfig(), "Screen:1\r\n");

  struct Case {
    std::string answer;
    bool accepted;
    std::int32_t id;
  };
  const Case cases[] = {{"OK\n2147483647\n", true, 2147483647},
                        {"OK\n4294967295\n", false, -1},  // would wrap to -1
                        {"OK\n0\n", true, 0},
                        {"OK\n-7\n", false, -1},
                        {"OK\nabc\n", false, -1},
                        {"NG\nname taken\n", false, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    service.SetFault("users/create", {OnlineTestService::FaultKind::Reply, c.answer, 0, 0});
    client.UserId = 5;
    client.names = {"Zed"};
    client.answers = {1, 0};  // confirm the name; then do not try again
    kit::test::EnableCallLog(true, kit::test::kDrawCalls);
    kit::test::ClearCallLog();
    EXPECT_EQ(client.RegisterUser(), c.accepted);
    EXPECT_EQ(client.UserId, c.id);
    bool reason_shown = false;
    for (const auto& call : kit::test::CallLog())
      if (call.args.find("Error reason:") != std::string::npos) reason_shown = true;
    EXPECT_EQ(reason_shown, c.answer[0] == 'N');
  }
  // Nothing typed ends the registration.
  client.names.clear();
  EXPECT_FALSE(client.RegisterUser());
}

TEST_F(OnlineAccountTest, SignInSetsTheKeyAndBacksUpOnlyWhenAsked) {
  WriteAll("config.dat", "Key:1\r\n");
  WriteAll("user_signature.dat", "Abc\r\n12\r\n105\r\n\r\n");
  service.AddAccount("Abc", 12);
  service.SetNextKey("K1");
  ASSERT_TRUE(client.Authenticate());
  EXPECT_EQ(client.ServerKey, "K1");
  EXPECT_TRUE(client.SignedIn);
  auto auth = Sent("users/auth");
  ASSERT_EQ(auth.size(), 1u);
  EXPECT_EQ(auth[0].body,
            "user[name]=Abc&user[id]=12&user[game_version]=105&user[replay_version]=104&"
            "user[replay_require_version]=105");
  EXPECT_TRUE(Sent("users/backup_config").empty());

  // The token: the key without line ends, then the phrase.
  const std::string token = OnlineTestService::Md5Hex(std::string("K1") + kPhrase);
  EXPECT_EQ(client.MakeUserToken("K1"), token);
  EXPECT_EQ(client.MakeUserToken("K1\r"), token);

  service.SetFault("users/auth", {OnlineTestService::FaultKind::Reply, "OK\nK2\nneed config \n", 0, 0});
  ASSERT_TRUE(client.Authenticate());
  EXPECT_TRUE(Sent("users/backup_config").empty());
  service.SetFault("users/auth", {OnlineTestService::FaultKind::Reply, "OK\nK3\nneed config\n", 0, 0});
  ASSERT_TRUE(client.Authenticate());
  EXPECT_EQ(client.ServerKey, "K3");
  ASSERT_EQ(Sent("users/backup_config").size(), 1u);
  EXPECT_EQ(service.BackedUpConfig(), "Key:1\r\n");

  // Refused or failed: the reason shows, the key stays.
  service.SetFault("users/auth", {OnlineTestService::FaultKind::Reply, "NG\nbanned\n", 0, 0});
  EXPECT_FALSE(client.Authenticate());
  EXPECT_EQ(client.dialogs.back(),
            (std::vector<std::string>{"Connection failed.", "---- reason ----", "banned"}));
  service.SetFault("users/auth", {OnlineTestService::FaultKind::Redirect, "", 0, 0});
  EXPECT_FALSE(client.Authenticate());
  EXPECT_EQ(client.dialogs.back()[2], "HTTP status code error. (302)");
  EXPECT_EQ(client.ServerKey, "K3");
  EXPECT_FALSE(client.SignedIn);
}

TEST(OnlineTagText, KeepsLettersDigitsAndDoubleByteCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"ab 12\r\n", "ab12"},
      {"x\" OR \"1\"=\"1", "xOR11"},
      {"戦車 tank%_'", "戦車tank"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(CubVLSimInetControl_CL::CleanTagText(in), out);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
