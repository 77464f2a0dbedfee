# What `cmake --install` installs besides the programs and their man pages,
# and how CPack packs it (`cpack` in the build folder): a zip for Windows
# builds; elsewhere a tarball, and with `cpack -G DEB` a Debian package
# wusreport_VERSION_ARCH.deb whose library dependencies dpkg-shlibdeps
# (package dpkg-dev) works out. Programs go to bin/ on every platform.
install(FILES README.md LICENSE DESTINATION share/doc/wusreport)
install(DIRECTORY docs/ DESTINATION share/doc/wusreport/docs)
if(NOT WIN32)
  # One file completes both programs; bash-completion loads it by the
  # command's name.
  foreach(program wusreport wustool)
    install(FILES completion/wusreport.bash DESTINATION share/bash-completion/completions
            RENAME ${program})
  endforeach()
endif()

set(CPACK_PACKAGE_NAME wusreport)
set(CPACK_PACKAGE_VENDOR "The wusreport developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "merge WUS weapon-usage statistics files into one report")
set(CPACK_PACKAGE_DESCRIPTION
    "wusreport merges the weapon-usage statistics files (WUS files) that multiplayer game\n"
    "servers write into one tab-separated report for a spreadsheet, and optionally an HTML\n"
    "page; wustool shows WUS files as JSON, writes them from JSON and generates samples.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(WUS_PACKAGE_SYSTEM win64)
  else()
    set(WUS_PACKAGE_SYSTEM win32)
  endif()
else()
  set(CPACK_GENERATOR TGZ)
  set(WUS_PACKAGE_SYSTEM ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
endif()
set(CPACK_PACKAGE_FILE_NAME wusreport-${PROJECT_VERSION}-${WUS_PACKAGE_SYSTEM})

# The Debian package: under /usr, named and versioned the Debian way.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The wusreport developers <wusreport@invalid>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
include(CPack)
