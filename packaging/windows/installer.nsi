; The Windows installer: the programs and the guide into Program Files\Quizora,
; Start-menu shortcuts for the editor and the guide (for all users), and an
; uninstaller registered with Windows. /S installs and uninstalls silently,
; for administrators setting up a classroom. Made by scripts/package.sh:
;   makensis -DVERSION=1.2.3 -DSTAGE=folder -DFILES=files.nsh -DICON=quizora.ico -DOUTFILE=setup.exe installer.nsi
; FILES lists the staged files as File and Delete lines (macros InstallFiles
; and RemoveFiles), so the uninstaller removes exactly what was installed.
; A 64-bit installer, as the programs are: it runs under 64-bit wine too.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include MUI2.nsh
!include FileFunc.nsh
!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quizora"
!define SHORTCUTS "$SMPROGRAMS\Quizora"
!define EDITOR_SHORTCUT "${SHORTCUTS}\Quizora Studio.lnk"
!define GUIDE_SHORTCUT "${SHORTCUTS}\Руководство преподавателя.lnk"

Name "Quizora ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Quizora"
BrandingText "Quizora ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "Quizora"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка Quizora"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "Разработчики Quizora"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section
  !insertmacro InstallFiles
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "${SHORTCUTS}"
  !if /FileExists "${STAGE}/quizora-studio.exe"
    CreateShortcut "${EDITOR_SHORTCUT}" "$INSTDIR\quizora-studio.exe"
  !endif
  !if /FileExists "${STAGE}/guide.html"
    CreateShortcut "${GUIDE_SHORTCUT}" "$INSTDIR\guide.html"
  !else if /FileExists "${STAGE}/guide.md"
    CreateShortcut "${GUIDE_SHORTCUT}" "$INSTDIR\guide.md"
  !endif

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Quizora"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Quizora"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quizora.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  !insertmacro RemoveFiles
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"  ; only when empty: files a user put there stay
  Delete "${EDITOR_SHORTCUT}"
  Delete "${GUIDE_SHORTCUT}"
  RMDir "${SHORTCUTS}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
