#pragma once
// An int kept masked in memory (value = key XOR rawValue), so the live numbers of a fight are not sitting in
// plain sight for a memory scanner. Every conversion from int draws a new key; Set keeps the key.
#include <cstdint>
#include <string>

namespace vaeloria {

class XorInt {
public:
    XorInt() : XorInt(0) {}
    XorInt(int value); // NOLINT: conversion from int is the point of the type
    operator int() const { return key ^ rawValue; }
    int Get() const { return key ^ rawValue; }
    void Set(int value) { rawValue = key ^ value; }
    XorInt& operator=(int value) { return *this = XorInt(value); }
    XorInt& operator++() { return *this = XorInt(Get() + 1); }
    XorInt& operator--() { return *this = XorInt(Get() - 1); }
    std::string ToString() const { return std::to_string(Get()); }
    // An absent holder reads as 0.
    static int ValueOf(const XorInt* holder) { return holder ? holder->Get() : 0; }

    int key;
    int rawValue;
};

// Four bytes from a generator seeded by the clock: never the gameplay random source, so masking numbers
// never changes a replay.
int32_t NewMaskKey();

} // namespace vaeloria
