// Scene 12, the replay browser: the local replay files (mode 0), the player's
// uploads (mode 1) and pages of the online service's list (mode 2).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Control/cub_input_bits.h"
#include "Control/Replay/cub_local_replay_entry.h"
#include "Control/Replay/cub_replay.h"
#include "Control/cub_scene_state.h"
#include "Control/Replay/cub_server_replay_entry.h"
#include "Control/cub_system_manager.h"
#include "Control/Online/cub_vlsim_inet_control.h"
#include "kit/kit.h"

namespace {

namespace Bits = CubInputBits;

constexpr int kSoundSwitch = 19;
constexpr int kSoundDeletePrompt = 23;
constexpr int kSoundDeleted = 24;
constexpr int kSoundRefused = 26;

constexpr std::uint32_t kLocalRows = 11;
constexpr std::uint32_t kServerRows = 10;
constexpr std::uint32_t kPageSize = 100;

struct SubmenuItem {
  const char* label;
  std::uint32_t value;  // 0: a heading
};

// The position in this table is the item number that SubmenuItemEnabled, CarryOutSubmenuItem and
// DrawSubmenu compare with, so a line cannot be inserted or moved without changing them. Items 10
// to 17 carry a bit of SortMask and items 19 to 46 a bit of FilterMask; for the other choices a
// value of 1 only says that the line is not a heading.
constexpr SubmenuItem kSubmenu[] = {
    {"再生メニュー [Replay menu]", 0},
    {"   再生 [Play]", 1},
    {"   連続再生 [Continuous Playback]", 1},
    {"リスト読込メニュー [Loading list menu]", 0},
    {"   再読込 [Reload]", 1},
    {"   ソート条件解除 [Clear sorting conditions]", 1},
    {"   フィルタ条件解除 [Clear filter conditions]", 1},
    {"   全条件解除 [Clear all conditions]", 1},
    {"ソートメニュー [Sorting condition menu]", 0},
    {"   昇順/降順切替 [Change ascent/descent]", 1},
    {"   アップデート順 [By upload date]", 0x1},
    {"   総合得点順 [By total score]", 0x2},
    {"   戦闘時間順 [By combat time]", 0x4},
    {"   ミッション順 [By mission number]", 0x8},
    {"   閲覧数順 [By view counter]", 0x10},
    {"   敵撃破数順 [By kill enemies]", 0x20},
    {"   友軍残存数順 [By alive friendly]", 0x40},
    {"   自機破損率順 [By damage rate]", 0x80},
    {"フィルタメニュー [Filtering condition menu]", 0},
    {"   このユーザだけ表示 [By this user]", 0x1},
    {"   自分のデータだけ表示 [By own data]", 0x2},
    {"   12式だけ表示 [By zuzi12]", 0x4},
    {"   JagdPantherだけ表示 [By JagdPanther]", 0x8},
    {"   AH64Dだけ表示 [By AH64D]", 0x10},
    {"   ZEZ Adir82だけ表示 [By ZEZ adir82]", 0x20},
    {"   V19E1だけ表示 [By V19E1]", 0x4000000},
    {"   ZO-1だけ表示 [By ZO-1]", 0x8000000},
    {"   成功したミッションだけ表示 [By accomplished]", 0x40},
    {"   Traditional操作だけ表示 [By traditional style]", 0x80},
    {"   FPS方式の操作だけ表示 [By FPS style]", 0x100},
    {"   総合得点がSランクのみ表示 [By score rank S]", 0x200},
    {"   戦闘時間がSタンクのみ表示 [By time rank S]", 0x400},
    {"   指定タグだけ表示 [By tag name]", 0x800},
    {"   ミッション01のみ表示 [By mission 01]", 0x1000},
    {"   ミッション02のみ表示 [By mission 02]", 0x2000},
    {"   ミッション03のみ表示 [By mission 03]", 0x4000},
    {"   ミッション04のみ表示 [By mission 04]", 0x8000},
    {"   ミッション05のみ表示 [By mission 05]", 0x10000},
    {"   ミッション06のみ表示 [By mission 06]", 0x20000},
    {"   ミッション07のみ表示 [By mission 07]", 0x40000},
    {"   ミッション08のみ表示 [By mission 08]", 0x80000},
    {"   ミッション09のみ表示 [By mission 09]", 0x100000},
    {"   ミッション10のみ表示 [By mission 10]", 0x200000},
    {"   ミッション11のみ表示 [By mission 11]", 0x400000},
    {"   サバイバル01のみ表示 [By mission survival01]", 0x800000},
    {"   サバイバル02のみ表示 [By mission survival02]", 0x1000000},
    {"   サバイバル03のみ表示 [By mission survival03]", 0x2000000},
    {"その他 [Others]", 0},
    {"   このファイルを削除 [Delete this file]", 1},
    {"   このファイルにタグ設定 [Set tags]", 1},
    {"   このファイルの情報 [About this file]", 1},
};
constexpr int kSubmenuItems = static_cast<int>(sizeof kSubmenu / sizeof kSubmenu[0]);
constexpr int kSubmenuShown = 20;
// Catches a line added to or removed from the table while the item numbers in the code stay
// behind. Two lines swapped would pass unnoticed.
static_assert(kSubmenuItems == 51);

// Indexed by the bit number of SortMask: total score has the value 0x2, bit 1, and so the second
// column. The order must follow items 10 to 17 of the submenu.
constexpr const char* kSortColumns[8] = {
    "replay_records.created_at", "total_score",        "playtime",    "mission_no",
    "download_counter",          "kill_count",         "friend_alive_count", "damage_rate"};

// Column and condition of each filter bit; %d takes a user id, %s the tag.
struct FilterTerm {
  const char* column;
  const char* condition;
};
// Indexed by bit number, not by menu order: V19E1 is item 25, but its value 0x4000000 is bit 26
// and picks the "=4" near the end. Bits 12 to 25 are missions 1 to 14, of which the last three are
// the survival stages.
constexpr FilterTerm kFilterTerms[28] = {
    {"replay_records.user_id", "=%d"}, {"replay_records.user_id", "=%d"},
    {"player_type", "=0"},             {"player_type", "=1"},
    {"player_type", "=2"},             {"player_type", "=3"},
    {"is_cleared", "=1"},              {"move_style", "=1"},
    {"move_style", "=0"},              {"score_eval", "=0"},
    {"time_eval", "=0"},               {"tags.tag", " LIKE '%%%s%%'"},
    {"mission_no", "=1"},              {"mission_no", "=2"},
    {"mission_no", "=3"},              {"mission_no", "=4"},
    {"mission_no", "=5"},              {"mission_no", "=6"},
    {"mission_no", "=7"},              {"mission_no", "=8"},
    {"mission_no", "=9"},              {"mission_no", "=10"},
    {"mission_no", "=11"},             {"mission_no", "=12"},
    {"mission_no", "=13"},             {"mission_no", "=14"},
    {"player_type", "=4"},             {"player_type", "=5"},
};
// Filters of one group exclude one another.
constexpr std::uint32_t kFilterGroups[4] = {0x3, 0x0C00003C, 0x180, 0x3FFFF800};
constexpr std::uint32_t kTagFilter = 0x800;

constexpr const char* kHyphens = "----------------------------------------------------";

// Measures with a first snprintf and writes with a second. The string is one character longer
// during the write, since snprintf also stores a terminator, and is then cut back to n. An empty
// result or a format error gives an empty string.
template <typename... Args>
std::string Format(const char* format, Args... args) {
  const int n = std::snprintf(nullptr, 0, format, args...);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(out.data(), out.size(), format, args...);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// The fields of a replay file name, by character position.
struct NameFields {
  std::string date;
  std::string mission;
  bool survival = false;
  int kind = 0;
  long score = 0;
};

// Cuts the fields at fixed positions: the date starts at 0, the time at 9, the mission at 17, the
// machine kind at 20 and the score at 22. A name ending in M12_1_004200pts.dat reads as survival
// stage 01, kind 1 and 4200 points. A name that stops early gives empty fields instead of an
// exception from substr.
NameFields ReadName(const std::string& name) {
  auto at = [&](std::size_t i, std::size_t n) {
    return i < name.size() ? name.substr(i, n) : std::string();
  };
  NameFields f;
  f.date = at(0, 4) + "/" + at(4, 2) + "/" + at(6, 2) + " " + at(9, 2) + ":" + at(11, 2) + ":" +
           at(13, 2);
  f.mission = at(17, 2);
  // Missions 12 to 14 are shown as survival stages 01 to 03: the second digit is lowered by one,
  // so "13" becomes "02".
  if (f.mission == "12" || f.mission == "13" || f.mission == "14") {
    f.mission = std::string("0") + static_cast<char>(f.mission[1] - 1);
    f.survival = true;
  }
  const char k = name.size() > 20 ? name[20] : '0';
  f.kind = std::isdigit(static_cast<unsigned char>(k)) ? k - '0' : 0;
  // The score runs up to "pts", so a score of more than six digits shows whole.
  const std::size_t end = name.find("pts", 22);
  const std::string digits = at(22, end == std::string::npos ? 6 : end - 22);
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    f.score = std::min(f.score * 10 + (c - '0'), 999999999L);
  }
  return f;
}

const char* MachineName(int kind) {
  static constexpr const char* kNames[6] = {"ZUZI12", "JagdPanther", "AH64D",
                                            "ZEZ ADIR82", "V19E1", "ZO-1"};
  return kind >= 0 && kind < 6 ? kNames[kind] : "-----------";
}

// The machine names end in one column: the blanks before a name make up for
// its length.
std::string RowText(const std::string& name, int mission_lead, int mission_pad,
                    int survival_lead, int survival_pad, int score_gap, int head_blanks) {
  const NameFields f = ReadName(name);
  const std::string machine = MachineName(f.kind);
  // The pads are total widths of blanks plus machine name. In the local list a mission row takes 6
  // + 2 + 17 = 25 characters after the date and a survival row 2 + 10 + 13 = 25, so the scores
  // line up; changing one number calls for changing its partner. At least one blank stays before
  // the name.
  const int pad = std::max(1, (f.survival ? survival_pad : mission_pad) -
                                  static_cast<int>(machine.size()));
  std::string text(static_cast<std::size_t>(head_blanks), ' ');
  text += f.date;
  if (f.survival) {
    text += std::string(static_cast<std::size_t>(survival_lead), ' ') + "Survival" + f.mission;
  } else {
    text += std::string(static_cast<std::size_t>(mission_lead), ' ') + f.mission;
  }
  text += std::string(static_cast<std::size_t>(pad), ' ') + machine;
  text += std::string(static_cast<std::size_t>(score_gap), ' ') + Format("%6ldpts", f.score);
  return text;
}

unsigned White() { return GetColor(255, 255, 255); }
unsigned Black() { return GetColor(0, 0, 0); }

void Triangle(int x1, int y1, int x2, int y2, int x3, int y3) {
  DrawTriangle(x1, y1, x2, y2, x3, y3, White(), 1);
}

// A text with a dark outline: four black copies at alpha 200, then white.
void OutlinedText(int x, int y, const std::string& text, int font) {
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 200);
  for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
    DrawStringToHandle(x + dx, y + dy, text.c_str(), Black(), font);
  // Turned off for the white text and left off, so a caller's own blend mode does not survive this
  // call. DrawLocalRows depends on that after its highlight box.
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  DrawStringToHandle(x, y, text.c_str(), White(), font);
}

