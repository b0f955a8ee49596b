/*
 * Converts between PNG data and 8-bit RGBA pixels with libpng. Reading checks the signature, feeds
 * libpng from memory through Reader, and either stops after the header or expands the pixels too;
 * writing goes straight to a file. libpng reports failure by a longjmp out of its own calls, so
 * each public method sets its jump point before the calls that do the work. Objects with
 * destructors are created ahead of that point, and the jump's branch turns the recorded message
 * into the error result.
 */
#include "engine/assets/ImageCodec.h"

#include <png.h>

#include <bit>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace Engine {
namespace {

// What libpng's read callback takes from: the bytes still to read, and the first error.
struct Reader {
    // Points into the caller's string without owning it, so that string must outlive the reading.
    const std::uint8_t* data = nullptr;
    std::size_t left = 0;
    std::string error;
};

// libpng requires that an error handler does not return, hence the jump. Only the first message is
// kept, as it names the cause and later ones may just follow from it.
void OnError(png_structp png, png_const_charp message) {
    auto* first = static_cast<std::string*>(png_get_error_ptr(png));
    if (first && first->empty()) {
        *first = message;
    }
    png_longjmp(png, 1);
}

// Warnings do not stop libpng, and this empty handler keeps its default one from printing them to
// stderr.
void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    // png_error does not return, so the copy below never reads past the end of the data.
    if (count > reader->left) {
        png_error(png, "the file is cut off");
    }
    std::memcpy(out, reader->data, count);
    reader->data += count;
    reader->left -= count;
}

// Frees libpng's read or write state however the decoding ends.
class ReadState {
public:
    // info_ is made from png_, so png_ must stay declared first. Either can be null when memory
    // runs out; callers test both before use, and the destructor copes with both cases.
    explicit ReadState(std::string* error)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, error, OnError, OnWarning)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {}
    ~ReadState() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
    ReadState(const ReadState&) = delete;
    ReadState& operator=(const ReadState&) = delete;
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

// The writing counterpart of ReadState. It needs its own type because libpng frees write
// structures with a different call.
class WriteState {
public:
    explicit WriteState(std::string* error)
        : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, error, OnError, OnWarning)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {}
    ~WriteState() { png_destroy_write_struct(&png_, info_ ? &info_ : nullptr); }
    WriteState(const WriteState&) = delete;
    WriteState& operator=(const WriteState&) = delete;
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng's transforms that turn every kind of PNG into 8-bit RGBA rows.
void ExpandToRgba(png_structp png, png_infop info) {
    const int type = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    // Transparency kept in a separate chunk, for a palette or a single colour, becomes a real
    // alpha channel.
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(png);
    }
    if (depth == 16) {
        // Keeps the high byte of each sample: 0x12F0 becomes 0x12.
        png_set_strip_16(png);
    }
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    // Images with no transparency at all get an opaque fourth byte, so every pixel ends up four
    // bytes wide.
    if ((type & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    // Has to come last: it applies the chosen transforms to info, and Decode's row size check
    // relies on the updated values.
    png_read_update_info(png, info);
}

bool HasSignature(const std::string& bytes, std::string& error) {
    // The length is tested first so that the comparison never reads beyond a short input. Nothing
    // is consumed: Reader starts at byte 0 and libpng reads the signature again.
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8)) {
        error = "not an image (no PNG signature)";
        return false;
    }
    return true;
}

// Reads what precedes the pixels: the header, checked, and the chunks before the image data.
void ReadInfo(png_structp png, png_infop info, Reader& reader) {
    // Set before png_read_info, because libpng applies the limits while it parses the header.
    png_set_user_limits(png, ImageCodec::kMaxSide, ImageCodec::kMaxSide);
    // The chunks' CRCs already guard the compressed data; the checksum of the inflated pixels
    // would cost as much again as inflating them.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_set_read_fn(png, &reader, ReadBytes);
    png_read_info(png, info);
}

}  // namespace

