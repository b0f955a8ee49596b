#include "engine/assets/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstring>
#include <system_error>

namespace Engine {
namespace {

// An SDL stream that appends what is written to a string.
SDL_RWops* MemorySink(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        return nullptr;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        const auto* text = static_cast<std::string*>(self->hidden.unknown.data1);
        return whence == RW_SEEK_SET ? 0 : static_cast<Sint64>(text->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

bool WriteFile(const std::string& path, const std::string& bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = std::generic_category().message(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error = n < 0 ? std::generic_category().message(errno) : "nothing was written";
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        error = std::generic_category().message(errno);
        return false;
    }
    return true;
}

}  // namespace

std::optional<ImageCodec::Image> ImageCodec::Decode(const std::string& bytes, std::string& error) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "the image is too large";
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        error = std::string("not an image (") + IMG_GetError() + ")";
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = std::string("the image cannot be converted (") + SDL_GetError() + ")";
        return std::nullopt;
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.resize(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.rgba.data() + row * static_cast<std::size_t>(y),
                    src + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y), row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool ImageCodec::WritePng(const std::string& path, const void* pixels, int width, int height,
                          int pitch, Layout layout, std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<void*>(pixels), width, height, 32, pitch,
        layout == Layout::RGBA32 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    // Encoded in memory and written here, where every failed write is seen: SDL's file writer
    // lets a full disk pass for a written picture.
    std::string png;
    SDL_RWops* sink = MemorySink(png);
    const bool encoded = sink && IMG_SavePNG_RW(surface, sink, 1) == 0;
    if (!encoded) {
        error = IMG_GetError();
    }
    SDL_FreeSurface(surface);
    return encoded && WriteFile(path, png, error);
}

}  // namespace Engine
