#pragma once
#include <cstdint>

namespace sa {

class HandleTable;

/// A slot in a `HandleTable`: an index and the generation it was issued with.
struct HandleId {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;
  friend bool operator==(const HandleId&, const HandleId&) = default;
};

/// Common base of everything a checked `Ref` can point at (game objects and components).
/// Registered in its world's handle table for its whole life.
class Object {
 public:
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// The handle under which this object is registered; stable for its life.
  HandleId Handle() const { return handle; }
  /// The table that issued the handle.
  HandleTable* Table() const { return table; }

 protected:
  Object() = default;

 private:
  friend class HandleTable;
  HandleTable* table = nullptr;
  HandleId handle;
};

}  // namespace sa
