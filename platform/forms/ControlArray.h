#pragma once
// A control array: elements reached by index (gaps allowed), elements loaded and
// unloaded at run time (VB's Load and Unload of "lbRow(5)"), and one wiring of the
// events for every element, present and future, with the element's index, as VB hands
// Index to the handlers of an array.
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

#include "VbError.h"

namespace vb {

template <class T>
class ControlArray {
 public:
  // An element made by the form (a design-time element).
  T* add(int index, T* element) {
    element->setIndex(index);
    items_[index] = element;
    for (auto& wire : wiring_) wire(index, element);
    return element;
  }

  // VB's Load: a new element like the lowest one (same container, size, font), hidden.
  T* Load(int index) {
    if (items_.count(index)) throw Error(360, QStringLiteral("Объект уже загружен"));
    if (items_.empty()) raise(340);
    auto* element = static_cast<T*>(items_.begin()->second->cloneElement());
    if (!element) raise(5);
    return add(index, element);
  }

  // VB's Unload of an element loaded at run time.
  void Unload(int index) {
    auto it = items_.find(index);
    if (it == items_.end()) raise(340);
    T* element = it->second;
    items_.erase(it);
    element->deleteLater();
  }

  T* operator[](int index) const {
    auto it = items_.find(index);
    if (it == items_.end() || !it->second)
      throw Error(340, QStringLiteral("Элемент массива элементов управления '%1' не существует").arg(index));
    return it->second;
  }
  T* operator()(int index) const { return (*this)[index]; }
  bool exists(int index) const { return items_.count(index) != 0; }

  int LBound() const { return items_.empty() ? 0 : items_.begin()->first; }
  int UBound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
  int Count() const { return static_cast<int>(items_.size()); }
  std::vector<int> indexes() const {
    std::vector<int> out;
    for (const auto& [i, e] : items_) out.push_back(i);
    return out;
  }

  // Wires the events of every element, those present and those loaded later.
  void onEach(std::function<void(int, T*)> wire) {
    for (auto& [i, e] : items_) wire(i, e);
    wiring_.push_back(std::move(wire));
  }

 private:
  std::map<int, T*> items_;
  std::vector<std::function<void(int, T*)>> wiring_;
};

}  // namespace vb
