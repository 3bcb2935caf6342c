#pragma once
// A file the scrambler works on in place: positioned reads and writes, its length, and
// cutting or growing it. Adapters: CWinFile (Win32 HANDLE), CPosixFile (native),
// CMemoryFile (a byte buffer). Platform-free.
#include <cstddef>
#include <cstdint>

namespace velkor {

class IRandomAccessFile {
 public:
  virtual ~IRandomAccessFile() = default;
  // Reads up to size bytes at offset; *got is how many were read (fewer at the end).
  virtual bool ReadAt(uint64_t offset, void* buffer, size_t size, size_t* got) = 0;
  // Writes all size bytes at offset, growing the file when it reaches past its end.
  virtual bool WriteAt(uint64_t offset, const void* data, size_t size) = 0;
  virtual bool GetSize(uint64_t* size) = 0;
  virtual bool SetSize(uint64_t size) = 0;
};

}  // namespace velkor
