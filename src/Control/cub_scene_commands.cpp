// The scene script commands of the targets PLY, CMR, OBJ, SCR, BGM and SND:
// cut-scene control of the player's machine, the camera, the object
// population, the mission HUD, music and sound effects.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>

#include "Control/cub_senario_executant.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_test_anim.h"
#include "Object/cub_ground.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"

namespace {

namespace Code = CubScenarioCode;

// Report lines of the handlers, kept as the error logs have always shown them.
constexpr int kLinePly = 2161;
constexpr int kLineCmr = 1892;
constexpr int kLineObj = 2616;
constexpr int kLineScr = 2855;
constexpr int kLineBgm = 2920;
constexpr int kLineSnd = 3143;
constexpr int kLineOtherTarget = 3552;
constexpr const char kUnexpectedCommand[] = "予期しないシナリオ用コマンドです。";

constexpr std::uint32_t kScriptNumbers = 100000;
constexpr std::int32_t kPictureType = 99999;
constexpr std::int32_t kPictureSpacing = 2000;
constexpr std::int32_t kPreloadFar = -10000000;

CubPose Vector(std::int32_t x, std::int32_t y, std::int32_t z) {
  CubPose v;
  v.x = x;
  v.y = y;
  v.z = z;
  return v;
}

// ---- ramps ----
// A looped command runs with loops left = loop count - 1 down to 0. One written
// without loops (loop count 0) has nothing to divide by: it is its last run.

bool LastRun(const CubScenarioCommand& c) { return c.loopCount == 0 || c.loopsLeft == 0; }
double LeftShare(const CubScenarioCommand& c) {
  return static_cast<double>(c.loopsLeft) / static_cast<double>(c.loopCount);
}
double DoneShare(const CubScenarioCommand& c) {
  return static_cast<double>(c.loopCount - c.loopsLeft) / static_cast<double>(c.loopCount);
}
std::uint8_t ByteOf(double level) {
  return static_cast<std::uint8_t>(static_cast<std::int32_t>(level));
}

// from + trunc(share x (to - from)), low byte; share rises to 1 on the last run.
std::uint8_t RampBetween(const CubScenarioCommand& c, std::int32_t from, std::int32_t to) {
  const double share = LastRun(c) ? 1.0 : std::min(DoneShare(c), 1.0);
  const auto step = static_cast<std::int64_t>(
      share * (static_cast<double>(to) - static_cast<double>(from)));
  return static_cast<std::uint8_t>(step + from);
}

// ---- turning toward a point ----

// The turn from `current` toward `look`, each of pitch and heading at most
// |limit| hundredths of a degree.
CubAngles TurnToward(const CubAngles& current, const CubAngles& look, std::int32_t limit) {
  const std::int64_t l = std::llabs(static_cast<std::int64_t>(limit));
  auto cap = [l](std::int32_t d) -> std::int32_t {
    const std::int64_t v = d;
    if (v > l) return static_cast<std::int32_t>(l);
    if (v < -l) return static_cast<std::int32_t>(-l);
    return d;
  };
  CubAngles turn;
  turn.pitch = cap(AngleDiff(current.pitch, look.pitch));
  turn.heading = cap(AngleDiff(current.heading, look.heading));
  return turn;
}

// ---- what other objects do not offer yet ----

// One band of the backdrop (sky or ground) takes the two colours and the
// strip height; the other band keeps what the ground holds.
void ReplaceBackdropBand(CubGround_CL* ground, bool sky, std::uint32_t from, std::uint32_t to,
                         std::int32_t strip) {
  if (sky) {
    ground->SetColors(ground->BandColor(0), ground->BandColor(1), from, to, ground->GroundStrip(),
                      strip);
  } else {
    ground->SetColors(from, to, ground->BandColor(2), ground->BandColor(3), strip,
                      ground->SkyStrip());
  }
}

// The sprite-sheet animation of a TIMG or BIMG picture: the script's seven
// numbers in order, then the anchor for BIMG.
void SetPictureAnimation(CubObjBase_CL* picture, const char* file, const std::int32_t* numbers,
                         bool anchored, bool readable) {
  auto* anim = dynamic_cast<CubTestAnim_CL*>(picture);
  if (!anim) return;
  anim->SetAnimation(file, numbers[0], numbers[1], numbers[2], numbers[3], numbers[4],
                     numbers[5], numbers[6], readable);
  if (anchored) anim->Anchored = 1;
}

// Backdrop colours as the ground takes them: red | green << 8 | blue << 16.
std::uint32_t PackColor(std::int32_t r, std::int32_t g, std::int32_t b) {
  return static_cast<std::uint32_t>(static_cast<std::uint8_t>(r)) |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(g)) << 8 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(b)) << 16;
}

