# Writes the Debian package's changelog from NEWS.md, compressed as Debian wants it
# (gzip -9n: no name, no time stamp, so the same news give the same bytes).
#   cmake -DNEWS=NEWS.md -DOUTPUT=changelog.gz -DVERSION=1.0 -DRELEASE_DATE=2026-12-22
#         "-DMAINTAINER=Name <address>" -P DebianChangelog.cmake
#
# NEWS.md holds a release as a heading "## VERSION (YYYY-MM-DD)" and its changes as a
# list, an item "- text" continued on lines indented by two blanks; anything else
# (the title, prose between) is left out. Each release becomes one entry:
#
#   kindra (1.0) unstable; urgency=medium
#
#     * The first release.
#
#    -- Name <address>  Tue, 22 Dec 2026 00:00:00 +0000
#
# The newest release must be VERSION of RELEASE_DATE, so that the news, the package and
# the software centres' metadata cannot tell different stories.
foreach(setting NEWS OUTPUT VERSION RELEASE_DATE MAINTAINER)
  if(NOT DEFINED ${setting})
    message(FATAL_ERROR "DebianChangelog.cmake: ${setting} is not set")
  endif()
endforeach()

# The lines as a list: the characters that would split or join its elements (";", and
# "[" and "]", which hold a ";" together) stand in for themselves as @S@, @L@, @R@
# until a line is written.
file(READ ${NEWS} news)
string(REPLACE "@" "@A@" news "${news}")
string(REPLACE ";" "@S@" news "${news}")
string(REPLACE "[" "@L@" news "${news}")
string(REPLACE "]" "@R@" news "${news}")
string(REPLACE "\n" ";" lines "${news}")
set(text "")
set(entries 0)
set(in_item FALSE)

# Ends the entry being written, if any, with its trailer line.
macro(close_entry)
  if(entries GREATER 0)
    execute_process(COMMAND date -u -R -d "${entry_date} 00:00:00 UTC"
                    OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed OR stamp STREQUAL "")
      message(FATAL_ERROR "${NEWS}: '${entry_date}' is no date")
    endif()
    string(APPEND text "\n -- ${MAINTAINER}  ${stamp}\n")
  endif()
endmacro()

foreach(line IN LISTS lines)
  if(line MATCHES "^## ")
    if(NOT line MATCHES "^## ([0-9][0-9A-Za-z.+~-]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
      message(FATAL_ERROR "${NEWS}: a release heading is '## VERSION (YYYY-MM-DD)', not '${line}'")
    endif()
    close_entry()
    set(entry_version ${CMAKE_MATCH_1})
    set(entry_date ${CMAKE_MATCH_2})
    if(entries EQUAL 0 AND NOT (entry_version STREQUAL VERSION AND entry_date STREQUAL RELEASE_DATE))
      message(FATAL_ERROR "${NEWS}: the newest release is ${entry_version} of ${entry_date}; "
                          "the project is ${VERSION} of ${RELEASE_DATE}")
    endif()
    if(entries GREATER 0)
      string(APPEND text "\n")
    endif()
    string(APPEND text "kindra (${entry_version}) unstable; urgency=medium\n\n")
    math(EXPR entries "${entries} + 1")
    set(in_item FALSE)
  elseif(entries GREATER 0 AND line MATCHES "^- (.*)$")
    string(APPEND text "  * ${CMAKE_MATCH_1}\n")
    set(in_item TRUE)
  elseif(in_item AND line MATCHES "^  ([^ ].*)$")
    string(APPEND text "    ${CMAKE_MATCH_1}\n")
  else()
    set(in_item FALSE)
  endif()
endforeach()
close_entry()
if(entries EQUAL 0)
  message(FATAL_ERROR "${NEWS}: no release heading '## VERSION (YYYY-MM-DD)'")
endif()

string(REPLACE "@S@" ";" text "${text}")
string(REPLACE "@L@" "[" text "${text}")
string(REPLACE "@R@" "]" text "${text}")
string(REPLACE "@A@" "@" text "${text}")

get_filename_component(plain ${OUTPUT} NAME_WLE)
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(WRITE ${folder}/${plain} "${text}")
execute_process(COMMAND gzip -9nf ${plain} WORKING_DIRECTORY ${folder} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip -9n ${folder}/${plain} failed")
endif()
