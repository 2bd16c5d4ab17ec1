# SPDX-License-Identifier: GPL-3.0-or-later
# Every source of the program, one a line and sorted, in the list of the
# target that builds it. A new file needs its line here: the test
# tree.SourceLists (cmake/CheckSourceLists.cmake) names any file
# under src/ that no list holds, and the list it belongs in.

# kestrune_source_list(<name> <file>...): sets <name> to the files, as full
# paths, and records them for the check. The files are relative to the
# folder of the CMakeLists.txt that names them.
function(kestrune_source_list name)
  set(files)
  file(RELATIVE_PATH list_file ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_FILE})
  foreach(file IN LISTS ARGN)
    get_filename_component(path ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND files ${path})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
    set_property(GLOBAL APPEND PROPERTY KESTRUNE_LISTED_SOURCES "${relative}|${name}|${list_file}")
  endforeach()
  set(${name} ${files} PARENT_SCOPE)
endfunction()

# Writes what the lists hold, for the check: one "file|list|where" a line.
function(kestrune_write_source_lists out)
  get_property(entries GLOBAL PROPERTY KESTRUNE_LISTED_SOURCES)
  list(JOIN entries "\n" text)
  file(CONFIGURE OUTPUT ${out} CONTENT "${text}\n" @ONLY)
endfunction()

