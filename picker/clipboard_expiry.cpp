/*
 * Keeps a single deadline for the copied value: a copy sets it, the first fill after that sets it
 * anew, and a retry moves it. The queries change nothing and only compare it with the caller's
 * clock, so a due value is reported again until the state or the deadline changes.
 */
#include "picker/clipboard_expiry.h"

namespace velkor {

void CClipboardExpiry::Copied(std::uint32_t sequence, Millis now, unsigned clearSeconds) {
  if (clearSeconds == 0) {
    m_state = State::kIdle;
    return;
  }
  m_state = State::kWaitingForFill;
  m_sequence = sequence;
  m_clearDelay = static_cast<Millis>(clearSeconds) * 1000;
  // With the default unused delay, 10 seconds gives now + 60000 and 90 seconds gives now + 90000.
  m_due = now + (m_clearDelay > m_unusedDelay ? m_clearDelay : m_unusedDelay);
}

void CClipboardExpiry::FillTyped(Millis now) {
  if (m_state != State::kWaitingForFill) return;
  m_state = State::kFilled;
  // This can bring the deadline forward: with a 10 second delay, a fill 5 seconds after the copy
  // makes the value due at 15 seconds, not 60.
  m_due = now + m_clearDelay;
}

ClipboardDue CClipboardExpiry::DueAt(Millis now) const {
  if (m_state == State::kIdle || now < m_due) return ClipboardDue::kNothing;
  return m_state == State::kWaitingForFill ? ClipboardDue::kClearUnused : ClipboardDue::kClear;
}

bool CClipboardExpiry::NextDueIn(Millis now, Millis* delay) const {
  if (m_state == State::kIdle) return false;
  *delay = now < m_due ? m_due - now : 0;
  return true;
}

void CClipboardExpiry::RetryLater(Millis now) {
  if (m_state != State::kIdle) m_due = now + kRetryDelayMs;
}

bool CClipboardExpiry::Waiting(std::uint32_t* sequence) const {
  if (m_state == State::kIdle) return false;
  if (sequence) *sequence = m_sequence;
  return true;
}

}  // namespace velkor
