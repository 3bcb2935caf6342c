#pragma once
// Every resource and command identifier of velkor.exe, named once. Included by the
// resource script (windres preprocesses it), the Win32 adapters and the platform-free
// cores, so it holds plain #defines only and includes nothing.
//
// Prefixes: IDD dialog template, IDC control, IDB bitmap, IDI icon, IDR menu or other
// resource, IDS string, ID_ command, IDM_ message.
//
// Each area keeps its identifiers in its own section below; add new ones to the section
// of the area that owns them.

// ---------------------------------------------------------------- program-wide
#define IDI_APP                 128   // program icon
#define IDR_TRAY                137   // tray menu, frame resource and tray icon id
#define IDS_FRAME_TITLE         137   // the frame's title string "Velkor"
#define IDB_MENU_ICONS          160   // 24 x 24 menu icons, magenta transparent
#define IDC_HAND_CURSOR         164   // the program's own hand cursor
// Pictures of the bookmark categories, shared by the navigation window and the editor.
#define IDB_CATEGORY_ICONS      162   // seven 16 x 16 category icons, magenta transparent
#define IDB_FOLDER_HEADER       163   // 195 x 25 face of the outlook bar's folder headers
#define IDB_BOOKMARK_ICON       169   // 16 x 16 bookmark icon, magenta transparent

// Tray and picker menu commands (WM_COMMAND to the tray window, then the application).
#define ID_PICKER               32771 // 显示信息选择窗 / 关闭信息选择窗
#define ID_NAVIGATOR            32772 // 显示导航窗 / 关闭导航窗
#define ID_EDITOR               32773 // 信息编辑
#define ID_HOME_PAGE            32774 // 我的主页
#define ID_ABOUT                32775 // 关于
#define ID_EXIT                 32776 // 退出
#define ID_QUICK_LOGIN          32777 // 快速登录和搜索

// Messages between the program's windows and its peers.
#define IDM_TRAY_NOTIFY         0x401 // tray icon notification (WM_USER + 1)
#define IDM_TRAY_REQUEST        0x402 // fill / picker request  (WM_USER + 2)
#define IDM_SECOND_INSTANCE     1027  // posted to "MyHookWindow" by a second start

// ---------------------------------------------------------------- strings
#define IDS_APP_TITLE           57344 // "Velkor"
#define IDS_READY               57345
#define IDS_NO_HOOK_LIBRARY     57346
#define IDS_UNNAMED             57347 // "未命名"
#define IDS_CONFIRM_DELETE      57348
#define IDS_PASSWORD_MISMATCH   57349
#define IDS_MENU_EXT_KEY        57350
#define IDS_FILL_DATA_LINE      57351
#define IDS_NAME_EMPTY          57352
#define IDS_NAME_DUPLICATE      57353
#define IDS_HOME_PAGE_URL       57354
#define IDS_EXTENSIONS_KEY      57355
#define IDS_TOOLBAR_CLSID       57356
#define IDS_TOOLBAR_INPROC      57357
#define IDS_THREADING_MODEL     57358
#define IDS_DEFAULT_VISIBLE     57359

// ---------------------------------------------------------------- store
#define IDD_PASSWORD_CHECK      100   // start-up password prompt
#define IDC_PASSWORD_ENTRY      1016

// ---------------------------------------------------------------- browser integration
#define IDR_FILL_PAGE           171   // TXT_HTML: the fill page

// ---------------------------------------------------------------- picker
#define IDD_PICKER              138
#define IDB_INDICATOR_ON        140
#define IDB_INDICATOR_OFF       141
#define IDB_BTN_LOGIN           142
#define IDB_BTN_CLOSE           146
#define IDB_BTN_WALLET          147
#define IDB_BTN_PERSONAL        148
#define IDB_BALL_GREEN          150
#define IDB_BALL_RED            151
#define IDB_PICKER_BODY         152
#define IDR_VALUE_MENU          165
#define ID_VALUE_PLACEHOLDER    32785
#define IDC_PICKER_INDICATOR    1006
#define IDC_PICKER_LOGIN        1011
#define IDC_PICKER_PERSONAL     1012
#define IDC_PICKER_WALLET       1013
#define IDC_PICKER_CLOSE        1014
#define IDC_PICKER_NAV          1015
#define ID_VALUE_FIRST          40000 // chosen values 40000 to 40349
#define ID_VALUE_LAST           40349

