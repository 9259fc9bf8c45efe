// What carries supplies for resupply zones to spend: the transport
// helicopter's seven stocks.
#pragma once

#include "Object/Concreate/weapons/cub_supply_tables.h"

class CubSupplyCarrier {
 public:
  virtual ~CubSupplyCarrier() = default;
  virtual CubSupply::Stocks* SupplyStocks() = 0;
};
