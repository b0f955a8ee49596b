/*
 * Packs files from memory into a zip archive with libzip, under a temporary name that is renamed
 * once the archive is complete. Adding an entry just registers its buffer; the bytes are read and
 * compressed in zip_close, so the caller's files must stay unchanged until then.
 */
#include "ZipWriter.h"

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace ContentBuilder {
namespace {
// 2000-01-01, so archives do not change with the clock.
constexpr time_t kFixedTime = 946684800;
}  // namespace

void ZipWriter::Write(const std::string& path, const OutputFiles& files) {
    const std::string temporary = path + ".partial";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::remove(temporary);
    int error = 0;
    zip_t* zip = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        const std::string text = zip_error_strerror(&e);
        zip_error_fini(&e);
        throw std::runtime_error("cannot write " + temporary + ": " + text);
    }
    // Takes the error text before zip_discard frees the archive it comes from, then removes the
    // temporary file and throws, so the code after a call to it does not run.
    auto fail = [&](const std::string& what) {
        const std::string text = what + ": " + zip_strerror(zip);
        zip_discard(zip);
        std::filesystem::remove(temporary);
        throw std::runtime_error("cannot write " + path + ": " + text);
    };
    for (const OutputFile& f : files) {
        // The last 0 leaves the bytes in the caller's hands: libzip does not free them.
        zip_source_t* source = zip_source_buffer(zip, f.bytes.data(), f.bytes.size(), 0);
        if (!source) {
            fail(f.path);
        }
        // On success the archive owns the source, so it is freed by hand just when adding fails. A
        // path that is already in the archive makes this call fail.
        const zip_int64_t index = zip_file_add(zip, f.path.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            fail(f.path);
        }
        const auto i = static_cast<zip_uint64_t>(index);
        // PNG, WAV and font data gain little from deflate; text does.
        const bool packed = f.path.ends_with(".png") || f.path.ends_with(".ogg");
        if (zip_set_file_compression(zip, i, packed ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9) != 0 ||
            zip_file_set_mtime(zip, i, kFixedTime, 0) != 0) {
            fail(f.path);
        }
    }
    if (zip_close(zip) != 0) {
        fail("closing");
    }
    std::filesystem::rename(temporary, path);
}

}  // namespace ContentBuilder
