/*
 * Turns the statistics of one finished mission into changes in the emblem table: rank medals and
 * their stars first, then the awards of a cleared mission, then the score and sortie milestones.
 * Outside playback each call adds to stored counts and values, so it must run once per result.
 * During playback the same tests only set marks, with the milestones judged from the replay's
 * header.
 */
#include "Control/cub_result.h"

#include "Control/cub_system_manager.h"

namespace {

constexpr int kRecordsPerBlock = 44;
constexpr int kCcv = 3;
constexpr int kAh64d = 2;

// Smallest kill counts for records 20 (air) and 19 (ground); airAh64d replaces air for machine
// kind 2. Mission 12 asks for 53 air kills, or 63 with kind 2, and 198 ground kills. The
// statistics are bytes, so a limit above 255 could not be reached.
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
// Compared with the count before this sortie is added, so 0, 9, 29, 49 and 99 stand for the 1st,
// 10th, 30th, 50th and 100th sortie.
constexpr std::uint32_t kSortieAt[5] = {0, 9, 29, 49, 99};

}  // namespace

void CubResult_CL::UpdateEmblems(std::uint32_t total, std::int32_t score_rank,
                                 std::int32_t time_rank) {
  if (!Root) return;
  CubSystemManager_CL& root = *Root;
  CubGameDirector_CL& d = root.Director;
  const std::int32_t mission = d.MissionNumber;
  if (d.SavingOff() || mission < 1 || mission > 14) return;
  // Kinds above 5 share row 0 of the table.
  const std::int32_t kind = d.MachineKind <= 5 ? d.MachineKind : 0;
  const bool replay = root.ReplayPlayback != 0;
  const std::uint8_t* stats = d.MedalStats;
  // Each mission owns 44 consecutive records, so mission 3 starts at record 88.
  CubEmblemRecord* block = &root.EmblemTable[kind][(mission - 1) * kRecordsPerBlock];
  CubEmblemRecord* first_block = &root.EmblemTable[kind][0];
  bool marked = false;

  auto mark = [&marked](CubEmblemRecord& r) {
    r.newFlag = 1;
    marked = true;
  };
  // Leaves after the mark during playback, so watching a replay adds nothing. Awards that pass a
  // number also sum it in value; the others only count.
  auto award = [&](int record, std::int32_t adding = 0) {
    CubEmblemRecord& r = block[record];
    mark(r);
    if (replay) return;
    ++r.count;
    r.value += adding;
  };

  // The early returns above leave this flag as it was.
  root.NewEmblemFlag = 0;

  // Ranks 0 to 3 map to plain records 4 to 7, with their stars in 0 to 3; any other rank earns
  // nothing.
  if (score_rank >= 0 && score_rank <= 3) {
    CubEmblemRecord& plain = block[4 + score_rank];
    mark(plain);
    if (!replay) {
      ++plain.count;
      // The 10th, 20th and each further tenth medal also marks its star.
      if (plain.count % 10 == 0) mark(block[score_rank]);
    }
  }
  // A star medal stands for each ten of the plain one.
  for (int r = 0; r < 4; ++r) block[r].count = static_cast<std::uint16_t>(block[4 + r].count / 10);

  if (time_rank >= 0 && time_rank <= 3) award(8 + time_rank);

  // Missions 12 to 14 count as cleared whatever the bonus is.
  const bool cleared = d.GetClearBonus() != 0 || mission >= 12;
  const bool not_ccv = kind != kCcv;
  if (cleared) {
    using namespace CubMedalStat;
    if (stats[PlayerDamaged] == 0) award(25);
    if (not_ccv && stats[MissedShot] == 0) award(12);
    if (stats[FriendlyLost] == 0) award(15);
    if (stats[TargetLostToOthers] == 0 && d.EnemyAliveCount == 0) award(18);
    const KillThreshold& t = kKillThresholds[mission];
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
    if (d.JumpFrames >= 900) award(31, static_cast<std::int32_t>(d.JumpFrames));
    // Integer division comes first: a PlayTime of 1005 gives 100, so 300 turning frames are
    // needed.
    if (not_ccv && d.TurretTurnFrames >= static_cast<std::uint32_t>(d.PlayTime) / 10 * 3)
      award(32);
    if (stats[MissilesEvaded] >= 3) award(33, stats[MissilesEvaded]);
    if (not_ccv && stats[GlidingMachineKills] >= 1) award(34, stats[GlidingMachineKills]);
    if (root.MoveStyle == 1) award(35);
  }

  // Cumulative score, shared by every kind in kind 0's mission-1 block.
  CubEmblemRecord* service = &root.EmblemTable[0][0];
  for (int i = 0; i < 3; ++i) {
    // Each of the three records keeps its own running score in value, so all are advanced on every
    // call.
    CubEmblemRecord& r = service[36 + i];
    const std::uint32_t threshold = kScoreThresholds[i];
    if (replay) {
      // The playback has only the header's running sum to compare with.
      const std::uint64_t h = root.Replay.HeaderScore;
      if (h < threshold && threshold <= h + total) mark(r);
      continue;
    }
    const std::uint32_t old = static_cast<std::uint32_t>(r.value);
    // Summed in 64 bits so the comparison holds even where the stored 32-bit sum wraps. A score
    // going from 90000 to 110000 passes the 100000 mark here, and the next call finds old already
    // above it.
    const std::uint64_t now = std::uint64_t{old} + total;
    r.value = static_cast<std::int32_t>(old + total);
    if (old < threshold && threshold <= now) {
      ++r.count;
      mark(r);
    }
  }

  // Sorties of this kind, in its mission-1 block.
  for (int i = 0; i < 5; ++i) {
    CubEmblemRecord& r = first_block[39 + i];
    if (replay) {
      // The header's counter plays the part of old below.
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
