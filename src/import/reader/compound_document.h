#pragma once

// The container of an Excel 97 workbook: a compound document, a small file
// system of sectors with an allocation table (FAT, its sectors listed by the
// DIFAT), a directory of streams and a mini stream for the small ones. The
// whole file is in memory; every sector number, chain and size is checked
// against it, so a damaged container is refused, never read beyond.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace CompoundDocument {

// Whether the bytes start with the signature of a compound document.
bool hasSignature(const char *bytes, std::size_t size);

enum class Failure : char {
    None,
    Header,    // no compound document, or its header is damaged
    Fat,       // the allocation tables or their sectors are damaged
    Directory, // the directory's chain or its entries are damaged
    NoStream,  // no stream of the wanted name
    Stream,    // the stream's chain or size is damaged
};

// Reads the stream of the first of the names (compared without regard to
// case) that the directory holds; gives its bytes in stream, or the failure.
// A stream in consecutive sectors is a view of the file, any other is put
// together in storage. found tells which name it was (an index into names).
Failure readStream(std::string_view file, const std::string_view *names, std::size_t nameCount,
                   std::string &storage, std::string_view &stream, std::size_t &found);

} // namespace CompoundDocument
