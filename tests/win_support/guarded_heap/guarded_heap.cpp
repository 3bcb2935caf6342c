// The guarded heap of the Win32 test programs: a replacement of the global operator new and
// delete in which every block has pages of its own, placed so that it ends where its pages
// end, followed by a page that is never committed. A freed block's pages are decommitted at
// once and its address range is kept out of use for a long while (a quarantine), so that
// any use of freed memory, and any read or write past a block's end, faults at the first
// touch instead of passing silently.
//
// Linked into the test programs only (never into velkor.exe). Within a 32-bit address
// space the heap keeps to budgets: small blocks come from one reserved arena, blocks of
// 64 KB and more get a reservation of their own; once a budget is spent (or Windows refuses
// a reservation) blocks come from the process heap as usual, and the heap tells apart its
// own blocks by their address. malloc and free are left alone (the C runtime is a DLL and
// pairs them itself).
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <new>

namespace {

constexpr size_t kPage = 4096;
constexpr size_t kAlign = 16;                    // as the default new of the platform
constexpr size_t kHeader = 16;                   // before the block, in its first page
constexpr size_t kOwnReservationFrom = 64 * 1024;
constexpr size_t kArenaBytes = 512u << 20;       // address space for small blocks
constexpr size_t kArenaPages = kArenaBytes / kPage;
constexpr size_t kQuarantinePages = 96u << 8;    // 96 MB of freed small ranges kept out of use
constexpr size_t kMaxRunPages = kOwnReservationFrom / kPage + 2;  // data pages + guard
constexpr size_t kLargeQuarantineBytes = 192u << 20;
constexpr size_t kLargeQuarantineSlots = 256;
constexpr size_t kCommitBudget = 512u << 20;     // committed bytes of live guarded blocks
constexpr uint32_t kMagicLive = 0x6C697665;      // "live"
constexpr uint32_t kNone = 0xFFFFFFFFu;

struct Header {
  uint32_t magic;
  uint32_t size;        // bytes asked for
  uint32_t firstPage;   // arena page index, or kNone for an own reservation
  uint32_t pages;       // pages of the run (data pages + the guard page)
};
static_assert(sizeof(Header) == kHeader, "the header fills its 16 bytes");

struct LargeRange {
  void* base;
  size_t bytes;
};

struct State {
  bool ready = false;
  bool broken = false;        // no arena: everything from the process heap
  char* arena = nullptr;
  size_t nextPage = 0;        // first page never used so far
  // Freed runs waiting in the quarantine, oldest first: a ring of first-page indexes.
  uint32_t* ring = nullptr;
  size_t ringHead = 0, ringCount = 0, ringSlots = 0;
  size_t quarantined = 0;     // pages in the ring
  // Runs that left the quarantine, by length: free lists linked through `links`.
  uint32_t* links = nullptr;  // per arena page: the next free run of the same length
  uint8_t* runPages = nullptr;  // per arena page: the length of the run starting there
  uint32_t freeRuns[kMaxRunPages + 1];
  LargeRange large[kLargeQuarantineSlots];
  size_t largeHead = 0, largeCount = 0, largeBytes = 0;
  size_t committed = 0;
  HANDLE heap = nullptr;
};

SRWLOCK g_lock = SRWLOCK_INIT;
State g_state;

void* Reserve(size_t bytes) { return VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS); }

