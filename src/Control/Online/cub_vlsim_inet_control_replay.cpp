// The replay requests of the online service and the reading of their replies.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "Control/Files/cub_player_file.h"
#include "Control/Replay/cub_local_replay_entry.h"
#include "Control/Replay/cub_replay.h"
#include "Control/cub_modal_scope.h"
#include "Control/Replay/cub_server_replay_entry.h"
#include "Control/Online/cub_vlsim_inet_control.h"
#include "kit/kit.h"

namespace {

namespace fs = std::filesystem;

// Separates the Japanese text from its English counterpart in the dialogs that show both.
constexpr const char* kHyphens = "----------------------------------------------------";
constexpr const char* kConnectionFailed = "Connection failed.";
constexpr const char* kSendFailed = "Failed to send replay data.";
constexpr const char* kUpdateFailed = "Failed to update.";
constexpr const char* kReasonRule = "---- reason ----";

// Where a download lands before it is checked: never inside ./replay.
constexpr const char* kReceivedPath = "./replay_download.tmp";


// Does not return until the OK key has been pressed or the window closed, because ShowOkDialog
// waits. An empty reason still takes up the third line, so the rule then has a blank line under
// it.
void ShowReason(CubVLSimInetControl_CL* client, const char* heading, const std::string& reason) {
  const char* lines[3] = {heading, kReasonRule, reason.c_str()};
  client->ShowOkDialog(lines, 3);
}

void ShowBroken(CubVLSimInetControl_CL* client) {
  const char* lines[3] = {"リプレイデータが壊れています。", kHyphens, "This replay file is broken."};
  client->ShowOkDialog(lines, 3);
}

// Draws and returns at once, with no key wait, so the message stays on screen while the blocking
// request that follows runs. The empty footer makes DrawPanel skip the footer line.
void ShowPanel(CubVLSimInetControl_CL* client, const char* line) {
  const char* lines[1] = {line};
  client->DrawPanel(lines, 1, "");
}

// An index past the end reads as an empty string, so a short reply needs no length checks in its
// readers. The result is a reference into `lines`: keep that vector alive while it is used, and
// never pass a temporary.
const std::string& Line(const std::vector<std::string>& lines, std::size_t i) {
  static const std::string kEmpty;
  return i < lines.size() ? lines[i] : kEmpty;
}

// Bytes 0xA0 to 0xDF count as single characters. CleanTagText tests the same two ranges, so a
// change here belongs there as well.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Copies at most `max` bytes and a NUL, never half a double-byte character.
void CopyCut(char* out, std::size_t max, const std::string& text) {
  // `out` must hold max + 1 bytes, as the NUL comes on top of `max`. With max 3 and two
  // double-byte characters, n goes to 2, the next step would reach 4, and only the first character
  // is copied. A lead byte that ends the text without its second byte is dropped too.
  std::size_t n = 0;
  while (n < text.size()) {
    const std::size_t step = IsLeadByte(static_cast<unsigned char>(text[n])) ? 2 : 1;
    if (n + step > max || n + step > text.size()) break;
    n += step;
  }
  std::memcpy(out, text.data(), n);
  out[n] = 0;
}

// A text longer than the field is cut by bytes and still ends in a NUL. That suits the plain ASCII
// names, grades and times passed here; text from users goes through CopyCut instead.
void CopyFixed(char* out, std::size_t size, const char* text) {
  std::snprintf(out, size, "%s", text);
}

// The number comes from the service, so it is checked before it indexes the table.
const char* MachineName(std::int32_t kind) {
  static const char* const kNames[6] = {"Type-12", "JagdPanther", "AH64D",
                                        "CCV Type-82", "V19E1", "ZO-1"};
  return kind >= 0 && kind < 6 ? kNames[kind] : "Unknown";
}

// 0 gives S and 6 gives F; a number outside the table gives a dash.
const char* Grade(std::int32_t rank) {
  static const char* const kGrades[7] = {"S", "A", "B", "C", "D", "E", "F"};
  return rank >= 0 && rank < 7 ? kGrades[rank] : "-";
}

// The result of mkdir is ignored because a folder that already exists is the usual case. It
// creates one level only, so callers must make ./replay before ./replay/cache.
void MakeFolder(const char* game_path) {
  if (const std::optional<std::string> dir = kit::ResolveWritePath(game_path))
    ::mkdir(dir->c_str(), 0755);
}

// The id alone decides the name, which is how DownloadReplay finds a copy stored earlier by
// StoreDownload. The longest id has 11 characters with its sign, well within the 64 bytes.
std::string CachePath(std::int32_t replay_id) {
  char path[64];
  std::snprintf(path, sizeof path, "./replay/cache/%d.dat", replay_id);
  return path;
}

// A path that cannot be resolved and an error from the file system both read as "not there". The
// error_code overload keeps exists from throwing on such an error.
bool FileExists(const std::string& game_path) {
  const std::optional<std::string> path = kit::ResolveWritePath(game_path);
  std::error_code ec;
  return path && fs::exists(*path, ec);
}

void RemoveFile(const std::string& game_path) {
  if (const std::optional<std::string> path = kit::ResolveWritePath(game_path))
    std::remove(path->c_str());
}

}  // namespace

