/*
 * Parses frame-stamped command scripts into linked lists and plays the scene script one frame at a
 * time. LoadScenario reads a file through ParseFile and ParseLine; Step walks the list, hands due
 * commands to Dispatch, and keeps in Resume the first node that may still be needed. Start comes
 * before Step because it sets Root, which the command handlers dereference. A handler that
 * replaces the list or moves the frame counter returns false, and Step then leaves at once. Object
 * and motion scripts use the same parser but pass through a cache, and the caller owns the list it
 * gets.
 */
#include "Control/cub_senario_executant.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <string_view>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "kit/kit.h"

namespace {

constexpr const char kSource[] = "Control/cub_senario_executant";

// Report lines of this source, kept as the error logs have always shown them.
constexpr int kLineCopyMemory = 160;
constexpr int kLineTarget = 964;
constexpr int kLineWord = 980;
constexpr int kLineString = 1001;
constexpr int kLineLoop = 1015;
constexpr int kLineNumber = 1026;
constexpr int kLineLongLine = 1040;
constexpr int kLineSceneNumber = 1080;
constexpr int kLineSceneOpen = 1101;
constexpr int kLineObjectNumber = 1162;
constexpr int kLineObjectOpen = 1204;
constexpr int kLineSenCommand = 2450;
constexpr int kLineDeepCondition = 2460;
constexpr int kLineObjectTarget = 3548;
constexpr int kLineOtherTarget = 3552;
constexpr int kLineMotionNumber = 3693;
constexpr int kLineMotionOpen = 3735;

// Script numbers run from 0 to 99999, the five digits of the file names.
constexpr std::uint32_t kScriptNumbers = 100000;
constexpr std::size_t kMaxNumberLength = 11;

struct WordEntry {
  char word[5];
  std::int32_t code;
};

namespace Code = CubScenarioCode;

// Searched from the top for an exact match, capitals included. Each code also carries its
// parameter count and flags, which ParseLine takes out with CountOf and FlagsOf, so a new word
// needs a row here to be parsed and a case in a handler to run.
constexpr WordEntry kWords[] = {
    {"AUTO", Code::Auto}, {"MANU", Code::Manu}, {"INIT", Code::Init}, {"CREA", Code::Crea},
    {"MOVE", Code::Move}, {"RECV", Code::Recv}, {"GOTO", Code::Goto}, {"NEXT", Code::Next},
    {"GMOV", Code::Gmov}, {"DELE", Code::Dele}, {"CAPT", Code::Capt}, {"WARN", Code::Warn},
    {"PHAS", Code::Phas}, {"VISB", Code::Visb}, {"INVI", Code::Invi}, {"PLAY", Code::Play},
    {"STOP", Code::Stop}, {"LOOP", Code::Loop}, {"VOLM", Code::Volm}, {"RING", Code::Ring},
    {"VMOV", Code::Vmov}, {"SCAL", Code::Scal}, {"LMOV", Code::Lmov}, {"ZOOM", Code::Zoom},
    {"ZMOV", Code::Zmov}, {"TLOK", Code::Tlok}, {"ATAK", Code::Atak}, {"DEAD", Code::Dead},
    {"FINL", Code::Finl}, {"PLOK", Code::Plok}, {"REVE", Code::Reve}, {"RMOV", Code::Rmov},
    {"SAME", Code::Same}, {"JINT", Code::Jint}, {"STAX", Code::Stax}, {"MVAX", Code::Mvax},
    {"SPEK", Code::Spek}, {"CHAR", Code::Char}, {"WAIT", Code::Wait}, {"ADDJ", Code::Addj},
    {"DELJ", Code::Delj}, {"JUMP", Code::Jump}, {"SAVE", Code::Save}, {"KEYB", Code::Keyb},
    {"MUSB", Code::Musb}, {"TITL", Code::Titl}, {"RSLT", Code::Rslt}, {"KYNX", Code::Kynx},
    {"GEND", Code::Gend}, {"WAYP", Code::Wayp}, {"BGAC", Code::Bgac}, {"BGDC", Code::Bgdc},
    {"DIFC", Code::Difc}, {"TIMG", Code::Timg}, {"BIMG", Code::Bimg}, {"HUDC", Code::Hudc},
    {"LOAD", Code::Load}, {"SYNC", Code::Sync}, {"TXTT", Code::Txtt}, {"AVWP", Code::Avwp},
    {"SPWN", Code::Spwn}, {"FEDO", Code::Fedo}, {"FEDI", Code::Fedi}, {"TRNS", Code::Trns},
    {"CLEF", Code::Clef}, {"AIMP", Code::Aimp}, {"LPVL", Code::Lpvl}, {"BCON", Code::Bcon},
    {"BLOK", Code::Blok}, {"MSVL", Code::Msvl}, {"EDSE", Code::Edse}, {"PTEQ", Code::Pteq},
    {"RNGT", Code::Rngt}, {"EDIF", Code::Edif}, {"IFVE", Code::Ifve}, {"IFPT", Code::Ifpt},
};

// The position in this table is the target number stored in the command, so the order has to agree
// with CubScenarioTarget. All nine names parse, but Dispatch refuses POB and JNT.
constexpr char kTargets[][4] = {"SEN", "PLY", "CMR", "OBJ", "SCR", "BGM", "SND", "POB", "JNT"};

constexpr const char* kDataFolders[] = {"Res", "music", "senario", "obj_senario",
                                        "joint_senario"};

bool IsToken(unsigned char c) { return c >= 0x21 && c <= 0x7E; }
bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-'; }
// These are Shift_JIS pairs. Single-byte kana, 0xA1 to 0xDF, fall neither in this range nor in the
// ASCII one, so ParseString refuses them.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEF); }
// No trail byte can be a quote (0x22) or the end mark, so taking a pair whole cannot run past the
// end of a string.
bool IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// Every byte outside the printable non-blank range goes, Japanese text too.
const char* Skip(const char* p) {
  while (*p && !IsToken(static_cast<unsigned char>(*p))) ++p;
  return p;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}


enum class LineRead { Line, End, TooLong };

// One line without its end (LF, or CR LF as Windows text mode reads it).
LineRead ReadLine(std::FILE* file, std::string* line) {
  line->clear();
  int c = std::getc(file);
  // End means that not one byte was left; a blank line, and a last line without a line end, come
  // back as Line.
  if (c == EOF) return LineRead::End;
  while (c != EOF && c != '\n') {
    // Past the buffer even with a CR stripped: stop reading, it is refused.
    if (line->size() > CubSenarioExecutant_CL::kMaxLineLength) return LineRead::TooLong;
    line->push_back(static_cast<char>(c));
    c = std::getc(file);
  }
  // The loop lets in one byte over the limit, so a line of exactly kMaxLineLength followed by CR
  // LF is still accepted once the CR is gone.
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return line->size() > CubSenarioExecutant_CL::kMaxLineLength ? LineRead::TooLong
                                                                : LineRead::Line;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Owns a list while it is built, so that a fatal report mid-way leaks nothing.
struct ListBuilder {
  CubScenarioCommand* head = nullptr;
  // Points at head or at the last node's next, so an append needs no walk. It may point into this
  // very object, and a copy of the builder would write into the other one.
  CubScenarioCommand** tail = &head;
  ListBuilder() = default;
  ListBuilder(const ListBuilder&) = delete;
  ListBuilder& operator=(const ListBuilder&) = delete;
  ~ListBuilder() { CubFreeCommandList(head); }
  void Append(CubScenarioCommand* node) {
    *tail = node;
    tail = &node->next;
  }
  CubScenarioCommand* Release() {
    CubScenarioCommand* list = head;
    head = nullptr;
    tail = &head;
    return list;
  }
};

FilePtr OpenScript(const std::string& game_path) {
  std::optional<std::string> path = kit::ResolveReadPath(game_path);
  return FilePtr(path ? std::fopen(path->c_str(), "r") : nullptr);
}

// The pattern takes one int: 12 gives ./senario/Senario00012.sen. The longest name in use has 37
// characters and fits the buffer.
std::string ScriptPath(const char* pattern, std::int32_t number) {
  char path[64];
  std::snprintf(path, sizeof path, pattern, static_cast<int>(number));
  return path;
}

}  // namespace

CubSenarioExecutant_CL::CubSenarioExecutant_CL() = default;

CubSenarioExecutant_CL::~CubSenarioExecutant_CL() {
  FreeCommandList(Commands);
  FreeCaches();
}

// Does not come back, so callers go on after a check without a branch for failure. Without a Root
// the process ends with no report.
[[noreturn]] void CubSenarioExecutant_CL::Fail(const char* message, int line) {
  if (Root) Root->Fatal(message, kSource, line);
  CubEndProcess();
}

// Level 0 is the ground outside every block and stays 1, so commands there run without a
// condition.
void CubSenarioExecutant_CL::ResetConditions() {
  std::memset(Conditions, 0, sizeof Conditions);
  Conditions[0] = 1;
  Depth = 0;
}

void CubSenarioExecutant_CL::FreeCaches() {
  for (int i = 0; i < ObjectCacheCount; ++i) FreeCommandList(ObjectCache[i].list);
  for (int i = 0; i < JointCacheCount; ++i) FreeCommandList(JointCache[i].list);
  for (CacheEntry& e : ObjectCache) e = CacheEntry{};
  for (CacheEntry& e : JointCache) e = CacheEntry{};
  ObjectCacheCount = 0;
  JointCacheCount = 0;
}

// ---- running ----------------------------------------------------------------

void CubSenarioExecutant_CL::Start(CubSystemManager_CL* root, std::int32_t number) {
  Root = root;
  // Once Number holds kStickyNumber the argument is ignored and that script is loaded again.
  if (Number != kStickyNumber) Number = number;
  FrameCount = 0;
  FreeCommandList(Commands);
  Commands = nullptr;
  Resume = nullptr;
  // Scripts parsed before are dropped here, while NextScenario and StartScenario keep them across
  // a change of scene script.
  FreeCaches();
  ResetConditions();
  LoadScenario(Number);
}

void CubSenarioExecutant_CL::NextScenario() {
  // The unsigned sum wraps without undefined behaviour: -1 gives 0, and the largest value turns
  // negative, which LoadScenario refuses.
  Number = static_cast<std::int32_t>(static_cast<std::uint32_t>(Number) + 1u);
  FrameCount = 0;
  ResetConditions();
  LoadScenario(Number);
}

void CubSenarioExecutant_CL::StartScenario(std::int32_t number) {
  Number = number;
  FrameCount = 0;
  ResetConditions();
  LoadScenario(Number);
}

void CubSenarioExecutant_CL::Step() {
  // A null Resume means starting from the head, as after a load or a GOTO; otherwise the finished
  // commands in front are passed over.
  if (!Resume) Resume = Commands;
  if (!Resume) return;  // nothing runs: the counter stands
  CubScenarioCommand* node = Resume;
  Resume = nullptr;
  for (; node; node = node->next) {
    // The walk ends at the first command of a later frame, and a command written after it waits as
    // well even when its own frame is due, so scripts have to be in frame order.
    if (FrameCount < node->startFrame) {
      if (!Resume) Resume = node;
      break;
    }
    bool finished = false;
    std::uint32_t last = node->startFrame;
    if (node->loopCount != 0) {
      finished = node->loopsLeft == 0;
      // A start of 10 with a loop count of 3 covers frames 10, 11 and 12. With a count of 0 the
      // command runs in its start frame only.
      last = node->startFrame + node->loopCount - 1u;
    }
    if (finished || FrameCount > last) continue;
    if (!Resume) Resume = node;
    bool go_on = true;
    if (Conditions[Depth]) {
      if (node->loopCount != 0) --node->loopsLeft;
      go_on = Dispatch(node);
    } else {
      // Under a false condition a looped command loses its remaining turns, so it does not start
      // midway when a later frame finds the condition true. EDIF still runs, or the block could
      // never be closed.
      if (node->loopCount != 0) node->loopsLeft = 0;
      if (node->target == CubScenarioTarget::Sen && node->code == Code::Edif)
        go_on = ExecuteSen(node);
    }
    // The handler may have replaced the list: touch nothing of it any more.
    if (!go_on) return;
  }
  if (!Resume) {
    FreeCommandList(Commands);
    Commands = nullptr;
  }
  // Reached only when the frame was walked to its end; after a handler returned false the counter
  // stays as that handler left it.
  ++FrameCount;
}

// Returns false when Step must stop at once, because the list may be gone or the frame counter
// moved.
bool CubSenarioExecutant_CL::Dispatch(CubScenarioCommand* command) {
  switch (command->target) {
    case CubScenarioTarget::Sen: return ExecuteSen(command);
    case CubScenarioTarget::Ply:
    case CubScenarioTarget::Cmr:
    case CubScenarioTarget::Obj:
    case CubScenarioTarget::Scr:
    case CubScenarioTarget::Bgm:
    case CubScenarioTarget::Snd: return ExecuteSceneCommand(command);
    case CubScenarioTarget::Pob:
      Fail("シナリオファイルに、オブジェクト用のターゲットコマンドが指定されました。",
           kLineObjectTarget);
    default: Fail("予期しないターゲット・コマンドです。", kLineOtherTarget);
  }
}

bool CubSenarioExecutant_CL::PushCondition(std::uint32_t value, std::int32_t op,
                                           std::uint32_t reference) {
  // Level 0 plus 63 open blocks; one more would run off the stack.
  if (Depth + 1 >= kConditionLevels)
    Fail("シナリオの条件ブロックの入れ子が深すぎます。", kLineDeepCondition);
  ++Depth;
  Conditions[Depth] = CubCompareCondition(value, op, reference) ? 1 : 0;
  return true;
}

bool CubSenarioExecutant_CL::ExecuteSen(CubScenarioCommand* command) {
  CubSystemManager_CL& root = *Root;
  CubGameDirector_CL& director = root.Director;
  const std::int32_t* p = command->params;
  switch (command->code) {
    case Code::Goto:
      // The target frame runs on the next Step, from the head of the list: GOTO 20 at frame 50
      // sets the counter to 20 and gives the commands before it that start at 20 or later their
      // full loops.
      FrameCount = static_cast<std::uint32_t>(p[0]);
      // Commands of the frames jumped back over may run again.
      for (CubScenarioCommand* n = Commands; n && n != command; n = n->next)
        if (n->startFrame >= FrameCount) n->loopsLeft = n->loopCount;
      Resume = nullptr;
      return false;
    case Code::Next:
      // This frees the list that command belongs to; neither command nor p may be read afterwards.
      NextScenario();
      return false;
    case Code::Gmov:
      director.SetState(CubSceneState::MissionSelect);
      return false;
    case Code::Wait:
      director.BeginModalWait();
      return true;
    case Code::Jump:
      StartScenario(p[0]);
      return false;
    case Code::Save:
      director.MissionCleared = 1;
      return true;
    case Code::Titl:
      root.ObjectManager.ClearAll();
      director.SetState(CubSceneState::Result);
      root.FrameCounter = 31;
      root.SoundManager.StopAll();
      Number = -1;  // so that a following NEXT loads scene script 0
      return true;
    case Code::Kynx:
      director.SetKeyNextWait(p[0] != 0 ? 1 : 0);
      return true;
    case Code::Difc:
      if (p[0] > 0) {
        director.SkillLevel = static_cast<std::uint8_t>(p[0]);
      } else {
        director.SetSkillLevel();
      }
      return true;
    case Code::Avwp: {
      auto* start = new CubRouteStart;
      start->script = p[0];
      start->x = p[1];
      start->y = p[2];
      start->z = p[3];
      CubRouteStart** tail = &director.RouteStarts;
      while (*tail) tail = &(*tail)->next;
      *tail = start;
      return true;
    }
    case Code::Pteq:
      if (director.MachineKind == static_cast<std::uint8_t>(p[0])) {
        StartScenario(p[1]);
        return false;
      }
      return true;
    case Code::Edif:
      // A surplus EDIF changes nothing, so level 0 cannot be popped.
      if (Depth > 0) --Depth;
      return true;
    case Code::Ifve:
      return PushCondition(static_cast<std::uint32_t>(root.LogicVersion), p[0],
                           static_cast<std::uint32_t>(p[1]));
    case Code::Ifpt:
      return PushCondition(director.MachineKind, p[0], static_cast<std::uint32_t>(p[1]));
    default: Fail("予期しないシナリオ用コマンドです。", kLineSenCommand);
  }
}

// ---- loading ----------------------------------------------------------------

CubScenarioCommand* CubSenarioExecutant_CL::ParseFile(std::FILE* file) {
  ListBuilder list;
  std::string line;
  for (;;) {
    LineRead r = ReadLine(file, &line);
    if (r == LineRead::End) break;
    // A split tail must never become a command of its own: refuse the line.
    if (r == LineRead::TooLong) Fail("シナリオの行が長すぎて取得できませんでした。", kLineLongLine);
    if (CubScenarioCommand* command = ParseLine(line.c_str())) list.Append(command);
  }
  return list.Release();
}

void CubSenarioExecutant_CL::LoadScenario(std::int32_t number) {
  FreeCommandList(Commands);
  Commands = nullptr;
  Resume = nullptr;
  if (static_cast<std::uint32_t>(number) >= kScriptNumbers)
    Fail("指定のシナリオ番号が不正です。", kLineSceneNumber);
  FilePtr file = OpenScript(ScriptPath("./senario/Senario%05d.sen", number));
  if (!file) Fail("シナリオファイルが読み込めませんでした。", kLineSceneOpen);
  Commands = ParseFile(file.get());
}

// Only opens the file: the contents are not parsed, and the running script is left alone.
bool CubSenarioExecutant_CL::HasScenario(std::int32_t number) {
  if (static_cast<std::uint32_t>(number) >= kScriptNumbers) return false;
  return OpenScript(ScriptPath("./senario/Senario%05d.sen", number)) != nullptr;
}

CubScenarioCommand* CubSenarioExecutant_CL::LoadObjectScenario(std::int32_t number) {
  return LoadCached(Kind::Object, number);
}

CubScenarioCommand* CubSenarioExecutant_CL::LoadJointScenario(std::int32_t number) {
  // Told of each request, before the range check and even when the cache answers.
  if (MotionLoadObserver) MotionLoadObserver(number);
  return LoadCached(Kind::Motion, number);
}

// The parsed original stays in the cache and the caller gets a copy, so one user's changes to the
// loop counters, or the freeing of its list, do not touch what the next user gets.
CubScenarioCommand* CubSenarioExecutant_CL::LoadCached(Kind kind, std::int32_t number) {
  const bool object = kind == Kind::Object;
  CacheEntry* cache = object ? ObjectCache : JointCache;
  int& count = object ? ObjectCacheCount : JointCacheCount;
  if (static_cast<std::uint32_t>(number) >= kScriptNumbers) {
    if (object) Fail("指定のオブジェクト用シナリオ番号が不正です。", kLineObjectNumber);
    Fail("指定のモーション用シナリオ番号が不正です。", kLineMotionNumber);
  }
  for (int i = 0; i < count; ++i)
    if (cache[i].number == number) return CopyCommandList(cache[i].list);

  const std::string game_path =
      ScriptPath(object ? "./obj_senario/ObjSenario%05d.sen" : "./joint_senario/JointSenario%05d.sen",
                 number);
  FilePtr file = OpenScript(game_path);
  if (!file) {
    if (!object) Fail("モーション制御ファイルが見つかりません", kLineMotionOpen);
    if (Root) {
      Root->FatalLog("シナリオファイルのオープンに失敗しました。", kSource, kLineObjectOpen);
      Root->LogTrace(game_path.c_str());
    }
    CubEndProcess();
  }
  CubScenarioCommand* list = ParseFile(file.get());
  file.reset();
  // A full cache hands the parsed list over as it is; the next request parses again.
  if (count >= kCacheSize) return list;
  cache[count].number = number;
  cache[count].list = list;
  ++count;
  return CopyCommandList(list);
}

CubScenarioCommand* CubSenarioExecutant_CL::CopyCommandList(const CubScenarioCommand* list) {
  ListBuilder copy;
  for (const CubScenarioCommand* n = list; n; n = n->next) {
    std::unique_ptr<char[]> text;
    if (n->string) {
      const std::size_t size = std::strlen(n->string) + 1;
      text.reset(new (std::nothrow) char[size]);
      if (!text) Fail("メモリアロケーションに失敗しました。", kLineCopyMemory);
      std::memcpy(text.get(), n->string, size);
    }
    auto* node = new (std::nothrow) CubScenarioCommand(*n);
    if (!node) Fail("メモリアロケーションに失敗しました。", kLineCopyMemory);
    // The node copy still holds the source's string and next; both are replaced, or two lists
    // would free the same memory.
    node->string = text.release();
    node->next = nullptr;
    copy.Append(node);
  }
  return copy.Release();
}

// ---- parsing ----------------------------------------------------------------

bool CubSenarioExecutant_CL::ParseNumber(const char* text, const char** end, std::int32_t* value) {
  std::size_t length = 0;
  // The whole run of digits and signs is taken, though the value ends at the next sign: 12-3 gives
  // 12 and moves past the 3, and a lone - gives 0.
  while (IsNumberChar(text[length])) {
    if (++length > kMaxNumberLength) return false;
  }
  if (length == 0) return false;
  // As the C conversion reads it: one sign, then digits up to the first other
  // character. Eleven characters fit 64 bits; the low 32 bits are the value.
  std::size_t i = 0;
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    i = 1;
  }
  std::uint64_t magnitude = 0;
  for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i)
    magnitude = magnitude * 10u + static_cast<std::uint64_t>(text[i] - '0');
  // Wraps rather than clamps: 4294967295 gives -1, and for -5 the low bits are 0xFFFFFFFB, which
  // is -5 again.
  const std::uint64_t bits = negative ? 0u - magnitude : magnitude;
  *value = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
  *end = text + length;
  return true;
}

