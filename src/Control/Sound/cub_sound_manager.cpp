/*
 * Plays sound effects, voices, music and radio traffic through DxLib. Positional requests enter
 * PlaySeAt, which either plays them at once or parks them in a fixed array of slots; UpdateFrame
 * acts on a slot once its sound has had time to travel to the camera. Loops live on repeated
 * requests and end when these stop coming. Radio messages wait in a list ordered by class, turn
 * into a sequence of voice clips and are spoken clip by clip in UpdateVoices. Init has to supply
 * the owner first, since without one UpdateFrame only counts time.
 */
#include "Control/Sound/cub_sound_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "Control/Sound/cub_radio_messages.h"
#include "Control/Sound/cub_sound_files.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"

namespace {

constexpr const char* kSource = "Control/cub_sound_manager";
constexpr const char* kNoMemory = "メモリアロケーションに失敗しました。";
constexpr int kNoMemoryLine = 585;

constexpr std::int32_t kNoiseSound = 0;
constexpr std::int32_t kWindSound = 1;
// The big explosion carries any distance; from far off its echo is heard instead.
constexpr std::int32_t kFarExplosionSound = 37;
constexpr std::int32_t kEchoSound = 79;
constexpr std::uint32_t kEchoDistance = 67200;
// Counted in ticks: a loop last refreshed at tick 100 may be stopped from tick 115 on.
constexpr std::uint32_t kLoopLifetime = 15;
constexpr std::int32_t kConeFade = 3000;

// The constructor walks both file tables with these counts, so a shorter table would be read past
// its end.
static_assert(kCubSoundEffectFileCount == CubSoundManager_CL::kSoundCount);
static_assert(kCubVoiceFileCount == CubSoundManager_CL::kVoiceCount);

// Modes 2 and 3 both end a loop; 0 is a single play and 1 a loop request. Mode 3 also makes
// PlaySeAt refuse later requests for the same sound and sender while it is pending.
bool IsStop(std::uint8_t mode) { return mode == 2 || mode == 3; }

std::int32_t ClampPan(std::int32_t pan) { return std::clamp(pan, -10000, 10000); }

// -1 must pass unclamped, because DxLib takes it as the sound's own rate; clamping would turn it
// into 100.
std::int32_t ClampFrequency(std::int32_t frequency) {
  return frequency == -1 ? -1 : std::clamp(frequency, 100, 100000);
}

std::uint32_t DistanceBetween(std::int32_t x, std::int32_t y, std::int32_t z, const CubPose& to) {
  CubPose from;
  from.x = x;
  from.y = y;
  from.z = z;
  return static_cast<std::uint32_t>(CubCommonCalc_CL::Distance3D(from, to));
}

std::uint32_t DistanceToSlot(const CubSoundSlot& slot, const CubPose& to) {
  return DistanceBetween(slot.x, slot.y, slot.z, to);
}

// A frequency shifted by a Doppler factor; approaching sources are divided.
std::int32_t Shift(double frequency, std::int64_t dd, double strength) {
  // The distance change is capped at 2240, so f runs from 1 to 1 + strength. With strength 2 and a
  // change of 1120, f is 2, and 8000 becomes 4000 or 16000 depending on the sign.
  const double f = 1.0 + strength * static_cast<double>(std::min<std::int64_t>(std::llabs(dd), 2240)) /
                             2240.0;
  const double shifted = dd >= 0 ? frequency / f : frequency * f;
  const auto t = static_cast<std::int64_t>(shifted);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(t, 100, 1000000));
}

// Distance voice of a band: 12 speaks 500 m, each next one 500 m more.
std::uint8_t DistanceBand(std::int32_t distance) {
  // A distance of 1300 passes the limits 750 and 1250 and stops at 1750, which gives voice 14.
  // From 3250 on the answer is 18, and a negative distance ends there too because the cast makes
  // it huge.
  const auto d = static_cast<std::uint32_t>(distance);
  static constexpr std::uint32_t kLimits[] = {750, 1250, 1750, 2250, 2750, 3250};
  std::uint8_t voice = 12;
  for (std::uint32_t limit : kLimits) {
    if (d < limit) return voice;
    ++voice;
  }
  return voice;
}

// Expects the id after the variant has been chosen, which is why whole ranges such as 0 to 2 share
// one follow-up. The result is a base id that gets its own variant when it is started. -1 means
// nothing follows.
std::int32_t FollowUpOf(std::int32_t id) {
  if (id >= 0 && id <= 2) return 3;
  if (id == 8) return 9;
  if (id == 11) return 12;
  if (id == 67) return 68;
  if (id == 70) return 71;
  if (id >= 73 && id <= 76) return 77;
  if (id == 79 || id == 80) return 81;
  return -1;
}

// Lists base ids only; StartRadioMessage adds 0, 1 or 2 to them, so the two ids after each must be
// variants of the same message.
bool HasThreeVariants(std::int32_t id) { return id == 0 || id == 3 || id == 14 || id == 51; }