// ---------------------------------------------------------------------------
// Reply texts.

std::vector<std::string> CubVLSimInetControl_CL::ReplyLines(const std::string& reply) {
  // There is at least one element, even for an empty reply. A final line feed adds an empty last
  // element: "OK\nabc\n" gives "OK", "abc" and "". The list readers take such an empty line as the
  // end of their rows.
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = reply.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(reply.substr(start));
      return lines;
    }
    lines.push_back(reply.substr(start, end - start));
    start = end + 1;
  }
}

bool CubVLSimInetControl_CL::AcceptKeyedReply(const std::string& reply, std::string* reason) {
  const std::vector<std::string> lines = ReplyLines(reply);
  if (Line(lines, 0) == "OK" && !Line(lines, 1).empty()) {
    ServerKey = Line(lines, 1);
    return true;
  }
  if (reason) *reason = Line(lines, 0) != "OK" ? Line(lines, 1) : std::string();
  return false;
}

// Takes the first field off `rest`: "7,42,9" gives "7" and leaves "42,9". Without a comma the
// whole remainder is the field and `rest` becomes empty, so further calls yield empty fields and a
// short row needs no special case. The two arguments must be different strings.
std::string CubVLSimInetControl_CL::SplitAtComma(std::string* field, std::string* rest) {
  const std::size_t comma = rest->find(',');
  if (comma == std::string::npos) {
    *field = *rest;
    rest->clear();
  } else {
    *field = rest->substr(0, comma);
    rest->erase(0, comma + 1);
  }
  return *field;
}

// Only the upper end needs cutting: the wide value goes no lower than -2147483648, which still
// fits in 32 bits.
std::int32_t CubVLSimInetControl_CL::DecimalValue(const std::string& text) {
  const std::int64_t value = WideDecimalValue(text);
  return static_cast<std::int32_t>(value > INT_MAX ? INT_MAX : value);
}

std::int64_t CubVLSimInetControl_CL::WideDecimalValue(const std::string& text) {
  // Reads leading blanks, one optional sign, then digits up to the first other character: "
  // -12abc" gives -12. Text without digits gives 0, so callers cannot tell it from a real zero.
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Held in 64 bits and stopped at the 32-bit range: a long number from the
  // service never wraps into a small one.
  std::int64_t value = 0;
  // The cap sits one above INT_MAX, so a caller can still tell a number that is too large from
  // INT_MAX itself. "4294967297" stops at 2147483648 instead of wrapping to 1. Capping after each
  // digit also keeps the product far inside 64 bits, however long the text is.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > std::int64_t{INT_MAX} + 1) value = std::int64_t{INT_MAX} + 1;
  }
  return negative ? -value : value;
}

std::string CubVLSimInetControl_CL::PlayTimeText(std::int32_t frames) {
  // Zero frames shows as no time at all, not as a time of zero.
  if (frames == 0) return "--:--.--";
  // 89985 frames are 5999 seconds at 15 frames a second, which is 99:59, the last value with
  // two-digit minutes. Negative counts get the same ceiling text.
  if (frames < 0 || frames > 89985) return "99:59.99";
  const std::int32_t seconds = frames / 15;
  // k x 6.6 cut to an integer, in whole numbers so no rounding creeps in.
  const std::int32_t hundredths = frames % 15 * 66 / 10;
  // 1000 frames are 66 seconds and 10 frames over: 10 * 66 / 10 is 66, so the text is "01:06.66".
  // The largest remainder, 14, gives 92, so the last part stays at two digits.
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d.%02d", seconds / 60, seconds % 60, hundredths);
  return text;
}

