// Owner of every object of the world, kept in lists by register kind.
//
// This holds the lookups the director and the camera need: the player, the
// ground, an object by id, the FLIR flag. The update, collision and drawing
// passes over the lists grow here as the objects do.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Object/cub_ground.h"
#include "Object/cub_obj_base.h"

class CubSystemManager_CL;

// The list kind under which the object manager keeps an object.
enum CubRegisterKind : std::int32_t {
  kRegisterMain = 0,
  kRegisterPlayer = 1,
  kRegisterGround = 2,
  kRegisterGridA = 3,
  kRegisterGridB = 4,
  kRegisterEnemy = 5,
  kRegisterFriend = 6,
};

class CubObjectManager_CL {
 public:
  CubObjectManager_CL() = default;
  virtual ~CubObjectManager_CL() = default;

  void Reset(CubSystemManager_CL* root);
  void Update();
  void Draw();

  // Takes ownership of the object and files it under the kind.
  void Register(CubObjBase_CL* object, CubRegisterKind kind);

  CubObjBase_CL* GetPlayer() const { return player_; }
  CubGround_CL* GetGround() const { return ground_; }
  CubObjBase_CL* FindById(std::int32_t id) const;

  void SetFlir(std::uint8_t on) { flir_ = on; }
  bool IsFlirOn() const;

 private:
  CubSystemManager_CL* root_ = nullptr;
  std::vector<std::unique_ptr<CubObjBase_CL>> objects_;
  CubObjBase_CL* player_ = nullptr;
  CubGround_CL* ground_ = nullptr;
  std::uint8_t flir_ = 0;
};
