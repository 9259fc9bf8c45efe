// The parsed form of one scenario line: a node of a singly linked list that
// owns its string and the nodes after it.
#pragma once

#include <cstdint>

// Nodes must come from new and strings from new[], since CubFreeCommandList releases them that
// way. A copied node shares both pointers with its source, so only one of the two may be freed.
struct CubScenarioCommand {
  std::int32_t target = 0;  // SEN, PLY, CMR, OBJ, SCR, BGM, SND, POB, JNT as 0..8
  std::int32_t code = 0;    // id << 16 | flags << 8 | parameter count
  std::uint32_t startFrame = 0;
  std::uint32_t loopCount = 0;
  // With a loopCount of 4 this runs 3, 2, 1, 0, which the ramps turn into done shares of 0.25,
  // 0.5, 0.75 and a last run set to the end value.
  std::uint32_t loopsLeft = 0;
  char* string = nullptr;  // owned, or null
  CubScenarioCommand* next = nullptr;
  // Scene handlers index this without checking the count, and slots left unfilled read as 0. The
  // largest count among the codes below is 8, so nine slots hold them all.
  std::int32_t params[9] = {};
};

// Frees every node of a list and its string.
void CubFreeCommandList(CubScenarioCommand* list);

// The target word of a line.
namespace CubScenarioTarget {
// Stored in target and switched on by ExecuteSceneCommand, which handles 1 to 6; Sen, Pob and Jnt
// reach its failing default.
inline constexpr std::int32_t Sen = 0;
inline constexpr std::int32_t Ply = 1;
inline constexpr std::int32_t Cmr = 2;
inline constexpr std::int32_t Obj = 3;
inline constexpr std::int32_t Scr = 4;
inline constexpr std::int32_t Bgm = 5;
inline constexpr std::int32_t Snd = 6;
inline constexpr std::int32_t Pob = 7;
inline constexpr std::int32_t Jnt = 8;
}  // namespace CubScenarioTarget