// Copies characters by position and skips the ninth, a separator: "abcdefgh_ijklmn" becomes
// "abcd-ef-gh ij:kl:mn". They are not checked to be digits, and a name that is too short leaves
// the zeros of the template in the remaining places.
std::string CubVLSimInetControl_CL::RecordedAt(const std::string& file_name) {
  std::string at = "0000-00-00 00:00:00";
  static const int kFrom[14] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14};
  static const int kTo[14] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};
  for (int i = 0; i < 14; ++i)
    if (static_cast<std::size_t>(kFrom[i]) < file_name.size()) at[kTo[i]] = file_name[kFrom[i]];
  return at;
}

// A refusal names the service's reason: the browser does not look at the result.
bool CubVLSimInetControl_CL::ReadTagReply(const std::string& reply) {
  std::string reason;
  if (AcceptKeyedReply(reply, &reason)) return true;
  ShowReason(this, kUpdateFailed, reason);
  return false;
}

bool CubVLSimInetControl_CL::ReadMyReplaysReply(const std::string& reply,
                                                CubLocalReplayEntry* first) {
  std::string reason;
  if (!AcceptKeyedReply(reply, &reason)) {
    ShowReason(this, kConnectionFailed, reason);
    return false;
  }
  const std::vector<std::string> lines = ReplyLines(reply);
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string name = CubHttpClient_CL::StripNewlines(lines[i]);
    if (name.empty()) break;
    for (CubLocalReplayEntry* e = first; e; e = e->next) {
      // Each name in the reply marks one entry at most. Entries already marked are passed over, so
      // a name listed twice marks two entries of that name if the list has them. Marks are only
      // set here, never cleared.
      if (!e->uploaded && e->name == name) {
        e->uploaded = 1;
        break;
      }
    }
  }
  return true;
}

CubServerReplayEntry* CubVLSimInetControl_CL::ReadIndexReply(const std::string& reply,
                                                             std::int32_t view_range,
                                                             std::int32_t* total,
                                                             std::int32_t* row_count,
                                                             std::int32_t* page_number) {
  // Callers may pass null for a count they do not need; pointing it at a local lets the code below
  // write without checks.
  std::int32_t dummy = 0;
  if (!total) total = &dummy;
  if (!row_count) row_count = &dummy;
  if (!page_number) page_number = &dummy;
  *total = *row_count = *page_number = 0;
  const std::vector<std::string> lines = ReplyLines(reply);
  if (Line(lines, 0) != "OK") {
    ShowReason(this, kConnectionFailed, Line(lines, 1));
    return nullptr;
  }
  // Clears the counts read so far, so a malformed reply never leaves a total without rows. The
  // page number is still 0 at each point where this is called.
  auto format_failure = [&]() -> CubServerReplayEntry* {
    *total = *row_count = 0;
    ShowReason(this, kConnectionFailed, "Server response format is incorrect.");
    return nullptr;
  };
  if (Line(lines, 1).empty()) return format_failure();
  // The key is kept before the counts are checked, so the next request can use it even if the rest
  // of this reply is malformed.
  ServerKey = Line(lines, 1);
  if (Line(lines, 2).empty()) return format_failure();
  *total = DecimalValue(CubHttpClient_CL::StripNewlines(Line(lines, 2)));
  if (Line(lines, 3).empty()) return format_failure();
  *row_count = DecimalValue(CubHttpClient_CL::StripNewlines(Line(lines, 3)));

  CubServerReplayEntry *first = nullptr, *last = nullptr;
  std::int32_t count = 0;
  // `count` rises only for rows that are kept, so skipped rows do not use up the view range. An
  // empty line ends the list early.
  for (std::size_t i = 4; i < lines.size() && count < view_range; ++i) {
    std::string rest = CubHttpClient_CL::StripNewlines(lines[i]);
    if (rest.empty()) break;
    std::string f[16];
    // Fifteen splits fill f[0] to f[14]. Fields 4 and 6 are split off to keep the positions right
    // but are not used below.
    for (int k = 0; k < 15; ++k) SplitAtComma(&f[k], &rest);
    f[15] = rest;  // the user name is the rest of the line, commas and all
    // The replay id names the cache file, and cache id 0 means the local
    // row under the cursor: a row without a real id could never be played.
    // Nor one past 32 bits, which held to them would play another row's.
    const std::int64_t wide_id = WideDecimalValue(f[2]);
    // Uses the wide value because DecimalValue would turn an id that is too large into INT_MAX,
    // which looks valid.
    if (wide_id < 1 || wide_id > INT_MAX) continue;
    const std::int32_t replay_id = static_cast<std::int32_t>(wide_id);
    auto* e = new CubServerReplayEntry{};
    // Numbered from 1 over the kept rows, so a skipped row leaves no gap.
    e->Row = ++count;
    e->UserId = DecimalValue(f[1]);
    e->ReplayId = replay_id;
    CopyFixed(e->MachineName, sizeof e->MachineName, MachineName(DecimalValue(f[3])));
    e->MissionNo = DecimalValue(f[5]);
    e->TotalScore = DecimalValue(f[7]);
    CopyFixed(e->PlayTimeText, sizeof e->PlayTimeText, PlayTimeText(DecimalValue(f[8])).c_str());
    e->KillCount = DecimalValue(f[9]);
    e->FriendAliveCount = DecimalValue(f[10]);
    e->DamageRate = DecimalValue(f[11]);
    CopyFixed(e->ScoreGrade, sizeof e->ScoreGrade, Grade(DecimalValue(f[12])));
    CopyFixed(e->TimeGrade, sizeof e->TimeGrade, Grade(DecimalValue(f[13])));
    e->DownloadCounter = DecimalValue(f[14]);
    // The size less one leaves room for the NUL that CopyCut writes after the text.
    CopyCut(e->UserName, sizeof e->UserName - 1, f[15]);
    // Taken from the first kept row only, by whole division: 0 to 99 give page 1 and 250 gives
    // page 3.
    if (!first) *page_number = DecimalValue(f[0]) / 100 + 1;
    // Appends to a doubly linked list: the new row goes into the tail's Next, or into `first` when
    // the list is still empty.
    e->Prev = last;
    (last ? last->Next : first) = e;
    last = e;
  }
  // Null can mean an accepted reply without usable rows as well as a refusal; only the refusals
  // have shown a dialog. The rows are allocated with new and pass to the caller.
  return first;
}