bool CubSenarioExecutant_CL::ParseTarget(const char* text, const char** end, std::int32_t* target) {
  // Stops at the end mark, so the three-byte comparison below stays within a short line.
  for (int i = 0; i < 3; ++i)
    if (!IsToken(static_cast<unsigned char>(text[i]))) return false;
  for (std::int32_t t = 0; t < static_cast<std::int32_t>(std::size(kTargets)); ++t) {
    if (std::memcmp(text, kTargets[t], 3) == 0) {
      *target = t;
      *end = text + 3;
      return true;
    }
  }
  return false;
}

// Only the first four letters are matched and no blank is needed around them: 10SENGOTO5 reads
// like 10 SEN GOTO 5.
bool CubSenarioExecutant_CL::ParseWord(const char* text, const char** end, std::int32_t* code) {
  for (int i = 0; i < 4; ++i)
    if (!IsToken(static_cast<unsigned char>(text[i]))) return false;
  for (const WordEntry& w : kWords) {
    if (std::memcmp(text, w.word, 4) == 0) {
      *code = w.code;
      *end = text + 4;
      return true;
    }
  }
  return false;
}

// Needs the opening quote at text. The caller owns the new[] copy; an empty pair of quotes
// succeeds with null in its place, and a failure allocates nothing.
bool CubSenarioExecutant_CL::ParseString(const char* text, const char** end, char** string) {
  if (*text != '"') return false;
  const char* p = text + 1;
  for (;;) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '"') break;
    if (c >= 0x20 && c <= 0x7E) {
      ++p;
    } else if (IsLeadByte(c) && IsTrailByte(static_cast<unsigned char>(p[1]))) {
      p += 2;
    } else {
      return false;  // a forbidden byte or the end of the line
    }
  }
  const std::size_t size = static_cast<std::size_t>(p - (text + 1));
  char* copy = nullptr;
  if (size > 0) {
    copy = new char[size + 1];
    std::memcpy(copy, text + 1, size);
    copy[size] = '\0';
  }
  *string = copy;
  *end = p + 1;
  return true;
}

