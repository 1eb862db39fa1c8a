// TBitmap's file, memory and resource loading and saving.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>

#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/BmpCodec.h"
#include "zuvovez/host/graphics/PngCodec.h"
#include "zuvovez/host/graphics/Resources.h"

namespace zuvovez {

// The loaders' way to TBitmap's private state.
class TBitmapAccess {
 public:
  // Replaces the bitmap's image with a decoded one in one step; on failure
  // the bitmap keeps its old image and flags.
  static void Adopt(TBitmap& bitmap, TDecodedImage&& image) {
    // The flag is set before the pixels are adopted because that step fires OnChange, whose
    // handler would otherwise see the new image with the old flag. The saved value undoes this
    // when the size or pixel count is refused.
    const bool oldMonochrome = bitmap.monochrome_;
    bitmap.monochrome_ = image.Monochrome;
    try {
      bitmap.Adopt(image.Width, image.Height, std::move(image.Pixels));
    } catch (...) {
      bitmap.monochrome_ = oldMonochrome;
      throw;
    }
  }
};

namespace {

// Returns the extension in lower case with its dot, so "a/Pic.BMP" gives ".bmp". A dot before the
// last slash belongs to a directory: "a.b/pic" gives an empty string. The lambda takes unsigned
// char because tolower is undefined for negative values.
std::string LowerExtension(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

void CheckSavable(const TBitmap& bitmap, const std::string& target) {
  if (bitmap.Empty()) throw EInvalidGraphic(target + ": cannot save an empty bitmap");
}

}  // namespace

void TBitmap::LoadFromFile(const std::string& path) {
  std::error_code ec;
  // On some platforms a directory opens as a stream and fails only on reading, so it is caught
  // here with a clearer message. The error_code overload does not throw; if the query fails, the
  // open below reports the problem.
  if (std::filesystem::is_directory(path, ec))
    throw EFileError("Cannot open file \"" + path + "\": is a directory");
  // Opening at the end lets tellg give the file size, which is why seekg must rewind before the
  // read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw EFileError("Cannot open file \"" + path + "\": " + std::strerror(errno));
  const std::streamoff size = in.tellg();
  std::vector<std::uint8_t> data;
  try {
    // A failed tellg returns -1, which is treated as 0 here. An empty file passes through as empty
    // data and is rejected by LoadFromBytes.
    data.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  } catch (const std::bad_alloc&) {
    throw EOutOfResources("Cannot read file \"" + path + "\": out of memory");
  }
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) {
    throw EFileError("Cannot read file \"" + path + "\"");
  }
  LoadFromBytes(data, path);
}

// Decodes into a local image and touches the bitmap only in the final Adopt, so a decoding error
// leaves the old picture intact. sourceName serves only to label the messages.
void TBitmap::LoadFromBytes(const std::vector<std::uint8_t>& data, const std::string& sourceName) {
  TDecodedImage image;
  try {
    if (data.empty()) {
      throw EInvalidGraphic(sourceName + ": empty image data");
    } else if (IsBmpData(data.data(), data.size())) {
      image = DecodeBmp(data.data(), data.size(), sourceName);
    } else if (IsPngData(data.data(), data.size())) {
      image = DecodePng(data.data(), data.size(), sourceName);
    } else {
      throw EInvalidGraphic(sourceName + ": unknown image format (neither BMP nor PNG)");
    }
  } catch (const std::bad_alloc&) {
    throw EOutOfResources(sourceName + ": out of memory for the image");
  }
  TBitmapAccess::Adopt(*this, std::move(image));
}

// The data is encoded before the file is opened, since opening truncates it. An unknown extension,
// an empty bitmap or a failed encoding thus leaves an existing file untouched.
void TBitmap::SaveToFile(const std::string& path) const {
  const std::string ext = LowerExtension(path);
  std::vector<std::uint8_t> data;
  if (ext == ".bmp") {
    CheckSavable(*this, path);
    data = SaveToBmpBytes();
  } else if (ext == ".png") {
    CheckSavable(*this, path);
    data = SaveToPngBytes();
  } else {
    throw EInvalidGraphic(path + ": unknown image file extension \"" + ext + "\" (use .bmp or .png)");
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw EFileError("Cannot create file \"" + path + "\": " + std::strerror(errno));
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // Closing flushes the buffered data, so a late write error, such as a full disk, shows in the
  // stream state tested next.
  out.close();
  if (!out) throw EFileError("Cannot write file \"" + path + "\"");
}

// The encoder is given the monochrome flag here, unlike in SaveToPngBytes, which passes only size
// and pixels.
std::vector<std::uint8_t> TBitmap::SaveToBmpBytes() const {
  CheckSavable(*this, "BMP");
  return EncodeBmp(width_, height_, pixels_.data(), monochrome_);
}

std::vector<std::uint8_t> TBitmap::SaveToPngBytes() const {
  CheckSavable(*this, "PNG");
  return EncodePng(width_, height_, pixels_.data());
}

void TBitmap::LoadFromResourceName(const std::string& name) {
  const TResourceImage* res = FindResource(name);
  // A cursor is a resource of another type, so looking it up as a bitmap
  // fails as the classic loader does.
  if (res == nullptr || res->Kind != TResourceKind::Bitmap) {
    throw EResNotFound("Resource \"" + name + "\" not found");
  }
  TDecodedImage image;
  image.Width = res->Width;
  image.Height = res->Height;
  // The width is widened before multiplying, so the product is computed in size_t rather than int.
  // The result also bounds the transform below, which reads that many colours from the resource.
  image.Pixels.resize(static_cast<std::size_t>(res->Width) * res->Height);
  std::transform(res->Pixels, res->Pixels + image.Pixels.size(), image.Pixels.begin(),
                 [](TColor c) { return ColorToPixel(c); });
  TBitmapAccess::Adopt(*this, std::move(image));
}

}  // namespace zuvovez
