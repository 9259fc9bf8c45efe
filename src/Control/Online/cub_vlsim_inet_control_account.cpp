// The online service's update check and account: the settings file, the
// account file, registration, sign-in, the token and the settings backup.

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "Control/Files/cub_player_file.h"
#include "Control/cub_modal_scope.h"
#include "Control/cub_object_factory.h"
#include "Control/cub_system_manager.h"
#include "Control/Online/cub_vlsim_inet_control.h"
#include "kit/kit.h"

namespace {

constexpr char kAccountFile[] = "./user_signature.dat";
constexpr char kSettingsFile[] = "./online.cfg";
constexpr char kConfigFile[] = "./config.dat";
constexpr std::int32_t kGameVersion = 105;
constexpr std::size_t kNameBytes = 16;
constexpr std::size_t kInfoLineBytes = 50;
constexpr std::size_t kMaxLineBytes = 1 << 16;

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// One line with its line feed; nullopt at the end of the file.
std::optional<std::string> ReadLine(std::FILE* file) {
  std::string line;
  int c = 0;
  while ((c = std::fgetc(file)) != EOF) {
    if (line.size() < kMaxLineBytes) line += static_cast<char>(c);
    if (c == '\n') break;
  }
  if (line.empty() && c == EOF) return std::nullopt;
  return line;
}

// Ids the service hands out (an answer of 0 is taken as id 0), and versions
// (0: none known).
constexpr std::int64_t kFirstUserId = 0;
constexpr std::int64_t kFirstVersion = 0;

// A decimal value as the account file and the service write it: leading
// blanks, a sign, digits, the rest ignored. Read in 64 bits, so a number that
// does not fit 32 bits is seen as such instead of wrapping into another one.
std::int64_t DecimalText(const std::string& text) {
  return std::strtoll(text.c_str(), nullptr, 10);  // saturates past 64 bits
}

bool InRange(std::int64_t value, std::int64_t first) { return value >= first && value <= INT32_MAX; }

// False when the line holds no number (a line that begins with "0" is the
// number 0); otherwise the value, which the caller checks against its range.
bool ReadNumber(const std::string& line, std::int64_t* value) {
  *value = DecimalText(line);
  return !(line[0] != '0' && *value == 0);
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (true) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

std::string Line(const std::vector<std::string>& lines, std::size_t index) {
  return index < lines.size() ? lines[index] : std::string();
}

void ShowLines(CubVLSimInetControl_CL* service, const std::vector<std::string>& lines) {
  std::vector<const char*> pointers;
  for (const std::string& line : lines) pointers.push_back(line.c_str());
  service->ShowOkDialog(pointers.data(), static_cast<std::int32_t>(pointers.size()));
}

}  // namespace

std::size_t CubVLSimInetControl_CL::CharBoundary(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t at = 0;
  while (at < limit) {
    const std::size_t width = IsLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
    if (at + width > limit) break;
    at += width;
  }
  return at;
}

void CubVLSimInetControl_CL::ReadOnlineSettings() {
  InfoUrl.clear();
  OfficialPage.clear();
  TokenPhrase.clear();
  CaFile.clear();
  const std::optional<std::string> path = kit::ResolveReadPath(kSettingsFile);
  std::FILE* file = path ? CubPlayerFile_CL::OpenPlainStream(*path, "rb") : nullptr;
  if (!file) return;
  while (std::optional<std::string> line = ReadLine(file)) {
    const std::string text = CubHttpClient_CL::StripNewlines(*line);
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = text.substr(0, colon);
    const std::string value = text.substr(colon + 1);
    if (key == "InfoUrl") InfoUrl = value;
    else if (key == "OfficialPage") OfficialPage = value;
    else if (key == "TokenPhrase") TokenPhrase = value;
    else if (key == "CaFile") CaFile = value;
  }
  std::fclose(file);
}

void CubVLSimInetControl_CL::StartUp(CubSystemManager_CL* root) {
  Root = root;
  if (FrameGraph != -1) DeleteGraph(FrameGraph);
  FrameGraph = LoadGraphWithFallback("./res/gui/replay_frame01.bmp");
  if (BackgroundGraph != -1) DeleteGraph(BackgroundGraph);
  BackgroundGraph = LoadGraphWithFallback("./res/gui/replay_bg04.bmp");
  if (Font != -1) DeleteFontToHandle(Font);
  Font = CreateFontToHandle(nullptr, 12, -1, 0, -1, -1, 0, -1);
  ReadOnlineSettings();
  Transport.Reset();
  Transport.SetCaFile(CaFile);
  if (!StartupPending) return;
  StartupPending = 0;
  BaseUrl.clear();
  Message.clear();
  ServerKey.clear();
  LatestVersion = 0;
  ReadUserSignature();
  CheckLatestInfo();
  WriteUserSignature();
}

bool CubVLSimInetControl_CL::ReadUserSignature() {
  const std::optional<std::string> path = kit::ResolveReadPath(kAccountFile);
  // Only a plain file: a pipe under its name would hold the game for good.
  std::FILE* file = path ? CubPlayerFile_CL::OpenPlainStream(*path, "rb") : nullptr;
  if (!file) return false;
  const auto finish = [&](bool result) {
    std::fclose(file);
    return result;
  };
  std::optional<std::string> line = ReadLine(file);
  if (!line || line->empty() || (*line)[0] == '\0') return finish(false);
  std::string name = line->substr(0, 255);
  // A NUL ends the name as it ends any text: kept, CRs and a NUL would read
  // as an account here and as none once written back.
  name = name.substr(0, name.find('\0'));
  // Sixteen bytes at most, and never half a character.
  name = CubHttpClient_CL::StripNewlines(name);
  UserName = name.substr(0, CharBoundary(name, kNameBytes));
  line = ReadLine(file);
  if (!line || (*line)[0] == '\0') return finish(false);
  std::int64_t number = 0;
  if (!ReadNumber(*line, &number)) {
    UserId = -1;
    return finish(false);
  }
  // An id the service never gives (negative, past 32 bits) is no account;
  // the rest of the file is still read, as for one written without an account.
  UserId = InRange(number, kFirstUserId) ? static_cast<std::int32_t>(number) : -1;
  line = ReadLine(file);
  if (!line || (*line)[0] == '\0') return finish(false);
  if (!ReadNumber(*line, &number)) return finish(false);
  LastSeenVersion = InRange(number, kFirstVersion) ? static_cast<std::int32_t>(number) : 0;
  line = ReadLine(file);
  if (line && (*line)[0] != '\0') LastSeenMessage = CubHttpClient_CL::StripNewlines(*line);
  // Three lines are an account as well; an empty name or id -1 is none.
  return finish(!UserName.empty() && UserId != -1);
}

bool CubVLSimInetControl_CL::WriteUserSignature() {
  const std::string text = UserName + "\r\n" + std::to_string(UserId) + "\r\n" +
                           std::to_string(LatestVersion) + "\r\n" + Message + "\r\n";
  // The name and id are the account's only credential: the file is the
  // owner's alone. Written as the other player files are, so a crash never
  // leaves half of it and a file the player made read-only stays as it is.
  return CubPlayerFile_CL::WriteOwnerOnly(kAccountFile, text);
}

std::string CubVLSimInetControl_CL::MakeUserToken(const std::string& key) {
  return Transport.Md5Hex(CubHttpClient_CL::StripNewlines(key) + TokenPhrase);
}

void CubVLSimInetControl_CL::CheckLatestInfo() {
  std::string text;
  if (!Transport.RequestText(InfoUrl, true, &text)) {
    LastErrorKind = Transport.ErrorKind();
    LastErrorText = Transport.ErrorText();
    if (Transport.ErrorKind() & 0x600000) {
      ShowLines(this, {"サーバに接続できませんでした。", "ネットワークに接続されていないか、サーバが停止、",
                       "或いはonline.cfgのサーバ設定が誤っています。",
                       "----------------------------------------------------",
                       "Cannot connect server. Server might be down.",
                       "Or check the network and the server named in online.cfg.",
                       "Please try again after confirmation"});
    }
    return;
  }
  if (text.empty()) return;
  ReadLatestInfo(text);
}

void CubVLSimInetControl_CL::ReadLatestInfo(const std::string& text) {
  for (const std::string& line : SplitLines(text)) {
    if (line.size() < 5) break;
    const std::string key = line.substr(0, 4);
    std::string value = line.substr(4);
    if (key == "url:") {
      // A CR LF file would leave a CR at the end of every request's address.
      while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t'))
        value.pop_back();
      BaseUrl = value;
    } else if (key == "ver:") {
      // A version that does not fit is refused; the one known stays.
      const std::int64_t version = DecimalText(value);
      if (InRange(version, kFirstVersion)) LatestVersion = static_cast<std::int32_t>(version);
    } else if (key == "mes:") {
      if (value.size() < 2) {
        Message.clear();
        break;
      }
      Message = CubHttpClient_CL::StripNewlines(value);
    }
  }
}

void CubVLSimInetControl_CL::ShowLatestVersion() {
  if (LatestVersion == 0) return;
  ShowLines(this, {"Latest version found.", "", "official page URL:", "  " + OfficialPage});
}

void CubVLSimInetControl_CL::ShowInformation() {
  if (LatestVersion == 0 || Message.empty() || Message == LastSeenMessage) return;
  std::vector<std::string> lines = {"(!) Information", "----------------------------------------",
                                    Message};
  while (lines.back().size() > kInfoLineBytes && lines.size() < 8) {
    std::string& last = lines.back();
    const std::size_t cut = CharBoundary(last, kInfoLineBytes);
    std::string rest = last.substr(cut);
    last.resize(cut);
    lines.push_back(std::move(rest));
  }
  ShowLines(this, lines);
}

bool CubVLSimInetControl_CL::RegisterUser() {
  const unsigned int white = GetColor(255, 255, 255);
  const unsigned int black = GetColor(0, 0, 0);
  const char* fire = Root ? Root->CommonCalc.GetKeyName(34) : nullptr;
  const char* jump = Root ? Root->CommonCalc.GetKeyName(42) : nullptr;
  fire = fire ? fire : "";
  jump = jump ? jump : "";
  char ok_line[256];
  std::snprintf(ok_line, sizeof(ok_line), "OK : [%s]", fire);
  const auto text = [&](int y, const std::string& line) {
    DrawStringToHandle(110, y, line.c_str(), white, Font, 0);
  };
  const auto clear_messages = [&] {
    SetDrawArea(110, 230, 530, 330);
    DrawGraph(50, 90, FrameGraph, 1);
    SetDrawArea(0, 0, 640, 480);
  };
  ClsDrawScreen();
  DrawGraph(0, 0, BackgroundGraph, 0);
  DrawGraph(50, 90, FrameGraph, 1);
  DrawString(80, 120, "Account registration", white);
  DrawString(95, 150, "User name", white);
  while (true) {
    DrawBox(95, 170, 255, 195, black, 1);
    DrawBox(95, 170, 255, 195, white, 0);
    ScreenFlip();
    SetDrawArea(0, 0, 640, 480);
    char buffer[kNameBytes + 1] = {};
    InputUserName(buffer, static_cast<std::int32_t>(kNameBytes));
    if (buffer[0] == '\0') {
      SetDrawArea(0, 0, 640, 480);
      return false;
    }
    // Trailing blanks go; inner and full-width blanks stay.
    int pending = -1;
    for (std::size_t i = 0; i < kNameBytes; ++i) {
      const auto c = static_cast<unsigned char>(buffer[i]);
      if (IsLeadByte(c)) {
        ++i;
        pending = -1;
      } else if (c > 0x20) {
        pending = -1;
      } else if (pending < 0) {
        pending = static_cast<int>(i);
      }
    }
    if (pending >= 0) std::memset(buffer + pending, 0, kNameBytes - static_cast<std::size_t>(pending));
    if (static_cast<unsigned char>(buffer[0]) <= 0x20) {
      SetDrawArea(110, 230, 530, 330);
      DrawBox(0, 0, 640, 480, GetColor(0, 0, 255), 1);
      DrawGraph(50, 90, FrameGraph, 1);
      SetDrawArea(0, 0, 640, 480);
      text(230, "ユーザ名の先頭に空白文字を使用できません。");
      text(250, "White-spaces are not allowed at the before of the user name");
      continue;
    }
    const std::string name = buffer;
    clear_messages();
    text(230, "以下のユーザ名で登録しても良いですか?");
    text(245, "   ユーザ名 : \"" + name + "\"");
    text(265, "Are you sure you want to register the below as user name?");
    text(280, "  user name : \"" + name + "\"");
    char ok_cancel[256];
    std::snprintf(ok_cancel, sizeof(ok_cancel), "OK : [%s]  Cancel : [%s]", fire, jump);
    text(340, ok_cancel);
    DrawString(100, 174, name.c_str(), white);
    ScreenFlip();
    if (WaitOkCancelKey() == 0) {
      clear_messages();
      continue;
    }
    clear_messages();
    text(230, "now processing...");
    ScreenFlip();
    Transport.AddParam("user[name]", name);
    std::string reply;
    if (!Transport.RequestText(BaseUrl + "users/create", false, &reply)) {
      LastErrorKind = Transport.ErrorKind();
      LastErrorText = Transport.ErrorText();
      clear_messages();
      text(230, "サーバに接続できませんでした。サーバが停止しているか、");
      text(245, "ネットワークかonline.cfgの設定に誤りがある可能性があります。");
      text(260, "設定を確認後に、再度実行してください。");
      text(280, "Cannot connect server. Server might be down.");
      text(295, "Or the network or online.cfg might be set wrongly.");
      text(310, "Please try again after confirmation");
      text(340, ok_line);
      ScreenFlip();
      WaitOkKey();
      SetDrawArea(0, 0, 640, 480);
      return false;
    }
    const std::vector<std::string> lines = SplitLines(reply);
    const std::string first = Line(lines, 0);
    const std::string second = Line(lines, 1);
    std::int64_t id = 0;
    if (first == "OK" && !second.empty() && ReadNumber(second, &id) && InRange(id, kFirstUserId)) {
      UserId = static_cast<std::int32_t>(id);
      UserName = name;
      WriteUserSignature();
      BackupConfig();
      clear_messages();
      text(230, "ユーザ登録に成功しました。");
      text(250, "Registration was successful.");
      text(340, ok_line);
      ScreenFlip();
      WaitOkKey();
      SetDrawArea(0, 0, 640, 480);
      return true;
    }
    if (first == "OK" && !second.empty()) UserId = -1;
    clear_messages();
    text(230, "ユーザ登録に失敗しました。ユーザ名を再入力しますか？");
    text(250, "Registration was failed.");
    text(265, "Do you want to enter a user name again?");
    if (first != "OK" && !second.empty()) {
      text(285, "Error reason:");
      text(300, second);
    }
    text(340, ok_line);
    ScreenFlip();
    if (WaitOkCancelKey() == 0) {
      SetDrawArea(0, 0, 640, 480);
      return false;
    }
  }
}

std::int32_t CubVLSimInetControl_CL::InputUserName(char* buffer, std::int32_t max_bytes) {
  return KeyInputString(100, 174, max_bytes, buffer, 1);
}

bool CubVLSimInetControl_CL::Authenticate() {
  // The connecting panel is taken down with the request, whatever the answer.
  CubModalScope scope(this);
  SignedIn = false;
  if (!ReadUserSignature() && !RegisterUser()) {
    WaitKeysReleased();
    return false;
  }
  const char* connecting[] = {"Now connecting..."};
  DrawPanel(connecting, 1, "");
  Transport.AddParam("user[name]", UserName);
  Transport.AddIntParam("user[id]", UserId);
  Transport.AddIntParam("user[game_version]", kGameVersion);
  Transport.AddIntParam("user[replay_version]", 104);
  Transport.AddIntParam("user[replay_require_version]", kGameVersion);
  std::string reply;
  if (!Transport.RequestText(BaseUrl + "users/auth", false, &reply)) {
    LastErrorKind = Transport.ErrorKind();
    LastErrorText = Transport.ErrorText();
    ShowLines(this, {"Connection failed.", "---- reason ----", Transport.ErrorText()});
    return false;
  }
  const std::vector<std::string> lines = SplitLines(reply);
  if (Line(lines, 0) == "OK" && !Line(lines, 1).empty()) {
    ServerKey = Line(lines, 1);
    if (Line(lines, 2) == "need config") BackupConfig();
    LastErrorKind = 0;
    LastErrorText.clear();
    SignedIn = true;
    return true;
  }
  const std::string reason = Line(lines, 0) != "OK" ? Line(lines, 1) : std::string();
  LastErrorKind = 0;
  LastErrorText = reason;
  ShowLines(this, {"Connection failed.", "---- reason ----", reason});
  return false;
}

bool CubVLSimInetControl_CL::BackupConfig() {
  Transport.AddParam("user[name]", UserName);
  Transport.AddIntParam("user[id]", UserId);
  const std::optional<std::string> path = kit::ResolveReadPath(kConfigFile);
  std::string reply;
  const bool sent = Transport.PostMultipart(BaseUrl + "users/backup_config",
                                            path ? *path : std::string(kConfigFile), "configfile",
                                            "config.dat", "application/octet-stream", &reply);
  return sent && SplitLines(reply)[0] == "OK";
}

