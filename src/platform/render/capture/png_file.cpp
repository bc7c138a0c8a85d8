/*
 * Converts between RGBA pixels in GL's row order and PNG files, turning the rows over in both
 * directions so that a written image reads back the same way up. Writing goes through libpng's row
 * interface, with errors arriving by longjmp; reading uses its simplified png_image interface.
 * Failures come back as false, with a text if the caller passed somewhere to put it.
 */
#include "platform/render/capture/png_file.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace prank {

namespace {

// Lets WritePng return from any point, the setjmp branch included, with the file closed.
struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

}  // namespace

// The caller vouches for w * h * 4 readable bytes at rgba; only the vector overload can check the
// length.
bool WritePng(const std::string& path, const std::uint8_t* rgba, int w, int h, std::string* error) {
  if (!rgba || w <= 0 || h <= 0) {
    SetError(error, path + ": no pixels to write");
    return false;
  }
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) {
    SetError(error, path + ": cannot open for writing: " + std::strerror(errno));
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    SetError(error, path + ": out of memory");
    return false;
  }
  // With no error handlers given, libpng jumps back here when a later call fails. png and info are
  // set before this point and not changed until they are destroyed, so their values still hold
  // after the jump.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    SetError(error, path + ": cannot write the image");
    return false;
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // GL rows run bottom-up; PNG rows run top-down.
  for (int y = h - 1; y >= 0; --y) {
    // For a 2 x 3 image the first row written starts at byte 2 * 2 * 4 = 16, the last at 0.
    png_write_row(png, const_cast<png_bytep>(rgba + static_cast<std::size_t>(y) * w * 4));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Pushes out what stdio still buffers, so that a full disk is reported; FileCloser ignores the
  // result of fclose.
  if (std::fflush(f.get()) != 0) {
    SetError(error, path + ": cannot write: " + std::strerror(errno));
    return false;
  }
  return true;
}

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int w, int h,
              std::string* error) {
  // A longer vector is accepted. A zero w or h passes this test and is turned down by the pointer
  // overload.
  if (rgba.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {
    SetError(error, path + ": fewer pixels than " + std::to_string(w) + "x" + std::to_string(h));
    return false;
  }
  return WritePng(path, rgba.data(), w, h, error);
}

bool ReadPng(const std::string& path, std::vector<std::uint8_t>& rgba, int& w, int& h,
             std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  // libpng requires the structure zeroed and its version set before the first call.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    SetError(error, path + ": " + image.message);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  // From here on w, h and rgba are changed even if decoding fails; a file that cannot be opened
  // leaves them alone.
  w = static_cast<int>(image.width);
  h = static_cast<int>(image.height);
  rgba.resize(PNG_IMAGE_SIZE(image));
  // A negative row stride stores the top row last, so rows come out bottom-up as GL has them.
  if (!png_image_finish_read(&image, nullptr, rgba.data(), -static_cast<png_int_32>(w * 4),
                             nullptr)) {
    SetError(error, path + ": " + image.message);
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace prank
