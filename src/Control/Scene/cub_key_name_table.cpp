/*
 * Turns a numeric key code into the text shown for it, covering keyboard, mouse and joypad codes
 * in one flat table of constant strings. The position of an entry is its code, so row 10 holds
 * codes 10 to 19 and "Q key", its seventh entry, is code 16. Where a row is split into halves of
 * five, the leading number still gives the first code. Callers go through the lookup function,
 * which adds the range check that the bare array lacks.
 */
#include "Control/Scene/cub_key_name_table.h"

// One row of ten codes a line, so a code is found by its line and column.
const char* const CubKeyNameTable[kCubKeyCodeCount] = {
    /*   0 */ "", "", "1 key", "2 key", "3 key", "4 key", "5 key", "6 key", "7 key", "8 key",
    /*  10 */ "9 key", "0 key", "", "", "", "Tab", "Q key", "W key", "E key", "R key",
    /*  20 */ "T key", "Y key", "U key", "I key", "O key", "P key", "", "", "Enter", "Ctrl",
    /*  30 */ "A key", "S key", "D key", "F key", "G key", "H key", "J key", "K key", "L key", "",
    /*  40 */ "", "", "Shift", "", "Z key", "X key", "C key", "V key", "B key", "N key",
    /*  50 */ "M key", "", "", "", "Shift(R)", "Num* key", "", "Space", "", "F1",
    /*  60 */ "F2", "F3", "F4", "F5", "F6", "F7", "F8", "", "", "",
    /*  70 */ "", "Num7 key", "Num8 key", "Num9 key", "Num- key",
    /*  75 */ "Num4 key", "Num5 key", "Num6 key", "Num+ key", "Num1 key",
    /*  80 */ "Num2 key", "Num3 key", "Num0 key", "Num. key", "", "", "", "", "", "",
    /*  90 */ "", "", "", "", "", "", "", "", "", "",
    /* 100 */ "", "", "", "", "", "", "", "", "", "",
    /* 110 */ "", "", "", "", "", "", "", "", "", "",
    /* 120 */ "", "", "", "", "", "", "", "", "", "",
    /* 130 */ "", "", "", "", "", "", "", "", "", "",
    /* 140 */ "", "", "", "", "", "", "", "", "", "",
    /* 150 */ "", "", "", "", "", "", "Num Enter", "Ctrl(R)", "", "",
    /* 160 */ "", "", "", "", "", "", "", "", "", "",
    /* 170 */ "", "", "", "", "", "", "", "", "", "",
    /* 180 */ "", "Num/ key", "", "", "", "", "", "", "", "",
    /* 190 */ "", "", "", "", "", "", "", "", "", "Home",
    /* 200 */ "CursorUp", "PageUp", "", "CursorLeft", "",
    /* 205 */ "CursorRight", "", "End", "CursorDown", "PageDown",
    /* 210 */ "Insert", "Delete", "", "", "", "", "", "", "", "",
    /* 220 */ "", "", "", "", "", "", "", "", "", "",
    /* 230 */ "", "", "", "", "", "", "", "", "", "",
    /* 240 */ "", "", "", "", "", "", "", "", "", "",
    /* 250 */ "", "", "", "", "", "", "", "", "", "",
    /* 260 */ "MouseL", "MouseR", "MouseM", "", "", "", "", "", "", "",
    /* 270 */ "JoyPadDown", "JoyPadLeft", "JoyPadRight", "JoyPadUp", "JoyPad1",
    /* 275 */ "JoyPad2", "JoyPad3", "JoyPad4", "JoyPad5", "JoyPad6",
    /* 280 */ "JoyPad7", "JoyPad8", "JoyPad9", "JoyPad10", "JoyPad11",
    /* 285 */ "JoyPad12", "JoyPad13", "JoyPad14", "JoyPad15", "JoyPad16",
    /* 290 */ "JoyPad17", "JoyPad18", "JoyPad19", "JoyPad20", "JoyPad21",
    /* 295 */ "JoyPad22", "JoyPad23", "JoyPad24", "JoyPad25", "JoyPad26",
    /* 300 */ "JoyPad27", "JoyPad28", "JoyPad29", "JoyPad30", "JoyPad31",
    /* 305 */ "JoyPad32", "JoyPad33", "JoyPad34", "JoyPad35", "JoyPad36",
};

// Returns a pointer to a string literal, so it stays valid for the whole run and must not be
// freed.
const char* CubKeyName(std::int32_t code) {
  // Both ends are tested because the code is signed: -1 and 310 give the empty string, while 309
  // still reads the last entry, "JoyPad36".
  if (code < 0 || code >= kCubKeyCodeCount) return "";
  // An entry dropped from the middle of the table would shift each later name by one code and
  // leave a null pointer at the end.
  return CubKeyNameTable[code];
}