bool HasTwoVariants(std::int32_t id) {
  static constexpr std::int32_t kIds[] = {6,  9,  12, 18, 20, 22, 24, 32, 34, 36, 38, 40,
                                          42, 45, 47, 49, 54, 60, 68, 71, 73, 75, 77, 81};
  return std::find(std::begin(kIds), std::end(kIds), id) != std::end(kIds);
}

}  // namespace

CubSoundManager_CL::CubSoundManager_CL() {
  // The second argument gives each sound three buffers, so it can overlap itself up to three
  // times.
  for (int i = 0; i < kSoundCount; ++i) SoundHandles[i] = LoadSoundMem(kCubSoundEffectFiles[i], 3, -1);
  for (int i = 0; i < kVoiceCount; ++i) VoiceHandles[i] = LoadSoundMem(kCubVoiceFiles[i], 3, -1);
  // A fresh seed from the clock; every mission seeds the generator again.
  SRand(static_cast<int>(GetNowUnixTime()));
  RedrawRandom();
}

// The queues go first: ClearMessages may still stop the radio noise, which needs a handle that has
// not been deleted yet.
CubSoundManager_CL::~CubSoundManager_CL() {
  ClearMessages();
  for (int handle : SoundHandles) {
    StopSoundMem(handle);
    DeleteSoundMem(handle);
  }
  for (int handle : VoiceHandles) {
    StopSoundMem(handle);
    DeleteSoundMem(handle);
  }
}

// Brings playback and queues to a silent start. FreeQueues also rearms the gap, so the first radio
// message waits kMessageGap frames before it is spoken.
void CubSoundManager_CL::Init(CubSystemManager_CL* owner) {
  Owner = owner;
  Tick = 0;
  FreeAllSlots();
  StopEffects(false);
  StopVoices();
  ::StopMusic();
  FreeQueues();
  MessageSerial = 0;
  RadioHold = 0;
  SeMaster = 100;
}

// Unlike Init, this keeps the owner and SeMaster and does not stop sound effects that are already
// playing.
void CubSoundManager_CL::Reset() {
  Tick = 0;
  FreeAllSlots();
  StopVoices();
  ::StopMusic();
  FreeQueues();
  MessageSerial = 0;
  RadioHold = 0;
}

// GetRand includes its upper bound, so the table holds 0 to 100000. StartRadioMessage divides by
// 100001 for that reason.
void CubSoundManager_CL::RedrawRandom() {
  RandomIndex = static_cast<std::uint8_t>(GetRand(255));
  for (std::int32_t& n : RandomNumbers) n = GetRand(100000);
}

// ---- sound effects, voices, music ----

std::uint8_t CubSoundManager_CL::ScaleVolume(std::uint32_t volume, std::uint8_t level) {
  // Level 9 leaves the volume as it is and each level below divides it by 1.8: volume 255 at level
  // 5 is 255 / 1.8^4, about 24. Only level 0 or volume 0 gives silence; any other result that
  // rounds down to 0 is lifted to 1.
  if (level == 0) return 0;
  const int steps = 9 - std::min<int>(level, 9);
  const double scaled = static_cast<double>(volume) / std::pow(1.8, steps);
  auto result = static_cast<std::uint8_t>(static_cast<std::uint32_t>(scaled));
  if (result == 0 && volume != 0) result = 1;
  return result;
}

void CubSoundManager_CL::PlaySe(std::int32_t id, std::int32_t pan, std::uint8_t volume,
                                std::int32_t frequency) {
  if (id < 0 || id >= kSoundCount) return;
  pan = ClampPan(pan);
  frequency = ClampFrequency(frequency);
  const std::uint8_t scaled = ScaleVolume(volume, SeLevel);
  const int handle = SoundHandles[id];
  // A faint request must not cut off a louder start of the same sound.
  if (volume < LastVolumes[id] && volume <= 10 && CheckSoundMem(handle) == 1) return;
  SetPanSoundMem(pan, handle);
  ChangeVolumeSoundMem(scaled, handle);
  SetFrequencySoundMem(frequency, handle);
  PlaySoundMem(handle, DX_PLAYTYPE_BACK, 1);
  // Keeps the requested volume, not the scaled one, so later comparisons do not depend on the
  // player's SeLevel.
  LastVolumes[id] = volume;
}

// Safe to call every frame for a running loop: the sound is started only when it is not playing,
// and otherwise just takes the new pan, volume and frequency. It does not touch LoopOwners or
// LoopRefreshTicks; UpdateFrame sets those for positional loops.
void CubSoundManager_CL::PlayLoopSe(std::int32_t id, std::int32_t pan, std::uint8_t volume,
                                    std::int32_t frequency) {
  if (id < 0 || id >= kSoundCount) return;
  pan = ClampPan(pan);
  frequency = ClampFrequency(frequency);
  const std::uint8_t scaled = ScaleVolume(volume, SeLevel);
  const int handle = SoundHandles[id];
  if (CheckSoundMem(handle) != 1) {
    SetPanSoundMem(0, handle);
    ChangeVolumeSoundMem(scaled, handle);
    SetFrequencySoundMem(-1, handle);
    PlaySoundMem(handle, DX_PLAYTYPE_LOOP, 0);
  }
  SetPanSoundMem(pan, handle);
  ChangeVolumeSoundMem(scaled, handle);
  SetFrequencySoundMem(frequency, handle);
  LastVolumes[id] = volume;
}

