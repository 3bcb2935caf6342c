#pragma once
// CImageList: a common-controls image list. The object owns the list it created or was
// given with Attach, and destroys it with itself; Detach hands it back to the caller.
#include <windows.h>
#include <commctrl.h>

namespace velkor {

class CImageList {
 public:
  CImageList() = default;
  ~CImageList();
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  // An empty list of cx by cy images (ILC_* flags), room for `initial`, growing by `grow`.
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  // A list cut from the application's bitmap resource into images `cx` wide (the height is
  // the bitmap's); pixels of `mask` are transparent. 256-colour pictures keep their colours.
  BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);

  // Adds the images of `bitmap` (its width cut into images of the list's width); pixels of
  // `mask` are transparent. Returns the index of the first image, -1 on failure. The caller
  // keeps the bitmap.
  int Add(HBITMAP bitmap, COLORREF mask);
  // Adds the images of the application's bitmap resource `bitmapId`.
  int AddResource(UINT bitmapId, COLORREF mask);
  int GetImageCount() const;
  BOOL GetIconSize(int* cx, int* cy) const;
  BOOL Draw(HDC dc, int image, POINT pt, UINT style) const;

  BOOL Attach(HIMAGELIST list);  // fails when the object already holds one
  HIMAGELIST Detach();
  BOOL DeleteImageList();
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  operator HIMAGELIST() const { return m_hImageList; }

  HIMAGELIST m_hImageList = nullptr;
};

}  // namespace velkor
