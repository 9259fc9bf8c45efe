/*
 * Keeps each machine kind's high scores in a linked list backed by a text file, and draws and
 * steers the three pages that show them: emblems (0), one mission's records (1) and the best of
 * every mission (2). Init must run first, because it stores Root, loads fonts and pictures and
 * reads the file; OpenFromTitle or OpenAfterMission then picks the starting state. Each frame
 * Update shrinks the slide distances and the key delay, the key handlers move cursors, scroll or
 * page, and Draw paints from that shared state. InsertRecord places a new result in the list and
 * writes the whole file again.
 */
#include "Control/Scene/cub_score.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "Control/cub_common_calc.h"
#include "Control/Scene/cub_emblem_text.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_object_factory.h"
#include "Control/Files/cub_player_file.h"
#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"

namespace {

// The fixed widths add up to this: mission 2, score 9, destroyed 5, minutes 2, seconds 2,
// hundredths 2. WriteScoreFile's format string and the offsets in ParseScoreFile must change
// together with it.
constexpr std::size_t kLineLength = 22;
// The reader's line buffer holds 255 characters: a longer line is read as several.
constexpr std::size_t kLongestLine = 255;

// A decimal field of the record line; conversion stops at the first non-digit.
std::int32_t Field(std::string_view line, std::size_t from, std::size_t width) {
  // With at most 9 digits a field stays below 1000000000, so the sum cannot overflow. A field that
  // starts past the end of a short line gives 0.
  std::int32_t v = 0;
  for (std::size_t i = from; i < from + width && i < line.size(); ++i) {
    if (line[i] < '0' || line[i] > '9') break;
    v = v * 10 + (line[i] - '0');
  }
  return v;
}

bool AllDigits(std::string_view line) {
  // The length test comes first, so a short line, a long one or one with NUL bytes after its
  // digits all fail.
  if (line.size() != kLineLength) return false;
  for (const char c : line)
    if (c < '0' || c > '9') return false;
  return true;
}

// Gives the file format check the same parser the reader uses, so both judge a file by one set of
// rules.
std::string ScoreFault(const std::string& bytes) {
  return CubScore_CL::ParseScoreFile(bytes).fault;
}

// Missions 0 to 15, each with the 30 records the list keeps, in lines of 22
// digits and a CR LF: no file the game keeps is longer.
constexpr std::size_t kMostScoreBytes = 16 * CubScore_CL::kMaxRecordsPerMission * (kLineLength + 2);
// Handed to WriteWhole with every save; the size works out as 16 * 30 * 24 = 11520 bytes.
constexpr CubPlayerFile_CL::Format kScoreFormat{kMostScoreBytes, ScoreFault};

}  // namespace


const char* CubScore_CL::ScoreFileName(std::int32_t kind) {
  // The index is the machine kind. Kind 0 and anything outside 1 to 5 share the first name, so the
  // index never leaves the table.
  static const char* const kNames[] = {"./score.dat",  "./score1.dat", "./score2.dat",
                                       "./score3.dat", "./score4.dat", "./score5.dat"};
  return kind >= 1 && kind <= 5 ? kNames[kind] : kNames[0];
}

void CubScore_CL::ClearList() {
  while (Head) {
    CubScoreRecord* next = Head->next;
    delete Head;
    Head = next;
  }
  // The count describes the list, so it is reset with it; ReadScoreFile sets it again through
  // CountMissions.
  MissionsWithRecords = 0;
}

CubScore_CL::ScoreFileContents CubScore_CL::ParseScoreFile(std::string_view bytes) {
  ScoreFileContents out;
  const auto fault = [&out](const std::string& text) {
    // Only the first fault is kept; later ones do not overwrite it, and parsing goes on to collect
    // what can still be read.
    if (out.fault.empty()) out.fault = text;
  };
  // Past what the format holds only the whole lines of the head are taken.
  if (bytes.size() > kMostScoreBytes) {
    fault("more than " + std::to_string(kMostScoreBytes) + " bytes");
    bytes = bytes.substr(0, kMostScoreBytes);
    // The cut may fall inside a line, and half a line would read as a record with wrong fields.
    // Everything after the last line feed is therefore dropped, and with no line feed at all
    // nothing is left.
    const std::size_t last = bytes.rfind('\n');
    bytes = bytes.substr(0, last == std::string_view::npos ? 0 : last + 1);
  }
  int per_mission[16] = {};
  std::size_t from = 0;
  while (from < bytes.size()) {
    const std::size_t newline = bytes.find('\n', from);
    std::size_t next = newline == std::string_view::npos ? bytes.size() : newline + 1;
    // A piece cut here has no line feed at its end, and the rest of the long line is handled as a
    // line of its own on the next pass.
    if (next - from > kLongestLine) next = from + kLongestLine;
    std::string_view line = bytes.substr(from, next - from);
    from = next;
    // Both LF and CR LF line ends; a last line without one is read too.
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A line's text ends at a NUL; what stands after it is not taken.
    const std::string_view text = line.substr(0, line.find('\0'));
    // The whole line is checked, not the text before the NUL: 22 digits followed by NUL bytes are
    // a fault, yet their record is still taken.
    if (!AllDigits(line)) fault("a line is not 22 digits");
    // Junk (a blank line, NUL padding, text) holds no field at all: it is no
    // record, though every field would read as 0.
    bool any_digit = false;
    for (std::size_t i = 0; i < kLineLength && i < text.size(); ++i)
      any_digit = any_digit || (text[i] >= '0' && text[i] <= '9');
    if (!any_digit) continue;
    CubScoreRecord r;
    // For example 0300012345600042013059 splits into mission 3, score 123456, 42 destroyed and the
    // time 01:30:59.
    r.mission = static_cast<std::uint8_t>(Field(text, 0, 2));
    r.score = Field(text, 2, 9);
    r.destroyed = Field(text, 11, 5);
    r.minutes = static_cast<std::uint8_t>(Field(text, 16, 2));
    r.seconds = static_cast<std::uint8_t>(Field(text, 18, 2));
    r.hundredths = static_cast<std::uint8_t>(Field(text, 20, 2));
    // The test must come before the count below, because the mission indexes per_mission, which
    // has 16 places.
    if (r.mission > 15) {
      fault("a line of a mission over 15");
      continue;
    }
    // The writer keeps seconds below 60: the time would be written otherwise.
    if (r.seconds >= 60) fault("a time of 60 seconds or more");
    // The next record of this mission would drop those past the 30th.
    if (++per_mission[r.mission] > kMaxRecordsPerMission)
      fault("more than " + std::to_string(kMaxRecordsPerMission) + " records of mission " +
            std::to_string(r.mission));
    // Records past the 30th are passed on as well. The file's order need not be by score, so only
    // ReadScoreFile, after sorting, can tell which ones to drop.
    out.records.push_back(r);
  }
  return out;
}

