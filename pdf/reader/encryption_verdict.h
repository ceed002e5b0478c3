// Whether a source file is encrypted: what its trailers and the scan of its objects tell, and
// the one verdict drawn from it when the file is opened.
#pragma once

#include <cstdint>

#include "pdf/reader/source_file.h"
#include "pdf/reader/value.h"

namespace pdf {

struct EncryptionSigns {
    // A trailer, or a cross-reference stream, names an encryption dictionary.
    bool trailerNamesEncryption = false;
    // The scan found an encryption dictionary, or a cross-reference stream naming one.
    bool encryptionDictionary = false;
    // Of the first streams whose data can be judged, how many were and how many of them look
    // enciphered.
    int streamsJudged = 0;
    int encipheredStreams = 0;

    // Judges the data of a stream of `length` bytes that begin at `start` (and may be cut by
    // the file's end), from its dictionary's filter and kind.
    void NoteStreamData(SourceFile& file, std::int64_t start, std::int64_t length, const Value& dictionary);
    // A file whose encryption dictionary and trailer were cut off still has its strings and
    // streams enciphered: two thirds of the streams judged say so, however few were left
    // before the cut.  Not all: an enciphered stream may by chance begin as plain data do.
    bool LooksEnciphered() const { return encipheredStreams >= 1 && encipheredStreams * 3 >= streamsJudged * 2; }
};

// The verdict, given once when the file is opened: a trailer that names an encryption
// dictionary makes the file encrypted; where the table had to be rebuilt then, so do an
// encryption dictionary the scan found and stream data that read as ciphertext.  The signs
// of a table's own reading hold only what its trailers say.  No later call changes it.
bool IsEncrypted(const EncryptionSigns& signs);

}  // namespace pdf
