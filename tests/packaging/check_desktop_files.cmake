# Installs the desktop files into PREFIX as a package would, then checks them the way a
# desktop and a software centre read them: the validators of desktop-file-utils and
# appstream, and an icon of the stated pixel size for every size of ICON_SIZES.
# Usage: cmake -D BUILD_DIR=build -D PREFIX=DIR -D METAINFO=ID.metainfo.xml -D "ICON_SIZES=16;32"
#            -P check_desktop_files.cmake

function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(failed)
    message(FATAL_ERROR "${ARGV} failed:\n${out}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

# Width and height from the PNG header, and that it holds RGBA (colour type 6), so the
# icon's corners can be clear.
function(check_png file size)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "no icon ${file}")
  endif()
  file(READ ${file} header HEX LIMIT 26)
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 32 8 width_hex)
  string(SUBSTRING "${header}" 40 8 height_hex)
  string(SUBSTRING "${header}" 50 2 colour_type)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size OR NOT colour_type STREQUAL "06")
    message(FATAL_ERROR "${file}: want an RGBA PNG of ${size}x${size}, have ${width}x${height}, colour type ${colour_type}")
  endif()
endfunction()

file(REMOVE_RECURSE ${PREFIX})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --component desktop)

set(share ${PREFIX}/share)
run(desktop-file-validate ${share}/applications/torvique.desktop)
if(NOT run_output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate:\n${run_output}")
endif()
run(appstreamcli validate --no-net --explain ${share}/metainfo/${METAINFO})
# The tree as a whole: the metadata's desktop entry is there, and so is its icon.
run(appstreamcli validate-tree --no-net --explain ${PREFIX})

foreach(size IN LISTS ICON_SIZES)
  check_png(${share}/icons/hicolor/${size}x${size}/apps/torvique.png ${size})
endforeach()
file(READ ${share}/icons/hicolor/scalable/apps/torvique.svg svg)
if(NOT svg MATCHES "<svg [^>]*viewBox=")
  message(FATAL_ERROR "the scalable icon is no SVG:\n${svg}")
endif()
file(REMOVE_RECURSE ${PREFIX})
