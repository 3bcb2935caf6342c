/*
 * Reads and writes at explicit offsets through one descriptor, opened in the constructor and
 * closed in the destructor. A failed open leaves the descriptor negative, and each operation then
 * returns false. Short transfers are resumed in loops, so callers see a whole transfer, the end of
 * the file or a failure.
 */
#include "store/posix_file.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace velkor {

CPosixFile::CPosixFile(const std::string& path) { fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC); }

CPosixFile::~CPosixFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool CPosixFile::ReadAt(uint64_t offset, void* buffer, size_t size, size_t* got) {
  *got = 0;
  if (fd_ < 0) return false;
  char* out = static_cast<char*>(buffer);
  while (*got < size) {
    ssize_t n = ::pread(fd_, out + *got, size - *got, static_cast<off_t>(offset + *got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // End of file is success with *got below size, so callers must compare the two.
    if (n == 0) break;
    *got += static_cast<size_t>(n);
  }
  return true;
}

bool CPosixFile::WriteAt(uint64_t offset, const void* data, size_t size) {
  if (fd_ < 0) return false;
  const char* in = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::pwrite(fd_, in + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as failure, since retrying it could loop forever; earlier bytes may already be
    // written.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool CPosixFile::GetSize(uint64_t* size) {
  struct stat st;
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return false;
  *size = static_cast<uint64_t>(st.st_size);
  return true;
}

bool CPosixFile::SetSize(uint64_t size) {
  return fd_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(size)) == 0;
}

}  // namespace velkor
#endif
