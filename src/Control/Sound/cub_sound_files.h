// The files behind every sound id, exactly as the game opens them. The sound
// manager, the ending and the cockpit start-up scene load these, and
// tools/sound_gen makes them from the same tables, so the two cannot drift.
// Ids that share a file keep their own entry: each id gets its own handle.
#pragma once

#include <iterator>

// Maps four separate sets of sound numbers to wave files at compile time. An entry's position in
// its table is its id, so the order of the lines is as much data as the paths: effects run from 0
// to 112, and a line put in the middle renumbers all that follow. The tables take their length
// from their own lines, and the assertions at the end hold that length against these counts.
// Adding a sound therefore takes a new last line and a raised count, and for an ending voice also
// an entry in the parallel list of numbers.
inline constexpr int kCubSoundEffectFileCount = 113;
// Voice ids run from 0 to 120, so this count equals kCubVoiceEnd in cub_radio_messages.h, the byte
// that closes a voice sequence. The two numbers are written separately and have to move together:
// a voice appended here would get id 121, and a sequence holding it would read as finished at that
// point. The sequences store ids as single bytes, so voice ids and the end code must also stay
// within 255.
inline constexpr int kCubVoiceFileCount = 121;
// One count serves two arrays, because slot n of the ending has its path in
// kCubEndingVoiceFiles[n] and its scenario number in kCubEndingVoiceNumbers[n]. Slot 6, for
// example, is 513.wav with the number 513. A voice added to or taken from one list must change at
// the same index in the other, and this count with them, or the build stops at one of the
// assertions below.
inline constexpr int kCubEndingVoiceFileCount = 21;
inline constexpr int kCubBootSoundFileCount = 15;