bool CubSoundManager_CL::IsSePlaying(std::int32_t id) const {
  if (id < 0 || id >= kSoundCount) return false;
  return CheckSoundMem(SoundHandles[id]) == 1;
}

void CubSoundManager_CL::StopSe(std::int32_t id) {
  if (id < 0 || id >= kSoundCount) return;
  StopSoundMem(SoundHandles[id]);
}

// Plays a handle the caller supplies, so there is no id to check, no protection against faint
// restarts and no entry in LastVolumes.
void CubSoundManager_CL::PlayHandle(int handle, std::int32_t pan, std::uint8_t volume,
                                    std::int32_t frequency) {
  SetPanSoundMem(ClampPan(pan), handle);
  ChangeVolumeSoundMem(ScaleVolume(volume, SeLevel), handle);
  SetFrequencySoundMem(ClampFrequency(frequency), handle);
  PlaySoundMem(handle, DX_PLAYTYPE_BACK, 1);
}

void CubSoundManager_CL::PlayVoice(std::int32_t id, std::uint8_t volume) {
  if (id < 0 || id >= kVoiceCount) return;
  const int handle = VoiceHandles[id];
  ChangeVolumeSoundMem(ScaleVolume(volume, VoiceLevel), handle);
  PlaySoundMem(handle, DX_PLAYTYPE_BACK, 1);
}

bool CubSoundManager_CL::IsVoicePlaying(std::int32_t id) const {
  if (id < 0 || id >= kVoiceCount) return false;
  return CheckSoundMem(VoiceHandles[id]) == 1;
}

// At MusicLevel 0 the call returns before touching DxLib, so music that is already playing is
// neither replaced nor stopped.
void CubSoundManager_CL::PlayMusic(const char* file, std::uint8_t loop) {
  if (MusicLevel == 0) return;
  ::PlayMusic(file, loop == 1 ? DX_PLAYTYPE_LOOP : DX_PLAYTYPE_BACK);
  SetVolumeMusic(ScaleVolume(255, MusicLevel));
}

// The lower bound of 1 means that a volume of 0 leaves the music barely audible; StopMusic is the
// way to end it.
void CubSoundManager_CL::SetMusicVolume(std::uint8_t volume) {
  if (MusicLevel == 0) return;
  SetVolumeMusic(std::max<int>(ScaleVolume(volume, MusicLevel), 1));
}

void CubSoundManager_CL::StopMusic() { ::StopMusic(); }

void CubSoundManager_CL::StopAll() {
  FreeAllSlots();
  StopEffects(false);
  StopVoices();
  FreeQueues();
}

// Voices and both radio queues are left alone here, unlike in StopAll.
void CubSoundManager_CL::StopAllButWind() {
  FreeAllSlots();
  StopEffects(true);
}

void CubSoundManager_CL::ClearMessages() { FreeQueues(); }

// Skipping the wind also keeps its volume, loop owner and refresh tick, so UpdateFrame goes on
// supervising it as before.
void CubSoundManager_CL::StopEffects(bool keep_wind) {
  for (int i = 0; i < kSoundCount; ++i) {
    if (keep_wind && i == kWindSound) continue;
    StopSoundMem(SoundHandles[i]);
    LastVolumes[i] = 0;
    LoopOwners[i] = 0;
    LoopRefreshTicks[i] = 0;
  }
}

void CubSoundManager_CL::StopVoices() {
  for (int handle : VoiceHandles) StopSoundMem(handle);
}

// Empties both lists but does not stop the clip being spoken; callers that want silence also call
// StopVoices. The noise test has to come before the loop, which clears VoiceHead.
void CubSoundManager_CL::FreeQueues() {
  // A message cut off while spoken would leave its radio noise looping for good.
  if (VoiceHead && VoicePosition > 0) StopSe(kNoiseSound);
  while (VoiceHead) {
    CubVoiceSequence* next = VoiceHead->next;
    delete VoiceHead;
    VoiceHead = next;
  }
  while (RadioHead) {
    CubRadioNode* next = RadioHead->next;
    delete RadioHead;
    RadioHead = next;
  }
  VoicePosition = 0;
  GapCountdown = kMessageGap;
}

// ---- positional sound ----

void CubSoundManager_CL::FreeSlot(CubSoundSlot& slot) {
  // Makes a second release harmless. UpdateFrame relies on it, and without the test UsedSlots
  // would be counted down twice.
  if (slot.free) return;
  slot.free = 1;
  --UsedSlots;
}

void CubSoundManager_CL::FreeAllSlots() {
  for (CubSoundSlot& slot : Slots) slot.free = 1;
  UsedSlots = 0;
  SlotCursor = 0;
}

