#pragma once
#include <string>

#include "platform/FormWindow.h"

// A control array: controls of one name told apart by an index from 0. Each
// element is a row of its own, named with its index: "RunColorBtn(0)",
// "RunColorBtn(1)", ... Handlers bound to the elements tell them apart by
// ArrayElementIndex of the event's control.
namespace ControlArray {

// "Name(index)".
std::string ElementName(const std::string& name, int index);

// The index of an element, or -1 when the control is no element of an array.
int ElementIndex(const QObject* control);

// The element of that name and index typed by its kind, or null.
template <class T>
T* Element(const FormWindow& window, const std::string& name, int index) {
  return window.Control<T>(ElementName(name, index));
}

}  // namespace ControlArray
