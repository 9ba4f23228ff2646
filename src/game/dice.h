#pragma once
// Every random number of the game comes from one source: the generator's
// value taken modulo n. Play seeds it from the clock; tests script it.
// The game's dice, the computer's and the window's are three generators
// apart (game/battle_state.h).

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

// The game's generator: small, fast and the same on every platform for a
// seed. Where it stands is the seed and the number of values drawn since,
// so a saved game can put it back exactly where it was.
class SeededDice : public Dice {
public:
    explicit SeededDice(std::uint64_t seed = 1) : seed_(seed) {}
    void Seed(std::uint64_t seed) { SeedAt(seed, 0); }
    // The dice as they stand after `draws` values drawn from `seed`.
    void SeedAt(std::uint64_t seed, std::uint64_t draws)
    {
        seed_ = seed;
        draws_ = draws;
    }
    std::uint64_t seed() const { return seed_; }
    std::uint64_t draws() const { return draws_; }
    std::uint32_t Next() override
    {
        // splitmix64: the n-th value comes from seed + n x the golden gamma.
        ++draws_;
        std::uint64_t z = seed_ + draws_ * 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 33);
    }
    bool operator==(const SeededDice& o) const { return seed_ == o.seed_ && draws_ == o.draws_; }

private:
    std::uint64_t seed_;
    std::uint64_t draws_ = 0;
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

// Dice that belong to one battle state: its own seeded generator, or dice a
// test or a tool has put in their place (`dice = &scripted`). A copy of the
// state gets a generator of its own that stands where the original's stands
// and never takes the stand-in along, so a copy played forward draws nothing
// from the original's dice. A moved state keeps its stand-in.
class OwnedDice {
public:
    OwnedDice() = default;
    explicit OwnedDice(std::uint64_t seed) : own_(seed) {}
    OwnedDice(const OwnedDice& o) : own_(o.own_) {}
    OwnedDice(OwnedDice&& o) noexcept : own_(o.own_), standIn_(o.standIn_) {}
    OwnedDice& operator=(const OwnedDice& o)
    {
        own_ = o.own_;
        standIn_ = nullptr;
        return *this;
    }
    OwnedDice& operator=(OwnedDice&& o) noexcept
    {
        own_ = o.own_;
        standIn_ = o.standIn_;
        return *this;
    }
    // Puts other dice in place of the own generator; nullptr takes them away.
    OwnedDice& operator=(Dice* standIn)
    {
        standIn_ = standIn;
        return *this;
    }

    Dice* operator->() { return standIn_ ? standIn_ : &own_; }
    Dice& operator*() { return *operator->(); }
    int Random(int n) { return operator->()->Random(n); }

    // The own generator, whether or not other dice stand in for it.
    SeededDice& own() { return own_; }
    const SeededDice& own() const { return own_; }
    bool standIn() const { return standIn_ != nullptr; }

private:
    SeededDice own_;
    Dice* standIn_ = nullptr;
};

// A seed that differs from run to run (from the clock), for a new game or
// the window's own dice.
std::uint64_t FreshSeed();

} // namespace cb