# The core: plain C++ over the standard library alone, no Qt, no RtMidi, no
# Boost, no system header (tree.CoreIncludes, cmake/CheckCoreIncludes.cmake).
kestrune_source_list(KESTRUNE_CORE_SOURCES
  src/app/InstanceClaim.h
  src/app/InstanceKey.cpp
  src/app/InstanceKey.h
  src/app/Layout.cpp
  src/app/LinkMonitor.cpp
  src/app/LinkMonitor.h
  src/app/Platform.h
  src/app/PortSelectors.cpp
  src/app/PortSelectors.h
  src/app/WindowController.cpp
  src/app/WindowController.h
  src/app/WindowControls.h
  src/base/JsonText.cpp
  src/base/JsonText.h
  src/base/Uncopyable.h
  src/commands/RecorderCommands.cpp
  src/commands/RecorderCommands.h
  src/controls/CaptionedControl.h
  src/controls/ComboBox.cpp
  src/controls/ComboBox.h
  src/controls/Control.cpp
  src/controls/Control.h
  src/controls/GroupBox.h
  src/controls/Label.h
  src/controls/Panel.h
  src/controls/Prompter.h
  src/controls/RadioGroup.cpp
  src/controls/RadioGroup.h
  src/controls/SpeedButton.cpp
  src/controls/SpeedButton.h
  src/controls/SpinEdit.cpp
  src/controls/SpinEdit.h
  src/controls/StatusBar.h
  src/controls/StatusPanel.h
  src/controls/Types.h
  src/controls/UnattendedErrorSink.cpp
  src/controls/UnattendedErrorSink.h
  src/eventloop/HandlerGuard.cpp
  src/eventloop/HandlerGuard.h
  src/eventloop/Timer.cpp
  src/eventloop/Timer.h
  src/eventloop/TimerDriver.h
  src/eventloop/UiPoster.h
  src/input/KeyCommands.cpp
  src/input/KeyCommands.h
  src/input/LircLineParser.cpp
  src/input/LircLineParser.h
  src/input/RateLimiter.cpp
  src/input/RateLimiter.h
  src/input/RemoteLineCutter.cpp
  src/input/RemoteLineCutter.h
  src/input/RemoteLink.cpp
  src/input/RemoteLink.h
  src/input/RemoteState.h
  src/input/SocketDriver.h
  src/input/TcpClient.cpp
  src/input/TcpClient.h
  src/midi/DeviceSelection.cpp
  src/midi/DeviceSelection.h
  src/midi/FrameRate.cpp
  src/midi/FrameRate.h
  src/midi/InputDecoder.cpp
  src/midi/InputDecoder.h
  src/midi/MessageRing.cpp
  src/midi/MessageRing.h
  src/midi/MidiFramer.cpp
  src/midi/MidiFramer.h
  src/midi/MidiInputPort.cpp
  src/midi/MidiInputPort.h
  src/midi/MidiMessage.h
  src/midi/MidiOutputPort.cpp
  src/midi/MidiOutputPort.h
  src/midi/MidiSystem.h
  src/midi/MmcDevices.cpp
  src/midi/MmcDevices.h
  src/midi/MmcMessages.cpp
  src/midi/MmcMessages.h
  src/midi/MmcProtocol.h
  src/midi/PortBinding.cpp
  src/midi/PortBinding.h
  src/midi/PortNames.cpp
  src/midi/PortNames.h
  src/midi/PortWatch.cpp
  src/midi/PortWatch.h
  src/midi/Recorder.cpp
  src/midi/Recorder.h
  src/model/LinkStatus.cpp
  src/model/LinkStatus.h
  src/model/ReceivedInput.cpp
  src/model/ReceivedInput.h
  src/model/RecorderDrawing.cpp
  src/model/RecorderDrawing.h
  src/model/RecorderModel.cpp
  src/model/RecorderModel.h
  src/recording/DeviceChoice.cpp
  src/recording/DeviceChoice.h
  src/recording/MachineConfig.cpp
  src/recording/MachineConfig.h
  src/settings/AtomicFile.h
  src/settings/JsonSettingsFile.cpp
  src/settings/JsonSettingsFile.h
  src/settings/LinkTarget.cpp
  src/settings/LinkTarget.h
  src/settings/SaveScheduler.cpp
  src/settings/SaveScheduler.h
  src/settings/SavedDevices.cpp
  src/settings/SavedDevices.h
  src/settings/SavedLocates.cpp
  src/settings/SavedLocates.h
  src/settings/SavedPorts.cpp
  src/settings/SavedPorts.h
  src/settings/SavedSettings.cpp
  src/settings/SavedSettings.h
  src/settings/SettingsFile.h
  src/settings/SettingsMembers.h
  src/settings/SettingsPath.h
  src/settings/TemporaryFiles.h
  src/settings/WindowPlacement.cpp
  src/settings/WindowPlacement.h
  src/threads/Abandon.h
  src/threads/BackgroundWork.cpp
  src/threads/BackgroundWork.h
  src/threads/OpenQueue.h
  src/transport/LocateMemories.cpp
  src/transport/LocateMemories.h
  src/transport/Position.cpp
  src/transport/Position.h
  src/transport/TimecodeSpinEdit.cpp
  src/transport/TimecodeSpinEdit.h
  src/transport/TimecodeWatch.cpp
  src/transport/TimecodeWatch.h
  src/transport/WindJog.cpp
  src/transport/WindJog.h
  src/web/ListenChoices.cpp
  src/web/ListenChoices.h
  src/web/NetworkInterfaces.h
  src/web/Pairing.cpp
  src/web/Pairing.h
  src/web/RandomSource.h
  src/web/RemoteSnapshot.cpp
  src/web/RemoteSnapshot.h
  src/web/RequestRules.cpp
  src/web/RequestRules.h
  src/web/TokenHasher.h
  src/web/WebAddress.cpp
  src/web/WebAddress.h
  src/web/WebCommand.cpp
  src/web/WebCommand.h
  src/web/WebRemote.cpp
  src/web/WebRemote.h
  src/web/WebServer.h
  src/web/WebServerModule.h
  src/web/WebStatus.h
  src/web/WrongCodeLimit.cpp
  src/web/WrongCodeLimit.h
)

# The settings file's atomic replacement and temporary files over the
# system's file calls. The core library carries them, so that the core's
# tests and fuzzers read and write real files; the calls are headers of
# posix/ or windows/, which the build puts on the include path.
kestrune_source_list(KESTRUNE_FILE_SOURCES
  src/settings/adapters/AtomicFile.cpp
  src/settings/adapters/TemporaryFiles.cpp
)
kestrune_source_list(KESTRUNE_FILE_POSIX_SOURCES
  src/settings/adapters/posix/FileCalls.h
  src/settings/adapters/posix/SettingsPath.cpp
)
kestrune_source_list(KESTRUNE_FILE_WINDOWS_SOURCES
  src/settings/adapters/windows/FileCalls.h
  src/settings/adapters/windows/SettingsPath.cpp
)

