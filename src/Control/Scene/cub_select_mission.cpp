/*
 * Runs the mission choice scene and keeps the progress masks and the emblem table on disk. Init
 * must come first: it reads both files, lists the entries the cleared mask opens, places the
 * cursor and loads pictures and fonts. Update waits out a short countdown, creates the globe and
 * backdrop, then turns them while the input handlers move the cursor or scroll the text. Deciding
 * starts a second countdown, at whose end Update hands the mission to the director; input and
 * drawing rest during both. MarkMissionCleared rereads the masks, adds a bit and writes them back.
 */
#include "Control/Scene/cub_select_mission.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Control/cub_input_bits.h"
#include "Control/cub_mission_table.h"
#include "Control/cub_mission_text.h"
#include "Control/cub_object_factory.h"
#include "Control/Files/cub_player_file.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/menu/cub_earth.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"

namespace {

constexpr char kEmblemFile[] = "./emblem.dat";

// Appends the highest byte first whatever the machine's own byte order, so 258 goes out as 00 00
// 01 02. ReadBigEndian undoes exactly this.
void PutU32(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v >> 24);
  out += static_cast<char>(v >> 16);
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v);
}

// Treats the two-dimensional table as one flat run of records. ReadEmblemFile and WriteEmblemFile
// walk kEmblemRecords of them from here, so that constant must not exceed what the table holds.
CubEmblemRecord* EmblemRecords(CubSystemManager_CL& root) { return &root.EmblemTable[0][0]; }

// Runs the same parser as ReadSaveFile and hands on the fault alone, so a change to the format
// rules there reaches the write check too.
std::string SaveFault(const std::string& bytes) {
  return CubSelectMission_CL::ParseSaveFile(bytes).fault;
}

std::string EmblemFault(const std::string& bytes) {
  return CubSelectMission_CL::ParseEmblemFile(bytes).fault;
}

constexpr std::size_t kSaveFileBytes = 16;
constexpr CubPlayerFile_CL::Format kSaveFormat{kSaveFileBytes, SaveFault};
constexpr CubPlayerFile_CL::Format kEmblemFormat{CubSelectMission_CL::kEmblemFileSize, EmblemFault};

}  // namespace

// Indexed by mission number, not by cursor position. The spinning missions, 0 and 12 to 14, have
// zero rows: their heading is never sought, but pitch and roll still return to 0.
const CubGlobeAngles CubGlobeTargetAngles[15] = {
    {0, 0, 0},           {34700, 28800, 33400}, {33300, 21600, 0},     {33300, 21600, 0},
    {33400, 20400, 100}, {33400, 20400, 100},   {0, 28500, 32800},     {3900, 6100, 1300},
    {0, 29300, 200},     {35600, 30600, 32800}, {35600, 30600, 32800}, {34600, 31600, 34000},
    {0, 0, 0},           {0, 0, 0},             {0, 0, 0},
};

namespace {

constexpr std::int32_t kStartFrames = 15;
constexpr std::int32_t kDecideFrames = 7;
constexpr std::int32_t kLinePitch = 25;
constexpr std::int32_t kHeadingStep = 1500;
constexpr std::int32_t kTiltStep = 500;
constexpr std::int32_t kSpin = -50;

// The old handle goes before the new one is stored, so a repeated Init does not pile up graphics.
// -1 means nothing is loaded.
void Reload(int& handle, const std::string& file) {
  if (handle != -1) DeleteGraph(handle);
  handle = LoadGraphWithFallback(file);
}

void Drop(int& handle) {
  if (handle != -1) DeleteGraph(handle);
  handle = -1;
}

void RemakeFont(int& font, int size) {
  if (font != -1) DeleteFontToHandle(font);
  font = CreateFontToHandle(nullptr, size, 6, DX_FONTTYPE_NORMAL);
}

// A null line comes back as an empty string, so callers can look at its first character or draw it
// without a check of their own.
const char* Line(std::int32_t mission, int i) {
  const char* line = CubMissionText[mission].lines[i];
  return line ? line : "";
}

// The tutorial and the survival stages spin instead of seeking an area.
bool Spins(std::int32_t mission) { return mission == 0 || mission > 11; }

}  // namespace

