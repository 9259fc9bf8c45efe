/*
 * Keeps a tree of nodes that hang part objects on model points of their parents, and plays a timed
 * command list on it. AddJoint builds the tree and enters every part below the root in one index
 * shared by all managers, so that ForgetPart can find the tree from the part alone. UpdateJoints
 * places the parts from the root downwards, since each one reads its holder's points.
 * StepMotionScript picks the commands due at MotionClock, and ExecuteMotionCommand moves the root
 * or turns joints found by FindJoint.
 */
#include "Object/cub_joint_manager.h"

#include <unordered_map>

#include "Control/cub_common_calc.h"
#include "Control/cub_scenario_command.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_obj_base.h"

namespace {

constexpr const char* kSource = "Object/cub_joint_manager";
constexpr const char* kUnknownTarget =
    "モーション用シナリオにて認識できないターゲット・コマンドが呼び出されました。";
constexpr const char* kNotImplemented = "未実装のモーション用シナリオ・コマンドが呼び出されました。";
constexpr const char* kUnexpected = "予期しないモーション用シナリオ・コマンドが呼び出されました。";

// Parts do not know their node; this index lets a dying part find the tree
// that still holds it. Never destroyed, so that objects freed during static
// destruction still find it.
std::unordered_map<const CubObjBase_CL*, CubJointManager_CL*>& PartIndex() {
  static auto* index = new std::unordered_map<const CubObjBase_CL*, CubJointManager_CL*>;
  return *index;
}

// Pre-order from `first`: a node, its children in order, then its next sibling.
template <class F>
void WalkFrom(CubJointNode* first, F& f) {
  // The next sibling is read after f and the children are done, so f may change a node but must
  // not free it.
  for (CubJointNode* n = first; n; n = n->nextSibling) {
    f(n);
    WalkFrom(n->firstChild, f);
  }
}

void FreeFrom(CubJointNode* first) {
  while (first) {
    // The link is saved before the delete, because the node that holds it is gone afterwards.
    CubJointNode* next = first->nextSibling;
    FreeFrom(first->firstChild);
    delete first;
    first = next;
  }
}

CubAngles Normalized(const CubAngles& a) {
  return {CubCommonCalc_CL::NormalizeAngle(a.pitch), CubCommonCalc_CL::NormalizeAngle(a.heading),
          CubCommonCalc_CL::NormalizeAngle(a.roll)};
}

CubPose Vector(const std::int32_t* p) {
  CubPose v;
  v.x = p[0], v.y = p[1], v.z = p[2];
  return v;
}

}  // namespace

CubJointManager_CL::~CubJointManager_CL() {
  DeleteTree();
  ClearMotionScript();
}

template <class F>
void CubJointManager_CL::ForEachPartNode(F f) const {
  // Starts at the root's first child, so the root's own part is not visited; callers that need it
  // handle it themselves.
  if (RootNode) WalkFrom(RootNode->firstChild, f);
}

void CubJointManager_CL::DeleteTree() {
  if (!RootNode) return;
  // The surviving parts must not keep pointing at the root that is going,
  // nor stay in the index under a manager that is going.
  auto& index = PartIndex();
  ForEachPartNode([&](CubJointNode* n) {
    if (!n->part) return;
    auto it = index.find(n->part);
    // A part hung in another tree later is indexed under that manager, and its entry must survive
    // this tree.
    if (it != index.end() && it->second == this) index.erase(it);
    n->part->SetParent(nullptr);
  });
  FreeFrom(RootNode);
  RootNode = nullptr;
}