# The adapters: the Qt views, adapters and process, the MIDI ports over
# RtMidi, the TCP socket, the web server's loader and the random source.
kestrune_source_list(KESTRUNE_ADAPTER_SOURCES
  src/app/qt/adapters/DesktopGuideOpener.cpp
  src/app/qt/adapters/DesktopGuideOpener.h
  src/app/qt/adapters/FrameExtents.h
  src/app/qt/adapters/Guide.cpp
  src/app/qt/adapters/Guide.h
  src/app/qt/adapters/GuideOpener.h
  src/app/qt/adapters/MessageBoxErrorSink.cpp
  src/app/qt/adapters/MessageBoxErrorSink.h
  src/app/qt/adapters/QtPrompter.cpp
  src/app/qt/adapters/QtPrompter.h
  src/app/qt/adapters/SystemInstanceClaim.h
  src/app/qt/process/CloseOnSignals.cpp
  src/app/qt/process/CloseOnSignals.h
  src/app/qt/process/CloseRunning.cpp
  src/app/qt/process/CloseRunning.h
  src/app/qt/process/CommandLine.cpp
  src/app/qt/process/CommandLine.h
  src/app/qt/process/DeviceOptions.cpp
  src/app/qt/process/DeviceOptions.h
  src/app/qt/process/FirstPaintReport.cpp
  src/app/qt/process/FirstPaintReport.h
  src/app/qt/process/InstanceRequests.cpp
  src/app/qt/process/InstanceRequests.h
  src/app/qt/process/PlatformFailure.cpp
  src/app/qt/process/PlatformFailure.h
  src/app/qt/process/PlatformStartGuard.cpp
  src/app/qt/process/PlatformStartGuard.h
  src/app/qt/process/ProcessEnd.h
  src/app/qt/process/Program.cpp
  src/app/qt/process/Program.h
  src/app/qt/process/SecondStart.cpp
  src/app/qt/process/SecondStart.h
  src/app/qt/views/ComboBoxView.cpp
  src/app/qt/views/ComboBoxView.h
  src/app/qt/views/ContextMenu.cpp
  src/app/qt/views/ContextMenu.h
  src/app/qt/views/DesktopPlacement.cpp
  src/app/qt/views/DesktopPlacement.h
  src/app/qt/views/Glyphs.cpp
  src/app/qt/views/Glyphs.h
  src/app/qt/views/GroupBoxView.cpp
  src/app/qt/views/GroupBoxView.h
  src/app/qt/views/GroupFrame.cpp
  src/app/qt/views/GroupFrame.h
  src/app/qt/views/KeyPreview.cpp
  src/app/qt/views/KeyPreview.h
  src/app/qt/views/LabelView.cpp
  src/app/qt/views/LabelView.h
  src/app/qt/views/MainWindow.cpp
  src/app/qt/views/MainWindow.h
  src/app/qt/views/PanelView.cpp
  src/app/qt/views/PanelView.h
  src/app/qt/views/QrCodeView.cpp
  src/app/qt/views/QrCodeView.h
  src/app/qt/views/RadioGroupView.cpp
  src/app/qt/views/RadioGroupView.h
  src/app/qt/views/ScaledIndicatorStyle.cpp
  src/app/qt/views/ScaledIndicatorStyle.h
  src/app/qt/views/SpeedButtonView.cpp
  src/app/qt/views/SpeedButtonView.h
  src/app/qt/views/SpinEditView.cpp
  src/app/qt/views/SpinEditView.h
  src/app/qt/views/StatusBarView.cpp
  src/app/qt/views/StatusBarView.h
  src/app/qt/views/StatusPanelView.cpp
  src/app/qt/views/StatusPanelView.h
  src/app/qt/views/ViewFactory.cpp
  src/app/qt/views/ViewFactory.h
  src/app/qt/views/ViewLook.cpp
  src/app/qt/views/ViewLook.h
  src/app/qt/views/ViewScale.cpp
  src/app/qt/views/ViewScale.h
  src/app/qt/views/WebRemoteWindow.cpp
  src/app/qt/views/WebRemoteWindow.h
  src/app/qt/views/WindowShortcuts.cpp
  src/app/qt/views/WindowShortcuts.h
  src/app/qt/views/WindowZoom.cpp
  src/app/qt/views/WindowZoom.h
  src/eventloop/adapters/QtTimerFactory.cpp
  src/eventloop/adapters/QtTimerFactory.h
  src/eventloop/adapters/QtUiPoster.cpp
  src/eventloop/adapters/QtUiPoster.h
  src/input/adapters/SocketHandle.cpp
  src/input/adapters/SocketHandle.h
  src/input/adapters/SystemSocket.cpp
  src/input/adapters/SystemSocket.h
  src/midi/adapters/MachineMidiSystem.h
  src/midi/adapters/RtMidiErrorLatch.cpp
  src/midi/adapters/RtMidiErrorLatch.h
  src/midi/adapters/RtMidiInputOpening.h
  src/web/adapters/LoadedWebServer.cpp
  src/web/adapters/LoadedWebServer.h
  src/web/adapters/QtTokenHasher.cpp
  src/web/adapters/QtTokenHasher.h
  src/web/adapters/SystemNetworkInterfaces.cpp
  src/web/adapters/SystemNetworkInterfaces.h
  src/web/adapters/SystemRandom.cpp
  src/web/adapters/SystemRandom.h
)

