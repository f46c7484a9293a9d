; The installer: a per-user install that needs no administrator rights.
; Everything it writes is in the user's own profile and registry hive, so the
; uninstaller it leaves behind can take all of it away again.
;
; scripts/windows-package.sh passes VERSION (major.minor), STAGE (the folder
; holding gondravi.exe, README.txt and LICENSE.txt), ICON, SIZE_KB, COPYRIGHT
; and OUTFILE.

Target amd64-unicode
ManifestDPIAware true
ManifestSupportedOS all
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Gondravi"
; Held by the program for its whole run (its application object, src/platform/win32/Application.cpp).
!define RUNNING_MUTEX "Local\GondraviRunning"
!define PUBLISHER "The Gondravi developers"

Name "Gondravi"
BrandingText "Gondravi ${VERSION}"
InstallColors /windows
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\Gondravi"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey ProductName "Gondravi"
VIAddVersionKey ProductVersion "${VERSION}"
VIAddVersionKey FileVersion "${VERSION}"
VIAddVersionKey FileDescription "Gondravi installer"
VIAddVersionKey CompanyName "${PUBLISHER}"
VIAddVersionKey LegalCopyright "${COPYRIGHT}"

; Windows will not replace or remove a running program's file: rather than
; fail half-way, both wait until the user has closed it, and silently they
; change nothing and end with exit code 2.
!macro WAIT_UNTIL_CLOSED UN
Function ${UN}WaitUntilClosed
    retry:
    ; SYNCHRONIZE: the least right that opens it.
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p .r0'
    StrCmp $0 0 closed
    System::Call 'kernel32::CloseHandle(p r0)'
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "Gondravi is running. Close it, then choose Retry." /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Quit
    closed:
FunctionEnd
!macroend
!insertmacro WAIT_UNTIL_CLOSED ""
!insertmacro WAIT_UNTIL_CLOSED "un."

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
    Call WaitUntilClosed
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File "${STAGE}\gondravi.exe"
    File "${STAGE}\README.txt"
    File "${STAGE}\LICENSE.txt"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    CreateShortCut "$SMPROGRAMS\Gondravi.lnk" "$INSTDIR\gondravi.exe" "" "$INSTDIR\gondravi.exe" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Gondravi"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\gondravi.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

; Only the files we installed, and the folder only when that leaves it empty:
; the user may have chosen a folder that holds other things.
Section "Uninstall"
    Call un.WaitUntilClosed
    SetShellVarContext current
    Delete "$SMPROGRAMS\Gondravi.lnk"
    Delete "$INSTDIR\gondravi.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
