// The replay file: header, blocks of 150 frames, the terminator and the
// mission-result trailer, every number most significant byte first.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "Control/Replay/cub_replay.h"
#include "Control/Replay/cub_local_replay_entry.h"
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

// Reads fields by the file's rule; the first read past the end remembers the
// line of the unit it was reading, and every later read fails too.
struct ReplayReader {
  const std::vector<std::uint8_t>& bytes;
  std::uint64_t pos = 0;
  int faultLine = 0;

  std::uint64_t Left() const { return pos < bytes.size() ? bytes.size() - pos : 0; }
  bool Word(std::uint32_t* v) {
    if (faultLine) return false;
    if (Left() < 4) {
      faultLine = kLineShortWord;
      return false;
    }
    *v = std::uint32_t{bytes[pos]} << 24 | std::uint32_t{bytes[pos + 1]} << 16 |
         std::uint32_t{bytes[pos + 2]} << 8 | bytes[pos + 3];
    pos += 4;
    return true;
  }
  bool Int(std::int32_t* v) {
    std::uint32_t u = 0;
    if (!Word(&u)) return false;
    *v = static_cast<std::int32_t>(u);
    return true;
  }
  bool Byte(std::uint8_t* v) {
    if (faultLine) return false;
    if (Left() < 1) {
      faultLine = kLineShortByte;
      return false;
    }
    *v = bytes[pos++];
    return true;
  }
  // The terminator alone may be missing: it then counts as 0.
  std::uint32_t Terminator() {
    std::uint32_t v = 0;
    if (Left() < 4) return 0;
    Word(&v);
    return v;
  }
  bool Frame(CubReplayFrame* f) {
    std::uint32_t w7 = 0, w8 = 0, d = 0, k = 0;
    bool ok = Word(&f->inputBits) && Int(&f->moveX) && Int(&f->moveY) && Int(&f->turnX) &&
              Int(&f->turnY) && Int(&f->turretX) && Int(&f->turretY) && Word(&w7) &&
              Word(&w8) && Word(&d) && Word(&k);
    f->moveStyle = static_cast<std::uint8_t>(w7);
    f->turretStyle = static_cast<std::uint8_t>(w7 >> 8);
    f->moveSource = static_cast<std::uint8_t>(w7 >> 16);
    f->turnSource = static_cast<std::uint8_t>(w7 >> 24);
    f->turretSource = static_cast<std::uint8_t>(w8);
    f->check = static_cast<std::uint8_t>(w8 >> 8);
    f->destroyedObject = static_cast<std::int32_t>(d);
    f->destroyer = static_cast<std::int32_t>(k);
    return ok;
  }
};

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& game_path) {
  const std::optional<std::string> path = kit::ResolveReadPath(game_path);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Written to a temporary file and renamed into place, so that a failure
// never leaves half a replay behind.
bool WriteWholeFile(const std::string& game_path, const std::vector<std::uint8_t>& bytes) {
  const std::optional<std::string> dir = kit::ResolveWritePath("./replay");
  if (!dir) return false;
  if (::mkdir(dir->c_str(), 0755) != 0 && errno != EEXIST) return false;
  const std::optional<std::string> path = kit::ResolveWritePath(game_path);
  if (!path) return false;
  const std::string temp = *path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), path->c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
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

bool CubReplay_CL::AppendResultTrailer(const std::string& name, const CubMissionResult& result) {
  if (CheckMismatch || name.empty()) return false;
  const std::string game_path = "./replay/" + name;
  std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(game_path);
  if (!bytes) {
    if (Root) Root->FatalLog(kNoFile, kSource, kLineAppendOpen);
    return false;
  }
  PutTrailer(*bytes, result);
  if (!WriteWholeFile(game_path, *bytes)) return false;
  NeedsTrailer = 0;
  return true;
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
// its row goes; the cursor stays as near as the shorter list allows.
bool CubReplay_CL::RefuseVanished(int line, bool relist) {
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
  const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(game_path);
  if (!bytes) return RefuseVanished(kLineLoadOpen, cache_id == 0);
  ReplayReader in{*bytes};
  std::uint32_t version = 0;
  if (!in.Word(&version)) return RefuseFile(in.faultLine);
  if (version != kOldestVersion && version != kFileVersion)
    return Refuse(kNoPlayLines, std::size(kNoPlayLines));
  // Everything is read into locals first, so that a broken file changes nothing.
  std::uint32_t start = 0, score = 0, counter = 0, count = 0;
  std::uint8_t mission = 0, kind = 0, colour = 0;
  (void)(in.Word(&start) && in.Byte(&mission) && in.Byte(&kind) && in.Byte(&colour) &&
      in.Word(&score) && in.Word(&counter) && in.Word(&count));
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
  FileName = name;
  RecordedPitchReverse = recorded_pitch;
  if (Root) {
    RememberedPitchReverse = Root->PitchReverse;
    Root->LogicVersion = static_cast<std::int32_t>(version);
  }
  return true;
}

bool CubReplay_CL::ReadReplayHeader(const std::string& name, CubReplaySummary* summary) {
  *summary = CubReplaySummary{};
  const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile("./replay/" + name);
  if (!bytes) return RefuseVanished(kLineHeaderOpen, true);
  ReplayReader in{*bytes};
  summary->oldFormat = 1;
  if (!in.Word(&summary->version)) return RefuseFile(in.faultLine);
  if (summary->version != kOldestVersion && summary->version != kFileVersion)
    return Refuse(kNoUploadLines, std::size(kNoUploadLines));
  std::uint32_t skip = 0, count = 0;
  (void)(in.Word(&skip) && in.Byte(&summary->mission) && in.Byte(&summary->machineKind) &&
      in.Byte(&summary->colour) && in.Int(&summary->totalScore) && in.Word(&skip) &&
      in.Word(&count));
  if (in.faultLine) return RefuseFile(in.faultLine);
  // The blocks are skipped in 64 bits: a count beyond the file lands past its end.
  in.pos += std::uint64_t{count} * kBlockBytes;
  if (in.Terminator() == kTerminator) {
    summary->oldFormat = 0;
    std::uint8_t b = 0;
    (void)(in.Byte(&summary->cleared) && in.Byte(&summary->scoreRank) && in.Byte(&summary->timeRank) &&
        in.Byte(&summary->moveStyle) && in.Int(&summary->playTime) &&
        in.Int(&summary->damageRate) && in.Int(&summary->totalKills) &&
        in.Int(&summary->kervKills) && in.Int(&summary->aircraftKills) &&
        in.Int(&summary->otherKills) && in.Int(&summary->friendlyAlive) &&
        in.Byte(&summary->pitchReverse) && in.Byte(&b) && in.Byte(&b) && in.Byte(&b));
    if (in.faultLine) return RefuseFile(in.faultLine);
  }
  return true;
}
