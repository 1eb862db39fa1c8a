// Reading and writing PNG files through libpng.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "zuvovez/host/graphics/DecodedImage.h"

namespace zuvovez {

// True when the data starts with the eight-byte PNG signature.
bool IsPngData(const std::uint8_t* data, std::size_t size);

// Decodes any PNG colour type and bit depth into 8-bit RGB; alpha is
// dropped (the framework's bitmaps have none). Raises EInvalidGraphic naming
// sourceName and libpng's description of the fault, and before allocating
// anything when the header claims more image data than the file could hold
// compressed.
TDecodedImage DecodePng(const std::uint8_t* data, std::size_t size, const std::string& sourceName);

// Encodes width x height pixels (row by row from the top) as an 8-bit RGB PNG.
std::vector<std::uint8_t> EncodePng(int width, int height, const TPixel* pixels);

}  // namespace zuvovez
