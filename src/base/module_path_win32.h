// Where a loaded module's file lies. The program's folder is its run directory: the data
// folder and the bill log live beside the executable.
#pragma once

#include <windows.h>

#include <string>

#include "base/text.h"

namespace bk {

// The full path of a loaded module's file (null: the running executable); empty when it
// cannot be told.
std::wstring modulePath(HMODULE module = nullptr);
// The folder of the running executable, without a trailing separator; empty when it
// cannot be told.
std::wstring executableFolderW();
// The same in GBK; "." when it cannot be told.
Text executableFolder();

}  // namespace bk
