#include "source/profile/ProfileReader.h"

#include "NuzoAppFramework/core/Buffer.h"

#include <bit>

namespace Nuzo {

bool ProfileReader::Has(int32_t bytes) {
    if (mTruncated) return false;
    int32_t remaining = mBuffer.GetDataLen() - mBuffer.GetReadBitPos() / 8;
    if (remaining < bytes) mTruncated = true;
    return !mTruncated;
}

bool ProfileReader::Long(int32_t& value) {
    if (!Has(4)) return false;
    value = mBuffer.ReadLong();
    return true;
}

bool ProfileReader::Unsigned(uint32_t& value) {
    int32_t raw = 0;
    if (!Long(raw)) return false;
    value = static_cast<uint32_t>(raw);
    return true;
}

bool ProfileReader::Double(double& value) {
    if (!Has(8)) return false;
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(mBuffer.ReadByte()) << (8 * i);
    value = std::bit_cast<double>(bits);
    return true;
}

bool ProfileReader::Flag(bool& value) {
    if (!Has(1)) return false;
    value = mBuffer.ReadByte() != 0;
    return true;
}

bool ProfileReader::String(std::wstring& value) {
    if (!Has(2)) return false;
    // Peek at the character count: the buffer's own string read stops quietly
    // at the end of the data, and a cut string must not pass for a whole one.
    const uint8_t* at = mBuffer.GetDataPtr() + mBuffer.GetReadBitPos() / 8;
    auto count = static_cast<int16_t>(static_cast<uint16_t>(at[0] | (at[1] << 8)));
    std::wstring text = mBuffer.ReadUTF8String();
    if (count > 0 && static_cast<int32_t>(text.size()) < count) {
        mTruncated = true;
        return false;
    }
    value = std::move(text);
    return true;
}

} // namespace Nuzo