void* TablePages(size_t bytes) {
  return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void Init(State& s) {
  s.ready = true;
  s.heap = GetProcessHeap();
  for (uint32_t& head : s.freeRuns) head = kNone;
  s.ringSlots = kArenaPages / 2;
  s.arena = static_cast<char*>(Reserve(kArenaBytes));
  s.ring = static_cast<uint32_t*>(TablePages(s.ringSlots * sizeof(uint32_t)));
  s.links = static_cast<uint32_t*>(TablePages(kArenaPages * sizeof(uint32_t)));
  s.runPages = static_cast<uint8_t*>(TablePages(kArenaPages));
  s.broken = !s.arena || !s.ring || !s.links || !s.runPages;
}

bool InArena(const State& s, const void* p) {
  const char* c = static_cast<const char*>(p);
  return s.arena && c >= s.arena && c < s.arena + kArenaBytes;
}

// Moves the oldest quarantined runs to the free lists until the quarantine is within bounds.
void Release(State& s) {
  while (s.ringCount > 0 && (s.quarantined > kQuarantinePages || s.ringCount == s.ringSlots)) {
    const uint32_t first = s.ring[s.ringHead];
    s.ringHead = (s.ringHead + 1) % s.ringSlots;
    --s.ringCount;
    const uint32_t pages = s.runPages[first];
    s.quarantined -= pages;
    s.links[first] = s.freeRuns[pages];
    s.freeRuns[pages] = first;
  }
}

// A run of `pages` arena pages (the last one stays a guard), or kNone.
uint32_t TakeRun(State& s, uint32_t pages) {
  if (s.freeRuns[pages] != kNone) {
    const uint32_t first = s.freeRuns[pages];
    s.freeRuns[pages] = s.links[first];
    return first;
  }
  if (s.nextPage + pages > kArenaPages) return kNone;
  const uint32_t first = static_cast<uint32_t>(s.nextPage);
  s.nextPage += pages;
  s.runPages[first] = static_cast<uint8_t>(pages);
  return first;
}

void* Place(char* pagesStart, size_t dataPages, size_t size, uint32_t firstPage, uint32_t pages) {
  const size_t rounded = (size + kAlign - 1) & ~(kAlign - 1);
  char* block = pagesStart + dataPages * kPage - rounded;
  auto* header = reinterpret_cast<Header*>(block - kHeader);
  header->magic = kMagicLive;
  header->size = static_cast<uint32_t>(size);
  header->firstPage = firstPage;
  header->pages = pages;
  return block;
}

void* GuardedAllocate(State& s, size_t size) {
  if (!s.ready) Init(s);
  if (s.broken || size > (1u << 30)) return nullptr;
  const size_t rounded = (size + kAlign - 1) & ~(kAlign - 1);
  const size_t dataPages = (rounded + kHeader + kPage - 1) / kPage;
  const size_t bytes = dataPages * kPage;
  if (s.committed + bytes > kCommitBudget) return nullptr;
  if (rounded + kHeader < kOwnReservationFrom) {
    const uint32_t pages = static_cast<uint32_t>(dataPages + 1);
    const uint32_t first = TakeRun(s, pages);
    if (first == kNone) return nullptr;
    char* start = s.arena + static_cast<size_t>(first) * kPage;
    if (!VirtualAlloc(start, bytes, MEM_COMMIT, PAGE_READWRITE)) return nullptr;
    s.committed += bytes;
    return Place(start, dataPages, size, first, pages);
  }
  // A reservation of its own; address space of freed ones is given back oldest first.
  const size_t reserve = bytes + kPage;
  char* start = static_cast<char*>(Reserve(reserve));
  while (!start && s.largeCount > 0) {
    LargeRange& oldest = s.large[s.largeHead];
    VirtualFree(oldest.base, 0, MEM_RELEASE);
    s.largeBytes -= oldest.bytes;
    s.largeHead = (s.largeHead + 1) % kLargeQuarantineSlots;
    --s.largeCount;
    start = static_cast<char*>(Reserve(reserve));
  }
  if (!start) return nullptr;
  if (!VirtualAlloc(start, bytes, MEM_COMMIT, PAGE_READWRITE)) {
    VirtualFree(start, 0, MEM_RELEASE);
    return nullptr;
  }
  s.committed += bytes;
  return Place(start, dataPages, size, kNone, static_cast<uint32_t>(dataPages + 1));
}

void FreeLarge(State& s, char* start, size_t bytes) {
  VirtualFree(start, bytes - kPage, MEM_DECOMMIT);
  while (s.largeCount > 0 &&
         (s.largeCount == kLargeQuarantineSlots || s.largeBytes + bytes > kLargeQuarantineBytes)) {
    LargeRange& oldest = s.large[s.largeHead];
    VirtualFree(oldest.base, 0, MEM_RELEASE);
    s.largeBytes -= oldest.bytes;
    s.largeHead = (s.largeHead + 1) % kLargeQuarantineSlots;
    --s.largeCount;
  }
  s.large[(s.largeHead + s.largeCount) % kLargeQuarantineSlots] = LargeRange{start, bytes};
  ++s.largeCount;
  s.largeBytes += bytes;
}

// The first data page of a block: its header lies in it (the block is placed at the end of
// its data pages, and they are as few as hold it and its header).
char* FirstPageOf(void* p) {
  return reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(p) - kHeader) & ~(kPage - 1));
}

// A block of an own reservation: its first data page starts the reservation and its header
// says so. Anything else outside the arena came from the process heap.
bool IsOwnReservation(void* p) {
  char* start = FirstPageOf(p);
  MEMORY_BASIC_INFORMATION info{};
  if (!VirtualQuery(start, &info, sizeof info) || info.AllocationBase != start ||
      info.Type != MEM_PRIVATE || info.State != MEM_COMMIT)
    return false;
  const auto* header = reinterpret_cast<const Header*>(static_cast<char*>(p) - kHeader);
  return header->magic == kMagicLive && header->firstPage == kNone &&
         static_cast<size_t>(header->pages - 1) * kPage == info.RegionSize;
}

// True when p was one of ours (it is freed then).
bool GuardedFree(State& s, void* p) {
  const bool arena = InArena(s, p);
  if (!arena && !IsOwnReservation(p)) return false;
  // For a block freed before, this read faults (its pages are decommitted): a double delete.
  auto* header = reinterpret_cast<Header*>(static_cast<char*>(p) - kHeader);
  if (header->magic != kMagicLive)
    RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  const uint32_t pages = header->pages;
  const uint32_t first = header->firstPage;
  const size_t bytes = static_cast<size_t>(pages - 1) * kPage;
  header->magic = 0;
  s.committed -= bytes;
  if (!arena) {
    FreeLarge(s, FirstPageOf(p), bytes + kPage);
    return true;
  }
  VirtualFree(s.arena + static_cast<size_t>(first) * kPage, bytes, MEM_DECOMMIT);
  s.ring[(s.ringHead + s.ringCount) % s.ringSlots] = first;
  ++s.ringCount;
  s.quarantined += pages;
  Release(s);
  return true;
}

void* Allocate(size_t size) {
  if (size == 0) size = 1;
  AcquireSRWLockExclusive(&g_lock);
  void* p = GuardedAllocate(g_state, size);
  HANDLE heap = g_state.heap;
  ReleaseSRWLockExclusive(&g_lock);
  if (!p) p = HeapAlloc(heap ? heap : GetProcessHeap(), 0, size);
  return p;
}

void Free(void* p) {
  if (!p) return;
  AcquireSRWLockExclusive(&g_lock);
  const bool ours = g_state.ready && GuardedFree(g_state, p);
  ReleaseSRWLockExclusive(&g_lock);
  if (!ours) HeapFree(GetProcessHeap(), 0, p);
}

}  // namespace

void* operator new(size_t size) {
  void* p = Allocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new[](size_t size) {
  void* p = Allocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, size_t) noexcept { Free(p); }
void operator delete[](void* p, size_t) noexcept { Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Free(p); }
