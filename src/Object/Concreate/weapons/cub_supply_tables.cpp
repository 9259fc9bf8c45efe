/*
 * Works out what a pickup or a resupply zone does to a machine's values. The caller looks up a row
 * by machine kind and passes it on with its own Values. ApplyItem adds first and cuts to the caps
 * at the end, so any excess is lost, while ApplyZone draws portions from a Stocks and puts the
 * excess back. Nothing is remembered between calls.
 */
#include "Object/Concreate/weapons/cub_supply_tables.h"

namespace CubSupply {

namespace {

// The values follow the field order of ItemRow: hit points, gun rounds, rockets, flares and boost
// by grade, three flags, then the caps for gun, rockets, flares and boost.
constexpr ItemRow kItemRows[] = {
    {kType12, {30, 70, 150, 200, 300}, {3, 6, 9, 15, 30}, {1, 2, 3, 4, 5}, {2, 5, 8, 10, 24},
     {0, 0, 0, 0, 0}, false, false, false, 95, 120, 24, kNoCap},
    {kJagdPanther, {30, 70, 120, 200, 250}, {0, 0, 0, 0, 0}, {1, 2, 3, 5, 7}, {2, 3, 5, 10, 24},
     {0, 0, 0, 0, 0}, false, false, false, kNoCap, 38, 24, kNoCap},
    {kAh64d, {50, 100, 150, 200, 250}, {0, 0, 0, 0, 0}, {1, 2, 3, 5, 8}, {2, 5, 8, 15, 32},
     {0, 0, 0, 0, 0}, false, false, false, kNoCap, 38, 32, kNoCap},
    {kCcv, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
     true, true, false, kNoCap, kNoCap, kNoCap, kNoCap},
    {kV19e1, {30, 70, 150, 200, 300}, {2, 4, 6, 8, 10}, {0, 0, 0, 0, 0}, {2, 5, 8, 10, 24},
     {0, 0, 0, 0, 0}, false, false, true, 38, kNoCap, 24, kNoCap},
    {kZo1, {30, 70, 150, 200, 300}, {3, 6, 9, 15, 30}, {1, 2, 3, 4, 5}, {2, 5, 8, 10, 24},
     {1400, 1750, 2333, 3500, 7000}, false, false, false, 120, 22, 24, 7000},
};

constexpr ZoneRow kZoneRows[] = {
    {kType12, 95, 120, 12, 24, 0, 5},  {kJagdPanther, 0, 38, 8, 24, 0, 5},
    {kAh64d, 0, 38, 16, 32, 0, 5},     {kV19e1, 38, 0, 10, 24, 3, 5},
    {kZo1, 120, 22, 12, 24, 0, 1},
};

// The caps compare as unsigned: a negative count counts as far above any cap.
void Cap(std::int32_t* value, std::uint32_t cap) {
  // With a cap of 24, a count of -1 reads as 4294967295 and becomes 24. Nothing exceeds kNoCap, so
  // such a count stays as it is.
  if (static_cast<std::uint32_t>(*value) > cap) *value = static_cast<std::int32_t>(cap);
}

}  // namespace

std::span<const ItemRow> ItemRows() { return kItemRows; }

const ItemRow* ItemRowOf(std::int32_t kind) {
  for (const ItemRow& row : kItemRows)
    if (row.kind == kind) return &row;
  return nullptr;
}

void ApplyItem(const ItemRow& row, std::uint8_t grade, Values* v) {
  // Keeps the index inside the five-entry arrays. Leaving here also skips the caps.
  if (grade > 4) return;
  // A full repair adds the whole maximum and relies on the last Cap: 40 of 500 becomes 540, then
  // 500.
  v->hitPoints += row.fullRepair ? v->maxHitPoints : row.hitPoints[grade];
  v->gunRounds += row.gunRounds[grade];
  v->rockets += row.rockets[grade];
  v->flares += row.flares[grade];
  v->boost += row.boost[grade];
  if (row.supportCalls && grade >= 1) {
    if (grade == 4) {
      for (std::int32_t& c : v->supportCalls) ++c;
    } else {
      ++v->supportCalls[grade - 1];
    }
  }
  Cap(&v->gunRounds, row.capGun);
  Cap(&v->rockets, row.capRockets);
  Cap(&v->flares, row.capFlares);
  Cap(&v->boost, row.capBoost);
  Cap(&v->hitPoints, static_cast<std::uint32_t>(v->maxHitPoints));
}

std::span<const ZoneRow> ZoneRows() { return kZoneRows; }

// An unlisted kind can still be repaired, since the hit point cap comes from the machine and not
// from the row.
ZoneRow ZoneRowOf(std::int32_t kind) {
  for (const ZoneRow& row : kZoneRows)
    if (row.kind == kind) return row;
  return ZoneRow{kind, 0, 0, 0, 0, 0, 5};
}

bool GivePortion(std::int32_t* value, std::int32_t cap, std::int32_t* stock,
                 std::int32_t portion) {
  if (*value >= cap || *stock <= 0) return false;
  // With a value of 90, a cap of 95, a stock of 20 and a portion of 8, the value reaches 98 and
  // the stock 12; then 3 go back, leaving 95 and 15.
  const std::int32_t amount = *stock <= portion ? *stock : portion;
  *stock -= amount;
  *value += amount;
  if (*value > cap) {
    *stock += *value - cap;
    *value = cap;
  }
  return true;
}

bool ApplyZone(const ZoneRow& row, bool boost_gauge, Values* v, Stocks* s) {
  bool moved = false;
  if (v->hitPoints < v->maxHitPoints)
    moved |= GivePortion(&v->hitPoints, v->maxHitPoints, &s->hitPoints, 150);
  // The |= always evaluates its right side, so one call hands out a portion of every supply, not
  // just the first that is short.
  moved |= GivePortion(&v->gunRounds, row.gun, &s->gunRounds, 8);
  moved |= GivePortion(&v->rockets, row.rockets, &s->rockets, row.rocketPortion);
  moved |= GivePortion(&v->missiles, row.missiles, &s->missiles, 1);
  moved |= GivePortion(&v->flares, row.flares, &s->flares, 2);
  moved |= GivePortion(&v->special, row.special, &s->special, 1);
  // A gain of 1500 costs 800, so this cannot go through GivePortion, which moves equal amounts.
  if (boost_gauge && v->boost < kBoostFull && s->boost > 0) {
    v->boost += 1500;
    s->boost -= 800;
    if (v->boost > kBoostFull) {
      s->boost += v->boost - kBoostFull;
      v->boost = kBoostFull;
    }
    moved = true;
  }
  return moved;
}

}  // namespace CubSupply
