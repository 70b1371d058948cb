# Run by CPack on the staged install before packing: compresses every manual page the
# way Debian's tools do (best compression, no name or time inside), since Debian keeps
# them as .gz and the install rules put them in plain.
file(GLOB_RECURSE man_pages "${CPACK_TEMPORARY_DIRECTORY}/*/share/man/man[1-9]/*.[1-9]")
foreach(page IN LISTS man_pages)
  execute_process(COMMAND gzip -9n "${page}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot compress ${page}")
  endif()
endforeach()
