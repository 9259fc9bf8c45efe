// What the aircraft on scripted passes share: a straight flight along the
// nose at a cruise speed, a fall once shot down, a crash where the ground is
// met, the object script run after the flight, and the kill report.
#pragma once

#include <cstdint>

#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/cub_obj_3d.h"

// The small fixed box of the jets (Su-25, JH-7, F-15), whatever their scale.
CubBoundingBox JetBoundingBox();

// A projectile that carries its shooter passes the shooter on; else 0 and 0.
void ReportAircraftKill(CubObjBase_CL* aircraft, CubObjBase_CL* attacker);

class CubPassJet_CL : public CubObj3d_CL {
 public:
  void Update() override;
  std::uint8_t GetCollisionClass() override { return StructureCollisionClass(); }
  void DrawQuad(CubModelQuad* quad) override { DrawModelQuad(quad); }

  std::int32_t Dying = 0;
  std::int32_t SpeedY = 0;
  std::int32_t SpeedZ = 0;
  std::int32_t SpeedX = 0;

 protected:
  virtual std::int32_t CruiseStep() const = 0;
  virtual std::int32_t CruiseFloor() const = 0;
  virtual void FlyingStep() = 0;
  virtual void FallingStep() = 0;
  virtual void Crash() = 0;
  // After the object script ran: the jets stop their loops once flagged for removal.
  virtual void AfterScript() {}

  void ClearOwnFields();
  // Hit points, drawn in full detail out to `distance` and faded over 20000,
  // a flyer in the air category of the HUD, and its name.
  void InitPassView(std::uint32_t hit_points, std::int32_t distance, const char* name);
  // Heat haze at a model point, blown back along the flight.
  void HeatHaze(std::int32_t point);
  // The three engine loops with the flight's velocity (mode 1), or stopped (mode 2).
  void EngineLoops(const CubEngineLoop (&loops)[3], std::uint32_t mode);
  // (0, 0, SpeedZ) in world axes.
  CubPose WorldVelocity();
  void Sound(std::int32_t sound, std::uint32_t audible, std::uint32_t volume);

  // The two jets' own fall, crash and shoot-down.
  void JetFallingStep();
  void JetCrash(const CubEngineLoop (&loops)[3]);
  // The first six steps of a shoot-down: the fall begins.
  void JetShootDown(const CubEngineLoop (&loops)[3]);
};
