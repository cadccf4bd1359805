// A process-wide answer that tests put in place of a modal question or a
// launch outside the program: while a ScopedHook lives, Current() is its
// handler, and the previous one comes back when it goes. The code that asks
// uses Current() when it is set and the real dialog otherwise. Tag keeps
// hooks of the same signature apart.
#pragma once

#include <functional>
#include <utility>

template <class Signature, class Tag>
class ScopedHook {
public:
    using Handler = std::function<Signature>;

    explicit ScopedHook(Handler handler) : m_previous(std::move(Current())) { Current() = std::move(handler); }
    ~ScopedHook() { Current() = std::move(m_previous); }

    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

    // The installed handler; empty when no hook lives.
    static Handler& Current()
    {
        static Handler handler;
        return handler;
    }

private:
    Handler m_previous;
};
