#pragma once
// A read-only table of records with a named key column. Keys are ints or enumerations, passed as int64.
// Misuse (bad index or length, an unknown key column) logs the error line and returns "not found", so a bad
// call can never take the frame loop down.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace vaeloria {

// The key columns a record type offers, by field name. Each record type specialises KeyColumns<T>::Find.
template <class TRecord> struct KeyColumns {
    using Getter = int64_t (*)(const TRecord&);
    static Getter Find(const std::string& name);
};

template <class TRecord> class KDDataTable {
public:
    using Record = TRecord;
    virtual ~KDDataTable() = default;

    std::vector<TRecord> records;
    std::string primaryKeyName = "id";

    // The earliest row with this key, or null.
    const TRecord* GetRecord(int64_t value) const {
        int p = NormalSearch(0, int(records.size()), value);
        return p < 0 ? nullptr : &records[size_t(p)];
    }

    // Every row equal to the key around a binary-search hit: first the equal rows before the hit (nearest
    // first), then the hit and the equal rows after it. Empty when none matches (the table must be sorted by
    // key).
    std::vector<const TRecord*> GetRecords(int64_t value) const {
        std::vector<const TRecord*> out;
        int p = BinarySearch(0, int(records.size()), value);
        if (p < 0) return out;
        auto key = Key();
        for (int i = p - 1; i >= 0 && key(records[size_t(i)]) == value; --i)
            out.push_back(&records[size_t(i)]);
        out.push_back(&records[size_t(p)]);
        for (size_t i = size_t(p) + 1; i < records.size() && key(records[i]) == value; ++i)
            out.push_back(&records[i]);
        return out;
    }

    // First matching position in [index, length), else -1.
    int NormalSearch(int index, int length, int64_t value) const {
        if (!CheckRange(index, length)) return -1;
        auto key = Key();
        if (!key) return -1;
        for (int p = index; p < length; ++p)
            if (key(records[size_t(p)]) == value) return p;
        return -1;
    }

    // A matching position over rows sorted by key, or the bitwise complement of the insertion point.
    int BinarySearch(int index, int length, int64_t value) const {
        if (!CheckRange(index, length)) return -1;
        auto key = Key();
        if (!key) return ~index;
        int lo = index, hi = index + length - 1;
        while (hi >= lo) {
            int mid = lo + (hi - lo) / 2;
            int64_t k = key(records[size_t(mid)]);
            if (k == value) return mid;
            if (k < value) {
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        return ~lo;
    }

    int Count() const { return int(records.size()); }

private:
    bool CheckRange(int index, int length) const {
        if (index < 0) {
            engine::Log::Error("[KDDataTable] index: index is less than the lower bound of array.");
            return false;
        }
        if (length < 0) {
            engine::Log::Error("[KDDataTable] length: Value has to be >= 0.");
            return false;
        }
        if (int(records.size()) - length < index) {
            engine::Log::Error("[KDDataTable] index and length do not specify a valid range in array.");
            return false;
        }
        return true;
    }
    // Resolved from primaryKeyName on first use and cached.
    typename KeyColumns<TRecord>::Getter Key() const {
        if (!_key || _keyName != primaryKeyName) {
            _key = KeyColumns<TRecord>::Find(primaryKeyName);
            _keyName = primaryKeyName;
            if (!_key)
                engine::Log::Error("[KDDataTable] Comparing threw an exception. (no comparable key column '" +
                                   primaryKeyName + "')");
        }
        return _key;
    }
    mutable typename KeyColumns<TRecord>::Getter _key = nullptr;
    mutable std::string _keyName;
};

} // namespace vaeloria
