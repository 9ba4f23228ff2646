#pragma once
// Sets a flag for the lifetime of the guard and then restores it, whatever
// happens in between.

namespace cb {

struct FlagGuard {
    explicit FlagGuard(bool& f) : f_(f), old_(f) { f_ = true; }
    ~FlagGuard() { f_ = old_; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& f_;
    bool old_;
};

} // namespace cb
