/*
 * Masks a float by XOR-ing its four bytes with four key bytes, and unmasks it the same way, since
 * a second XOR with the same byte restores the first value.
 */
#include "game/data/XorFloat.h"

#include <cstring>
#include <sstream>

#include "game/data/XorInt.h"

namespace vaeloria {

XorFloat::XorFloat(float value) {
    uint32_t k = uint32_t(NewMaskKey());
    for (int i = 0; i < 4; ++i)
        key[size_t(i)] = uint8_t(k >> (8 * i));
    // Set mixes in the key, so the key must be filled first.
    Set(value);
}

void XorFloat::Set(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    for (int i = 0; i < 4; ++i)
        bytes[size_t(i)] = uint8_t(bits >> (8 * i)) ^ key[size_t(i)];
}

float XorFloat::Get() const {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= uint32_t(bytes[size_t(i)] ^ key[size_t(i)]) << (8 * i);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

std::string XorFloat::ToString() const {
    std::ostringstream out;
    out << Get();
    return out.str();
}

} // namespace vaeloria
