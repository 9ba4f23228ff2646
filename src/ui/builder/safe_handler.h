#pragma once
// Handlers of the Builder's and the Symbol Editor's windows never let an
// error run on into Qt: each is connected through Safely, which catches
// whatever it throws, reports it to the designer (through the main window's
// messages) and lets the window go on. Flags a handler sets are restored by
// their own guards (FlagGuard) as the error leaves it.
//
//     connect(button, &QPushButton::clicked, this, Safely(this, &TAddUnit::ExitBtnClick));
//     connect(list, &QListWidget::itemClicked, this, Safely(this, [this] { lbSymsClick(); }));

#include <QObject>

#include <functional>
#include <utility>

namespace cb {

// Runs `handler`; an error it throws is reported for `owner` and stops there.
void RunHandler(QObject* owner, const std::function<void()>& handler);

template <class F>
struct SafeFunctor {
    QObject* owner;
    F f;
    template <class... A>
    auto operator()(A&&... a) const -> decltype(std::invoke(f, std::forward<A>(a)...), void())
    {
        RunHandler(owner, [&] { std::invoke(f, std::forward<A>(a)...); });
    }
};

template <class Obj, class R, class... Args>
struct SafeMember {
    Obj* obj;
    R (Obj::*m)(Args...);
    void operator()(Args... a) const
    {
        RunHandler(obj, [&] { (obj->*m)(a...); });
    }
};

template <class F>
SafeFunctor<F> Safely(QObject* owner, F f)
{
    return SafeFunctor<F>{owner, std::move(f)};
}

template <class Obj, class Base, class R, class... Args>
SafeMember<Base, R, Args...> Safely(Obj* obj, R (Base::*m)(Args...))
{
    return SafeMember<Base, R, Args...>{obj, m};
}

} // namespace cb
