#include "host/jpeg/decode_jpeg.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

namespace {

// libjpeg's default error handler prints and exits. This one jumps back to
// the decoding call, which then destroys the decompressor and fails.
struct ErrorManager {
  jpeg_error_mgr base;  // first: libjpeg sees only this part
  std::jmp_buf failed;
};

[[noreturn]] void Fail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->failed, 1);
}

// Warnings (level -1) are data libjpeg had to make up or skip: fail on the
// first. Trace messages (level >= 0) are ignored; nothing is printed.
void OnMessage(j_common_ptr info, int level) {
  if (level < 0) Fail(info);
}

void Silent(j_common_ptr) {}

// A progressive file may hold any number of scans, each a full pass over the
// coefficients; a damaged or hostile one with thousands would take minutes.
constexpr int kMostScans = 500;

void WatchScans(j_common_ptr info) {
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMostScans) Fail(info);
}

// Everything between setjmp and the jumps back lives in C structures or in
// `picture`, which belongs to the caller: a jump skips no destructor.
bool Decode(const std::uint8_t* data, std::size_t length, RgbPicture& picture) {
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  jpeg_progress_mgr progress{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = Fail;
  errors.base.emit_message = OnMessage;
  errors.base.output_message = Silent;
  if (setjmp(errors.failed) != 0) {
    jpeg_destroy_decompress(&info);  // frees all it allocated, also mid-decode
    return false;
  }
  jpeg_create_decompress(&info);
  progress.progress_monitor = WatchScans;
  info.progress = &progress;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(length));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) Fail(reinterpret_cast<j_common_ptr>(&info));
  if (info.image_width > kLargestJpegSide || info.image_height > kLargestJpegSide ||
      std::int64_t{info.image_width} * info.image_height > kLargestJpegPixels) {
    Fail(reinterpret_cast<j_common_ptr>(&info));
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_components != 3) Fail(reinterpret_cast<j_common_ptr>(&info));

  const std::size_t rowBytes = std::size_t{info.output_width} * 3;
  picture.width = static_cast<int>(info.output_width);
  picture.height = static_cast<int>(info.output_height);
  picture.pixels.resize(rowBytes * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = picture.pixels.data() + rowBytes * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

std::optional<RgbPicture> DecodeJpeg(const std::uint8_t* data, std::size_t length) {
  if (data == nullptr || length == 0) return std::nullopt;
  RgbPicture picture;
  if (!Decode(data, length, picture)) return std::nullopt;
  return picture;
}