void CubSoundManager_CL::CameraPose(CubPose* position, CubAngles* angles) const {
  Owner->Camera.GetPose(position, angles);
}

// In follow mode the cone in PlaySeAt is judged from the player, while distances are still
// measured from the camera. Without a player it falls back to the camera.
CubPose CubSoundManager_CL::ListeningPoint(const CubPose& camera) const {
  if (!Owner->Camera.IsFollow()) return camera;
  const CubObjBase_CL* player = Owner->ObjectManager.GetPlayer();
  return player ? player->GetPose() : camera;
}

// The fade is quadratic: at half the range t is 50, and 2500 / 10000 * 255 gives 63. Anything
// within range gets at least 1 before SeMaster is applied.
std::uint8_t CubSoundManager_CL::DistanceFade(std::uint32_t distance, std::uint32_t range) const {
  if (distance > range) return 0;
  // A range of 0 leaves only the listener's own spot, at full volume.
  const double t = range == 0 ? 100.0
                              : (1.0 - static_cast<double>(distance) / static_cast<double>(range)) * 100.0;
  auto v = static_cast<std::uint8_t>(static_cast<std::int32_t>(t * t / 10000.0 * 255.0));
  if (v == 0) v = 1;
  return static_cast<std::uint8_t>(static_cast<std::int32_t>(SeMaster / 100.0 * v));
}

// At SeMaster 100, half the range with volume 128 gives 63 * 128 / 255 = 31. The lower clamp turns
// a fade of 0 into 1, so a sound beyond its range, which only kFarExplosionSound can reach, is
// still played faintly.
std::uint8_t CubSoundManager_CL::DistanceVolume(std::uint32_t distance, std::uint32_t range,
                                                std::uint32_t volume) const {
  const std::uint8_t a = DistanceFade(distance, range);
  std::uint64_t f = static_cast<std::uint64_t>(a) * volume / 255;
  f = std::clamp<std::uint64_t>(f, 1, 255);
  return static_cast<std::uint8_t>(static_cast<std::int32_t>(SeMaster / 100.0 * static_cast<double>(f)));
}

void CubSoundManager_CL::PlaySeImmediate(std::int32_t sound, const CubPose& source,
                                         std::uint32_t range, std::uint32_t volume,
                                         std::int32_t frequency) {
  CubPose camera;
  CubAngles angles;
  CameraPose(&camera, &angles);
  const auto distance = static_cast<std::uint32_t>(CubCommonCalc_CL::Distance3D(source, camera));
  const std::uint8_t v = DistanceVolume(distance, range, volume);
  // Pan comes from the screen position: 320 is the middle, and screenX 420 gives 100 * 5 = 500.
  // The clamp to 2000 keeps the product within the pan limit of 10000.
  const std::int64_t off = std::clamp<std::int64_t>(static_cast<std::int64_t>(source.screenX) - 320,
                                                    -2000, 2000);
  PlaySe(sound, static_cast<std::int32_t>(off * 5), v, frequency);
}

