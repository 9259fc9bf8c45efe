// The words of an object's own script (target POB), run one at a time by the
// scenario pass of the object's update.
#include <cstdint>
#include <cstdlib>
#include <new>

#include "Control/cub_common_calc.h"
#include "Control/cub_scenario_command.h"
#include "Control/Sound/cub_speak_message.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_destroy_once.h"
#include "Object/cub_geometry.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_obj_base.h"

namespace {

constexpr const char* kSource = "Object/cub_obj_base";
constexpr int kLineDeepCondition = 1600;

CubPose Vector(std::int32_t x, std::int32_t y, std::int32_t z) {
  CubPose v;
  v.x = x, v.y = y, v.z = z;
  return v;
}


// Each difference is cut to the limit with its own sign, then added.
void TurnToward(CubObjBase_CL* o, std::int32_t pitch, std::int32_t heading, std::int32_t limit) {
  const std::int64_t l = std::llabs(std::int64_t{limit});
  auto cut = [l](std::int32_t d) -> std::int32_t {
    if (std::llabs(std::int64_t{d}) <= l) return d;
    return static_cast<std::int32_t>(d > 0 ? l : -l);
  };
  const CubAngles own = o->GetAngles();
  o->AddAngles({cut(AngleDiff(own.pitch, pitch)), cut(AngleDiff(own.heading, heading)), 0});
}

// IFVE and IFPT open a level. Level 0 and 63 open blocks fill the stack; one
// more is refused as the scene scripts refuse it, since reusing the top level
// would let later EDIFs close the wrong blocks.
void PushCondition(CubObjBase_CL* o, bool result) {
  if (o->ConditionalDepth + 1 >= CubObjBase_CL::kConditionalDepth)
    o->System->FatalValue("シナリオの条件ブロックの入れ子が深すぎます。", kSource, kLineDeepCondition,
                          o->GetTypeId());
  ++o->ConditionalDepth;
  o->ConditionalFlags[o->ConditionalDepth] = result ? 1 : 0;
}

// ADDJ: a new part, with its own script, joined under the joint of the path.
void AddPartFromScript(CubObjBase_CL* o, const std::int32_t* p) {
  CubJointManager_CL* joints = o->GetJointManager();
  if (!joints) return;
  CubSystemManager_CL* system = o->System;
  // A part without a script cannot make anything itself: only a scripted one counts.
  const bool scripted = p[3] != -1;
  const std::int32_t depth = scripted ? o->NextScriptChainDepth(true, p[3]) : 0;
  CubObjBase_CL* part = system->ObjectFactory.CreateObject(p[0], Vector(0, 0, 0), {p[4], p[5], p[6]}, 0);
  if (!part) return;
  if (scripted) {
    part->SetScriptChain(depth);
    part->SetScenario(system->Director.Executant.LoadObjectScenario(p[3]), 0);
  }
  CubJointNode* holder = joints->FindJoint(static_cast<std::uint32_t>(p[1]));
  // A path to no joint (or to a deleted part) leaves the part a free object.
  if (!holder || !holder->part) return;
  // Joined: the root's joint manager updates it, the object manager no longer does.
  part->SetAttached(1);
  part->SetParent(holder->part);
  joints->AddJoint(holder, part, p[2]);
}

}  // namespace