CubScenarioCommand* CubSenarioExecutant_CL::ParseLine(const char* line) {
  const char* p = Skip(line);
  std::int32_t start = 0;
  // A line whose first number is over 11 characters is passed over in silence too, whereas an
  // error further along the line is fatal.
  if (!ParseNumber(p, &p, &start)) return nullptr;  // a comment or blank line
  p = Skip(p);
  std::int32_t target = 0;
  if (!ParseTarget(p, &p, &target)) Fail("シナリオのコマンド種別を取得できませんでした。", kLineTarget);
  p = Skip(p);
  std::int32_t code = 0;
  if (!ParseWord(p, &p, &code)) Fail("シナリオのコマンドを取得できませんでした。", kLineWord);
  p = Skip(p);

  const std::int32_t count = Code::CountOf(code);
  const std::int32_t flags = Code::FlagsOf(code);
  const bool has_string = (flags & Code::kStringFlag) != 0;
  // The parameter count includes the loop count and the string. With both flags and a count of 4,
  // places 1 and 2 are numbers, 3 is the loop count and 4 the string. Without the loop flag this
  // is 0, which k never takes.
  const std::int32_t loop_position =
      (flags & Code::kLoopFlag) != 0 ? (has_string ? count - 1 : count) : 0;
  std::int32_t params[9] = {};
  std::int32_t loop = 0;
  std::unique_ptr<char[]> string;
  for (std::int32_t k = 1; k <= count; ++k) {
    if (has_string && k == count) {
      char* text = nullptr;
      if (!ParseString(p, &p, &text))
        Fail("シナリオのパラメータ文字列を取得できませんでした。", kLineString);
      string.reset(text);
    } else if (k == loop_position) {
      if (!ParseNumber(p, &p, &loop)) Fail("シナリオのループ回数を取得できませんでした。", kLineLoop);
    } else if (!ParseNumber(p, &p, &params[k - 1])) {
      Fail("シナリオのパラメータ数値を取得できませんでした。", kLineNumber);
    }
    p = Skip(p);
  }

  auto* command = new CubScenarioCommand;
  command->target = target;
  command->code = code;
  command->startFrame = static_cast<std::uint32_t>(start);
  command->loopCount = static_cast<std::uint32_t>(loop);
  command->loopsLeft = command->loopCount;
  command->string = string.release();
  command->next = nullptr;
  std::memcpy(command->params, params, sizeof params);
  return command;
}

