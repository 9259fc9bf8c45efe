# Drives the settings screen and every briefing through the real game, keys
# only. The game folder is linked into a folder of its own, so the config file
# the settings screen writes never reaches the shared game folder.
cmake_policy(SET CMP0057 NEW)  # IN_LIST
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data)
file(GLOB entries RELATIVE ${DATA} ${DATA}/*)
foreach(entry ${entries})
  if(NOT entry MATCHES "\\.dat$")
    file(CREATE_LINK ${DATA}/${entry} ${OUT}/data/${entry} SYMBOLIC)
  endif()
endforeach()

# Title: four downs to CONFIGURATIONS, decide; twelve downs to the forward
# key, decide, a wheel notch (ignored while the key is awaited), a one-frame
# tap of pad button 1, then cancel.
set(input "")
foreach(f 40 44 48 52)
  math(EXPR up "${f} + 1")
  string(APPEND input "${f} key 208 down\n${up} key 208 up\n")
endforeach()
string(APPEND input "60 key 28 down\n61 key 28 up\n")
foreach(i RANGE 0 11)
  math(EXPR f "70 + 4 * ${i}")
  math(EXPR up "${f} + 1")
  string(APPEND input "${f} key 208 down\n${up} key 208 up\n")
endforeach()
string(APPEND input "120 key 28 down\n121 key 28 up\n125 wheel -1\n")
string(APPEND input "130 pad 4 down\n131 pad 4 up\n140 key 42 down\n141 key 42 up\n")
file(WRITE ${OUT}/settings.txt "${input}")
execute_process(
  COMMAND ${RUNNER} --data ${OUT}/data --frames 160 --input ${OUT}/settings.txt
          --state ${OUT}/settings.json
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "settings: headless_run exited with ${status}")
endif()
file(STRINGS ${OUT}/data/config.dat lines)
list(LENGTH lines count)
if(NOT count EQUAL 49 OR NOT "FpsKey1:274" IN_LIST lines OR NOT "FpsKey2:31" IN_LIST lines)
  message(FATAL_ERROR "config.dat has ${count} lines: ${lines}")
endif()
file(READ ${OUT}/settings.json state)
string(JSON scene GET "${state}" scene_state)
if(NOT scene EQUAL 0)
  message(FATAL_ERROR "settings: ended in scene ${scene}, not the title")
endif()

# Every briefing on the project's content: nothing missing, a map and an own
# route drawn on the map page.
foreach(m RANGE 1 11)
  file(WRITE ${OUT}/briefing.txt "20 key 28 down\n21 key 28 up\n")
  execute_process(
    COMMAND ${RUNNER} --data ${OUT}/data --enter 6 --mission ${m} --frames 60
            --input ${OUT}/briefing.txt --state ${OUT}/briefing${m}.json
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "briefing ${m}: headless_run exited with ${status}")
  endif()
  file(READ ${OUT}/briefing${m}.json state)
  string(JSON missing LENGTH "${state}" missing_files)
  if(NOT missing EQUAL 0)
    string(JSON names GET "${state}" missing_files)
    message(FATAL_ERROR "briefing ${m}: missing ${names}")
  endif()
  string(JSON page GET "${state}" briefing page)
  string(JSON arrows LENGTH "${state}" briefing arrows)
  set(own 0)
  if(arrows GREATER 0)
    math(EXPR last "${arrows} - 1")
    foreach(i RANGE ${last})
      string(JSON kind GET "${state}" briefing arrows ${i} kind)
      if(kind EQUAL 0)
        set(own 1)
      endif()
    endforeach()
  endif()
  string(FIND "${state}" "\"type\": 37100" has_map)
  if(NOT page EQUAL 1 OR NOT own OR has_map EQUAL -1)
    message(FATAL_ERROR "briefing ${m}: page ${page}, own route ${own}, map ${has_map}")
  endif()
endforeach()