bool CubVLSimInetControl_CL::StoreDownload(const std::string& received_path,
                                           std::int32_t replay_id) {
  // The file is checked and read through one open stream, and the cache is written from these
  // bytes, not by moving the received file.
  std::vector<std::uint8_t> bytes;
  bool whole = false;
  if (const std::optional<std::string> path = kit::ResolveWritePath(received_path)) {
    // The check the own-uploads page makes before an upload.
    if (std::FILE* in = CubPlayerFile_CL::OpenPlainStream(*path, "rb")) {
      struct stat st {};
      CubReplaySummary summary;
      int fault_line = 0;
      if (::fstat(::fileno(in), &st) == 0 && S_ISREG(st.st_mode) &&
          CubReplay_CL::CheckSharedFile(in, static_cast<std::uint64_t>(st.st_size), &summary,
                                        &fault_line) == CubReplay_CL::FileCheck::Whole) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        // The check was given this same stream, so it is rewound before the read. A read that
        // comes up short counts as broken.
        whole = std::fseek(in, 0, SEEK_SET) == 0 &&
                std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size();
      }
      std::fclose(in);
    }
    // Removed whether the check passed or not, so no received file is left for a later download to
    // meet.
    std::remove(path->c_str());
  }
  if (!whole) {
    ShowBroken(this);
    return false;
  }
  MakeFolder("./replay");
  MakeFolder("./replay/cache");
  // From here on a failure returns false without a dialog.
  const std::optional<std::string> target = kit::ResolveWritePath(CachePath(replay_id));
  if (!target) return false;
  return CubPlayerFile_CL::ReplaceWhole(*target, bytes.data(), bytes.size(), CachePath(replay_id));
}

// ---------------------------------------------------------------------------
// Requests.

