#pragma once
// CClipboardExpiry: when a value the picker put on the clipboard comes off it again,
// platform-free. The tray window feeds it the copy (the clipboard's sequence number read
// right after it), the typed fill and the time, and asks what is due and when to look
// again; it does the clipboard and timer work itself.
//
// After a copy with a delay of N seconds (the "clipclear" setting, 0 = off):
//   - the fill typed: the value goes N seconds after it;
//   - no fill typed within max(N, the unused delay): the value goes and the fill disarms;
//   - at exit: the value goes if it is still waiting.
// "Goes" means: cleared if the clipboard still holds it (its sequence number is the one
// read after the copy); a text copied since by anybody is left alone. With N = 0 nothing
// waits: the value stays, the armed fill waits for the next double click as long as it
// takes. A new copy replaces whatever waited.
#include <cstdint>

namespace velkor {

enum class ClipboardDue {
  kNothing,
  kClear,        // the fill was typed N seconds ago: the value goes
  kClearUnused,  // no fill used the value in time: the value goes, the fill disarms
};

class CClipboardExpiry {
 public:
  using Millis = std::uint64_t;  // a monotonic clock (GetTickCount64)

  static constexpr Millis kUnusedDelayMs = 60000;
  // A clear that found the clipboard held open by another program is tried again after this.
  static constexpr Millis kRetryDelayMs = 250;

  // unusedDelayMs: the least time a chosen value waits for its fill (tests pass less).
  explicit CClipboardExpiry(Millis unusedDelayMs = kUnusedDelayMs) : m_unusedDelay(unusedDelayMs) {}

  // A value went to the clipboard at now; sequence is the clipboard's sequence number read
  // right after the copy, clearSeconds the setting (0: nothing waits).
  void Copied(std::uint32_t sequence, Millis now, unsigned clearSeconds);
  // The fill was typed at now. Only the first fill after a copy counts.
  void FillTyped(Millis now);
  // What falls due at now (nothing before its time).
  ClipboardDue DueAt(Millis now) const;
  // The time from now to the next due time (0 when it has passed); false when nothing waits.
  bool NextDueIn(Millis now, Millis* delay) const;
  // The clipboard could not be opened for a due clear: tried again kRetryDelayMs from now.
  void RetryLater(Millis now);
  // The value came off, or the clipboard holds something else now: nothing waits any more.
  void Forget() { m_state = State::kIdle; }

  // True while a value of ours may be on the clipboard and is to be cleared (at its time, or
  // at exit); *sequence then receives its sequence number.
  bool Waiting(std::uint32_t* sequence = nullptr) const;
  // True while the value waits for its fill (its unused time runs).
  bool WaitsForFill() const { return m_state == State::kWaitingForFill; }

 private:
  enum class State { kIdle, kWaitingForFill, kFilled };

  Millis m_unusedDelay;
  State m_state = State::kIdle;
  std::uint32_t m_sequence = 0;
  Millis m_clearDelay = 0;
  Millis m_due = 0;
};

}  // namespace velkor
