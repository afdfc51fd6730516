#include "tests/allocation_log.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
// Fixed storage: recording must not allocate itself.
bool recording = false;
int allocations = 0;
const void* freed[64];
int freedCount = 0;

// Every form of operator new comes here, so a routine cannot hide a block
// behind a std::string or an aligned type. The toolkit's way of failing is
// kept: the new-handler gets its chances before bad_alloc.
void* Obtain(std::size_t size, std::size_t alignment) {
  if (recording) ++allocations;
  if (size == 0) size = 1;
  for (;;) {
    void* block = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
      block = std::malloc(size);
    } else {
      // aligned_alloc wants a size that is a multiple of the alignment.
      block = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    }
    if (block != nullptr) return block;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

void* ObtainOrNull(std::size_t size, std::size_t alignment) noexcept {
  try {
    return Obtain(size, alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void Release(void* block) noexcept { std::free(block); }

// Text and Bytes keep their storage in array blocks; those releases are the
// ones the tests follow. The library's own strings and nodes stay out of
// the order log: they would crowd it and reuse the addresses it follows.
void ReleaseArray(void* block) noexcept {
  if (recording && block != nullptr && freedCount < 64) freed[freedCount++] = block;
  std::free(block);
}

constexpr std::size_t kPlain = 0;
std::size_t Aligned(std::align_val_t alignment) { return static_cast<std::size_t>(alignment); }

}  // namespace

void* operator new(std::size_t size) { return Obtain(size, kPlain); }
void* operator new[](std::size_t size) { return Obtain(size, kPlain); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return ObtainOrNull(size, kPlain); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return ObtainOrNull(size, kPlain);
}
void* operator new(std::size_t size, std::align_val_t alignment) { return Obtain(size, Aligned(alignment)); }
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return Obtain(size, Aligned(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return ObtainOrNull(size, Aligned(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return ObtainOrNull(size, Aligned(alignment));
}

void operator delete(void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block) noexcept { ReleaseArray(block); }
void operator delete[](void* block, std::size_t) noexcept { ReleaseArray(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { ReleaseArray(block); }
void operator delete[](void* block, std::align_val_t) noexcept { ReleaseArray(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { ReleaseArray(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  ReleaseArray(block);
}

namespace allocation_log {

void Start() {
  allocations = 0;
  freedCount = 0;
  recording = true;
}
void Stop() { recording = false; }
int Allocations() { return allocations; }
std::vector<const void*> Freed() { return std::vector<const void*>(freed, freed + freedCount); }

}  // namespace allocation_log
