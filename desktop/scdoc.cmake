# Turns one scdoc source into a manual page and its gzip-compressed copy:
#   cmake -DSCDOC=... -DIN=page.1.scd -DOUT=page.1 [-DEPOCH=seconds] -P scdoc.cmake
# The page's date is the last change of its source (EPOCH, seconds), so
# that the same source gives the same page on any day.
if(EPOCH)
  set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
endif()
execute_process(COMMAND ${SCDOC} INPUT_FILE ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "scdoc failed on ${IN}")
endif()
# -n leaves name and time out of the header: the same page gives the same bytes.
execute_process(COMMAND gzip -9 -n -c ${OUT} OUTPUT_FILE ${OUT}.gz RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${OUT}.gz)
  message(FATAL_ERROR "gzip failed on ${OUT}")
endif()