// ---- data files named by scripts ----------------------------------------------

bool CubSenarioExecutant_CL::IsDataFileName(const char* name) {
  if (!name) return false;
  std::string_view path(name);
  // The first real component must be a data folder, and a file must follow it.
  std::size_t pos = 0;
  std::string_view first;
  bool has_file = false;
  // Takes ./Res/a.png, since a single dot is ignored. Res and Res/ fail for want of a second part,
  // Res/../a fails at the two dots, and C:/a fails because C: is no data folder.
  while (pos <= path.size()) {
    std::size_t stop = path.find_first_of("/\\", pos);
    if (stop == std::string_view::npos) stop = path.size();
    std::string_view part = path.substr(pos, stop - pos);
    if (pos == 0 && part.empty()) return false;  // absolute
    if (part == "..") return false;
    if (!part.empty() && part != ".") {
      if (first.empty()) {
        first = part;
      } else {
        has_file = true;
      }
    }
    pos = stop + 1;
  }
  bool in_data = false;
  for (const char* folder : kDataFolders) in_data = in_data || EqualNoCase(first, folder);
  return in_data && has_file;
}

std::optional<std::string> CubSenarioExecutant_CL::ResolveDataFile(const char* name) {
  // The name is checked before any lookup, so an empty result means either a refused name or one
  // that did not resolve.
  if (!IsDataFileName(name)) return std::nullopt;
  return kit::ResolveReadPath(name);
}
