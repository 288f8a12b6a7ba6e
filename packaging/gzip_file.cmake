# cmake -DINPUT=FILE -DOUTPUT=FILE.gz -P gzip_file.cmake: compresses INPUT with gzip at its
# best compression, without the file's name or time in the header, as Debian packages want
# their manual pages and changelogs.
find_program(GZIP gzip REQUIRED)
execute_process(COMMAND ${GZIP} -9 -n -c ${INPUT} OUTPUT_FILE ${OUTPUT}.tmp RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT}.tmp)
  message(FATAL_ERROR "gzip ${INPUT} failed (${result})")
endif()
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
