# Fails the build when a file includes across a layer the wrong way:
#   core/          nothing of gui/ or app/ (rules and mechanics know no window)
#   gui/           nothing of app/ (the composition root sits above)
#   gui/reports/   no window folder (gui/<subsystem>/): the engine serves every form
# Run as: cmake -DROOT=<source dir> -P CheckLayers.cmake
set(folders core gui gui/reports)
set(forbidden
  "\"(gui|app)/"
  "\"app/"
  "\"gui/(shell|registry|worship|officers|sacraments|dues|evote|lending)/")
set(failures "")
foreach(folder forbid IN ZIP_LISTS folders forbidden)
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^#include \"")
    foreach(line ${lines})
      if(line MATCHES "^#include ${forbid}")
        file(RELATIVE_PATH rel ${ROOT} ${f})
        string(APPEND failures "\n  ${rel}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "Includes across the layers the wrong way:${failures}")
endif()
