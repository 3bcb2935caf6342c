// The guarded heap these test programs run on: a block's pages are no longer accessible
// once it is freed, and the page after a block's end never is, so a use after free or an
// overrun faults at the first touch.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace velkor {
namespace {

// Whether the byte at p can be read and written without a fault.
bool Accessible(const void* p) {
  MEMORY_BASIC_INFORMATION info{};
  if (!VirtualQuery(p, &info, sizeof info)) return false;
  return info.State == MEM_COMMIT && (info.Protect & (PAGE_READWRITE | PAGE_EXECUTE_READWRITE)) &&
         !(info.Protect & PAGE_GUARD);
}

#ifndef VELKOR_GUARDED_HEAP
#define SKIP_WITHOUT_GUARDED_HEAP() GTEST_SKIP() << "built without the guarded heap"
#else
#define SKIP_WITHOUT_GUARDED_HEAP() (void)0
#endif

TEST(GuardedHeap, FreedBlocksAndThePageAfterEachBlockAreInaccessible) {
  SKIP_WITHOUT_GUARDED_HEAP();
  for (size_t size : {size_t{1}, size_t{16}, size_t{100}, size_t{4080}, size_t{4096},
                      size_t{70000}, size_t{3u << 20}}) {
    SCOPED_TRACE(size);
    char* block = new char[size];
    block[0] = 1;
    block[size - 1] = 2;
    EXPECT_TRUE(Accessible(block));
    EXPECT_TRUE(Accessible(block + size - 1));
    // The block ends within 16 bytes of its last page; the next page is never there.
    const uintptr_t end = reinterpret_cast<uintptr_t>(block) + ((size + 15) & ~size_t{15});
    EXPECT_EQ(end % 4096, 0u);
    EXPECT_FALSE(Accessible(reinterpret_cast<const void*>(end)));
    delete[] block;
    EXPECT_FALSE(Accessible(block)) << "a freed block is gone at once";
    EXPECT_FALSE(Accessible(block + size - 1));
  }
}

TEST(GuardedHeap, FreedAddressesAreNotHandedOutAgainSoon) {
  SKIP_WITHOUT_GUARDED_HEAP();
  auto* first = new std::string("first");
  const void* firstAt = first;
  delete first;
  for (int i = 0; i < 2000; ++i) {
    std::unique_ptr<std::string> next(new std::string("next"));
    ASSERT_NE(static_cast<const void*>(next.get()), firstAt) << "after " << i << " blocks";
  }
  EXPECT_FALSE(Accessible(firstAt));
}

}  // namespace
}  // namespace velkor