// Indexed by CubSoundId.
inline constexpr const char* kCubSoundEffectFiles[] = {
    "./Res/Sound/noise.wav",                      // 0
    "./Res/Sound/wind_loop.wav",                  // 1
    "./Res/Sound/storm.wav",                      // 2
    "./Res/Sound/eddemo/eddm_kenso_loop.wav",     // 3
    "./Res/Sound/eddemo/eddm_kenso_loop.wav",     // 4
    "./Res/Sound/eddemo/eddm_kenso_loop.wav",     // 5
    "./Res/Sound/eddemo/eddm_kansei01.wav",       // 6
    "./Res/Sound/eddemo/eddm_kansei02.wav",       // 7
    "./Res/Sound/eddemo/eddm_kansei03.wav",       // 8
    "./Res/Sound/eddemo/camera_shutter.wav",      // 9
    "./Res/Sound/select.wav",                     // 10
    "./Res/Sound/resupply.wav",                   // 11
    "./Res/Sound/pon.wav",                        // 12
    "./Res/Sound/warning.wav",                    // 13
    "./Res/Sound/radar_search.wav",               // 14
    "./Res/Sound/radar_threat.wav",               // 15
    "./Res/Sound/AreaOverAlarm01.wav",            // 16
    "./Res/Sound/AreaOverAlarm02.wav",            // 17
    "./Res/Sound/ir_seeker_tone.wav",             // 18
    "./Res/Sound/switch01.wav",                   // 19
    "./Res/Sound/switch02.wav",                   // 20
    "./Res/Sound/switch03.wav",                   // 21
    "./Res/Sound/switch04.wav",                   // 22
    "./Res/Sound/beep01.wav",                     // 23
    "./Res/Sound/beep02.wav",                     // 24
    "./Res/Sound/jump.wav",                       // 25
    "./Res/Sound/jump_cancel.wav",                // 26
    "./Res/Sound/zoom.wav",                       // 27
    "./Res/Sound/gun01.wav",                      // 28
    "./Res/Sound/gun02.wav",                      // 29
    "./Res/Sound/gun03.wav",                      // 30
    "./Res/Sound/gau8.wav",                       // 31
    "./Res/Sound/gau8_land.wav",                  // 32
    "./Res/Sound/missile.wav",                    // 33
    "./Res/Sound/exp01.wav",                      // 34
    "./Res/Sound/exp02.wav",                      // 35
    "./Res/Sound/exp03.wav",                      // 36
    "./Res/Sound/exp04.wav",                      // 37
    "./Res/Sound/exp05.wav",                      // 38
    "./Res/Sound/exp06.wav",                      // 39
    "./Res/Sound/damage01.wav",                   // 40
    "./Res/Sound/damage02.wav",                   // 41
    "./Res/Sound/damage03.wav",                   // 42
    "./Res/Sound/damage04.wav",                   // 43
    "./Res/Sound/no_damage01.wav",                // 44
    "./Res/Sound/no_damage02.wav",                // 45
    "./Res/Sound/no_damage03.wav",                // 46
    "./Res/Sound/engine01.wav",                   // 47
    "./Res/Sound/engine02.wav",                   // 48
    "./Res/Sound/tank_engine_around.wav",         // 49
    "./Res/Sound/tank_engine_move.wav",           // 50
    "./Res/Sound/Su25AroundEngine.wav",           // 51
    "./Res/Sound/Su25FrontEngine.wav",            // 52
    "./Res/Sound/Su25BackEngine.wav",             // 53
    "./Res/Sound/CarrierAroundEngine.wav",        // 54
    "./Res/Sound/CarrierFrontEngine.wav",         // 55
    "./Res/Sound/CarrierBackEngine.wav",          // 56
    "./Res/Sound/ka50EngineMain.wav",             // 57
    "./Res/Sound/ka50EngineAround.wav",           // 58
    "./Res/Sound/ka50EngineFront.wav",            // 59
    "./Res/Sound/Ah64EngineMain.wav",             // 60
    "./Res/Sound/flare.wav",                      // 61
    "./Res/Sound/foot01.wav",                     // 62
    "./Res/Sound/foot02.wav",                     // 63
    "./Res/Sound/dash01.wav",                     // 64
    "./Res/Sound/dash01.wav",                     // 65
    "./Res/Sound/land.wav",                       // 66
    "./Res/Sound/radar.wav",                      // 67
    "./Res/Sound/launch_alert.wav",               // 68
    "./Res/Sound/train.wav",                      // 69
    "./Res/Sound/bush01.wav",                     // 70
    "./Res/Sound/bush02.wav",                     // 71
    "./Res/Sound/eval1.wav",                      // 72
    "./Res/Sound/eval2.wav",                      // 73
    "./Res/Sound/eval3.wav",                      // 74
    "./Res/Sound/eval4.wav",                      // 75
    "./Res/Sound/eval5.wav",                      // 76
    "./Res/Sound/eval6.wav",                      // 77
    "./Res/Sound/land_exp.wav",                   // 78
    "./Res/Sound/exp_echo.wav",                   // 79
    "./Res/Sound/mlrs_fire.wav",                  // 80
    "./Res/Sound/A10AroundEngine.wav",            // 81
    "./Res/Sound/A10FrontEngine.wav",             // 82
    "./Res/Sound/A10BackEngine.wav",              // 83
    "./Res/Sound/thunder01.wav",                  // 84
    "./Res/Sound/thunder02.wav",                  // 85
    "./Res/Sound/thunder03.wav",                  // 86
    "./Res/Sound/thunder04.wav",                  // 87
    "./Res/Sound/thunder05.wav",                  // 88
    "./Res/Sound/mission intro.wav",              // 89
    "./Res/Sound/F2AroundEngine.wav",             // 90
    "./Res/Sound/F2FrontEngine.wav",              // 91
    "./Res/Sound/F2BackEngine.wav",               // 92
    "./Res/Sound/gun07.wav",                      // 93
    "./Res/Sound/gun08.wav",                      // 94
    "./Res/Sound/siren.wav",                      // 95
    "./Res/Sound/after_burner.wav",               // 96
    "./Res/Sound/Ah64EngineMain.wav",             // 97
    "./Res/Sound/engine01.wav",                   // 98
    "./Res/Sound/body_hit01.wav",                 // 99
    "./Res/Sound/alert.wav",                      // 100
    "./Res/Sound/glance_off01.wav",               // 101
    "./Res/Sound/glance_off02.wav",               // 102
    "./Res/Sound/gun06.wav",                      // 103
    "./Res/Sound/eddemo/120mm_delay1.wav",        // 104
    "./Res/Sound/eddemo/zuzi12around.wav",        // 105
    "./Res/Sound/voice/100a.wav",                 // 106
    "./Res/Sound/voice/102a.wav",                 // 107
    "./Res/Sound/voice/103a.wav",                 // 108
    "./Res/Sound/voice/104a.wav",                 // 109
    "./Res/Sound/voice/106a.wav",                 // 110
    "./Res/Sound/voice/107a.wav",                 // 111
    "./Res/Sound/grenade.wav",                    // 112
};