CubSelectMission_CL::~CubSelectMission_CL() { ReleaseGraphics(); }

// Each handle is put back to -1 once freed, so a second call finds nothing to delete and a later
// Init can load again.
void CubSelectMission_CL::ReleaseGraphics() {
  for (int& h : EntryPictures) Drop(h);
  Drop(ExplanationWindow);
  Drop(UpArrow);
  Drop(DownArrow);
  if (LineFont != -1) DeleteFontToHandle(LineFont);
  if (TitleFont != -1) DeleteFontToHandle(TitleFont);
  LineFont = TitleFont = -1;
}

// Root has to be set before the two reads, which depend on it, and the save file has to be read
// before the list is built, since ClearedMask decides what is listed. Calling it again is allowed:
// pictures and fonts are replaced, not added. With a null root the masks are zeroed and no hidden
// flag opens anything.
void CubSelectMission_CL::Init(CubSystemManager_CL* root) {
  Root = root;
  FrameCounter = 0;
  Cursor = 0;
  AnalogX = AnalogY = 0;
  // The masks are ReadSaveFile's to set: emptying them here would lose those
  // it keeps when the file they came from can no longer be read.
  StartCountdown = kStartFrames;
  DecideCountdown = 0;
  RepeatCounter = 0;
  for (std::int32_t& e : Entries) e = 0;
  // Only bound: the scene draws nothing from the random table, and refilling
  // it here would move every later draw of the generator.
  Calc.Owner = root;
  ReadSaveFile();
  ReadEmblemFile();

  const CubGameDirector_CL* d = root ? &root->Director : nullptr;
  EntryCount = 0;
  const bool all_open = d && d->HiddenFlags[3] != 0;
  const bool seasonal = d && d->HiddenFlags[10] != 0;
  for (std::int32_t m = 0; m < kEntries; ++m) {
    const std::uint32_t need = CubMissionTable[m].requirement;
    // An entry is open when every required bit is cleared. With a requirement of 6, a mask of 7
    // opens it and a mask of 5 does not; a requirement of 0 is met by any mask.
    bool listed = (need & ClearedMask) == need;
    // Mission 14 ignores its requirement: flag 10 alone lists it, unless flag 3 opens everything.
    if (m == 14) listed = seasonal;
    if (listed || all_open) Entries[EntryCount++] = m;
  }

  Cursor = 1;
  for (std::int32_t m = 0; m <= 13; ++m) {
    const CubMissionEntry& e = CubMissionTable[m];
    // Mission 0 sets no bit, so it never stands as the next to clear.
    if ((e.requirement & ClearedMask) == e.requirement && e.clearedBit != 0 &&
        (ClearedMask & e.clearedBit) == 0) {
      Cursor = m;
      break;
    }
  }
  // 255 stands for no last mission. Any other value overrides the choice made above, and a last
  // mission that is not listed puts the cursor on the first entry.
  if (d && d->LastMission != 255) {
    Cursor = 0;
    for (std::int32_t i = 0; i < EntryCount; ++i)
      if (Entries[i] == d->LastMission) Cursor = i;
  }
  // The steps above can leave a cursor beyond a short list, which would otherwise point at no
  // entry.
  if (Cursor >= EntryCount) Cursor = 0;

  char name[64];
  for (int m = 0; m < kEntries; ++m) {
    std::snprintf(name, sizeof name, "./Res/gui/mission_select_left_win_%02d.bmp", m);
    Reload(EntryPictures[m], name);
  }
  Reload(ExplanationWindow, "./Res/gui/mission_select_exp_win.png");
  Reload(UpArrow, "./Res/gui/up_arrow.png");
  Reload(DownArrow, "./Res/gui/down_arrow.png");
  RemakeFont(LineFont, 18);
  RemakeFont(TitleFont, 20);

  GlobeId = 0;
  BackdropId = 0;
  TextScroll = 0;
  UpdateTextScroll();
}

// Gives a mission number for any cursor, falling back to 0 when the list is empty or the cursor is
// outside it. Callers use the result as an index into the text, picture and angle tables.
std::int32_t CubSelectMission_CL::CurrentMission() const {
  if (Cursor < 0 || Cursor >= EntryCount) return 0;
  return Entries[Cursor];
}

