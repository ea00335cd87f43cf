// One copy of the program per data folder. Two copies in one folder would each read and
// write the day whole (the ledger, the bill log, the working lists) and lose each other's
// records; the first copy holds the folder's lock for as long as it runs, and a second one
// finds it held. The lock goes with the process, however it ends.
#pragma once

#include <memory>

#include "base/text.h"

namespace bk {

class InstanceLock {
  public:
    virtual ~InstanceLock() = default;
};

// The lock of the program's folder (GBK path), or null when another copy (or another lock in
// this process) holds it.
std::unique_ptr<InstanceLock> lockProgramFolder(const Text& folder);

}  // namespace bk