// Takes every positional request. Single plays may go straight to PlaySeImmediate; the rest fill a
// slot that UpdateFrame handles later. The observer is told first, so it also sees requests that
// are then refused.
void CubSoundManager_CL::PlaySeAt(const CubSoundRequest& request) {
  if (request_observer_) request_observer_(request);
  if (!Owner || request.sound < 0 || request.sound >= kSoundCount) return;
  CubPose camera;
  CubAngles camera_angles;
  CameraPose(&camera, &camera_angles);
  auto mode = static_cast<std::uint8_t>(request.mode);
  const auto d = static_cast<std::uint32_t>(CubCommonCalc_CL::Distance3D(request.source, camera));

  // Stops pass even from out of range, because the loop they are meant to end may have started
  // while the source was nearer.
  if (request.audibleDistance < d && request.sound != kFarExplosionSound && !IsStop(mode)) return;

  std::uint32_t volume = request.volume & 0xFFFF;
  // The undelayed path is for single plays only; a loop or a stop needs a slot, since its owner
  // and arrival time matter.
  if (static_cast<std::uint8_t>(request.force) == 0 && Owner->Camera.GetZoomRaw() == 1.0 &&
      RealSe == 0 && mode == 0) {
    PlaySeImmediate(request.sound, request.source, request.audibleDistance, volume,
                    request.frequency);
    return;
  }

  // Direction cone: full volume inside, a fade over 30 degrees beyond it.
  {
    const CubPose listener = ListeningPoint(camera);
    const std::int32_t axis =
        CubCommonCalc_CL::NormalizeAngle(request.coneOffset + request.angles.heading);
    CubAngles toward;
    CubCommonCalc_CL::DirectionTo(listener, request.source, &toward);
    const std::int64_t rel = std::abs(AngleDiff(toward.heading, axis));
    const std::int64_t half = request.coneHalfAngle;
    // With a half angle of 4500 and a source 6000 off the axis, (4500 - 6000 + 3000) / 3000 leaves
    // half the volume. Past the fade a single play is dropped, while a loop request becomes a
    // stop, so the listener leaving the cone ends the loop.
    if (rel > half) {
      if (rel < half + kConeFade) {
        volume = static_cast<std::uint8_t>((half - rel + kConeFade) * volume / kConeFade);
      } else if (mode == 0) {
        return;
      } else {
        mode = 2;
      }
    }
  }

  // A free slot from the cursor on; with none, a nearer request takes the
  // farthest sounding slot.
  int taken = -1;
  int farthest = -1;
  std::uint32_t far_distance = 0;
  // Stops at the first free slot and otherwise remembers the farthest one. The results live
  // outside the lambda, so a second call continues the search with the maximum of the first.
  auto look = [&](int from, int to) {
    for (int i = from; i < to; ++i) {
      const CubSoundSlot& slot = Slots[i];
      if (slot.free) {
        taken = i;
        return;
      }
      // A pending stop is never evicted, because the loop it should end would then keep playing.
      if (IsStop(slot.mode)) continue;
      const std::uint32_t distance = DistanceToSlot(slot, camera);
      if (distance > far_distance) {
        far_distance = distance;
        farthest = i;
      }
    }
  };
  const int cursor = static_cast<int>(SlotCursor);
  look(cursor, kSlotCount);
  if (taken < 0) {
    if (farthest >= 0 && d < far_distance) {
      taken = farthest;
    } else {
      look(0, cursor);
      if (taken < 0) {
        if (farthest < 0 || d >= far_distance) return;
        taken = farthest;
      }
    }
  }
  CubSoundSlot& slot = Slots[taken];
  // An evicted slot was already counted, so only a free one raises UsedSlots.
  if (slot.free) ++UsedSlots;
  SlotCursor = static_cast<std::uint32_t>(taken);

  slot.x = request.source.x;
  slot.y = request.source.y;
  slot.z = request.source.z;
  slot.sound = request.sound;
  slot.startTick = Tick;
  slot.sender = request.sender;
  slot.audibleDistance = request.audibleDistance;
  slot.volume = static_cast<std::uint16_t>(volume);
  slot.mode = mode;
  slot.noDoppler = static_cast<std::uint8_t>(request.noDoppler);
  slot.free = 0;
  // Compares the distance now with the distance one velocity step later, the step being turned
  // into the source's direction first. The slot always gets a real frequency here, 8000 standing
  // in for -1, since UpdateFrame shifts it again and cannot do so with -1.
  if (mode == 1 && slot.noDoppler == 0) {
    CubPose step;
    step.x = request.velocity.x;
    step.y = request.velocity.y;
    step.z = request.velocity.z;
    CubAngles angles = request.angles;
    CubCommonCalc_CL::RotateVector(&step, &angles);
    const std::uint32_t next = DistanceBetween(request.source.x + step.x, request.source.y + step.y,
                                               request.source.z + step.z, camera);
    const std::int64_t dd = static_cast<std::int64_t>(d) - next;
    slot.frequency = Shift(request.frequency == -1 ? 8000.0 : request.frequency, dd, 2.0);
  } else {
    slot.frequency = request.frequency;
  }

  // A stop cancels the sender's pending starts of the same sound that it
  // would reach no later; a pending final stop refuses everything after it.
  const std::uint32_t w = DistanceToSlot(slot, camera);
  for (int j = 0; j < kSlotCount; ++j) {
    CubSoundSlot& other = Slots[j];
    if (j == taken || other.free || other.sound != slot.sound || other.sender != slot.sender)
      continue;
    // The slot has been filled by now, so refusing the request means giving it back. A sound
    // evicted to make room for it is lost all the same.
    if (other.mode == 3) {
      FreeSlot(slot);
      return;
    }
    const std::uint32_t dj = DistanceToSlot(other, camera);
    const std::uint8_t wanted = w / kSoundSpeed == dj / kSoundSpeed ? 1 : 2;
    if (other.mode == wanted && slot.mode == 2 && dj >= w) FreeSlot(other);
  }
}

// Silences the sound only if this sender owns the loop, but drops all of the sender's waiting
// slots for it, stops included.
void CubSoundManager_CL::StopSeOf(std::int32_t sound, std::int32_t sender) {
  if (sound < 0 || sound >= kSoundCount) return;
  if (IsSePlaying(sound) && LoopOwners[sound] == sender) StopSe(sound);
  for (CubSoundSlot& slot : Slots)
    if (!slot.free && slot.sound == sound && slot.sender == sender) FreeSlot(slot);
}

void CubSoundManager_CL::CancelDelayedOf(std::int32_t sender) {
  for (CubSoundSlot& slot : Slots)
    if (!slot.free && slot.sender == sender) FreeSlot(slot);
}

