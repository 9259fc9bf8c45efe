/*
 * Plays the ending on two clocks: FrameCount drives the credits, roll, fade, closing picture and
 * change of scene, while TelopPause and TelopFrame step through the captions on their own. Init
 * must come first, as it loads the pictures and voices and resets both clocks. Update advances
 * them, Draw derives each layer's position and opacity from them, and Skip jumps by rewriting
 * them. The voices are loaded and stopped here but not started.
 */
#include "Control/Scene/cub_ending.h"

#include <cstdio>
#include <iterator>

#include "Control/cub_object_factory.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"

namespace {

struct CreditSetRow {
  char letter;
  int pictures;
  int r, g, b;  // the wire view's colour
};

// By machine kind 0..5.
constexpr CreditSetRow kCreditSets[] = {
    {'a', 8, 120, 120, 50},   // Type-12
    {'b', 9, 100, 20, 20},    // JagdPanther
    {'c', 8, 110, 110, 150},  // AH-64D
    {'d', 8, 50, 150, 50},    // CCV Type-82
    {'c', 8, 110, 110, 150},  // V19E1
    {'b', 9, 100, 20, 20},    // ZO-1
};

// A picture that did not load counts 0 pixels high.
int PictureHeight(int handle) {
  int w = 0, h = 0;
  if (GetGraphSize(handle, &w, &h) != 0) return 0;
  return h;
}

void Delete(int& handle) {
  if (handle != -1) DeleteGraph(handle);
  handle = -1;
}

}  // namespace

CubEnding_CL::~CubEnding_CL() {
  for (int& t : Telops) Delete(t);
  for (int& c : CreditPictures) Delete(c);
  Delete(RollPicture);
  Delete(EndPicture);
  for (int& v : Voices) {
    if (v == -1) continue;
    StopSoundMem(v);
    DeleteSoundMem(v);
    v = -1;
  }
}

// The slot found also indexes Voices, because Init loads that array in the order of the same
// tables.
int CubEnding_CL::VoiceSlot(std::int32_t number) {
  for (int slot = 0; slot < kVoices; ++slot)
    if (kCubEndingVoiceNumbers[slot] == number) return slot;
  return -1;
}

int CubEnding_CL::CreditPictureCount() const {
  int n = 0;
  for (int c : CreditPictures) n += c != -1;
  return n;
}

void CubEnding_CL::Init(CubSystemManager_CL* root) {
  Root = root;
  char name[64];
  for (int i = 0; i < kTelops; ++i) {
    Delete(Telops[i]);
    std::snprintf(name, sizeof name, "./Res/eddemo/telop%02d.bmp", i + 1);
    Telops[i] = LoadGraphWithFallback(name);
  }
  for (int& c : CreditPictures) Delete(c);
  credit_set_ = 0;
  const std::uint8_t kind = root->Director.MachineKind;
  // A kind outside the table loads no credit pictures and leaves the wire view's colour alone. A
  // set of 8 leaves the ninth slot at -1, so that period shows no credit picture.
  if (kind < std::size(kCreditSets)) {
    const CreditSetRow& set = kCreditSets[kind];
    for (int i = 0; i < set.pictures; ++i) {
      std::snprintf(name, sizeof name, "./Res/eddemo/credit_%c%02d.bmp", set.letter, i + 1);
      CreditPictures[i] = LoadGraph(name);
    }
    credit_set_ = set.letter;
    root->DrawList.WireViewColor = GetColor(set.r, set.g, set.b);
  }
  Delete(RollPicture);
  RollPicture = LoadGraph("./Res/eddemo/credit.bmp");
  Delete(EndPicture);
  EndPicture = LoadGraph("./Res/eddemo/end.bmp");
  TelopPause = 120;
  TelopIndex = TelopDuration = TelopFrame = TelopHeight = 0;
  FrameCount = 0;
  // Starts just below the 480-pixel screen and stays there until kCreditStart.
  RollY = 485;
  RollHeight = PictureHeight(RollPicture);
  for (int& v : Voices) {
    if (v == -1) continue;
    StopSoundMem(v);
    DeleteSoundMem(v);
    v = -1;
  }
  for (int slot = 0; slot < kVoices; ++slot) Voices[slot] = LoadSoundMem(kCubEndingVoiceFiles[slot], 3, -1);
}