// The globe is looked up by id on each use and no pointer is kept between frames. The cast gives
// null if the id belongs to an object of another type.
CubEarth_CL* CubSelectMission_CL::FindGlobe() const {
  if (!Root || GlobeId == 0) return nullptr;
  return dynamic_cast<CubEarth_CL*>(Root->ObjectManager.FindById(GlobeId));
}

CubObjBase_CL* CubSelectMission_CL::FindBackdrop() const {
  // An id of 0 means no backdrop was made or it was already removed on deciding. Returning here
  // keeps the search by type below from running in that state.
  if (!Root || BackdropId == 0) return nullptr;
  // The backdrop is not numbered (its id is -1, as every unnumbered object's),
  // so the id alone could name another object.
  CubObjBase_CL* o = Root->ObjectManager.FindById(BackdropId);
  if (o && o->GetTypeId() == kBackdropType) return o;
  return Root->ObjectManager.FindByTypeId(kBackdropType);
}

void CubSelectMission_CL::UpdateTextScroll() {
  TextScroll = 0;
  ScrollLimit = 0;
  const std::int32_t m = CurrentMission();
  for (int i = 2; i < 9; ++i)
    if (*Line(m, i)) ScrollLimit += kLinePitch;
}

void CubSelectMission_CL::Update() {
  if (!Root) return;
  const std::int32_t m = CurrentMission();
  if (StartCountdown > 0) {
    --StartCountdown;
  } else if (DecideCountdown == 0) {
    // The first frame after the start countdown only sets up music, camera and objects.
    // FrameCounter then leaves 0 at the end of this branch, so the set-up is not repeated until
    // Init clears it.
    if (FrameCounter == 0) {
      Root->SoundManager.PlayMusic("./music/mission select.ogg", 1);
      CubPose eye;
      eye.z = -5000;
      Root->Camera.SetPose(eye, CubAngles{0, 0, -2340});
      CubPose at;
      at.x = 1200;
      CubObjBase_CL* globe =
          Root->ObjectFactory.CreateObject(kGlobeType, at, CubAngles{}, 0);
      GlobeId = globe ? globe->ObjectId : 0;
      // Goes through FindGlobe rather than the pointer just returned, because SetMission needs the
      // CubEarth_CL type.
      if (CubEarth_CL* earth = FindGlobe()) earth->SetMission(m);
      at.z = 10;
      CubObjBase_CL* back = Root->ObjectFactory.CreateObject(kBackdropType, at, CubAngles{}, 0);
      BackdropId = back ? back->ObjectId : 0;
    } else {
      TurnGlobe(m);
      if (CubObjBase_CL* back = FindBackdrop())
        back->AddAngles(CubAngles{0, -50, 0});
      ++FrameCounter;
    }
    if (FrameCounter == 0) ++FrameCounter;
  }
  // Deciding sets 7, so the seventh Update brings it to 0 and leaves the scene. The cursor cannot
  // move meanwhile because the input handlers return early.
  if (DecideCountdown > 0 && --DecideCountdown == 0) Leave(m);
}

// Moves the globe one step towards the angles of mission m, or spins it. Each axis is limited
// separately, so they may arrive on different frames.
void CubSelectMission_CL::TurnGlobe(std::int32_t m) {
  CubEarth_CL* globe = FindGlobe();
  if (!globe) return;
  const CubAngles a = globe->GetAngles();
  const CubGlobeAngles& t = CubGlobeTargetAngles[m];
  CubAngles d{};
  if (Spins(m)) {
    // Angles are in hundredths of a degree, so this is half a degree a frame.
    d.heading = kSpin;
  } else if (a.heading != t.heading) {
    const std::int32_t diff = AngleDiff(a.heading, t.heading);
    // Always the same way round, at most fifteen degrees a frame.
    d.heading = diff > -kHeadingStep && diff < 0 ? diff : -kHeadingStep;
  }
  // Unlike the heading, tilt goes either way: a difference of -1200 gives -500, and one of 320 is
  // taken whole. The exact last step matters, since arrival is tested by equality.
  auto tilt = [](std::int32_t from, std::int32_t to) {
    if (from == to) return 0;
    const std::int32_t diff = AngleDiff(from, to);
    return diff < -kTiltStep ? -kTiltStep : diff > kTiltStep ? kTiltStep : diff;
  };
  d.pitch = tilt(a.pitch, t.pitch);
  d.roll = tilt(a.roll, t.roll);
  globe->AddAngles(d);
  const CubAngles now = globe->GetAngles();
  const bool arrived =
      now.pitch == t.pitch && now.heading == t.heading && now.roll == t.roll;
  // PopupCounter is started only from 0, so a count already running is not restarted on later
  // frames. Spinning missions have no heading to reach and start it at once.
  if ((Spins(m) || arrived) && globe->PopupCounter == 0) globe->PopupCounter = 1;
}

