// Names of the key codes: the indexes into the 310-byte key buffer that the
// key table stores. A code without a name cannot be assigned to an action.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kCubKeyCodeCount = 310;

// Indexed by key code 0..309; "" where the code has no name.
extern const char* const CubKeyNameTable[kCubKeyCodeCount];

// The name of a key code; "" for a code without a name or outside 0..309.
const char* CubKeyName(std::int32_t code);
