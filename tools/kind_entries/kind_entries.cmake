# Writes the entry scripts of machine kinds 1 to 5 into the game folder: the
# director starts entry n of kind k as scene script (k + 9) x 1000 + n, and each
# one jumps into the Type-12 body n, whose IFPT blocks hold what a kind changes.
# Usage: cmake -DOUT=<game folder>/senario -P kind_entries.cmake
if(NOT OUT)
  message(FATAL_ERROR "kind_entries.cmake: OUT is not set")
endif()
file(MAKE_DIRECTORY ${OUT})
foreach(kind RANGE 1 5)
  foreach(entry RANGE 1 14)
    math(EXPR number "(${kind} + 9) * 1000 + ${entry}")
    set(text "; Machine kind ${kind}, entry ${entry}: the Type-12 body, which tells the kinds apart.\n0 SEN JUMP ${entry}\n")
    set(path ${OUT}/Senario${number}.sen)
    # Rewritten only when it differs, so the folder's times stay quiet.
    set(old "")
    if(EXISTS ${path})
      file(READ ${path} old)
    endif()
    if(NOT old STREQUAL text)
      file(WRITE ${path} "${text}")
    endif()
  endforeach()
endforeach()
