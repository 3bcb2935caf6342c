; The Velkor installer (Unicode NSIS, Chinese pages). Built by packaging/make-packages.sh:
;   makensis -DVERSION=1.0.0 -DPROGRAM_DIR=<program folder> -DOUTFILE=<setup.exe>
;            -DICON=<app.ico> -DVELKORCTL=<velkorctl.exe> velkor.nsi
; Silent use: setup.exe /S [/D=folder]; uninstall.exe /S [/REMOVEDATA=1].
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"

!define PRODUCT "Velkor"
!define PUBLISHER "kqrvSoft"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velkor"
; What the program registers at every start: the toolbar button's class and its browser
; extension, and one browser context-menu entry per log-in.
!define BUTTON_CLASS "{4778AFE0-2289-11D0-8AEC-00A0C90C9246}"
!define EXTENSION_KEY "SOFTWARE\Microsoft\Internet Explorer\Extensions\${BUTTON_CLASS}"
!define MENU_EXT_KEY "Software\Microsoft\Internet Explorer\MenuExt"
!define SETTINGS_KEY "SOFTWARE\kqrvSoft\velkorini"
!define NOTES_FOLDER "自定义信息"
Var RemoveFolder

Name "${PRODUCT} ${VERSION}"
Caption "${PRODUCT} ${VERSION} 安装"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=2052 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=2052 "FileDescription" "${PRODUCT} 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "Copyright (C) ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "本向导将在您的计算机上安装 ${PRODUCT} ${VERSION}。$\r$\n$\r$\n${PRODUCT} 保存您的网络登录账号、个人资料、电子钱包和自定义信息，在您浏览网页时一键填入，并在屏幕边缘提供网址导航窗。$\r$\n$\r$\n如果 ${PRODUCT} 正在运行，安装程序会先让它保存数据并退出。"
!define MUI_FINISHPAGE_RUN "$INSTDIR\velkor.exe"
!define MUI_FINISHPAGE_RUN_TEXT "运行 ${PRODUCT}"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\help.htm"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "查看使用帮助"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_COMPONENTSPAGE_TEXT_TOP "卸载程序会删除 ${PRODUCT} 的程序文件、浏览器工具条按钮和右键菜单项。您的数据（登录信息文件 vlkInfo.dat、自定义信息和导航网址）默认保留在安装文件夹中；如果也要删除它们，请勾选下面的选项。"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "SimpChinese"

; Ends a running Velkor through its exit command, so that it writes its data file, and
; waits for it. The helper goes to the plug-ins folder and is deleted with it.
!macro END_RUNNING_VELKOR un
Function ${un}EndRunningVelkor
  InitPluginsDir
  File "/oname=$PLUGINSDIR\velkorctl.exe" "${VELKORCTL}"
  ${Do}
    nsExec::Exec '"$PLUGINSDIR\velkorctl.exe" end 20'
    Pop $0
    ${If} $0 == 0
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT} 仍在运行，无法结束它。请从托盘菜单选择“退出”，然后点击“重试”。" /SD IDCANCEL IDRETRY +2
    Abort
  ${Loop}
FunctionEnd
!macroend
!insertmacro END_RUNNING_VELKOR ""
!insertmacro END_RUNNING_VELKOR "un."

Section "${PRODUCT}" SecProgram
  SectionIn RO
  Call EndRunningVelkor
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${PROGRAM_DIR}/velkor.exe"
  File "${PROGRAM_DIR}/vlkhook.dll"
  File "${PROGRAM_DIR}/vlkIePlus.dll"
  File "${PROGRAM_DIR}/help.htm"
  SetOutPath "$INSTDIR\fastlog"
  File "${PROGRAM_DIR}/fastlog/fastlog.htm"
  File "${PROGRAM_DIR}/fastlog/velkor.gif"
  CreateDirectory "$INSTDIR\${NOTES_FOLDER}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\velkor.exe" "" "$INSTDIR\velkor.exe" 0
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT} 帮助.lnk" "$INSTDIR\help.htm"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\卸载 ${PRODUCT}.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velkor.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; ---------------------------------------------------------------- uninstaller