// Rebuilds the list from the current machine kind's file, sorted by rising mission and, within a
// mission, falling score. Other methods count on that order: ranks are positions within a mission,
// and the first record of a mission is its best.
void CubScore_CL::ReadScoreFile() {
  if (!Root) return;
  const char* name = ScoreFileName(Root->Director.MachineKind);
  const CubPlayerFile_CL::Contents file = CubPlayerFile_CL::ReadHead(name, kMostScoreBytes);
  // A file the game cannot read leaves the records it holds of that file; the
  // list of another machine kind's file goes.
  if (file.unreadable) {
    // Compared before ListFile is overwritten; otherwise the test could not tell whether the list
    // belongs to another kind's file.
    if (ListFile != name) ClearList();
    ListFile = name;
    return;
  }
  ClearList();
  ListFile = name;
  // A missing file is no fault: the list just stays empty.
  if (!file.found) return;
  const ScoreFileContents read = ParseScoreFile(file.bytes);
  for (const CubScoreRecord& record : read.records) {
    auto* r = new CubScoreRecord(record);
    // Before the first of a later mission or of a lower score: equal scores
    // keep the file's order.
    CubScoreRecord** at = &Head;
    // With 500 and 300 already in the list, a second 300 of the same mission walks past both and
    // lands last, while a 400 stops in front of the 300.
    while (*at && !((*at)->mission > r->mission ||
                    ((*at)->mission == r->mission && (*at)->score < r->score)))
      at = &(*at)->next;
    r->next = *at;
    *at = r;
  }
  // The best 30 of a mission stay: the next write keeps the damaged original
  // aside and then writes a file that reads back clean.
  std::size_t kept = 0;
  // No record has mission -1, so the first one starts its count at 1. Counting in runs works
  // because the list has just been sorted.
  int number = 0, mission = -1;
  for (CubScoreRecord** at = &Head; *at;) {
    number = (*at)->mission == mission ? number + 1 : 1;
    mission = (*at)->mission;
    if (number > kMaxRecordsPerMission) {
      CubScoreRecord* gone = *at;
      *at = gone->next;
      // The link already points at the following record, so the loop goes round without advancing;
      // a step here would skip one record.
      delete gone;
      continue;
    }
    ++kept;
    at = &(*at)->next;
  }
  CountMissions();
  if (!read.fault.empty())
    CubPlayerFile_CL::NoteDamaged(name, read.fault, std::to_string(kept) + " records");
}

// Writes the list in its own order, which is what lets equal scores keep their places when the
// file is read again. Does nothing without Root or while the director has saving switched off.
void CubScore_CL::WriteScoreFile() {
  if (!Root || Root->Director.SavingOff()) return;
  std::string text;
  for (CubScoreRecord* r = Head; r; r = r->next) {
    // The clamps change the records in the list, not copies. They keep each number within its
    // column: a score of 1000000000 has ten digits and would push every later field one place to
    // the right.
    if (r->mission >= 100) r->mission = 99;
    if (r->score < 0) r->score = 0;
    if (r->score > 999999999) r->score = 999999999;
    if (r->destroyed < 0) r->destroyed = 0;
    if (r->destroyed > 99999) r->destroyed = 99999;
    if (r->minutes >= 100) r->minutes = 99;
    if (r->seconds >= 60) r->seconds = 59;
    if (r->hundredths >= 100) r->hundredths = 99;
    // The file has no place for such a mission, and the parser would refuse the line; the record
    // stays in the list only.
    if (r->mission > 15) continue;
    // 22 digits, the line feed and the closing NUL take 24 bytes once the values are clamped.
    char line[32];
    std::snprintf(line, sizeof line, "%02d%09d%05d%02d%02d%02d\n", r->mission, r->score,
                  r->destroyed, r->minutes, r->seconds, r->hundredths);
    text += line;
  }
  CubPlayerFile_CL::WriteWhole(ScoreFileName(Root->Director.MachineKind), text, &kScoreFormat);
}