// Missions 1 to 11 pass through the briefing, while 12 and up go straight to the mission. The
// tutorial is a state of its own and leaves the director's MissionNumber as it was.
void CubSelectMission_CL::Leave(std::int32_t m) {
  CubGameDirector_CL& d = Root->Director;
  if (m == 0) {
    d.SetState(CubSceneState::Tutorial);
  } else if (m <= 11) {
    d.MissionNumber = static_cast<std::uint8_t>(m);
    d.SetState(CubSceneState::Briefing);
  } else {
    d.MissionNumber = static_cast<std::uint8_t>(m);
    d.SetState(CubSceneState::Mission);
  }
}

void CubSelectMission_CL::Draw() {
  if (StartCountdown > 0 || DecideCountdown > 0) return;
  const std::int32_t m = CurrentMission();
  DrawGraph(22, 20, EntryPictures[m], 1);
  DrawGraph(22, 350, ExplanationWindow, 1);
  // Clips the scrolled text to its window. The area must go back to the whole 640 by 480 screen
  // before the arrows, which lie to the right of it at x 587.
  SetDrawArea(42, 360, 582, 442);
  const unsigned int green = GetColor(60, 223, 52);
  const int y0 = 360 - TextScroll;
  DrawStringToHandle(42, y0, CubMissionText[m].title, green, TitleFont);
  DrawLine(42, y0 + 21, 582, y0 + 21, green);
  for (int i = 0; i < 9; ++i) DrawStringToHandle(42, y0 + 35 + kLinePitch * i, Line(m, i), green, LineFont);
  SetDrawArea(0, 0, 640, 480);
  if (TextScroll != 0) DrawGraph(587, 360, UpArrow, 1);
  if (TextScroll < ScrollLimit) {
    int w = 0, h = 0;
    GetGraphSize(DownArrow, &w, &h);
    DrawGraph(587, 442 - h, DownArrow, 1);
  }
}

void CubSelectMission_CL::OnKeysPressed(std::uint32_t) {
  if (StartCountdown > 0 || DecideCountdown > 0) return;
  RepeatCounter = 0;
}

// Serves both repeat and text scrolling. A press sets the counter to 0, so the 11th held call
// finds 10 and fires the first repeat; the counter then restarts at 6 and the 16th call fires the
// next.
void CubSelectMission_CL::OnKeysHeld(std::uint32_t word) {
  if (StartCountdown > 0 || DecideCountdown > 0) return;
  const std::int8_t old = RepeatCounter;
  RepeatCounter = static_cast<std::int8_t>(RepeatCounter + 1);
  if (old > 9 || old < -1) {
    // Back to 6, so that the repeat comes every 5th held frame.
    RepeatCounter = 6;
    // A repeat is played as a release, so a held decide or cancel acts too. The test that follows
    // stops the scrolling when that has begun to leave the scene.
    OnKeysReleased(word);
    if (DecideCountdown > 0 || !Root || Root->Director.GetState() != CubSceneState::MissionSelect)
      return;
  }
  if (word & CubInputBits::Backward) TextScroll += 5;
  if (word & CubInputBits::Forward) TextScroll -= 5;
  if (TextScroll > ScrollLimit) TextScroll = ScrollLimit;
  if (TextScroll < 0) TextScroll = 0;
}

