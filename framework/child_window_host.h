#pragma once
// IChildWindowHost: what a tool window (the picker, the navigation window, the editor)
// needs from the window that owns it, and nothing more. The owner (the tray window)
// implements it and hands it to the tool window when it creates it, so that a tool window
// knows nothing of its owner's class and can be tested with a small stand-in.
//
// Commands still travel up the command route (a tool window sends WM_COMMAND to its parent
// window); this interface is for what is not a command: the tool window's end, whether a
// chosen value waits to be filled, and the state of the other tool windows.
#include <cstdint>

namespace velkor {

// Which tool window reports its end.
enum class ChildWindowKind : int {
  kPicker = 1,
  kNavigator = 2,
};

class IChildWindowHost {
 public:
  // Called by a tool window from its WM_DESTROY handling: the owner forgets it (it must not
  // delete it there; the tool window deletes itself once its window is gone).
  virtual void ChildClosed(ChildWindowKind kind) = 0;
  // true: a chosen value went to the clipboard, the next double click elsewhere types it;
  // clipboardSequence is the clipboard's sequence number read right after the copy (the
  // owner takes the value off again later, but only while the clipboard still shows it).
  // false: a choice failed (its value could not be read or copied); a fill armed before
  // must not paste whatever the clipboard holds now. clipboardSequence is 0 then.
  virtual void SetFillPending(bool pending, std::uint32_t clipboardSequence) = 0;
  // True while the navigation window is open.
  virtual bool IsNavigatorOpen() const = 0;

 protected:
  ~IChildWindowHost() = default;  // not deleted through the interface
};

}  // namespace velkor
