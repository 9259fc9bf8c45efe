// The joint tree of a jointed machine: its root object plus the part objects
// hung on it, each fixed to a model point of its parent and turned by its own
// joint angles, addressed by decimal digit paths and animated by a motion script.
//
// The tree owns its nodes, not the parts: parts are ordinary objects of the
// object manager. A part that the manager deletes leaves its tree through
// `ForgetPart`, called from the object's destructor.
#pragma once

#include <cstdint>

#include "Object/cub_types.h"

class CubObjBase_CL;
class CubSystemManager_CL;

struct CubJointNode {
  CubObjBase_CL* part = nullptr;  // the root object for the root node; null once deleted
  std::int32_t attachPoint = 0;   // model point of the parent's part
  CubAngles angles;               // joint angles, 0..35999
  CubJointNode* parent = nullptr;
  CubJointNode* firstChild = nullptr;
  CubJointNode* nextSibling = nullptr;
  std::uint8_t detached = 0;  // no longer placed or updated
};

class CubJointManager_CL {
 public:
  CubJointManager_CL() = default;
  ~CubJointManager_CL();
  CubJointManager_CL(const CubJointManager_CL&) = delete;
  CubJointManager_CL& operator=(const CubJointManager_CL&) = delete;

  void SetSystemManager(CubSystemManager_CL* root) { Root = root; }
  // Frees every node, children before parents; the parts stay.
  void DeleteTree();

  CubJointNode* AddJoint(CubJointNode* parent, CubObjBase_CL* part, std::int32_t attach_point);
  CubJointNode* FindJoint(std::uint32_t path) const;
  CubJointNode* GetRootNode() const { return RootNode; }

  void SetJointAngles(std::uint32_t path, const CubAngles& angles);
  void AddJointAngles(std::uint32_t path, const CubAngles& delta);
  CubAngles GetJointAngles(std::uint32_t path) const;
  void DetachJoint(std::uint32_t path);

  // Places and updates the parts; once per frame from the root's update.
  void UpdateJoints();
  void MoveAllParts(const CubPose& vector);
  void RemoveAllParts();
  void ScaleAllParts(double scale);
  void SetPartsDrawDistance(std::int32_t distance);
  // Every part nearer than the distance (compared unsigned) gets it as its
  // draw and detail distance; farther parts keep theirs.
  void WidenPartsDrawDistance(std::int32_t distance);

  // Takes the list over; the clock restarts.
  void SetMotionScript(CubScenarioCommand* list);
  void ClearMotionScript();
  void StepMotionScript();
  // False ends the motion pass at once (GOTO).
  bool ExecuteMotionCommand(CubScenarioCommand* command);

  CubScenarioCommand* GetMotionScript() const { return MotionScript; }
  std::uint32_t GetMotionClock() const { return MotionClock; }

  // Called by a dying object: the node that holds it as a part lets go of
  // it, and parts that named it as their parent take its parent instead.
  static void ForgetPart(CubObjBase_CL* part);
  // Flags a part and every part joined below it for removal; a part in no
  // tree goes alone.
  static void RemovePartAndBelow(CubObjBase_CL* part);

  // ---- fields ----
  CubSystemManager_CL* Root = nullptr;
  CubJointNode* RootNode = nullptr;
  CubScenarioCommand* MotionScript = nullptr;
  CubScenarioCommand* Cursor = nullptr;
  std::uint32_t MotionClock = 0;

 private:
  // Calls f with every node below the root, in pre-order.
  template <class F>
  void ForEachPartNode(F f) const;
  void LetGo(CubJointNode* node, CubObjBase_CL* part);
  [[noreturn]] void Fail(const char* message, int line);
};