void CubSelectMission_CL::OnKeysReleased(std::uint32_t word) {
  if (!Root || StartCountdown > 0 || DecideCountdown > 0) return;
  if (word & CubInputBits::Decide) {
    Root->SoundManager.StopMusic();
    DecideCountdown = kDecideFrames;
    Root->SoundManager.PlaySe(28, 0, 255, -1);
    // The objects go at once, while the countdown still runs. Their ids are zeroed afterwards so
    // that FindGlobe and FindBackdrop return null from then on.
    if (CubObjBase_CL* o = Root->ObjectManager.FindById(GlobeId)) o->Remove();
    if (CubObjBase_CL* o = FindBackdrop()) o->Remove();
    GlobeId = BackdropId = 0;
    return;
  }
  if (word & CubInputBits::Cancel) {
    Root->SoundManager.StopMusic();
    Root->Director.SetState(CubSceneState::Title);
    Root->SoundManager.PlaySe(26, 0, 255, -1);
    return;
  }
  if (word & CubInputBits::SlideLeft) SelectPrevious();
  if (word & CubInputBits::SlideRight) SelectNext();
}

// Movement adds up over calls until either axis reaches 100 one way or the other. The selection
// then clears both sums, so 60 and 60 make one step and the extra 20 is dropped. If the axes
// disagree, the negative one wins.
void CubSelectMission_CL::OnAnalogInput(std::int32_t x, std::int32_t y, std::uint8_t) {
  if (!Root || StartCountdown > 0 || DecideCountdown > 0) return;
  AnalogX += x;
  AnalogY += y;
  if (AnalogX < -99 || AnalogY < -99)
    SelectPrevious();
  else if (AnalogX >= 100 || AnalogY >= 100)
    SelectNext();
  // Each notch is one step: -2 moves two entries forward, 2 moves two back.
  const std::int32_t wheel = Root->Director.WheelNotches;
  for (std::int32_t n = wheel; n < 0; ++n) SelectNext();
  for (std::int32_t n = wheel; n > 0; --n) SelectPrevious();
}

void CubSelectMission_CL::SelectPrevious() {
  if (EntryCount <= 0) return;
  // Wraps round: with five entries, going back from 0 lands on 4. The scroll and the globe are
  // updated after this, as both take the mission from the new cursor.
  Cursor = Cursor > 0 ? Cursor - 1 : EntryCount - 1;
  AnalogX = AnalogY = 0;
  UpdateTextScroll();
  if (CubEarth_CL* globe = FindGlobe()) globe->SetMission(CurrentMission());
  if (Root) Root->SoundManager.PlaySe(21, 0, 255, -1);
}

void CubSelectMission_CL::SelectNext() {
  if (EntryCount <= 0) return;
  Cursor = Cursor + 1 < EntryCount ? Cursor + 1 : 0;
  AnalogX = AnalogY = 0;
  UpdateTextScroll();
  if (CubEarth_CL* globe = FindGlobe()) globe->SetMission(CurrentMission());
  if (Root) Root->SoundManager.PlaySe(21, 0, 255, -1);
}

void CubSelectMission_CL::SelectMission(std::int32_t mission) {
  Cursor = 0;
  for (std::int32_t i = 0; i < EntryCount; ++i)
    if (Entries[i] == mission) Cursor = i;
  if (Root) Root->Director.MissionNumber = static_cast<std::uint8_t>(mission);
}

const char* CubSelectMission_CL::SaveFileName(std::int32_t kind) {
  static const char* const kNames[] = {"./save.dat",  "./save1.dat", "./save2.dat",
                                       "./save3.dat", "./save4.dat", "./save5.dat"};
  // Kind 0 and any kind outside 1 to 5 share the first name, so the index stays inside the list.
  return kind >= 1 && kind <= 5 ? kNames[kind] : kNames[0];
}

bool CubSelectMission_CL::ReadBigEndian(std::string_view* file, void* dest, std::size_t size) {
  if (!file) return false;
  unsigned char* out = static_cast<unsigned char*>(dest);
  while (size > 0) {
    // A size of 7 is read as units of 4, 2 and 1. Units read before a failure stay in dest and are
    // gone from the view, so callers must not use dest after false.
    const std::size_t unit = size >= 4 ? 4 : size >= 2 ? 2 : 1;
    // Nothing of a cut unit is taken.
    if (file->size() < unit) return false;
    unsigned char b[4];
    std::memcpy(b, file->data(), unit);
    file->remove_prefix(unit);
    if (unit == 4) {
      const std::uint32_t v = std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 |
                              std::uint32_t{b[2]} << 8 | b[3];
      // Copied bytewise because dest need not be aligned for a 32-bit value.
      std::memcpy(out, &v, 4);
    } else if (unit == 2) {
      const std::uint16_t v = static_cast<std::uint16_t>(b[0] << 8 | b[1]);
      std::memcpy(out, &v, 2);
    } else {
      *out = b[0];
    }
    out += unit;
    size -= unit;
  }
  return true;
}