// A key hint in grey, ending at x 632.
void KeyHint(const std::string& text, int font) {
  const int width = GetDrawStringWidthToHandle(text.c_str(), static_cast<int>(text.size()), font);
  DrawStringToHandle(632 - width, 468, text.c_str(), GetColor(150, 150, 150), font);
}

}  // namespace

CubVLSimInetControl_CL& CubReplay_CL::Service() const { return *Root->InetControl; }

// Init can run more than once, so handles from an earlier load are released before new ones
// overwrite them; otherwise they would leak.
void CubReplay_CL::LoadBrowserResources() {
  ReleaseResources();
  LocalListGraph = LoadGraphWithFallback("./res/gui/replay_bg01.bmp");
  UploadsGraph = LoadGraphWithFallback("./res/gui/replay_bg02.bmp");
  ServerGraph = LoadGraphWithFallback("./res/gui/replay_bg03.bmp");
  FastForwardGraph[0] = LoadGraphWithFallback("./res/gui/ff.bmp");
  FastForwardGraph[1] = LoadGraphWithFallback("./res/gui/ff2.bmp");
  Font28 = CreateFontToHandle(nullptr, 28, 3, DX_FONTTYPE_NORMAL);
  Font20 = CreateFontToHandle(nullptr, 20, 3, DX_FONTTYPE_NORMAL);
  Font12 = CreateFontToHandle(nullptr, 12, 3, DX_FONTTYPE_NORMAL);
  Font15 = CreateFontToHandle(nullptr, 15, 3, DX_FONTTYPE_NORMAL);
}