// Puts a result at its rank in its mission, sets NewRank and saves. Returns false, with list and
// file unchanged, when saving is off, the score is 0 or the mission already holds 30 better
// records.
bool CubScore_CL::InsertRecord(std::int32_t mission, std::int32_t minutes, std::int32_t seconds,
                               std::int32_t hundredths, std::int32_t score,
                               std::int32_t destroyed) {
  if (!Root || Root->Director.SavingOff()) return false;
  // The upper limit is 14 here although the file format takes 15. The check stands before the list
  // or the file is touched.
  if (mission < 0 || mission > 14) {
    static const char kMessage[] =
        "スコアデータを保存すると破損する可能性を検出し、保存処理を中断しました。";
    AppendErrorNumbers(kMessage, &mission, 1);
    CubEndProcess();
  }
  if (destroyed < 0) destroyed = 0;
  if (destroyed > 99999) destroyed = 99999;
  if (score == 0) return false;

  CubScoreRecord* r = new CubScoreRecord;
  r->mission = static_cast<std::uint8_t>(mission);
  r->minutes = static_cast<std::uint8_t>(minutes);
  r->seconds = static_cast<std::uint8_t>(seconds);
  r->hundredths = static_cast<std::uint8_t>(hundredths);
  r->score = score;
  r->destroyed = destroyed;

  // Counts this mission's records met so far, so at the insertion point it is the new record's
  // 1-based rank.
  int number = 0;
  CubScoreRecord** last_of_mission = nullptr;
  for (CubScoreRecord** at = &Head; *at; at = &(*at)->next) {
    if ((*at)->mission != mission) continue;
    ++number;
    // Equal counts as beaten, so a new result goes in front of older ones with the same score. The
    // reader goes the other way and keeps file order, which preserves this placing across a
    // reload.
    if ((*at)->score <= score) {
      r->next = *at;
      *at = r;
      NewRank = static_cast<std::uint8_t>(number);
      // The records below it move down one place; past 30 they drop out.
      CubScoreRecord** follow = &r->next;
      // Numbering goes on from the new rank. With 30 records and a new one at rank 5, the 26 old
      // ones behind it become 6 to 31, and the one numbered 31 is removed. Records of other
      // missions are passed over uncounted.
      while (*follow) {
        if ((*follow)->mission == mission && ++number > kMaxRecordsPerMission) {
          CubScoreRecord* gone = *follow;
          *follow = gone->next;
          delete gone;
          continue;
        }
        follow = &(*follow)->next;
      }
      WriteScoreFile();
      return true;
    }
    // This is the link that leads to the record, not the record itself, so after the loop it still
    // reaches the last one of the mission.
    last_of_mission = at;
  }
  if (last_of_mission) {
    // The new score is below all 30, so the record was never linked and must be freed here;
    // NewRank keeps its old value.
    if (number >= kMaxRecordsPerMission) {
      delete r;
      return false;
    }
    r->next = (*last_of_mission)->next;
    (*last_of_mission)->next = r;
    NewRank = static_cast<std::uint8_t>(number + 1);
  } else {
    // The mission's first record goes to the end of the list, even behind later missions; the next
    // read of the file puts it in mission order.
    CubScoreRecord** at = &Head;
    while (*at) at = &(*at)->next;
    *at = r;
    NewRank = 1;
  }
  WriteScoreFile();
  return true;
}

