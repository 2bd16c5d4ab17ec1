# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build: Qt, GoogleTest, RtMidi and the QR code generator (a
# static library) come from the prefix that
# scripts/build-windows makes, MIDI goes through WinMM, and the program's
# icon is a raster one made from packaging/kestrune.svg.
enable_language(RC)
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
find_package(RtMidi REQUIRED CONFIG CONFIGS RtMidi-config.cmake)
find_program(KESTRUNE_CONVERT convert REQUIRED)
find_library(KESTRUNE_QRCODEGEN qrcodegencpp REQUIRED)
find_path(KESTRUNE_QRCODEGEN_INCLUDE qrcodegen.hpp PATH_SUFFIXES qrcodegen REQUIRED)

# The icon for Explorer, in every size it shows, and the window's own.
include(${PROJECT_SOURCE_DIR}/cmake/KestruneIcon.cmake)
kestrune_icon_pngs(kestrune_icon_pngs 16 24 32 48 64 128)
kestrune_icon_resources(kestrune_icon_resources 256)
list(APPEND kestrune_icon_pngs ${KESTRUNE_ICON_DIR}/kestrune-256.png)
add_custom_command(OUTPUT ${KESTRUNE_ICON_DIR}/kestrune.ico
                   COMMAND ${KESTRUNE_CONVERT} ${kestrune_icon_pngs} ${KESTRUNE_ICON_DIR}/kestrune.ico
                   DEPENDS ${kestrune_icon_pngs} VERBATIM)

add_library(kestrune_adapters STATIC ${KESTRUNE_ADAPTER_SOURCES} ${KESTRUNE_ADAPTER_WINDOWS_SOURCES}
                                     ${kestrune_icon_resources})
target_link_libraries(kestrune_adapters PUBLIC kestrune_core Qt6::Widgets RtMidi::rtmidi
  ${KESTRUNE_QRCODEGEN} winmm ws2_32 iphlpapi)
target_include_directories(kestrune_adapters PRIVATE ${KESTRUNE_QRCODEGEN_INCLUDE})
# The socket calls of Winsock; the tests' loopback peer uses them too.
target_include_directories(kestrune_adapters PUBLIC ${PROJECT_SOURCE_DIR}/src/input/adapters/windows)
target_link_libraries(kestrune_core PUBLIC ole32 shell32 uuid)

# The program: a window without a console, with the icon in Explorer too,
# and what the installer and the zip carry.
function(kestrune_windows_program target)
  # The icon and the version resource, from the project's version.
  set(rc ${KESTRUNE_ICON_DIR}/kestrune.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/kestrune.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${KESTRUNE_ICON_DIR}/kestrune.ico)
  target_sources(${target} PRIVATE ${rc} ${KESTRUNE_ICON_DIR}/kestrune.ico)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)

  # Qt is built for size (MinSizeRel); its one configuration is the one
  # every build of the program links.
  get_target_property(qt_configs Qt6::Core IMPORTED_CONFIGURATIONS)
  list(GET qt_configs 0 qt_config)
  get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_${qt_config})
  get_filename_component(qt_bin ${qt_core_dll} DIRECTORY)
  get_filename_component(qt_prefix ${qt_bin} DIRECTORY)
  set(dist ${PROJECT_BINARY_DIR}/dist)
  set(name kestrune-${PROJECT_VERSION}-windows-x64)
  add_custom_target(kestrune_dist
    COMMAND ${PROJECT_SOURCE_DIR}/packaging/windows/make-dist $<TARGET_FILE:${target}>
            ${qt_prefix} ${dist} ${name} ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR}
            ${KESTRUNE_ICON_DIR}/kestrune.ico
    DEPENDS ${target} VERBATIM)
endfunction()
