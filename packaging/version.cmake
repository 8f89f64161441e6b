# SPDX-License-Identifier: MIT
# Writes version.h (into OUTPUT_DIR) with the project's version and the git revision of the
# source tree (empty outside a git tree); run at every build, it rewrites the header only when
# the text changes, so an unchanged revision rebuilds nothing.
execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0)
  set(revision "")
else()
  execute_process(COMMAND git -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
                  OUTPUT_VARIABLE changes ERROR_QUIET)
  if(NOT changes STREQUAL "")
    string(APPEND revision "-modified")
  endif()
endif()
set(text "// Made by packaging/version.cmake at build time.\n#pragma once\n\n#define KALDORIX_VERSION \"${VERSION}\"\n#define KALDORIX_REVISION \"${revision}\"\n")
set(file "${OUTPUT_DIR}/kaldorix_version.h")
if(EXISTS "${file}")
  file(READ "${file}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE "${file}" "${text}")
endif()
