// Whether the bytes of an embedded font program are a whole program of their kind: what a
// reader that draws the font parses before it draws, each part lying within the bytes.
#pragma once

#include <cstdint>
#include <span>

namespace pdf {

// A TrueType program: its table directory within its bytes, holding the tables a reader
// needs to draw glyphs (head, hhea, maxp, hmtx, loca, glyf), each within the bytes and
// as long as the counts of the others make it, every glyph the locations name within glyf
// (the last, where loca's last entry passes the table's end, whole before it, as readers
// cut it there).
bool IsWholeTrueType(std::span<const std::uint8_t> program);

// A Type 1 program in three segments of the lengths its stream gives: a clear-text part
// that begins as a Type 1 font and ends with "eexec", then a private part whose decrypted
// text holds the /Private dictionary and the /CharStrings, then a trailer.
bool IsWholeType1(std::span<const std::uint8_t> program, std::int64_t clearLength, std::int64_t privateLength,
                  std::int64_t trailerLength);

// A CFF program: its header and each of its INDEXes and DICTs within its bytes, the top DICT
// of its one font naming CharStrings, a Private DICT and, for a CID-keyed font, the font
// DICTs and their selector, each within the bytes.
bool IsWholeCff(std::span<const std::uint8_t> program);

}  // namespace pdf