// Meant to run once a frame: it checks one loop for expiry, delivers the slots that are due,
// advances the radio and then counts the tick. Sound travels kSoundSpeed per tick, so delays
// depend on the call rate.
void CubSoundManager_CL::UpdateFrame() {
  if (Owner) {
    CubPose camera;
    CubAngles camera_angles;
    CameraPose(&camera, &camera_angles);

    // One effect a frame: loops whose owner died or stopped asking end.
    const auto watched = static_cast<std::int32_t>(Tick % kSoundCount);
    if (IsSePlaying(watched)) {
      const std::int32_t owner = LoopOwners[watched];
      // Owner 0 stands for no object, so such a loop is not ended by this test.
      if (owner != 0 && !Owner->ObjectManager.FindById(owner)) {
        StopSe(watched);
        CancelDelayedOf(owner);
      } else if (LoopRefreshTicks[watched] != 0 &&
                 Tick >= LoopRefreshTicks[watched] + kLoopLifetime) {
        StopSe(watched);
      }
    }

    for (CubSoundSlot& slot : Slots) {
      if (slot.free) continue;
      // Measured afresh each frame, so a camera moving towards the source hears it sooner.
      const std::uint32_t c = DistanceToSlot(slot, camera);
      const std::uint32_t travelled = (Tick - slot.startTick) * kSoundSpeed;
      if (slot.audibleDistance < c && slot.sound != kFarExplosionSound && slot.mode != 2) {
        // StopSeOf already frees this slot along with its siblings; the FreeSlot that follows then
        // does nothing.
        if (slot.mode == 1) StopSeOf(slot.sound, slot.sender);
        FreeSlot(slot);
        continue;
      }
      if (travelled < c) continue;
      if (IsStop(slot.mode)) {
        if (IsSePlaying(slot.sound) && LoopOwners[slot.sound] == slot.sender) StopSe(slot.sound);
        FreeSlot(slot);
        continue;
      }
      if (slot.mode > 1) {
        FreeSlot(slot);
        continue;
      }
      const std::uint8_t volume = DistanceVolume(c, slot.audibleDistance, slot.volume);
      // Sounds behind are panned like their mirror image in front.
      CubPose ear;
      // Only x and z are copied, so height has no influence on the pan.
      ear.x = camera.x;
      ear.z = camera.z;
      CubPose at;
      at.x = slot.x;
      at.z = slot.z;
      CubAngles toward;
      CubCommonCalc_CL::DirectionTo(ear, at, &toward);
      std::int32_t rel = AngleDiff(camera_angles.heading, toward.heading);
      // A source at 12000, behind on one side, is folded to 6000, and 6000 / 9000 * 5000 gives a
      // pan of 3333. The largest pan is therefore 5000 to either side.
      if (rel > 9000) rel = 18000 - rel;
      if (rel < -9000) rel = -18000 - rel;
      const auto pan = static_cast<std::int32_t>(rel / 9000.0 * 5000.0);

      if (slot.mode == 0) {
        if (slot.sound == kFarExplosionSound && c > kEchoDistance)
          PlaySe(kEchoSound, 0, 255, -1);
        else
          PlaySe(slot.sound, pan, volume, slot.frequency);
        FreeSlot(slot);
        continue;
      }

      std::int32_t frequency = slot.frequency;
      if (slot.noDoppler == 0) {
        CubPose moved;
        if (Owner->Camera.IsFollow()) {
          if (const CubObjBase_CL* player = Owner->ObjectManager.GetPlayer())
            moved = player->GetFrameDisplacement();
        } else {
          Owner->Camera.GetMotion(&moved);
        }
        // Stepping the camera back by the listener's own motion gives last frame's distance to the
        // fixed slot position. This shift covers the listener; the source's motion went into
        // slot.frequency in PlaySeAt.
        CubPose before = camera;
        before.x -= moved.x;
        before.y -= moved.y;
        before.z -= moved.z;
        const std::int64_t dd = static_cast<std::int64_t>(DistanceToSlot(slot, before)) - c;
        frequency = Shift(slot.frequency, dd, 3.0);
      }
      // A louder or equal loop of another source keeps the channel.
      const bool taken_by_other = IsSePlaying(slot.sound) &&
                                  LoopOwners[slot.sound] != slot.sender &&
                                  volume <= LastVolumes[slot.sound];
      if (!taken_by_other) {
        LoopOwners[slot.sound] = slot.sender;
        LoopRefreshTicks[slot.sound] = Tick;
        PlayLoopSe(slot.sound, pan, volume, frequency);
      }
      // A loop slot serves one refresh only. The sender has to keep asking, or LoopRefreshTicks
      // goes stale and the loop is stopped above.
      FreeSlot(slot);
    }

    UpdateVoices();
  }
  // Time and the radio hold go on even without an owner.
  ++Tick;
  if (RadioHold != 0) --RadioHold;
}

// ---- radio ----

CubRadioNode* CubSoundManager_CL::NewRadioNode(std::int32_t id, std::int32_t sender,
                                               std::int32_t bearing, std::int32_t distance) {
  // The code after the check uses the node, so CubEndProcess must not return.
  auto* node = new (std::nothrow) CubRadioNode;
  if (!node) {
    if (Owner) Owner->Fatal(kNoMemory, kSource, kNoMemoryLine);
    CubEndProcess();
  }
  node->id = id;
  node->sender = sender;
  node->bearing = bearing;
  node->distance = distance;
  node->cls = CubRadioClass(id);
  return node;
}