void CubEnding_CL::Update() {
  const std::uint32_t c = FrameCount;
  // TelopPause above 0 counts down to the next caption, 0 means one is showing, and -1 means the
  // captions are over.
  if (TelopPause > 0) {
    if (--TelopPause == 0) {
      TelopHeight = PictureHeight(TelopIndex < kTelops ? Telops[TelopIndex] : -1);
      // A caption taller than the screen scrolls and gets 1380 frames; others, including one that
      // failed to load, get 300.
      TelopDuration = TelopHeight > 480 ? 1380 : 300;
      TelopFrame = 0;
    }
  } else if (TelopPause == 0) {
    ++TelopFrame;
    if (static_cast<std::uint32_t>(TelopFrame) >= static_cast<std::uint32_t>(TelopDuration)) {
      ++TelopIndex;
      TelopPause = 75;
      TelopDuration = TelopFrame = TelopHeight = 0;
      if (TelopIndex >= kTelops) TelopPause = -1;  // all shown: the pause never ends
    }
  }
  // The roll stops once its lower edge has climbed to 400 or just past it: at height 1000 it halts
  // at -601.
  if (c >= kCreditStart && RollY > 400 - RollHeight) RollY -= 2;
  if (c >= kTitle) Root->Director.SetState(0);
  ++FrameCount;
}

void CubEnding_CL::Draw() {
  const std::uint32_t c = FrameCount;
  if (TelopPause == 0 && TelopIndex < kTelops) {
    const std::int32_t f = TelopFrame, d = TelopDuration;
    if (f < 60)
      SetDrawBlendMode(DX_BLENDMODE_ALPHA, f * 255 / 60);
    else if (f > d - 60)
      SetDrawBlendMode(DX_BLENDMODE_ALPHA, (d - f) * 255 / 60);
    else
      SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    int y = 0;
    // Moves a tall caption from 240 pixels below the screen to 240 above it, whatever its height:
    // at 960 high, y runs from 720 to -1200.
    if (TelopHeight > 480)
      y = static_cast<int>(720.0 - static_cast<double>(f) / d * (TelopHeight + 960));
    DrawGraph(0, y, Telops[TelopIndex], 1);
  }
  if (c >= kCreditStart) {
    // k is the credit picture and r the frame within its 290. Nine periods end at frame 6506,
    // before the fade begins at 6536.
    const std::uint32_t k = (c - kCreditStart) / kCreditPeriod, r = (c - kCreditStart) % kCreditPeriod;
    if (k < static_cast<std::uint32_t>(kCreditPictures)) {
      if (r <= 15)
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>(r * 255 / 15));
      else if (r >= 275)
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>((kCreditPeriod - r) * 255 / 15));
      DrawGraph(0, 0, CreditPictures[k], 1);
      SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    }
  }
  if (c >= kCreditStart && c <= kRollEnd) DrawGraph(0, RollY, RollPicture, 1);
  // The black is opaque from frame 6596, just after the roll is last drawn at 6595, so the roll's
  // end is hardly seen. The closing picture comes later in the drawing order and lies on top.
  if (c >= kFadeStart) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, c >= kFadeFull ? 255 : static_cast<int>((c - kFadeStart) * 255 / 60));
    DrawBox(0, 0, 640, 480, GetColor(0, 0, 0), 1);
  }
  if (c >= kEndPictureStart && c <= kTitle) DrawGraph(0, 0, EndPicture, 1);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

void CubEnding_CL::StopVoices() {
  for (int v : Voices) StopSoundMem(v);
}

// Each call moves on by one stage: captions to credits, credits to closing picture, closing
// picture to title. After frame 6670 it does nothing, as the title is at most 15 frames away.
void CubEnding_CL::Skip() {
  if (!Root) return;
  const std::uint32_t c = FrameCount;
  if (c < kCreditStart) {
    // Ends the caption clock as well; moving FrameCount alone would let captions run on over the
    // credits.
    TelopPause = -1;
    FrameCount = kCreditStart;
    Root->SoundManager.StopAll();
    Root->Director.Executant.Start(kCreditScenario);
    StopVoices();
  } else if (c <= 6610) {
    FrameCount = kEndPictureStart;
    Root->SoundManager.StopMusic();
    StopVoices();
  } else if (c <= 6670) {
    // The next Update sees kTitle and makes the change of scene itself.
    FrameCount = kTitle;
    Root->SoundManager.StopMusic();
    StopVoices();
  }
}
