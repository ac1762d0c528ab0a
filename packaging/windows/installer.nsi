; The Windows installer: a per-user install (no administrator), a Start-menu
; entry, and an uninstaller that takes away everything the installer put
; there. scripts/windows/package defines VERSION, ICON, STAGE (the folder
; that the zip holds), FILES and UNFILES (the lists of that folder's files and
; folders to install and to remove) and OUTFILE.
Unicode true
RequestExecutionLevel user
SetCompressor /SOLID lzma
SetDatablockOptimize on
ManifestDPIAware true

Name "Logigram"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Logigram"
BrandingText "Logigram ${VERSION}"
Icon "${ICON}"
UninstallIcon "${ICON}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "Logigram"
VIAddVersionKey "FileDescription" "Logigram installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "MIT licence"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Logigram"

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles
LicenseData "${STAGE}\LICENSE.txt"

Section "Logigram"
  SetShellVarContext current
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Logigram.lnk" "$INSTDIR\logigram.exe"
  ; Apps and features lists the program for this user, with its uninstaller.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Logigram"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Logigram developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\logigram.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Logigram.lnk"
  ; Only what the installer put there: a folder the user chose that holds
  ; files of their own keeps them.
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
