#pragma once
// Every engine object (game objects and components) lives in one table of slots with
// generations, so a weak reference to a destroyed object reads as none instead of
// dangling.
#include <cassert>
#include <cstdint>
#include <string>

namespace platform {

struct ObjectHandle {
  std::uint32_t index = 0;  // 0 is never a live slot
  std::uint32_t generation = 0;
  friend bool operator==(ObjectHandle, ObjectHandle) = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  [[nodiscard]] ObjectHandle handle() const { return handle_; }
  // Resolves a handle to its object, or nullptr once the object is gone.
  [[nodiscard]] static Object* Resolve(ObjectHandle handle);
  // Number of live objects, for leak checks in tests and benchmarks.
  [[nodiscard]] static std::size_t LiveCount();

 private:
  ObjectHandle handle_;
};

// A weak reference: reads as none once its object has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : handle_(object ? object->handle() : ObjectHandle{}) {}

  [[nodiscard]] T* get() const { return static_cast<T*>(Object::Resolve(handle_)); }
  T* operator->() const {
    T* object = get();
    assert(object && "Ref to a destroyed or unset object");
    return object;
  }
  T& operator*() const { return *operator->(); }
  // Converts to the object or nullptr, so `if (ref)` and comparisons read naturally.
  operator T*() const { return get(); }
  void reset() { handle_ = {}; }

 private:
  ObjectHandle handle_;
};

}  // namespace platform