// RNGT: the fixed effects by the script's number.
struct FixedSound {
  std::int32_t number;
  std::int32_t sound;
};
constexpr FixedSound kFixedSounds[] = {{3, 21}, {5, 12}, {7, 14}, {8, 15}, {12, 23}, {33, 26}};

}  // namespace

void CubSenarioExecutant_CL::TurnVector(CubPose* vector, const CubAngles& angles) {
  CubAngles wrapped = angles;  // the common calculation wraps its argument in place
  CubCommonCalc_CL::RotateVector(vector, &wrapped);
}

CubAngles CubSenarioExecutant_CL::LookAngles(const CubPose& source, const CubPose& target) {
  CubAngles look;
  CubCommonCalc_CL::DirectionTo(source, target, &look);
  return look;
}

bool CubSenarioExecutant_CL::ExecuteSceneCommand(CubScenarioCommand* command) {
  switch (command->target) {
    case CubScenarioTarget::Ply: return ExecutePly(command);
    case CubScenarioTarget::Cmr: return ExecuteCmr(command);
    case CubScenarioTarget::Obj: return ExecuteObj(command);
    case CubScenarioTarget::Scr: return ExecuteScr(command);
    case CubScenarioTarget::Bgm: return ExecuteBgm(command);
    case CubScenarioTarget::Snd: return ExecuteSnd(command);
    default: Fail("予期しないターゲット・コマンドです。", kLineOtherTarget);
  }
}

bool CubSenarioExecutant_CL::ExecutePly(CubScenarioCommand* command) {
  CubSystemManager_CL& root = *Root;
  CubObjBase_CL* player = root.ObjectManager.GetPlayer();
  // Title, briefing and the like have no machine to drive.
  if (!player) return true;
  const std::int32_t* p = command->params;
  switch (command->code) {
    case Code::Auto: player->SetInputEnabled(0); break;
    case Code::Manu: player->SetInputEnabled(1); break;
    case Code::Init:
      player->SetPosition(Vector(p[0], p[1], p[2]));
      player->SetAngles(CubAngles{p[3], p[4], p[5]});
      player->SetModelOffset(CubPose{});
      break;
    case Code::Move:
      player->MoveBy(Vector(p[0], p[1], p[2]));
      player->AddAngles(CubAngles{p[3], p[4], p[5]});
      break;
    case Code::Recv: player->SetHitPoints(0); break;
    case Code::Vmov: {
      CubPose v = Vector(p[0], p[1], p[2]);
      TurnVector(&v, player->GetAngles());
      player->MoveBy(v);
      break;
    }
    case Code::Scal: player->SetScale(p[0] / 100.0); break;
    case Code::Lmov: player->AddModelOffset(Vector(p[0], p[1], p[2])); break;
    case Code::Tlok: {
      const CubAngles look = LookAngles(player->GetPose(), Vector(p[0], p[1], p[2]));
      player->AddAngles(TurnToward(player->GetAngles(), look, p[3]));
      break;
    }
    case Code::Keyb: {
      std::uint32_t bits = 0;
      if (p[0] != 0) bits |= 0x1;
      if (p[1] != 0) bits |= 0x2;
      if (p[2] != 0) bits |= 0x4;
      if (p[3] != 0) bits |= 0x8;
      if (p[4] != 0) bits |= 0x100;
      root.InjectKeys(bits);
      break;
    }
    case Code::Musb: {
      std::uint32_t buttons = 0;
      if (p[0] != 0) buttons |= 0x20000200;  // left button
      if (p[1] != 0) buttons |= 0x40000100;  // right button
      root.InjectAnalog(buttons, p[2], p[3]);
      break;
    }
    case Code::Wayp: {
      CubWaypoint w;
      w.kind = static_cast<std::uint8_t>(p[0]);
      w.timeout = static_cast<std::uint32_t>(p[1]);  // as written: no frame is added
      w.radius = static_cast<std::uint32_t>(p[2]);
      w.x = p[3];
      w.y = p[4];
      w.z = p[5];
      player->AppendWaypoint(w);
      break;
    }
    default: Fail(kUnexpectedCommand, kLinePly);
  }
  return true;
}

