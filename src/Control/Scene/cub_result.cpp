/*
 * Scores a finished mission and runs the page that shows the result. Init does nearly all the work
 * in a fixed order: it copies the director's counters, works out points and Cleared, enters the
 * record, then updates the emblems from the ranks. Update counts frames, and Draw and the key
 * handler wait for that count before they act. Marks set on emblem records by UpdateEmblems are
 * what DrawNewEmblems later shows, so both must find a record by the same kind, mission and index.
 */
#include "Control/Scene/cub_result.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Control/cub_input_bits.h"
#include "Control/cub_object_factory.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"

namespace {

constexpr int kRecordsPerBlock = 44;
constexpr int kCcv = 3;
constexpr int kAh64d = 2;

// The least number of kills by the player for the air and ground emblems; airAh64d replaces air
// for machine kind 2.
struct KillThreshold {
  std::int32_t air;
  std::int32_t airAh64d;
  std::int32_t ground;
};
// By mission 1..14; 0 means no award.
constexpr KillThreshold kKillThresholds[15] = {
    {0, 0, 0},     {2, 3, 1},     {2, 5, 10},    {6, 7, 1},      {1, 1, 1},
    {1, 3, 22},    {1, 3, 21},    {1, 4, 1},     {1, 3, 21},     {1, 3, 2},
    {1, 1, 3},     {15, 15, 1},   {53, 63, 198}, {77, 87, 178},  {0, 0, 0},
};

constexpr std::uint32_t kScoreThresholds[3] = {100000, 1000000, 10000000};
// Compared with the count before the present sortie is added, so 0 stands for the first sortie and
// 9 for the tenth.
constexpr std::uint32_t kSortieAt[5] = {0, 9, 29, 49, 99};

}  // namespace