// New nodes go to the end of the sibling list, because a path digit counts siblings in the order
// they were added: the third part hung on the root is path 3.
CubJointNode* CubJointManager_CL::AddJoint(CubJointNode* parent, CubObjBase_CL* part,
                                           std::int32_t attach_point) {
  auto* node = new CubJointNode;
  node->part = part;
  node->attachPoint = attach_point;
  node->parent = parent;

  if (!parent) {
    if (!RootNode) {
      RootNode = node;
    } else {
      CubJointNode* last = RootNode;
      while (last->nextSibling) last = last->nextSibling;
      last->nextSibling = node;
    }
  } else {
    if (!parent->firstChild) {
      parent->firstChild = node;
    } else {
      CubJointNode* last = parent->firstChild;
      while (last->nextSibling) last = last->nextSibling;
      last->nextSibling = node;
    }
    // Only parts with a parent node are indexed. Adding a part again under another manager
    // overwrites its entry, so the latest tree counts.
    if (part) PartIndex()[part] = this;
  }

  // The flag also makes UpdateJoints update the part while the root is out of range.
  if (part && part->LodPoints[0] != -1) part->LodListFlag = 1;

  // A far parent still projects the points its children hang on.
  if (parent && parent->part) {
    CubObjBase_CL* p = parent->part;
    p->KeepPointCurrent(attach_point);
    p->LodListFlag = 1;
  }
  return node;
}

// Reads the digits from the left, each a child's place counted from 1. Path 213 starts with m =
// 100: the root's second child, then its first child, then that one's third. Path 0 is the root, a
// digit 0 inside a path acts like 1, and a missing child gives null. One digit a level reaches
// nine children at most.
CubJointNode* CubJointManager_CL::FindJoint(std::uint32_t path) const {
  if (path == 0) return RootNode;
  // m grows to the highest power of ten not above path; comparing it with path / 10 keeps the
  // product from overflowing.
  std::uint32_t m = 1;
  while (m <= path / 10) m *= 10;
  CubJointNode* node = RootNode;
  for (; node && m >= 1; m /= 10) {
    const std::uint32_t digit = path / m;
    path %= m;
    node = node->firstChild;
    for (std::uint32_t k = 1; node && k < digit; ++k) node = node->nextSibling;
  }
  return node;
}

void CubJointManager_CL::SetJointAngles(std::uint32_t path, const CubAngles& angles) {
  if (CubJointNode* node = FindJoint(path)) node->angles = Normalized(angles);
}

void CubJointManager_CL::AddJointAngles(std::uint32_t path, const CubAngles& delta) {
  CubJointNode* node = FindJoint(path);
  if (!node) return;
  const CubAngles& a = node->angles;
  // The sum can leave the stored range 0..35999, so it is normalized again: 35900 plus 200 is kept
  // as 100.
  node->angles = Normalized({a.pitch + delta.pitch, a.heading + delta.heading, a.roll + delta.roll});
}

CubAngles CubJointManager_CL::GetJointAngles(std::uint32_t path) const {
  const CubJointNode* node = FindJoint(path);
  // A missing joint answers zero angles, just as an unturned one does.
  return node ? node->angles : CubAngles{};
}

void CubJointManager_CL::DetachJoint(std::uint32_t path) {
  CubJointNode* node = FindJoint(path);
  if (!node) return;
  // UpdateJoints skips a detached node with its whole subtree, and nothing in this class clears
  // the flag again.
  node->detached = 1;
  if (node->part) node->part->Hide();
}

void CubJointManager_CL::UpdateJoints() {
  if (!RootNode || !RootNode->part) return;
  const CubObjBase_CL* root = RootNode->part;
  const CubPose pose = root->GetPose();
  // Widened to 64 bits so that adding the margin to a large draw distance cannot overflow. With a
  // draw distance of 30000, parts count as near up to 32000.
  const bool near = std::int64_t{pose.distance} <= std::int64_t{root->DrawDistance} + 2000;

  // Parents before children, so that each part hangs on its parent's points of this frame.
  struct Placer {
    bool near;
    void operator()(CubJointNode* first) const {
      for (CubJointNode* n = first; n; n = n->nextSibling) {
        // A deleted part leaves its subtree where it was, as a detached one does.
        if (n->detached || !n->part) continue;
        CubObjBase_CL* part = n->part;
        // Never null here: the root's part is checked above, and a node without a part is skipped
        // together with its children.
        CubObjBase_CL* holder = n->parent->part;
        part->SetPosition(holder->GetPointWorld(n->attachPoint));
        part->SetAngles(n->angles);
        part->SetJointAngles(holder->IsAttached() ? holder->GetWorldAngles() : CubAngles{});
        // Position and angles must be set before the update, and the children come after it, since
        // they hang on the points of this part.
        if (part->LodListFlag || near) part->Update();
        (*this)(n->firstChild);
      }
    }
  };
  Placer{near}(RootNode->firstChild);
}