// Indexed by CubVoiceId; 121 is the end code of a voice sequence, no file.
inline constexpr const char* kCubVoiceFiles[] = {
    "./Res/Sound/voice/blank.wav",        // 0
    "./Res/Sound/voice/voice start.wav",  // 1: the click that opens every message
    "./Res/Sound/voice/0.wav",            // 2..11: digit + 2
    "./Res/Sound/voice/1.wav",
    "./Res/Sound/voice/2.wav",
    "./Res/Sound/voice/3.wav",
    "./Res/Sound/voice/4.wav",
    "./Res/Sound/voice/5.wav",
    "./Res/Sound/voice/6.wav",
    "./Res/Sound/voice/7.wav",
    "./Res/Sound/voice/8.wav",
    "./Res/Sound/voice/9.wav",
    "./Res/Sound/voice/500.wav",          // 12..18: distance bands
    "./Res/Sound/voice/1000.wav",
    "./Res/Sound/voice/1500.wav",
    "./Res/Sound/voice/2000.wav",
    "./Res/Sound/voice/2500.wav",
    "./Res/Sound/voice/3000.wav",
    "./Res/Sound/voice/3500.wav",
    "./Res/Sound/voice/001a.wav",         // 19
    "./Res/Sound/voice/001b.wav",         // 20
    "./Res/Sound/voice/001c.wav",         // 21
    "./Res/Sound/voice/002a.wav",         // 22
    "./Res/Sound/voice/002b.wav",         // 23
    "./Res/Sound/voice/002c.wav",         // 24
    "./Res/Sound/voice/003a_1.wav",       // 25
    "./Res/Sound/voice/003a_2.wav",       // 26
    "./Res/Sound/voice/003a_3.wav",       // 27
    "./Res/Sound/voice/003b_1.wav",       // 28
    "./Res/Sound/voice/003b_2.wav",       // 29
    "./Res/Sound/voice/003b_3.wav",       // 30
    "./Res/Sound/voice/004a.wav",         // 31
    "./Res/Sound/voice/005a.wav",         // 32
    "./Res/Sound/voice/005b.wav",         // 33
    "./Res/Sound/voice/006a.wav",         // 34
    "./Res/Sound/voice/007a.wav",         // 35
    "./Res/Sound/voice/007b.wav",         // 36
    "./Res/Sound/voice/008a.wav",         // 37
    "./Res/Sound/voice/008b.wav",         // 38
    "./Res/Sound/voice/008c.wav",         // 39
    "./Res/Sound/voice/009a.wav",         // 40
    "./Res/Sound/voice/010a.wav",         // 41
    "./Res/Sound/voice/010b.wav",         // 42
    "./Res/Sound/voice/011a.wav",         // 43
    "./Res/Sound/voice/011b.wav",         // 44
    "./Res/Sound/voice/012a.wav",         // 45
    "./Res/Sound/voice/012b.wav",         // 46
    "./Res/Sound/voice/013a_1.wav",       // 47
    "./Res/Sound/voice/013a_2.wav",       // 48
    "./Res/Sound/voice/013a_3.wav",       // 49
    "./Res/Sound/voice/013b_1.wav",       // 50
    "./Res/Sound/voice/013b_2.wav",       // 51
    "./Res/Sound/voice/013b_3.wav",       // 52
    "./Res/Sound/voice/014a.wav",         // 53
    "./Res/Sound/voice/015a.wav",         // 54
    "./Res/Sound/voice/016a.wav",         // 55
    "./Res/Sound/voice/017a.wav",         // 56
    "./Res/Sound/voice/018a.wav",         // 57
    "./Res/Sound/voice/019a.wav",         // 58
    "./Res/Sound/voice/020a.wav",         // 59
    "./Res/Sound/voice/020b.wav",         // 60
    "./Res/Sound/voice/021a.wav",         // 61
    "./Res/Sound/voice/021b.wav",         // 62
    "./Res/Sound/voice/022a.wav",         // 63
    "./Res/Sound/voice/022b.wav",         // 64
    "./Res/Sound/voice/023a.wav",         // 65
    "./Res/Sound/voice/023b.wav",         // 66
    "./Res/Sound/voice/024a.wav",         // 67
    "./Res/Sound/voice/024b.wav",         // 68
    "./Res/Sound/voice/040a.wav",         // 69
    "./Res/Sound/voice/040b.wav",         // 70
    "./Res/Sound/voice/041a.wav",         // 71
    "./Res/Sound/voice/042a.wav",         // 72
    "./Res/Sound/voice/042b.wav",         // 73
    "./Res/Sound/voice/043a.wav",         // 74
    "./Res/Sound/voice/043b.wav",         // 75
    "./Res/Sound/voice/044a.wav",         // 76
    "./Res/Sound/voice/044b.wav",         // 77
    "./Res/Sound/voice/045a.wav",         // 78
    "./Res/Sound/voice/045b.wav",         // 79
    "./Res/Sound/voice/045c.wav",         // 80
    "./Res/Sound/voice/060a.wav",         // 81
    "./Res/Sound/voice/060b.wav",         // 82
    "./Res/Sound/voice/061a.wav",         // 83
    "./Res/Sound/voice/062a.wav",         // 84
    "./Res/Sound/voice/063a.wav",         // 85
    "./Res/Sound/voice/064a.wav",         // 86
    "./Res/Sound/voice/070a.wav",         // 87
    "./Res/Sound/voice/070b.wav",         // 88
    "./Res/Sound/voice/071a.wav",         // 89
    "./Res/Sound/voice/072a.wav",         // 90
    "./Res/Sound/voice/073a.wav",         // 91
    "./Res/Sound/voice/074a.wav",         // 92
    "./Res/Sound/voice/101a.wav",         // 93
    "./Res/Sound/voice/130a.wav",         // 94
    "./Res/Sound/voice/131a.wav",         // 95
    "./Res/Sound/voice/131b.wav",         // 96
    "./Res/Sound/voice/132a.wav",         // 97
    "./Res/Sound/voice/133a.wav",         // 98
    "./Res/Sound/voice/133b.wav",         // 99
    "./Res/Sound/voice/134a.wav",         // 100
    "./Res/Sound/voice/134b.wav",         // 101
    "./Res/Sound/voice/135a.wav",         // 102
    "./Res/Sound/voice/135b.wav",         // 103
    "./Res/Sound/voice/136a.wav",         // 104
    "./Res/Sound/voice/136b.wav",         // 105
    "./Res/Sound/voice/137a.wav",         // 106
    "./Res/Sound/voice/138a.wav",         // 107
    "./Res/Sound/voice/139a.wav",         // 108
    "./Res/Sound/voice/139b.wav",         // 109
    "./Res/Sound/voice/150a.wav",         // 110
    "./Res/Sound/voice/151a.wav",         // 111
    "./Res/Sound/voice/152a.wav",         // 112
    "./Res/Sound/voice/153a.wav",         // 113
    "./Res/Sound/voice/154a.wav",         // 114
    "./Res/Sound/voice/160a.wav",         // 115
    "./Res/Sound/voice/161a.wav",         // 116
    "./Res/Sound/voice/162a.wav",         // 117
    "./Res/Sound/voice/163a.wav",         // 118
    "./Res/Sound/voice/164a.wav",         // 119
    "./Res/Sound/voice/165a.wav",         // 120
};

