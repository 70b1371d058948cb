# What a desktop needs besides the binary and its content: the menu entry, the icons,
# the AppStream metadata, and the Debian package built from the same install tree.

include(GNUInstallDirs)

# The one place the project's web home is named: the metadata's homepage and its
# screenshots (the README's pictures, under docs/screenshots/ there), the package's
# Homepage field and its maintainer's address. A placeholder until the game has a home.
set(TORVIQUE_HOMEPAGE_URL "https://torvique.example.org" CACHE STRING "The project's homepage")
set(TORVIQUE_SCREENSHOT_URL "${TORVIQUE_HOMEPAGE_URL}/docs/screenshots")
string(REGEX REPLACE "^[a-z]+://([^/]+).*$" "\\1" torvique_home_host "${TORVIQUE_HOMEPAGE_URL}")
set(TORVIQUE_MAINTAINER "Torvique developers <developers@${torvique_home_host}>")
# AppStream wants a reverse domain name as the component's ID: the homepage's host, reversed.
string(REPLACE "." ";" torvique_host_parts "${torvique_home_host}")
list(REVERSE torvique_host_parts)
list(JOIN torvique_host_parts "." TORVIQUE_APPSTREAM_ID)
set(TORVIQUE_ICON_SIZES 16 32 48 64 128 256 512)

# The release's date: SOURCE_DATE_EPOCH's when the builder sets it, else the last
# commit's, so that building the same source twice gives the same metadata; today's
# only for a source tree with neither.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE torvique_commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE torvique_git_failed)
  if(NOT torvique_git_failed AND torvique_commit_time MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${torvique_commit_time})
  endif()
endif()
string(TIMESTAMP TORVIQUE_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP TORVIQUE_RELEASE_DATE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)

set(torvique_packaging_out ${CMAKE_CURRENT_BINARY_DIR}/packaging)

# Icons: drawn from the splash emblem by the game's own icon drawing.
add_executable(torvique_app_icons tools/app_icons/main.cpp tools/app_icons/IconSvg.cpp)
target_compile_options(torvique_app_icons PRIVATE ${torvique_warnings})
target_include_directories(torvique_app_icons SYSTEM PRIVATE /usr/include/stb)
target_link_libraries(torvique_app_icons PRIVATE torvique_game CLI11::CLI11)
set(torvique_icons_dir ${torvique_packaging_out}/hicolor)
set(torvique_icon_files ${torvique_icons_dir}/scalable/apps/torvique.svg)
foreach(size IN LISTS TORVIQUE_ICON_SIZES)
  list(APPEND torvique_icon_files ${torvique_icons_dir}/${size}x${size}/apps/torvique.png)
endforeach()
add_custom_command(OUTPUT ${torvique_icon_files}
  COMMAND torvique_app_icons --logo ${PROJECT_SOURCE_DIR}/content/splash/logo.json --icon emblem --name torvique
          --out ${torvique_icons_dir} --sizes ${TORVIQUE_ICON_SIZES}
  DEPENDS torvique_app_icons ${PROJECT_SOURCE_DIR}/content/splash/logo.json
  COMMENT "Drawing the application icons")

# The Debian changelog, compressed the way Debian's tools do it (no name or time inside).
configure_file(packaging/torvique.metainfo.xml.in ${torvique_packaging_out}/torvique.metainfo.xml @ONLY)
configure_file(packaging/changelog.in ${torvique_packaging_out}/changelog @ONLY)
add_custom_command(OUTPUT ${torvique_packaging_out}/changelog.gz
  COMMAND gzip -9nc ${torvique_packaging_out}/changelog > ${torvique_packaging_out}/changelog.gz
  DEPENDS ${torvique_packaging_out}/changelog)
add_custom_target(torvique_desktop_files ALL DEPENDS ${torvique_icon_files} ${torvique_packaging_out}/changelog.gz)

install(FILES packaging/torvique.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT desktop)
# Named after its component ID, as AppStream's validator asks.
install(FILES ${torvique_packaging_out}/torvique.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  RENAME ${TORVIQUE_APPSTREAM_ID}.metainfo.xml COMPONENT desktop)
install(DIRECTORY ${torvique_icons_dir} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT desktop)
install(FILES packaging/copyright ${torvique_packaging_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
  COMPONENT desktop)

# The desktop files as a desktop reads them, checked by the validators of Debian's
# desktop-file-utils and appstream.
add_test(NAME Packaging.DesktopFilesInstallAndValidate
  COMMAND ${CMAKE_COMMAND} -D BUILD_DIR=${CMAKE_BINARY_DIR} -D PREFIX=${CMAKE_BINARY_DIR}/packaging-test-prefix
          -D METAINFO=${TORVIQUE_APPSTREAM_ID}.metainfo.xml
          -D "ICON_SIZES=${TORVIQUE_ICON_SIZES}" -P ${PROJECT_SOURCE_DIR}/tests/packaging/check_desktop_files.cmake)

# The Debian package. CPack rather than dpkg-buildpackage: the install rules above and
# the binary's and content's are already the one list of what goes where, and CPack
# packs exactly that install tree, with no debian/ folder to keep in step with it;
# dpkg-shlibdeps still works out the library packages from the binary.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvique)
set(CPACK_PACKAGE_VENDOR "Torvique developers")
set(CPACK_PACKAGE_CONTACT "${TORVIQUE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-on hill racing game")
# CPack puts the summary first and indents these lines as the control file wants them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Race motorbikes, cars and a hovercraft over hilly tracks with four controls:
collect coins and fuel, land stunts, race your own ghost or recorded rivals,
and spend the coins on upgrades in the garage.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TORVIQUE_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Debian keeps manual pages compressed; the install rules leave them plain.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/CompressManPages.cmake)
# The libraries the binary links come from dpkg-shlibdeps; what it opens at run time
# (OpenGL through libepoxy, the DejaVu font) is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
include(CPack)
