# How the program's sources become objects quickly: moc run by hand, and each folder compiled
# as a few large units.

# The folders the files are in, each once.
function(tarvik_folders out)
  set(folders "")
  foreach(file ${ARGN})
    get_filename_component(dir ${file} DIRECTORY)
    list(APPEND folders ${dir})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# moc for every header of `target`: a header whose class has Q_OBJECT gets its meta-object
# code, any other an empty file. moc is given no include paths. With them it reads every Qt
# header a header includes, about a second each time; without them it takes a hundredth of
# that and writes the same meta-object code, since it needs no more than the class itself.
# (AUTOMOC cannot be told so.)
function(tarvik_moc_headers target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.h$")
  foreach(header ${sources})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${header})
    string(REGEX REPLACE "\\.h$" ".cpp" out "${CMAKE_BINARY_DIR}/moc/${rel}")
    tarvik_moc_command(${header} ${out})
    target_sources(${target} PRIVATE ${out})
  endforeach()
endfunction()

# The "#include "<name>.moc"" that a source with its own Q_OBJECT class ends with (a test).
function(tarvik_moc_source target source)
  get_filename_component(name ${source} NAME_WE)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/moc/${target})
  tarvik_moc_command(${source} ${dir}/${name}.moc)
  target_sources(${target} PRIVATE ${dir}/${name}.moc)
  target_include_directories(${target} PRIVATE ${dir})
endfunction()

function(tarvik_moc_command input output)
  # moc writes nothing for a file without a class of its own: the output is then left empty.
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${output}
    COMMAND Qt6::moc -nn -o ${output} ${input}
    COMMAND ${CMAKE_COMMAND} -E touch ${output}
    DEPENDS ${input} Qt6::moc
    COMMENT "moc ${input}"
    VERBATIM)
endfunction()

# The .cpp files of one folder are compiled together, up to 14 at a time, each with the
# meta-object code of its own header: the Qt headers are then read once per group instead of
# once per file. A name a file keeps to itself (an anonymous namespace) must therefore not
# repeat within its folder; the compiler says so when it does.
function(tarvik_unity_groups target)
  if(NOT TARVIK_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  set(mocs ${sources})
  list(FILTER mocs INCLUDE REGEX "^${CMAKE_BINARY_DIR}/moc/")
  list(FILTER sources EXCLUDE REGEX "^${CMAKE_BINARY_DIR}/")
  tarvik_folders(folders ${sources})
  set(most 14)
  foreach(dir ${folders})
    set(inside ${sources})
    list(FILTER inside INCLUDE REGEX "^${dir}/[^/]+$")
    list(SORT inside)
    list(LENGTH inside count)
    math(EXPR groups "(${count} + ${most} - 1) / ${most}")
    math(EXPR size "(${count} + ${groups} - 1) / ${groups}")
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${dir})
    string(MAKE_C_IDENTIFIER ${folder} name)
    set(at 0)
    foreach(src ${inside})
      math(EXPR group "${at} / ${size}")
      set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${name}_${group})
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
      set(group_of_${rel} ${name}_${group})
      math(EXPR at "${at} + 1")
    endforeach()
  endforeach()
  # A header's meta-object code joins its .cpp file; one without a .cpp joins its folder.
  foreach(moc ${mocs})
    file(RELATIVE_PATH rel ${CMAKE_BINARY_DIR}/moc ${moc})
    if(DEFINED group_of_${rel})
      set(group ${group_of_${rel}})
    else()
      get_filename_component(folder ${rel} DIRECTORY)
      string(MAKE_C_IDENTIFIER ${folder} name)
      set(group ${name}_0)
    endif()
    set_source_files_properties(${moc} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${group})
  endforeach()
endfunction()
