// Stand-ins for the object classes of the subsystems still to come.
//
// Until a subsystem lands, the factory builds one of these in place of each of
// its classes: it reports the id and collision class the class will report,
// is initialised as the class will be (3-D model, billboard or player
// machine), and keeps what the factory sets on the class.
// It shows a plain box or disc sized and coloured for the kind of thing it
// stands for, so that a scene built from them can be seen and walked through.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Object/cub_game_object.h"
#include "Object/cub_obj_3d.h"
#include "Object/cub_obj_base.h"
#include "Object/cub_obj_billbord.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/cub_types.h"

// What a stand-in looks like.
enum class CubStandInLook : std::uint8_t {
  None,        // draws nothing: judges, screen layers, weather, backdrops
  Unit,        // machines and vehicles, coloured by side
  Aircraft,    // coloured by side
  Building,
  Prop,        // fences, walls, roads, cables, small scenery
  Effect,
  Projectile,
  Part,        // one member of a jointed machine
  Panel,       // cockpit instruments, briefing maps and arrows
  Shadow,      // a dark plate on the ground
  Cloud,
};

// The class a stand-in takes the place of.
struct CubStandInFacts {
  const char* className = nullptr;
  std::uint8_t collisionClass = kCollisionNone;
  CubStandInLook look = CubStandInLook::Prop;
};

// A model point a body holds for a part of its machine to hang on, placed as
// fractions of the box's half sizes (x right, y down, z back) so that it sits
// on the box whatever size the look gives it.
struct CubStandInAttachPoint {
  std::int32_t index = 0;
  double x = 0, y = 0, z = 0;
};

// What a stand-in knows of itself, and what the factory writes on the classes
// it stands for, kept here until those classes hold it themselves.
struct CubStandInState {
  CubStandInFacts facts;
  std::int32_t reportedId = 0;
  std::int32_t typeId = 0;  // the factory type it was made under
  // The scale of the case: the box has its intended size at this scale.
  double nominalScale = 1.0;

  std::uint32_t imageIndex = 0;      // CubCloud_CL
  std::uint8_t nightCloudFlag = 0;   // CubCloud_CL
  std::uint8_t eveningCloudFlag = 0; // CubCloud_CL
  std::int32_t sensorRanges[3] = {}; // CubGameObject_CL::SetSensorRanges
  // The points the parts of its machines hang on, set at construction.
  std::span<const CubStandInAttachPoint> attachPoints;
};

// The parts every stand-in form shares, on the base its class will have.
template <class Base>
class CubStandInOf : public Base {
 public:
  std::uint8_t GetCollisionClass() override { return StandIn.facts.collisionClass; }
  std::int32_t GetTypeId() override { return StandIn.reportedId; }
  void SetScale(double scale) override {
    // Scales set before the first frame are the case's; later ones resize.
    if (this->Age == 0) StandIn.nominalScale = scale;
    Base::SetScale(scale);
  }

  CubStandInState StandIn;
};

// The flat-coloured box, on the 3-D base of whichever class it stands for.
template <class Base>
class CubStandInBoxOf : public CubStandInOf<Base> {
 public:
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void BuildModel(std::uint8_t far_flag) override;
  void DrawQuad(CubModelQuad* quad) override;

  // The attach points first, at the indexes the recipes name (the ones no
  // part uses stay at the origin), then the eight corners of the box.
  std::vector<CubModelPoint> Points;
  std::uint32_t CornerBase = 0;
  CubModelQuad Faces[6];
};

// A class initialised by CubObj3d_CL::Init3d: a flat-coloured box.
class CubStandIn_CL : public CubStandInBoxOf<CubObj3d_CL> {};

// The root of a jointed model that the machine driving it updates: it hangs
// its parts on itself every frame, as its class will.
class CubStandInModelRoot_CL : public CubStandIn_CL {
 public:
  void Update() override;
};

// A computer-driven unit: the box on the unit base, so that the behaviour
// driver searches, turns, drives and aims it, and it fires the round of the
// class it stands for.
class CubStandInUnit_CL : public CubStandInBoxOf<CubGameObject_CL> {
 public:
  static constexpr std::int32_t kDefaultRound = 40000;
  static constexpr std::int32_t kHowitzerLob = -2000;
  static constexpr std::int32_t kGunSound = 28;
  static constexpr std::uint32_t kFireRange = 40000;
  static constexpr std::uint32_t kSensorRange = 60000;
  static constexpr std::uint32_t kHitPoints = 100;
  // Closer than this an engaged unit stops driving and only shoots.
  static constexpr std::uint32_t kStandOff = 9000;
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;
  void Update() override;
  void UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) override;
  bool Fire(CubAiSituation* sit, std::int32_t* fire_delay) override;

  void PhysicsStep(CubAiSituation* sit) override;
};

// A class initialised by CubObjBillbord_CL::InitBillboard: a flat disc.
class CubStandInBillbord_CL : public CubStandInOf<CubObjBillbord_CL> {
 public:
  void Draw() override;
};

// A player machine still to come: it drives as the Type-12 and answers slot 77
// with the type it stands for.
class CubStandInPlayer_CL : public CubStandInOf<CubPlayer_CL> {
 public:
  std::int32_t GetMachineKind() const override {
    const std::int32_t t = StandIn.typeId;
    return t >= 90000 && t <= 90004 ? t : 0;
  }
};

// The stand-in state of an object, null when the object is not a stand-in. A
// unit's sensor ranges are copied in from the unit fields that hold them.
CubStandInState* CubStandInStateOf(CubObjBase_CL* object);
