# Builds the de_DE.UTF-8 locale into OUTPUT once (Debian's locales package
# has the sources); the locale test needs a decimal comma.
if(EXISTS "${OUTPUT}/de_DE.UTF-8/LC_NUMERIC")
  return()
endif()
file(MAKE_DIRECTORY "${OUTPUT}")
execute_process(COMMAND localedef -i de_DE -f UTF-8 "${OUTPUT}/de_DE.UTF-8"
                RESULT_VARIABLE result ERROR_VARIABLE errors)
# localedef reports warnings with exit status 1 and still writes the locale.
if(NOT EXISTS "${OUTPUT}/de_DE.UTF-8/LC_NUMERIC")
  message(FATAL_ERROR "localedef could not build de_DE.UTF-8 (${result}): ${errors}")
endif()
