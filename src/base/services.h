// Services injected into the program so that time, chance and the disk can be
// replaced in tests: the clock, the random source and whole-file access.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/text.h"

namespace bk {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;  // local time
};

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Uniform over 0..255 inclusive.
    virtual int nextByte() = 0;
};

// What a whole-file read found. A missing file is an empty one to every caller; a file
// that is there but cannot be read is not: rewriting it from an empty text would throw
// away everything it holds.
enum class ReadResult { Read, Missing, Failed };

// Whole-file access with GBK paths. Writes are atomic and durable: the bytes go to a
// temporary file beside the target (the target's name + kTemporarySuffix), are flushed to
// the disk, and replace the target in one step that is itself flushed; a failed write leaves
// the old file as it was. A crash can leave the temporary file behind.
class FileSystem {
  public:
    virtual ~FileSystem() = default;
    // out holds every byte of the file when Read (NUL bytes included: whether the bytes are a
    // text is the reader's question), and is empty otherwise.
    virtual ReadResult readWhole(const Text& path, Text& out) const = 0;
    virtual bool writeWhole(const Text& path, const Text& bytes) = 0;
    // Adds the bytes at the end of the file (made when missing) and flushes them to the disk:
    // a change costs its own size, not the file's. Not atomic: a failed call or a crash can
    // leave any first part of the bytes in the file, so what is appended must be able to
    // tell a torn end from a whole one. This form rewrites the file; the system disks append.
    virtual bool appendDurably(const Text& path, const Text& bytes) {
        Text whole;
        if (readWhole(path, whole) == ReadResult::Failed) return false;
        return writeWhole(path, whole + bytes);
    }
    virtual bool isDirectory(const Text& path) const = 0;
    virtual bool makeDirectory(const Text& path) = 0;
    // The names of the plain files in a folder (no sub-folders), in no particular order;
    // empty when the folder cannot be read.
    virtual std::vector<Text> listFiles(const Text& folder) const = 0;
    // True when the file is gone (removed now, or not there).
    virtual bool removeFile(const Text& path) = 0;
    // Removes an empty folder; true when it is gone. A disk that cannot remove folders (the
    // tests' own, where nothing needs it) says false.
    virtual bool removeDirectory(const Text&) { return false; }
};

extern const char* const kTemporarySuffix;  // ".tmp~"

// Removes the temporary files that writes interrupted by a crash left in a folder (the files
// they were to replace are whole); names in the folder are joined to it with separator.
void removeTemporaryFiles(FileSystem& fs, const Text& folder, const Text& separator);

// The system implementations (local clock, a seeded generator, the real disk).
std::unique_ptr<Clock> makeSystemClock();
std::unique_ptr<RandomSource> makeRandomSource(std::uint32_t seed);
std::unique_ptr<FileSystem> makeSystemFileSystem();

// A clock that reads what it was last set to (scripted runs and tests).
class FixedClock : public Clock {
  public:
    explicit FixedClock(DateTime t = {}) : t_(t) {}
    DateTime now() const override { return t_; }
    void set(DateTime t) { t_ = t; }

  private:
    DateTime t_;
};

}  // namespace bk