bool CubSenarioExecutant_CL::ExecuteCmr(CubScenarioCommand* command) {
  CubSystemManager_CL& root = *Root;
  CubCamera_CL& camera = root.Camera;
  CubObjBase_CL* player = root.ObjectManager.GetPlayer();
  const std::int32_t* p = command->params;
  // Turns the camera toward a point by at most the limit per frame.
  auto look_at = [&camera](const CubPose& point, std::int32_t limit) {
    CubPose eye;
    CubAngles angles;
    camera.GetPose(&eye, &angles);
    camera.MovePose(CubPose{}, TurnToward(angles, LookAngles(eye, point), limit));
  };
  switch (command->code) {
    case Code::Auto: camera.SetFollow(1); break;
    case Code::Manu: camera.SetFollow(0); break;
    case Code::Init:
      camera.SetPose(Vector(p[0], p[1], p[2]), CubAngles{p[3], p[4], p[5]});
      break;
    case Code::Move:
      camera.MovePose(Vector(p[0], p[1], p[2]), CubAngles{p[3], p[4], p[5]});
      break;
    case Code::Vmov: {
      CubPose eye;
      CubAngles angles;
      camera.GetPose(&eye, &angles);
      CubPose v = Vector(p[0], p[1], p[2]);
      TurnVector(&v, angles);
      camera.MovePose(v, CubAngles{});
      break;
    }
    case Code::Zoom: camera.SetZoom(static_cast<std::uint32_t>(p[0]) / 100.0); break;
    case Code::Zmov: camera.SetZoom(camera.GetZoomRaw() + p[0] / 100.0); break;
    case Code::Tlok: look_at(Vector(p[0], p[1], p[2]), p[3]); break;
    case Code::Plok:
      if (player) look_at(player->GetOffsetPointWorld(), p[0]);
      break;
    case Code::Blok: look_at(root.BeaconPoint, p[0]); break;
    case Code::Sync:
      if (player) {
        const CubPose moved = player->GetFrameDisplacement();  // start minus now
        camera.MovePose(Vector(-moved.x, -moved.y, -moved.z), CubAngles{});
      }
      break;
    default: Fail(kUnexpectedCommand, kLineCmr);
  }
  return true;
}

void CubSenarioExecutant_CL::CreatePicture(const CubScenarioCommand& command, bool anchored) {
  CubSystemManager_CL& root = *Root;
  const auto x = static_cast<std::int32_t>(static_cast<std::uint32_t>(PictureCount) *
                                           static_cast<std::uint32_t>(kPictureSpacing));
  CubObjBase_CL* picture =
      root.ObjectFactory.CreateObject(kPictureType, Vector(x, -2000, -8000), CubAngles{}, 0);
  // The sheet is read by the kit only from inside the data folders. A name
  // outside them is still a name: the layout is checked as for any other,
  // and the picture stays empty, like one whose sheet is missing.
  const bool readable = IsDataFileName(command.string);
  std::string file = command.string ? command.string : "";
  if (readable) file = ResolveDataFile(command.string).value_or(file);
  SetPictureAnimation(picture, file.c_str(), command.params, anchored, readable);
  ++PictureCount;
}

bool CubSenarioExecutant_CL::ExecuteObj(CubScenarioCommand* command) {
  CubSystemManager_CL& root = *Root;
  const std::int32_t* p = command->params;
  switch (command->code) {
    case Code::Crea: {
      CubObjBase_CL* object = root.ObjectFactory.CreateObject(
          p[0], Vector(p[2], p[3], p[4]), CubAngles{p[5], p[6], p[7]}, 0);
      // -1 and any other number out of range mean no script.
      if (static_cast<std::uint32_t>(p[1]) < kScriptNumbers)
        object->SetScenario(LoadObjectScenario(p[1]), p[1]);
      break;
    }
    case Code::Dele:
      root.ObjectManager.ClearAll();
      root.DrawList.WireView = 0;
      break;
    case Code::Clef:
      root.ObjectManager.RemoveAllButPlayer();
      root.DrawList.WireView = 0;
      break;
    case Code::Timg: CreatePicture(*command, false); break;
    case Code::Bimg: CreatePicture(*command, true); break;
    case Code::Load: {
      // Only the textures are wanted: the counters must not see the unit.
      CubGameDirector_CL& director = root.Director;
      const std::int32_t enemies = director.EnemyAliveCount;
      const std::int32_t friends = director.FriendlyAliveCount;
      CubObjBase_CL* object = root.ObjectFactory.CreateObject(
          p[0], Vector(kPreloadFar, kPreloadFar, kPreloadFar), CubAngles{}, 0);
      object->Hide();
      object->Remove();
      director.EnemyAliveCount = enemies;
      director.FriendlyAliveCount = friends;
      break;
    }
    case Code::Txtt: root.ObjectFactory.TextureVariant = p[0]; break;
    default: Fail(kUnexpectedCommand, kLineObj);
  }
  return true;
}

