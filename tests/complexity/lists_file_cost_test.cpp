// Reading the working lists' file costs memory in proportion to the file, whatever a crafted
// file holds: rows of empty cells, rows of fewer columns than the list has, a block of a
// great many deletes, appends, colours or cell changes. A file of minimal rows once took 170
// times its size (a 32-bit program died on 12 MB at every start). The bytes allocated stand
// in for the memory; the time is measured in bench/ (hostile_inputs_bench).
#include <gtest/gtest.h>

#include "allocations.h"
#include "app/lists_file.h"
#include "base/text_hash.h"

namespace bk {
namespace {

Text header(long long sequence = 1) {
    return "Brackenmoor working lists 2\r\nsequence " + std::to_string(sequence) +
           "\r\nday 2016 2 28\r\n";
}

Text rows(const char* list, std::size_t count, std::size_t cols, const Text& cell = "0 ") {
    Text out = Text(list) + " " + std::to_string(count) + " " + std::to_string(cols) + "\r\n";
    for (std::size_t i = 0; i < count * cols; ++i) out += cell + "\r\n";
    return out;
}

Text state(std::size_t bills) {
    return header() + rows("BillsList", bills, 9) + "colours 0\r\n" + rows("BillStatsList", 0, 6) +
           "ResultLog\r\n0 \r\nend\r\n";
}

Text block(long long sequence, const Text& body) {
    return "change " + std::to_string(sequence) + " " + std::to_string(body.size()) + " " +
           std::to_string(textHash(body)) + "\r\n" + body;
}

Text repeated(const Text& line, std::size_t count) {
    Text out;
    out.reserve(line.size() * count);
    for (std::size_t i = 0; i < count; ++i) out += line;
    return out;
}

struct Shape {
    const char* what;
    Text file;
    bool reads;  // whether it is a state at all
};

std::vector<Shape> shapes(std::size_t n) {
    std::vector<Shape> out;
    out.push_back({"rows of empty cells", state(n), true});
    out.push_back({"rows of half the columns",
                   header() + rows("BillsList", n, 5) + "colours 0\r\n" +
                       rows("BillStatsList", 0, 6) + "ResultLog\r\n0 \r\nend\r\n",
                   true});
    out.push_back({"rows of one column",
                   header() + rows("BillsList", n, 1) + "colours 0\r\n" +
                       rows("BillStatsList", 0, 6) + "ResultLog\r\n0 \r\nend\r\n",
                   false});
    out.push_back(
        {"a block of deletes", state(n) + block(2, repeated("delete BillsList 0\r\n", n)), true});
    out.push_back({"a block of appends",
                   state(0) + block(2, repeated("append BillsList\r\n0 \r\n", n)), true});
    out.push_back({"a block of cell changes",
                   state(1) + block(2, repeated("set BillsList 0 3\r\n1 x\r\n", n)), true});
    Text colours;
    for (std::size_t i = 0; i < n; ++i) colours += "colour " + std::to_string(i) + " 0 1 2\r\n";
    for (std::size_t i = 0; i < n; ++i)
        colours += "colour " + std::to_string(i) + " 0 0 16777215\r\n";  // back to the list's own
    out.push_back({"a block of colours made and taken away", state(0) + block(2, colours), true});
    Text blocks = state(0);
    for (std::size_t i = 0; i < n / 4; ++i) blocks += block(2 + static_cast<long long>(i), "");
    out.push_back({"many empty blocks", blocks, true});
    return out;
}

TEST(ListsFileCost, EveryShapeCostsAFewTimesItsSize) {
    for (const Shape& s : shapes(20000)) {
        SCOPED_TRACE(s.what);
        SavedLists saved;
        SavedListsTail tail;
        bool read = false;
        const std::size_t bytes =
            bytesAllocatedBy([&] { read = parseSavedLists(s.file, saved, &tail); });
        EXPECT_EQ(read, s.reads);
        EXPECT_FALSE(tail.damaged);
        EXPECT_LE(bytes, 24 * s.file.size()) << bytes / s.file.size() << " times";
    }
}

}  // namespace
}  // namespace bk
