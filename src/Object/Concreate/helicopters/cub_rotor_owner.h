// What a rotor part asks of the machine it hangs on: how fast the rotor turns.
// Only a body that has a rotor answers; a rotor under anything else stays still.
#pragma once

#include <cstdint>

class CubObjBase_CL;

class CubRotorOwner {
 public:
  virtual ~CubRotorOwner() = default;
  // 1/100 degree per frame.
  virtual std::uint32_t GetRotorSpeed() const = 0;
};

// The rotor speed of a part's parent, or nothing when the parent has no rotor.
const CubRotorOwner* CubRotorOwnerOf(const CubObjBase_CL* part);