CubSelectMission_CL::SaveFileContents CubSelectMission_CL::ParseSaveFile(std::string_view bytes) {
  SaveFileContents out;
  std::string_view file = bytes;
  std::uint32_t pair[2];
  // Only a pair without a common bit is taken; the second pair only after the first.
  if (ReadBigEndian(&file, pair, 8)) {
    // The writer stores each mask followed by its complement, for example 00000005 and FFFFFFFA,
    // which share no bit. The test asks only for that, so a pair of two zeros passes as well. A
    // refused pair leaves its mask at 0.
    if ((pair[0] & pair[1]) == 0)
      out.cleared = pair[0];
    else
      out.fault = "the cleared mask and its check share a bit";
    // The second pair is read even when the first was refused, and its mask can still be taken.
    // The first fault found is the one reported.
    if (ReadBigEndian(&file, pair, 8)) {
      if ((pair[0] & pair[1]) == 0)
        out.second = pair[0];
      else if (out.fault.empty())
        out.fault = "the second mask and its check share a bit";
    }
  }
  // 8-byte files come from older versions and stay valid.
  if (bytes.size() > kSaveFileBytes && out.fault.empty())
    out.fault = "more than " + std::to_string(kSaveFileBytes) + " bytes";
  else if (bytes.size() != 8 && bytes.size() != kSaveFileBytes && out.fault.empty())
    out.fault = std::to_string(bytes.size()) + " bytes, not 8 or 16";
  return out;
}

void CubSelectMission_CL::ReadSaveFile() {
  if (!Root) {
    ClearedMask = SecondMask = 0;
    MasksFile.clear();
    return;
  }
  const char* name = SaveFileName(Root->Director.MachineKind);
  const CubPlayerFile_CL::Contents file = CubPlayerFile_CL::ReadHead(name, kSaveFileBytes);
  // A file the game cannot read leaves the masks it holds of that file; the
  // masks of another machine kind's file go.
  if (file.unreadable) {
    // Compares the file names, since the machine kind may have changed since the last read.
    // Progress from one kind's file must not show up under another's.
    if (MasksFile != name) ClearedMask = SecondMask = 0;
    MasksFile = name;
    return;
  }
  // A missing file counts as no progress: both masks become 0 and, with no fault set, no damage is
  // noted.
  const SaveFileContents read = file.found ? ParseSaveFile(file.bytes) : SaveFileContents{};
  ClearedMask = read.cleared;
  SecondMask = read.second;
  MasksFile = name;
  if (!read.fault.empty())
    CubPlayerFile_CL::NoteDamaged(name, read.fault,
                                  "the cleared mask " + std::to_string(read.cleared) +
                                      " and the second mask " + std::to_string(read.second));
}

void CubSelectMission_CL::WriteSaveFile() {
  if (!Root || Root->Director.SavingOff()) return;
  std::string bytes;
  PutU32(bytes, ClearedMask);
  // The complement is what ParseSaveFile checks the mask against, so the order of mask and check
  // must match the one read there.
  PutU32(bytes, ~ClearedMask);
  PutU32(bytes, SecondMask);
  PutU32(bytes, ~SecondMask);
  CubPlayerFile_CL::WriteWhole(SaveFileName(Root->Director.MachineKind), bytes, &kSaveFormat);
}

