# Installs the world's icon as the desktop's PNG, when the world has one.
# Run by `cmake --install` with the variables set just before it.
if(NOT EXISTS "${abenteuer_icon_bmp}")
  return()
endif()
if(NOT abenteuer_convert)
  message(FATAL_ERROR "ImageMagick's convert is needed to install the icon")
endif()
get_filename_component(icon_folder "${abenteuer_icon_png}" DIRECTORY)
file(MAKE_DIRECTORY "${icon_folder}")
execute_process(COMMAND "${abenteuer_convert}" "${abenteuer_icon_bmp}" "PNG32:${abenteuer_icon_png}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Could not convert ${abenteuer_icon_bmp} to PNG")
endif()
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${abenteuer_icon_dir}" TYPE FILE
     FILES "${abenteuer_icon_png}")
