// The disk on POSIX systems. Paths arrive as GBK texts in the program's own form (a
// Windows-style run directory may use backslashes); Linux names are UTF-8, so each path
// is decoded, with backslashes read as separators.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "base/gbk.h"
#include "base/services.h"

namespace bk {

namespace {

std::string nativePath(const Text& gbkPath) {
    std::string p = gbkToUtf8(gbkPath);  // decoding keeps GBK trail bytes out of the way
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

// The rename that replaced a file is on the disk only once its folder is flushed.
bool syncFolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = fsync(fd) == 0;
    ::close(fd);
    return ok;
}

class PosixFileSystem : public FileSystem {
  public:
    ReadResult readWhole(const Text& path, Text& out) const override {
        out.clear();
        const int fd = ::open(nativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
        // A folder opens like a file here; its read fails, and that counts as unreadable.
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                ::close(fd);
                out.clear();
                return ReadResult::Failed;
            }
            if (got == 0) break;
            out.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(fd);
        return ReadResult::Read;
    }

    bool writeWhole(const Text& path, const Text& bytes) override {
        const std::string target = nativePath(path);
        const std::string temp = target + kTemporarySuffix;
        std::FILE* f = std::fopen(temp.c_str(), "wb");
        if (!f) return false;
        bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        ok = (std::fflush(f) == 0) && ok;
        ok = (fsync(fileno(f)) == 0) && ok;
        ok = (std::fclose(f) == 0) && ok;
        // The new name is in place once rename returns; a failed flush of the folder
        // after it is still reported, since a crash could then bring the old file back.
        if (ok && std::rename(temp.c_str(), target.c_str()) == 0) return syncFolderOf(target);
        std::remove(temp.c_str());
        return false;
    }

    bool appendDurably(const Text& path, const Text& bytes) override {
        const std::string target = nativePath(path);
        const bool made = ::access(target.c_str(), F_OK) != 0;
        const int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return false;
        bool ok = true;
        for (std::size_t done = 0; ok && done < bytes.size();) {
            const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (put < 0 && errno == EINTR) continue;
            ok = put > 0;
            if (ok) done += static_cast<std::size_t>(put);
        }
        ok = fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
        // A new file's name is on the disk once its folder is flushed.
        return ok && (!made || syncFolderOf(target));
    }

    bool isDirectory(const Text& path) const override {
        struct stat st {};
        return ::stat(nativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }

    bool makeDirectory(const Text& path) override {
        return ::mkdir(nativePath(path).c_str(), 0777) == 0;
    }

    bool removeDirectory(const Text& path) override {
        return ::rmdir(nativePath(path).c_str()) == 0 || errno == ENOENT;
    }

    std::vector<Text> listFiles(const Text& folder) const override {
        std::vector<Text> names;
        const std::string native = nativePath(folder);
        DIR* dir = ::opendir(native.c_str());
        if (!dir) return names;
        while (const dirent* e = ::readdir(dir)) {
            struct stat st {};
            const std::string full = native + "/" + e->d_name;
            if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                names.push_back(utf8ToGbk(e->d_name));
        }
        ::closedir(dir);
        return names;
    }

    bool removeFile(const Text& path) override {
        return ::unlink(nativePath(path).c_str()) == 0 || errno == ENOENT;
    }
};

}  // namespace

std::unique_ptr<FileSystem> makeSystemFileSystem() { return std::make_unique<PosixFileSystem>(); }

}  // namespace bk
