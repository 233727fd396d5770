/*
 * Supplies bytes from memory or from a file through one Stream interface. ReadExact and ReadInt32
 * are built on the virtual Size, Position and Read, so both sources share the same bounds check.
 * Each stream tracks its own position, which reads advance and Seek sets; ReadWholeFile uses a
 * FileStream to load a file in one call.
 */
#include "package/streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "package/quizora_error.h"
#include "package/system_error_text.h"

namespace quizora {

void Stream::ReadExact(void* buffer, std::size_t count) {
    const std::int64_t at = Position();
    // The first test fails before the buffer is touched; the second catches a source that delivers
    // less than its size promised.
    if (static_cast<std::uint64_t>(Remaining()) < count || Read(buffer, count) != count) {
        throw ReadError("чтение " + std::to_string(count) + " байт со смещения " + std::to_string(at) +
                         " выходит за конец данных (" + std::to_string(Size()) + " байт)");
    }
}

std::int32_t Stream::ReadInt32() {
    unsigned char bytes[4];
    ReadExact(bytes, sizeof bytes);
    // Assembles the value lowest byte first, whatever the machine's byte order. The casts come
    // before the shifts so that a high top byte is not shifted into the sign of an int.
    const std::uint32_t value = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
                                (static_cast<std::uint32_t>(bytes[2]) << 16) |
                                (static_cast<std::uint32_t>(bytes[3]) << 24);
    return static_cast<std::int32_t>(value);
}

MemoryStream::MemoryStream(std::string_view bytes) {
    SetSize(bytes.size());
    if (!bytes.empty()) std::memcpy(data_.get(), bytes.data(), bytes.size());
}

void MemoryStream::Seek(std::int64_t position) {
    // A position equal to the size is allowed and means the end.
    if (position < 0 || position > Size()) throw ReadError("смещение " + std::to_string(position) + " за пределами данных");
    position_ = static_cast<std::size_t>(position);
}

std::size_t MemoryStream::Read(void* buffer, std::size_t count) {
    // Seek and SetSize keep position_ at or below size_, so this subtraction cannot wrap.
    const std::size_t n = std::min(count, size_ - position_);
    if (n > 0) std::memcpy(buffer, data_.get() + position_, n);
    position_ += n;
    return n;
}

void MemoryStream::SetSize(std::size_t size) {
    // An unchanged size keeps the buffer and its content. The new size is stored only after the
    // allocation succeeded.
    if (size != size_) {
        data_ = size > 0 ? std::make_unique_for_overwrite<char[]>(size) : nullptr;
        size_ = size;
    }
    position_ = std::min(position_, size_);
}

namespace {

int SeekFile(std::FILE* file, std::int64_t offset, int origin) {
#ifdef _WIN32
    // The plain fseek takes a long, which has 32 bits on Windows and could not reach past 2 GB.
    return _fseeki64(file, offset, origin);
#else
    return fseeko(file, static_cast<off_t>(offset), origin);
#endif
}

std::int64_t TellFile(std::FILE* file) {
#ifdef _WIN32
    return _ftelli64(file);
#else
    return static_cast<std::int64_t>(ftello(file));
#endif
}

}  // namespace

FileStream::FileStream(const std::filesystem::path& path) {
    // A folder opens for reading on some systems and then claims a size of
    // nearly 2^63 bytes.
    std::error_code ignored;
    // With the error code this call does not throw; a missing path goes on to the open, which
    // reports the reason.
    if (std::filesystem::is_directory(path, ignored))
        throw QuizoraError("не удаётся открыть " + PathText(path) + ": это папка, а не файл");
#ifdef _WIN32
    file_ = _wfopen(path.c_str(), L"rb");
#else
    file_ = std::fopen(path.c_str(), "rb");
#endif
    if (file_ == nullptr) throw QuizoraError("не удаётся открыть " + PathText(path) + ": " + ErrnoText(errno));
    // The size is measured once, by seeking to the end and back; Size() returns that value from
    // then on.
    if (SeekFile(file_, 0, SEEK_END) != 0 || (size_ = TellFile(file_)) < 0 || SeekFile(file_, 0, SEEK_SET) != 0) {
        // The destructor does not run when a constructor throws, so the file is closed here.
        std::fclose(file_);
        throw QuizoraError("не удаётся прочитать " + PathText(path));
    }
}

FileStream::~FileStream() { std::fclose(file_); }

void FileStream::Seek(std::int64_t position) {
    // position_ changes only after the seek succeeded.
    if (position < 0 || position > size_ || SeekFile(file_, position, SEEK_SET) != 0)
        throw ReadError("смещение " + std::to_string(position) + " за пределами файла (" +
                         std::to_string(size_) + " байт)");
    position_ = position;
}

std::size_t FileStream::Read(void* buffer, std::size_t count) {
    const std::size_t n = std::fread(buffer, 1, count, file_);
    // Counts the bytes actually read, which may be fewer than asked for.
    position_ += static_cast<std::int64_t>(n);
    return n;
}

std::string PathText(const std::filesystem::path& path) {
    const auto text = path.u8string();
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    FileStream stream(path);
    std::string bytes(static_cast<std::size_t>(stream.Size()), '\0');
    stream.ReadExact(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace quizora
