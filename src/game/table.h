#pragma once
// A growable table indexed from 0 whose every access is bounds-checked: reading
// or writing outside the table is a programming error and throws, it never
// yields data.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace cb {

// The error of an index outside a table, kept out of line so that the test
// on every access stays two comparisons the compiler can inline.
[[noreturn, gnu::noinline, gnu::cold]] inline void ThrowTableIndex(int i, std::size_t size)
{
    throw std::out_of_range("Table index " + std::to_string(i) + " outside 0.." +
                            std::to_string(static_cast<long long>(size) - 1));
}

template <class T>
class Table {
public:
    Table() = default;
    explicit Table(int n) { resize(n); }

    int size() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }

    // Keeps the entries below the new length; new entries are value-initialised.
    void resize(int n)
    {
        if (n < 0)
            throw std::length_error("Table: negative length");
        items_.resize(static_cast<std::size_t>(n));
    }
    void clear() { items_.clear(); }
    void reserve(int n) { items_.reserve(static_cast<std::size_t>(n < 0 ? 0 : n)); }
    void push_back(const T& v) { items_.push_back(v); }
    void push_back(T&& v) { items_.push_back(std::move(v)); }
    void erase(int i)
    {
        check(i);
        items_.erase(items_.begin() + i);
    }

    T& operator[](int i)
    {
        check(i);
        return items_[static_cast<std::size_t>(i)];
    }
    const T& operator[](int i) const
    {
        check(i);
        return items_[static_cast<std::size_t>(i)];
    }
    bool valid(int i) const { return i >= 0 && i < size(); }

    T& back() { return (*this)[size() - 1]; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    std::vector<T>& raw() { return items_; }
    const std::vector<T>& raw() const { return items_; }

    bool operator==(const Table& o) const = default;

private:
    void check(int i) const
    {
        if (i < 0 || static_cast<std::size_t>(i) >= items_.size()) [[unlikely]]
            ThrowTableIndex(i, items_.size());
    }

    std::vector<T> items_;
};

// A list of cell or unit indices owned by the caller and cleared by the
// operation that fills it.
using IntList = std::vector<int>;

} // namespace cb
