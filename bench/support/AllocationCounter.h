#pragma once
#include <cstdint>

namespace sa::bench {

/// Heap allocations made by this process so far (operator new replaced in this library).
std::uint64_t AllocationCount();

/// Counts allocations between construction and `Count()`.
class AllocationScope {
 public:
  AllocationScope() : start(AllocationCount()) {}
  /// Allocations since construction.
  std::uint64_t Count() const { return AllocationCount() - start; }

 private:
  std::uint64_t start;
};

}  // namespace sa::bench
