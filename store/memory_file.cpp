/*
 * Implements random file access on a byte string: reads stop short at the end, and writes extend
 * the string as needed.
 */
#include "store/memory_file.h"

#include <cstring>

namespace velkor {

bool CMemoryFile::ReadAt(uint64_t offset, void* buffer, size_t size, size_t* got) {
  *got = 0;
  if (offset >= bytes_.size()) return true;
  const size_t available = bytes_.size() - static_cast<size_t>(offset);
  *got = size < available ? size : available;
  std::memcpy(buffer, bytes_.data() + offset, *got);
  return true;
}

bool CMemoryFile::WriteAt(uint64_t offset, const void* data, size_t size) {
  if (offset > bytes_.max_size() - size) return false;
  // Growing fills any gap with zero bytes: writing 2 bytes at offset 5 of a 3-byte file gives 7
  // bytes, with offsets 3 and 4 zero.
  if (offset + size > bytes_.size()) bytes_.resize(static_cast<size_t>(offset + size));
  std::memcpy(&bytes_[static_cast<size_t>(offset)], data, size);
  return true;
}

bool CMemoryFile::GetSize(uint64_t* size) {
  *size = bytes_.size();
  return true;
}

bool CMemoryFile::SetSize(uint64_t size) {
  if (size > bytes_.max_size()) return false;
  bytes_.resize(static_cast<size_t>(size));
  return true;
}

}  // namespace velkor