// The shift lasts until the next UpdateJoints, which places the parts that are still joined from
// their holders' points again.
void CubJointManager_CL::MoveAllParts(const CubPose& vector) {
  ForEachPartNode([&](CubJointNode* n) {
    if (!n->part) return;
    n->part->MoveBy(vector);
    n->part->ProjectModel();
  });
}

void CubJointManager_CL::RemoveAllParts() {
  ForEachPartNode([](CubJointNode* n) {
    if (n->part) n->part->Remove();
  });
}

void CubJointManager_CL::ScaleAllParts(double scale) {
  ForEachPartNode([&](CubJointNode* n) {
    if (n->part) n->part->SetScale(scale);
  });
}

void CubJointManager_CL::SetPartsDrawDistance(std::int32_t distance) {
  ForEachPartNode([&](CubJointNode* n) {
    if (!n->part) return;
    n->part->DrawDistance = distance;
    n->part->DetailDistance = distance;
  });
}

void CubJointManager_CL::WidenPartsDrawDistance(std::int32_t distance) {
  ForEachPartNode([&](CubJointNode* n) {
    // As unsigned, a negative draw distance is a huge one, so such a part keeps its own.
    if (!n->part || static_cast<std::uint32_t>(n->part->DrawDistance) >=
                        static_cast<std::uint32_t>(distance))
      return;
    n->part->DrawDistance = distance;
    n->part->DetailDistance = distance;
  });
}

void CubJointManager_CL::ForgetPart(CubObjBase_CL* part) {
  auto& index = PartIndex();
  auto it = index.find(part);
  if (it == index.end()) return;
  // Taken out before the erase, which invalidates the iterator.
  CubJointManager_CL* manager = it->second;
  index.erase(it);
  manager->ForEachPartNode([&](CubJointNode* n) { manager->LetGo(n, part); });
  // The walk leaves out the root, whose part may also name the dying one as its parent.
  if (manager->RootNode && manager->RootNode->part)
    manager->LetGo(manager->RootNode, part);
}

void CubJointManager_CL::RemovePartAndBelow(CubObjBase_CL* part) {
  part->Remove();
  auto& index = PartIndex();
  auto it = index.find(part);
  if (it == index.end()) return;
  CubJointNode* below = nullptr;
  it->second->ForEachPartNode([&](CubJointNode* n) {
    // Walking on from the first child covers all children and what hangs on them, but not the
    // part's own siblings.
    if (n->part == part) below = n->firstChild;
  });
  auto flag = [](CubJointNode* n) {
    if (n->part) n->part->Remove();
  };
  WalkFrom(below, flag);
}

// The emptied node stays in the tree, so the paths of its siblings keep their meaning.
void CubJointManager_CL::LetGo(CubJointNode* node, CubObjBase_CL* part) {
  if (node->part == part) {
    node->part = nullptr;
    node->detached = 1;
  } else if (node->part && node->part->GetParent() == part) {
    // Keeps every parent chain ending at the root, never at freed memory.
    node->part->SetParent(part->GetParent());
  }
}

// ---- motion script ----

void CubJointManager_CL::SetMotionScript(CubScenarioCommand* list) {
  // Frees the old list first, so the new one must not be the list already held.
  ClearMotionScript();
  MotionScript = list;
  MotionClock = 0;
}

