# Writes the source of VersionText(): the project's version and the commit
# the tree was built from ("-modified" when tracked files differ from it;
# "unknown" outside a git checkout). Run at every build; the file is
# replaced only when its text changes, so an unchanged commit rebuilds nothing.
#   cmake -DSOURCE_DIR=... -DOUTPUT=... -DVERSION=... -P version.cmake
execute_process(COMMAND git -C ${SOURCE_DIR} rev-parse --short=12 HEAD
                OUTPUT_VARIABLE commit RESULT_VARIABLE failed
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(failed OR commit STREQUAL "")
  set(commit "unknown")
else()
  execute_process(COMMAND git -C ${SOURCE_DIR} status --porcelain --untracked-files=no
                  OUTPUT_VARIABLE changes ERROR_QUIET)
  if(NOT changes STREQUAL "")
    string(APPEND commit "-modified")
  endif()
endif()
file(WRITE ${OUTPUT}.new
  "// Made by cmake/version.cmake at build time; do not edit.\n"
  "#include \"shell/startup/command_line.h\"\n\n"
  "namespace satwatch {\n"
  "std::string VersionText() { return \"satwatch ${VERSION} (commit ${commit})\"; }\n"
  "}  // namespace satwatch\n")
configure_file(${OUTPUT}.new ${OUTPUT} COPYONLY)
