#pragma once
// Bounded reads of "profile.dat". Each read takes a whole field or nothing:
// once the data runs short the reader stops for good, so every field from
// there on keeps the value the caller gave it (its default) instead of
// turning into zeros.

#include <cstdint>
#include <string>

namespace Nuzo {

class Buffer;

class ProfileReader {
public:
    explicit ProfileReader(const Buffer& buffer) : mBuffer(buffer) {}

    // Each returns false, leaving value alone, when the field is not whole.
    bool Long(int32_t& value);
    bool Unsigned(uint32_t& value);
    bool Double(double& value);
    bool Flag(bool& value);
    bool String(std::wstring& value);

    // True once a field was missing or cut.
    bool Truncated() const { return mTruncated; }

private:
    bool Has(int32_t bytes);

    const Buffer& mBuffer;
    bool mTruncated = false;
};

} // namespace Nuzo
