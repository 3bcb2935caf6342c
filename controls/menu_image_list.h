#pragma once
// The program's menu icons: one image list for the whole run, made from bitmap 160
// (seven 24 x 24 images on magenta). Image 0 is a check mark, images 1 to 5 belong to the
// commands 32773 to 32777. The tray window makes it; the side-bar menu draws from it.
#include <windows.h>
#include <commctrl.h>

#include "res/resource_ids.h"

namespace velkor {

// The process-wide list (null until made). It lives until the process ends.
HIMAGELIST& MenuImageList();

// Makes the list from the bitmap resource `bitmapId` of `instance` when there is none yet
// (24 x 24, ILC_COLORDDB | ILC_MASK, room for 5, growing by 1, magenta transparent).
// Returns the list, or null when it cannot be made.
HIMAGELIST CreateMenuImageList(HINSTANCE instance, UINT bitmapId = IDB_MENU_ICONS);

}  // namespace velkor
