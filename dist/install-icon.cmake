# Installs the world's icons as the desktop's PNGs, each size the world has.
# Run by `cmake --install` with the variables set just before it.
# PNG's time chunks are left out, so that two builds give the same files.
foreach(size 48 64 128 256)
  if(size EQUAL 64)
    set(bmp "${abenteuer_icon_gfx}/icon.bmp")
  else()
    set(bmp "${abenteuer_icon_gfx}/icon-${size}.bmp")
  endif()
  if(NOT EXISTS "${bmp}")
    continue()
  endif()
  if(NOT abenteuer_convert)
    message(FATAL_ERROR "ImageMagick's convert is needed to install the icons")
  endif()
  set(png "${abenteuer_icon_work}/${size}/abenteuer.png")
  file(MAKE_DIRECTORY "${abenteuer_icon_work}/${size}")
  execute_process(COMMAND "${abenteuer_convert}" "${bmp}" -strip
                          -define png:exclude-chunks=date,time "PNG32:${png}"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Could not convert ${bmp} to PNG")
  endif()
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${abenteuer_icon_dir}/${size}x${size}/apps"
       TYPE FILE FILES "${png}")
endforeach()