// ---------------------------------------------------------------------------
// The local list.

void CubReplay_CL::FreeLocalList() {
  while (LocalList) {
    CubLocalReplayEntry* next = LocalList->next;
    delete LocalList;
    LocalList = next;
  }
  LocalCount = 0;
}

CubLocalReplayEntry* CubReplay_CL::LocalEntryAt(std::uint32_t index) const {
  CubLocalReplayEntry* e = LocalList;
  for (std::uint32_t i = 0; e && i < index; ++i) e = e->next;
  return e;
}

// Rebuilds the list from the replay folder. The old entries go first, so a folder that cannot be
// resolved or opened leaves an empty list and not a stale one.
void CubReplay_CL::ListLocalReplays() {
  FreeLocalList();
  LocalTop = 0;
  LocalCursor = 0;
  const std::optional<std::string> dir = kit::ResolveWritePath("./replay");
  if (!dir) return;
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(*dir, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string name = entry.path().filename().string();
    // 35 is the length of a name with a six-digit score, 22 + 6 + "pts" + ".dat". Past this test
    // the last four characters can be cut off without a length check, and the fields that ReadName
    // takes by position lie inside the name.
    if (name.size() < kMinListedName) continue;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".dat") names.push_back(name);
  }
  // Name order: the names begin with the date, so the oldest comes first.
  std::sort(names.begin(), names.end());
  CubLocalReplayEntry* last = nullptr;
  for (const std::string& name : names) {
    auto* e = new CubLocalReplayEntry;
    e->name = name;
    e->previous = last;
    (last ? last->next : LocalList) = e;
    last = e;
    ++LocalCount;
  }
}

std::string CubReplay_CL::LocalRowText(const std::string& name) {
  return RowText(name, 6, 17, 2, 13, 4, 0);
}

std::string CubReplay_CL::UploadRowText(const std::string& name, bool uploaded) {
  std::string text = RowText(name, 5, 16, 1, 12, 1, 6);
  // Six blanks lead the row, and "Done" takes the place of four of them, so the columns stay where
  // they are whether a file is uploaded or not.
  if (uploaded) text.replace(0, 4, "Done");
  return text;
}

// Runs once the question has been answered with yes. The file goes first and the row follows only
// if that worked, so the list does not show less than the folder holds. DeleteConfirm is cleared
// on each way out, as OnKeysReleased takes no other keys while it is set.
void CubReplay_CL::DeleteLocalEntry() {
  CubLocalReplayEntry* e = LocalEntryAt(LocalCursor);
  if (!e) {
    DeleteConfirm = 0;
    Root->SoundManager.PlaySe(kSoundRefused, 0, 255, -1);
    return;
  }
  const std::optional<std::string> dir = kit::ResolveWritePath("./replay");
  bool removed = false;
  if (dir) {
    const std::filesystem::path path = std::filesystem::path(*dir) / e->name;
    std::error_code ec, ec_exists;
    // remove gives false without an error when the file was already gone; the row is then dropped
    // as well.
    removed = std::filesystem::remove(path, ec) || (!ec && !std::filesystem::exists(path, ec_exists));
  }
  DeleteConfirm = 0;
  if (!removed) {
    // The file is still there: keep its row, as the next listing would.
    Root->SoundManager.PlaySe(kSoundRefused, 0, 255, -1);
    return;
  }
  (e->previous ? e->previous->next : LocalList) = e->next;
  if (e->next) e->next->previous = e->previous;
  // Removing a row moves the following one under the cursor. Behind the last row there is none, so
  // the cursor steps up. DeleteConfirm is set in mode 0 only, so SelectPrevious moves in the local
  // list here.
  if (!e->next && LocalCursor != 0) SelectPrevious();
  --LocalCount;
  delete e;
  // Keeps the page full after a deletion: with 20 rows and LocalTop 9, 19 remain, 19 < 9 + 11, and
  // the top becomes 8. With fewer than 11 rows it is 0.
  if (LocalCount < LocalTop + kLocalRows) LocalTop = LocalCount >= kLocalRows ? LocalCount - kLocalRows : 0;
  Root->SoundManager.PlaySe(kSoundDeleted, 0, 150, -1);
}

// ---------------------------------------------------------------------------
// Moving the selection.

void CubReplay_CL::SelectNext() {
  MouseSumX = MouseSumY = 0;
  if (ListMode == 2) {
    SubmenuOpen ? SubmenuSelectNext() : ServerSelectNext();
    return;
  }
  if (LocalCount == 0) return;
  LocalCursor = LocalCursor + 1 >= LocalCount ? 0 : LocalCursor + 1;
  KeepCursorShown();
}

void CubReplay_CL::SelectPrevious() {
  MouseSumX = MouseSumY = 0;
  if (ListMode == 2) {
    SubmenuOpen ? SubmenuSelectPrevious() : ServerSelectPrevious();
    return;
  }
  // Without this the wrap below would compute LocalCount - 1 from 0 and give a huge unsigned
  // index.
  if (LocalCount == 0) return;
  LocalCursor = LocalCursor == 0 ? LocalCount - 1 : LocalCursor - 1;
  KeepCursorShown();
}

// The page shows 11 rows, top to top + 10.
void CubReplay_CL::KeepCursorShown() {
  // Scrolls by as little as needed. With LocalTop 3 and the cursor on 14 the top becomes 4 and
  // rows 4 to 14 show; after a wrap to row 0 the second test brings the top back to 0.
  if (LocalCursor >= LocalTop + kLocalRows - 1) LocalTop = LocalCursor - (kLocalRows - 1);
  if (LocalCursor < LocalTop) LocalTop = LocalCursor;
}

// ---------------------------------------------------------------------------
// Input.

void CubReplay_CL::OnKeysPressed(std::uint32_t word) {
  if (StartCountdown != 0 || DeleteConfirm) return;
  if (word & Bits::Forward) {
    // The first repeat waits 4 updates and the later ones 2: Update counts RepeatDelay down, and
    // OnKeysHeld steps only once it has reached 0.
    RepeatDelay = 4;
    SelectPrevious();
  }
  if (word & Bits::Backward) {
    RepeatDelay = 4;
    SelectNext();
  }
}