// The ending scene's voice slots 0..20, in load order, and the number by which
// the scenario command EDSE names each slot.
inline constexpr const char* kCubEndingVoiceFiles[] = {
    "./Res/Sound/edvoice/500.wav", "./Res/Sound/edvoice/501.wav", "./Res/Sound/edvoice/502.wav",
    "./Res/Sound/edvoice/505.wav", "./Res/Sound/edvoice/507.wav", "./Res/Sound/edvoice/510.wav",
    "./Res/Sound/edvoice/513.wav", "./Res/Sound/edvoice/600.wav", "./Res/Sound/edvoice/601.wav",
    "./Res/Sound/edvoice/602.wav", "./Res/Sound/edvoice/603.wav", "./Res/Sound/edvoice/604.wav",
    "./Res/Sound/edvoice/605.wav", "./Res/Sound/edvoice/700.wav", "./Res/Sound/edvoice/701.wav",
    "./Res/Sound/edvoice/702.wav", "./Res/Sound/edvoice/703.wav", "./Res/Sound/edvoice/704.wav",
    "./Res/Sound/edvoice/800.wav", "./Res/Sound/edvoice/801.wav", "./Res/Sound/edvoice/pet.wav",
};
// Runs parallel to kCubEndingVoiceFiles, index for index. The numbers have gaps, so a slot cannot
// be worked out by subtraction and has to be found by looking for the number: 502 is slot 2 but
// 505 is slot 3, and 605 in slot 12 is followed by 700 in slot 13. No number may appear twice, or
// it would no longer name a single slot. The last one, 900, stands for pet.wav, the only file here
// whose name does not carry its number.
inline constexpr int kCubEndingVoiceNumbers[] = {
    500, 501, 502, 505, 507, 510, 513, 600, 601, 602, 603,
    604, 605, 700, 701, 702, 703, 704, 800, 801, 900,
};