bool CubVLSimInetControl_CL::UploadReplay(const std::string& file_name,
                                          const CubReplaySummary& summary) {
  // Refused before any parameter is added to Transport, so nothing is left there for a later
  // request.
  if (summary.oldFormat) {
    const char* lines[8] = {"リプレイデータのファイル形式が古いため、アップロード",
                            "できません。一度リプレイ再生することで、自動的に最新",
                            "のファイル形式に変換することができます。",
                            kHyphens,
                            "Sorry, cannot upload file.",
                            "Because file format is old.",
                            "By playing once this file, it will be converted",
                            "automatically."};
    ShowOkDialog(lines, 8);
    return false;
  }
  // Held over the request and the dialogs after it; ShowOkDialog opens a further scope of its own
  // inside this one.
  CubModalScope scope(this);
  ShowPanel(this, "Now sending...");
  Transport.AddParam("user[name]", UserName);
  // Made from the key of the last accepted reply, so this must come after a reply that set
  // ServerKey.
  Transport.AddParam("user[token]", MakeUserToken(ServerKey));
  Transport.AddParam("replay_record[filename]", file_name);
  Transport.AddParam("replay_record[recorded_at]", RecordedAt(file_name));
  Transport.AddIntParam("replay_record[mission_no]", summary.mission);
  Transport.AddIntParam("replay_record[player_type]", summary.machineKind);
  Transport.AddIntParam("replay_record[player_color]", summary.colour);
  Transport.AddIntParam("replay_record[total_score]", summary.totalScore);
  Transport.AddIntParam("replay_record[playtime]", summary.playTime);
  Transport.AddIntParam("replay_record[is_cleared]", summary.cleared ? 1 : 0);
  Transport.AddIntParam("replay_record[move_style]", summary.moveStyle);
  Transport.AddIntParam("replay_record[score_eval]", summary.scoreRank);
  Transport.AddIntParam("replay_record[time_eval]", summary.timeRank);
  Transport.AddIntParam("replay_record[kill_count]", summary.totalKills);
  Transport.AddIntParam("replay_record[kill_kerv_count]", summary.kervKills);
  Transport.AddIntParam("replay_record[kill_flight_count]", summary.aircraftKills);
  Transport.AddIntParam("replay_record[kill_other_count]", summary.otherKills);
  Transport.AddIntParam("replay_record[friend_alive_count]", summary.friendlyAlive);
  Transport.AddIntParam("replay_record[damage_rate]", summary.damageRate);
  Transport.AddIntParam("replay_record[replay_version]",
                        static_cast<std::int32_t>(summary.version));
  std::string reply;
  // Two kinds of failure follow: here no reply arrived and the transport supplies the text; below,
  // the service answered but refused and its own reason is shown.
  if (!Transport.PostMultipart(BaseUrl + "replay_records/create", "./replay/" + file_name,
                               "replayfile", file_name, "application/octet-stream", &reply)) {
    ShowReason(this, kConnectionFailed, Transport.ErrorText());
    return false;
  }
  std::string reason;
  if (!AcceptKeyedReply(reply, &reason)) {
    ShowReason(this, kSendFailed, reason);
    return false;
  }
  const char* lines[3] = {"アップロードが完了しました。", kHyphens, "File uploading completed."};
  ShowOkDialog(lines, 3);
  return true;
}

namespace {

// Shared by both ways of naming a replay; `add_key` adds the one parameter that differs. It runs
// only after the user has confirmed, so a cancelled deletion adds nothing to Transport.
bool DeleteReplay(CubVLSimInetControl_CL* client, const std::function<void()>& add_key) {
  const char* ask[3] = {"リプレイデータをサーバから削除しても良いですか？", kHyphens,
                        "Are you sure to delete it from the server?"};
  if (!client->ShowOkCancelDialog(ask, 3)) return false;
  CubModalScope scope(client);
  ShowPanel(client, "Now deleting...");
  client->Transport.AddParam("user[name]", client->UserName);
  client->Transport.AddParam("user[token]", client->MakeUserToken(client->ServerKey));
  add_key();
  std::string reply;
  if (!client->Transport.RequestText(client->BaseUrl + "replay_records/destroy", false, &reply)) {
    ShowReason(client, kConnectionFailed, client->Transport.ErrorText());
    return false;
  }
  std::string reason;
  if (!client->AcceptKeyedReply(reply, &reason)) {
    ShowReason(client, kSendFailed, reason);
    return false;
  }
  const char* lines[3] = {"削除が完了しました。", kHyphens, "File deleting completed."};
  client->ShowOkDialog(lines, 3);
  return true;
}

}  // namespace

// The lambda captures by reference, which holds because DeleteReplay calls it before returning and
// does not keep it.
bool CubVLSimInetControl_CL::DeleteReplayByFile(const std::string& file_name) {
  return DeleteReplay(this, [&] { Transport.AddParam("replay_record[filename]", file_name); });
}

bool CubVLSimInetControl_CL::DeleteReplayById(std::int32_t replay_id) {
  return DeleteReplay(this, [&] { Transport.AddIntParam("replay_record[id]", replay_id); });
}

