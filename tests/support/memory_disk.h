// The disk of the tests: files and folders in memory by full path, with the faults a real
// disk can have (a file that is there but cannot be read, writes refused, the clock moving
// on while a file is read). Thread-safe: the bill-log writer reads and writes from its own
// thread.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "base/services.h"

namespace bk {

// The names of the files directly in a folder: a file is in it when its path is the folder's,
// a separator ("/" or "\"), and a name without one.
inline std::vector<Text> namesInFolder(const std::map<Text, Text>& files, const Text& folder) {
    std::vector<Text> names;
    for (const auto& file : files) {
        const Text& path = file.first;
        if (path.size() <= folder.size() + 1 || path.compare(0, folder.size(), folder) != 0)
            continue;
        const char separator = path[folder.size()];
        const Text name = path.substr(folder.size() + 1);
        if ((separator == '/' || separator == '\\') && name.find_first_of("/\\") == Text::npos)
            names.push_back(name);
    }
    return names;
}

class MemoryDisk : public FileSystem {
  public:
    ReadResult readWhole(const Text& path, Text& out) const override {
        ReadResult result;
        {
            std::lock_guard<std::mutex> lock(m_);
            auto it = files.find(path);
            result = it == files.end()        ? ReadResult::Missing
                     : unreadable.count(path) ? ReadResult::Failed
                                              : ReadResult::Read;
            out = result == ReadResult::Read ? it->second : Text();
        }
        if (afterRead) afterRead();
        return result;
    }
    bool writeWhole(const Text& path, const Text& bytes) override {
        std::lock_guard<std::mutex> lock(m_);
        ++writes;
        if (refuseWrites || refusedPaths.count(path)) return false;
        files[path] = bytes;
        return true;
    }
    bool appendDurably(const Text& path, const Text& bytes) override {
        std::lock_guard<std::mutex> lock(m_);
        ++writes;
        if (refuseWrites || refusedPaths.count(path)) return false;
        files[path] += bytes;
        return true;
    }
    bool isDirectory(const Text& path) const override {
        std::lock_guard<std::mutex> lock(m_);
        return dirs.count(path) > 0;
    }
    bool makeDirectory(const Text& path) override {
        std::lock_guard<std::mutex> lock(m_);
        made.push_back(path);
        if (files.count(path)) return false;  // a plain file is in the way
        dirs.insert(path);
        return true;
    }
    std::vector<Text> listFiles(const Text& folder) const override {
        std::lock_guard<std::mutex> lock(m_);
        return namesInFolder(files, folder);
    }
    bool removeFile(const Text& path) override {
        std::lock_guard<std::mutex> lock(m_);
        if (refuseWrites || refusedPaths.count(path)) return false;
        files.erase(path);
        return true;
    }
    bool removeDirectory(const Text& path) override {
        std::lock_guard<std::mutex> lock(m_);
        for (const auto& file : files)  // only an empty folder goes
            if (file.first.size() > path.size() && file.first.compare(0, path.size(), path) == 0 &&
                (file.first[path.size()] == '/' || file.first[path.size()] == '\\'))
                return false;
        dirs.erase(path);
        return true;
    }

    std::map<Text, Text> files;
    std::set<Text> dirs;
    std::vector<Text> made;           // every folder asked for, in order
    std::set<Text> unreadable;        // files that are there but cannot be read
    std::function<void()> afterRead;  // e.g. the clock passing midnight mid-handler
    bool refuseWrites = false;
    std::set<Text> refusedPaths;  // files that cannot be written or removed (locked)
    int writes = 0;

  private:
    mutable std::mutex m_;
};

}  // namespace bk
