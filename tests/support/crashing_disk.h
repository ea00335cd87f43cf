// A disk that dies part-way: the crash tests' stand-in for a process killed at any point.
#pragma once

#include <map>
#include <mutex>

#include "base/services.h"
#include "support/memory_disk.h"

namespace bk {

// A disk whose writes go to a temporary file and are then renamed over the target, as the
// system's disks do; each of the two steps, each append and each removal is one change. After
// a given number of changes the program "dies": nothing more reaches the disk, except the
// first half of an append it dies in.
class CrashingDisk : public FileSystem {
  public:
    ReadResult readWhole(const Text& path, Text& out) const override {
        std::lock_guard<std::mutex> lock(m_);
        auto it = files.find(path);
        out = it == files.end() ? Text() : it->second;
        return it == files.end() ? ReadResult::Missing : ReadResult::Read;
    }
    bool writeWhole(const Text& path, const Text& bytes) override {
        std::lock_guard<std::mutex> lock(m_);
        if (!change()) return false;
        files[path + kTemporarySuffix] = bytes;
        if (!change()) return false;
        files[path] = bytes;
        files.erase(path + kTemporarySuffix);
        return true;
    }
    bool appendDurably(const Text& path, const Text& bytes) override {
        std::lock_guard<std::mutex> lock(m_);
        if (died_) return false;
        if (!change()) {
            files[path] += bytes.substr(0, bytes.size() / 2);
            return false;
        }
        files[path] += bytes;
        return true;
    }
    bool isDirectory(const Text&) const override { return true; }
    bool makeDirectory(const Text&) override { return true; }
    std::vector<Text> listFiles(const Text& folder) const override {
        std::lock_guard<std::mutex> lock(m_);
        return namesInFolder(files, folder);
    }
    bool removeFile(const Text& path) override {
        std::lock_guard<std::mutex> lock(m_);
        if (!change()) return false;
        files.erase(path);
        return true;
    }

    // -1: never.
    void dieAfter(int changes) {
        std::lock_guard<std::mutex> lock(m_);
        budget_ = changes;
        died_ = false;
    }
    bool died() const {
        std::lock_guard<std::mutex> lock(m_);
        return died_;
    }

    std::map<Text, Text> files;

  private:
    bool change() {
        if (budget_ == 0) return !(died_ = true);
        if (budget_ > 0) --budget_;
        return true;
    }
    mutable std::mutex m_;
    int budget_ = -1;
    bool died_ = false;
};

}  // namespace bk
