/*
 * Loads a menu resource into a tree of popup menus, then measures and paints their items, with a
 * captioned colour bar beside them. The template reader calls TreeSink, which creates popups and
 * appends items. Each item's record lives on the heap; its address goes to the system as item data
 * and comes back in MeasureItem and DrawItem, so a record must last as long as its menu can be
 * shown. The object being loaded owns every popup object in one flat list, whatever the nesting.
 * Icons appear only if the shared image list was made beforehand.
 */
#include "controls/side_bar_menu.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "controls/menu_image_list.h"
#include "controls/side_bar_menu_core.h"
#include "framework/gdi.h"
#include "framework/win_app.h"
#include "framework/wnd.h"

namespace velkor {

namespace {

constexpr UINT kOldMetricsSize = 340;  // NONCLIENTMETRICSA without the padded border

int ComputeOsVersionClass() {
  const DWORD version = ::GetVersion();
  // GetVersion sets the top bit on the Windows 95 family; those systems are classified from this
  // value alone, with the major version passed as 0.
  if (version & 0x80000000u) return sidebar::ClassifyOsVersion(version, false, 0);
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  const bool known = ::GetVersionExA(&info) != FALSE;
  return sidebar::ClassifyOsVersion(version, known, info.dwMajorVersion);
}

sidebar::Rect ToRect(const RECT& r) { return sidebar::Rect{r.left, r.top, r.right, r.bottom}; }
RECT ToRECT(const sidebar::Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// The system menu font, made anew for each use.
HFONT CreateMenuFont() {
  NONCLIENTMETRICSA metrics{};
  // The size here and the one in the call must agree. Systems before Vista refuse the longer
  // structure that includes the padded border.
  metrics.cbSize = kOldMetricsSize;
  if (!::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, kOldMetricsSize, &metrics, 0)) return nullptr;
  return ::CreateFontIndirectA(&metrics.lfMenuFont);
}

// The main window (null: measure on the screen).
HWND MainWindow() {
  CWinApp* app = TheApp();
  return app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr;
}

// The vertical face of the bar's caption: "@幼圆" where the system has it, otherwise
// another vertical ("@") Chinese face. WenQuanYi (listed under its Chinese name "文泉驿"
// in a Chinese locale) comes first: it also has the Latin letters a title may hold.
struct FaceSearch {
  const char* wanted = nullptr;
  bool found = false;
  // The best fallback so far: the first "@" face met, replaced at most once, by the first
  // preferred face.
  std::string firstVertical;
  bool preferred = false;
};

bool IsPreferredFace(const char* face) {
  return std::strstr(face, "WenQuanYi") != nullptr || std::strstr(face, "文泉驿") != nullptr;
}

// Returning 0 ends the enumeration at an exact match, and 1 continues it. A face name starting
// with "@" is the vertical variant of a font, so other names are passed over as fallbacks.
int CALLBACK CollectFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM param) {
  FaceSearch* search = reinterpret_cast<FaceSearch*>(param);
  const char* face = font->lfFaceName;
  if (std::strcmp(face, search->wanted) == 0) {
    search->found = true;
    return 0;
  }
  if (face[0] == '@' && !search->preferred) {
    const bool preferred = IsPreferredFace(face);
    if (search->firstVertical.empty() || preferred) {
      search->firstVertical = face;
      search->preferred = preferred;
    }
  }
  return 1;
}

const std::string& CaptionFaceName() {
  // The search runs once, on first use, and its result is kept for the rest of the run; a font
  // installed later is not noticed.
  static const std::string face = [] {
    FaceSearch search;
    search.wanted = "@幼圆";
    HDC dc = ::GetDC(nullptr);
    // Both passes fill the same search, so a fallback from the GB2312 pass survives the second one
    // unless a preferred face replaces it or the wanted face turns up.
    for (BYTE charset : {BYTE(GB2312_CHARSET), BYTE(DEFAULT_CHARSET)}) {
      LOGFONTA query{};
      query.lfCharSet = charset;
      ::EnumFontFamiliesExA(dc, &query, CollectFace, reinterpret_cast<LPARAM>(&search), 0);
      if (search.found || search.preferred) break;
    }
    ::ReleaseDC(nullptr, dc);
    // With no vertical face at all the wanted name is returned anyway, and the font mapper picks a
    // substitute when the font is created.
    if (search.found || search.firstVertical.empty()) return std::string(search.wanted);
    return search.firstVertical;
  }();
  return face;
}

std::string AppTitle() { return LoadResString(kAppTitleStringId); }

// An opaque ExtTextOut without characters fills the rectangle with the background colour, so no
// brush has to be created and freed. The DC's background colour stays changed afterwards.
void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
  ::SetBkColor(dc, colour);
  ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

void DrawLabel(HDC dc, const std::string& text, RECT r, UINT align) {
  if (text.empty()) return;
  ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, align | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace

// Both constants are set during start-up, in this order because the second reads the first. Static
// initialisers in other source files cannot count on them being set yet.
const int OsVersionClass = ComputeOsVersionClass();
const bool HasModernShell = sidebar::IsModernShellClass(OsVersionClass);

// ---------------------------------------------------------------------- records

void SideBarMenuItem::SetText(const char* narrow) {
  // hasText tells a null text from an empty one, since both leave the string empty.
  hasText = narrow != nullptr;
  text.clear();
  if (!narrow || !*narrow) return;
  // The length -1 makes the count include the terminating null: "Abc" gives 4, the buffer takes 4,
  // and the last resize trims it to 3. A count of 1 is therefore an empty text.
  const int n = ::MultiByteToWideChar(CP_ACP, 0, narrow, -1, nullptr, 0);
  if (n <= 1) return;
  text.resize(static_cast<size_t>(n));
  ::MultiByteToWideChar(CP_ACP, 0, narrow, -1, &text[0], n);
  text.resize(static_cast<size_t>(n - 1));
}

void SideBarMenuItem::SetText(const wchar_t* wide) {
  hasText = wide != nullptr;
  text = wide ? std::wstring(wide) : std::wstring();
}

std::string SideBarMenuItem::GetText() const {
  if (!hasText || text.empty()) return std::string();
  // The explicit length leaves the terminator out of the count, so nothing needs trimming here.
  const int n = ::WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                      nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
  return out;
}

// ---------------------------------------------------------------------- loading

// Builds popups and items as the template reader reports them. Menu 0 is the loaded
// object, menu k its k-th popup object.
class CSideBarMenu::TreeSink : public sidebar::MenuTreeSink {
 public:
  explicit TreeSink(CSideBarMenu& root) : m_root(root) {}

  int CreatePopup() override {
    auto menu = std::make_unique<CSideBarMenu>();
    if (!menu->CreatePopupMenu()) return -1;
    m_root.m_subMenus.push_back(std::move(menu));
    // The size after the push is the new menu's number: the first popup is 1, because 0 stands for
    // the root.
    return static_cast<int>(m_root.m_subMenus.size());
  }

  bool Append(int menu, const std::u16string& text, unsigned flags, unsigned id) override {
    CSideBarMenu* target = Menu(menu);
    if (!target) return false;
    UINT_PTR item = id;
    // For a popup item the id is a menu number from CreatePopup, not a command, and is exchanged
    // for that popup's handle.
    if (flags & sidebar::kFlagPopup) {
      CSideBarMenu* popup = Menu(static_cast<int>(id));
      if (!popup) return false;
      item = reinterpret_cast<UINT_PTR>(popup->m_hMenu);
    }
    // Copies the UTF-16 units one by one; wchar_t is also 16 bits on Windows, so surrogate pairs
    // survive.
    const std::wstring wide(text.begin(), text.end());
    return target->AppendItem(wide.c_str(), flags, item) != FALSE;
  }

  // Padding compares all the items of a menu, so it waits until here instead of running at each
  // Append.
  void Finish(int menu) override {
    if (CSideBarMenu* target = Menu(menu)) target->PadShortcutColumn();
  }

 private:
  CSideBarMenu* Menu(int n) const {
    if (n == 0) return &m_root;
    if (n < 0 || static_cast<size_t>(n) > m_root.m_subMenus.size()) return nullptr;
    return m_root.m_subMenus[static_cast<size_t>(n) - 1].get();
  }
  CSideBarMenu& m_root;
};

CSideBarMenu::CSideBarMenu() = default;

CSideBarMenu::~CSideBarMenu() { ReleaseItems(); }

BOOL CSideBarMenu::LoadFromResource(UINT id) {
  // Integer resource names are 16 bits wide, so higher bits of the id are dropped.
  return LoadFromResource(MAKEINTRESOURCEA(id & 0xFFFF));
}

BOOL CSideBarMenu::LoadFromResource(LPCSTR name) {
  // An object that already has a menu refuses to load another over it.
  if (m_hMenu) return FALSE;
  HINSTANCE module = AppInstance();
  HRSRC found = ::FindResourceA(module, name, MAKEINTRESOURCEA(4) /* RT_MENU */);
  if (!found) return FALSE;
  HGLOBAL loaded = ::LoadResource(module, found);
  const void* data = loaded ? ::LockResource(loaded) : nullptr;
  const DWORD size = ::SizeofResource(module, found);
  if (!data || size == 0) return FALSE;
  if (!CreateMenu()) return FALSE;

  TreeSink sink(*this);
  // A template that fails part-way may already have created popups and items, so everything built
  // so far is released before reporting failure.
  if (!sidebar::ReadMenuTemplate(static_cast<const uint8_t*>(data), size, sink)) {
    ReleaseItems();
    return FALSE;
  }
  // This level itself is drawn by the system: plain items with the record's text.
  const int count = GetMenuItemCount();
  // AppendItem adds to the menu and to m_items together, so a position also serves as the record's
  // index. A failed count of -1 runs no iteration.
  for (int pos = 0; pos < count && static_cast<size_t>(pos) < m_items.size(); ++pos) {
    SideBarMenuItem& record = *m_items[static_cast<size_t>(pos)];
    const std::string text = record.GetText();
    HMENU popup = ::GetSubMenu(m_hMenu, pos);
    if (popup) {
      // ModifyMenu sets the item anew, so the submenu handle is passed again to keep the popup
      // attached.
      ModifyMenu(pos, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(popup), text.c_str());
      record.flags = MF_BYPOSITION | MF_POPUP;
    } else {
      ModifyMenu(pos, MF_BYPOSITION | MF_STRING, record.id, text.c_str());
      record.flags = MF_BYPOSITION | MF_STRING;
    }
  }
  return TRUE;
}

BOOL CSideBarMenu::AppendItem(const wchar_t* text, UINT flags, UINT_PTR id) {
  auto record = std::make_unique<SideBarMenuItem>();
  record->SetText(text);
  record->flags = sidebar::AppendFlags(flags, id);
  record->id = id;
  // The plain pointer is taken before the move empties record. The record itself stays put when
  // m_items grows, which matters because the menu holds its address.
  SideBarMenuItem* data = record.get();
  m_items.push_back(std::move(record));
  return ::AppendMenuA(m_hMenu, data->flags, id, reinterpret_cast<LPCSTR>(data));
}

void CSideBarMenu::PadShortcutColumn() {
  CGdiObject<HFONT> font(CreateMenuFont());
  CClientDC dc(MainWindow());
  if (!dc) return;
  HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
  std::vector<std::string> texts;
  // The smaller count keeps both the menu and the records in range; if the menu query fails with
  // -1, the loops do nothing.
  const int count = std::min<int>(GetMenuItemCount(), static_cast<int>(m_items.size()));
  for (int i = 0; i < count; ++i) texts.push_back(m_items[static_cast<size_t>(i)]->GetText());
  sidebar::PadShortcutColumn(texts, [&](const std::string& s) {
    SIZE size{};
    ::GetTextExtentPoint32A(dc, s.c_str(), static_cast<int>(s.size()), &size);
    return static_cast<int>(size.cx);
  });
  for (int i = 0; i < count; ++i) {
    SideBarMenuItem& record = *m_items[static_cast<size_t>(i)];
    // Only changed texts are written back, since the trip through the ANSI code page can lose
    // characters of an item that needed no padding. The record is altered in place, so the address
    // held by the menu stays valid.
    if (texts[static_cast<size_t>(i)] != record.GetText()) record.SetText(texts[static_cast<size_t>(i)].c_str());
  }
  // GDI does not delete a font properly while it is selected, so the old one goes back before font
  // is destroyed.
  if (old) ::SelectObject(dc, old);
}

// Destroying a menu also destroys the submenus attached to it, so the popup objects go first,
// while their handles are still valid. Going from last to first also destroys a nested popup
// before its parent when it was created later.
void CSideBarMenu::ReleaseItems() {
  while (!m_subMenus.empty()) m_subMenus.pop_back();  // last first; each destroys its popup
  m_items.clear();
  CMenu::DestroyMenu();
}

// Compares addresses without following the pointer, so any value may be tested. Only the records
// of this level count, not those of its popups.
bool CSideBarMenu::OwnsItemData(ULONG_PTR data) const {
  if (!data) return false;
  for (const auto& record : m_items)
    if (reinterpret_cast<ULONG_PTR>(record.get()) == data) return true;
  return false;
}

// ---------------------------------------------------------------------- measuring

void CSideBarMenu::MeasureItem(MEASUREITEMSTRUCT* mis) {
  if (!mis) return;
  const SideBarMenuItem* record = reinterpret_cast<const SideBarMenuItem*>(mis->itemData);
  if (!record) return;
  const int barHeight = ::GetSystemMetrics(SM_CYMENU);
  if (record->flags & MF_SEPARATOR) {
    const sidebar::Size s = sidebar::SeparatorSize(barHeight);
    mis->itemWidth = static_cast<UINT>(s.cx);
    mis->itemHeight = static_cast<UINT>(s.cy);
    return;
  }
  CGdiObject<HFONT> font(CreateMenuFont());
  CClientDC dc(MainWindow());
  // Without the modern shell, or when the font could not be made, the text is measured in whatever
  // font the DC already has.
  HGDIOBJ old = HasModernShell && font && dc ? ::SelectObject(dc, font) : nullptr;
  // Stays 0 when there is no DC, and the item then gets the size of an empty text.
  int textWidth = 0;
  if (dc) {
    // Class 1 and above measures the wide text directly; below that the ANSI text is measured, and
    // its width is adjusted using its length in bytes.
    if (OsVersionClass >= 1) {
      SIZE size{};
      ::GetTextExtentPoint32W(dc, record->text.c_str(), static_cast<int>(record->text.size()), &size);
      textWidth = size.cx;
    } else {
      const std::string narrow = record->GetText();
      RECT r{0, 0, 0, 0};
      ::DrawTextA(dc, narrow.c_str(), static_cast<int>(narrow.size()), &r, DT_SINGLELINE | DT_CALCRECT | DT_VCENTER);
      textWidth = sidebar::OldSystemTextWidth(r.right - r.left, narrow.size());
    }
  }
  if (old) ::SelectObject(dc, old);
  const sidebar::Size s = sidebar::ItemSize(textWidth, barHeight);
  mis->itemWidth = static_cast<UINT>(s.cx);
  mis->itemHeight = static_cast<UINT>(s.cy);
}

// ---------------------------------------------------------------------- drawing

void CSideBarMenu::PaintSideBar(HDC dc, const RECT& item) {
  const sidebar::Rect bar = sidebar::SideBarRect(ToRect(item));
  RECT clip{};
  // If the clip box cannot be read, the bar's own bottom is used, as though nothing below were cut
  // off.
  const int clipBottom = ::GetClipBox(dc, &clip) != ERROR ? clip.bottom : bar.bottom;
  const sidebar::Rect shown = sidebar::VisibleSideBar(ToRect(item), clipBottom);
  // The ramp covers the full bar, not just the visible part, so a row keeps its colour however
  // much of the bar shows. The loop indexes it by visible row, so shown must never be taller than
  // bar.
  const std::vector<uint32_t> ramp = sidebar::SideBarRamp(bar.Height());
  for (int row = 0; row < shown.Height(); ++row) {
    const RECT line{bar.left, bar.top + row, bar.right, bar.top + row + 1};
    FillSolid(dc, line, ramp[static_cast<size_t>(row)]);
  }

  // A negative height asks for the character height, here 15 units, instead of the cell height.
  CGdiObject<HFONT> font(::CreateFontA(-15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                       OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS, DRAFT_QUALITY,
                                       FIXED_PITCH | FF_MODERN, CaptionFaceName().c_str()));
  // Declared after font and so destroyed before it, which lets the font leave the DC before it is
  // deleted.
  CSelectObject keep(dc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(SYSTEM_FONT));
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, RGB(189, 189, 255));
  // The title sits at the foot of the bar as it shows: a menu shorter than the bar would
  // otherwise cut off its first characters.
  for (const sidebar::CaptionPiece& piece : sidebar::CaptionPieces(AppTitle(), shown))
    ::TextOutA(dc, piece.at.x, piece.at.y, piece.text.c_str(), static_cast<int>(piece.text.size()));
}

void CSideBarMenu::DrawItem(DRAWITEMSTRUCT* dis) {
  if (!dis || !dis->hDC) return;
  const SideBarMenuItem* record = reinterpret_cast<const SideBarMenuItem*>(dis->itemData);
  if (!record) return;
  HDC dc = dis->hDC;
  CSaveDC saved(dc);
  const sidebar::Rect r = ToRect(dis->rcItem);

  if (record->flags & MF_SEPARATOR) {
    RECT line = ToRECT(sidebar::SeparatorLineRect(r));
    ::DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    return;
  }

  const bool selected = (dis->itemState & ODS_SELECTED) != 0;
  const bool grayed = (dis->itemState & ODS_GRAYED) != 0;
  const int image = sidebar::ImageIndexFor(dis->itemID, (dis->itemState & ODS_CHECKED) != 0);

  // One item's command carries the whole bar, so the bar is painted only when that item is drawn.
  // The inner scope ends its saved DC state before the content is painted.
  if (dis->itemID == sidebar::kSideBarCommand) {
    CSaveDC barState(dc);
    PaintSideBar(dc, dis->rcItem);
  }

  const sidebar::Rect q = sidebar::ContentRect(r);
  COLORREF textColour;
  if (selected) {
    const std::vector<uint32_t> ramp = sidebar::SelectionRamp(q.Width());
    // One strip per pixel column, each with its own ramp entry, makes the selection shade from
    // left to right.
    for (int col = 0; col < q.Width(); ++col) {
      const RECT strip{q.left + col, q.top, q.left + col + 1, q.bottom};
      FillSolid(dc, strip, ramp[static_cast<size_t>(col)]);
    }
    textColour = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else {
    FillSolid(dc, ToRECT(q), ::GetSysColor(COLOR_MENU));
    textColour = ::GetSysColor(COLOR_MENUTEXT);
  }

  HIMAGELIST images = MenuImageList();
  // A negative index, a list not yet made or one with too few images just means no icon; the text
  // is still drawn. This has to follow the background fill, which would otherwise cover the icon.
  if (image >= 0 && images && image < ImageList_GetImageCount(images)) {
    const sidebar::Point at = sidebar::IconOrigin(r);
    ImageList_Draw(images, image, dc, at.x, at.y, ILD_TRANSPARENT);
  }

  const std::string text = record->GetText();
  if (text.empty()) return;
  const sidebar::SplitText parts = sidebar::SplitItemText(text);
  const RECT t = ToRECT(sidebar::TextRect(r, parts.hasTab));
  // FillSolid left its last colour as the background colour; transparent mode keeps the text from
  // painting boxes of it over the ramp.
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  // Label and shortcut share one rectangle, aligned to its left and right edges.
  auto drawBoth = [&](const RECT& at, COLORREF colour) {
    ::SetTextColor(dc, colour);
    DrawLabel(dc, parts.label, at, DT_LEFT);
    if (parts.hasTab) DrawLabel(dc, parts.shortcut, at, DT_RIGHT);
  };
  if (!grayed) {
    drawBoth(t, textColour);
  } else if (!selected) {
    // The light copy sits one pixel right and down, so a text at (20, 4) gets its highlight at
    // (21, 5). It is drawn first so that the grey text lies on top and looks engraved.
    const RECT shifted{t.left + 1, t.top + 1, t.right + 1, t.bottom + 1};
    drawBoth(shifted, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    drawBoth(t, ::GetSysColor(COLOR_GRAYTEXT));
  } else {
    // On the selection ramp a disabled item gets a single pass in the menu colour, without the
    // highlight copy.
    drawBoth(t, ::GetSysColor(COLOR_MENU));
  }
  ::SetBkMode(dc, oldMode);
}

}  // namespace velkor
