/*
 * Copies bytes from a borrowed buffer, never past its end, advancing the position.
 */
#include "Stream.h"

#include <cstring>

std::size_t TBytesStream::Read(void* buffer, std::size_t count)
{
    const std::size_t available = size - position;
    const std::size_t n = count < available ? count : available;
    if (n > 0) {
        std::memcpy(buffer, data + position, n);
        position += n;
    }
    return n;
}