bool CubVLSimInetControl_CL::DownloadReplay(std::int32_t replay_id) {
  // True means the replay is in the cache, whether it was just fetched or was there before. A
  // cached replay returns before any request, so ServerKey stays as it was.
  MakeFolder("./replay");
  MakeFolder("./replay/cache");
  // The cache is never refreshed: a replay on the service does not change.
  if (FileExists(CachePath(replay_id))) return true;
  Transport.AddParam("user[name]", UserName);
  Transport.AddParam("user[token]", MakeUserToken(ServerKey));
  Transport.AddIntParam("replay_record[id]", replay_id);
  // The transfer is limited in size and goes to the temporary path; only StoreDownload puts a file
  // into the cache, after checking it.
  if (!Transport.RequestFile(BaseUrl + "replay_records/download", true, kReceivedPath,
                             CubReplay_CL::kMostSharedBytes)) {
    // A transfer that broke off may have left part of a file behind.
    RemoveFile(kReceivedPath);
    ShowReason(this, kConnectionFailed, Transport.ErrorText());
    return false;
  }
  return StoreDownload(kReceivedPath, replay_id);
}

// Reports to the service without showing anything: both failures only return false, and the null
// reason drops the service's text. An accepted reply still renews ServerKey.
bool CubVLSimInetControl_CL::CompleteDownload(std::int32_t replay_id) {
  Transport.AddParam("user[name]", UserName);
  Transport.AddParam("user[token]", MakeUserToken(ServerKey));
  Transport.AddIntParam("replay_record[id]", replay_id);
  std::string reply;
  if (!Transport.RequestText(BaseUrl + "replay_records/complete_download", false, &reply))
    return false;
  return AcceptKeyedReply(reply, nullptr);
}

// Marks the entries of the caller's list that the service already holds. An empty list is allowed:
// the reply is then used only for its key.
bool CubVLSimInetControl_CL::GetMyReplays(CubLocalReplayEntry* first) {
  CubModalScope scope(this);
  ShowPanel(this, "Now connecting...");
  Transport.AddParam("user[name]", UserName);
  Transport.AddParam("user[token]", MakeUserToken(ServerKey));
  std::string reply;
  if (!Transport.RequestText(BaseUrl + "replay_records/my_datas", true, &reply)) {
    ShowReason(this, kConnectionFailed, Transport.ErrorText());
    return false;
  }
  return ReadMyReplaysReply(reply, first);
}

CubServerReplayEntry* CubVLSimInetControl_CL::GetReplayIndex(
    const std::string& sort_target, std::uint8_t ascending, const std::string& filter,
    std::int32_t offset, std::int32_t view_range, std::int32_t* total, std::int32_t* row_count,
    std::int32_t* page_number) {
  // Cleared before the request, since a transport failure returns without reaching ReadIndexReply,
  // which clears them for itself.
  if (total) *total = 0;
  if (row_count) *row_count = 0;
  if (page_number) *page_number = 0;
  CubModalScope scope(this);
  ShowPanel(this, "Now connecting...");
  Transport.AddParam("user[name]", UserName);
  Transport.AddParam("user[token]", MakeUserToken(ServerKey));
  Transport.AddIntParam("offset", offset);
  Transport.AddIntParam("view_range", view_range);
  Transport.AddParam("sort_target", sort_target);
  Transport.AddParam("sort_way", ascending ? "ASC" : "DESC");
  Transport.AddParam("filter", filter);
  std::string reply;
  if (!Transport.RequestText(BaseUrl + "replay_records/index", true, &reply)) {
    ShowReason(this, kConnectionFailed, Transport.ErrorText());
    return nullptr;
  }
  return ReadIndexReply(reply, view_range, total, row_count, page_number);
}

// Draws no progress panel, so the current screen stays up unless a failure opens a dialog. Both
// kinds of failure use the same heading, here and in ReadTagReply.
bool CubVLSimInetControl_CL::UpdateReplayTags(std::int32_t replay_id, const std::string& tags) {
  Transport.AddParam("user[name]", UserName);
  Transport.AddParam("user[token]", MakeUserToken(ServerKey));
  Transport.AddIntParam("replay_record[id]", replay_id);
  Transport.AddParam("replay_record[tags]", tags);
  std::string reply;
  if (!Transport.RequestText(BaseUrl + "replay_records/update_tag", false, &reply)) {
    ShowReason(this, kUpdateFailed, Transport.ErrorText());
    return false;
  }
  return ReadTagReply(reply);
}
