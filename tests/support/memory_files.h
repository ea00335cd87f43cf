// Folder listing over files kept in memory by full path, for the test disks: a file is in a
// folder when its path is the folder's, a separator ("/" or "\"), and a name without one.
#pragma once

#include <map>
#include <vector>

#include "base/text.h"

namespace bk {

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

}  // namespace bk
