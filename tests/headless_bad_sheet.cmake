# A scene whose TIMG line asks 9 cells of a 4 x 2 sheet: the game must end
# through its fatal report, with status 1 and a report naming the layout.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/senario ${OUT}/Res)
file(WRITE ${OUT}/senario/Senario00000.sen "")
file(WRITE ${OUT}/senario/Senario01000.sen "0 OBJ TIMG 9 4 2 16 16 100 1 \"./Res/sheet.bmp\"\n")
execute_process(
  COMMAND ${RUNNER} --data ${OUT} --frames 10 --enter 13
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "headless_run exited with ${status}, not 1")
endif()
file(READ ${OUT}/error_v300.log report)
if(NOT report MATCHES "Sprite sheet layout refused: file \"./Res/sheet.bmp\", 9 images, 4 x 2 cells of 16 x 16")
  message(FATAL_ERROR "unexpected report: ${report}")
endif()