// Command codes. Handlers compare whole codes: BGDC and DIFC share an id.
namespace CubScenarioCode {
// The string is included in the parameter count: SPEK has a count of 2, one number and the string.
inline constexpr std::int32_t kStringFlag = 1;  // the last parameter is the string
inline constexpr std::int32_t kLoopFlag = 2;    // the one before the string (or the last) loops

// Flags and count must each fit in 0 to 255, or they spill into the field above. Make(10, 3, 2)
// gives 0xA0302.
constexpr std::int32_t Make(std::int32_t id, std::int32_t flags, std::int32_t count) {
  return id << 16 | flags << 8 | count;
}
constexpr std::int32_t CountOf(std::int32_t code) { return code & 0xFF; }
// The mask drops the id: 0xA0302 shifted by 8 is 0xA03, which leaves 3.
constexpr std::int32_t FlagsOf(std::int32_t code) { return (code >> 8) & 0xFF; }

inline constexpr std::int32_t Auto = Make(0, 0, 0);
inline constexpr std::int32_t Manu = Make(1, 0, 0);
inline constexpr std::int32_t Init = Make(2, 0, 6);
inline constexpr std::int32_t Crea = Make(3, 0, 8);
// Six numbers for offset and angles, then the loop count as the seventh.
inline constexpr std::int32_t Move = Make(4, 2, 7);
inline constexpr std::int32_t Recv = Make(5, 0, 0);
inline constexpr std::int32_t Goto = Make(6, 2, 2);
inline constexpr std::int32_t Next = Make(7, 0, 0);
inline constexpr std::int32_t Gmov = Make(8, 0, 0);
inline constexpr std::int32_t Dele = Make(9, 0, 0);
// Carries both flags, so the first parameter is the loop count and the second the string.
inline constexpr std::int32_t Capt = Make(10, 3, 2);
inline constexpr std::int32_t Warn = Make(11, 2, 1);
inline constexpr std::int32_t Phas = Make(12, 0, 1);
inline constexpr std::int32_t Visb = Make(13, 0, 0);
inline constexpr std::int32_t Invi = Make(14, 0, 0);
inline constexpr std::int32_t Play = Make(15, 1, 1);
inline constexpr std::int32_t Stop = Make(16, 0, 0);
// Shares its handler with PLAY; only the loop argument given to PlayMusic differs.
inline constexpr std::int32_t Loop = Make(17, 1, 1);
// The only parameter is the loop count. Over 4 runs the music volume is set to 150, 100, 50 and 0.
inline constexpr std::int32_t Volm = Make(18, 2, 1);
// A nonzero fifth parameter selects the looping sound call.
inline constexpr std::int32_t Ring = Make(19, 0, 5);
inline constexpr std::int32_t Vmov = Make(20, 2, 4);
// A percentage: 150 sets a scale of 1.5.
inline constexpr std::int32_t Scal = Make(21, 0, 1);
inline constexpr std::int32_t Lmov = Make(22, 2, 4);
inline constexpr std::int32_t Zoom = Make(23, 0, 1);
inline constexpr std::int32_t Zmov = Make(24, 2, 2);
// A point, the largest turn per run in hundredths of a degree, then the loop count.
inline constexpr std::int32_t Tlok = Make(25, 2, 5);
inline constexpr std::int32_t Atak = Make(26, 0, 1);
inline constexpr std::int32_t Dead = Make(27, 0, 0);
inline constexpr std::int32_t Finl = Make(28, 0, 0);
inline constexpr std::int32_t Plok = Make(29, 2, 2);
inline constexpr std::int32_t Reve = Make(30, 2, 2);
inline constexpr std::int32_t Rmov = Make(31, 2, 3);
inline constexpr std::int32_t Same = Make(32, 2, 2);
inline constexpr std::int32_t Jint = Make(33, 0, 1);
inline constexpr std::int32_t Stax = Make(34, 0, 4);
inline constexpr std::int32_t Mvax = Make(35, 2, 5);
inline constexpr std::int32_t Spek = Make(36, 1, 2);
inline constexpr std::int32_t Char = Make(37, 0, 4);
inline constexpr std::int32_t Wait = Make(38, 0, 0);
inline constexpr std::int32_t Addj = Make(39, 0, 7);
inline constexpr std::int32_t Delj = Make(40, 0, 1);
inline constexpr std::int32_t Jump = Make(41, 0, 1);
inline constexpr std::int32_t Save = Make(42, 0, 1);
inline constexpr std::int32_t Keyb = Make(43, 2, 6);
inline constexpr std::int32_t Musb = Make(44, 2, 5);
inline constexpr std::int32_t Titl = Make(45, 0, 0);
inline constexpr std::int32_t Rslt = Make(46, 0, 1);
inline constexpr std::int32_t Kynx = Make(47, 0, 1);
inline constexpr std::int32_t Gend = Make(48, 0, 1);
inline constexpr std::int32_t Wayp = Make(49, 0, 6);
inline constexpr std::int32_t Bgac = Make(50, 0, 7);
inline constexpr std::int32_t Bgdc = Make(51, 0, 7);
// Only the count separates this from BGDC: 0x330001 against 0x330007. Comparing ids alone would
// mix them up.
inline constexpr std::int32_t Difc = Make(51, 0, 1);
// Seven animation numbers, then the sheet name as the eighth parameter.
inline constexpr std::int32_t Timg = Make(52, 1, 8);
inline constexpr std::int32_t Bimg = Make(53, 1, 8);
inline constexpr std::int32_t Hudc = Make(54, 0, 3);
inline constexpr std::int32_t Load = Make(55, 0, 1);
inline constexpr std::int32_t Sync = Make(56, 2, 1);
inline constexpr std::int32_t Txtt = Make(57, 0, 1);
inline constexpr std::int32_t Avwp = Make(58, 0, 4);
inline constexpr std::int32_t Spwn = Make(59, 0, 2);
// Over 4 runs the fade level is 63, 127, 191 and 255, as fractions are cut off.
inline constexpr std::int32_t Fedo = Make(60, 2, 1);
inline constexpr std::int32_t Fedi = Make(61, 2, 1);
// Unlike FEDI, the first of several runs holds 255: 4 runs give 255, 127, 63 and 0.
inline constexpr std::int32_t Trns = Make(62, 2, 1);
inline constexpr std::int32_t Clef = Make(63, 0, 0);
inline constexpr std::int32_t Aimp = Make(64, 2, 4);
// Sound number, start level, end level and loop count; 0 to 100 in 4 runs gives 25, 50, 75 and
// 100.
inline constexpr std::int32_t Lpvl = Make(65, 2, 4);
inline constexpr std::int32_t Bcon = Make(66, 2, 1);
inline constexpr std::int32_t Blok = Make(67, 2, 2);
inline constexpr std::int32_t Msvl = Make(68, 2, 3);
inline constexpr std::int32_t Edse = Make(69, 0, 4);
inline constexpr std::int32_t Pteq = Make(70, 0, 2);
inline constexpr std::int32_t Rngt = Make(71, 0, 1);
inline constexpr std::int32_t Edif = Make(72, 0, 0);
inline constexpr std::int32_t Ifve = Make(73, 0, 2);
inline constexpr std::int32_t Ifpt = Make(74, 0, 2);
}  // namespace CubScenarioCode

// The condition of IFVE and IFPT: value op reference on unsigned numbers
// (-2 <, -1 <=, 0 ==, 1 >=, 2 >); an unknown operator is false.
inline bool CubCompareCondition(std::uint32_t value, std::int32_t op, std::uint32_t reference) {
  // A negative number passed as value or reference becomes a large one: -1 turns into 4294967295,
  // so 5 counts as less than it.
  switch (op) {
    case -2: return value < reference;
    case -1: return value <= reference;
    case 0: return value == reference;
    case 1: return value >= reference;
    case 2: return value > reference;
    default: return false;
  }
}