void CubReplay_CL::OnKeysHeld(std::uint32_t word) {
  if (StartCountdown != 0 || DeleteConfirm || RepeatDelay != 0) return;
  if (word & Bits::Forward) {
    RepeatDelay = 2;
    SelectPrevious();
  }
  if (word & Bits::Backward) {
    RepeatDelay = 2;
    SelectNext();
  }
}

void CubReplay_CL::OnAnalogInput(std::int32_t dx, std::int32_t dy, std::uint8_t) {
  if (StartCountdown != 0) return;
  MouseSumX += dx;
  MouseSumY += dy;
  // Mouse travel gives one step per call at most: a sum of 250 moves one row, and SelectNext or
  // SelectPrevious sets the sums back to 0. Smaller movements stay in the sum for later calls.
  if (MouseSumY <= -100) {
    SelectPrevious();
  } else if (MouseSumY >= 100) {
    SelectNext();
  }
  // A positive notch moves up and a negative one down, a row for each notch. The clamp bounds the
  // work of one call, as a step on the server page may load a page from the service.
  for (std::int32_t w = std::clamp(Root->Director.WheelNotches, -1000, 1000); w != 0;) {
    if (w < 0) {
      SelectNext();
      ++w;
    } else {
      SelectPrevious();
      --w;
    }
  }
}

void CubReplay_CL::OnKeysReleased(std::uint32_t word) {
  if (StartCountdown != 0) return;
  CubSoundManager_CL& sound = Root->SoundManager;
  // While the question is open the released keys only answer it; the return keeps Cancel from also
  // leaving the browser.
  if (DeleteConfirm) {
    if (word & Bits::Decide) {
      DeleteLocalEntry();
    } else if (word & Bits::Cancel) {
      DeleteConfirm = 0;
      sound.PlaySe(kSoundRefused, 0, 255, -1);
    }
    return;
  }
  // The actions on the row under the cursor find none only when the list
  // changed underneath: refused with a sound, the game goes on.
  auto cursor_entry = [&]() -> CubLocalReplayEntry* {
    CubLocalReplayEntry* e = LocalEntryAt(LocalCursor);
    if (!e) sound.PlaySe(kSoundRefused, 0, 255, -1);
    return e;
  };
  switch (ListMode) {
    case 0:
      if ((word & Bits::Decide) && LocalCount != 0 && cursor_entry()) {
        // Playback does not start here: Update loads the row when the countdown ends, and until
        // then input is ignored while the screen darkens.
        StartCountdown = kStartCountdown;
        ContinuousPlayback = 0;
      }
      if ((word & Bits::Flare) && LocalCount != 0 && cursor_entry()) {
        StartCountdown = kStartCountdown;
        ContinuousPlayback = 1;
      }
      if ((word & Bits::FlirToggle) && LocalCount != 0 && cursor_entry()) {
        DeleteConfirm = 1;
        sound.PlaySe(kSoundDeletePrompt, 0, 255, -1);
      }
      break;
    case 1:
      if ((word & Bits::Decide) && LocalCount != 0) {
        if (CubLocalReplayEntry* e = cursor_entry()) {
          if (e->uploaded) {
            sound.PlaySe(kSoundRefused, 0, 255, -1);
          } else {
            UploadWanted = 1;
          }
        }
      }
      if ((word & Bits::FlirToggle) && LocalCount != 0) {
        if (CubLocalReplayEntry* e = cursor_entry()) {
          if (e->uploaded == 1) {
            sound.PlaySe(kSoundDeletePrompt, 0, 255, -1);
            if (Service().DeleteReplayByFile(e->name)) e->uploaded = 0;
          } else {
            sound.PlaySe(kSoundRefused, 0, 255, -1);
          }
        }
      }
      break;
    case 2:
      if (word & Bits::Decide) {
        if (SubmenuOpen) {
          CarryOutSubmenuItem();
        } else {
          SubmenuOpen = 1;
          SubmenuCursor = 0;
          SubmenuTop = 0;
          // The cursor is on heading 0, and with SubmenuOpen already set this step goes through
          // SubmenuSelectNext to the first item that can be chosen: 1 with a row selected,
          // otherwise 4.
          SelectNext();
        }
      }
      break;
    default: break;
  }
  if (word & Bits::Cancel) {
    if (ListMode == 2 && SubmenuOpen) {
      SubmenuOpen = 0;
    } else {
      Root->Director.SetState(CubSceneState::Title);
      sound.PlaySe(kSoundRefused, 0, 255, -1);
    }
  }
  // The modes do not wrap round: 0 stops to the left and 2 to the right. ModeChanged leaves the
  // work with the service to the next Update.
  if ((word & Bits::SlideLeft) && ListMode > 0) {
    --ListMode;
    ModeChanged = 1;
    sound.PlaySe(kSoundSwitch, 0, 255, -1);
  }
  if ((word & Bits::SlideRight) && ListMode < 2) {
    ++ListMode;
    ModeChanged = 1;
    sound.PlaySe(kSoundSwitch, 0, 255, -1);
  }
}

// ---------------------------------------------------------------------------
// Update.

void CubReplay_CL::Update() {
  if (RepeatDelay > 0) --RepeatDelay;
  ModeChangeWork();
  // The code below is reached only on the update that takes the countdown from 1 to 0. Set to 7,
  // it lets the replay load once, on the seventh update.
  if (StartCountdown == 0 || --StartCountdown != 0) return;
  switch (ListMode) {
    case 0:
      if (LoadReplayFile(0)) {
        Root->ReplayPlayback = 1;
        Root->Director.SetState(CubSceneState::Mission);
      }
      break;
    case 2:
      if (!PlayServerReplay()) ContinuousPlayback = 0;
      break;
    default: break;
  }
}

