// The name the copies of the program in one folder share on Windows: made from the folder's
// full path as Windows compares paths (any case), so that "D:\Bank" and "d:\bank\" are one.
#pragma once

#include <string>

#include "base/text.h"

namespace bk {

// "Local\Brackenmoor.<16 hex digits>" plus `suffix`; empty when the folder cannot be named.
std::wstring programFolderObjectName(const Text& folder, const wchar_t* suffix = L"");

}  // namespace bk
