# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT

# Fails when a text the game can show has no translation in a shipped catalogue, or when a
# catalogue translates a text the game no longer has. The texts are found in the sources by the
# calls that look them up. SOURCE_DIR: the project; WORK_DIR: a folder for the extracted texts.
set(keywords -k -kGameText -kSaid:2 -kHurt:2 -ktext -ktextIn:1c,2 -kformat:1 -kutf8 -kutf8In:1c,2 -kTr:2 -kTrIn:2c,3)
file(GLOB sources "${SOURCE_DIR}/game/src/*.cpp" "${SOURCE_DIR}/game/qt/*/src/*.cpp" "${SOURCE_DIR}/game/app/src/*.cpp"
     "${SOURCE_DIR}/game/keys/src/*.cpp")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(template "${WORK_DIR}/zeru.pot")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
          xgettext --from-code=UTF-8 --language=C++ ${keywords} --no-location --output=${template} ${sources}
  RESULT_VARIABLE extracted ERROR_VARIABLE extract_errors)
if(NOT extracted EQUAL 0)
  message(FATAL_ERROR "xgettext failed: ${extract_errors}")
endif()

file(STRINGS "${SOURCE_DIR}/po/LINGUAS" lines REGEX "^[^#]")
set(failed "")
foreach(line IN LISTS lines)
  string(REGEX MATCHALL "[^ \t]+" languages "${line}")
  foreach(language IN LISTS languages)
    set(po "${SOURCE_DIR}/po/${language}.po")
    # Every text of the game translated in the catalogue...
    execute_process(COMMAND msgcmp "${po}" "${template}" RESULT_VARIABLE missing ERROR_VARIABLE missing_told)
    # ...and every translation of a text the game still has.
    execute_process(COMMAND msgcmp --use-untranslated "${template}" "${po}" RESULT_VARIABLE stale
                    ERROR_VARIABLE stale_told)
    if(NOT missing EQUAL 0)
      string(APPEND failed "${language}.po lacks texts of the game:\n${missing_told}\n")
    endif()
    if(NOT stale EQUAL 0)
      string(APPEND failed "${language}.po translates texts the game no longer has:\n${stale_told}\n")
    endif()
  endforeach()
endforeach()
if(failed)
  message(FATAL_ERROR "${failed}")
endif()
