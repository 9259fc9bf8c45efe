/*
 * Hands supplies from the carrier named by SourceId to the player's machine on contact. Collide
 * copies the machine's hit points and ammunition into a CubSupply::Values, lets ApplyZone work on
 * that copy and the carrier's stocks, and writes the copy back. Contact with the player removes
 * the zone, supplied or not, so it serves once.
 */
#include "Object/Concreate/weapons/cub_resuplly.h"

#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/player/cub_player_ccv_type82.h"
#include "Object/Concreate/player/cub_player_vw1.h"
#include "Object/Concreate/weapons/cub_bullet_item.h"
#include "Object/Concreate/weapons/cub_supply_carrier.h"
#include "Object/Concreate/weapons/cub_supply_tables.h"

void CubResuplly_CL::Update() {
  // A zone nobody used goes by itself once Age passes 1.
  if (Age > 1) Remove();
  CubObjBillbord_CL::Update();
}

bool CubResuplly_CL::Collide(CubObjBase_CL* other) {
  // Other objects leave the zone in place; only the player can use it up.
  if (!System || other != System->ObjectManager.GetPlayer()) return true;
  if (CubSupplyReceiver(System, other)) {
    // If the source is gone by now, the zone is used up and nothing is given.
    if (CubObjBase_CL* source = System->ObjectManager.FindById(SourceId)) {
      auto* carrier = dynamic_cast<CubSupplyCarrier*>(source);
      CubPlayer_CL* p = CubPlayerOf(other);
      bool moved = false;
        const std::int32_t kind = p ? p->GetMachineKind() : -1;
      // The CCV's row has no ammunition: the zone repairs it alone.
      auto* vw1 = dynamic_cast<CubPlayerVW1_CL*>(p);
      if (carrier && p &&
          (kind == CubSupply::kType12 || kind == CubSupply::kAh64d || kind == CubSupply::kV19e1 ||
           kind == CubSupply::kJagdPanther || CubCcvOf(p) || vw1)) {
        CubSupply::Values v;
        v.hitPoints = static_cast<std::int32_t>(p->GetHitPoints());
        v.maxHitPoints = p->MaxHitPoints;
        v.gunRounds = p->GunRounds;
        v.rockets = p->Rockets;
        v.missiles = p->Missiles;
        v.flares = p->Flares;
        v.special = p->SpecialAmmo;
        // Boost energy is read from the VW1 class, so v.boost is filled and written back for that
        // machine alone.
        if (vw1) v.boost = static_cast<std::int32_t>(vw1->BoostEnergy);
        moved = CubSupply::ApplyZone(CubSupply::ZoneRowOf(p->GetMachineKind()), vw1 != nullptr, &v,
                                     carrier->SupplyStocks());
        p->SetHitPoints(static_cast<std::uint32_t>(v.hitPoints));
        CubSupplyEndWarning(System, *p);
        p->GunRounds = v.gunRounds;
        p->Rockets = v.rockets;
        p->Missiles = v.missiles;
        p->Flares = v.flares;
        p->SpecialAmmo = v.special;
        if (vw1) vw1->BoostEnergy = static_cast<std::uint32_t>(v.boost);
      }
      // A full machine uses the zone up without a word.
      if (!moved) {
        Remove();
        return true;
      }
      CubSupplyFeedback(System);
    }
  }
  Remove();
  return true;
}

CubBoundingBox CubResuplly_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-4000, -4000, 8000, 8000, 120, 500);
}
