#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace quizora {

// A readable, seekable source of bytes. ReadExact never trusts a length: it
// checks what remains before it touches the destination.
class Stream {
public:
    virtual ~Stream() = default;

    virtual std::int64_t Size() const = 0;
    virtual std::int64_t Position() const = 0;
    virtual void Seek(std::int64_t position) = 0;
    // Reads up to `count` bytes; returns how many were read.
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;

    std::int64_t Remaining() const { return Size() - Position(); }
    // Reads exactly `count` bytes or throws ReadError.
    void ReadExact(void* buffer, std::size_t count);
    std::int32_t ReadInt32();
};

// Bytes held in memory. Allocation does not zero-fill, so loading a large
// item costs one copy of its bytes and nothing more.
class MemoryStream : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::string_view bytes);

    std::int64_t Size() const override { return static_cast<std::int64_t>(size_); }
    std::int64_t Position() const override { return static_cast<std::int64_t>(position_); }
    void Seek(std::int64_t position) override;
    std::size_t Read(void* buffer, std::size_t count) override;

    // Resizes to `size` bytes; the content after a resize is unspecified.
    void SetSize(std::size_t size);
    char* Memory() { return data_.get(); }
    const char* Memory() const { return data_.get(); }
    std::string_view View() const { return {data_.get(), size_}; }

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t position_ = 0;
};

// A file opened read-only; other processes keep every kind of access to it.
class FileStream : public Stream {
public:
    explicit FileStream(const std::filesystem::path& path);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    std::int64_t Size() const override { return size_; }
    std::int64_t Position() const override { return position_; }
    void Seek(std::int64_t position) override;
    std::size_t Read(void* buffer, std::size_t count) override;

private:
    std::FILE* file_ = nullptr;
    std::int64_t size_ = 0;
    std::int64_t position_ = 0;
};

// A path as UTF-8 text, for messages.
std::string PathText(const std::filesystem::path& path);

// The whole content of a file, or a QuizoraError naming the file.
std::string ReadWholeFile(const std::filesystem::path& path);

}  // namespace quizora
