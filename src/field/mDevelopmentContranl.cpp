#include "field/mDevelopmentContranl.h"

mDevelopmentContranl& mDevelopmentContranl::Instance() {
    static mDevelopmentContranl instance;
    return instance;
}

void mDevelopmentContranl::Reset() { Instance() = mDevelopmentContranl{}; }

engine::Routine mDevelopmentContranl::NetStatueDleyLogic(std::function<void()> action, float delayTIme) {
    co_await engine::WaitForSeconds(delayTIme);
    if (action) action();
}
