#include "Control/cub_object_manager.h"

#include "Control/cub_system_manager.h"

void CubObjectManager_CL::Reset(CubSystemManager_CL* root) {
  root_ = root;
  objects_.clear();
  player_ = nullptr;
  ground_ = nullptr;
  flir_ = 0;
}

void CubObjectManager_CL::Update() {}

void CubObjectManager_CL::Draw() {}

void CubObjectManager_CL::Register(CubObjBase_CL* object, CubRegisterKind kind) {
  if (!object) return;
  objects_.emplace_back(object);
  if (kind == kRegisterPlayer) {
    player_ = object;
    object->Side = 0;
  } else if (kind == kRegisterGround) {
    ground_ = dynamic_cast<CubGround_CL*>(object);
  }
}

CubObjBase_CL* CubObjectManager_CL::FindById(std::int32_t id) const {
  for (const auto& o : objects_)
    if (o->ObjectId == id) return o.get();
  return nullptr;
}

bool CubObjectManager_CL::IsFlirOn() const {
  // A replay view that drives the camera sees the world without night vision.
  if (root_ && root_->Camera.IsLocked()) return false;
  return flir_ != 0;
}
