// The seam between the game's subsystems. A subsystem that serves others publishes a small interface in this
// folder; the shell installs the real object when the game starts, tests install stand-ins. A caller asks
// `find_service<T>()` (null while nothing is installed, so it can take its own absent path) or `service<T>()`
// (the installed object, else T itself, whose virtual bodies are the documented do-nothing defaults).
// `reset_services()` empties every slot, so a second game or test starts clean. Installing never takes
// ownership.
#pragma once

#include <vector>

namespace service_detail {

using RESET_FUNCTION = void (*)();

inline std::vector<RESET_FUNCTION>& reset_list()
{
    static std::vector<RESET_FUNCTION> list;
    return list;
}

template <class T>
struct SLOT {
    static const T*& pointer()
    {
        static const T* installed = nullptr;
        return installed;
    }
    static void clear() { pointer() = nullptr; }
    static void remember_reset()
    {
        static const bool registered = [] {
            reset_list().push_back(&SLOT::clear);
            return true;
        }();
        (void)registered;
    }
};

}  // namespace service_detail

// The installed object, or null.
template <class T>
const T* find_service()
{
    return service_detail::SLOT<T>::pointer();
}

namespace service_detail {

// T's own do-nothing default, made at its first use: kept out of line so that the common ask of an installed
// object stays a load and a test wherever it is inlined.
template <class T>
[[gnu::noinline]] const T& fallback()
{
    static const T object{};
    return object;
}

}  // namespace service_detail

// The installed object, or T's own do-nothing default.
template <class T>
const T& service()
{
    const T* installed = service_detail::SLOT<T>::pointer();
    return installed ? *installed : service_detail::fallback<T>();
}

// Installs an object (null uninstalls); answers the one it replaces.
template <class T>
const T* install_service(const T* object)
{
    service_detail::SLOT<T>::remember_reset();
    const T* previous = service_detail::SLOT<T>::pointer();
    service_detail::SLOT<T>::pointer() = object;
    return previous;
}

// Empties every slot that was ever installed.
inline void reset_services()
{
    for (service_detail::RESET_FUNCTION reset : service_detail::reset_list()) reset();
}

// Installs an object for the life of a scope and puts back what was there.
template <class T>
class SCOPED_SERVICE {
public:
    explicit SCOPED_SERVICE(const T* object) : previous_(install_service<T>(object)) {}
    ~SCOPED_SERVICE() { install_service<T>(previous_); }
    SCOPED_SERVICE(const SCOPED_SERVICE&) = delete;
    SCOPED_SERVICE& operator=(const SCOPED_SERVICE&) = delete;

private:
    const T* previous_;
};