void CubJointManager_CL::ClearMotionScript() {
  CubFreeCommandList(MotionScript);
  MotionScript = nullptr;
  Cursor = nullptr;
}

// Runs every command due at the current clock. The list must be sorted by startFrame, since the
// first later command ends the pass. A loopCount of 5 from frame 10 covers frames 10 to 14; a
// loopCount of 0 means the start frame only. Cursor keeps the first command that ran or still
// waits, so the next frame skips the finished ones before it.
void CubJointManager_CL::StepMotionScript() {
  CubScenarioCommand* c = Cursor ? Cursor : MotionScript;
  Cursor = nullptr;
  for (; c; c = c->next) {
    if (c->startFrame > MotionClock) {
      if (!Cursor) Cursor = c;
      break;
    }
    std::uint32_t last = c->startFrame;
    if (c->loopCount > 0) {
      if (c->loopsLeft == 0) continue;
      last = c->startFrame + c->loopCount - 1;
    }
    if (MotionClock > last) continue;
    if (!Cursor) Cursor = c;
    if (c->loopCount > 0) --c->loopsLeft;
    if (c->target != CubScenarioTarget::Jnt) Fail(kUnknownTarget, 1122);
    // A GOTO holds the clock for this frame.
    if (!ExecuteMotionCommand(c)) return;
  }
  // Reached the end with nothing run and nothing waiting, so the script is over and is freed.
  // After the last command this happens one call later.
  if (!c && !Cursor) ClearMotionScript();
  ++MotionClock;
}

bool CubJointManager_CL::ExecuteMotionCommand(CubScenarioCommand* command) {
  namespace Code = CubScenarioCode;
  CubObjBase_CL* root = RootNode ? RootNode->part : nullptr;
  const std::int32_t* p = command->params;
  switch (command->code) {
    case Code::Move:
      if (root) {
        root->MoveBy(Vector(p));
        root->AddAngles({p[3], p[4], p[5]});
      }
      return true;
    // Commands from the target frame up to the GOTO get their loops back, but the GOTO itself does
    // not. With three loops left it jumps three times and is then passed over; with a loopCount of
    // 0 it jumps each time it is reached. The cleared Cursor makes the next step search from the
    // head of the list.
    case Code::Goto:
      MotionClock = static_cast<std::uint32_t>(p[0]);
      for (CubScenarioCommand* n = MotionScript; n && n != command; n = n->next)
        if (n->startFrame >= MotionClock) n->loopsLeft = n->loopCount;
      Cursor = nullptr;
      return false;
    // Unlike Move, the vector is first turned by the root's own angles.
    case Code::Vmov:
      if (root) {
        CubPose v = Vector(p);
        CubAngles turn = root->GetAngles();
        CubCommonCalc_CL::RotateVector(&v, &turn);
        root->MoveBy(v);
      }
      return true;
    case Code::Lmov:
      if (root) root->AddModelOffset(Vector(p));
      return true;
    case Code::Stax:
      SetJointAngles(static_cast<std::uint32_t>(p[0]), {p[1], p[2], p[3]});
      return true;
    case Code::Mvax:
      AddJointAngles(static_cast<std::uint32_t>(p[0]), {p[1], p[2], p[3]});
      return true;
    // Fail does not return, so these cases cannot fall through into one another.
    case Code::Addj: Fail(kNotImplemented, 292);
    case Code::Delj: Fail(kNotImplemented, 301);
    case Code::Atak: Fail(kNotImplemented, 426);
    case Code::Dead: Fail(kNotImplemented, 435);
    case Code::Finl: Fail(kNotImplemented, 444);
    default: Fail(kUnexpected, 475);
  }
}

void CubJointManager_CL::Fail(const char* message, int line) {
  if (Root) Root->Fatal(message, kSource, line);
  // Ends the process even when no system manager is set to report the message.
  CubEndProcess();
}