Section "un.${PRODUCT} 程序" SecUnProgram
  SectionIn RO
  Call un.EndRunningVelkor
  SetShellVarContext all

  ; The browser's context-menu entries the program wrote: a MenuExt key whose page is
  ; "<Windows folder>\temp\<key name>.htm", the program's fill page of that log-in.
  StrCpy $0 0
  ${Do}
    EnumRegKey $1 HKCU "${MENU_EXT_KEY}" $0
    ${If} $1 == ""
      ${Break}
    ${EndIf}
    ReadRegStr $2 HKCU "${MENU_EXT_KEY}\$1" ""
    ${If} $2 == "$WINDIR\temp\$1.htm"
      Delete "$2"
      DeleteRegKey HKCU "${MENU_EXT_KEY}\$1"
    ${Else}
      IntOp $0 $0 + 1
    ${EndIf}
  ${Loop}

  ; The toolbar button: its class and its browser extension.
  DeleteRegKey HKCR "CLSID\${BUTTON_CLASS}"
  DeleteRegKey HKLM "${EXTENSION_KEY}"

  Delete "$INSTDIR\velkor.exe"
  ; The hook library may still be mapped into other programs after the hooks are gone
  ; (until each of them ends): then it goes at the next restart.
  Delete /REBOOTOK "$INSTDIR\vlkhook.dll"
  Delete "$INSTDIR\vlkIePlus.dll"
  Delete "$INSTDIR\help.htm"
  Delete "$INSTDIR\fastlog\fastlog.htm"
  Delete "$INSTDIR\fastlog\velkor.gif"
  RMDir "$INSTDIR\fastlog"
  Delete "$INSTDIR\uninstall.exe"

  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT} 帮助.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\卸载 ${PRODUCT}.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

; The user's data stays unless this box is ticked (or /REMOVEDATA=1 is given).
Section /o "un.同时删除我的数据" SecUnData
  Delete "$INSTDIR\vlkInfo.dat"
  Delete "$INSTDIR\vlkInfo.dat.*"
  Delete "$INSTDIR\urls.nvi"
  Delete "$INSTDIR\urls.nvi.*"
  RMDir /r "$INSTDIR\${NOTES_FOLDER}"
  StrCpy $RemoveFolder 1
  DeleteRegKey HKLM "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKLM "SOFTWARE\kqrvSoft"
SectionEnd

Section "-un.Folders"
  ; Only empty folders go: kept data keeps its folder. Without the data, the folder goes at
  ; the next restart when a file in it is still in use.
  RMDir "$INSTDIR\${NOTES_FOLDER}"
  ${If} $RemoveFolder == 1
    RMDir /REBOOTOK "$INSTDIR"
  ${Else}
    RMDir "$INSTDIR"
  ${EndIf}
  ${If} ${RebootFlag}
    MessageBox MB_OK|MB_ICONINFORMATION "有文件仍被其他程序使用，将在下次重新启动计算机时删除。" /SD IDOK
  ${EndIf}
SectionEnd

LangString DESC_UnProgram ${LANG_SIMPCHINESE} "删除程序文件、开始菜单项、浏览器工具条按钮和所有登录项的右键菜单及其填表页。"
LangString DESC_UnData ${LANG_SIMPCHINESE} "同时删除 vlkInfo.dat、自定义信息文件夹、urls.nvi 和程序设置（启动口令、加扰密钥）。不勾选时它们保留在安装文件夹中，重新安装后可继续使用。"
!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecUnProgram} $(DESC_UnProgram)
  !insertmacro MUI_DESCRIPTION_TEXT ${SecUnData} $(DESC_UnData)
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END

Function un.onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/REMOVEDATA=" $R1
  ${IfNot} ${Errors}
  ${AndIf} $R1 == "1"
    !insertmacro SelectSection ${SecUnData}
  ${EndIf}
FunctionEnd
