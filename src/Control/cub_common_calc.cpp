#include "Control/cub_common_calc.h"

#include "Control/cub_system_manager.h"

void CubCommonCalc_CL::Init(CubSystemManager_CL* owner) { Owner = owner; }
void CubCommonCalc_CL::RefillRandomTable() {}
const char* CubCommonCalc_CL::GetKeyName(std::int32_t) const { return "?"; }