bool CubSenarioExecutant_CL::ExecuteScr(CubScenarioCommand* command) {
  CubSystemManager_CL& root = *Root;
  CubGameGui_CL& gui = root.Director.GameGui;
  const CubScenarioCommand& c = *command;
  const std::int32_t* p = c.params;
  switch (c.code) {
    case Code::Capt:
    case Code::Warn: break;
    case Code::Phas: gui.Phase = p[0]; break;
    case Code::Visb: gui.Show(); break;
    case Code::Invi: gui.Hide(); break;
    case Code::Spek: gui.SetCaption(c.string, p[0]); break;
    case Code::Char: gui.SetPicture(p[0], p[1], p[2] == 1, p[3] == 1); break;
    case Code::Rslt: gui.SetResultFlag(p[0] != 0); break;
    case Code::Gend: gui.SetEndFlag(p[0] != 0); break;
    case Code::Bgac:
      if (CubGround_CL* ground = root.ObjectManager.GetGround())
        ReplaceBackdropBand(ground, true, PackColor(p[0], p[1], p[2]), PackColor(p[3], p[4], p[5]),
                            p[6]);
      break;
    case Code::Bgdc:
      if (CubGround_CL* ground = root.ObjectManager.GetGround())
        ReplaceBackdropBand(ground, false, PackColor(p[0], p[1], p[2]),
                            PackColor(p[3], p[4], p[5]), p[6]);
      break;
    case Code::Hudc: gui.ColorHudText = GetColor(p[0], p[1], p[2]); break;
    case Code::Fedo: gui.FadeLevel = LastRun(c) ? 255 : ByteOf(DoneShare(c) * 255.0); break;
    case Code::Fedi: gui.FadeLevel = LastRun(c) ? 0 : ByteOf(LeftShare(c) * 255.0); break;
    case Code::Trns:
      if (LastRun(c)) {
        gui.TransitionLevel = 0;
      } else if (static_cast<std::uint64_t>(c.loopCount) <= std::uint64_t{c.loopsLeft} + 1) {
        gui.TransitionLevel = 255;  // the first run holds the frame
      } else {
        gui.TransitionLevel = ByteOf(LeftShare(c) * 255.0);
      }
      break;
    default: Fail(kUnexpectedCommand, kLineScr);
  }
  return true;
}

bool CubSenarioExecutant_CL::ExecuteBgm(CubScenarioCommand* command) {
  CubSoundManager_CL& sound = Root->SoundManager;
  const CubScenarioCommand& c = *command;
  switch (c.code) {
    case Code::Play:
    case Code::Loop:
      // Script text names the file: nothing outside the data folders plays.
      if (const std::optional<std::string> file = ResolveDataFile(c.string))
        sound.PlayMusic(file->c_str(), c.code == Code::Loop ? 1 : 0);
      break;
    case Code::Stop: sound.StopMusic(); break;
    case Code::Volm: sound.SetMusicVolume(LastRun(c) ? 0 : ByteOf(LeftShare(c) * 200.0)); break;
    default: Fail(kUnexpectedCommand, kLineBgm);
  }
  return true;
}

bool CubSenarioExecutant_CL::ExecuteSnd(CubScenarioCommand* command) {
  CubSystemManager_CL& root = *Root;
  CubSoundManager_CL& sound = root.SoundManager;
  const CubScenarioCommand& c = *command;
  const std::int32_t* p = c.params;
  switch (c.code) {
    case Code::Ring:
      if (p[4] != 0) {
        sound.PlayLoopSe(p[0], p[1], static_cast<std::uint8_t>(p[2]), p[3]);
      } else {
        sound.PlaySe(p[0], p[1], static_cast<std::uint8_t>(p[2]), p[3]);
      }
      break;
    case Code::Lpvl: sound.PlayLoopSe(p[0], 0, RampBetween(c, p[1], p[2]), -1); break;
    case Code::Msvl: sound.SeMaster = RampBetween(c, p[0], p[1]); break;
    case Code::Edse: {
      const int slot = CubEnding_CL::VoiceSlot(p[0]);
      if (slot >= 0)
        sound.PlayHandle(root.Director.Ending.Voices[slot], p[1], static_cast<std::uint8_t>(p[2]), p[3]);
      break;
    }
    case Code::Rngt:
      for (const FixedSound& s : kFixedSounds) {
        if (s.number == p[0]) sound.PlaySe(s.sound, 0, 255, -1);
      }
      break;
    default: Fail(kUnexpectedCommand, kLineSnd);
  }
  return true;
}