// While saving is off nothing is marked, not even in memory. The number is checked before it
// indexes the mission table.
void CubSelectMission_CL::MarkMissionCleared(std::int32_t mission) {
  if (!Root || Root->Director.SavingOff()) return;
  static const char kMessage[] =
      "ミッションのクリアデータを保存すると破損する可能性を検出し、保存処理を中断しました。";
  if (mission < 0 || mission > 14) {
    const std::int32_t numbers[] = {mission, static_cast<std::int32_t>(ClearedMask),
                                    static_cast<std::int32_t>(ClearedMask), 0};
    AppendErrorNumbers(kMessage, numbers, 4);
    CubEndProcess();
  }
  // Brings in the file's current masks first, so the new bit is added to what is stored and not to
  // an older copy.
  ReadSaveFile();
  const std::uint32_t old = ClearedMask;
  const std::uint32_t bit = CubMissionTable[mission].clearedBit;
  // Only adds: an old mask of 3 with a cleared bit of 4 gives 7. Clearing a mission again, or one
  // whose bit is 0, changes nothing, yet the file is still written.
  const std::uint32_t now = old | bit;
  ClearedMask = now;
  if (!Root->Replay.TakenOver) SecondMask |= bit;
  if (old > now || (now & old) != old) {
    const std::int32_t numbers[] = {mission, static_cast<std::int32_t>(old),
                                    static_cast<std::int32_t>(now), static_cast<std::int32_t>(bit)};
    AppendErrorNumbers(kMessage, numbers, 4);
    CubEndProcess();
  }
  WriteSaveFile();
}

CubSelectMission_CL::EmblemFileContents CubSelectMission_CL::ParseEmblemFile(
    std::string_view bytes) {
  EmblemFileContents out;
  out.records.resize(kEmblemRecords);
  std::string_view file = bytes;
  // Whole entries only: one cut inside its six bytes is not taken.
  for (; out.whole < kEmblemRecords; ++out.whole) {
    std::uint16_t count;
    std::uint32_t value;
    // The two fields are read separately because a single read of 6 bytes would be split as 4 and
    // 2, while an entry is a 2-byte count followed by a 4-byte value. A file of 20 bytes yields
    // three whole entries, and its last 2 bytes are ignored.
    if (!ReadBigEndian(&file, &count, 2) || !ReadBigEndian(&file, &value, 4)) break;
    CubEmblemRecord& record = out.records[static_cast<std::size_t>(out.whole)];
    record.count = count;
    record.value = static_cast<std::int32_t>(value);
  }
  if (bytes.size() > static_cast<std::size_t>(kEmblemFileSize))
    out.fault = "more than " + std::to_string(kEmblemFileSize) + " bytes";
  else if (bytes.size() != static_cast<std::size_t>(kEmblemFileSize))
    out.fault = std::to_string(bytes.size()) + " bytes, not 22176";
  return out;
}

void CubSelectMission_CL::ReadEmblemFile() {
  if (!Root) return;
  const CubPlayerFile_CL::Contents file =
      CubPlayerFile_CL::ReadHead(kEmblemFile, static_cast<std::size_t>(kEmblemFileSize));
  // A file the game cannot read leaves the table as it is.
  if (file.unreadable) return;
  const EmblemFileContents read = ParseEmblemFile(file.bytes);
  // Replaces the whole table, so records the file does not reach become 0 and do not keep their
  // old values.
  std::copy(read.records.begin(), read.records.end(), EmblemRecords(*Root));
  // Without a file the table is only emptied.
  if (!file.found) return;
  // Cleared for any file that was found, damaged or not; a missing or unreadable one leaves the
  // flag alone.
  Root->NewEmblemFlag = 0;
  if (!read.fault.empty())
    CubPlayerFile_CL::NoteDamaged(kEmblemFile, read.fault,
                                  "its first " + std::to_string(read.whole) + " whole entries");
}

void CubSelectMission_CL::WriteEmblemFile() {
  if (!Root || Root->Director.SavingOff()) return;
  const CubEmblemRecord* records = EmblemRecords(*Root);
  std::string bytes;
  bytes.reserve(kEmblemFileSize);
  for (int i = 0; i < kEmblemRecords; ++i) {
    // High byte first, as ParseEmblemFile expects: a count of 258 is written as 01 02. Six bytes
    // for each of the 3696 records give exactly the size the format demands.
    bytes += static_cast<char>(records[i].count >> 8);
    bytes += static_cast<char>(records[i].count);
    PutU32(bytes, static_cast<std::uint32_t>(records[i].value));
  }
  CubPlayerFile_CL::WriteWhole(kEmblemFile, bytes, &kEmblemFormat);
}
