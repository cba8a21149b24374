# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DPAGE=FILE -DPROGRAM=EXECUTABLE -P DropSummary.cmake
# Takes out of the man page that help2man wrote the paragraph that is only the program's
# one-line summary (the line under the usage line of its --help): the page's NAME says it
# already, and the DESCRIPTION from the .h2m file says it at length before it. Fails when
# the page lacks that paragraph, so that a changed --help is seen at once.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT help MATCHES "^[^\n]*\n([^\n]+)\n")
  message(FATAL_ERROR "${PROGRAM} --help gives no summary under its usage line")
endif()
# help2man writes a minus as \- (roff's minus sign).
string(REPLACE "-" "\\-" summary "${CMAKE_MATCH_1}")
file(READ ${PAGE} page)
string(FIND "${page}" ".PP\n${summary}\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no paragraph \"${summary}\" to take out")
endif()
string(REPLACE ".PP\n${summary}\n" "" page "${page}")
file(WRITE ${PAGE} "${page}")
