// Stream data of a source file decoded a piece at a time, where the reader only reads it.
#pragma once

#include <functional>
#include <string_view>

#include "pdf/codec/filters.h"
#include "pdf/reader/source_file.h"
#include "pdf/reader/value.h"

namespace pdf {

// The data decoded as DecodeStored decodes it, handed to `take` in order a piece at a
// time.  Data without a filter, or under Flate alone without a predictor, is decoded as it
// is handed over, so that no more than a piece of it is held however much it decodes to;
// under other filters it is decoded whole first.  Each piece is charged to `budget`.
void DecodeInPieces(const Bytes& stored, const Value& filter, const Value& decodeParms, SourceFile& budget,
                    const std::function<void(std::string_view piece)>& take);

}  // namespace pdf
