// GDI owners: selections are put back, objects and DCs are released.
#include "framework/gdi.h"

#include <gtest/gtest.h>

#include <utility>

namespace velkor {
namespace {

// Checks the GDI wrappers by asking GDI itself: GetCurrentObject shows what a DC holds, and
// GetObjectType gives 0 for a deleted handle. Raw handles are saved first, because the wrappers
// are emptied or gone when the checks run.
TEST(Gdi, SelectionIsRestoredAndObjectsAreDeleted) {
  CMemDC dc;
  ASSERT_NE(dc.Get(), nullptr);
  const HGDIOBJ originalBitmap = ::GetCurrentObject(dc, OBJ_BITMAP);
  const HGDIOBJ originalBrush = ::GetCurrentObject(dc, OBJ_BRUSH);
  HBITMAP bitmapHandle = nullptr;
  HBRUSH brushHandle = nullptr;
  {
    CBitmap bitmap(::CreateCompatibleBitmap(dc, 8, 8));
    CBrush brush(::CreateSolidBrush(RGB(1, 2, 3)));
    bitmapHandle = bitmap;
    brushHandle = brush;
    // Declared after the bitmap and so destroyed before it: GDI does not delete a bitmap that is
    // still selected into a DC.
    CSelectObject keepBitmap(dc, bitmap);
    {
      CSelectObject keepBrush(dc, brush);
      EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), brushHandle);
    }
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), originalBrush);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BITMAP), bitmapHandle);
  }
  EXPECT_EQ(::GetCurrentObject(dc, OBJ_BITMAP), originalBitmap);
  EXPECT_EQ(::GetObjectType(bitmapHandle), 0u) << "deleted after being selected out";
  EXPECT_EQ(::GetObjectType(brushHandle), 0u);
}

TEST(Gdi, MovedObjectHasOneOwner) {
  CRgn first(::CreateRectRgn(0, 0, 4, 4));
  HRGN handle = first;
  CRgn second(std::move(first));
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_EQ(second.Get(), handle);
  // The new region exists before Reset deletes the old one, so it cannot have been given the old
  // handle value and mislead the next check.
  second.Reset(::CreateRectRgn(0, 0, 2, 2));
  EXPECT_EQ(::GetObjectType(handle), 0u);
  HRGN released = second.Release();
  EXPECT_EQ(second.Get(), nullptr);
  EXPECT_EQ(::GetObjectType(released), static_cast<DWORD>(OBJ_REGION)) << "released, not deleted";
  ::DeleteObject(released);
}

TEST(Gdi, SaveDcRestoresState) {
  CMemDC dc;
  ::SetTextColor(dc, RGB(9, 9, 9));
  {
    CSaveDC saved(dc);
    ::SetTextColor(dc, RGB(200, 0, 0));
  }
  EXPECT_EQ(::GetTextColor(dc), RGB(9, 9, 9));
}

}  // namespace
}  // namespace velkor
