/*
 * Checks that XorInt and XorFloat store a number as key XOR value, keep that key through Set, and
 * read a null pointer as zero.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/data/XorFloat.h"
#include "game/data/XorInt.h"

using namespace vaeloria;

TEST(XorNumberTest, IntHoldsItsValueMaskedWithAFreshKeyPerConversion) {
    XorInt a = 1234;
    EXPECT_EQ(int(a), 1234);
    EXPECT_EQ(a.key ^ a.rawValue, 1234);
    int keys[8];
    for (int& k : keys)
        k = XorInt(7).key;
    // Random keys may repeat by chance, so the test fails only if all eight are equal.
    bool allSame = true;
    for (int k : keys)
        allSame &= k == keys[0];
    EXPECT_FALSE(allSame) << "each new holder draws a new key";
    int key = a.key;
    a.Set(-99);
    EXPECT_EQ(a.key, key) << "Set keeps the key";
    EXPECT_EQ(a.Get(), -99);
    ++a;
    EXPECT_EQ(int(a), -98);
    EXPECT_EQ(XorInt::ValueOf(nullptr), 0);
    EXPECT_EQ(XorInt().Get(), 0);
    EXPECT_EQ(a.ToString(), "-98");
}

TEST(XorNumberTest, FloatStoresMaskedLittleEndianBytes) {
    XorFloat f = 3.25f;
    EXPECT_FLOAT_EQ(float(f), 3.25f);
    uint32_t bits;
    float v = 3.25f;
    std::memcpy(&bits, &v, 4);
    // Byte i holds bits 8i and up: 3.25f is 0x40500000, so the unmasked bytes are 00, 00, 50, 40.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(uint8_t(f.bytes[size_t(i)] ^ f.key[size_t(i)]), uint8_t(bits >> (8 * i)));
    auto key = f.key;
    f.Set(-0.5f);
    EXPECT_EQ(f.key, key);
    EXPECT_FLOAT_EQ(f.Get(), -0.5f);
    EXPECT_FLOAT_EQ(XorFloat::ValueOf(nullptr), 0.0f);
    EXPECT_EQ(XorFloat(1.5f).ToString(), "1.5");
}
