; The panel's Windows installer. scripts/windows.sh makes it with
;   makensis -DVERSION=<version> -DFILE_VERSION=<a.b.c.d> -DSTAGE=<folder> -DLISTS=<folder>
;            -DOUTFILE=<setup.exe> rqt7100-panel.nsi
; where STAGE holds what is installed (the program, Qt's DLLs, plugins and
; translations, the compiler's runtime and the icon), and LISTS holds files.nsh
; and unfiles.nsh, which name its files, to install and to remove one by one,
; so that the uninstaller removes what it put there and nothing else.
; /S installs, and the uninstaller's /S removes, without a question.

!ifndef VERSION | FILE_VERSION | STAGE | LISTS | OUTFILE
    !error "VERSION, FILE_VERSION, STAGE, LISTS and OUTFILE must be defined"
!endif

Unicode true
Target amd64-unicode ; the panel is a 64-bit program
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\org.rqt7100.panel"
!define EXE "rqt7100-panel.exe"
!define ICON "rqt7100-panel.ico"

Name "$(ProductName)"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\RQT7100 Panel"
InstallDirRegKey HKLM "${KEY}" "InstallLocation"
VIProductVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "RQT7100 Demonstration Panel"
VIAddVersionKey /LANG=0 "FileDescription" "RQT7100 Demonstration Panel installer"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "RQT7100 panel developers"
VIAddVersionKey /LANG=0 "LegalCopyright" "RQT7100 panel developers"

!include "MUI2.nsh"
!define MUI_ICON "${STAGE}/${ICON}"
!define MUI_UNICON "${STAGE}/${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first is the default; Windows' own language picks the other.
!insertmacro MUI_LANGUAGE "PortugueseBR"
!insertmacro MUI_LANGUAGE "English"

LangString ProductName ${LANG_PORTUGUESEBR} "RQT7100 – Painel de Demonstração"
LangString ProductName ${LANG_ENGLISH} "RQT7100 Demonstration Panel"

Function .onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section
    SetOutPath "$INSTDIR"
    !include "${LISTS}/files.nsh"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    SetOutPath "$INSTDIR" ; the shortcut's working folder
    CreateShortCut "$SMPROGRAMS\$(ProductName).lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${ICON}" 0

    ; Where Windows lists the installed programs.
    WriteRegStr HKLM "${KEY}" "DisplayName" "$(ProductName)"
    WriteRegStr HKLM "${KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${KEY}" "Publisher" "RQT7100 panel developers"
    WriteRegStr HKLM "${KEY}" "DisplayIcon" "$INSTDIR\${ICON}"
    WriteRegStr HKLM "${KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${KEY}" "NoRepair" 1
    SectionGetSize 0 $0
    WriteRegDWORD HKLM "${KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    ; Both languages' names: the uninstaller may speak another than the installer did.
    Delete "$SMPROGRAMS\RQT7100 – Painel de Demonstração.lnk"
    Delete "$SMPROGRAMS\RQT7100 Demonstration Panel.lnk"
    !include "${LISTS}/unfiles.nsh"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR" ; only when empty: a file of the user's stays, with its folder
    DeleteRegKey HKLM "${KEY}"
SectionEnd