// Keeps the list in descending class order, with equal classes in order of arrival, then thins it
// out. The new message can itself be removed by the thinning.
void CubSoundManager_CL::QueueRadioMessage(std::int32_t id, std::int32_t sender,
                                           std::int32_t bearing, std::int32_t distance) {
  CubRadioNode* node = NewRadioNode(id, sender, bearing, distance);
  if (!RadioHead) {
    RadioHead = node;
  } else {
    // Before the first lower class; a contact report the sender already has
    // waiting is not queued twice.
    CubRadioNode** link = &RadioHead;
    // Only the sender is compared, so a new 0 or 6 is dropped when any message from that sender
    // waits in an equal or higher class.
    while (*link && (*link)->cls >= node->cls) {
      if ((*link)->sender == sender && (id == 0 || id == 6)) {
        delete node;
        return;
      }
      link = &(*link)->next;
    }
    node->next = *link;
    *link = node;
  }

  // Counting runs from the front, so the surviving entries are the most urgent and, within a
  // class, the oldest: one report, two losses, one request, one order. The tests on the new id
  // then remove messages it makes obsolete, such as a waiting 32 when 34 arrives.
  int reports = 0, losses = 0, requests = 0, orders = 0;
  for (CubRadioNode** link = &RadioHead; *link;) {
    const std::int32_t n = (*link)->id;
    bool drop = false;
    if (n == 18 || n == 20 || n == 22 || n == 24) drop = ++reports > 1;
    else if (n >= 26 && n <= 31) drop = ++losses > 2;
    else if (n == 67) drop = ++requests > 1;
    else if (n == 73 || n == 75 || n == 79 || n == 80) drop = ++orders > 1;
    if (id == 51 && n >= 73 && n <= 76) drop = true;
    if ((id == 34 || id == 36) && n == 32) drop = true;
    if (id == 38 && (n == 32 || n == 34 || n == 36)) drop = true;
    // On removal link stays where it is, because it already points at the next node; advancing as
    // well would skip one.
    if (drop) {
      CubRadioNode* gone = *link;
      *link = gone->next;
      delete gone;
    } else {
      link = &(*link)->next;
    }
  }
}

void CubSoundManager_CL::StartRadioMessage(std::int32_t id, std::int32_t sender,
                                           std::int32_t bearing, std::int32_t distance,
                                           std::uint8_t cls) {
  // Drawn before any return, so each call uses up exactly one number whatever becomes of the
  // message. The scaling maps 0 to 100000 onto 0 to 100.
  const std::int32_t r = RandomNumbers[RandomIndex++];
  const std::int32_t p = std::min(static_cast<std::int32_t>(r / 100001.0 * 101.0), 100);

  const CubObjectManager_CL& objects = Owner->ObjectManager;
  const CubObjBase_CL* player = objects.GetPlayer();
  // The message is lost, not postponed: UpdateVoices has taken it off the list and deletes it
  // afterwards.
  if (player && !player->IsInputEnabled()) return;

  // "Nothing seen" becomes a contact report when an enemy was just spotted.
  if (id == 9 || id == 10 || id == 12 || id == 13) {
    if (const CubObjBase_CL* enemy = objects.FindSpottedEnemy()) {
      id = id <= 10 ? 0 : 6;
      sender = enemy->ObjectId;
    }
  }

  const CubObjBase_CL* from = sender != 0 ? objects.FindById(sender) : nullptr;
  // Recomputes bearing and distance when the message starts, replacing values that may have aged
  // in the queue. A Pose.distance of 143750 becomes 1000.
  if (from && player) {
    CubAngles toward;
    CubCommonCalc_CL::DirectionTo(from->GetPose(), player->GetPose(), &toward);
    bearing = CubCommonCalc_CL::NormalizeAngle(toward.heading + 18000) / 100;
    distance = static_cast<std::int32_t>(from->Pose.distance / 100.0 / 1.4375);
  }

  // Of the 101 values of p, 33 choose the second variant and 34 each the first and the third. This
  // must come after the swap to a contact report, so that the new id gets a variant too.
  if (HasThreeVariants(id)) {
    if (p < 33) id += 1;
    else if (p > 66) id += 2;
  } else if (HasTwoVariants(id) && p < 50) {
    id += 1;
  }

  // The sender has vanished since queuing, so nothing is said and no follow-up is queued. Sender 0
  // means no particular object and passes.
  if (sender != 0 && !from) {
    ++MessageSerial;
    return;
  }

  if (id >= 0 && id < kCubRadioMessageCount) {
    CubRadioRow row = kCubRadioSequences[static_cast<std::size_t>(id)];
    std::int32_t said_bearing = 0, said_distance = 0;
    // Voices 2 to 11 are the digits 0 to 9, so bearing 275 fills the row with 4, 9 and 7. Distance
    // 1000 selects voice 13, and the subtitle shows (13 - 11) * 500 = 1000, matching the spoken
    // value and not the exact one. The row is a copy; the shared table stays unchanged.
    if (CubRadioHasBearing(id)) {
      const auto b = static_cast<std::uint32_t>(bearing);
      row[2] = static_cast<std::uint8_t>(b / 100 % 10 + 2);
      row[3] = static_cast<std::uint8_t>(b / 10 % 10 + 2);
      row[4] = static_cast<std::uint8_t>(b % 10 + 2);
      row[6] = DistanceBand(distance);
      said_bearing = bearing;
      said_distance = (row[6] - 11) * 500;
    }
    QueueVoiceSequence(row.data(), id, said_bearing, said_distance, cls, MessageSerial);
  }

  const std::int32_t follow = FollowUpOf(id);
  if (follow >= 0) {
    CubRadioNode* node = NewRadioNode(follow, sender, 0, 0);
    node->cls = follow == 71 ? 2 : 0;
    // Goes to the front whatever its class. With class 0 it is still overtaken by a higher message
    // queued before it starts.
    node->next = RadioHead;
    RadioHead = node;
  }
  ++MessageSerial;
}

