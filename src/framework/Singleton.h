#pragma once
// Lazy process-wide instances: created on first use, never destroyed or replaced.
// All access is on the main thread, so there is no locking.

class ISingleton {};

template <class T> class Singleton : public ISingleton {
public:
    static T &Instance() {
        static T *instance = new T(); // never destroyed: managers live until the process ends
        return *instance;
    }

protected:
    Singleton() = default;
};