namespace {

// The lowest totals for ranks 0, 1 and 2 of a cleared mission, then for ranks 4 and 5 of a failed
// one.
struct ScoreRanks {
  std::int32_t s, a, b, p, q;
};
// Indexed by mission number; row 0 only fills the place of mission 0, which GetScoreRank never
// looks up.
constexpr ScoreRanks kScoreRanks[12] = {
    {0, 0, 0, 0, 0},
    {10000, 8000, 7000, 3000, 1500},   {19200, 14000, 10000, 6000, 3000},
    {12000, 9000, 8000, 3000, 1500},   {17300, 16000, 14000, 3000, 1500},
    {17000, 14000, 11000, 4000, 2000}, {16500, 12000, 9000, 5000, 3000},
    {22300, 18000, 14000, 5000, 2500}, {23200, 22200, 21200, 5000, 2500},
    {19000, 17000, 14000, 5000, 2500}, {24000, 20000, 17000, 5000, 2500},
    {25900, 23000, 20000, 5000, 2500},
};
// Survival stages: the lowest total of ranks 0..5.
constexpr std::int32_t kSurvivalScores[6] = {15000, 12000, 9000, 6000, 4000, 2000};
// Used for mission 14 in place of the survival totals.
constexpr std::int32_t kCrabScores[6] = {50000, 40000, 30000, 20000, 15000, 10000};

// The most frames allowed for ranks 0, 1 and 2, at 15 frames a second: mission 1 asks for 975
// frames, or 65 seconds, for the best rank.
constexpr std::uint32_t kTimeRanks[12][3] = {
    {0, 0, 0},          {975, 1275, 1575},    {3975, 4425, 4875},   {1500, 1950, 2400},
    {3675, 4125, 4575}, {4275, 4500, 4800},   {4500, 4650, 4950},   {4500, 4800, 5250},
    {6525, 6750, 7200}, {6300, 6750, 7200},   {11325, 11700, 12150}, {8250, 8700, 9150},
};
// Survival stages last longer for a better rank: the least frames of ranks 0..5.
constexpr std::uint32_t kSurvivalTimes[6] = {21600, 18000, 14400, 10800, 7200, 4500};

constexpr std::int32_t kMaxTotal = 999999999;
constexpr std::int32_t kSurvivalClearTotal = 6000;
constexpr int kRecordsPerMission = 44;

struct UnlockLine {
  std::uint32_t flag;
  const char* text;
};
constexpr UnlockLine kUnlockLines[] = {
    {0x1, "・ＣＧギャラリー／ミッション１～３・ランキング画面"},
    {0x2, "・ＣＧギャラリー／ミッション４～６・ランキング画面"},
    {0x4, "・ＣＧギャラリー／ミッション７～９・ランキング画面"},
    {0x8, "・ＣＧギャラリー／ミッション１０～１１・ランキング画面"},
    {0x10, "・ＣＧギャラリー／サバイバル・ランキング画面"},
    {0x10000, "・ＣＧギャラリー／Ｍ１９Ａ１・ランキング画面"},
    {0x20000, "・ＣＧギャラリー／ＶＷ－１・ランキング画面"},
    {0x100, "・使用機体／ヤークトパンター歩行戦闘車"},
    {0x200, "・使用機体／ＡＨ６４Ｄロングボウ・アパッチ"},
    {0x400, "・使用機体／８２式指揮通信車"},
    {0x800, "・使用機体／Ｍ１９Ａ１ブルータルクラブ"},
    {0x1000, "・使用機体／ＶＷ－１"},
};

// Frees the former image first, so that a repeated Init does not leak handles; -1 means none is
// held.
void Reload(int& handle, const char* file) {
  if (handle != -1) DeleteGraph(handle);
  handle = LoadGraphWithFallback(file);
}

void RemakeFont(int& font, int size) {
  if (font != -1) DeleteFontToHandle(font);
  font = CreateFontToHandle(nullptr, size, 3, DX_FONTTYPE_NORMAL);
}

// The text is passed as an argument to "%s", so a percent sign in it is not read as a format. The
// blend mode is reset so that later drawing does not inherit one.
void Outlined(std::int32_t x, std::int32_t y, unsigned int colour, int font, const char* text) {
  CubCommonCalc_CL::DrawOutlinedText(x, y, 255, colour, 100, GetColor(170, 170, 170), font, "%s",
                                     text);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

}  // namespace

CubResult_CL::~CubResult_CL() { ReleaseGraphics(); }

// Each handle goes back to -1 after its release, so a second call does nothing.
void CubResult_CL::ReleaseGraphics() {
  for (int* h : {&Background, &UnlockPopup}) {
    if (*h != -1) DeleteGraph(*h);
    *h = -1;
  }
  for (int* f : {&SmallFont, &LargeFont, &TitleFont, &MediumFont}) {
    if (*f != -1) DeleteFontToHandle(*f);
    *f = -1;
  }
}

// Works at 15 frames a second. For 1000 frames it gives 1 minute, 6 seconds and, from the 10
// frames left over, 10 * 66 / 10 = 66 hundredths.
void CubResult_CL::SplitPlayTime(std::int32_t t, std::int32_t* minutes, std::int32_t* seconds,
                                 std::int32_t* hundredths) {
  if (t < 0) t = 0;
  // 89985 frames are exactly 99:59:00; anything longer is held at 99:59:99 so that the minutes
  // keep two digits.
  if (t > 89985) {
    *minutes = 99;
    *seconds = 59;
    *hundredths = 99;
    return;
  }
  *minutes = t / 900;
  *seconds = (t / 15) % 60;
  *hundredths = (t % 15) * 66 / 10;
}

// Cleared splits the ranks of missions 1 to 11 into 0..3 and 4..6. In mission 1 a total of 7500 is
// rank 2 when cleared, as it reaches 7000 but not 8000, and rank 4 when failed.
std::int32_t CubResult_CL::GetScoreRank(std::int32_t total, std::int32_t mission) const {
  if (mission >= 1 && mission <= 11) {
    const ScoreRanks& r = kScoreRanks[mission];
    if (Cleared == 1) return total >= r.s ? 0 : total >= r.a ? 1 : total >= r.b ? 2 : 3;
    return total >= r.p ? 4 : total >= r.q ? 5 : 6;
  }
  // Survival stages ignore Cleared and take the first threshold reached, so 9500 in mission 12 is
  // rank 2. Below the last threshold the result is 6, as for a mission number outside 1..14.
  if (mission >= 12 && mission <= 14) {
    const std::int32_t* t = mission == 14 ? kCrabScores : kSurvivalScores;
    for (std::int32_t rank = 0; rank < 6; ++rank)
      if (total >= t[rank]) return rank;
  }
  return 6;
}

// A mission that was not cleared gets rank 6 however short it was. For missions 1 to 11 a shorter
// time ranks better, and a time equal to a limit still earns its rank.
std::int32_t CubResult_CL::GetTimeRank(std::uint32_t time, std::int32_t mission) const {
  if (Cleared != 1) return 6;
  if (mission >= 1 && mission <= 11) {
    const std::uint32_t* t = kTimeRanks[mission];
    return time <= t[0] ? 0 : time <= t[1] ? 1 : time <= t[2] ? 2 : 3;
  }
  if (mission >= 12 && mission <= 14) {
    for (std::int32_t rank = 0; rank < 6; ++rank)
      if (time >= kSurvivalTimes[rank]) return rank;
  }
  return 6;
}

// Damage as a percentage of the amount that counts as full for the machine kind. The division
// rounds down, but any damage shows as at least 1: 5 points on kind 2 give 500 / 600 = 0, returned
// as 1. The rate is not capped at 100.
std::int32_t CubResult_CL::GetDamageRate(std::uint32_t damage, std::int32_t kind) {
  if (damage == 0 || kind < 0 || kind > 5) return 0;
  const std::uint32_t full = kind == 1 ? 900 : (kind == 2 || kind == 3) ? 600 : 1500;
  const std::uint32_t rate = damage * 100u / full;
  return static_cast<std::int32_t>(rate == 0 ? 1 : rate);
}

// Needs the kills, TotalPoints, Mission and Cleared that Init sets, because the ranks are worked
// out again from them here.
CubMissionResult CubResult_CL::MakeMissionResult() const {
  const CubGameDirector_CL& d = Root->Director;
  CubMissionResult r;
  r.playTime = static_cast<std::uint32_t>(d.PlayTime);
  r.damageRate = GetDamageRate(static_cast<std::uint32_t>(d.DamageTaken), d.MachineKind);
  r.kills = OtherKills + KervKills + AircraftKills;
  r.kervKills = KervKills;
  r.aircraftKills = AircraftKills;
  r.otherKills = OtherKills;
  r.friendlyAlive = d.FriendlyAliveCount;
  r.cleared = d.MissionCleared;
  r.scoreRank = static_cast<std::uint8_t>(GetScoreRank(TotalPoints, Mission));
  r.timeRank = static_cast<std::uint8_t>(GetTimeRank(static_cast<std::uint32_t>(d.PlayTime), Mission));
  r.moveStyle = Root->MoveStyle;
  r.pitchReverse = Root->PitchReverse;
  return r;
}

void CubResult_CL::Init(CubSystemManager_CL* root) {
  Root = root;
  Reload(Background, "./Res/images/result_bg.jpg");
  Reload(UnlockPopup, "./Res/gui/special_popup.bmp");
  RemakeFont(SmallFont, 15);
  RemakeFont(LargeFont, 28);
  RemakeFont(TitleFont, 48);
  RemakeFont(MediumFont, 20);
  // Without a manager the images and fonts are loaded but nothing is scored; Update, Draw and the
  // key handler test Root and do nothing.
  if (!root) return;
  CubGameDirector_CL& d = root->Director;

  // A play time of zero is shown as dashes instead of a time.
  TimeValid = d.PlayTime != 0 ? 1 : 0;
  const std::int32_t mission = d.MissionNumber;
  std::int32_t minutes, seconds, hundredths;
  SplitPlayTime(d.PlayTime, &minutes, &seconds, &hundredths);
  OtherKills = d.OtherKills;
  KervKills = d.WalkingMachineKills;
  AircraftKills = d.AircraftKills;
  // Summed in 64 bits so that large counters cannot overflow before the clamp. Two KervKills, one
  // aircraft and four others make 600 + 600 + 300 = 1500.
  const std::int64_t battle = 300ll * KervKills + 600ll * AircraftKills + 75ll * OtherKills;
  BattlePoints = static_cast<std::int32_t>(std::clamp<std::int64_t>(battle, INT32_MIN, INT32_MAX));
  // Stored as a negative number: the page shows it with its sign, and the total adds it.
  DamagePenalty = -d.DamagePenalty;
  std::int64_t special = 0;
  // Without a clear bonus nothing special is paid. Otherwise each frame left is one point: a limit
  // of 9000, 6000 frames played, a bonus of 5000 and two friendlies alive give 3000 + 5000 + 600 =
  // 8600.
  if (d.GetClearBonus() != 0)
    special = std::max<std::int64_t>(0, std::int64_t{d.TimeLimit} - d.PlayTime) +
              d.GetClearBonus() + 300ll * d.FriendlyAliveCount;
  SpecialPoints = static_cast<std::int32_t>(std::clamp<std::int64_t>(special, INT32_MIN, INT32_MAX));

  if (mission < 12) {
    Cleared = d.MissionCleared;
  } else {
    // A finished survival stage always counts as cleared.
    Cleared = 1;
    // The director's flag is set as well, because MakeMissionResult reads that one and not
    // Cleared.
    d.MissionCleared = 1;
  }

  const std::int64_t total = std::int64_t{BattlePoints} + SpecialPoints + DamagePenalty;
  // The penalty can pull the sum below zero, but the total stops at 0; this also lets it be passed
  // on as an unsigned number.
  TotalPoints = static_cast<std::int32_t>(std::clamp<std::int64_t>(total, 0, kMaxTotal));
  Minutes = static_cast<std::uint8_t>(std::min(minutes, 99));
  Seconds = static_cast<std::uint8_t>(std::min(seconds, 59));
  Hundredths = static_cast<std::uint8_t>(std::min(hundredths, 99));
  Mission = static_cast<std::uint8_t>(std::min(mission, 99));

  // Only a recording made of this very play may be saved: the tutorial
  // records nothing, and the blocks left in memory are an earlier mission's.
  ReplayRecorded = !root->ReplayPlayback && root->Replay.RecordingFlag ? 1 : 0;

  CubScore_CL& score = d.Score;
  score.Init(root);
  if (root->ReplayPlayback) {
    NewRecord = 0;
    RecordRank = 255;
    ReplaySaved = 0;
  } else if (d.SavingOff()) {
    NewRecord = 0;
    RecordRank = 255;
    // Counting the replay as saved keeps OffersReplaySave false, so neither the prompt nor the
    // save key works while saving is off.
    ReplaySaved = 1;
  } else {
    NewRecord = score.InsertRecord(Mission, Minutes, Seconds, Hundredths, TotalPoints,
                                   OtherKills + KervKills + AircraftKills)
                    ? 1
                    : 0;
    RecordRank = score.NewRank;
    ReplaySaved = 0;
  }

  const bool playback = root->ReplayPlayback != 0 || root->Replay.TakenOver != 0;
  if (!playback) {
    // Survival stages have Cleared set to 1 above whatever happened, so they must reach a total of
    // 6000 to be marked instead.
    const bool mark = Mission < 12 ? Cleared == 1 : TotalPoints >= kSurvivalClearTotal;
    if (mark) d.SelectMission.MarkMissionCleared(Mission);
  }

  if (root->ReplayPlayback && !root->Replay.TakenOver && root->Replay.NeedsTrailer)
    root->Replay.AppendResultTrailer(root->Replay.FileName, MakeMissionResult());

  UnlockNotice = 0;
  FrameCounter = 0;
  d.SelectMission.ReadEmblemFile();
  // Marks read from the file belong to earlier results; left in place, they would be drawn as
  // newly earned.
  for (auto& kind : root->EmblemTable)
    for (CubEmblemRecord& r : kind) r.newFlag = 0;

  if (!d.SavingOff() && Mission != 0) {
    // This runs for a playback too, so that its page can show the emblems of that play; only the
    // saving below is held back.
    UpdateEmblems(static_cast<std::uint32_t>(TotalPoints), GetScoreRank(TotalPoints, Mission),
                  GetTimeRank(static_cast<std::uint32_t>(d.PlayTime), Mission));
    if (!playback) {
      d.SelectMission.WriteEmblemFile();
      d.UpdateUnlocks(0);
    }
  }
}

void CubResult_CL::Update() {
  if (!Root) return;
  CubReplay_CL& replay = Root->Replay;
  // A continuous run moves on at frame 0, before Draw shows anything, so the result page does not
  // appear between two replays.
  if (FrameCounter == 0 && replay.ContinuousPlayback) {
    CubGameDirector_CL& d = Root->Director;
    const std::int32_t mode = replay.GetListMode();
    // Past the last entry the selection has wrapped to row 0: the run is over.
    if (mode == 0 && replay.LocalCursor != 0 && replay.LoadReplayFile(0)) {
      Root->ReplayPlayback = 1;
      d.SetState(CubSceneState::Mission);
      return;
    }
    if (mode == 2 && replay.HasServerSelection() && replay.PlayServerReplay()) return;
    // Any other list mode ends the run as a failure does, back at the list.
    replay.ContinuousPlayback = 0;
    d.SetState(CubSceneState::Replay);
    return;
  }
  ++FrameCounter;
  // Tested for equality so that the sound plays once, on the first frame the page is visible.
  if (FrameCounter == kShowFrame) {
    // Indexed by score rank; ranks 0 and 1 share a sound.
    static constexpr std::int32_t kRankSounds[7] = {72, 72, 73, 74, 75, 76, 77};
    const std::int32_t rank = GetScoreRank(TotalPoints, Mission);
    Root->SoundManager.PlaySe(kRankSounds[std::clamp(rank, 0, 6)], 0, 255, -1);
  }
}

void CubResult_CL::Draw() {
  if (!Root || FrameCounter < kShowFrame) return;
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawBox(0, 0, 640, 480, GetColor(20, 15, 50), 1);
  DrawGraph(0, 0, Background, 0);

  const unsigned int yellow = GetColor(255, 255, 0);
  const unsigned int white = GetColor(255, 255, 255);
  char text[64];
  Outlined(80, 20, GetColor(242, 121, 0), TitleFont, "戦闘結果");
  Outlined(20, 100, yellow, LargeFont, "Mission ：");
  // Survival stages are numbered from 1 on the page, so mission 12 reads Survival01.
  if (Mission > 11)
    std::snprintf(text, sizeof text, "Survival%02d", Mission - 11);
  else
    std::snprintf(text, sizeof text, "%02d", Mission);
  Outlined(160, 100, white, LargeFont, text);
  Outlined(20, 142, yellow, LargeFont, "戦闘時間：");
  if (TimeValid)
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", Minutes, Seconds, Hundredths);
  else
    std::snprintf(text, sizeof text, "--:--:--");
  Outlined(160, 142, white, LargeFont, text);
  Outlined(20, 184, yellow, LargeFont, "敵撃破数：");
  std::snprintf(text, sizeof text, "%d", OtherKills + KervKills + AircraftKills);
  Outlined(160, 184, white, LargeFont, text);

  // One line of the breakdown: the label at x, the value at vx on the same height. Each format
  // must take exactly one integer, as the loop passes only value.
  struct Row {
    std::int32_t x, y;
    const char* label;
    std::int32_t vx;
    const char* format;
    std::int32_t value;
  };
  const Row rows[] = {
      {40, 268, "装甲歩行戦闘車輌：", 240, "%d", KervKills},
      {40, 308, "各種車輌：", 240, "%d", OtherKills},
      {40, 348, "航空兵器：", 240, "%d", AircraftKills},
      {320, 268, "戦闘得点：", 480, "%d points", BattlePoints},
      {320, 308, "自機破損失点：", 480, "%d points", DamagePenalty},
      {320, 348, "特別得点：", 480, "%d points", SpecialPoints},
  };
  for (const Row& r : rows) {
    Outlined(r.x, r.y, yellow, MediumFont, r.label);
    std::snprintf(text, sizeof text, r.format, r.value);
    Outlined(r.vx, r.y, white, MediumFont, text);
  }
  Outlined(270, 422, yellow, LargeFont, "総合得点：");
  std::snprintf(text, sizeof text, "%d points", TotalPoints);
  Outlined(410, 422, white, LargeFont, text);

  if (OffersReplaySave()) {
    const char* key = Root->CommonCalc.GetKeyName(43);
    char prompt[128];
    std::snprintf(prompt, sizeof prompt, "Press [%s] to save replay data.", key ? key : "");
    // The width is measured so that the prompt ends at x 632 whatever the length of the key's
    // name.
    const int width =
        GetDrawStringWidthToHandle(prompt, static_cast<int>(std::strlen(prompt)), SmallFont);
    DrawStringToHandle(632 - width, 3, prompt, GetColor(255, 180, 50), SmallFont);
  }
  if (Mission != 0) DrawNewEmblems();
  if (UnlockNotice != 0) DrawUnlockNotice();
}

void CubResult_CL::DrawNewEmblems() {
  CubSystemManager_CL& root = *Root;
  const int* pictures = root.Director.Score.EmblemPictures;
  // The same fallback to kind 0 as in UpdateEmblems, so that the marks are looked up where they
  // were set.
  const std::int32_t kind = root.Director.MachineKind <= 5 ? root.Director.MachineKind : 0;
  // Records 36 to 38, the cumulative score, are kept once for all kinds. They share one place on
  // the page, so of several new ones the highest covers the rest.
  const CubEmblemRecord* service = &root.EmblemTable[0][0];
  for (int i = 36; i <= 38; ++i)
    if (service[i].newFlag) DrawGraph(426, 28, pictures[i], 1);
  // Only the missions that have a block of records.
  if (Mission < 1 || Mission > 14) return;
  // Each mission owns 44 records in a row: mission 3 starts at 88.
  const CubEmblemRecord* block = &root.EmblemTable[kind][(Mission - 1) * kRecordsPerMission];
  const CubEmblemRecord* first = &root.EmblemTable[kind][0];
  int x = 305;
  // Score emblems 0 to 7 and time emblems 8 to 11 share one row; the offsets differ by group,
  // while each new emblem takes 80 pixels.
  for (int i = 0; i < 12; ++i) {
    if (!block[i].newFlag) continue;
    if (i < 4)
      DrawGraph(x + 13, 54, pictures[i], 1);
    else if (i < 8)
      DrawGraph(x + 1, 68, pictures[i], 1);
    else
      DrawGraph(x + 16, 67, pictures[i], 1);
    x += 80;
  }
  x += 4;
  // Sortie emblems continue the same row but come from the mission 1 block, where UpdateEmblems
  // counts them for the whole kind.
  for (int i = 39; i <= 43; ++i) {
    if (!first[i].newFlag) continue;
    DrawGraph(x, 68, pictures[i], 1);
    x += 80;
  }
  x = 309;
  int y = 116;
  for (int i = 12; i <= 35; ++i) {
    if (!block[i].newFlag) continue;
    // Four emblems fit in a row, at 309, 389, 469 and 549; the fifth would end at 709, past the
    // 640 edge, and starts the next row.
    if (x + 80 > 640) {
      x = 309;
      y += 25;
    }
    DrawGraph(x, y, pictures[i], 1);
    x += 80;
  }
}

void CubResult_CL::DrawUnlockNotice() {
  DrawGraph(50, 90, UnlockPopup, 1);
  // The gap in this sentence is filled by the coloured words drawn next from the same position, so
  // the two strings must be changed together.
  DrawString(82, 118, "以下の                がアンロックされました。", GetColor(255, 255, 255));
  DrawString(82, 118, "　　　 SPECIAL OPTION", GetColor(110, 190, 20));
  int y = 148;
  for (const UnlockLine& line : kUnlockLines) {
    if (!(UnlockNotice & line.flag)) continue;
    DrawString(82, y, line.text, GetColor(255, 255, 255));
    y += 20;
  }
}

bool CubResult_CL::OffersReplaySave() const {
  return !Root->ReplayPlayback && ReplayRecorded && !ReplaySaved;
}

void CubResult_CL::OnKeysReleased(std::uint32_t word) {
  // Keys count only from frame 20, five frames after the page appears.
  if (!Root || FrameCounter < kKeysFrame) return;
  CubSystemManager_CL& root = *Root;
  CubGameDirector_CL& d = root.Director;
  if (OffersReplaySave() && (word & CubInputBits::FlirToggle)) {
    const CubMissionResult result = MakeMissionResult();
    root.Replay.HeaderScore = static_cast<std::uint32_t>(TotalPoints);
    // A failed write keeps the prompt, so that the player may try again.
    if (root.Replay.WriteReplayFile(result)) {
      ReplaySaved = 1;
      root.SoundManager.PlaySe(22, 0, 255, -1);
    } else {
      root.SoundManager.PlaySe(26, 0, 255, -1);
    }
  }
  if (!(word & (CubInputBits::Decide | CubInputBits::Cancel))) return;
  // The first press opens the unlock notice and clears the director's flags, so the next press
  // leaves the page.
  if (d.NewUnlocks != 0) {
    UnlockNotice = d.NewUnlocks;
    d.NewUnlocks = 0;
    root.SoundManager.PlaySe(22, 0, 255, -1);
    return;
  }
  if (root.ReplayPlayback) {
    d.SetState(CubSceneState::Replay);
  } else if (NewRecord || root.NewEmblemFlag) {
    // New records and emblems are shown before the ending is considered, so a cleared mission 11
    // goes straight to the ending only when there are none.
    d.SetState(CubSceneState::ScoreRecords);
    d.Score.OpenAfterMission(Mission, RecordRank, Cleared, TotalPoints);
  } else if (Cleared == 1 && Mission == 11) {
    d.SetState(CubSceneState::Ending);
  } else {
    d.SetState(CubSceneState::MissionSelect);
  }
}

void CubResult_CL::UpdateEmblems(std::uint32_t total, std::int32_t score_rank,
                                 std::int32_t time_rank) {
  if (!Root) return;
  CubSystemManager_CL& root = *Root;
  CubGameDirector_CL& d = root.Director;
  const std::int32_t mission = d.MissionNumber;
  // The mission range must be checked before the block is addressed, since mission 0 would point
  // before the table.
  if (d.SavingOff() || mission < 1 || mission > 14) return;
  const std::int32_t kind = d.MachineKind <= 5 ? d.MachineKind : 0;
  const bool replay = root.ReplayPlayback != 0;
  const std::uint8_t* stats = d.MedalStats;
  CubEmblemRecord* block = &root.EmblemTable[kind][(mission - 1) * kRecordsPerBlock];
  CubEmblemRecord* first_block = &root.EmblemTable[kind][0];
  bool marked = false;

  auto mark = [&marked](CubEmblemRecord& r) {
    r.newFlag = 1;
    marked = true;
  };
  // During a playback an award only sets the mark, so watching a replay does not raise the counts
  // again.
  auto award = [&](int record, std::int32_t adding = 0) {
    CubEmblemRecord& r = block[record];
    mark(r);
    if (replay) return;
    ++r.count;
    r.value += adding;
  };

  // Set again at the end if anything was marked; OnKeysReleased uses it to choose the score
  // records scene.
  root.NewEmblemFlag = 0;

  if (score_rank >= 0 && score_rank <= 3) {
    CubEmblemRecord& plain = block[4 + score_rank];
    mark(plain);
    if (!replay) {
      ++plain.count;
      // The tenth, twentieth and so on of a plain medal also marks the star record four places
      // before it.
      if (plain.count % 10 == 0) mark(block[score_rank]);
    }
  }
  // A star medal stands for each ten of the plain one.
  for (int r = 0; r < 4; ++r) block[r].count = static_cast<std::uint16_t>(block[4 + r].count / 10);

  if (time_rank >= 0 && time_rank <= 3) award(8 + time_rank);

  // The emblems below need a clear bonus or a survival stage; the score and time emblems above
  // depend on their ranks alone.
  const bool cleared = d.GetClearBonus() != 0 || mission >= 12;
  const bool not_ccv = kind != kCcv;
  if (cleared) {
    using namespace CubMedalStat;
    if (stats[PlayerDamaged] == 0) award(25);
    if (not_ccv && stats[MissedShot] == 0) award(12);
    if (stats[FriendlyLost] == 0) award(15);
    if (stats[TargetLostToOthers] == 0 && d.EnemyAliveCount == 0) award(18);
    const KillThreshold& t = kKillThresholds[mission];
    // In mission 1 kind 2 needs three air kills where the other kinds need two.
    const std::int32_t air = kind == kAh64d ? t.airAh64d : t.air;
    if (air > 0 && stats[AirKillsOfPlayer] >= air) award(20, stats[AirKillsOfPlayer]);
    if (t.ground > 0 && stats[GroundKillsOfPlayer] >= t.ground)
      award(19, stats[GroundKillsOfPlayer]);
    if (not_ccv && stats[NonMainGunUsed] == 0) award(13);
    if (not_ccv && stats[NonMachineGunUsed] == 0) award(14);
    if (stats[Resupplied] == 0) award(16);
    if (stats[SupplyHeliKeptWaiting] == 0) award(17);
    if (stats[LeftRoute] == 0) award(30);
    if (stats[QuickStartUp] == 1) award(29);
    if (stats[DlsOrderedKills] >= 5) award(26, stats[DlsOrderedKills]);
    if (not_ccv && stats[TopAttackKills] >= 10) award(21, stats[TopAttackKills]);
    if (not_ccv && stats[LongRangeKills] >= 10) award(24, stats[LongRangeKills]);
    if (not_ccv && stats[BeyondVisualKills] >= 10) award(23, stats[BeyondVisualKills]);
    if (not_ccv && stats[CloseRangeKills] >= 10) award(22, stats[CloseRangeKills]);
    if (not_ccv && stats[UndetectedKills] >= 10) award(27, stats[UndetectedKills]);
    if (stats[SupportAttackKills] >= 5) award(28, stats[SupportAttackKills]);
    // 900 frames are one minute.
    if (d.JumpFrames >= 900) award(31, static_cast<std::int32_t>(d.JumpFrames));
    // At least three tenths of the play time, with the tenth rounded down first: 1005 frames ask
    // for 300.
    if (not_ccv && d.TurretTurnFrames >= static_cast<std::uint32_t>(d.PlayTime) / 10 * 3)
      award(32);
    if (stats[MissilesEvaded] >= 3) award(33, stats[MissilesEvaded]);
    if (not_ccv && stats[GlidingMachineKills] >= 1) award(34, stats[GlidingMachineKills]);
    if (root.MoveStyle == 1) award(35);
  }

  // Cumulative score, shared by every kind in kind 0's mission-1 block.
  CubEmblemRecord* service = &root.EmblemTable[0][0];
  // Each of the three records keeps its own running sum, so all are added to even when their
  // threshold is far off.
  for (int i = 0; i < 3; ++i) {
    CubEmblemRecord& r = service[36 + i];
    const std::uint32_t threshold = kScoreThresholds[i];
    if (replay) {
      // The playback has only the header's running sum to compare with.
      const std::uint64_t h = root.Replay.HeaderScore;
      if (h < threshold && threshold <= h + total) mark(r);
      continue;
    }
    const std::uint32_t old = static_cast<std::uint32_t>(r.value);
    const std::uint64_t now = std::uint64_t{old} + total;
    r.value = static_cast<std::int32_t>(old + total);
    // True only for the result that crosses the threshold: 95000 plus 8000 passes 100000 once, and
    // later results start above it. The 64-bit sum keeps the comparison from wrapping.
    if (old < threshold && threshold <= now) {
      ++r.count;
      mark(r);
    }
  }

  // Sorties of this kind, in its mission-1 block.
  for (int i = 0; i < 5; ++i) {
    CubEmblemRecord& r = first_block[39 + i];
    if (replay) {
      // The header's counter stands in for the stored count, which a playback must not change.
      if (root.Replay.HeaderCounter == kSortieAt[i]) mark(r);
      continue;
    }
    const std::uint32_t old = static_cast<std::uint32_t>(r.value);
    r.value = static_cast<std::int32_t>(old + 1);
    if (old == kSortieAt[i]) {
      ++r.count;
      mark(r);
    }
  }

  // Every mark this update set shows, whatever mission it was earned in.
  if (marked) root.NewEmblemFlag = 1;
}
