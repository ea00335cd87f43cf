// A player's money moves as the ledger records them, and the messages the player handlers
// share.
#pragma once

#include <initializer_list>

#include "base/text.h"

namespace bk {

struct App;

extern const char* const kMessageSaveFailed;      // "数据保存失败！"
extern const char* const kMessageIllegalContent;  // "内容含有非法字符！"
extern const char* const kMessageOutOfRange;      // "金额超出范围！"

// True when every number is finite: money that overflowed to infinity (or became NaN) would
// be written as "inf" or "nan" and read back as 0.
bool allFinite(std::initializer_list<double> values);

}  // namespace bk