void CubReplay_CL::ModeChangeWork() {
  if (ModeChanged) {
    // Cleared before the service is called, so a failed visit is not tried again on every update.
    ModeChanged = 0;
    if (ListMode == 1) {
      if (!OpenServerMenu()) return;
      // The marks from the last visit are wiped so that only the answer to this request counts.
      // Opening this page also makes the server list stale, since uploads and deletions made here
      // change what mode 2 should show.
      for (CubLocalReplayEntry* e = LocalList; e; e = e->next) e->uploaded = 0;
      if (Service().GetMyReplays(LocalList)) {
        ServerListStale = 1;
      } else {
        Root->Director.SetState(CubSceneState::Title);
        Root->SoundManager.PlaySe(kSoundRefused, 0, 255, -1);
      }
    } else if (ListMode == 2) {
      SubmenuOpen = 0;
      SubmenuCursor = 0;
      SubmenuTop = 0;
      // The stale flag is tested only after OpenServerMenu has succeeded, so after a failed login
      // the page is still loaded on the next visit. With a fresh list the entries and the
      // selection are kept as they were.
      if (OpenServerMenu() && ServerListStale) {
        ServerListStale = 0;
        LoadFirstPage();
      }
    }
    return;
  }
  // Uploads the row under the cursor. The header is read first because the service gets the
  // summary along with the name; the row is marked only if both steps succeed, and the request is
  // dropped either way, so a failure needs a new key press.
  if (ListMode == 1 && UploadWanted) {
    if (CubLocalReplayEntry* e = LocalEntryAt(LocalCursor)) {
      CubReplaySummary summary;
      if (ReadReplayHeader(e->name, &summary) && Service().UploadReplay(e->name, summary))
        e->uploaded = 1;
    } else {
      Root->SoundManager.PlaySe(kSoundRefused, 0, 255, -1);
    }
    UploadWanted = 0;
  }
}

// The gate before each visit to the online modes: startup or a refresh of the version data, the
// notices, then the login. On false it has already switched to the title scene and played the
// sound, so callers need only return.
bool CubReplay_CL::OpenServerMenu() {
  CubVLSimInetControl_CL& service = Service();
  if (service.IsStartupPending()) {
    service.StartUp(Root);
  } else {
    service.CheckLatestInfo();
  }
  if (!service.HasLatestVersion()) {
    Root->Director.SetState(CubSceneState::Title);
    Root->SoundManager.PlaySe(kSoundRefused, 0, 255, -1);
    return false;
  }
  if (service.IsNewerVersionThan(static_cast<std::int32_t>(kFileVersion)) &&
      service.LatestVersion != service.LastSeenVersion)
    service.ShowLatestVersion();
  service.ShowInformation();
  if (service.Authenticate()) return true;
  Root->Director.SetState(CubSceneState::Title);
  Root->SoundManager.PlaySe(kSoundRefused, 0, 255, -1);
  return false;
}

// ---------------------------------------------------------------------------
// The server list.

void CubReplay_CL::ClearServerList() {
  while (FirstEntry) {
    CubServerReplayEntry* next = FirstEntry->Next;
    delete FirstEntry;
    FirstEntry = next;
  }
  FirstVisibleEntry = SelectedEntry = FirstEntry = LastEntry = nullptr;
}

// Replaces the page by up to view_range rows from PageOffset. The chain returned by the service
// belongs to this object from here on, and ClearServerList deletes it. With no rows the entry
// pointers are null and both indices 0, which the selection methods test through SelectedEntry.
void CubReplay_CL::LoadServerPage(std::uint32_t view_range) {
  ClearServerList();
  std::int32_t total = 0, rows = 0, page = 0;
  FirstEntry = Service().GetReplayIndex(SortText, SortAscending, FilterText,
                                        static_cast<std::int32_t>(PageOffset),
                                        static_cast<std::int32_t>(view_range), &total, &rows,
                                        &page);
  TotalCount = static_cast<std::uint32_t>(total);
  PageCount = static_cast<std::uint32_t>(rows);
  PageNumber = static_cast<std::uint32_t>(page);
  LastEntry = FirstEntry;
  while (LastEntry && LastEntry->Next) LastEntry = LastEntry->Next;
  FirstVisibleEntry = SelectedEntry = FirstEntry;
  FirstVisibleIndex = SelectedIndex = 0;
}

void CubReplay_CL::LoadFirstPage() {
  PageOffset = 0;
  LoadServerPage(kPageSize);
}

void CubReplay_CL::LoadNextPage() {
  // PageCount is added and not the page size, since a deletion shortens the page. With 250 records
  // the offset goes 0, 100, 200, and then 200 + 50 is not below 250 and it returns to 0.
  PageOffset = PageOffset + PageCount < TotalCount ? PageOffset + PageCount : 0;
  LoadServerPage(kPageSize);
}

void CubReplay_CL::LoadPreviousPage() {
  if (PageOffset > 0) {
    PageOffset = PageOffset < kPageSize ? 0 : PageOffset - kPageSize;
    LoadServerPage(kPageSize);
  } else {
    // Back from the first page to the last.
    std::uint32_t r = TotalCount % kPageSize;
    // The last page may be short: of 250 records r is 50 and the offset 200; of 200 records the
    // remainder 0 stands for a full page, so r is 100 and the offset 100.
    if (r == 0) r = kPageSize;
    PageOffset = TotalCount < r ? 0 : TotalCount - r;
    LoadServerPage(r);
  }
  SelectedEntry = LastEntry;
  SelectedIndex = PageCount > 0 ? PageCount - 1 : 0;
  ScrollServerList();
}

void CubReplay_CL::ServerSelectNext() {
  if (!SelectedEntry) return;
  if (SelectedEntry->Next) {
    SelectedEntry = SelectedEntry->Next;
    if (SelectedIndex < PageCount) ++SelectedIndex;
  } else if (ContinuousPlayback) {
    // A continuous run ends at the page's end; it never loads the next page.
    SelectedEntry = FirstVisibleEntry = FirstEntry;
    SelectedIndex = FirstVisibleIndex = 0;
    return;
  } else {
    LoadNextPage();
  }
  ScrollServerList();
}

void CubReplay_CL::ServerSelectPrevious() {
  if (!SelectedEntry) return;
  if (SelectedEntry->Prev) {
    SelectedEntry = SelectedEntry->Prev;
    if (SelectedIndex > 0) --SelectedIndex;
    ScrollServerList();
  } else {
    LoadPreviousPage();
  }
}

// The screen shows 10 rows, the first visible index to it + 9.
void CubReplay_CL::ScrollServerList() {
  bool moved = false;
  if (FirstVisibleIndex > SelectedIndex) {
    FirstVisibleIndex = SelectedIndex;
    moved = true;
  } else if (FirstVisibleIndex + kServerRows <= SelectedIndex) {
    // Puts the selected row at the bottom: with the first index 0 and row 10 selected, 0 + 10 <=
    // 10 holds and the first index becomes 1, showing rows 1 to 10.
    FirstVisibleIndex = SelectedIndex - (kServerRows - 1);
    moved = true;
  }
  if (!moved) return;
  // The index has moved, so the entry that DrawServerPage starts from is found again by walking
  // from the head; index and pointer have to agree.
  CubServerReplayEntry* e = FirstEntry;
  for (std::uint32_t i = 0; e && e->Next && i < FirstVisibleIndex; ++i) e = e->Next;
  FirstVisibleEntry = e;
}

