// The 32-bit command mask of a frame, and the analog channel flags.
#pragma once

#include <cstdint>

namespace CubInputBits {
// One bit per command, so commands combine with OR and are tested with AND; Forward with SlideLeft
// is 0x5. The values double without a gap up to TurretModifierPad.
inline constexpr std::uint32_t Forward = 0x1;
inline constexpr std::uint32_t Backward = 0x2;
inline constexpr std::uint32_t SlideLeft = 0x4;
inline constexpr std::uint32_t SlideRight = 0x8;
inline constexpr std::uint32_t GearUp = 0x10;
inline constexpr std::uint32_t GearDown = 0x20;
inline constexpr std::uint32_t SlideModifier = 0x40;
inline constexpr std::uint32_t TurretModifier = 0x80;
inline constexpr std::uint32_t JumpBoost = 0x100;
inline constexpr std::uint32_t FireWeapon = 0x200;
inline constexpr std::uint32_t ChangeWeapon = 0x400;
inline constexpr std::uint32_t WheelWeaponPrevious = 0x800;
inline constexpr std::uint32_t WheelWeaponNext = 0x1000;
inline constexpr std::uint32_t SelectGun = 0x2000;
inline constexpr std::uint32_t SelectMg = 0x4000;
inline constexpr std::uint32_t SelectRp = 0x8000;
inline constexpr std::uint32_t SelectAtm = 0x10000;
inline constexpr std::uint32_t SelectRadar = 0x20000;
inline constexpr std::uint32_t ZoomToggle = 0x40000;
inline constexpr std::uint32_t WheelZoomIn = 0x80000;
inline constexpr std::uint32_t WheelZoomOut = 0x100000;
inline constexpr std::uint32_t FlirToggle = 0x200000;
inline constexpr std::uint32_t SteerPointNext = 0x400000;
inline constexpr std::uint32_t SteerPointPrevious = 0x800000;
inline constexpr std::uint32_t Flare = 0x1000000;
// A bit of its own, apart from TurretModifier, so a test for either one needs the mask 0x2000080.
inline constexpr std::uint32_t TurretModifierPad = 0x2000000;
// Starts at bit 29; 0x4000000, 0x8000000 and 0x10000000 have no name here.
inline constexpr std::uint32_t Decide = 0x20000000;
inline constexpr std::uint32_t Cancel = 0x40000000;
// The top bit, which makes the mask negative if it is held in a signed 32-bit integer.
inline constexpr std::uint32_t Injected = 0x80000000;
}  // namespace CubInputBits

// Source and channel flags of an analog channel.
namespace CubAnalogFlags {
// The low four bits tell the source and the next three the channel, so LeftStick with Move is
// 0x12. Together they reach 0x7F and fit a byte.
inline constexpr std::uint8_t Mouse = 0x01;
inline constexpr std::uint8_t LeftStick = 0x02;
inline constexpr std::uint8_t RightStick = 0x04;
inline constexpr std::uint8_t Keys = 0x08;
inline constexpr std::uint8_t Move = 0x10;
inline constexpr std::uint8_t Turn = 0x20;
inline constexpr std::uint8_t Turret = 0x40;
}  // namespace CubAnalogFlags