# The adapters of Linux: X11, the POSIX calls, the ALSA sequencer and JACK.
kestrune_source_list(KESTRUNE_ADAPTER_LINUX_SOURCES
  src/app/qt/adapters/posix/FlockInstanceClaim.cpp
  src/app/qt/adapters/posix/FlockInstanceClaim.h
  src/app/qt/adapters/x11/FrameExtents.cpp
  src/app/qt/process/ProcessEnd.cpp
  src/input/adapters/posix/SocketCalls.h
  src/midi/adapters/linux/AlsaAnnounceWatch.cpp
  src/midi/adapters/linux/AlsaAnnounceWatch.h
  src/midi/adapters/linux/CallbackGate.h
  src/midi/adapters/linux/ChangeNotice.h
  src/midi/adapters/linux/JackDeadlines.h
  src/midi/adapters/linux/JackLifeline.cpp
  src/midi/adapters/linux/JackLifeline.h
  src/midi/adapters/linux/JackMidiInput.cpp
  src/midi/adapters/linux/JackMidiInput.h
  src/midi/adapters/linux/JackMidiOutput.cpp
  src/midi/adapters/linux/JackMidiOutput.h
  src/midi/adapters/linux/JackOpening.cpp
  src/midi/adapters/linux/JackOpening.h
  src/midi/adapters/linux/JackOwnPorts.cpp
  src/midi/adapters/linux/JackOwnPorts.h
  src/midi/adapters/linux/JackPortRelease.h
  src/midi/adapters/linux/JackServer.cpp
  src/midi/adapters/linux/JackServer.h
  src/midi/adapters/linux/LinuxMidiSystem.cpp
  src/midi/adapters/linux/LinuxMidiSystem.h
  src/midi/adapters/linux/RtMidiConnections.cpp
  src/midi/adapters/linux/RtMidiConnections.h
)

# The adapters of Windows: Win32 and WinMM.
kestrune_source_list(KESTRUNE_ADAPTER_WINDOWS_SOURCES
  src/app/qt/adapters/windows/FrameExtents.cpp
  src/app/qt/adapters/windows/MutexInstanceClaim.cpp
  src/app/qt/adapters/windows/MutexInstanceClaim.h
  src/app/qt/process/windows/ProcessEnd.cpp
  src/input/adapters/windows/SocketCalls.h
  src/midi/adapters/windows/WinMmCalls.cpp
  src/midi/adapters/windows/WinMmCalls.h
  src/midi/adapters/windows/WinMmConnections.cpp
  src/midi/adapters/windows/WinMmConnections.h
  src/midi/adapters/windows/WinMmDevices.cpp
  src/midi/adapters/windows/WinMmDevices.h
  src/midi/adapters/windows/WinMmMidiSystem.cpp
  src/midi/adapters/windows/WinMmMidiSystem.h
  src/midi/adapters/windows/WinMmOutput.h
)

# The web remote's server over Boost.Beast, a module of its own
# (cmake/KestruneWebRemote.cmake).
kestrune_source_list(KESTRUNE_WEB_SERVER_SOURCES
  src/web/adapters/server/BeastWebServer.cpp
  src/web/adapters/server/BeastWebServer.h
  src/web/adapters/server/ConnectionSlot.h
  src/web/adapters/server/HttpSession.cpp
  src/web/adapters/server/HttpSession.h
  src/web/adapters/server/Listener.cpp
  src/web/adapters/server/Listener.h
  src/web/adapters/server/PageSession.cpp
  src/web/adapters/server/PageSession.h
  src/web/adapters/server/ServerModule.cpp
  src/web/adapters/server/ServerState.cpp
  src/web/adapters/server/ServerState.h
  src/web/adapters/server/WindowPoster.cpp
  src/web/adapters/server/WindowPoster.h
)

# The program's main.
kestrune_source_list(KESTRUNE_PROGRAM_SOURCES
  src/app/main.cpp
)
