// A part of an object's state that its class holds through a forward declaration, so that
// the class's header need not include the part's: made with its owner, once, and reached
// with the owner's constness.
#pragma once

#include <memory>

namespace pdf {

template <class T>
class Owned {
public:
    // Defined where T is complete, as is the owner's destructor.
    Owned() : mObject(std::make_unique<T>()) {}

    T* operator->() { return mObject.get(); }
    const T* operator->() const { return mObject.get(); }
    T& operator*() { return *mObject; }
    const T& operator*() const { return *mObject; }

private:
    std::unique_ptr<T> mObject;
};

}  // namespace pdf
