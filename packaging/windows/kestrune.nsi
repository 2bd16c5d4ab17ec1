; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer: everything make-dist put into STAGE goes into
; Program Files\Kestrune, with a start-menu entry for all users and an
; uninstaller that Windows lists under installed programs. Defines from
; make-dist: NAME, VERSION, STAGE, ICON, OUTFILE.
; A 64-bit installer for a 64-bit program, from Debian's amd64-unicode stubs.
Target amd64-unicode
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define PRODUCT "Kestrune"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrune"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "Software\${PRODUCT}" "InstallDir"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; The last page offers to start the program.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Run ${PRODUCT}"
!define MUI_FINISHPAGE_RUN_FUNCTION RunUnelevated
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; --- A running program -------------------------------------------------
; Before its files are replaced or removed, the program that runs from
; INSTDIR is asked to close (it saves its settings as at any close); one
; that does not, or that runs with another user's settings, leaves its
; program file locked, and the operator is asked to close it. Cancel ends
; the installer or uninstaller with nothing changed.
!macro CLOSE_RUNNING un
Function ${un}CloseRunning
  ${IfNot} ${FileExists} "$INSTDIR\kestrune.exe"
    Return
  ${EndIf}
  retry:
    ; 0 once none runs; 4 while one still does; an older program without
    ; the option ends with 2.
    ExecWait '"$INSTDIR\kestrune.exe" --close-running' $0
    ; The claim goes just before the process ends, and its files unlock with
    ; the end: a few moments for that.
    StrCpy $1 0
    ${Do}
      ClearErrors
      FileOpen $2 "$INSTDIR\kestrune.exe" a
      ${IfNot} ${Errors}
        FileClose $2
        Return
      ${EndIf}
      Sleep 200
      IntOp $1 $1 + 1
    ${LoopUntil} $1 >= 25
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "${PRODUCT} is still running and did not close when asked.$\r$\n$\r$\n\
Close ${PRODUCT} (and any other copy of it started from $INSTDIR), then choose Retry." \
      /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Abort "${PRODUCT} is still running: nothing was changed."
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING ""
!insertmacro CLOSE_RUNNING "un."

; --- Run Kestrune on the finish page ----------------------------------
; Started through Explorer, the shell of the signed-in user, so that the
; program runs with that user's rights and settings rather than the
; installer's elevated ones.
Function RunUnelevated
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\kestrune.exe"'
FunctionEnd

Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section "Kestrune"
  SetRegView 64
  Call CloseRunning
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\kestrune.exe"
  WriteRegStr HKLM "Software\${PRODUCT}" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kestrune.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Kestrune Developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; What Windows shows as the program's size, in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Removes what the installer put there; the user's settings in %APPDATA%
; stay. Whatever is left (a file in use) is named, and the uninstaller
; and its entry stay, so that a later run can finish.
Section "Uninstall"
  SetRegView 64
  Call un.CloseRunning
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  RMDir /r "$INSTDIR\platforms"
  RMDir /r "$INSTDIR\styles"
  RMDir /r "$INSTDIR\licences"
  RMDir /r "$INSTDIR\doc"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\kestrune.exe"
  Delete "$INSTDIR\LICENSE.txt"

  ; Anything but the uninstaller itself still there?
  FindFirst $0 $1 "$INSTDIR\*"
  ${DoWhile} $1 != ""
    ${If} $1 != "."
    ${AndIf} $1 != ".."
    ${AndIf} $1 != "Uninstall.exe"
      ${ExitDo}
    ${EndIf}
    FindNext $0 $1
  ${Loop}
  FindClose $0
  ${If} $1 != ""
    MessageBox MB_OK|MB_ICONSTOP \
      "${PRODUCT} could not be removed completely: $INSTDIR\$1 is still there \
(a program may be using it).$\r$\n$\r$\nClose it and run the uninstaller again." /SD IDOK
    SetErrorLevel 2
    Abort "$INSTDIR\$1 could not be removed; the uninstaller stays."
  ${EndIf}

  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\${PRODUCT}"
SectionEnd