bool CubObjBase_CL::ExecuteScenarioCommand(CubScenarioCommand* command) {
  namespace Code = CubScenarioCode;
  const std::int32_t* p = command->params;
  CubObjBase_CL* player = nullptr;
  auto has_player = [&] { return (player = System->ObjectManager.GetPlayer()) != nullptr; };

  switch (command->code) {
    case Code::Init:
      SetPosition(Vector(p[0], p[1], p[2]));
      SetAngles({p[3], p[4], p[5]});
      SetModelOffset(Vector(0, 0, 0));
      SetScale(1.0);
      return true;
    case Code::Move:
      MoveBy(Vector(p[0], p[1], p[2]));
      AddAngles({p[3], p[4], p[5]});
      return true;
    case Code::Goto:
      Age = static_cast<std::uint32_t>(p[0]);
      // The frames jumped back over run again.
      for (CubScenarioCommand* c = ScenarioList; c && c != command; c = c->next)
        if (c->startFrame >= Age) c->loopsLeft = c->loopCount;
      ScenarioCurrent = nullptr;
      return false;
    case Code::Ring:
      System->SoundManager.PlaySe(p[0], p[1], static_cast<std::uint8_t>(p[2]), p[3]);
      return true;
    case Code::Vmov: {
      CubPose v = Vector(p[0], p[1], p[2]);
      CubAngles turn = Angles;
      CubCommonCalc_CL::RotateVector(&v, &turn);
      MoveBy(v);
      return true;
    }
    case Code::Scal: {
      const double scale = p[0] / 100.0;
      SetScale(scale);
      if (JointManager) JointManager->ScaleAllParts(scale);
      return true;
    }
    case Code::Lmov:
      AddModelOffset(Vector(p[0], p[1], p[2]));
      return true;
    case Code::Tlok: {
      CubAngles to;
      DirectionTo(Pose, Vector(p[0], p[1], p[2]), &to);
      TurnToward(this, to.pitch, to.heading, p[3]);
      return true;
    }
    case Code::Atak:
      OnMessage(static_cast<std::uint32_t>(p[0]));
      return true;
    case Code::Dead:
      CubDestroyOnce(this, nullptr);
      return true;
    case Code::Finl:
      Remove();
      return true;
    case Code::Plok:
      if (has_player()) {
        CubAngles to;
        DirectionTo(Pose, player->GetOffsetPointWorld(), &to);
        TurnToward(this, to.pitch, to.heading, p[0]);
      }
      return true;
    case Code::Reve:
      if (has_player()) {
        const CubAngles a = player->GetAngles();
        TurnToward(this, CubCommonCalc_CL::NormalizeAngle(-a.pitch),
                   CubCommonCalc_CL::NormalizeAngle(a.heading + 18000), p[0]);
      }
      return true;
    case Code::Rmov:
      if (has_player()) {
        // Farther out by one step on each frame of the loop.
        const std::uint32_t done = command->loopCount - command->loopsLeft;
        CubPose v = Vector(0, 0, static_cast<std::int32_t>(p[0] + p[1] * done));
        CubAngles a = player->GetAngles();
        CubCommonCalc_CL::RotateVector(&v, &a);
        const CubAngles facing = player->GetAngles();
        const CubPose at = player->GetPose();
        SetPosition(Vector(CubWrap(std::int64_t{at.x} + v.x), CubWrap(std::int64_t{at.y} + v.y),
                           CubWrap(std::int64_t{at.z} + v.z)));
        SetAngles({CubCommonCalc_CL::NormalizeAngle(-facing.pitch),
                   CubCommonCalc_CL::NormalizeAngle(facing.heading + 18000), Angles.roll});
      }
      return true;
    case Code::Same:
      if (has_player()) {
        const CubAngles a = player->GetAngles();
        TurnToward(this, a.pitch, a.heading, p[0]);
      }
      return true;
    case Code::Jint:
      if (JointManager)
        JointManager->SetMotionScript(System->Director.Executant.LoadJointScenario(p[0]));
      return true;
    case Code::Spek:
      if (!SpeechBubble) SpeechBubble = new (std::nothrow) CubSpeakMessage_CL;
      if (!SpeechBubble)
        System->FatalValue("会話表示クラスのインスタンスが生成されていません。", kSource, 1408,
                           GetTypeId());
      SpeechBubble->AddMessage(command->string, p[0]);
      return true;
    case Code::Addj:
      AddPartFromScript(this, p);
      return true;
    case Code::Delj:
      System->FatalValue("未実装のオブジェクト用シナリオ・コマンドが呼び出されました。", kSource,
                         1448, GetTypeId());
    case Code::Wayp: {
      CubWaypoint w;
      w.kind = static_cast<std::uint8_t>(p[0]);
      w.timeout = static_cast<std::uint32_t>(System->FrameCounter) + static_cast<std::uint32_t>(p[1]);
      w.radius = static_cast<std::uint32_t>(p[2]);
      w.x = p[3], w.y = p[4], w.z = p[5];
      AppendWaypoint(w);
      return true;
    }
    case Code::Difc:
      if (p[0] > 0) {
        SkillLevel = static_cast<std::uint8_t>(p[0]);
      } else {
        System->Director.SetSkillLevel();
        SkillLevel = System->Director.SkillLevel;
      }
      return true;
    case Code::Spwn:
      SpawnChild(p[0], p[1]);
      return true;
    case Code::Aimp:
      SetAttackTarget(Vector(p[0], p[1], p[2]), static_cast<std::int32_t>(command->loopsLeft));
      return true;
    case Code::Bcon:
      System->BeaconPoint = Pose;
      return true;
    case Code::Edif:
      if (ConditionalDepth > 0) --ConditionalDepth;
      return true;
    case Code::Ifve:
      PushCondition(this, CubCompareCondition(static_cast<std::uint32_t>(System->LogicVersion), p[0],
                            static_cast<std::uint32_t>(p[1])));
      return true;
    case Code::Ifpt:
      PushCondition(this, CubCompareCondition(System->Director.MachineKind, p[0], static_cast<std::uint32_t>(p[1])));
      return true;
    default:
      System->FatalValue("予期しないオブジェクト用シナリオ・コマンドが呼び出されました。", kSource,
                         1608, GetTypeId());
  }
}
