// An object is destroyed once: after a scenario's DEAD or a lethal hit, a later
// one no longer runs OnDestroyed (a second kill report, a counter lowered twice).
#pragma once

class CubObjBase_CL;

// Runs the object's OnDestroyed the first time only (a scenario's DEAD). A
// lethal hit runs it again only after an earlier lethal hit: hits reach only
// an object with hit points, so it had them given back.
void CubDestroyOnce(CubObjBase_CL* object, CubObjBase_CL* attacker, bool lethal_hit = false);
// Whether it has run for the object.
bool CubWasDestroyed(const CubObjBase_CL* object);