// The cockpit start-up scene's 15 sounds, by its own sound number.
inline constexpr const char* kCubBootSoundFiles[] = {
    "./Res/Sound/boot/inside_cockpit.wav",  // 0: ambience, once
    "./Res/Sound/boot/switch01.wav",        // 1: toggle switch
    "./Res/Sound/boot/switch02.wav",        // 2: OSB
    "./Res/Sound/boot/apu01.wav",           // 3: APU running (loop)
    "./Res/Sound/boot/apu01_end.wav",       // 4: APU run-down
    "./Res/Sound/boot/engine01.wav",        // 5: left engine running (loop)
    "./Res/Sound/boot/engine01_end.wav",    // 6: left engine run-down
    "./Res/Sound/boot/engine01.wav",        // 7: right engine running (loop)
    "./Res/Sound/boot/engine01_end.wav",    // 8: right engine run-down
    "./Res/Sound/boot/radar_threat.wav",    // 9
    "./Res/Sound/boot/radar_search.wav",    // 10
    "./Res/Sound/boot/pon.wav",             // 11
    "./Res/Sound/boot/warning.wav",         // 12
    "./Res/Sound/boot/launch_alert.wav",    // 13
    "./Res/Sound/boot/ir_seeker_tone.wav",  // 14
};

// Unsized above so that a missing or extra line cannot go unnoticed.
static_assert(std::size(kCubSoundEffectFiles) == kCubSoundEffectFileCount);
// Checks the length only, not the order, and the radio rows depend on the order. They compute
// voice ids by fixed offsets from the message id: message 26 gives 27 + 26 = 53, which is
// 014a.wav, and message 93 gives 120, the last file. A voice inserted at 40 with the count raised
// to 122 would pass this line, yet message 26 would then speak 013b_3.wav, pushed from 52 to 53.
// The digits at 2 to 11 and the distance bands at 12 to 18 are tied to their places in the same
// way.
static_assert(std::size(kCubVoiceFiles) == kCubVoiceFileCount);
// Also catches a lost comma, which is easy to overlook with three paths to a line. C++ joins
// neighbouring string literals, so two paths would silently become one long name and the table
// would hold 20 entries instead of 21. Had the array been declared with its size, the same slip
// would compile and leave a null pointer in the last slot.
static_assert(std::size(kCubEndingVoiceFiles) == kCubEndingVoiceFileCount);
// Holds the number list to the same count as the paths, so a loop up to kCubEndingVoiceFileCount
// stays inside both arrays and a slot found in one is valid in the other. It cannot tell whether
// the pairs match: with 505 and 507 exchanged in one list the build still passes, and a scenario
// asking for 505 would get the voice of 507. Compare the two lists entry by entry after an edit.
static_assert(std::size(kCubEndingVoiceNumbers) == kCubEndingVoiceFileCount);
// Counts entries, not different files, so the repeated engine lines have to stay. Dropping 7 and 8
// as duplicates would leave 13 entries and move radar_threat.wav from 9 to 7, and this line would
// stop the build. Lowering the count to match would only hide the shift, since the scene's own
// sound numbers would still point at the old places.
static_assert(std::size(kCubBootSoundFiles) == kCubBootSoundFileCount);