// ---------------------------------------------------------------- navigation window
#define IDD_NAVIGATOR           159   // the navigation window
#define IDC_NAV_BAR             1005  // its outlook bar
#define IDC_NAV_TREE_FIRST      40400 // bookmark tree of category 0; category i is 40400 + i
#define IDC_NAV_TREE_LAST       40406
#define IDM_BAR_NOTIFY          0x401 // outlook bar to its owner: folder changed (WM_USER + 1)

// ---------------------------------------------------------------- editor
#define IDB_EDITOR_TABS         134   // seven 16 x 16 tab images, RGB(192,192,192) transparent
#define IDI_OPTIONS             170   // icon of the options page
#define IDB_ROW_HEIGHT          173   // 1 x 16 white strip that sets the grid's row height
// The editor dialog (template 102) and its pages 自定义信息 (132), 选项 (135), 网络导航 (136).
#define IDD_INFO_EDITOR         102
#define IDC_EDITOR_BANNER       1017  // black strip where the banner plays
#define IDC_EDITOR_CLOSE        1034  // 关闭(&X), the default button
#define IDC_EDITOR_HELP         1039  // 帮助(&H)
#define IDD_PAGE_SFIND          132
#define IDC_SFIND_VALUE         1043
#define IDC_SFIND_NEW           1045
#define IDC_SFIND_DELETE        1046
#define IDC_SFIND_SAVE          1047
#define IDC_SFIND_NAME          1048
#define IDC_SFIND_LIST          1049
#define IDD_PAGE_SETTING        135
#define IDC_SETTING_CONFIRM     1017  // the new password again
#define IDC_SETTING_PROTECT     1035  // 设置口令保护
#define IDC_SETTING_APPLY       1036  // 应用
#define IDC_SETTING_PASSWORD    1038  // new password
#define IDC_SETTING_TOOLBAR     1042  // browser toolbar button shown
#define IDC_SETTING_CLIPCLEAR   1050  // 填充后清除剪贴板
#define IDD_PAGE_BMARK          136
#define IDC_BMARK_TREE          1016
#define IDC_BMARK_NAME          1021
#define IDC_BMARK_ADDRESS       1022
#define IDC_BMARK_NOTE          1023
#define IDC_BMARK_DELETE        1024
#define IDC_BMARK_SAVE          1025
#define IDC_BMARK_NEW           1033
// record pages: 网络登录 (129), 个人资料 (130), 电子钱包 (131) and their editable grid.
#define IDC_CELL_EDIT           39999 // the grid's in-place edit box
#define IDD_PAGE_NETLOG         129
#define IDC_NETLOG_LIST         1018
#define IDC_NETLOG_DELETE       1019  // 删除(&D)
#define IDC_NETLOG_NEW          1020  // 新增(&A)
#define IDD_PAGE_PINFO          130
#define IDC_PINFO_DELETE        1026
#define IDC_PINFO_LIST          1027
#define IDC_PINFO_NEW           1031
#define IDD_PAGE_ICFOLD         131
#define IDC_ICFOLD_LIST         1028
#define IDC_ICFOLD_NEW          1029
#define IDC_ICFOLD_DELETE       1030

// ---------------------------------------------------------------- presentation controls
#define IDB_ABOUT               174   // 58 x 44 picture of the about page
// The editor's about page 关于 (template 133) and its two contact links.
#define IDD_PAGE_ABOUT          133
#define IDC_ABOUT_AUTHOR        1040  // the author's contact link
#define IDC_ABOUT_SUPPORT       1041  // the support contact link
