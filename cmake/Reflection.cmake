# zv_reflect_headers(<out-var> <module> <package> <include-root>...)
#
# Finds the headers under the roots that declare reflected types, and adds the build step that runs the
# reflection tool on them. The tool writes <Header>.generated.h and <Header>.gen.cpp for each such header,
# <module>.init.gen.cpp for the package and <module>.types (its reflected types) into
# <binary-dir>/generated/<module>; <out-var> receives the sources to compile, the units ordered by header name
# so that their start-up registrations run in that order.
#
# A module builds on every module reflected before it: its classes may derive from their types, which the tool
# learns from their types files. Two headers of one file name in a module are refused by the tool: both would
# include the same "<Header>.generated.h".
set_property(GLOBAL PROPERTY ZV_REFLECTED_TYPES_FILES "")

function(zv_reflect_headers OUT_VAR MODULE PACKAGE)
  set(keyed)
  foreach(root ${ARGN})
    file(GLOB_RECURSE candidates CONFIGURE_DEPENDS ${root}/*.h)
    foreach(header ${candidates})
      file(STRINGS ${header} hits REGEX "^[ \t]*(UCLASS|USTRUCT|DECLARE_DYNAMIC_MULTICAST_DELEGATE)")
      if(hits)
        get_filename_component(base ${header} NAME_WE)
        list(APPEND keyed "${base}!${header}")
      endif()
    endforeach()
  endforeach()
  list(SORT keyed)

  set(gen_dir ${CMAKE_CURRENT_BINARY_DIR}/generated/${MODULE})
  set(types_file ${gen_dir}/${MODULE}.types)
  set(headers)
  set(outputs ${gen_dir}/${MODULE}.init.gen.cpp ${types_file})
  set(sources ${gen_dir}/${MODULE}.init.gen.cpp)
  foreach(entry ${keyed})
    string(REPLACE "!" ";" parts ${entry})
    list(GET parts 0 base)
    list(GET parts 1 header)
    list(APPEND headers ${header})
    list(APPEND outputs ${gen_dir}/${base}.generated.h ${gen_dir}/${base}.gen.cpp)
    list(APPEND sources ${gen_dir}/${base}.gen.cpp)
  endforeach()
  list(REMOVE_DUPLICATES outputs) # two headers of one name: the tool refuses them with a clear error
  list(REMOVE_DUPLICATES sources)

  get_property(imported GLOBAL PROPERTY ZV_REFLECTED_TYPES_FILES)
  set(import_args)
  foreach(file ${imported})
    list(APPEND import_args --import ${file})
  endforeach()

  add_custom_command(
    OUTPUT ${outputs}
    COMMAND reflect --module ${MODULE} --package ${PACKAGE} --out ${gen_dir} ${import_args} ${headers}
    DEPENDS reflect ${headers} ${imported}
    COMMENT "Reflecting ${MODULE}"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY ZV_REFLECTED_TYPES_FILES ${types_file})
  set(${OUT_VAR} ${sources} PARENT_SCOPE)
  set(${OUT_VAR}_DIR ${gen_dir} PARENT_SCOPE)
endfunction()