namespace {

// Stride of the emblem table: one block of this many records per mission, starting with mission 1.
constexpr int kRecordsPerMission = 44;
// Height in pixels of a record row at rest; the scroll steps and the start position in
// OpenAfterMission are built on it too.
constexpr std::int32_t kRowPitch = 23;
constexpr unsigned int kBlack = 0;

// The x is where the name starts. DrawFrame's box has a fixed right edge, so a longer name needs a
// smaller x.
struct MachineName {
  const char* text;
  std::int32_t x;
};
// Indexed by machine kind; callers turn a kind above 5 into 0 first.
constexpr MachineName kMachineNames[6] = {{"ZUZI12", 560},     {"JAGD PANTHER", 500},
                                          {"AH64D", 570},      {"ZEZ ADIR82", 520},
                                          {"V19E1", 570},      {"ZO-1", 580}};

// Init may run more than once, so the old handle is freed before it is replaced; -1 means there is
// none yet.
void RemakeFont(int& font, int size, int thickness) {
  if (font != -1) DeleteFontToHandle(font);
  font = CreateFontToHandle(nullptr, size, thickness, DX_FONTTYPE_NORMAL);
}

void Text(std::int32_t x, std::int32_t y, unsigned int colour, int font, const char* text) {
  // The text goes in as an argument of "%s", so a percent sign in it is drawn and not read as a
  // format.
  CubCommonCalc_CL::DrawOutlinedText(x, y, 255, colour, 200, kBlack, font, "%s", text);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

void Box(int x1, int y1, int x2, int y2, unsigned int colour, int alpha, int fill = 1) {
  // The blend mode is global drawing state, so it is put back after the box; otherwise whatever is
  // drawn next would be translucent too.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  DrawBox(x1, y1, x2, y2, colour, fill);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

// Missions above 11 are numbered anew as survival: 12 becomes 1 and 14 becomes 3. Both formats
// must take exactly one int.
void MissionLabel(char* out, int size, const char* plain, const char* survival, int mission) {
  if (mission > 11)
    std::snprintf(out, static_cast<std::size_t>(size), survival, mission - 11);
  else
    std::snprintf(out, static_cast<std::size_t>(size), plain, mission);
}

}  // namespace

CubScore_CL::~CubScore_CL() {
  ClearList();
  ReleaseGraphics();
}

// Each handle goes back to -1 once freed, so a second call finds nothing left to delete.
void CubScore_CL::ReleaseGraphics() {
  for (int* f : {&TextFont, &NameFont, &TitleFont, &MedalTitleFont, &SmallFont}) {
    if (*f != -1) DeleteFontToHandle(*f);
    *f = -1;
  }
  if (Background != -1) DeleteGraph(Background);
  Background = -1;
  for (int& h : EmblemPictures) {
    if (h != -1) DeleteGraph(h);
    h = -1;
  }
}

void CubScore_CL::CountMissions() {
  MissionsWithRecords = 0;
  // Starting at 0 makes a leading run of mission 0 count as no change. Missions 0, 0, 1, 1, 3 give
  // 2. A mission's records must stand together, or it would be counted once per run.
  std::uint8_t mission = 0;
  for (const CubScoreRecord* r = Head; r; r = r->next) {
    if (r->mission != mission) ++MissionsWithRecords;
    mission = r->mission;
  }
}

void CubScore_CL::Init(CubSystemManager_CL* root) {
  // Must come before ReadScoreFile, which returns at once without a Root.
  Root = root;
  RemakeFont(TextFont, 20, 3);
  RemakeFont(NameFont, 20, 9);
  RemakeFont(TitleFont, 28, 3);
  RemakeFont(MedalTitleFont, 26, 3);
  RemakeFont(SmallFont, 12, 3);
  if (Background != -1) DeleteGraph(Background);
  Background = -1;
  ReadScoreFile();  // it frees the list it replaces
  Page = 0;
  ShownMission = 0;
  NewRank = 0;
  FromTitle = 0;
  Cleared = 0;
  SlideA = kSlideA;
  SlideB = kSlideB;
  Scroll = 0;
  MissionCursor = 0;
  // Restarts the short wait in OnKeysPressed, which ignores presses until five updates have
  // passed.
  FrameCounter = 0;
  KeyDelay = 0;
  AnalogX = AnalogY = 0;
  EmblemCursor = 0;
  const int kind = root && root->Director.MachineKind <= 5 ? root->Director.MachineKind : 0;
  char name[64];
  for (int i = 0; i < kEmblems; ++i) {
    // The last five pictures depend on the machine kind: kind 0 and index 39 give sot0101, kind 2
    // and index 43 give sot0305. The others take their name from the emblem text table.
    if (i >= 39)
      std::snprintf(name, sizeof name, "./Res/gui/emblem/sot%02d%02d.bmp", kind + 1, i - 38);
    else
      std::snprintf(name, sizeof name, "./Res/gui/emblem/%s.bmp", CubEmblemTexts[i].picture);
    if (EmblemPictures[i] != -1) DeleteGraph(EmblemPictures[i]);
    EmblemPictures[i] = LoadGraphWithFallback(name);
  }
}

void CubScore_CL::OpenFromTitle() {
  if (Background != -1) DeleteGraph(Background);
  Background = LoadGraphWithFallback("./Res/images/record_bg01a.jpg");
  // Turns the page order round in OnKeysReleased: from the title, Decide goes from page 2 down to
  // 0 instead of up.
  FromTitle = 1;
  Page = 2;
}

// Survival missions go by the total alone, with each limit belonging to the next picture: 7999
// gives the first, 8000 the second. Other missions go by whether the run was cleared with a rank
// of 3 or better.
const char* CubScore_CL::AfterMissionBackground(std::int32_t mission, std::int32_t new_rank,
                                                std::int32_t cleared, std::int32_t total,
                                                std::int32_t kind) {
  if (mission > 11) {
    if (total < 8000) return "./Res/images/record_survival01.jpg";
    if (total < 12000) return "./Res/images/record_survival02.jpg";
    if (total < 16000) return "./Res/images/record_survival03.jpg";
    if (total < 20000) return "./Res/images/record_survival04.jpg";
    return "./Res/images/record_survival05.jpg";
  }
  const bool best = cleared == 1 && new_rank <= 3;
  // These two kinds have a picture of their own, but only for a good result; otherwise the mission
  // decides as for the rest.
  if (best && kind == 4) return "./Res/images/record_bg05.jpg";
  if (best && kind == 5) return "./Res/images/record_bg06.jpg";
  if (mission >= 4 && mission <= 6)
    return best ? "./Res/images/record_bg02a.jpg" : "./Res/images/record_bg02b.jpg";
  if (mission >= 7 && mission <= 9)
    return best ? "./Res/images/record_bg03a.jpg" : "./Res/images/record_bg03b.jpg";
  if (mission >= 10 && mission <= 11)
    return best ? "./Res/images/record_bg04a.jpg" : "./Res/images/record_bg04b.jpg";
  return best ? "./Res/images/record_bg01a.jpg" : "./Res/images/record_bg01b.jpg";
}

// Leaves Page and FromTitle alone. After Init both are 0, so the screen starts on the emblems with
// the after-mission key order.
void CubScore_CL::OpenAfterMission(std::int32_t mission, std::int32_t new_rank,
                                   std::int32_t cleared, std::int32_t total) {
  ShownMission = static_cast<std::uint8_t>(mission);
  NewRank = static_cast<std::uint8_t>(new_rank);
  Cleared = static_cast<std::uint8_t>(cleared);
  SlideA = kSlideA;
  SlideB = kSlideB;
  // Sixteen rows fit, and 368 is 16 * 23, so the new record becomes the last visible row: rank 17
  // scrolls by 23 and rank 20 by 92.
  Scroll = new_rank > 16 ? static_cast<std::uint32_t>(new_rank * kRowPitch - 368) : 0;
  const int kind = Root && Root->Director.MachineKind <= 5 ? Root->Director.MachineKind : 0;
  if (Background != -1) DeleteGraph(Background);
  Background = LoadGraphWithFallback(AfterMissionBackground(mission, new_rank, cleared, total, kind));
  // The record just entered may open a mission of its own.
  CountMissions();
}

void CubScore_CL::Update() {
  ++FrameCounter;
  if (KeyDelay > 0) --KeyDelay;
  // Halving makes the rows rush in and then settle: 4800 reaches 0 after 12 updates and 9600 after
  // 13.
  SlideA /= 2;
  if (SlideA < 2) SlideA = 0;
  SlideB /= 2;
  if (SlideB < 2) SlideB = 0;
}

void CubScore_CL::SelectPreviousRow() {
  if (Page == 2 && MissionsWithRecords > 0)
    MissionCursor = MissionCursor > 0 ? MissionCursor - 1 : MissionsWithRecords - 1;
  // Rows stand SlideB further apart while they fly in, so a step is one row at the current
  // spacing. Scroll is unsigned, hence the comparison before subtracting.
  const std::uint32_t step = kRowPitch + SlideB;
  Scroll = Scroll > step ? Scroll - step : 0;
  AnalogY = 0;
  KeyDelay = 2;
}

void CubScore_CL::SelectNextRow() {
  if (Page == 2 && MissionsWithRecords > 0)
    MissionCursor = MissionCursor + 1 < MissionsWithRecords ? MissionCursor + 1 : 0;
  // Has no upper limit here, since the number of rows is not known; DrawRecordPage cuts it back.
  Scroll += kRowPitch + SlideB;
  AnalogY = 0;
  KeyDelay = 2;
}

// Follows the layout of the page: three rows of 4 emblems (0 to 11), then four rows of 8 (12 to
// 43). One direction is taken per call, Forward before Backward before the sides.
void CubScore_CL::MoveEmblemCursor(std::uint32_t word) {
  std::int32_t& c = EmblemCursor;
  if (word & CubInputBits::Forward) {
    // From 12 to 15 a step of 4 leads to the emblem in the same place of the narrow row, 13 to 9.
    // Emblems 16 to 19 have nothing above them and go to its last one, 11.
    if (c >= 4 && c <= 15)
      c -= 4;
    else if (c >= 16 && c <= 19)
      c = 11;
    else if (c >= 20)
      c -= 8;
  } else if (word & CubInputBits::Backward) {
    // Going down from the narrow rows is a step of 4, so 8 leads to 12; in the wide rows it is 8,
    // so 35 leads to 43. The bottom row stays put.
    if (c < 12)
      c += 4;
    else if (c <= 35)
      c += 8;
  } else if (word & CubInputBits::SlideRight) {
    if (c < kEmblems - 1) ++c;
  } else if (word & CubInputBits::SlideLeft) {
    if (c > 0) --c;
  } else {
    return;
  }
  // Set even when the cursor is at an edge and did not move, so a held key still waits before its
  // next try.
  KeyDelay = 3;
}

void CubScore_CL::OnKeysPressed(std::uint32_t word) {
  if (FrameCounter < 5) return;
  if (Page == 2) {
    if (word & CubInputBits::Forward) SelectPreviousRow();
    if (word & CubInputBits::Backward) SelectNextRow();
  } else if (Page == 0) {
    MoveEmblemCursor(word);
  }
}

void CubScore_CL::OnKeysHeld(std::uint32_t word) {
  // The first press has already set the delay, and Update counts it down, so holding a key repeats
  // at a limited rate.
  if (KeyDelay != 0) return;
  if (word & CubInputBits::Forward) SelectPreviousRow();
  if (word & CubInputBits::Backward) SelectNextRow();
  if (Page != 0) return;
  for (std::uint32_t bit : {CubInputBits::Forward, CubInputBits::Backward, CubInputBits::SlideLeft,
                            CubInputBits::SlideRight})
    if (word & bit) MoveEmblemCursor(word);
}

// Starts the fly-in again for the new page. MissionCursor is left alone, so going back to page 2
// finds the same mission selected.
void CubScore_CL::ChangePage(std::uint8_t page, bool keep_scroll) {
  Page = page;
  SlideA = kSlideA;
  SlideB = kSlideB;
  // Kept only on the way from the emblems to the records after a mission, so that the position
  // OpenAfterMission worked out for the new record survives.
  if (!keep_scroll) Scroll = 0;
  EmblemCursor = 0;
}

void CubScore_CL::OnKeysReleased(std::uint32_t word) {
  if (!Root) return;
  CubGameDirector_CL& d = Root->Director;
  const bool decide = (word & CubInputBits::Decide) != 0;
  // Decide wins when both keys are in the word, so one release cannot go both ways.
  const bool cancel = !decide && (word & CubInputBits::Cancel) != 0;
  auto sound = [this](std::int32_t id) { Root->SoundManager.PlaySe(id, 0, 255, -1); };
  if (!FromTitle) {
    if (decide) {
      if (Page < 2) {
        ChangePage(static_cast<std::uint8_t>(Page + 1), Page == 0);
        // After a mission Decide goes up the pages, 0 to 1 to 2, and leaves the screen from page
        // 2; Cancel goes back down.
        sound(19);
      } else if (Cleared == 1 && d.MissionNumber == 11) {
        d.SetState(CubSceneState::Ending);
      } else {
        d.SetState(CubSceneState::MissionSelect);
      }
    } else if (cancel && (Page == 1 || Page == 2)) {
      ChangePage(static_cast<std::uint8_t>(Page - 1), false);
      sound(20);
    }
    return;
  }
  if (decide) {
    if (Page == 0) {
      d.SetState(CubSceneState::Title);
      return;
    }
    // With no records there is no mission to open, so Decide does nothing here; Cancel on page 2
    // still leads to the title.
    if (MissionsWithRecords == 0 || Page > 2) return;
    if (Page == 2) {
      // The mission of the group under the cursor, past the tutorial's run.
      std::int32_t group = -1;
      // Must skip and count exactly as DrawRecordPage does for page 2, because MissionCursor is a
      // row number there. With missions 0, 1, 1, 3 a cursor of 1 gives mission 3.
      std::uint8_t last = 0;
      for (const CubScoreRecord* r = Head; r; r = r->next) {
        if (r->mission == last) continue;
        last = r->mission;
        if (++group == MissionCursor) {
          ShownMission = r->mission;
          break;
        }
      }
    }
    ChangePage(static_cast<std::uint8_t>(Page - 1), false);
    sound(19);
  } else if (cancel) {
    // From the title Cancel runs against Decide: page 0 to 1, 1 to 2, and from 2 out to the title.
    if (Page == 2) {
      d.SetState(CubSceneState::Title);
    } else if (MissionsWithRecords > 0) {
      ChangePage(static_cast<std::uint8_t>(Page + 1), false);
      sound(20);
    }
  }
}

void CubScore_CL::OnAnalogInput(std::int32_t x, std::int32_t y, std::uint8_t) {
  // Small movements add up until they reach 100 either way. Four inputs of 30 make one step, and
  // the 20 left over are lost because the step sets AnalogY to 0.
  AnalogX += x;
  AnalogY += y;
  if (AnalogY < -99)
    SelectPreviousRow();
  else if (AnalogY >= 100)
    SelectNextRow();
  if (!Root) return;
  const std::int32_t wheel = Root->Director.WheelNotches;
  // One step for each notch, positive towards the previous row; only one of the two loops can run.
  for (std::int32_t n = wheel; n > 0; --n) SelectPreviousRow();
  for (std::int32_t n = wheel; n < 0; ++n) SelectNextRow();
}

void CubScore_CL::DrawOutlinedNumber(std::int32_t x, std::int32_t y, std::int32_t value,
                                     unsigned int colour, const char* suffix) {
  char digits[16];
  const int n = std::snprintf(digits, sizeof digits, "%d", value);
  const int chars = n + static_cast<int>(std::strlen(suffix));
  // Moving 3 pixels left per character roughly centres the text on x: 12 with "pts" has 5
  // characters and starts at x - 14.
  CubCommonCalc_CL::DrawOutlinedText(x + 1 - 3 * chars, y, 255, colour, 200, kBlack, SmallFont,
                                     "%d%s", value, suffix);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

void CubScore_CL::DrawFrame() {
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
  DrawBox(0, 0, 640, 480, GetColor(255, 255, 255), 1);
  DrawGraph(0, 0, Background, 0);
  // The veil is heavier on the emblem page, 150 against 70, so the picture behind shows through
  // less there.
  Box(0, 0, 640, 480, kBlack, Page == 0 ? 150 : 70);
  const int kind = Root && Root->Director.MachineKind <= 5 ? Root->Director.MachineKind : 0;
  const MachineName& m = kMachineNames[kind];
  const unsigned int red = GetColor(255, 50, 50);
  DrawBox(m.x - 4, 16, 622, 39, kBlack, 0);
  DrawBox(m.x - 6, 14, 624, 41, kBlack, 0);
  DrawBox(m.x - 5, 15, 623, 40, red, 0);
  Text(m.x, 18, red, TextFont, m.text);
}

void CubScore_CL::Draw() {
  // No page is defined above 2, so nothing is drawn, not even the frame.
  if (Page > 2) return;
  DrawFrame();
  if (Page == 0)
    DrawEmblemPage();
  else
    DrawRecordPage();
}

void CubScore_CL::DrawEmblemPage() {
  // Needs a Root: unlike DrawFrame, this page has no fallback without one.
  CubSystemManager_CL& root = *Root;
  const unsigned int green = GetColor(123, 177, 56);
  const unsigned int white = GetColor(255, 255, 255);
  const unsigned int red = GetColor(255, 50, 50);
  char text[64];
  Text(10, 2, green, MedalTitleFont, "Distinguished Service Medal");
  MissionLabel(text, sizeof text, "        (Mission%02d)", "        (Survival%02d)", ShownMission);
  Text(10, 28, green, MedalTitleFont, text);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 200);
  DrawLine(20, 56, 620, 56, kBlack);
  DrawLine(20, 57, 620, 57, kBlack);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);

  // The tutorial (and any number past the last block) has no block of
  // emblems: the page shows no rows rather than read past the table.
  if (ShownMission < 1 || ShownMission > 14) return;
  const int kind = root.Director.MachineKind <= 5 ? root.Director.MachineKind : 0;
  // The 44 emblems come from three places: 0 to 35 from the mission's own block, 36 to 38 from the
  // first block of kind 0, shared by all kinds, and 39 to 43 from the first block of this kind,
  // shared by its missions. Mission 3 starts at record 88.
  const CubEmblemRecord* block = &root.EmblemTable[kind][(ShownMission - 1) * kRecordsPerMission];
  const CubEmblemRecord* kind_first = &root.EmblemTable[kind][0];
  const CubEmblemRecord* service = &root.EmblemTable[0][0];

  auto cursor_box = [&](int i, const CubEmblemRecord& r, int x1, int y1, int x2, int y2) {
    // Called before the picture at each place, so that the emblem lies on top of its marking.
    if (EmblemCursor != i) return;
    Box(x1, y1, x2, y2, r.newFlag ? GetColor(255, 170, 170) : GetColor(200, 255, 180), 150);
  };
  auto picture = [&](int i, const CubEmblemRecord& r, int x, int y, int dark_x) {
    if (r.count == 0) {
      // An emblem not yet earned shows as a faint black shape. Brightness is global like the blend
      // mode and must go back to full, or later pictures would come out black too.
      SetDrawBright(0, 0, 0);
      SetDrawBlendMode(DX_BLENDMODE_ALPHA, 50);
      DrawGraph(dark_x, y, EmblemPictures[i], 1);
      SetDrawBright(255, 255, 255);
      SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    } else {
      DrawGraph(x, y, EmblemPictures[i], 1);
    }
  };
  auto count = [&](const CubEmblemRecord& r, int x, int y) {
    if (r.count > 0) DrawOutlinedNumber(x, y, r.count, r.newFlag ? red : white, "");
  };

  // Each row starts another slide B lower while the rows fly in.
  const int b = static_cast<int>(SlideB);
  int row = 0;
  int last_line = 0;
  {
    // Every row uses the next multiple, so with SlideB at 75 the first row is 75 pixels low and
    // the third 225. At 0 all stand in place.
    int off = b * ++row;
    for (int i = 0; i < 4; ++i) {
      const int x = 47 + 80 * i;
      cursor_box(i, block[i], x - 40, 62 + off, x + 40, 147 + off);
      picture(i, block[i], x - 27, 67 + off, x - 27);
      count(block[i], x, 129 + off);
    }
    const int y1 = 151 + b * ++row;
    for (int i = 4; i < 8; ++i) {
      const int x = 47 + 80 * (i - 4);
      cursor_box(i, block[i], x - 40, y1 - 5, x + 40, y1 + 51);
      picture(i, block[i], x - 39, y1, x - 39);
      count(block[i], x, y1 + 33);
    }
    const int y2 = 151 + 55 + b * ++row;
    for (int i = 8; i < 12; ++i) {
      const int x = 47 + 80 * (i - 8);
      cursor_box(i, block[i], x - 40, y2 - 5, x + 40, y2 + 54);
      picture(i, block[i], x - 24, y2, x - 24);
      count(block[i], x, y2 + 36);
    }
    int line = 151 + 55 + 58;
    int y = line + b * ++row;
    int x = 7;
    for (int i = 12; i < 36; ++i) {
      // Eight fit: they start at 7, 85 and so on up to 553, and a ninth at 631 would pass the
      // right edge. The 24 emblems therefore make the three rows MoveEmblemCursor expects.
      if (x + 80 > 640) {
        x = 7;
        line += 49;
        y = line + b * ++row;
      }
      cursor_box(i, block[i], x, y - 5, x + 78, y + 43);
      picture(i, block[i], x + 3, y, x + 3);
      count(block[i], x + 40, y + 28);
      x += 78;
    }
    last_line = line;
  }
  // Built on the last line's resting height, not on its shifted y, so the slide is not added
  // twice.
  const int y4 = last_line + 51 + b * ++row;
  for (int j = 0; j < 3; ++j) {
    const int i = 36 + j, x = 8 + 82 * j;
    cursor_box(i, service[i], x - 2, y4 - 5, x + 80, y4 + 43);
    picture(i, service[i], x, y4 + 4, x);
  }
  for (int j = 0; j < 5; ++j) {
    const int i = 39 + j, x = 252 + 75 * j;
    cursor_box(i, kind_first[i], x, y4 - 5, x + 75, y4 + 43);
    picture(i, kind_first[i], x + 1, y4 + 4, x + 2);
  }
  DrawOutlinedNumber(129, y4 + 48, service[36].value, white, "pts");
  const std::int32_t sorties = kind_first[39].value;
  DrawOutlinedNumber(439, y4 + 48, sorties, white, sorties < 2 ? " time sortie" : " times sortie");

  // The description waits until the rows have come to rest, and the cursor is checked because it
  // indexes the text table below.
  if (SlideB != 0 || EmblemCursor < 0 || EmblemCursor >= kEmblems) return;
  const unsigned int bright = GetColor(0, 255, 0);
  Box(355, 80, 620, 230, kBlack, 180);
  DrawBox(355, 80, 620, 230, bright, 0);
  DrawLine(365, 120, 610, 120, bright);
  const CubEmblemText& e = CubEmblemTexts[EmblemCursor];
  Text(365, 90, bright, NameFont, e.name);
  // Four emblems have other descriptions in survival missions; their table starts at emblem 8,
  // hence the subtraction. A null or empty line is skipped and leaves its space blank.
  const bool survival = ShownMission > 11 && EmblemCursor >= 8 && EmblemCursor <= 11;
  for (int k = 0; k < 4; ++k) {
    const char* line = survival ? CubSurvivalEmblemLines[EmblemCursor - 8][k] : e.lines[k];
    if (line && *line) Text(365, 130 + 20 * k, bright, TextFont, line);
  }
}

void CubScore_CL::DrawRecordPage() {
  char text[128];
  if (Page == 1) {
    MissionLabel(text, sizeof text, "HIGH SCORE RECORDS (Mission%02d)",
                 "HIGH SCORE RECORDS (Survival%02d)", ShownMission);
    Text(10, 20, GetColor(123, 177, 56), TitleFont, text);
  } else {
    Text(10, 20, GetColor(242, 121, 0), TitleFont, "HIGH SCORE RECORDS");
  }
  if (MissionsWithRecords == 0) {
    Text(30, 68, GetColor(255, 0, 0), TextFont, "NO SCORE DATA.");
    return;
  }
  Text(30, 68, GetColor(255, 255, 0), TextFont,
       Page == 1 ? "   Rank            Score          Destroyed        Time"
                 : " MissionNo         Score          Destroyed        Time");

  // The rows of the page, in list order.
  const CubScoreRecord* rows[512];
  int n = 0;
  std::uint8_t last = 0;
  for (const CubScoreRecord* r = Head; r && n < 512; r = r->next) {
    if (Page == 1) {
      if (r->mission == ShownMission) rows[n++] = r;
    } else if (r->mission != last) {
      rows[n++] = r;
    }
    last = r->mission;
  }

  const std::int32_t pitch = kRowPitch + static_cast<std::int32_t>(SlideB);
  const std::int32_t visible = 382 / pitch;
  if (n > visible) {
    // The last row can reach the bottom but not go above it: 20 rows with 16 visible allow 4 * 23
    // = 92. During the fly-in fewer rows fit and the spacing is larger, so the limit is looser.
    const std::uint32_t limit = static_cast<std::uint32_t>((n - visible) * pitch);
    if (Scroll > limit) Scroll = limit;
  } else {
    Scroll = 0;
  }
  std::int32_t y = static_cast<std::int32_t>(SlideA) + 98 - static_cast<std::int32_t>(Scroll);
  const unsigned int white = GetColor(255, 255, 255);
  for (int i = 0; i < n; ++i) {
    // Rows only go further down, so the first that does not fit ends the loop. Those scrolled up
    // under the heading are skipped below but still add to y.
    if (y + 30 > 480) break;
    if (y > 97) {
      const CubScoreRecord& r = *rows[i];
      // NewRank is 0 after Init, which matches no row, so nothing is marked when coming from the
      // title. On page 2 the new record shows only if it is its mission's best.
      const bool highlighted = Page == 1 ? i + 1 == NewRank
                                         : NewRank == 1 && r.mission == ShownMission;
      if (highlighted)
        Box(20, y - 1, 620, y + 21, GetColor(255, 0, 0), 50);
      else if (i % 2 == 1)
        Box(20, y - 1, 620, y + 21, kBlack, 50);
      if (Page == 2 && !highlighted && FromTitle && i == MissionCursor)
        Box(20, y - 1, 620, y + 21, GetColor(200, 255, 180), 150);
      // A time of all zeros stands for no time and is shown as dashes.
      const bool no_time = r.minutes == 0 && r.seconds == 0 && r.hundredths == 0;
      if (Page == 2 && r.mission > 11) {
        if (no_time)
          std::snprintf(text, sizeof text, "Survival%02d     %9dpts         %5d        --:--:--",
                        r.mission - 11, r.score, r.destroyed);
        else
          std::snprintf(text, sizeof text,
                        "Survival%02d     %9dpts         %5d        %02d:%02d:%02d",
                        r.mission - 11, r.score, r.destroyed, r.minutes, r.seconds, r.hundredths);
      } else {
        // The first column is the rank on page 1 and the mission number on page 2.
        const int first = Page == 1 ? i + 1 : r.mission;
        if (no_time)
          std::snprintf(text, sizeof text, "    %02d         %9dpts         %5d        --:--:--",
                        first, r.score, r.destroyed);
        else
          std::snprintf(text, sizeof text, "    %02d         %9dpts         %5d        %02d:%02d:%02d",
                        first, r.score, r.destroyed, r.minutes, r.seconds, r.hundredths);
      }
      Text(30, y, white, TextFont, text);
    }
    y += pitch;
  }
  // Drawn after the rows so that the lines run over their coloured bars.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 200);
  DrawLine(20, 92, 620, 92, kBlack);
  DrawLine(20, 93, 620, 93, kBlack);
  for (int x : {150, 330, 490}) DrawLine(x, 68, x, 450, kBlack);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
