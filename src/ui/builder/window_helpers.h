#pragma once
// Small helpers the unit and map text windows share: a control named for
// tests and for the screen reader at once, and a flag held for a scope.

#include <QString>

namespace cb {

// Gives `w` its object name and its accessible name (the caption a screen reader reads).
template <class W>
W* Named(W* w, const char* objectName, const QString& accessible)
{
    w->setObjectName(objectName);
    w->setAccessibleName(accessible);
    return w;
}

// Sets a flag for the lifetime of the guard and then restores it.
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