bool CubReplay_CL::PlayServerReplay() {
  // Id 0 would load the local row under the cursor instead.
  if (!SelectedEntry || SelectedEntry->ReplayId < 1) return false;
  const std::int32_t id = SelectedEntry->ReplayId;
  CubVLSimInetControl_CL& service = Service();
  // The file is downloaded, the download completed and the replay loaded in this order. The scene
  // changes only after the load has worked, and a false leaves the browser open.
  if (!service.DownloadReplay(id)) return false;
  service.CompleteDownload(id);
  if (!LoadReplayFile(id)) return false;
  Root->ReplayPlayback = 1;
  Root->Director.SetState(CubSceneState::Mission);
  return true;
}

// ---------------------------------------------------------------------------
// The submenu.

bool CubReplay_CL::SubmenuItemEnabled(int item) const {
  // The range is tested before the table is read. Headings are off, deletion needs a row uploaded
  // by this user, and play, tags and information need a selected row. Drawing and cursor movement
  // share this answer, so the cursor skips what is drawn grey.
  if (item < 0 || item >= kSubmenuItems || kSubmenu[item].value == 0) return false;
  if (item == 48) return SelectedEntry && SelectedEntry->UserId == Service().UserId;
  if (item == 1 || item == 2 || item == 49 || item == 50) return SelectedEntry != nullptr;
  return true;
}

// Item 4 is always enabled, so both searches end.
void CubReplay_CL::SubmenuSelectNext() {
  do {
    if (++SubmenuCursor >= kSubmenuItems) SubmenuCursor = SubmenuTop = 0;
  } while (!SubmenuItemEnabled(SubmenuCursor));
  if (SubmenuCursor < SubmenuTop) SubmenuTop = SubmenuCursor;
  // Keeps the cursor among the 20 lines shown: on item 20 with top 0 the top becomes 1.
  if (SubmenuCursor > SubmenuTop + kSubmenuShown - 1) SubmenuTop = SubmenuCursor - (kSubmenuShown - 1);
}

void CubReplay_CL::SubmenuSelectPrevious() {
  do {
    if (SubmenuCursor == 0) {
      SubmenuCursor = kSubmenuItems - 1;
      SubmenuTop = kSubmenuItems - kSubmenuShown;
    } else {
      --SubmenuCursor;
      // Item 1 is the first that can be chosen, so the view goes up to 0 to show its heading too.
      if (SubmenuCursor <= 1) SubmenuTop = 0;
    }
  } while (!SubmenuItemEnabled(SubmenuCursor));
  if (SubmenuCursor < SubmenuTop) SubmenuTop = SubmenuCursor;
  if (SubmenuCursor > SubmenuTop + kSubmenuShown - 1) SubmenuTop = SubmenuCursor - (kSubmenuShown - 1);
}

void CubReplay_CL::SwitchFilter(std::uint32_t value) {
  // Choosing an active filter switches it off and leaves the rest. Otherwise the filters of its
  // group go off first: with 0x4 set, choosing 0x8 leaves only 0x8 of the two, because no record
  // has two machine kinds. The bits 0x40, 0x200 and 0x400 are in no group and combine with the
  // others.
  if (FilterMask & value) {
    FilterMask &= ~value;
    return;
  }
  for (std::uint32_t group : kFilterGroups)
    if (group & value) FilterMask &= ~group;
  FilterMask |= value;
}

void CubReplay_CL::RebuildQueryAndLoad() {
  // Builds both texts anew from the masks and the tag. A FilterMask of 0x1004 has bits 2 and 12
  // set and gives "player_type=0 AND mission_no=1"; a mask of 0 gives an empty text. The list then
  // starts at the first page, as an offset into the old result means nothing in the new one.
  SortText.clear();
  FilterText.clear();
  for (int bit = 0; bit < 8; ++bit) {
    if (SortMask & (1u << bit)) {
      SortText = kSortColumns[bit];
      break;
    }
  }
  for (int bit = 0; bit < 28; ++bit) {
    if (!(FilterMask & (1u << bit))) continue;
    if (!FilterText.empty()) FilterText += " AND ";
    FilterText += kFilterTerms[bit].column;
    if (bit == 0) {
      FilterText += Format(kFilterTerms[bit].condition, FilterUserId);
    } else if (bit == 1) {
      FilterText += Format(kFilterTerms[bit].condition, Service().UserId);
    } else if (bit == 11) {
      // The doubled percent signs of the condition come out as single ones: the tag night gives
      // LIKE '%night%'.
      if (!TagText.empty()) FilterText += Format(kFilterTerms[bit].condition, TagText.c_str());
    } else {
      FilterText += kFilterTerms[bit].condition;
    }
  }
  LoadFirstPage();
  SubmenuOpen = 0;
}

