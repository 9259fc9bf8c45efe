// What an ammunition item and a resupply zone give, per player machine kind:
// the rows as data and the arithmetic on a machine's values.
#pragma once

#include <cstdint>
#include <limits>
#include <span>

namespace CubSupply {

inline constexpr std::uint32_t kNoCap = std::numeric_limits<std::uint32_t>::max();
inline constexpr std::int32_t kBoostFull = 7000;

// Machine kinds as GetMachineKind answers them.
inline constexpr std::int32_t kType12 = 0;
inline constexpr std::int32_t kJagdPanther = 90000;
inline constexpr std::int32_t kAh64d = 90001;
inline constexpr std::int32_t kCcv = 90002;
inline constexpr std::int32_t kV19e1 = 90003;
inline constexpr std::int32_t kZo1 = 90004;

// The machine's values that supplies change.
struct Values {
  std::int32_t hitPoints = 0;
  std::int32_t maxHitPoints = 0;
  std::int32_t gunRounds = 0;
  std::int32_t rockets = 0;
  std::int32_t missiles = 0;
  std::int32_t flares = 0;
  std::int32_t special = 0;
  std::int32_t supportCalls[3] = {0, 0, 0};  // AGM, CAS, LALO
  std::int32_t boost = 0;
};

// What an item of grade 0..4 adds, then the caps.
struct ItemRow {
  std::int32_t kind;
  std::int32_t hitPoints[5];
  std::int32_t gunRounds[5];
  std::int32_t rockets[5];
  std::int32_t flares[5];
  std::int32_t boost[5];
  bool fullRepair;       // every grade repairs to the maximum
  bool supportCalls;     // grade 1 AGM, 2 CAS, 3 LALO, 4 all three
  bool reinforcement;    // grade 5 calls a unit
  std::uint32_t capGun, capRockets, capFlares, capBoost;
};

std::span<const ItemRow> ItemRows();
// Null for a kind the table does not list.
const ItemRow* ItemRowOf(std::int32_t kind);
// Adds and caps; a grade the row does not list changes nothing.
void ApplyItem(const ItemRow& row, std::uint8_t grade, Values* v);

// The caps of a resupply zone and the rocket portion.
struct ZoneRow {
  std::int32_t kind;
  std::int32_t gun, rockets, missiles, flares, special;
  std::int32_t rocketPortion;
};
std::span<const ZoneRow> ZoneRows();
// Every kind the table does not list has all caps 0.
ZoneRow ZoneRowOf(std::int32_t kind);

// The helicopter's stocks, in its field order.
struct Stocks {
  std::int32_t hitPoints = 0;
  std::int32_t gunRounds = 0;
  std::int32_t missiles = 0;
  std::int32_t rockets = 0;
  std::int32_t flares = 0;
  std::int32_t special = 0;
  std::int32_t boost = 0;
};

// One portion from a stock while the value is below its cap; what would pass
// the cap goes back. True when anything moved.
bool GivePortion(std::int32_t* value, std::int32_t cap, std::int32_t* stock, std::int32_t portion);
// One portion of each supply; the boost only when `boost_gauge` (the ZO-1).
// True when anything moved.
bool ApplyZone(const ZoneRow& row, bool boost_gauge, Values* v, Stocks* s);

}  // namespace CubSupply
