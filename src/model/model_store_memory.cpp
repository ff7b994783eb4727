#include <cstdlib>
#include <new>

#include "model/model_store.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace quelmar {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
}  // namespace

void* ModelStore::operator new(std::size_t size) {
  // Whole huge pages, aligned to one, so the advice covers all of it.
  const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
  void* memory = std::aligned_alloc(kHugePage, rounded);
  if (memory == nullptr) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Only advice: where huge pages are not offered the store simply uses
  // ordinary ones.
  ::madvise(memory, rounded, MADV_HUGEPAGE);
#endif
  return memory;
}

void ModelStore::operator delete(void* p) noexcept { std::free(p); }

}  // namespace quelmar