void CubReplay_CL::CarryOutSubmenuItem() {
  const int item = SubmenuCursor;
  const std::uint32_t value = item < kSubmenuItems ? kSubmenu[item].value : 0;
  switch (item) {
    case 1:
    case 2:
      StartCountdown = kStartCountdown;
      ContinuousPlayback = item == 2 ? 1 : 0;
      break;
    case 4: RebuildQueryAndLoad(); break;
    case 5:
      SortMask = 0;
      RebuildQueryAndLoad();
      break;
    case 6:
      FilterMask = 0;
      RebuildQueryAndLoad();
      break;
    case 7:
      SortMask = FilterMask = 0;
      RebuildQueryAndLoad();
      break;
    case 9:
      SortAscending = SortAscending ? 0 : 1;
      RebuildQueryAndLoad();
      break;
    case 48: DeleteServerEntry(); break;
    case 49:
      if (SelectedEntry) {
        static const char* const kLines[3] = {"スペース区切りで、複数のタグを設定できます。", kHyphens,
                                              "You can make some tags if input space as separater."};
        const std::string tags = Service().PromptText(kLines, 3);
        Service().UpdateReplayTags(SelectedEntry->ReplayId, tags);
      }
      break;
    case 50:
      if (SelectedEntry) {
        // Named, because the array below holds only a pointer into it and the string must live
        // until the dialog call is over.
        const std::string id = Format("  ID : OU%d-RF%d-VU%d", SelectedEntry->UserId,
                                      SelectedEntry->ReplayId, Service().UserId);
        const char* const lines[8] = {"このリプレイファイルの再生に問題が生じた場合に、",
                                      "以下のID番号を管理者に連絡してください。",
                                      kHyphens,
                                      "The following ID is for DEBUG information.",
                                      "Please contact the developer and tell ID if trouble ",
                                      "occurs.",
                                      "",
                                      id.c_str()};
        Service().ShowOkDialog(lines, 8);
      }
      break;
    default:
      if (item >= 10 && item <= 17) {
        if (SortMask == value) {
          SortAscending = SortAscending ? 0 : 1;
        } else {
          SortMask = value;
        }
        RebuildQueryAndLoad();
      } else if (item >= 19 && item <= 46) {
        // "By this user" keeps the uploader of the row selected when it is
        // switched on; with no row selected it stays off.
        if (item == 19 && !(FilterMask & value)) {
          if (SelectedEntry) {
            FilterUserId = SelectedEntry->UserId;
            SwitchFilter(value);
          }
        } else {
          SwitchFilter(value);
        }
        // For the tag filter the text decides and not the switch above: entering a tag turns the
        // bit on even if SwitchFilter has just turned it off, and an empty text turns it off.
        if (item == 32) {
          TagText.clear();
          static const char* const kLines[3] = {"フィルタ用のタグを指定してください。", kHyphens,
                                                "Input tag name for filtering."};
          TagText = CubVLSimInetControl_CL::CleanTagText(Service().PromptText(kLines, 3));
          if (TagText.empty()) {
            FilterMask &= ~kTagFilter;
          } else {
            FilterMask |= kTagFilter;
          }
        }
        RebuildQueryAndLoad();
      }
      break;
  }
  SubmenuOpen = 0;
}

void CubReplay_CL::DeleteServerEntry() {
  CubServerReplayEntry* e = SelectedEntry;
  if (!e || !Service().DeleteReplayById(e->ReplayId)) {
    SubmenuOpen = 0;
    return;
  }
  // The selection goes to the row above, or to the one below when the first row is deleted.
  // Neighbours, FirstEntry and LastEntry are mended here, before the entry is freed.
  if (e->Prev) {
    SelectedEntry = e->Prev;
    SelectedEntry->Next = e->Next;
    if (e->Next) {
      e->Next->Prev = SelectedEntry;
    } else {
      LastEntry = SelectedEntry;
    }
  } else if (e->Next) {
    SelectedEntry = FirstEntry = e->Next;
    SelectedEntry->Prev = nullptr;
  } else {
    SelectedEntry = FirstEntry = LastEntry = nullptr;
  }
  if (PageCount > 0) {
    --PageCount;
  } else if (PageOffset > 0) {
    --PageOffset;
  }
  if (TotalCount > 0) --TotalCount;
  if (FirstVisibleEntry == e) FirstVisibleEntry = SelectedEntry;
  delete e;
  FirstVisibleIndex = SelectedIndex = 0;
  std::uint32_t i = 0;
  for (CubServerReplayEntry* at = FirstEntry; at; at = at->Next, ++i) {
    if (at == FirstVisibleEntry) FirstVisibleIndex = i;
    if (at == SelectedEntry) SelectedIndex = i;
  }
  if (!FirstEntry) {
    RebuildQueryAndLoad();
  } else {
    SubmenuOpen = 0;
  }
}

// ---------------------------------------------------------------------------
// Drawing.

std::string CubReplay_CL::PageHeaderText(std::uint32_t page, std::uint32_t first,
                                         std::uint32_t last) {
  const char* format = "%uth page ( %u - %u records )";
  // 11, 12 and 13 keep "th", also in later hundreds: 111 % 100 is 11, so page 111 is "111th",
  // while page 21 is "21st".
  if (page % 100 < 11 || page % 100 > 13) {
    if (page % 10 == 1) format = "%ust page ( %u - %u records )";
    if (page % 10 == 2) format = "%und page ( %u - %u records )";
    if (page % 10 == 3) format = "%urd page ( %u - %u records )";
  }
  return Format(format, page, first, last);
}

void CubReplay_CL::DrawList() {
  switch (ListMode) {
    case 0: DrawLocalList(); break;
    case 1: DrawUploadList(); break;
    case 2: DrawServerPage(); break;
    default: return;
  }
  DrawFadeVeil();
}

void CubReplay_CL::DrawFadeVeil() {
  if (StartCountdown == 0) return;
  const std::uint32_t n = std::min<std::uint32_t>(StartCountdown, 15);
  // The veil thickens as the countdown falls: 7 gives (15 - 7) / 15 * 255, about 136, and 1 gives
  // about 238.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, static_cast<int>((15 - n) / 15.0 * 255));
  DrawBox(0, 0, 640, 480, Black(), 1);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// The rows of modes 0 and 1: 11 from the top, the cursor's highlighted.
static void DrawLocalRows(const CubReplay_CL& r, int text_x, bool uploads) {
  std::uint32_t i = 0, k = 0;
  for (const CubLocalReplayEntry* e = r.LocalList; e; e = e->next, ++i) {
    // i counts the entries from the head and k only the rows drawn, so the first row shown stands
    // at y 108 whatever LocalTop is.
    if (i < r.LocalTop) continue;
    const int y = 108 + 30 * static_cast<int>(k);
    if (i == r.LocalCursor) {
      SetDrawBlendMode(DX_BLENDMODE_ALPHA, 150);
      // The blend mode stays on here; OutlinedText sets its own and switches it off.
      DrawBox(15, y, 625, y + 30, GetColor(200, 255, 180), 1);
    }
    const std::string text = uploads ? CubReplay_CL::UploadRowText(e->name, e->uploaded != 0)
                                     : CubReplay_CL::LocalRowText(e->name);
    OutlinedText(text_x, y + 5, text, r.Font20);
    if (i == r.LocalTop + kLocalRows - 1) {
      if (e->next) Triangle(617, 447, 623, 447, 620, 453);
      break;
    }
    ++k;
  }
  if (r.LocalTop > 0) Triangle(617, 71, 623, 71, 620, 65);
}

void CubReplay_CL::DrawLocalList() {
  const CubCommonCalc_CL& calc = Root->CommonCalc;
  DrawGraph(0, 0, LocalListGraph, 0);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
  DrawBox(0, 0, 640, 480, Black(), 1);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  if (LocalCount == 0) DrawStringToHandle(40, 116, "No replay data.", GetColor(255, 0, 0), Font20);
  DrawLocalRows(*this, 40, false);
  KeyHint(Format("Continuous Playback : [%s]    Delete replay data : [%s]", calc.GetKeyName(48),
                 calc.GetKeyName(43)),
          Font12);
  if (DeleteConfirm) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 230);
    DrawBox(170, 195, 470, 285, Black(), 1);
    DrawStringToHandle(180, 205, "Are you sure to delete it?", GetColor(255, 0, 0), Font20);
    DrawStringToHandle(180, 235, Format("           OK:[%s]", calc.GetKeyName(34)).c_str(),
                       White(), Font20);
    DrawStringToHandle(180, 255, Format("       CANCEL:[%s]", calc.GetKeyName(42)).c_str(),
                       White(), Font20);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  }
}

