/*
 * Checks when a copied value has to leave the clipboard. The class gets the time with every call,
 * so the tests step through minutes without waiting. Copied starts a wait, FillTyped turns it into
 * one counted from the fill, and DueAt and NextDueIn answer questions without ending it. Whoever
 * does the clearing calls Forget afterwards, or RetryLater if the clipboard was busy.
 */
#include "picker/clipboard_expiry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velkor {
namespace {

using Millis = CClipboardExpiry::Millis;
// Not zero, so a due time counted from 0 instead of from the copy would show.
constexpr Millis kCopyAt = 1000;
// A fill 0 ms after the copy is a real case, so "no fill" needs a value outside the delays.
constexpr long long kNoFill = -1;

// Without a fill the value is due at the larger of its own seconds and the unused delay: 90 s
// beats 60000 ms. With one, its seconds count from the fill: 10 s and a fill at 2000 make 12000.
TEST(ClipboardExpiry, WhenTheCopiedValueFallsDue) {
  struct Case {
    unsigned seconds;
    Millis unusedDelay;
    long long fillAfter;  // ms after the copy, kNoFill: never
    Millis dueAfter;      // ms after the copy
    ClipboardDue due;
  } cases[] = {
      {10, 60000, 2000, 12000, ClipboardDue::kClear},
      {10, 60000, 0, 10000, ClipboardDue::kClear},
      {10, 60000, kNoFill, 60000, ClipboardDue::kClearUnused},
      {60, 60000, kNoFill, 60000, ClipboardDue::kClearUnused},
      {90, 60000, kNoFill, 90000, ClipboardDue::kClearUnused},
      {90, 60000, 70000, 160000, ClipboardDue::kClear},
      {10, 60000, 65000, 75000, ClipboardDue::kClear},  // typed before the unused clear ran
      {3600, 60000, 5, 3600005, ClipboardDue::kClear},
      {1, 500, kNoFill, 1000, ClipboardDue::kClearUnused},  // never before N
      {2, 500, 100, 2100, ClipboardDue::kClear},
      {1, 3000, kNoFill, 3000, ClipboardDue::kClearUnused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s, unused " << c.unusedDelay << ", fill "
                                    << c.fillAfter);
    CClipboardExpiry expiry(c.unusedDelay);
    expiry.Copied(77, kCopyAt, c.seconds);
    std::uint32_t sequence = 0;
    ASSERT_TRUE(expiry.Waiting(&sequence));
    EXPECT_EQ(sequence, 77u);
    EXPECT_TRUE(expiry.WaitsForFill());
    if (c.fillAfter != kNoFill) {
      // Before the fill only the unused clear can be due, at max(N, the unused delay).
      const Millis unusedDue = std::max<Millis>(c.seconds * 1000ull, c.unusedDelay);
      // The fill at 65000 comes when the unused clear has been due since 60000 but not carried
      // out. FillTyped still replaces it, and the value is then due at 75000.
      EXPECT_EQ(expiry.DueAt(kCopyAt + c.fillAfter),
                static_cast<Millis>(c.fillAfter) < unusedDue ? ClipboardDue::kNothing
                                                              : ClipboardDue::kClearUnused);
      expiry.FillTyped(kCopyAt + c.fillAfter);
      EXPECT_FALSE(expiry.WaitsForFill());
    }
    const Millis due = kCopyAt + c.dueAfter;
    Millis delay = 0;
    ASSERT_TRUE(expiry.NextDueIn(kCopyAt, &delay));
    EXPECT_EQ(delay, c.dueAfter);
    EXPECT_EQ(expiry.DueAt(kCopyAt), ClipboardDue::kNothing);
    // The due moment itself counts as due, one millisecond earlier does not. Asking late, or more
    // than once, gives the same answer.
    EXPECT_EQ(expiry.DueAt(due - 1), ClipboardDue::kNothing);
    EXPECT_EQ(expiry.DueAt(due), c.due);
    EXPECT_EQ(expiry.DueAt(due + 100000), c.due);
    // An overdue value gives a delay of 0 instead of a difference below zero.
    ASSERT_TRUE(expiry.NextDueIn(due + 5, &delay));
    EXPECT_EQ(delay, 0u);
    EXPECT_TRUE(expiry.Waiting());  // until the adapter has dealt with it
    expiry.Forget();
    EXPECT_FALSE(expiry.Waiting());
    EXPECT_EQ(expiry.DueAt(due), ClipboardDue::kNothing);
    EXPECT_FALSE(expiry.NextDueIn(due, &delay));
  }
}

// A time of 0 seconds switches clearing off: the copy leaves nothing waiting, and a later fill
// can't start a clear either.
TEST(ClipboardExpiry, OffKeepsNothingWaitingNotEvenAtExit) {
  CClipboardExpiry expiry;
  expiry.Copied(5, kCopyAt, 0);
  expiry.FillTyped(kCopyAt + 10);
  Millis delay = 0;
  EXPECT_FALSE(expiry.Waiting());
  EXPECT_FALSE(expiry.WaitsForFill());
  EXPECT_FALSE(expiry.NextDueIn(kCopyAt, &delay));
  for (Millis later : {Millis{0}, Millis{60000}, Millis{10000000}})
    EXPECT_EQ(expiry.DueAt(kCopyAt + later), ClipboardDue::kNothing);
}

TEST(ClipboardExpiry, OnlyTheFirstFillAfterACopyCounts) {
  CClipboardExpiry expiry;
  expiry.FillTyped(500);  // nothing copied: nothing starts
  EXPECT_FALSE(expiry.Waiting());
  expiry.Copied(5, kCopyAt, 10);
  expiry.FillTyped(kCopyAt + 1000);
  // If this fill counted, the clear would move from 11000 to 18000 after the copy.
  expiry.FillTyped(kCopyAt + 8000);  // does not put the clear off
  EXPECT_EQ(expiry.DueAt(kCopyAt + 11000), ClipboardDue::kClear);
}

// The second copy starts afresh at 5000: the fill typed for the first value no longer counts, and
// the new one waits for its own. Its 10 s give way to the unused delay of 60000, while 120 s
// exceed it.
TEST(ClipboardExpiry, ANewCopyReplacesWhatWaited) {
  struct Case {
    unsigned secondSeconds;
    bool waiting;
    Millis dueAfterSecond;
  } cases[] = {{10, true, 60000}, {120, true, 120000}, {0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondSeconds);
    CClipboardExpiry expiry;
    expiry.Copied(5, kCopyAt, 10);
    expiry.FillTyped(kCopyAt + 1000);
    const Millis second = kCopyAt + 5000;
    expiry.Copied(9, second, c.secondSeconds);
    std::uint32_t sequence = 0;
    ASSERT_EQ(expiry.Waiting(&sequence), c.waiting);
    // The first value's clear (at 11 s) is gone with it.
    EXPECT_EQ(expiry.DueAt(kCopyAt + 11000), ClipboardDue::kNothing);
    // A second copy with clearing off drops the first value's wait and starts none.
    if (!c.waiting) continue;
    EXPECT_EQ(sequence, 9u);
    EXPECT_TRUE(expiry.WaitsForFill());
    EXPECT_EQ(expiry.DueAt(second + c.dueAfterSecond - 1), ClipboardDue::kNothing);
    EXPECT_EQ(expiry.DueAt(second + c.dueAfterSecond), ClipboardDue::kClearUnused);
  }
}

TEST(ClipboardExpiry, ABusyClipboardIsTriedAgainShortlyAfter) {
  for (long long fillAfter : {kNoFill, 0LL}) {
    SCOPED_TRACE(fillAfter);
    CClipboardExpiry expiry;
    expiry.Copied(5, kCopyAt, 10);
    if (fillAfter != kNoFill) expiry.FillTyped(kCopyAt);
    // Both kinds of clear are tried, since a retry must keep the kind and move only the time.
    const ClipboardDue kind = fillAfter == kNoFill ? ClipboardDue::kClearUnused : ClipboardDue::kClear;
    const Millis due = kCopyAt + (fillAfter == kNoFill ? 60000 : 10000);
    ASSERT_EQ(expiry.DueAt(due), kind);
    expiry.RetryLater(due);
    // Right after RetryLater nothing is due, so a caller that asks again at once does not spin on
    // the busy clipboard.
    EXPECT_EQ(expiry.DueAt(due), ClipboardDue::kNothing);
    Millis delay = 0;
    ASSERT_TRUE(expiry.NextDueIn(due, &delay));
    EXPECT_EQ(delay, CClipboardExpiry::kRetryDelayMs);
    EXPECT_EQ(expiry.DueAt(due + CClipboardExpiry::kRetryDelayMs), kind);
  }
  // With nothing copied, a retry must not start a wait.
  CClipboardExpiry idle;
  idle.RetryLater(kCopyAt);
  EXPECT_FALSE(idle.Waiting());
}

}  // namespace
}  // namespace velkor