void CubSoundManager_CL::QueueVoiceSequence(const std::uint8_t* voices, std::int32_t id,
                                            std::int32_t bearing, std::int32_t distance,
                                            std::uint8_t priority, std::uint32_t serial) {
  auto* record = new (std::nothrow) CubVoiceSequence;
  if (!record) {
    if (Owner) Owner->Fatal(kNoMemory, kSource, kNoMemoryLine);
    CubEndProcess();
  }
  // The end mark is copied too. A row that fills all kMaxVoices entries has none, which
  // UpdateVoices covers by testing the position first.
  for (int i = 0; i < CubVoiceSequence::kMaxVoices; ++i) {
    record->voices[i] = voices[i];
    if (voices[i] == kCubVoiceEnd) break;
  }
  record->volume = priority == 0 ? 180 : 255;
  record->priority = priority;
  record->bearing = bearing;
  record->distance = distance;
  record->messageId = id;
  record->serial = serial;

  if (!VoiceHead) {
    VoiceHead = record;
    VoicePosition = 0;
    return;
  }
  // Behind what is being spoken and its kin, then behind every record of the
  // same or a greater priority.
  CubVoiceSequence* after = VoiceHead;
  while (after->next && after->next->serial == VoiceHead->serial) after = after->next;
  while (after->next && after->next->priority >= priority) after = after->next;
  // The head is never displaced, even by a higher priority, because VoicePosition counts clips of
  // that record.
  record->next = after->next;
  after->next = record;
}

void CubSoundManager_CL::UpdateVoices() {
  if (VoiceHead) {
    // The gap runs down only while a record is waiting, so it delays the next message even after a
    // long silence.
    if (GapCountdown > 0) {
      --GapCountdown;
    } else {
      CubVoiceSequence* record = VoiceHead;
      if (VoicePosition == 0) {
        char text[kSubtitleBytes];
        GetRadioSubtitle(record->messageId, record->bearing, record->distance, text);
        if (text[0] != '\0') ShowSubtitle(text);
        PlayVoice(record->voices[0], record->volume);
        VoicePosition = 1;
        PlayLoopSe(kNoiseSound, 0, 255, -1);
      }
      // VoicePosition counts the clips started, so the current one is at VoicePosition - 1. A clip
      // that failed to start counts as finished, which keeps the queue from hanging.
      if (!IsVoicePlaying(record->voices[VoicePosition - 1])) {
        if (VoicePosition >= CubVoiceSequence::kMaxVoices ||
            record->voices[VoicePosition] == kCubVoiceEnd) {
          VoiceHead = record->next;
          VoicePosition = 0;
          GapCountdown = kMessageGap;
          StopSe(kNoiseSound);
          delete record;
        } else {
          PlayVoice(record->voices[VoicePosition], record->volume);
          ++VoicePosition;
        }
      }
    }
  }
  if (!VoiceHead && RadioHold == 0 && RadioHead) {
    CubRadioNode* node = RadioHead;
    // Detach the node before starting it: StartRadioMessage may put a follow-up at the front, and
    // setting RadioHead afterwards would lose it.
    RadioHead = node->next;
    StartRadioMessage(node->id, node->sender, node->bearing, node->distance, node->cls);
    delete node;
  }
}

// The caller's buffer must hold kSubtitleBytes. Texts of ids with a bearing are formats taking two
// integers, bearing then distance; other texts are copied as they are and never pass through
// snprintf.
void CubSoundManager_CL::GetRadioSubtitle(std::int32_t id, std::int32_t bearing,
                                          std::int32_t distance, char* text) {
  const char* format = CubRadioSubtitleFormat(id);
  char formatted[2 * kSubtitleBytes];
  if (CubRadioHasBearing(id)) {
    std::snprintf(formatted, sizeof formatted, format, bearing, distance);
    format = formatted;
  }
  CubCopyTextCapped(text, kSubtitleBytes, format);
}

void CubSoundManager_CL::ShowSubtitle(const char* text) {
  Owner->Director.GameGui.SetCaption(text, 0);
}
