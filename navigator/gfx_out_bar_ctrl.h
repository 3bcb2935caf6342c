#pragma once
// CGfxOutBarCtrl: the outlook bar. A child control that stacks folders, each shown as a
// raised header (icon and centred caption on a textured face); one folder is open, its
// header and those above it at the top, the rest at the bottom, and the band between them
// shows the open folder's content window (supplied by the owner, not owned).
//
// Under the mouse: the header under the cursor is highlighted (a 100 ms timer removes the
// highlight once the cursor has left), the cursor is the program's hand over headers, and
// pressing a header holds the mouse in a nested loop until release: releasing over another
// header than the open one opens that folder. Changing folders slides the contents (drawn
// from two off-screen pictures) when the flags ask for animation.
//
// The geometry and the animation's frames are in out_bar_layout.h. After every SelectFolder
// the owner gets UM_BARNOTIFY (0x401) with OBN_FOLDERCHANGED and the new index.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/gdi.h"
#include "framework/wnd.h"
#include "navigator/out_bar_layout.h"

namespace velkor {

class CImageList;

class COutBarFolder {
 public:
  COutBarFolder(const char* caption, CWnd* child) : caption(caption ? caption : ""), child(child) {}
  virtual ~COutBarFolder() = default;
  std::string caption;
  CWnd* child = nullptr;  // not owned; may be null
};

class CGfxOutBarCtrl : public CWnd {
 public:
  static constexpr UINT UM_BARNOTIFY = WM_USER + 1;
  static constexpr WPARAM OBN_FOLDERCHANGED = 5;
  static constexpr unsigned OBF_ANIMATE = 0x100;
  static constexpr UINT_PTR kHoverTimer = 1;
  static constexpr UINT kHoverPeriodMs = 100;

  CGfxOutBarCtrl();
  ~CGfxOutBarCtrl() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, unsigned flags);
  // The window that gets the notifications; the parent when none is set.
  void SetOwner(CWnd* owner) { m_owner = owner; }

  int AppendFolder(const char* caption, CWnd* child);
  int FolderCount() const { return static_cast<int>(m_folders.size()); }
  CWnd* FolderChild(int index) const;
  std::string FolderCaption(int index) const;
  CImageList* SetHeaderImages(CImageList* images);
  BOOL SetHeaderBitmap(UINT bitmapId);
  // Opens folder i; an index outside the folders is ignored.
  void SelectFolder(int index);
  bool HeaderRect(int index, RECT* rc) const;
  void ContentRect(RECT* rc) const;
  int HeaderAt(POINT pt) const;
  void PaintHeader(HDC dc, int index, const RECT& rect, bool pressed);
  void HoverHeader(int index);
  void AnimateSwitch(int from, int to);

  int CurrentFolder() const { return m_current; }
  int HoverFolder() const { return m_hover; }
  // True while a header press holds the mouse (the nested loop runs).
  bool IsPressing() const { return m_pressing; }
  // Called from PostNcDestroy, once the window is gone and no handler of it runs.
  void SetGoneCallback(std::function<void()> gone) { m_gone = std::move(gone); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(CREATESTRUCTA* cs) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(HDC dc) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnMouseMove(UINT flags, POINT pt) override;
  void OnTimer(UINT_PTR id) override;
  BOOL OnSetCursor(HWND hwnd, UINT hitTest, UINT message) override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  void PostNcDestroy() override;

  std::vector<std::unique_ptr<COutBarFolder>> m_folders;
  int m_current = 1;
  int m_hover = -1;
  unsigned m_flags = 0;
  int m_headerHeight = 22;
  int m_animDelay = 10;
  CImageList* m_headerImages = nullptr;
  CBitmap m_headerBitmap;
  HCURSOR m_handCursor = nullptr;
  COLORREF m_crBack, m_crLine, m_crFace, m_crHilight, m_crDkShadow;

 private:
  OutBarLayout Layout() const;
  bool ValidFolder(int index) const { return index >= 0 && index < FolderCount(); }
  void DrawHoverPaths(HDC dc, int index, COLORREF outer, COLORREF inner);
  void PrintChild(HDC dc, int index);
  void PressLoop(int index, const RECT& rc);
  CWnd* m_owner = nullptr;
  bool m_pressing = false;
  std::function<void()> m_gone;
};

}  // namespace velkor