void CubReplay_CL::DrawUploadList() {
  DrawGraph(0, 0, UploadsGraph, 0);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
  DrawBox(0, 0, 640, 480, Black(), 1);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 200);
  if (LocalCount == 0) DrawStringToHandle(30, 116, "No replay data.", GetColor(255, 0, 0), Font20);
  DrawLocalRows(*this, 30, true);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  KeyHint(Format("Delete replay data from the server : [%s]", Root->CommonCalc.GetKeyName(43)),
          Font12);
}

void CubReplay_CL::DrawServerPage() {
  DrawGraph(0, 0, ServerGraph, 0);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
  DrawBox(0, 0, 640, 480, Black(), 1);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  if (TotalCount == 0) {
    DrawStringToHandle(20, 56, "No replay data on server.", GetColor(255, 0, 0), Font20);
  } else {
    DrawStringToHandle(20, 56, PageHeaderText(PageNumber, PageOffset + 1, PageOffset + PageCount).c_str(),
                       GetColor(230, 255, 0), Font15);
    std::uint32_t k = 0;
    for (const CubServerReplayEntry* e = FirstVisibleEntry; e && k < kServerRows;
         e = e->Next, ++k) {
      const int y = 120 + 35 * static_cast<int>(k);
      if (e == SelectedEntry) {
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 150);
        DrawBox(10, y - 17, 630, y + 17, GetColor(200, 255, 180), 1);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
      }
      const unsigned white = White();
      // Names come from the service: drawn as texts, never as formats.
      auto text = [&](int x, int ty, const std::string& s, int font) {
        DrawStringToHandle(x, ty, s.c_str(), white, font);
      };
      auto fixed = [](const char* field, std::size_t n) {
        // strnlen stops at the size of the field, so a text that fills it without a terminator is
        // not read past its end.
        return std::string(field, strnlen(field, n));
      };
      text(15, y - 9, Format("%-3d", e->Row), Font20);
      text(60, y - 15, fixed(e->UserName, sizeof e->UserName), Font15);
      // A count below 0 or above 99999 shows as 99999, which keeps the column at five digits.
      const int counter =
          e->DownloadCounter > 99999 || e->DownloadCounter < 0 ? 99999 : e->DownloadCounter;
      text(585, y - 7, Format("%5d", counter), Font15);
      text(60, y,
           e->MissionNo <= 11 ? Format(" %02d", e->MissionNo) : Format("sv%02d", e->MissionNo - 11),
           Font15);
      text(100, y,
           Format("%6dpts(", e->TotalScore) + fixed(e->ScoreGrade, sizeof e->ScoreGrade) + ")",
           Font15);
      text(220, y,
           fixed(e->PlayTimeText, sizeof e->PlayTimeText) + "(" +
               fixed(e->TimeGrade, sizeof e->TimeGrade) + ")",
           Font15);
      const std::string machine = fixed(e->MachineName, sizeof e->MachineName);
      text(325, y, std::string(machine.size() < 11 ? 11 - machine.size() : 0, ' ') + machine,
           Font15);
      text(425, y, Format("%4d", e->KillCount), Font15);
      text(465, y, Format("%4d", e->FriendAliveCount), Font15);
      text(515, y, Format("%4d%%", e->DamageRate), Font15);
    }
    if (PageCount > FirstVisibleIndex + kServerRows || PageOffset + PageCount < TotalCount)
      Triangle(617, 459, 623, 459, 620, 465);
    // The triangles also count neighbouring pages: at the top of a page with an offset the upper
    // one still shows, since moving up loads the page before.
    if (FirstVisibleIndex > 0 || PageOffset > 0) Triangle(617, 71, 623, 71, 620, 65);
  }
  if (SubmenuOpen) DrawSubmenu();
}

void CubReplay_CL::DrawSubmenu() {
  const unsigned yellow = GetColor(255, 255, 0);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 230);
  DrawBox(223, 105, 635, 475, Black(), 1);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  DrawBox(223, 105, 635, 475, yellow, 0);
  DrawBox(223, 89, 635, 105, yellow, 1);
  DrawStringToHandle(405, 90, "Submenu", Black(), Font15);
  for (int item = SubmenuTop; item < SubmenuTop + kSubmenuShown && item < kSubmenuItems; ++item) {
    const int y = 120 + 17 * (item - SubmenuTop);
    const SubmenuItem& it = kSubmenu[item];
    if (item == SubmenuCursor) {
      SetDrawBlendMode(DX_BLENDMODE_ALPHA, 150);
      DrawBox(228, y - 1, 630, y + 16, GetColor(200, 255, 180), 1);
      SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
    if (it.value == 0) {
      SetDrawBlendMode(DX_BLENDMODE_ALPHA, 200);
      DrawBox(224, y, 634, y + 15, GetColor(50, 50, 50), 1);
      SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
      DrawStringToHandle(233, y, it.label, yellow, Font15);
    } else if (SubmenuItemEnabled(item)) {
      DrawStringToHandle(233, y, it.label, White(), Font15);
      const bool marked = (item >= 10 && item <= 17 && (SortMask & it.value)) ||
                          (item >= 19 && item <= 46 && (FilterMask & it.value));
      // The labels of items begin with three blanks, so the star falls into the indent and not
      // onto the text.
      if (marked) DrawStringToHandle(233, y, " *", White(), Font15);
    } else {
      DrawStringToHandle(233, y, it.label, GetColor(120, 120, 120), Font15);
    }
  }
  if (SubmenuTop > 0) Triangle(622, 116, 628, 116, 625, 110);
  // The view can start at 31 at most, 51 - 20; the limit 30 is written out and has to follow the
  // table's size.
  if (SubmenuTop <= 30) Triangle(622, 463, 628, 463, 625, 469);
}
