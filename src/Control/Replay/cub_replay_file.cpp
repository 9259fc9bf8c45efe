// The replay file: header, blocks of 150 frames, the terminator and the
// mission-result trailer, every number most significant byte first.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "Control/Files/cub_player_file.h"
#include "Control/Replay/cub_replay.h"
#include "Control/Replay/cub_local_replay_entry.h"
#include "Control/cub_game_director.h"
#include "Control/cub_senario_executant.h"
#include "Control/cub_system_manager.h"
#include "Control/Online/cub_vlsim_inet_control.h"
#include "kit/kit.h"

namespace {

constexpr const char* kSource = "Control/cub_replay";
constexpr const char* kReadFault = "ファイルの読込み不正";
constexpr const char* kNoFile = "指定のリプレイファイルが存在しません";
constexpr int kLineShortWord = 316;
constexpr int kLineShortByte = 347;
constexpr int kLineLoadOpen = 3310;
constexpr int kLineHeaderOpen = 3455;
constexpr int kLineAppendOpen = 3577;
constexpr std::uint32_t kTerminator = 0xFFFFFFFFu;

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

void PutFrame(std::vector<std::uint8_t>& out, const CubReplayFrame& f) {
  PutWord(out, f.inputBits);
  for (std::int32_t v : {f.moveX, f.moveY, f.turnX, f.turnY, f.turretX, f.turretY})
    PutWord(out, static_cast<std::uint32_t>(v));
  // The six bytes lie in two words, the first byte the least significant.
  PutWord(out, f.moveStyle | std::uint32_t{f.turretStyle} << 8 |
                   std::uint32_t{f.moveSource} << 16 | std::uint32_t{f.turnSource} << 24);
  PutWord(out, f.turretSource | std::uint32_t{f.check} << 8);
  PutWord(out, static_cast<std::uint32_t>(f.destroyedObject));
  PutWord(out, static_cast<std::uint32_t>(f.destroyer));
}

void PutTrailer(std::vector<std::uint8_t>& out, const CubMissionResult& r) {
  PutWord(out, kTerminator);
  for (std::uint8_t b : {r.cleared, r.scoreRank, r.timeRank, r.moveStyle}) out.push_back(b);
  PutWord(out, r.playTime);
  for (std::int32_t v : {r.damageRate, r.kills, r.kervKills, r.aircraftKills, r.otherKills,
                         r.friendlyAlive})
    PutWord(out, static_cast<std::uint32_t>(v));
  out.push_back(r.pitchReverse);
  for (int i = 0; i < 3; ++i) out.push_back(255);
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Reads fields by the file's rule straight from the file, so that only what
// is read is taken in: a replay padded far past its trailer costs nothing
// more. The first read past the end remembers the line of the unit it was
// reading, and every later read fails too.
struct ReplayReader {
  std::FILE* file = nullptr;
  std::uint64_t size = 0;  // of the whole file
  int faultLine = 0;

  bool Take(std::uint8_t* out, std::size_t n, int line) {
    if (faultLine) return false;
    if (std::fread(out, 1, n, file) != n) {
      faultLine = line;
      return false;
    }
    return true;
  }
  static std::uint32_t WordAt(const std::uint8_t* b) {
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
  }
  bool Word(std::uint32_t* v) {
    std::uint8_t b[4];
    if (!Take(b, 4, kLineShortWord)) return false;
    *v = WordAt(b);
    return true;
  }
  bool Int(std::int32_t* v) {
    std::uint32_t u = 0;
    if (!Word(&u)) return false;
    *v = static_cast<std::int32_t>(u);
    return true;
  }
  bool Byte(std::uint8_t* v) { return Take(v, 1, kLineShortByte); }
  // The terminator alone may be missing: it then counts as 0.
  std::uint32_t Terminator() {
    std::uint8_t b[4];
    if (faultLine || std::fread(b, 1, 4, file) != 4) return 0;
    return WordAt(b);
  }
  // Every field of a frame record is a word.
  bool Frame(CubReplayFrame* f) {
    std::uint8_t b[44];
    if (!Take(b, sizeof b, kLineShortWord)) return false;
    std::uint32_t w[11];
    for (int i = 0; i < 11; ++i) w[i] = WordAt(b + 4 * i);
    f->inputBits = w[0];
    f->moveX = static_cast<std::int32_t>(w[1]);
    f->moveY = static_cast<std::int32_t>(w[2]);
    f->turnX = static_cast<std::int32_t>(w[3]);
    f->turnY = static_cast<std::int32_t>(w[4]);
    f->turretX = static_cast<std::int32_t>(w[5]);
    f->turretY = static_cast<std::int32_t>(w[6]);
    f->moveStyle = static_cast<std::uint8_t>(w[7]);
    f->turretStyle = static_cast<std::uint8_t>(w[7] >> 8);
    f->moveSource = static_cast<std::uint8_t>(w[7] >> 16);
    f->turnSource = static_cast<std::uint8_t>(w[7] >> 24);
    f->turretSource = static_cast<std::uint8_t>(w[8]);
    f->check = static_cast<std::uint8_t>(w[8] >> 8);
    f->destroyedObject = static_cast<std::int32_t>(w[9]);
    f->destroyer = static_cast<std::int32_t>(w[10]);
    return true;
  }
  // A count whose blocks would run past the end of the file is a broken
  // header, whatever lies behind it.
  bool BlocksFit(std::uint32_t count) const {
    return CubReplay_CL::kHeaderBytes + std::uint64_t{count} * CubReplay_CL::kBlockBytes <= size;
  }
};

// The replay file opened for reading, with its size; nothing when it cannot
// be opened or is no plain file, `missing` telling whether it is not there.
FilePtr OpenReplay(const std::string& game_path, std::uint64_t* size, bool* missing) {
  *missing = true;
  const std::optional<std::string> path = kit::ResolveReadPath(game_path);
  if (!path) {
    // Whatever stands under the name (a folder, say) is no replay that is gone.
    struct stat st {};
    const std::optional<std::string> there = kit::ResolveWritePath(game_path);
    *missing = !there || ::stat(there->c_str(), &st) != 0;
    return nullptr;
  }
  FilePtr f(CubPlayerFile_CL::OpenPlainStream(*path, "rb"));
  if (!f) {
    *missing = errno == ENOENT;
    return nullptr;
  }
  *missing = false;
  struct stat st {};
  if (::fstat(::fileno(f.get()), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  *size = static_cast<std::uint64_t>(st.st_size);
  return f;
}

// Written to a temporary file and renamed into place, so that a failure
// never leaves half a replay behind.
bool WriteWholeFile(const std::string& game_path, const std::vector<std::uint8_t>& bytes) {
  // Named in the error log like any other write that fails.
  const auto failed = [&game_path](int error) {
    CubPlayerFile_CL::LogWriteFailure(game_path, error);
    return false;
  };
  const std::optional<std::string> dir = kit::ResolveWritePath("./replay");
  if (!dir) return failed(ENOENT);
  if (::mkdir(dir->c_str(), 0755) != 0 && errno != EEXIST) return failed(errno);
  const std::optional<std::string> path = kit::ResolveWritePath(game_path);
  if (!path) return failed(ENOENT);
  return CubPlayerFile_CL::ReplaceWhole(*path, bytes.data(), bytes.size(), game_path);
}

const char* const kBrokenLines[] = {
    "リプレイデータが壊れています。",
    "----------------------------------------------------",
    "This replay file is broken.",
};
const char* const kNoPlayLines[] = {
    "リプレイデータのバージョンが異なっているため、",
    "再生できません。",
    "----------------------------------------------------",
    "It was not able to play because the version of ",
    "replay-file are different",
};
const char* const kNoUploadLines[] = {
    "リプレイデータのバージョンが異なっているため、",
    "アップロードできません。",
    "----------------------------------------------------",
    "It was not able to upload because the version of ",
    "replay-file are different",
};

}  // namespace

void CubReplay_CL::NewRecording() {
  Blocks.clear();
  Blocks.push_back(std::make_unique<CubReplayBlock>());
  CurrentBlock = 0;
  StartTime = static_cast<std::uint32_t>(GetNowUnixTime());
  if (Root) {
    const CubGameDirector_CL& d = Root->Director;
    HeaderMission = d.MissionNumber;
    HeaderMachineKind = d.MachineKind;
    HeaderColour = d.MachineColour;
    if (d.MachineKind < CubSystemManager_CL::kMachineKinds)
      HeaderCounter = static_cast<std::uint32_t>(Root->EmblemTable[d.MachineKind][39].value);
  }
  PreviousCameraMode = 255;
  for (int i = 0; i < 3; ++i) CameraVelocity[i] = CameraPoint[i] = 0;
  CameraClamped = 0;
}

void CubReplay_CL::FreeBlocks() {
  Blocks.clear();
  CurrentBlock = 0;
}

std::string CubReplay_CL::ReplayFileName(int year, int month, int day, int hour, int minute,
                                         int second, int mission, int machine_kind,
                                         std::int32_t score) {
  char name[96];
  std::snprintf(name, sizeof name, "%04d%02d%02d_%02d%02d%02d_M%02d_%d_%06dpts.dat", year, month,
                day, hour, minute, second, mission, machine_kind, score);
  return name;
}

std::vector<std::uint8_t> CubReplay_CL::SerializeReplay(const CubMissionResult* result) const {
  std::vector<std::uint8_t> out;
  out.reserve(kHeaderBytes + Blocks.size() * kBlockBytes + kTrailerBytes);
  PutWord(out, kFileVersion);
  PutWord(out, StartTime);
  out.push_back(HeaderMission);
  out.push_back(HeaderMachineKind);
  out.push_back(HeaderColour);
  PutWord(out, HeaderScore);
  PutWord(out, HeaderCounter);
  PutWord(out, static_cast<std::uint32_t>(Blocks.size()));
  for (const auto& block : Blocks) {
    PutWord(out, block->frameCount);
    for (const CubReplayFrame& f : block->frames) PutFrame(out, f);
    for (std::int32_t v : block->startPosition) PutWord(out, static_cast<std::uint32_t>(v));
  }
  if (result) PutTrailer(out, *result);
  return out;
}

bool CubReplay_CL::WriteReplayFile(const CubMissionResult& result) {
  if (Blocks.empty()) return false;  // nothing was recorded
  DATEDATA now{};
  GetDateTime(&now);
  const std::string name =
      ReplayFileName(now.Year, now.Mon, now.Day, now.Hour, now.Min, now.Sec, HeaderMission,
                     HeaderMachineKind, static_cast<std::int32_t>(HeaderScore));
  if (!WriteWholeFile("./replay/" + name, SerializeReplay(&result))) return false;
  LastWritten = name;
  return true;
}

// The trailer goes onto the end of the file in place: nothing before it is
// read or written again, and the file keeps its mode. A write that stops
// short is cut back, so the file stays as the reader found it. Only a file
// that ends where the reader stopped gets it, since a trailer anywhere else
// is never found; a file the player made read-only stays as it is.
bool CubReplay_CL::AppendResultTrailer(const std::string& name, const CubMissionResult& result) {
  if (CheckMismatch || name.empty()) return false;
  CubPlayerFile_CL::IgnoreFileSizeSignal();  // a trailer past the limit is cut back off
  const std::optional<std::string> path = kit::ResolveReadPath("./replay/" + name);
  const int fd = path ? CubPlayerFile_CL::OpenPlain(*path, O_WRONLY | O_APPEND) : -1;
  if (fd < 0) {
    if ((!path || errno == ENOENT) && Root) Root->FatalLog(kNoFile, kSource, kLineAppendOpen);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
            static_cast<std::uint64_t>(st.st_size) == ReadEnd;
  if (ok) {
    std::vector<std::uint8_t> trailer;
    PutTrailer(trailer, result);
    // Written on after a short write, so that the cause is known.
    std::size_t written = 0;
    int error = 0;
    while (written < trailer.size() && error == 0) {
      const ssize_t n = ::write(fd, trailer.data() + written, trailer.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      else if (n == 0) error = EIO;
      else if (errno != EINTR) error = errno;
    }
    ok = error == 0;
    if (!ok) {
      if (written > 0 && ::ftruncate(fd, st.st_size) != 0 && Root)
        Root->LogTrace("a replay's trailer was written in part");
      CubPlayerFile_CL::LogWriteFailure("./replay/" + name, error);
    }
  }
  ok = ::close(fd) == 0 && ok;
  if (ok) NeedsTrailer = 0;
  return ok;
}

// The readers speak through the online service's panel, like its requests.
bool CubReplay_CL::Refuse(const char* const* lines, std::int32_t count) {
  if (Root && Root->InetControl) {
    Root->InetControl->LoadPanelResources(Root);
    Root->InetControl->ShowOkDialog(lines, count);
  }
  return false;
}

// A file that ends inside a field is logged and refused as broken; the game
// goes on, and the file stays as it was.
bool CubReplay_CL::RefuseFile(int line) {
  if (Root) Root->FatalLog(kReadFault, kSource, line);
  return Refuse(kBrokenLines, std::size(kBrokenLines));
}

// A listed file that is gone by the time it is read (deleted or moved
// outside the game): logged, refused as broken, and the list read again so
// its row goes; the cursor stays as near as the shorter list allows. One
// that is there but cannot be read is logged as such, and its row stays.
bool CubReplay_CL::RefuseUnopened(bool missing, int line, bool relist) {
  if (!missing) return RefuseFile(line);
  if (Root) Root->FatalLog(kNoFile, kSource, line);
  if (relist) {
    const std::uint32_t top = LocalTop, cursor = LocalCursor;
    // The service's marks stay with their files: a row marked as uploaded
    // must not be offered for upload again.
    std::set<std::string> uploaded;
    for (const CubLocalReplayEntry* e = LocalList; e; e = e->next)
      if (e->uploaded) uploaded.insert(e->name);
    ListLocalReplays();
    for (CubLocalReplayEntry* e = LocalList; e; e = e->next)
      e->uploaded = uploaded.count(e->name) ? 1 : 0;
    LocalCursor = LocalCount == 0 ? 0 : std::min(cursor, LocalCount - 1);
    LocalTop = std::min(top, LocalCursor);
  }
  return Refuse(kBrokenLines, std::size(kBrokenLines));
}

// A header naming a mission or machine kind the game has no scenario for
// would end the game at the mission's entry. Only the missions and survival
// stages are recorded: other numbers name the scripts of other scenes (the
// tutorial's ground, the ending), which would run as a mission.
bool CubReplay_CL::Playable(std::uint8_t mission, std::uint8_t kind) {
  return mission >= kFirstMission && mission <= kLastMission &&
         kind < CubSystemManager_CL::kMachineKinds &&
         CubSenarioExecutant_CL::HasScenario(CubGameDirector_CL::MissionScenario(mission, kind));
}

bool CubReplay_CL::LoadReplayFile(std::int32_t cache_id) {
  ServerPlayback = cache_id != 0;
  std::string game_path, name;
  if (cache_id != 0) {
    game_path = "./replay/cache/" + std::to_string(cache_id) + ".dat";
  } else {
    const CubLocalReplayEntry* entry = LocalEntryAt(LocalCursor);
    if (!entry) return false;
    name = entry->name;
    game_path = "./replay/" + name;
  }
  FreeBlocks();
  NewRecording();
  ReplayReader in;
  bool missing = false;
  const FilePtr file = OpenReplay(game_path, &in.size, &missing);
  if (!file) return RefuseUnopened(missing, kLineLoadOpen, cache_id == 0);
  in.file = file.get();
  std::uint32_t version = 0;
  if (!in.Word(&version)) return RefuseFile(in.faultLine);
  if (version != kOldestVersion && version != kFileVersion)
    return Refuse(kNoPlayLines, std::size(kNoPlayLines));
  // Everything is read into locals first, so that a broken file changes nothing.
  std::uint32_t start = 0, score = 0, counter = 0, count = 0;
  std::uint8_t mission = 0, kind = 0, colour = 0;
  (void)(in.Word(&start) && in.Byte(&mission) && in.Byte(&kind) && in.Byte(&colour) &&
      in.Word(&score) && in.Word(&counter) && in.Word(&count));
  if (in.faultLine) return RefuseFile(in.faultLine);
  if (!in.BlocksFit(count)) return RefuseFile(kLineShortWord);
  if (!Playable(mission, kind)) return Refuse(kBrokenLines, std::size(kBrokenLines));
  std::vector<std::unique_ptr<CubReplayBlock>> blocks;
  blocks.push_back(std::make_unique<CubReplayBlock>());
  for (std::uint32_t i = 0; count != 0 && !in.faultLine; ++i) {
    CubReplayBlock& b = *blocks.back();
    in.Word(&b.frameCount);
    for (CubReplayFrame& f : b.frames) in.Frame(&f);
    const bool follows = b.frameCount == CubReplayBlock::kFrames;
    if (follows) blocks.push_back(std::make_unique<CubReplayBlock>());
    for (std::int32_t& v : b.startPosition) in.Int(&v);
    if (i + 1 >= count || !follows) break;
  }
  if (in.faultLine) return RefuseFile(in.faultLine);
  const off_t read_end = ::ftello(in.file);
  std::uint8_t recorded_pitch = Root ? Root->PitchReverse : 0;
  std::uint8_t old_format = 1;
  if (in.Terminator() == kTerminator) {
    old_format = 0;
    std::uint8_t b = 0;
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i) in.Byte(&b);
    for (int i = 0; i < 7; ++i) in.Word(&w);
    if (version == kFileVersion) {
      in.Byte(&recorded_pitch);
      for (int i = 0; i < 3; ++i) in.Byte(&b);
    }
    if (in.faultLine) return RefuseFile(in.faultLine);
  }

  Blocks = std::move(blocks);
  CurrentBlock = 0;
  PlaybackIndex = 0;
  StartTime = start;
  HeaderMission = mission;
  HeaderMachineKind = kind;
  HeaderColour = colour;
  HeaderScore = score;
  HeaderCounter = counter;
  NeedsTrailer = old_format;
  ReadEnd = read_end < 0 ? 0 : static_cast<std::uint64_t>(read_end);
  FileName = name;
  RecordedPitchReverse = recorded_pitch;
  if (Root) {
    RememberedPitchReverse = Root->PitchReverse;
    Root->LogicVersion = static_cast<std::int32_t>(version);
  }
  return true;
}

CubReplay_CL::FileCheck CubReplay_CL::CheckSharedFile(std::FILE* file, std::uint64_t size,
                                                       CubReplaySummary* summary,
                                                       int* fault_line) {
  *summary = CubReplaySummary{};
  *fault_line = 0;
  ReplayReader in;
  in.file = file;
  in.size = size;
  const auto broken = [&](int line) {
    *fault_line = line;
    return FileCheck::Broken;
  };
  summary->oldFormat = 1;
  if (!in.Word(&summary->version)) return broken(in.faultLine);
  if (summary->version != kOldestVersion && summary->version != kFileVersion)
    return FileCheck::OtherVersion;
  std::uint32_t skip = 0, count = 0;
  (void)(in.Word(&skip) && in.Byte(&summary->mission) && in.Byte(&summary->machineKind) &&
      in.Byte(&summary->colour) && in.Int(&summary->totalScore) && in.Word(&skip) &&
      in.Word(&count));
  if (in.faultLine) return broken(in.faultLine);
  // A count that would skip past the end is broken.
  if (!in.BlocksFit(count)) return broken(kLineShortWord);
  if (size > kMostSharedBytes || !Playable(summary->mission, summary->machineKind))
    return broken(0);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t frames = 0;
    if (::fseeko(file, static_cast<off_t>(kHeaderBytes + std::uint64_t{i} * kBlockBytes),
                 SEEK_SET) != 0 ||
        !in.Word(&frames))
      return broken(in.faultLine);
    if (frames > CubReplayBlock::kFrames) return broken(0);
  }
  // After the blocks nothing, or exactly the trailer: bytes anywhere else
  // are never read by a player.
  const std::uint64_t end = kHeaderBytes + std::uint64_t{count} * kBlockBytes;
  if (size == end) return FileCheck::Whole;
  if (size != end + kTrailerBytes || ::fseeko(file, static_cast<off_t>(end), SEEK_SET) != 0 ||
      in.Terminator() != kTerminator)
    return broken(0);
  summary->oldFormat = 0;
  std::uint8_t b = 0;
  (void)(in.Byte(&summary->cleared) && in.Byte(&summary->scoreRank) && in.Byte(&summary->timeRank) &&
      in.Byte(&summary->moveStyle) && in.Int(&summary->playTime) &&
      in.Int(&summary->damageRate) && in.Int(&summary->totalKills) &&
      in.Int(&summary->kervKills) && in.Int(&summary->aircraftKills) &&
      in.Int(&summary->otherKills) && in.Int(&summary->friendlyAlive) &&
      in.Byte(&summary->pitchReverse) && in.Byte(&b) && in.Byte(&b) && in.Byte(&b));
  if (in.faultLine) return broken(in.faultLine);
  return FileCheck::Whole;
}

bool CubReplay_CL::ReadReplayHeader(const std::string& name, CubReplaySummary* summary) {
  *summary = CubReplaySummary{};
  std::uint64_t size = 0;
  bool missing = false;
  const FilePtr file = OpenReplay("./replay/" + name, &size, &missing);
  if (!file) return RefuseUnopened(missing, kLineHeaderOpen, true);
  // A file is offered for upload only when a download would take it.
  int fault_line = 0;
  switch (CheckSharedFile(file.get(), size, summary, &fault_line)) {
    case FileCheck::Whole: return true;
    case FileCheck::OtherVersion:
      *summary = CubReplaySummary{};
      return Refuse(kNoUploadLines, std::size(kNoUploadLines));
    case FileCheck::Broken: break;
  }
  *summary = CubReplaySummary{};
  return fault_line ? RefuseFile(fault_line) : Refuse(kBrokenLines, std::size(kBrokenLines));
}
