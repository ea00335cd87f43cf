// On POSIX systems the lock is an advisory lock on a file of the folder, taken without
// waiting; the kernel lets it go when the process ends.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "base/gbk.h"
#include "base/instance_lock.h"

namespace bk {

namespace {

class FileLock : public InstanceLock {
  public:
    explicit FileLock(int fd) : fd_(fd) {}
    ~FileLock() override { ::close(fd_); }

  private:
    int fd_;
};

}  // namespace

std::unique_ptr<InstanceLock> lockProgramFolder(const Text& folder) {
    std::string path = gbkToUtf8(folder);
    for (char& c : path)
        if (c == '\\') c = '/';
    path += "/.Brackenmoor.lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // A folder where no file can be made cannot hold a second copy's writes either.
    if (fd < 0) return std::make_unique<InstanceLock>();
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<FileLock>(fd);
}

}  // namespace bk
