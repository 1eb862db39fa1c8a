// Reading and writing Windows bitmap (BMP) files.
//
// Read: 1, 4, 8, 16, 24 and 32 bits a pixel; uncompressed, RLE8, RLE4 and
// bit fields; bottom-up and top-down; the OS/2 core header, the info header
// and its V4/V5 successors. Write: 24 bits uncompressed, or 1 bit with a
// black-and-white palette for monochrome images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "zuvovez/host/graphics/DecodedImage.h"

namespace zuvovez {

// True when the data starts with the BMP signature "BM".
bool IsBmpData(const std::uint8_t* data, std::size_t size);

// Decodes a whole BMP file. Raises EInvalidGraphic naming sourceName and the
// fault for anything malformed or truncated.
TDecodedImage DecodeBmp(const std::uint8_t* data, std::size_t size, const std::string& sourceName);

// RLE data describes an image of any size in a few bytes: an early end of
// the bitmap leaves every remaining pixel to palette entry 0, so 155 bytes
// can ask for 480 MB. An RLE image may therefore decode to at most
// max(BmpRlePixelLimit(), 4096 pixels for each byte of its RLE data); a
// larger one raises EInvalidGraphic naming both sizes. The limit is
// process-wide, 16 M pixels (64 MB) by default; a caller that trusts its
// files raises it.
std::int64_t BmpRlePixelLimit();
void SetBmpRlePixelLimit(std::int64_t pixels);

// Encodes width x height pixels (row by row from the top). Monochrome
// images are written with 1 bit a pixel: white pixels set, all others clear.
std::vector<std::uint8_t> EncodeBmp(int width, int height, const TPixel* pixels, bool monochrome);

}  // namespace zuvovez
