#pragma once
// Byte streams: the read side of resources and bitmaps.

#include <cstddef>
#include <cstdint>

class TStream
{
public:
    virtual ~TStream() = default;
    // Reads up to count bytes at the position and advances it; returns how many were read.
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    virtual std::size_t Size() const = 0;
    virtual std::size_t Position() const = 0;
    virtual void SetPosition(std::size_t position) = 0;
};

// A read-only stream over bytes that someone else owns and keeps alive for the
// stream's life; nothing is copied.
class TBytesStream final : public TStream
{
public:
    TBytesStream(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Size() const override { return size; }
    std::size_t Position() const override { return position; }
    void SetPosition(std::size_t newPosition) override { position = newPosition < size ? newPosition : size; }
    // The bytes themselves, for readers that can work in place.
    const std::uint8_t* Data() const { return data; }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};