std::optional<ImageCodec::Size> ImageCodec::ReadSize(const std::string& bytes, std::string& error) {
    if (!HasSignature(bytes, error)) {
        return std::nullopt;
    }
    Reader reader;
    reader.data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    reader.left = bytes.size();
    const ReadState state(&reader.error);
    if (!state.png() || !state.info()) {
        error = "no memory to read the image";
        return std::nullopt;
    }
    // setjmp returns 0 at first; a libpng error below returns here a second time with a nonzero
    // value, and reader.error then holds the message.
    if (setjmp(png_jmpbuf(state.png()))) {
        error = "not an image (" + reader.error + ")";
        return std::nullopt;
    }
    ReadInfo(state.png(), state.info(), reader);
    // The casts cannot overflow, as ReadInfo has already refused sides above 8192.
    return Size{static_cast<int>(png_get_image_width(state.png(), state.info())),
                static_cast<int>(png_get_image_height(state.png(), state.info()))};
}

std::optional<ImageCodec::Image> ImageCodec::Decode(const std::string& bytes, std::string& error) {
    if (!HasSignature(bytes, error)) {
        return std::nullopt;
    }
    Reader reader;
    reader.data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    reader.left = bytes.size();
    Image image;
    // Declared before the jump point: what a longjmp leaves behind must be destroyed normally.
    std::vector<png_bytep> rows;
    const ReadState state(&reader.error);
    if (!state.png() || !state.info()) {
        error = "no memory to decode the image";
        return std::nullopt;
    }
    png_structp png = state.png();
    png_infop info = state.info();
    if (setjmp(png_jmpbuf(png))) {
        error = "not an image (" + reader.error + ")";
        return std::nullopt;
    }
    ReadInfo(png, info, reader);
    ExpandToRgba(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // libpng writes this many bytes into each row, so a mismatch must stop here, before the buffer
    // of width * 4 bytes per row is filled.
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) {
        png_error(png, "the pixels cannot be made RGBA");
    }
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // One block for all rows: at the largest size, 8192 * 4 * 8192 is 268435456 bytes. It must not
    // be resized after the row pointers are taken, or they would dangle.
    image.rgba.resize(row * height);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = image.rgba.data() + row * y;
    }
    png_read_image(png, rows.data());
    // Reads on through the closing chunk, so a file cut off after its pixels is an error too.
    png_read_end(png, nullptr);
    return image;
}

bool ImageCodec::WritePng(const std::string& path, const void* pixels, int width, int height,
                          int pitch, Layout layout, std::string& error) {
    // The pitch test comes last, when width is known to be at most 8192 and width * 4 cannot
    // overflow. Bad arguments are refused before fopen, so they leave an existing file at the path
    // untouched.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || pitch < width * 4) {
        error = "no picture of " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    // Declared before the write state, so on every return libpng's structures are freed first and
    // the file is closed after them.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = std::generic_category().message(errno);
        return false;
    }
    std::string message;
    std::vector<png_const_bytep> rows(static_cast<std::size_t>(height));
    const WriteState state(&message);
    if (!state.png() || !state.info()) {
        error = "no memory to write the image";
        return false;
    }
    png_structp png = state.png();
    png_infop info = state.info();
    if (setjmp(png_jmpbuf(png))) {
        // A write that failed (a full disk) is told by the system's reason.
        error = std::ferror(file.get()) ? std::generic_category().message(errno) : message;
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The header describes plain RGBA; the reordering of the caller's bytes is set up after it and
    // applies to the rows only.
    png_write_info(png, info);
    // 32-bit words 0xAARRGGBB lie in memory as b, g, r, a (a, r, g, b on a big-endian machine).
    if (layout == Layout::ARGB8888) {
        if (std::endian::native == std::endian::little) {
            png_set_bgr(png);
        } else {
            png_set_swap_alpha(png);
        }
    }
    const auto* base = static_cast<const std::uint8_t*>(pixels);
    for (int y = 0; y < height; ++y) {
        // Steps by pitch rather than width * 4: with a width of 100 and a pitch of 512, the last
        // 112 bytes of each row are skipped.
        rows[static_cast<std::size_t>(y)] =
            base + static_cast<std::size_t>(pitch) * static_cast<std::size_t>(y);
    }
    // The cast only satisfies the signature: libpng copies each row into its own buffer before
    // transforming it, so the caller's pixels stay unchanged.
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    // Every failed write shows at the flush or the close (a full disk, say), with the system's
    // reason.
    if (std::fflush(file.get()) != 0 || std::fclose(file.release()) != 0) {
        error = std::generic_category().message(errno);
        return false;
    }
    return true;
}

}  // namespace Engine
