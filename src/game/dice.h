#pragma once
// Every random number of the game comes from one source: the generator's
// value taken modulo n. Play seeds it from the clock; tests script it.

#include <cstdint>
#include <deque>
#include <random>

namespace cb {

struct Dice {
    virtual ~Dice() = default;
    // The generator's next raw value (non-negative).
    virtual std::uint32_t Next() = 0;
    // A number from 0 to n-1; 0 when n < 1.
    int Random(int n)
    {
        if (n < 1)
            return 0;
        return static_cast<int>(Next() % static_cast<std::uint32_t>(n));
    }
};

// The game's generator: small, fast and the same on every platform for a seed.
class SeededDice : public Dice {
public:
    explicit SeededDice(std::uint64_t seed = 1) : state_(seed) {}
    void Seed(std::uint64_t seed) { state_ = seed; }
    std::uint32_t Next() override
    {
        // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 33);
    }

private:
    std::uint64_t state_;
};

// A scripted sequence for tests: each draw returns the next scripted value
// (taken modulo n by Random). When the script runs out it repeats `fallback`.
class ScriptedDice : public Dice {
public:
    ScriptedDice() = default;
    ScriptedDice(std::initializer_list<std::uint32_t> v) : values_(v) {}
    void Push(std::uint32_t v) { values_.push_back(v); }
    std::size_t Left() const { return values_.size(); }
    std::uint32_t fallback = 0;
    int draws = 0;
    std::uint32_t Next() override
    {
        ++draws;
        if (values_.empty())
            return fallback;
        std::uint32_t v = values_.front();
        values_.pop_front();
        return v;
    }

private:
    std::deque<std::uint32_t> values_;
};

// The dice every battle state starts with, seeded from the clock at start-up.
Dice& DefaultDice();

} // namespace cb
