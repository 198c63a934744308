# The browser build (Emscripten): one self-contained page, orbital-kick.html,
# with the WebAssembly and the JavaScript (both gzipped) and the overlay's
# font inside it.
# Included by app/CMakeLists.txt in place of the desktop build.
#
#   IMGUI_SOURCE_DIR  Dear ImGui's source tree (required)
#   GLM_INCLUDE_DIR   a folder holding only the glm headers

if(NOT IMGUI_SOURCE_DIR)
  message(FATAL_ERROR "the browser build compiles Dear ImGui from source: pass -DIMGUI_SOURCE_DIR")
endif()
find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)

set(WEB_LINK_FLAGS -sUSE_GLFW=3 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# The same headless rooms' libraries as the desktop's.
headlessrooms()

# Dear ImGui with its GLFW and OpenGL 3 backends, the latter on WebGL 2.
imguifromsource()
target_compile_definitions(imgui PUBLIC IMGUI_IMPL_OPENGL_ES3 IMGUI_DISABLE_DEMO_WINDOWS)

# The overlay's fonts, cut down to the glyphs the texts use.
embeduifonts()

# The display layer: the shared files and the browser's own.
add_library(display STATIC
  ${UI_FONT_SOURCES}
  ${DISPLAY_SOURCES}
  display/web/about.cpp
  display/web/address.cpp
  display/web/arguments.cpp
  display/web/embed.cpp
  display/web/gl.cpp
  display/web/mainloop.cpp
  display/web/pageaccess.cpp
  display/web/readersettings.cpp
  display/web/replay.cpp
  display/web/pagetests.cpp
  display/web/pagetexts.cpp
  display/web/tellpage.cpp
  display/web/preferredlanguages.cpp
  display/web/sound.cpp
  display/web/touch.cpp
  display/web/window.cpp)
target_compile_definitions(display PRIVATE GLFW_INCLUDE_NONE)
target_include_directories(display PRIVATE ${PROJECT_BINARY_DIR}/generated)
target_link_libraries(display PUBLIC headless PRIVATE imgui)

# The page around the canvas, titled with the window's title.
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/scene/scene.h SCENE_H)
if(NOT SCENE_H MATCHES "windowtitle =[ \n]*\"([^\"]*)\"")
  message(FATAL_ERROR "no window title found in app/scene/scene.h")
endif()
set(WINDOW_TITLE ${CMAKE_MATCH_1})
# The notices (the page's own parts only) and the icon go into the page
# itself at build time: the page stays one file.
# The title now, leaving @NOTICES@ and @FAVICON@ for the build.
function(titleshell out)
  set(NOTICES "@NOTICES@")
  set(FAVICON "@FAVICON@")
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/display/web/shell.html ${out} @ONLY)
endfunction()
set(WEB_SHELL_TITLED ${CMAKE_CURRENT_BINARY_DIR}/shell-titled.html)
titleshell(${WEB_SHELL_TITLED})
writenotices(web)
iconpngs(32)
set(WEB_SHELL ${CMAKE_CURRENT_BINARY_DIR}/shell.html)
add_custom_command(
  OUTPUT ${WEB_SHELL}
  COMMAND ${PYTHON3} ${PROJECT_SOURCE_DIR}/cmake/page_shell.py ${WEB_SHELL_TITLED} ${NOTICES}
          ${ICON_DIR}/icon-32.png ${WEB_SHELL}
  DEPENDS ${WEB_SHELL_TITLED} ${NOTICES} ${ICON_DIR}/icon-32.png
          ${PROJECT_SOURCE_DIR}/cmake/page_shell.py
  COMMENT "Putting the notices and the icon into the page"
  VERBATIM)

# Copy link is called only by the page: linked in whole, not left in the
# library for want of a caller. The link gives the JavaScript and the
# WebAssembly as two files; the page is made of them below.
add_executable(orbital-kick main.cpp display/web/link.cpp)
set_target_properties(orbital-kick PROPERTIES SUFFIX ".js")
target_link_libraries(orbital-kick PRIVATE display)
target_link_options(orbital-kick PRIVATE
  ${WEB_LINK_FLAGS}
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sFILESYSTEM=0)
# Emscripten passes no map option to its linker: the linker's list of the
# files it took (--trace), kept by a wrapper round the link, stands in.
target_link_options(orbital-kick PRIVATE "LINKER:--trace")
set_property(TARGET orbital-kick PROPERTY RULE_LAUNCH_LINK
  "${PYTHON3} ${PROJECT_SOURCE_DIR}/cmake/record_link.py ${CMAKE_CURRENT_BINARY_DIR}/orbital-kick.map --")
checknotices(orbital-kick web "")

# The page: the shell with the JavaScript and the WebAssembly, gzipped,
# inside it.
set(WEB_PAGE ${CMAKE_CURRENT_BINARY_DIR}/orbital-kick.html)
add_custom_command(
  OUTPUT ${WEB_PAGE}
  COMMAND ${PYTHON3} ${PROJECT_SOURCE_DIR}/cmake/page_pack.py ${WEB_SHELL}
          $<TARGET_FILE:orbital-kick> $<TARGET_FILE_DIR:orbital-kick>/orbital-kick.wasm ${WEB_PAGE}
  DEPENDS orbital-kick ${WEB_SHELL} ${PROJECT_SOURCE_DIR}/cmake/page_pack.py
  COMMENT "Putting the program into the page"
  VERBATIM)
add_custom_target(page ALL DEPENDS ${WEB_PAGE})
