// Generation-checked handles for scene objects and components: a Ref that outlives its target
// resolves to none, never to freed memory. One process-wide table per base type.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace prank {

class SceneObject;
class Component;

// Slot map of live engine objects. Unregistering bumps the slot's generation, so every handle
// issued for it stops resolving at once.
class HandleTable {
 public:
  struct Id {
    std::uint32_t index = UINT32_MAX;
    std::uint32_t generation = 0;
    friend bool operator==(Id, Id) = default;
  };

  Id Register(void* target);
  void Unregister(Id id);
  void* Resolve(Id id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.target : nullptr;
  }

  static HandleTable& Objects();
  static HandleTable& Components();

 private:
  struct Slot {
    void* target = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

HandleTable::Id HandleIdOf(const SceneObject* object);
HandleTable::Id HandleIdOf(const Component* component);

// Untyped part of a Ref; the scene loader fills references through it.
struct RefBase {
  HandleTable::Id id;
  friend bool operator==(const RefBase&, const RefBase&) = default;
};

// A non-owning reference to a SceneObject or a Component of type T.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(T* target) { Set(target); }   // NOLINT: a pointer converts to a Ref on purpose
  Ref(T& target) { Set(&target); }  // NOLINT

  T* Get() const {
    // Checked here rather than on the class, so that a class may hold a Ref to itself.
    static_assert(std::is_base_of_v<SceneObject, T> || std::is_base_of_v<Component, T>,
                  "Ref targets scene objects and components");
    if constexpr (std::is_base_of_v<SceneObject, T>) {
      return static_cast<T*>(static_cast<SceneObject*>(HandleTable::Objects().Resolve(id)));
    } else {
      return static_cast<T*>(static_cast<Component*>(HandleTable::Components().Resolve(id)));
    }
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { id = {}; }

 private:
  void Set(T* target) { id = target ? HandleIdOf(target) : HandleTable::Id{}; }
};

}  // namespace prank
