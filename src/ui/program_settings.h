#pragma once
// Settings that last while the program runs and belong to one dialog or
// window (its last choices, the snapshot a Cancel restores, a plot's options).
// Each owner defines its own record; the bag keeps one instance per record
// type, made with its member initialisers on first use, so no shared file
// changes when a dialog adds settings.
#include <map>
#include <memory>
#include <typeindex>

namespace quelmar {

class ProgramSettings {
 public:
  template <class T>
  T& Get() {
    auto& slot = items_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<Holder<T>>();
    return static_cast<Holder<T>&>(*slot).Value;
  }
  // Back to the start-up values of every record (a new program state in tests).
  void Clear() { items_.clear(); }

 private:
  struct Base {
    virtual ~Base() = default;
  };
  template <class T>
  struct Holder : Base {
    T Value{};
  };
  std::map<std::type_index, std::unique_ptr<Base>> items_;
};

}  // namespace quelmar
