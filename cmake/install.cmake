# Installation: the binary, the demo and the template of a station's home
# under share/satwatch, the manual pages, the completions of bash, zsh and
# fish (made from the option table at build time), the README; `uninstall`,
# and the Debian package through CPack. Nothing goes outside the prefix.
include(GNUInstallDirs)

# The program finds the template beside its bin folder first; this is where
# the configured prefix puts it.
target_compile_definitions(sw_shell PRIVATE
  SATWATCH_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/satwatch")

# --version: the version and the commit, renewed at every build.
set(_version_cpp ${CMAKE_BINARY_DIR}/generated/version.cpp)
set(_version_command ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
    -DOUTPUT=${_version_cpp} -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/version.cmake)
execute_process(COMMAND ${_version_command})
add_custom_target(satwatch_version COMMAND ${_version_command} BYPRODUCTS ${_version_cpp}
                  COMMENT "" VERBATIM)
target_sources(sw_shell PRIVATE ${_version_cpp})
add_dependencies(sw_shell satwatch_version)

# The completions, written from the option table by a small program.
add_executable(make_completion ${CMAKE_SOURCE_DIR}/tools/completion/make_completion.cpp)
target_link_libraries(make_completion PRIVATE sw_shell)
set(_completion_dir ${CMAKE_BINARY_DIR}/completion)
set(_completions)
foreach(_pair "satwatch.bash.in:satwatch" "_satwatch.zsh.in:_satwatch" "satwatch.fish.in:satwatch.fish")
  string(REPLACE ":" ";" _pair "${_pair}")
  list(GET _pair 0 _template)
  list(GET _pair 1 _output)
  set(_template ${CMAKE_SOURCE_DIR}/tools/completion/${_template})
  add_custom_command(OUTPUT ${_completion_dir}/${_output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_completion_dir}
    COMMAND make_completion ${_template} > ${_completion_dir}/${_output}.new
    COMMAND ${CMAKE_COMMAND} -E rename ${_completion_dir}/${_output}.new ${_completion_dir}/${_output}
    DEPENDS make_completion ${_template} VERBATIM)
  list(APPEND _completions ${_completion_dir}/${_output})
endforeach()
add_custom_target(completions ALL DEPENDS ${_completions})

# The manual pages, compressed as the distributions install them.
find_program(SATWATCH_GZIP gzip REQUIRED)
set(_man_pages)
foreach(_page satwatch.1 satwatch-files.5)
  set(_gz ${CMAKE_BINARY_DIR}/man/${_page}.gz)
  add_custom_command(OUTPUT ${_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${SATWATCH_GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/docs/man/${_page} > ${_gz}
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/${_page} VERBATIM)
  list(APPEND _man_pages ${_gz})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${_man_pages})
# The package's maintainer, also in its changelog.
set(SATWATCH_MAINTAINER "satwatch developers <satwatch@example.org>" CACHE STRING
    "Maintainer of the Debian package: name <address>")
configure_file(${CMAKE_SOURCE_DIR}/docs/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
set(_changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${_changelog}
  COMMAND ${SATWATCH_GZIP} -9 -n -c ${CMAKE_BINARY_DIR}/doc/changelog > ${_changelog}
  DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog VERBATIM)
add_custom_target(changelog ALL DEPENDS ${_changelog})

install(TARGETS satwatch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
file(GLOB _demo_files LIST_DIRECTORIES false ${CMAKE_SOURCE_DIR}/data/demo/*)
install(FILES ${_demo_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/satwatch/demo)
# The template of a station's home: the demo's files with a SATELLIT.INI
# that names no site (the first start asks for it).
set(_template_files ${_demo_files})
list(FILTER _template_files EXCLUDE REGEX "/SATELLIT\\.INI$")
install(FILES ${_template_files} ${CMAKE_SOURCE_DIR}/data/template/SATELLIT.INI
        DESTINATION ${CMAKE_INSTALL_DATADIR}/satwatch/template)
install(FILES ${CMAKE_BINARY_DIR}/man/satwatch.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/man/satwatch-files.5.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man5)
install(FILES ${_completion_dir}/satwatch
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${_completion_dir}/_satwatch DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/site-functions)
install(FILES ${_completion_dir}/satwatch.fish
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/copyright ${_changelog}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# `uninstall` removes what the last install wrote (install_manifest.txt),
# under DESTDIR when it is set, and the folders left empty.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -DPREFIX=${CMAKE_INSTALL_PREFIX} -P ${CMAKE_SOURCE_DIR}/cmake/uninstall.cmake
  VERBATIM)

# The Debian package: `cpack -G DEB` in the build folder (make deb).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME satwatch)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${SATWATCH_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time satellite tracker for radio amateurs")
set(CPACK_PACKAGE_DESCRIPTION "A live table of every stored satellite (azimuth, elevation, range, range
rate, next AOS/LOS, transponder mode), predictions, two-site windows,
Maidenhead locators, Doppler shifts and antenna rotator control, in the
terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The rotator and radio servers are Hamlib's; the package works without them.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libhamlib-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
