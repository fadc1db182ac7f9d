#pragma once
// A float kept masked in memory: its little-endian IEEE-754 bytes, each XOR-ed with the key byte at the same
// position. Conversion from float draws a new key; Set re-encodes with the existing one.
#include <array>
#include <cstdint>
#include <string>

namespace vaeloria {

class XorFloat {
public:
    XorFloat() : XorFloat(0.0f) {}
    XorFloat(float value); // NOLINT: conversion from float is the point of the type
    operator float() const { return Get(); }
    float Get() const;
    void Set(float value);
    XorFloat& operator=(float value) { return *this = XorFloat(value); }
    std::string ToString() const;
    static float ValueOf(const XorFloat* holder) { return holder ? holder->Get() : 0.0f; }

    std::array<uint8_t, 4> key;
    std::array<uint8_t, 4> bytes;
};

} // namespace vaeloria
